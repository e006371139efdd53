/*
 * Builds single controls for the editor's pages: each helper creates the control under its
 * container, names it, places it in twips and returns it. The container owns the control as its Qt
 * parent, so callers must not delete it separately.
 */
#include "profiles/KEPLDesign.h"

#include "mainwindow/frmParametersDesign.h"
#include "platform/ui/Twips.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTreeWidget>

namespace kepldesign {

namespace {

// In twips: a button at kFirstButton ends at 5160 + 1140 = 6300, 120 short of kSecondButton, so a
// width above 1260 would make the two overlap.
constexpr int kButtonWidth = 1140;
constexpr int kButtonHeight = 375;
constexpr int kPictureSide = 240;

} // namespace

QPushButton* ReadButton(QWidget* container, const char* name, const QString& caption, int left, int top)
{
    return design::Button(container, QString::fromLatin1(name), caption, left, top, kButtonWidth,
                          kButtonHeight);
}

QDateTimeEdit* Picker(QWidget* container, const char* name, int left, int top, int width, PickerShows shows)
{
    auto* picker = new QDateTimeEdit(container);
    picker->setObjectName(QString::fromLatin1(name));
    picker->setDisplayFormat(shows == PickerShows::Hour ? QStringLiteral("HH")
                                                        : QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    // Qt shows the special text only at the minimum, so the minimum has to be the zero date
    // itself. An hour picker gets no such text and keeps showing its digits there.
    picker->setMinimumDate(QDate(1899, 12, 30));
    // A date picker at the zero date, the date not given, shows an empty box.
    if (shows != PickerShows::Hour) picker->setSpecialValueText(QStringLiteral(" "));
    twips::Move(picker, left, top, width, int(design::kComboHeight));
    return picker;
}

QTreeWidget* ListView(QWidget* container, const char* name, int left, int top, int width, int height)
{
    auto* list = new QTreeWidget(container);
    list->setObjectName(QString::fromLatin1(name));
    list->setRootIsDecorated(false);
    // Replaces the default heading "1" of the single initial column with a blank one.
    list->setHeaderLabel(QString());
    list->header()->setStretchLastSection(false);
    twips::Move(list, left, top, width, height);
    return list;
}

QLabel* Picture(QWidget* container, const char* name, int left, int top)
{
    auto* picture = new QLabel(container);
    picture->setObjectName(QString::fromLatin1(name));
    QPixmap pixmap(twips::ToPixels(kPictureSide), twips::ToPixels(kPictureSide));
    // A new pixmap has undefined content until it is filled.
    pixmap.fill(Qt::transparent);
    picture->setPixmap(pixmap);
    twips::Move(picture, left, top, kPictureSide, kPictureSide);
    return picture;
}

QLabel* ArrayLabel(QWidget* container, const char* name, int index, const QString& caption, int left, int top,
                   int width)
{
    QLabel* label = design::Label(container, QString::fromLatin1(name), caption, left, top, width,
                                  design::kLabelHeight, false);
    // Members of a control array share one object name, and this property tells them apart.
    label->setProperty("Index", index);
    return label;
}

QComboBox* ArrayCombo(QWidget* container, const char* name, int index, int left, int top, int width)
{
    QComboBox* combo = design::Combo(container, QString::fromLatin1(name), left, top, width);
    combo->setProperty("Index", index);
    return combo;
}

QLineEdit* ArrayBox(QWidget* container, const char* name, int index, int left, int top, int width)
{
    QLineEdit* box = design::TextBox(container, QString::fromLatin1(name), left, top, width);
    box->setProperty("Index", index);
    return box;
}

} // namespace kepldesign

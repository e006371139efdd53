/*
 * Creates the window's controls, one factory function per control type. Each factory constructs
 * the widget with its container as parent, which therefore owns it, and passes it through one
 * shared helper that sets the object name and the geometry. The typed pointer comes back, so
 * callers can store it or go on configuring it. Two pairs of settings sit beside the factories: a
 * frame's borderless state, which can be read back, and a label's opaque background.
 */
#include "mainwindow/frmParametersDesign.h"

#include "mainwindow/ControlGeometry.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ImageCombo.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/PlainBorderStyle.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/TreeView.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

namespace design {

namespace {

// Key of the dynamic property that SetBorderless writes and IsBorderless reads; both must use the
// same text.
constexpr const char* kBorderlessProperty = "Borderless";

// Being a template, it hands back the concrete type, so no factory needs a cast.
template <typename Control>
Control* place(Control* control, const QString& name, float left, float top, float width, float height)
{
    // Lookups by name, such as frmParameters::Control, depend on this object name.
    control->setObjectName(name);
    controlgeometry::Move(control, left, top, width, height);
    return control;
}

} // namespace

QString Id(int textId)
{
    // The number itself becomes the text, not the resource it refers to: Id(101) gives "101".
    return QString::number(textId);
}

QGroupBox* Frame(QWidget* container, const QString& name, const QString& caption, float left, float top,
                 float width, float height)
{
    return place(new QGroupBox(caption, container), name, left, top, width, height);
}

void SetBorderless(QGroupBox* frame, bool borderless)
{
    // The state is stored on the widget itself, so it lasts as long as the frame and needs no
    // separate table.
    frame->setProperty(kBorderlessProperty, borderless);
    frame->setFlat(borderless);
    // QWidget::setStyle takes no ownership, so one shared style instance can serve many frames;
    // null gives the frame back its inherited style.
    frame->setStyle(borderless ? PlainBorderStyle::Instance() : nullptr);
}

bool IsBorderless(const QGroupBox* frame)
{
    // A frame that never went through SetBorderless has no such property; the invalid QVariant
    // converts to false, so it counts as bordered.
    return frame->property(kBorderlessProperty).toBool();
}

QLabel* Label(QWidget* container, const QString& name, const QString& caption, float left, float top,
              float width, float height, bool opaque)
{
    QLabel* label = place(new QLabel(caption, container), name, left, top, width, height);
    SetOpaque(label, opaque);
    return label;
}

void SetOpaque(QLabel* label, bool opaque)
{
    // Without the fill, whatever the parent paints behind the label shows through its text area.
    label->setAutoFillBackground(opaque);
}

QComboBox* Combo(QWidget* container, const QString& name, float left, float top, float width)
{
    // Callers choose only the width; the height is the shared constant, which keeps combo boxes,
    // image combos included, equally tall.
    return place(new QComboBox(container), name, left, top, width, kComboHeight);
}

platform::ImageCombo* ImageCombo(QWidget* container, const QString& name, float left, float top, float width)
{
    return place(new platform::ImageCombo(container), name, left, top, width, kComboHeight);
}

QLineEdit* TextBox(QWidget* container, const QString& name, float left, float top, float width)
{
    return place(new QLineEdit(container), name, left, top, width, kTextBoxHeight);
}

QTextEdit* RichText(QWidget* container, const QString& name, float left, float top, float width, float height)
{
    return place(new QTextEdit(container), name, left, top, width, height);
}

QPushButton* Button(QWidget* container, const QString& name, const QString& caption, float left, float top,
                    float width, float height)
{
    return place(new QPushButton(caption, container), name, left, top, width, height);
}

platform::FlexGrid* Grid(QWidget* container, const QString& name, float left, float top, float width,
                         float height)
{
    return place(new platform::FlexGrid(container), name, left, top, width, height);
}

platform::Toolbar* Toolbar(QWidget* container, const QString& name, float left, float top, float width,
                           float height)
{
    return place(new platform::Toolbar(container), name, left, top, width, height);
}

platform::TabStrip* TabStrip(QWidget* container, const QString& name, float left, float top, float width,
                             float height)
{
    return place(new platform::TabStrip(container), name, left, top, width, height);
}

platform::TreeView* Tree(QWidget* container, const QString& name, float left, float top, float width,
                         float height)
{
    return place(new platform::TreeView(container), name, left, top, width, height);
}

} // namespace design

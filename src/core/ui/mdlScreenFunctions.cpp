/*
 * Translates windows, and reads, fills and checks their controls by kind. One depth-first walk
 * over the named children supports nearly everything here: it yields the keys for the translation
 * dictionaries, the control arrays (widgets sharing one object name) and the lookup by name.
 * Translation swaps numeric captions and tooltips for resource texts and keeps the numbers, which
 * can later be put back under the same keys, so the order of the controls must not change in
 * between. The field functions sort a control into a kind of their own and convert the value for
 * it; failures go to the caller's error list or are shown at once, depending on the function.
 */
#include "core/ui/mdlScreenFunctions.h"

#include "core/ErrorDisplay.h"
#include "core/colErreurs.h"
#include "core/mdlResources.h"
#include "core/ui/frmApropos.h"
#include "core/ui/frmDisplayErrors.h"
#include "core/ui/mdlInternationalisation.h"
#include "platform/OrderedDictionary.h"
#include "platform/Vb.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>

#include <memory>

namespace mdlScreenFunctions {

namespace {

// A dynamic property on the widget itself, so the mark needs no registry and goes away with the
// widget.
const char kCompositeProperty[] = "orvalisCompositeControl";

// The control kinds the translator tells apart, in the order it tests them.
enum class Kind { TabStrip, TabbedDialog, Picture, CommandButton, StatusBar, NoText, Other };

// The order of the tests matters: a label with a picture must be caught before the general case,
// and tab widgets before their captions could be taken for plain ones.
Kind kindOf(QObject* control)
{
    if (qobject_cast<QTabBar*>(control)) return Kind::TabStrip;
    if (qobject_cast<QTabWidget*>(control)) return Kind::TabbedDialog;
    // A label without a picture falls through to Other, where its text is translated; one with a
    // picture has only its tooltip translated.
    if (auto* label = qobject_cast<QLabel*>(control))
        if (!label->pixmap().isNull()) return Kind::Picture;
    // Check boxes and option buttons are not caught here. They end as Other, so their text is
    // translated but their tooltip is not.
    if (qobject_cast<QPushButton*>(control) || qobject_cast<QToolButton*>(control))
        return Kind::CommandButton;
    if (qobject_cast<QStatusBar*>(control)) return Kind::StatusBar;
    // Text boxes, lines and image combo boxes show what their owners put in them.
    if (qobject_cast<QLineEdit*>(control) || qobject_cast<QTextEdit*>(control) ||
        qobject_cast<QPlainTextEdit*>(control) || qobject_cast<QComboBox*>(control))
        return Kind::NoText;
    // A QLabel is a QFrame too; the exclusion keeps a label drawn with a line shape among the
    // controls that have text.
    if (auto* frame = qobject_cast<QFrame*>(control))
        if (!qobject_cast<QLabel*>(control) &&
            (frame->frameShape() == QFrame::HLine || frame->frameShape() == QFrame::VLine))
            return Kind::NoText;
    return Kind::Other;
}

// The caption of a labelled control: a label's or button's text, a frame's or menu's title, a
// menu entry's text. False for a control that has none.
bool caption(QObject* control, QString& text)
{
    if (auto* label = qobject_cast<QLabel*>(control))
        text = label->text();
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        text = button->text();
    else if (auto* box = qobject_cast<QGroupBox*>(control))
        text = box->title();
    else if (auto* menu = qobject_cast<QMenu*>(control))
        text = menu->title();
    else if (auto* action = qobject_cast<QAction*>(control))
        text = action->text();
    else
        return false;
    // Reached only when one of the casts matched, so text has been assigned.
    return true;
}

// Has to know the same classes as caption(), or a text that was read could not be written back.
// Other objects are left alone.
void setCaption(QObject* control, const QString& text)
{
    if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->setText(text);
    else if (auto* box = qobject_cast<QGroupBox*>(control))
        box->setTitle(text);
    else if (auto* menu = qobject_cast<QMenu*>(control))
        menu->setTitle(text);
    else if (auto* action = qobject_cast<QAction*>(control))
        action->setText(text);
}

// Qt names its own inner widgets with the prefix "qt_", such as the tab bar inside a QTabWidget.
// Leaving them out keeps those tabs from being translated a second time as a strip.
bool isDesigned(const QObject* object)
{
    const QString name = object->objectName();
    return !name.isEmpty() && !name.startsWith(QLatin1String("qt_"));
}

// Appends a parent before its children and siblings in Qt's child order. Control keys and array
// indexes rest on this order.
void collect(const QObject* parent, QList<QObject*>& controls)
{
    for (QObject* child : parent->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        // A QMenu is a window to Qt as well, yet it belongs to the form and is kept; dialogs owned
        // by the form are left out with all they contain.
        if (widget && widget->isWindow() && !qobject_cast<QMenu*>(widget)) continue; // a window of its own
        // An unnamed child is not listed, but the walk still goes through it, so named controls
        // inside a plain layout widget are found.
        if (isDesigned(child)) controls.append(child);
        // A composite control is listed itself while its inside stays hidden. Passing the
        // composite as the container does walk its inside, since only children are tested here.
        if (IsCompositeControl(child)) continue;
        collect(child, controls);
    }
}

// The pointer is borrowed from the widget tree; an entry must not outlive the walk's window.
struct KeyedControl
{
    QObject* control;
    QString key;
};

// Makes repeated names unique by counting them in walk order: three controls named "lbl" get the
// keys "lbl", "lbl(1)" and "lbl(2)". Adding or removing one of them shifts the keys of those after
// it.
QList<KeyedControl> keyedControls(const QObject* container)
{
    QList<KeyedControl> out;
    QHash<QString, int> met;
    for (QObject* control : Controls(container)) {
        const QString name = control->objectName();
        const int k = met.value(name, 0);
        met.insert(name, k + 1);
        out.append(
            {control, k == 0 ? name : name + QLatin1Char('(') + QString::number(k) + QLatin1Char(')')});
    }
    return out;
}

// One translated property: when its designed value is a number, keep it in the store (a key held
// already keeps its first value) and show the text of that id. Each of the two is a step of its own.
template <typename Setter>
void translateValue(const QString& designed, const QString& key, platform::OrderedDictionary& store,
                    Setter set)
{
    // Ordinary text is neither stored nor changed, which also makes a second pass skip captions
    // that already show a translated text.
    if (!vb::IsNumeric(QVariant(designed))) return;
    // Stored before the conversion: a number outside the 32-bit range is still kept, though the
    // control then goes on showing it.
    store.Add(key, designed);
    qint32 id = 0;
    if (!vb::CLng(QVariant(designed), id, nullptr)) return;
    set(mdlResources::GetResString(id));
}

void translateControl(QObject* control, const QString& key, bool statusBars,
                      platform::OrderedDictionary& captions, platform::OrderedDictionary& toolTips)
{
    Kind kind = kindOf(control);
    // As Other the status bar has no caption that caption() knows, so it is passed over entirely.
    if (kind == Kind::StatusBar && !statusBars) kind = Kind::Other;
    switch (kind) {
    case Kind::TabStrip: {
        auto* strip = static_cast<QTabBar*>(control);
        // The strip's own key gets an empty entry only so that RetranslateForm, which finds
        // controls by key, comes to the strip and then looks for its tabs.
        captions.Add(key, QString());
        toolTips.Add(key, QString());
        // Keys of a strip's tabs count from 1 while Qt counts from 0: the first tab of "tabMain"
        // is stored as "tabMain1". RetranslateForm builds the same keys.
        for (int i = 1; i <= strip->count(); ++i) {
            const QString tabKey = key + QString::number(i);
            translateValue(strip->tabText(i - 1), tabKey, captions,
                           [&](const QString& text) { strip->setTabText(i - 1, text); });
            translateValue(strip->tabToolTip(i - 1), tabKey, toolTips,
                           [&](const QString& text) { strip->setTabToolTip(i - 1, text); });
        }
        break;
    }
    case Kind::TabbedDialog: {
        auto* dialog = static_cast<QTabWidget*>(control);
        // The empty entry leads RetranslateForm to the dialog. Its tab keys count from 0, unlike
        // those of a tab strip, and no tooltips are stored for it.
        captions.Add(key, QString());
        for (int i = 0; i < dialog->count(); ++i)
            translateValue(dialog->tabText(i), key + QString::number(i), captions,
                           [&](const QString& text) { dialog->setTabText(i, text); });
        break;
    }
    case Kind::Picture: {
        // Only the tooltip is handled, since setting a text on a QLabel would remove its picture.
        auto* picture = static_cast<QWidget*>(control);
        translateValue(picture->toolTip(), key, toolTips,
                       [&](const QString& text) { picture->setToolTip(text); });
        break;
    }
    case Kind::CommandButton: {
        auto* button = static_cast<QAbstractButton*>(control);
        // Text and tooltip use the same key in two separate dictionaries, and either may be
        // translated without the other.
        translateValue(button->text(), key, captions, [&](const QString& text) { button->setText(text); });
        translateValue(button->toolTip(), key, toolTips,
                       [&](const QString& text) { button->setToolTip(text); });
        break;
    }
    case Kind::StatusBar: {
        auto* bar = static_cast<QStatusBar*>(control);
        translateValue(bar->currentMessage(), key, captions,
                       [&](const QString& text) { bar->showMessage(text); });
        translateValue(bar->toolTip(), key, toolTips, [&](const QString& text) { bar->setToolTip(text); });
        break;
    }
    case Kind::NoText:
        break;
    case Kind::Other: {
        QString designed;
        if (caption(control, designed))
            translateValue(designed, key, captions, [&](const QString& text) { setCaption(control, text); });
        break;
    }
    }
}

// The keys are fixed before the first control changes; the container itself is not among the
// entries, so its title is left to the caller.
void translateControls(QObject* container, bool statusBars, platform::OrderedDictionary& captions,
                       platform::OrderedDictionary& toolTips)
{
    for (const KeyedControl& entry : keyedControls(container))
        translateControl(entry.control, entry.key, statusBars, captions, toolTips);
}

} // namespace

// Must be set before the window is walked, because the walk asks for the mark each time. False
// removes the effect again.
void SetCompositeControl(QWidget* ctl, bool composite)
{
    if (ctl) ctl->setProperty(kCompositeProperty, composite);
}

// A property that was never set reads as an invalid variant and so gives false, as does a null
// object.
bool IsCompositeControl(const QObject* object)
{
    return object && object->property(kCompositeProperty).toBool();
}

// The list holds borrowed pointers in walk order and includes objects that are no widgets, such as
// named actions, so callers have to cast. A null container gives an empty list.
QList<QObject*> Controls(const QObject* container)
{
    QList<QObject*> controls;
    if (container) collect(container, controls);
    return controls;
}

// Gives the very keys under which the translation stores captions and tooltips, apart from "Form"
// and the keys of single tabs.
QStringList ControlKeys(const QObject* container)
{
    QStringList keys;
    for (const KeyedControl& entry : keyedControls(container))
        keys.append(entry.key);
    return keys;
}

// Goes in the order fonts, title, controls, and stops at the first step that fails. The
// dictionaries are emptied before anything else, so a failed call does not leave entries of
// another window in them.
bool TranslateForm(QWidget* frm, platform::OrderedDictionary& dicCaptions,
                   platform::OrderedDictionary& dicToolTips, vb::Err* err)
{
    dicCaptions = platform::OrderedDictionary();
    dicToolTips = platform::OrderedDictionary();
    if (!frm) {
        if (err) err->raise(vb::errObjectNotSet);
        return false;
    }
    // A failure here ends the call before any caption has been touched.
    if (!mdlInternationalisation::SetFormFonts(frm, err)) return false;

    const QString designed = frm->windowTitle();
    // The designed title is kept before it is converted, so it is in the dictionary even when the
    // conversion below fails.
    dicCaptions.Add(QStringLiteral("Form"), designed);
    qint32 id = 0;
    // Val takes the number at the beginning, so "120 Main" gives 120 and a title without one gives
    // 0. What can still fail is a number beyond 32 bits; then title and controls stay as they
    // were.
    if (!vb::CLng(QVariant(vb::Val(designed)), id, err)) return false;
    frm->setWindowTitle(mdlResources::GetResString(id));

    translateControls(frm, false, dicCaptions, dicToolTips);
    return true;
}

// For a part of a window: fonts and title are left alone, and status bars are translated, which
// TranslateForm leaves out. With a null control both dictionaries come back empty.
void TranslateControls(QWidget* ctl, platform::OrderedDictionary& dicCaptions,
                       platform::OrderedDictionary& dicToolTips)
{
    dicCaptions = platform::OrderedDictionary();
    dicToolTips = platform::OrderedDictionary();
    if (ctl) translateControls(ctl, true, dicCaptions, dicToolTips);
}

// Writes the stored values as they are, without looking up resources. With dictionaries filled by
// TranslateForm these are the designed numbers, so a following TranslateForm finds numeric
// captions again and can translate them anew.
void RetranslateForm(QWidget* obj, const platform::OrderedDictionary& dicCaptions,
                     const platform::OrderedDictionary& dicToolTips)
{
    if (!obj) return;
    // A composite control is only part of a window and has no title to restore.
    if (!IsCompositeControl(obj) && dicCaptions.Exists(QStringLiteral("Form")))
        obj->setWindowTitle(dicCaptions.value(QStringLiteral("Form")).toString());

    // The keys are computed afresh from the present controls; they match the stored ones only
    // while names and order are unchanged.
    QHash<QString, QObject*> byKey;
    for (const KeyedControl& entry : keyedControls(obj))
        byKey.insert(entry.key, entry.control);

    for (const QString& key : dicCaptions.Keys()) {
        QObject* control = byKey.value(key);
        if (!control) continue; // "Form" and the keys of single tabs
        const QString stored = dicCaptions.value(key).toString();
        switch (kindOf(control)) {
        case Kind::TabStrip: {
            auto* strip = static_cast<QTabBar*>(control);
            for (int i = 1; i <= strip->count(); ++i) {
                const QString tabKey = key + QString::number(i);
                // Only tabs with a numeric caption were stored, so a tab without an entry keeps
                // its text.
                if (dicCaptions.Exists(tabKey))
                    strip->setTabText(i - 1, dicCaptions.value(tabKey).toString());
            }
            break;
        }
        case Kind::TabbedDialog: {
            auto* dialog = static_cast<QTabWidget*>(control);
            for (int i = 0; i < dialog->count(); ++i) {
                const QString tabKey = key + QString::number(i);
                if (dicCaptions.Exists(tabKey)) dialog->setTabText(i, dicCaptions.value(tabKey).toString());
            }
            break;
        }
        // A control of these kinds has no caption entry from the translator; the kind is asked
        // again here and may have changed since, for example when a label has received a picture.
        case Kind::Picture:
        case Kind::NoText:
            break;
        case Kind::CommandButton:
            static_cast<QAbstractButton*>(control)->setText(stored);
            break;
        case Kind::StatusBar:
            static_cast<QStatusBar*>(control)->showMessage(stored);
            break;
        case Kind::Other:
            setCaption(control, stored);
            break;
        }
    }

    for (const QString& key : dicToolTips.Keys()) {
        QObject* control = byKey.value(key);
        // Keys of single tabs name no control and are skipped here; the strip's own entry deals
        // with them.
        if (!control) continue;
        switch (kindOf(control)) {
        case Kind::Picture:
        case Kind::CommandButton:
        case Kind::StatusBar:
            static_cast<QWidget*>(control)->setToolTip(dicToolTips.value(key).toString());
            break;
        case Kind::TabStrip: {
            auto* strip = static_cast<QTabBar*>(control);
            for (int i = 1; i <= strip->count(); ++i) {
                const QString tabKey = key + QString::number(i);
                if (dicToolTips.Exists(tabKey))
                    strip->setTabToolTip(i - 1, dicToolTips.value(tabKey).toString());
            }
            break;
        }
        // The translator stores no tooltips for the remaining kinds.
        default:
            break;
        }
    }
}

// --- Error window and splash ---

void DisplayErrors(colErreurs& errors)
{
    // An empty list must not bring up a window with nothing in it.
    if (errors.Count() < 1) return;
    // A fresh window for each list, released once the user has closed it.
    auto frm = std::make_unique<frmDisplayErrors>();
    // The window is destroyed when this function returns, so the call has to last until the user
    // has closed it.
    frm->OpenWindow(errors);
}

void UnloadSplash()
{
    frmApropos::UnloadInstance();
}

// --- Controls by kind ---

namespace {

const QString kModule = QStringLiteral("mdlScreenFunctions");
// Item keys of image combo boxes are filled up to this length with "#", and a longer value cannot
// be a key.
constexpr int kCollectionKeyLength = 15;
constexpr int errControlArrayElement = 340;

// A finer division than Kind, made for values instead of translation: it separates the controls by
// how a value is written and read.
enum class FieldKind {
    TextBox,
    MaskedEdit,
    ImageCombo,
    CheckBox,
    OptionButton,
    Label,
    DatePicker,
    ComboBox,
    Frame,
    StatusBar,
    Other
};

FieldKind fieldKindOf(const QObject* ctl)
{
    // An edit counts as masked by its mask or by its property, so one whose mask is empty can
    // still be of this kind; the code for masked edits has to cope with that.
    if (auto* edit = qobject_cast<const QLineEdit*>(ctl))
        return !edit->inputMask().isEmpty() || edit->property(kMaskedEditProperty).toBool()
                   ? FieldKind::MaskedEdit
                   : FieldKind::TextBox;
    // A QTextEdit is a rich-text box, a kind of its own.
    if (qobject_cast<const QPlainTextEdit*>(ctl)) return FieldKind::TextBox;
    // Both combo kinds are the same Qt class and only the property tells them apart: one is
    // selected by item key, the other by item text.
    if (qobject_cast<const QComboBox*>(ctl))
        return ctl->property(kImageComboProperty).toBool() ? FieldKind::ImageCombo : FieldKind::ComboBox;
    if (qobject_cast<const QCheckBox*>(ctl)) return FieldKind::CheckBox;
    if (qobject_cast<const QRadioButton*>(ctl)) return FieldKind::OptionButton;
    if (qobject_cast<const QLabel*>(ctl)) return FieldKind::Label;
    if (qobject_cast<const QDateTimeEdit*>(ctl)) return FieldKind::DatePicker;
    if (qobject_cast<const QGroupBox*>(ctl)) return FieldKind::Frame;
    if (qobject_cast<const QStatusBar*>(ctl)) return FieldKind::StatusBar;
    return FieldKind::Other;
}

QString textOf(QWidget* ctl)
{
    if (auto* edit = qobject_cast<QLineEdit*>(ctl)) return edit->text();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(ctl)) return plain->toPlainText();
    return QString();
}

void setTextOf(QWidget* ctl, const QString& text)
{
    if (auto* edit = qobject_cast<QLineEdit*>(ctl))
        edit->setText(text);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(ctl))
        plain->setPlainText(text);
}

// The mask without its blank-character part, and that character (a blank when the mask names none).
QString maskOf(const QLineEdit* edit, QChar* blank)
{
    QString mask = edit->inputMask();
    if (blank) *blank = QLatin1Char(' ');
    // Qt writes the blank character after a final semicolon: "99/99;_" gives the mask "99/99" and
    // the blank "_". A semicolon at any other place is left as part of the mask.
    const qsizetype separator = mask.lastIndexOf(QLatin1Char(';'));
    if (separator >= 0 && separator == mask.size() - 2) {
        if (blank) *blank = mask.at(separator + 1);
        mask.truncate(separator);
    }
    return mask;
}

// Which positions of the edited text take input (the others are the mask's literals).
QList<bool> inputPositions(const QString& mask)
{
    static const QString inputCharacters = QStringLiteral("AaNnXx90Dd#HhBb");
    QList<bool> positions;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar c = mask.at(i);
        // A backslash makes the next character a literal. The pair takes one position in the text,
        // so the index skips the second character.
        if (c == QLatin1Char('\\') && i + 1 < mask.size()) {
            positions.append(false);
            // Case switches shape the input but take up no position: ">AA-99" gives five
            // positions, of which only the third, the hyphen, takes no input.
            ++i;
        } else if (c == QLatin1Char('>') || c == QLatin1Char('<') || c == QLatin1Char('!')) {
            continue;
        } else {
            positions.append(inputCharacters.contains(c));
        }
    }
    return positions;
}

// What was typed into the input positions, without literals and prompt characters.
QString clipText(const QLineEdit* edit)
{
    QChar blank;
    const QString mask = maskOf(edit, &blank);
    if (mask.isEmpty()) return edit->text();
    const QList<bool> positions = inputPositions(mask);
    // displayText() keeps the blanks, so its characters line up with the mask positions; text()
    // would leave them out and shift the rest. Under "99/99;_" a shown "12/__" gives "12".
    const QString shown = edit->displayText();
    QString clip;
    for (qsizetype i = 0; i < shown.size() && i < positions.size(); ++i)
        if (positions.at(i) && shown.at(i) != blank) clip += shown.at(i);
    return clip;
}

void displayMasked(QLineEdit* edit, const QString& value)
{
    // With a mask maxLength() is the mask's length. Without one it is Qt's general limit, which
    // says nothing about a mask, hence the 0.
    const int maskLength = edit->inputMask().isEmpty() ? 0 : edit->maxLength();
    if (!value.isEmpty() && maskLength > 0) {
        // The value fills the end of the mask.
        if (maskLength >= value.size()) edit->setCursorPosition(int(maskLength - value.size()));
    } else {
        // For an empty value all positions of the mask are selected and replaced with nothing,
        // which clears the earlier input.
        edit->setSelection(0, maskLength);
        edit->insert(QString());
    }
    edit->insert(value);
}

bool displayImageCombo(QComboBox* combo, const QString& value, vb::Err& err)
{
    // With nothing to select the value is dropped without an error.
    if (combo->count() == 0) return true;
    // An empty value selects the first entry, not none.
    if (value.isEmpty()) {
        combo->setCurrentIndex(0);
        return true;
    }
    if (value.size() > kCollectionKeyLength) {
        err.raise(vb::errInvalidCall);
        return false;
    }
    // "AB1" is looked up as "AB1" followed by twelve "#". Case is ignored, and a key that is not
    // found leaves the selection as it was without an error.
    const QString key = value.leftJustified(kCollectionKeyLength, QLatin1Char('#'));
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemData(i, kItemKeyRole).toString().compare(key, Qt::CaseInsensitive) == 0) {
            combo->setCurrentIndex(i);
            break;
        }
    return true;
}

// An option button can be cleared on its own, as the run time's Value = False does.
void setOptionValue(QRadioButton* option, bool value)
{
    if (value || !option->isChecked()) {
        option->setChecked(value);
        return;
    }
    // Qt refuses to uncheck the checked button of an auto-exclusive group, so the exclusiveness is
    // lifted for the moment and then put back to its former value.
    const bool exclusive = option->autoExclusive();
    option->setAutoExclusive(false);
    option->setChecked(false);
    option->setAutoExclusive(exclusive);
}

// False means that the value could not be converted; the control is then unchanged and err tells
// why. Conversions therefore come before the control is touched.
bool displayField(QWidget* ctl, const QString& value, vb::Err& err)
{
    switch (fieldKindOf(ctl)) {
    case FieldKind::TextBox:
        setTextOf(ctl, value);
        return true;
    case FieldKind::MaskedEdit:
        displayMasked(static_cast<QLineEdit*>(ctl), value);
        return true;
    case FieldKind::ImageCombo:
        return displayImageCombo(static_cast<QComboBox*>(ctl), value, err);
    case FieldKind::CheckBox: {
        bool checked = false;
        if (!vb::CBool(QVariant(value), checked, &err)) return false;
        static_cast<QCheckBox*>(ctl)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
        return true;
    }
    case FieldKind::OptionButton: {
        bool tag = false;
        bool wanted = false;
        // The Tag tells which truth value the button stands for. With a pair tagged "-1" and "0",
        // the value "True" checks the first and clears the second.
        if (!vb::CBool(ctl->property(kTagProperty), tag, &err) || !vb::CBool(QVariant(value), wanted, &err))
            return false;
        setOptionValue(static_cast<QRadioButton*>(ctl), tag == wanted);
        return true;
    }
    case FieldKind::Label:
        static_cast<QLabel*>(ctl)->setText(value);
        return true;
    case FieldKind::DatePicker: {
        QDateTime date;
        if (!vb::CDate(QVariant(value), date, &err)) return false;
        static_cast<QDateTimeEdit*>(ctl)->setDateTime(date);
        return true;
    }
    case FieldKind::ComboBox: {
        auto* combo = static_cast<QComboBox*>(ctl);
        int found = -1;
        // The search runs on after a match, so of several entries with the same text the last is
        // selected. The comparison is exact, and an unknown text keeps the selection.
        for (int i = 0; i < combo->count(); ++i)
            if (combo->itemText(i) == value) found = i;
        if (found >= 0) combo->setCurrentIndex(found);
        return true;
    }
    // These kinds take no value; that counts as success.
    case FieldKind::Frame:
    case FieldKind::StatusBar:
    case FieldKind::Other:
        break;
    }
    return true;
}

// Treats an Empty variant and an empty text alike, since GetChamp gives one or the other depending
// on the kind of control.
bool isEmptyValue(const QVariant& value)
{
    return vb::IsEmpty(value) || vb::CStr(value).isEmpty();
}

// The named control that holds a control: its container, as the window was designed.
QWidget* containerOf(const QWidget* ctl)
{
    // Unnamed widgets in between are passed over, so a button inside a plain layout widget still
    // belongs to the named frame around it. A window ends the search even when it has no name.
    for (QWidget* parent = ctl->parentWidget(); parent; parent = parent->parentWidget())
        if (isDesigned(parent) || parent->isWindow()) return parent;
    return nullptr;
}

// The first match in walk order wins; actions and other objects of that name that are no widgets
// are skipped.
QWidget* findControl(const QWidget* frm, const QString& name)
{
    for (QObject* control : Controls(frm))
        if (control->objectName() == name)
            if (auto* widget = qobject_cast<QWidget*>(control)) return widget;
    return nullptr;
}

// The option-button array of a frame; false when the window has no such frame or the frame holds
// no option button.
bool frameOptionButtons(const QWidget* frm, const QString& frameName, QList<QRadioButton*>& buttons)
{
    // Emptied first, so that a false result never leaves buttons of an earlier call in the list.
    buttons.clear();
    const QWidget* frame = findControl(frm, frameName);
    if (!frame) return false;
    // The first option button held directly by the frame gives the array its name; the array is
    // then gathered from the whole window. The buttons of a frame therefore have to share one
    // object name, and that name must not be used in another frame.
    for (QObject* control : Controls(frm)) {
        auto* option = qobject_cast<QRadioButton*>(control);
        if (!option || containerOf(option) != frame) continue;
        for (QWidget* element : ControlArray(frm, option->objectName()))
            if (auto* button = qobject_cast<QRadioButton*>(element)) buttons.append(button);
        return true;
    }
    return false;
}

} // namespace

// An element's index is its place in walk order. Names are compared exactly, and a name used once
// gives a list of one, which IsControlArray does not count as an array.
QList<QWidget*> ControlArray(const QWidget* frm, const QString& name)
{
    QList<QWidget*> elements;
    if (!frm || name.isEmpty()) return elements;
    for (QObject* control : Controls(frm))
        if (control->objectName() == name)
            if (auto* widget = qobject_cast<QWidget*>(control)) elements.append(widget);
    return elements;
}

bool DisplayChamp(QWidget* ctl, const QString& strValue, colErreurs& errors)
{
    // A missing control is nothing to show and no failure.
    if (!ctl) return true;
    vb::Err err;
    if (displayField(ctl, strValue, err)) return true;
    errors.AddRuntime(err, kModule, QStringLiteral("DisplayChamp"));
    return false;
}

bool DisplayChamp(const QList<QWidget*>& ctl, const QString& strValue, colErreurs& errors)
{
    if (!IsControlArray(ctl)) return true;
    bool result = true;
    // The loop goes on after a failed element, so the others still get the value and each failure
    // adds its own record.
    for (QWidget* element : ctl)
        result = DisplayChamp(element, strValue, errors);
    return result;
}

QVariant GetChamp(QWidget* ctl)
{
    if (!ctl) return vb::Empty();
    switch (fieldKindOf(ctl)) {
    case FieldKind::MaskedEdit: {
        auto* edit = static_cast<QLineEdit*>(ctl);
        // With nothing typed the result is an empty text, not the literals of the mask such as
        // "/".
        if (clipText(edit).isEmpty()) return QString();
        QChar blank;
        maskOf(edit, &blank);
        const QString shown = edit->inputMask().isEmpty() ? edit->text() : edit->displayText();
        // Positions left open come back as blanks and literals stay: "12/__" gives "12/" and two
        // blanks, so the text keeps the mask's length.
        return QString(shown).replace(blank, QLatin1Char(' '));
    }
    case FieldKind::TextBox:
        return textOf(ctl);
    case FieldKind::Label:
        return static_cast<QLabel*>(ctl)->text();
    case FieldKind::ImageCombo: {
        auto* combo = static_cast<QComboBox*>(ctl);
        if (combo->currentIndex() < 0) return vb::Empty();
        // Takes off the filling that displayImageCombo adds, so a value shown by DisplayChamp is
        // read back in its short form. A "#" within the key is removed too.
        return combo->itemData(combo->currentIndex(), kItemKeyRole).toString().remove(QLatin1Char('#'));
    }
    case FieldKind::OptionButton:
        if (static_cast<QRadioButton*>(ctl)->isChecked()) return ctl->property(kTagProperty).toString();
        // An unchecked button gives Empty instead of its Tag; the array form relies on this to
        // find the checked one.
        return vb::Empty();
    default:
        break;
    }
    return vb::Empty();
}

QVariant GetChamp(const QList<QWidget*>& ctl)
{
    QVariant value = vb::Empty();
    if (!IsControlArray(ctl)) return value;
    for (QWidget* element : ctl) {
        const QVariant elementValue = GetChamp(element);
        // Empty elements do not overwrite a value found before; of several filled ones the last
        // counts. For option buttons this yields the Tag of the checked one.
        if (!isEmptyValue(elementValue)) value = elementValue;
    }
    return value;
}

// A list of one is a single control, for which the array forms of DisplayChamp and GetChamp do
// nothing.
bool IsControlArray(const QList<QWidget*>& obj)
{
    return obj.size() > 1;
}

// Lets callers ask the same question about a single object, which is never an array.
bool IsControlArray(const QObject*)
{
    return false;
}

bool InitImageButtons(QWidget* frm, colErreurs& errors)
{
    struct ButtonImage
    {
        const char* button;
        const char* icon;
    };
    // Each pair joins a button's object name to the name of its picture; all buttons of the chosen
    // list must exist in the window.
    static const QList<ButtonImage> kEquipmentDialog = {{"cmdCancel", "CANCEL"},
                                                        {"cmdValid", "EXECUTERSTAT"}};
    static const QList<ButtonImage> kValuesDialog = {
        {"cmdExecuter", "EXECUTERSTAT"}, {"cmdQuit", "CANCEL"}, {"cmdSave", "SAVE"}};
    static const QList<ButtonImage> kE2PromDialog = {{"cmdEffacer", "EFFACERECRAN"},
                                                     {"cmdExecuter", "EXECUTERSTAT"},
                                                     {"cmdSauver", "SAVE"},
                                                     {"cmdCancel", "CANCEL"}};

    vb::Err err;
    if (!frm) {
        err.raise(vb::errObjectNotSet);
        errors.AddRuntime(err, kModule, QStringLiteral("InitImageButtons"));
        return false;
    }
    const QString name = frm->objectName();
    const QList<ButtonImage>* buttons = nullptr;
    if (name == QLatin1String("frmRemoveEquipement") || name == QLatin1String("frmAddRepeteur") ||
        name == QLatin1String("frmConcentrateur") || name == QLatin1String("frmModuleFinal") ||
        name == QLatin1String("frmRepeteur") || name == QLatin1String("frmNodarra"))
        buttons = &kEquipmentDialog;
    else if (name == QLatin1String("frmDisplayValues"))
        buttons = &kValuesDialog;
    else if (name == QLatin1String("frmReadE2Prom") || name == QLatin1String("frmWriteE2Prom"))
        buttons = &kE2PromDialog;
    // Windows without a list of their own need no pictures, which is a success.
    if (!buttons) return true;

    for (const ButtonImage& entry : *buttons) {
        auto* button = qobject_cast<QAbstractButton*>(findControl(frm, QLatin1String(entry.button)));
        // Stops at the first button that is missing or is no button; those before it already have
        // their pictures.
        if (!button) {
            err.raise(vb::errNoSuchMember);
            errors.AddRuntime(err, kModule, QStringLiteral("InitImageButtons"));
            return false;
        }
        // No list yet, or no such picture: the button shows none.
        const auto picture = mdlResources::GetResPicture(QLatin1String(entry.icon));
        if (picture) {
            button->setIcon(QIcon(*picture));
            // Without this Qt would scale the picture down to the style's default icon size.
            button->setIconSize(picture->size());
        } else {
            button->setIcon(QIcon());
        }
    }
    return true;
}

bool SetFrameOptionButtonsCaptions(QWidget* frm, const QString& strFrameName,
                                   const platform::OrderedDictionary& dicCaptions)
{
    if (!frm) {
        core::ShowRuntimeError(vb::makeErr(vb::errObjectNotSet), kModule,
                               QStringLiteral("SetFrameOptionButtonsCaptions"));
        return false;
    }
    QList<QRadioButton*> buttons;
    if (!frameOptionButtons(frm, strFrameName, buttons)) return false;
    // The captions are assigned by position and their keys are not looked at, so a differing count
    // is refused before any button changes.
    if (dicCaptions.Count() != buttons.size()) return false;
    const QVariantList captions = dicCaptions.Items();
    for (int i = 0; i < buttons.size(); ++i)
        buttons.at(i)->setText(vb::CStr(captions.at(i)));
    return true;
}

bool SetFrameOptionButtonsValue(QWidget* frm, const QString& strFrameName, qint16 intIndex)
{
    const QString procedure = QStringLiteral("SetFrameOptionButtonsValue");
    if (!frm) {
        core::ShowRuntimeError(vb::makeErr(vb::errObjectNotSet), kModule, procedure);
        return false;
    }
    QList<QRadioButton*> buttons;
    if (!frameOptionButtons(frm, strFrameName, buttons)) return false;
    // An index past the end fails quietly, while a negative one below is shown to the user as an
    // error.
    if (intIndex >= buttons.size()) return false;
    if (intIndex < 0) {
        core::ShowRuntimeError(
            vb::makeErr(errControlArrayElement,
                        QStringLiteral("Control array element '%1' doesn't exist").arg(intIndex)),
            kModule, procedure);
        return false;
    }
    // The other buttons are cleared by Qt's auto-exclusiveness, not here.
    buttons.at(intIndex)->setChecked(true);
    return true;
}

bool GetFrameOptionButtonsValue(QWidget* frm, const QString& strFrameName, qint16& intIndex)
{
    // Set before any test, so the caller has -1 in every case that returns false.
    intIndex = -1;
    if (!frm) {
        core::ShowRuntimeError(vb::makeErr(vb::errObjectNotSet), kModule,
                               QStringLiteral("GetFrameOptionButtonsValue"));
        return false;
    }
    QList<QRadioButton*> buttons;
    if (!frameOptionButtons(frm, strFrameName, buttons)) return false;
    for (int i = 0; i < buttons.size(); ++i)
        if (buttons.at(i)->isChecked()) {
            intIndex = qint16(i);
            return true;
        }
    return false;
}

bool ControlIsDefined(QWidget* ctl, QWidget* frm)
{
    if (!ctl) return false;
    switch (fieldKindOf(ctl)) {
    case FieldKind::CheckBox:
        // Checked and unchecked are both answers; only the third, partial state means that none
        // was given.
        return static_cast<QCheckBox*>(ctl)->checkState() != Qt::PartiallyChecked;
    case FieldKind::TextBox:
        return !textOf(ctl).isEmpty();
    case FieldKind::ComboBox: {
        auto* combo = static_cast<QComboBox*>(ctl);
        if (combo->isEditable()) {
            // Typing leaves the selection where it was; the typed text is what names the entry.
            const QString typed = combo->currentText();
            for (int i = 0; i < combo->count(); ++i)
                if (combo->itemText(i) == typed) {
                    // Asking has an effect here: the selection moves to the entry typed, so that
                    // index and text agree for later readers.
                    if (combo->currentIndex() != i) combo->setCurrentIndex(i);
                    return true;
                }
            return false;
        }
        return combo->currentIndex() != -1;
    }
    case FieldKind::Frame: {
        qint16 index = -1;
        // A frame counts as defined when one of its option buttons is checked. The window is
        // needed to find them; a null one shows an error.
        return GetFrameOptionButtonsValue(frm, ctl->objectName(), index);
    }
    case FieldKind::Label:
    case FieldKind::DatePicker:
        return true;
    default:
        break;
    }
    return false;
}

void KeyPressDigitsOnly(qint16& intKeyAscii, const QString& strAllowed)
{
    // Control characters such as Backspace (8) and Enter (13) pass, so editing keys go on working.
    if (intKeyAscii <= 29) return;
    const QChar typed{char16_t(intKeyAscii)};
    // A refused key is turned into 0 in the caller's variable: with "," allowed, "5" and "," stay
    // and "a" becomes 0. Allowed letters are matched with their case.
    if (!QStringLiteral("1234567890").contains(typed) && !strAllowed.contains(typed, Qt::CaseSensitive))
        intKeyAscii = 0;
}

} // namespace mdlScreenFunctions

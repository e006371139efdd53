/*
 * Binds form controls to the fields of a device through a small XML tag that each bound control
 * carries. The tag has one attribute per profile naming the field, and may add a sensor number, a
 * forced visibility or, on a frame, a condition on another field. SetInFormXMLValues prepares
 * visibility, captions and choices, UpdateFormFromFieldsCollection writes field values into the
 * controls, and getFieldsValuesFromForm reads them back into a copy. Preparing comes first,
 * because reading an enumeration from a combo box relies on the codes stored with its items. A
 * control without a readable tag is skipped in all three passes.
 */
#include "frames/mdlKEPLBinding.h"

#include "core/ErrorDisplay.h"
#include "core/mdlDate.h"
#include "core/mdlResources.h"
#include "core/ui/mdlScreenFunctions.h"
#include "model/FieldValue.h"
#include "model/clsModuleFinal.h"
#include "model/colFields.h"
#include "model/colMateriels.h"
#include "model/colMdlPulseWeight.h"
#include "model/colModuleEnumerations.h"
#include "model/mdlKEPL.h"
#include "platform/Vb.h"
#include "platform/XmlDom.h"
#include "platform/ui/Twips.h"
#include "radio/clsRivlo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextEdit>
#include <QTreeWidget>

namespace mdlKEPL {

namespace {

const QString kModule = QStringLiteral("mdlKEPL");
constexpr qint32 kNumberHeader = 30078;
constexpr qint32 kValueHeader = 30079;
constexpr int kNumberColumnTwips = 450;
constexpr int kColumnMarginTwips = 460;
constexpr const char* kIndexProperty = "Index";

enum class Kind { CheckBox, TextBox, RichTextBox, ListView, ComboBox, Frame, Label, DTPicker, Other };

// A label that shows a pixmap plays the part of a picture box: it may hold other controls, and it
// is not treated as a caption.
bool isPicture(const QWidget* widget)
{
    const auto* label = qobject_cast<const QLabel*>(widget);
    return label && !label->pixmap().isNull();
}

// Sorts widgets by what they do in the binding. QPlainTextEdit does not derive from QTextEdit, so
// it needs its own test and counts as a plain text box, while QTextEdit is the rich one. Anything
// not recognised becomes Other, which is neither filled nor read.
Kind kindOf(const QWidget* control)
{
    if (qobject_cast<const QCheckBox*>(control)) return Kind::CheckBox;
    if (qobject_cast<const QLineEdit*>(control) || qobject_cast<const QPlainTextEdit*>(control))
        return Kind::TextBox;
    if (qobject_cast<const QTextEdit*>(control)) return Kind::RichTextBox;
    if (qobject_cast<const QTreeWidget*>(control)) return Kind::ListView;
    if (qobject_cast<const QComboBox*>(control)) return Kind::ComboBox;
    if (qobject_cast<const QGroupBox*>(control)) return Kind::Frame;
    if (qobject_cast<const QLabel*>(control)) return isPicture(control) ? Kind::Other : Kind::Label;
    if (qobject_cast<const QDateTimeEdit*>(control)) return Kind::DTPicker;
    return Kind::Other;
}

// The control's own visibility, as it was set, whatever its window shows at the moment.
bool visibleFlag(const QWidget* control)
{
    // Both attributes are needed: Qt also marks widgets as hidden when their window has not been
    // shown yet, and only an explicit call sets the first one. isVisible() would report every
    // control of a closed window as invisible.
    return !(control->testAttribute(Qt::WA_WState_ExplicitShowHide) &&
             control->testAttribute(Qt::WA_WState_Hidden));
}

// The parsed tag of one control. The element belongs to the document, so the two are kept together
// for as long as the attributes are read.
struct Tag
{
    platform::XmlDocument document;
    platform::XmlNode element;

    bool has(const QString& name) const { return element.hasAttribute(name); }
    QString value(const QString& name) const { return element.getAttribute(name); }
};

// The control's tag XML; False when it has none or it is not well formed.
bool readTag(const QWidget* control, Tag& tag)
{
    const QString text = control->property(mdlScreenFunctions::kTagProperty).toString();
    // The passes treat False as "not bound" and move on without an error, so a tag with broken XML
    // leaves its control out of the binding silently.
    if (text.isEmpty() || !tag.document.loadXML(text)) return false;
    tag.element = tag.document.documentElement();
    return !tag.element.isNull();
}

QList<QWidget*> controlsOf(QWidget* window)
{
    QList<QWidget*> controls;
    for (QObject* object : mdlScreenFunctions::Controls(window))
        if (auto* widget = qobject_cast<QWidget*>(object)) controls.append(widget);
    return controls;
}

// The named control (or the window) that holds a control.
QWidget* containerOf(const QWidget* control)
{
    for (QWidget* parent = control->parentWidget(); parent; parent = parent->parentWidget()) {
        // Unnamed widgets and those whose names begin with "qt_" are layout helpers or parts Qt
        // creates itself, such as the viewport of a scroll area. Skipping them gives the container
        // that the form's designer would recognise.
        const QString name = parent->objectName();
        if (parent->isWindow() || (!name.isEmpty() && !name.startsWith(QLatin1String("qt_")))) return parent;
    }
    return nullptr;
}

bool walkable(const QWidget* container)
{
    return qobject_cast<const QGroupBox*>(container) || qobject_cast<const QTabWidget*>(container) ||
           isPicture(container);
}

// One gate around a control: the frame, the field that governs it and the value that field must
// hold. hasValue tells a missing attribute from an empty one, since conditionMet treats the first
// as an error and compares the second like any text.
struct Condition
{
    QWidget* frame = nullptr;
    QString field;
    bool hasValue = false;
    QString value;
};

// The conditional frames around a control, innermost first.
QList<Condition> conditionsAround(const QWidget* control, const QWidget* window)
{
    QList<Condition> conditions;
    QWidget* container = containerOf(control);
    while (container && container != window) {
        Tag tag;
        // The container is examined before the test on the next one, so the innermost is looked at
        // whatever its type. With a control in group box G2 inside G1, the list is G2, then G1. A
        // plain named widget between them ends the walk, and G1's condition is then not applied.
        if (qobject_cast<QGroupBox*>(container) && readTag(container, tag) &&
            !tag.value(QStringLiteral("condition")).isEmpty())
            conditions.append({container, tag.value(QStringLiteral("condition")),
                               tag.has(QStringLiteral("conditionValue")),
                               tag.value(QStringLiteral("conditionValue"))});
        QWidget* outer = containerOf(container);
        if (!outer || outer == window || !walkable(outer)) break;
        container = outer;
    }
    return conditions;
}

// Whether the gating field holds the condition value; a missing field or value is an error.
bool conditionMet(const Condition& condition, const colFields& fields, bool& met, vb::Err& err)
{
    const FieldRef field = fields.Item(condition.field);
    if (!field || !condition.hasValue) {
        err.raise(field ? vb::errInvalidUseOfNull : vb::errObjectNotSet);
        return false;
    }
    // The comparison is on exact text, so a field holding "01" does not meet the condition value
    // "1".
    met = field->Value(&err) == condition.value;
    return !err;
}

qint32 groupIndex(const QWidget* control)
{
    // The index counts from 0 within a group of like controls, while list elements have keys from
    // 1. Callers add 1, and -1 says that the control belongs to no group.
    const QVariant index = control->property(kIndexProperty);
    return index.isValid() ? index.toInt() : -1;
}

QString sensorLetter(qint32 sensor)
{
    // Sensors count from 1: 64 + 1 is 65, the letter A, and sensor 4 gives D.
    return QString(QChar(char16_t(64 + sensor)));
}

// Moves one control's content into the copied fields. True covers both "done" and "nothing to do
// here", and False comes with err set and makes the caller give up the whole copy.
bool readControl(QWidget* window, QWidget* control, colFields& copy, const QString& profile, vb::Err& err)
{
    Tag tag;
    if (!readTag(control, tag)) return true;
    for (const Condition& condition : conditionsAround(control, window)) {
        bool met = false;
        // Conditions are tested on the copy, which controls read earlier in the pass may have
        // changed already. The order of the controls therefore counts: a gating field edited in
        // the form takes effect for those read after its own control.
        if (!conditionMet(condition, copy, met, err)) return false;
        if (!met) return true;
    }
    if (!tag.has(profile)) return true;
    const FieldRef field = copy.Item(tag.value(profile));
    if (!mdlScreenFunctions::ControlIsDefined(control, window)) {
        // For a control that ControlIsDefined turns down, a visible one blanks its field, while a
        // hidden one or a label leaves the field alone. List fields are not blanked, because this
        // control stands for one element at most.
        if (!visibleFlag(control) || kindOf(control) == Kind::Label || !field) return true;
        const QVariant normal = field->NormalValue(&err);
        if (err) return false;
        if (!fieldvalue::ToList(normal)) field->setValue(QString(), &err);
        return !err;
    }
    if (!field) return true;
    const qint32 index = groupIndex(control);
    const QVariant normal = field->NormalValue(&err);
    if (err) return false;
    if (const FieldValueListRef list = fieldvalue::ToList(normal)) {
        // Without an index there is no telling which element of the list the control stands for,
        // so the field is left as it is.
        if (index == -1) return true;
        const QVariant value = GetControlValue(control, window, field->fType);
        if (vb::IsNull(value)) return true;
        // Index 0 replaces the element with key "1", index 2 the one with key "3".
        const QString key = QString::number(index + 1);
        // The element is put back under its key, so it comes last in the list's order.
        if (!list->Remove(key)) {
            err.raise(vb::errInvalidCall);
            return false;
        }
        // The old element is already out of the list at this point. A failed conversion thus
        // leaves the list one short, which does no harm because getFieldsValuesFromForm then
        // discards the copy.
        const QVariant converted = ConvertToFieldType(value, field->fType, &err);
        if (err) return false;
        list->Add(converted, key);
        return field->setNormalValue(fieldvalue::FromList(list), &err);
    }
    const QVariant value = GetControlValue(control, window, field->fType);
    if (vb::IsNull(value)) return true;
    return field->setNormalValue(value, &err);
}

// Fills a list view in one of two shapes. A flat list gives a number column and a value column. A
// list of lists gives one column per sensor: three inner lists of twelve values become the number
// column, columns A to C and twelve rows.
bool showList(QTreeWidget* list, const FieldValueListRef& value, vb::Err& err)
{
    list->clear();
    const int width = twips::FromPixels(list->width());
    QStringList headers{mdlResources::GetResString(kNumberHeader)};
    QList<int> widths{kNumberColumnTwips};
    // The first element decides the shape for the whole list. An empty list counts as flat and
    // shows its headers without rows.
    const FieldValueListRef firstColumn = value->Count() > 0 ? fieldvalue::ToList(value->at(1)) : nullptr;
    if (firstColumn) {
        for (int c = 1; c <= value->Count(); ++c) {
            headers.append(sensorLetter(c));
            // The sensor columns share what the margin leaves: at a width of 6460 twips with three
            // sensors, (6460 - 460) / 3 gives 2000 twips each.
            widths.append((width - kColumnMarginTwips) / value->Count());
        }
    } else {
        headers.append(mdlResources::GetResString(kValueHeader));
        widths.append(width - kColumnMarginTwips);
    }
    list->setColumnCount(int(headers.size()));
    list->setHeaderLabels(headers);
    for (int c = 0; c < widths.size(); ++c)
        list->setColumnWidth(c, twips::ToPixels(qMax(widths.at(c), 0)));
    const int rows = firstColumn ? firstColumn->Count() : value->Count();
    // All rows must exist before any cell is written, since topLevelItem gives null for a row that
    // is not there. Their number comes from the first column, so a shorter column leaves blank
    // cells and a longer one is a subscript error.
    for (int r = 1; r <= rows; ++r)
        list->addTopLevelItem(new QTreeWidgetItem(QStringList{QString::number(r)}));
    if (!firstColumn) {
        for (int r = 1; r <= rows; ++r) {
            QString text;
            if (!vb::CStrChecked(value->at(r), text, &err)) return false;
            list->topLevelItem(r - 1)->setText(1, text);
        }
        return true;
    }
    for (int c = 1; c <= value->Count(); ++c) {
        const FieldValueListRef column = fieldvalue::ToList(value->at(c));
        if (!column) {
            err.raise(vb::errTypeMismatch);
            return false;
        }
        for (int r = 1; r <= column->Count(); ++r) {
            if (r > rows) {
                err.raise(vb::errSubscript);
                return false;
            }
            QString text;
            if (!vb::CStrChecked(column->at(r), text, &err)) return false;
            list->topLevelItem(r - 1)->setText(c, text);
        }
    }
    return true;
}

qint64 itemData(const QComboBox* combo, int index)
{
    return combo->itemData(index).toLongLong();
}

// Items that carry the field's codes as their data, their texts being the user's words for them.
bool itemsAreCodes(const QComboBox* combo)
{
    if (combo->count() == 0) return false;
    // An item without data reads as 0, so items added as bare text give 0 + 0 and are not taken
    // for codes. Codes 0 and 1 add up to 1 and are recognised, which is why the first item alone
    // is not enough when there are more.
    return combo->count() == 1 ? itemData(combo, 0) != 0 : itemData(combo, 0) + itemData(combo, 1) != 0;
}

bool showInCombo(QComboBox* combo, const QVariant& value, vb::Err& err)
{
    // Clearing the selection first means that a value matching no item shows as no choice rather
    // than as the previous one.
    combo->setCurrentIndex(-1);
    if (!vb::IsNumeric(value) || vb::IsNull(value) || combo->count() == 0) return true;
    qint32 number = 0;
    if (!vb::CLng(value, number, &err)) return false;
    if (itemsAreCodes(combo)) {
        for (int i = 0; i < combo->count(); ++i)
            if (itemData(combo, i) == number) {
                combo->setCurrentIndex(i);
                break;
            }
        return true;
    }
    // For items without codes the number is matched by position. The limit lets number equal the
    // count because a list starting at "1" needs it: with items 1 to 12, the value 12 selects
    // index 11. A list starting at "0" has the stricter test below, and 0 in a list starting at
    // "1" gives index -1, no selection.
    if (number > combo->count() || number <= -1) return true;
    const QString first = combo->itemText(0);
    if (first == QLatin1String("1"))
        combo->setCurrentIndex(number - 1);
    else if (first == QLatin1String("0") && number < combo->count())
        combo->setCurrentIndex(number);
    return true;
}

bool showInText(QWidget* control, const QVariant& value, vb::Err& err)
{
    auto* line = qobject_cast<QLineEdit*>(control);
    auto* plain = qobject_cast<QPlainTextEdit*>(control);
    auto* rich = qobject_cast<QTextEdit*>(control);
    // kindOf lets just these three editor types through to here, so when the first two casts fail
    // the third one holds.
    const QString current = line ? line->text() : plain ? plain->toPlainText() : rich->toPlainText();
    QString text;
    if (const FieldValueListRef list = fieldvalue::ToList(value)) {
        // A list is added to the text already in the control, one line per element with its
        // number, a tab and the value. A single value replaces the text instead.
        text = current;
        for (int i = 1; i <= list->Count(); ++i) {
            QString element;
            if (!vb::CStrChecked(list->at(i), element, &err)) return false;
            text += QString::number(i) + QLatin1Char('\t') + element + QStringLiteral("\r\n");
        }
    } else if (value.typeId() == QMetaType::QDateTime && value.toDateTime() == mdlDate::ZeroDate()) {
        text = DateToDisplayText(mdlDate::ZeroDate());
    } else if (!vb::CStrChecked(value, text, &err)) {
        return false;
    }
    if (line)
        line->setText(text);
    else if (plain)
        plain->setPlainText(text);
    else
        rich->setPlainText(text);
    return true;
}

bool showInPicker(QDateTimeEdit* picker, const QVariant& value, vb::Err& err)
{
    // A picker with the format "HH" stands for an hour, not a date: the value is a number, and
    // minutes and seconds stay as they were. GetControlValue uses the same test, so the two must
    // change together.
    if (picker->displayFormat() == QLatin1String("HH")) {
        qint16 hour = 0;
        if (!vb::CInt(value, hour, &err)) return false;
        const QTime time = picker->time();
        picker->setTime(QTime(hour, time.minute(), time.second()));
        return true;
    }
    QDateTime date;
    if (!vb::CDate(value, date, &err)) return false;
    picker->setDateTime(date);
    // This comes after showControl has set the enabled state from the conditions. A zero date
    // therefore disables the picker even when its conditions are met, and any other date enables
    // it.
    picker->setEnabled(date != mdlDate::ZeroDate());
    return true;
}

// Writes a value in the way that suits the kind of control. Labels and unrecognised widgets take
// no value and count as success, so a tag on them is harmless here.
bool showValue(QWidget* control, const QVariant& value, QWidget* window, vb::Err& err)
{
    switch (kindOf(control)) {
    case Kind::CheckBox: {
        bool checked = false;
        if (!vb::CBool(value, checked, &err)) return false;
        static_cast<QCheckBox*>(control)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
        return true;
    }
    case Kind::TextBox:
    case Kind::RichTextBox:
        return showInText(control, value, err);
    case Kind::ListView: {
        const FieldValueListRef list = fieldvalue::ToList(value);
        if (!list) {
            err.raise(vb::errTypeMismatch);
            return false;
        }
        return showList(static_cast<QTreeWidget*>(control), list, err);
    }
    case Kind::ComboBox:
        return showInCombo(static_cast<QComboBox*>(control), value, err);
    case Kind::Frame: {
        // A value that is no number leaves the frame's option buttons as they are, whereas a combo
        // box in the same case loses its selection.
        if (!vb::IsNumeric(value) || vb::IsNull(value)) return true;
        qint16 index = 0;
        if (!vb::CInt(value, index, &err)) return false;
        mdlScreenFunctions::SetFrameOptionButtonsValue(window, control->objectName(), index);
        return true;
    }
    case Kind::DTPicker:
        return showInPicker(static_cast<QDateTimeEdit*>(control), value, err);
    case Kind::Label:
    case Kind::Other:
        break;
    }
    return true;
}

// Steps of one control that may fail without stopping the pass: the conditions, the field id and
// the sensor index.
bool showControl(QWidget* window, QWidget* control, const colFields& fields, const QString& profile,
                 vb::Err& err)
{
    Tag tag;
    if (!readTag(control, tag)) return true;
    for (const Condition& condition : conditionsAround(control, window)) {
        bool met = false;
        vb::Err lenient;
        // A condition that cannot be tested ends the checks without an error, and the control is
        // still filled. The enabled states set by conditions further in remain.
        if (!conditionMet(condition, fields, met, lenient)) break;
        control->setEnabled(met);
        condition.frame->setEnabled(met);
        // The first unmet condition disables the control and its frame, and the control keeps its
        // former content. Frames further out are not touched on behalf of this control.
        if (!met) return true;
    }
    const QString id = tag.value(profile);
    qint32 index = groupIndex(control);
    if (index != -1) ++index;
    if (tag.has(QStringLiteral("sensorID"))) {
        qint32 sensor = 0;
        vb::Err lenient;
        // A readable sensor number in the tag takes precedence over the group index. It already
        // counts from 1 and needs no shift, while a group index of 2 has just become 3.
        if (vb::CLng(QVariant(tag.value(QStringLiteral("sensorID"))), sensor, &lenient)) index = sensor;
    }
    if (id.isEmpty()) return true;
    const FieldRef field = fields.Item(id);
    if (!field) return true;
    const QString raw = field->Value(&err);
    // A field without a value leaves the control as it is; nothing is cleared here.
    if (err || raw.isEmpty()) return !err;
    const QVariant normal = field->NormalValue(&err);
    if (err) return false;
    // Types above SensorPart hold one element per sensor or position, so an index picks one of
    // them. For other types the index is ignored, and without an index the whole list goes to the
    // control, as a list view needs.
    if (field->fType > FieldTypeCode::SensorPart && index != -1) {
        const FieldValueListRef list = fieldvalue::ToList(normal);
        QVariant element;
        if (!list) {
            err.raise(vb::errTypeMismatch);
            return false;
        }
        if (!list->ItemChecked(QString::number(index), element, &err)) return false;
        // UpdateControlFromValue shows its own errors and reports none back, so a value that does
        // not fit one control does not stop the pass for the rest.
        UpdateControlFromValue(control, element, window);
        return true;
    }
    UpdateControlFromValue(control, normal, window);
    return true;
}

void setCaption(QWidget* control, const QString& caption)
{
    if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(caption);
    else if (auto* check = qobject_cast<QCheckBox*>(control))
        check->setText(caption);
}

// Makes one control ready for the profile: visibility first, then the choices of an enumeration,
// then caption and tool tip. Values are not written here.
bool prepareControl(QWidget* window, QWidget* control, clsRivlo& reader, const QString& profile,
                    bool hasProfile, vb::Err& err)
{
    Tag tag;
    if (!readTag(control, tag)) return true;
    bool force = false;
    if (tag.has(QStringLiteral("forceVisibility"))) {
        vb::Err lenient;
        if (!vb::CBool(QVariant(tag.value(QStringLiteral("forceVisibility"))), force, &lenient))
            force = false;
    }
    if (!hasProfile || !tag.has(profile)) {
        // A forced control keeps whatever visibility it has, both here and when the profile does
        // use it. Without the attribute, the presence of the profile's name in the tag decides.
        if (!force) control->setVisible(false);
        return true;
    }
    if (!force) control->setVisible(true);
    const std::shared_ptr<colFields> fields = reader.Fields();
    const FieldRef field = fields ? fields->Item(tag.value(profile)) : nullptr;
    // The control has been made visible by now even if no field matches; it just keeps its
    // designed caption and choices.
    if (!field) return true;
    const Kind kind = kindOf(control);
    if ((kind == Kind::Frame || kind == Kind::ComboBox) && field->fType == FieldTypeCode::Enumeration) {
        const auto enumeration =
            field->Properties->value(QStringLiteral("Enumeration")).value<FieldPropertiesRef>();
        if (!enumeration) {
            err.raise(vb::errObjectNotSet);
            return false;
        }
        if (kind == Kind::Frame) {
            mdlScreenFunctions::SetFrameOptionButtonsCaptions(window, control->objectName(), *enumeration);
        } else {
            auto* combo = static_cast<QComboBox*>(control);
            combo->clear();
            for (const QString& key : enumeration->Keys()) {
                qint16 code = 0;
                if (!vb::CInt(QVariant(key), code, &err)) return false;
                // Each item shows the text and carries the code as its data, which is what
                // showInCombo searches and GetControlValue returns. A key that does not convert to
                // a 16-bit number stops the pass with an error.
                combo->addItem(vb::CStr(enumeration->value(key)), QVariant::fromValue<qint16>(code));
            }
        }
    }
    if (field->Description.isEmpty()) return true;
    QString suffix;
    if (tag.has(QStringLiteral("sensorID"))) {
        qint32 sensor = 0;
        vb::Err lenient;
        // A sensor number of 2 adds " B" to the description, so that controls bound to the same
        // field can be told apart.
        if (vb::CLng(QVariant(tag.value(QStringLiteral("sensorID"))), sensor, &lenient))
            suffix = QLatin1Char(' ') + sensorLetter(sensor);
    }
    // A label takes the description as its caption alone, a check box as caption and tool tip, and
    // the other kinds as tool tip.
    if (kind == Kind::Label || kind == Kind::CheckBox) setCaption(control, field->Description + suffix);
    if (kind != Kind::Label) control->setToolTip(field->Description + suffix);
    return true;
}

} // namespace

std::shared_ptr<colFields> getFieldsValuesFromForm(QWidget* window, const std::shared_ptr<colFields>& fields,
                                                   const QString& profile)
{
    const std::shared_ptr<colFields> copy = CloneFieldsCollection(fields);
    // Without a window the copy goes back unchanged, and without a copy the result is null.
    // Execute in clsXmlRadioCommand takes null as the sign to send nothing.
    if (!copy || !window) return copy;
    vb::Err err;
    for (QWidget* control : controlsOf(window)) {
        if (readControl(window, control, *copy, profile, err)) continue;
        core::ShowRuntimeError(err, kModule, QStringLiteral("getFieldsValuesFromForm"));
        return nullptr;
    }
    return copy;
}

// Unlike the reading pass, this one treats a missing window or collection as an error. When a
// control fails, those handled before it keep their new content.
bool UpdateFormFromFieldsCollection(QWidget* window, const std::shared_ptr<colFields>& fields,
                                    const QString& profile)
{
    vb::Err err;
    if (!window || !fields) {
        core::ShowRuntimeError(vb::makeErr(vb::errObjectNotSet), kModule,
                               QStringLiteral("UpdateFormFromFieldsCollection"));
        return false;
    }
    for (QWidget* control : controlsOf(window)) {
        if (showControl(window, control, *fields, profile, err)) continue;
        core::ShowRuntimeError(err, kModule, QStringLiteral("UpdateFormFromFieldsCollection"));
        return false;
    }
    return true;
}

void UpdateControlFromValue(QWidget* control, const QVariant& value, QWidget* window)
{
    vb::Err err;
    if (!control)
        err.raise(vb::errObjectNotSet);
    else
        showValue(control, value, window, err);
    if (err) core::ShowRuntimeError(err, kModule, QStringLiteral("UpdateControlFromValue"));
}

bool SetInFormXMLValues(QWidget* window, clsRivlo& reader)
{
    vb::Err profileErr;
    const QString profile = reader.GetModuleProfile(&profileErr);
    // A profile that cannot be determined is not reported. It hides every bound control that is
    // not forced, since none can be matched to a field.
    const bool hasProfile = !profileErr && !profile.isEmpty();
    if (!window) return true;
    vb::Err err;
    for (QWidget* control : controlsOf(window)) {
        if (prepareControl(window, control, reader, profile, hasProfile, err)) continue;
        core::ShowRuntimeError(err, QStringLiteral("uclRivlogui"), QStringLiteral("SetInFormXMLValues"));
        return false;
    }
    return true;
}

// Looks up the text of the volume unit for the first of the letters A to D that has both a
// material and a pulse weight. If only B has both, the field "UnitB" gives the code and the
// "VolumeUnit" enumeration its text. err may be null, in which case a failure shows only as the
// default text.
QString GetVolumeUnit(clsRivlo& reader, const QString& defaultText, vb::Err* err)
{
    const std::shared_ptr<clsModuleFinal> module = reader.ModuleFinal();
    const std::shared_ptr<colMdlPulseWeight> weights = reader.PulseWeights();
    if (!module || !module->Materiels || !weights) {
        if (err) err->raise(vb::errObjectNotSet);
        return defaultText;
    }
    for (const char* name : {"A", "B", "C", "D"}) {
        const QString letter = QString::fromLatin1(name);
        if (!module->Materiels->Item(letter) || !weights->Item(letter)) continue;
        vb::Err local;
        const std::shared_ptr<colModuleEnumerations> enumerations = reader.Enumerations();
        const auto units = enumerations ? enumerations->Item(QStringLiteral("VolumeUnit"), &local) : nullptr;
        const std::shared_ptr<colFields> fields = reader.Fields();
        const FieldRef unit = fields ? fields->Item(QStringLiteral("Unit") + letter) : nullptr;
        // The first failure is kept and later steps are skipped. This test also guards the next
        // line, which must not follow a null unit.
        if (!local && (!units || !unit)) local.raise(vb::errObjectNotSet);
        const QVariant normal = local ? QVariant() : unit->NormalValue(&local);
        if (local) {
            if (err) *err = local;
            return defaultText;
        }
        // The enumeration is keyed by text, so a code of 3 is looked up as "3". An unknown code
        // gives the default text, and the remaining letters are not tried.
        const QString text = vb::CStr(units->value(vb::CStr(normal)));
        return text.isEmpty() ? defaultText : text;
    }
    return defaultText;
}

// Reads a control in the form the field type needs. Null and Empty differ for readControl: Null,
// given for labels, leaves the field untouched, while Empty is passed on as a value.
QVariant GetControlValue(QWidget* control, QWidget* window, qint32 fieldType)
{
    switch (kindOf(control)) {
    case Kind::CheckBox:
        // A partly checked box counts as checked.
        return static_cast<QCheckBox*>(control)->checkState() != Qt::Unchecked;
    case Kind::TextBox:
        if (auto* line = qobject_cast<QLineEdit*>(control)) return line->text();
        return static_cast<QPlainTextEdit*>(control)->toPlainText();
    case Kind::ComboBox: {
        auto* combo = static_cast<QComboBox*>(control);
        // The code comes from the item's data as stored by prepareControl. With nothing selected
        // the index is -1 and Qt gives an invalid variant.
        if (fieldType == FieldTypeCode::Enumeration) return combo->itemData(combo->currentIndex());
        // A list shown by its codes gives back the code of the item chosen, as it took it.
        if (combo->currentIndex() >= 0 && itemsAreCodes(combo))
            return combo->itemData(combo->currentIndex()).toLongLong();
        return combo->currentText();
    }
    case Kind::Frame: {
        qint16 index = -1;
        if (!mdlScreenFunctions::GetFrameOptionButtonsValue(window, control->objectName(), index))
            return vb::Empty();
        return QVariant::fromValue<qint16>(index);
    }
    case Kind::Label:
        return vb::Null();
    case Kind::DTPicker: {
        auto* picker = static_cast<QDateTimeEdit*>(control);
        if (picker->displayFormat() == QLatin1String("HH"))
            return QVariant::fromValue<qint16>(qint16(picker->time().hour()));
        return picker->dateTime();
    }
    case Kind::RichTextBox:
    case Kind::ListView:
    case Kind::Other:
        break;
    }
    return vb::Empty();
}

// Turns a control's value into the type of one list element, which is why readControl calls it for
// list fields and passes single values on unconverted.
QVariant ConvertToFieldType(const QVariant& value, qint32 fieldType, vb::Err* err)
{
    // List types are the single types shifted up by SensorPart, so SensorPart + Date converts as
    // Date.
    const qint32 type =
        fieldType > FieldTypeCode::SensorPart ? fieldType - FieldTypeCode::SensorPart : fieldType;
    switch (type) {
    case FieldTypeCode::Boolean: {
        bool flag = false;
        if (!vb::CBool(value, flag, err)) return {};
        return flag;
    }
    case FieldTypeCode::Numeric:
        // Val takes the number at the start of the text and does not fail: "12.5 l" gives 12.5,
        // and text without a leading number gives 0.
        return vb::Val(vb::CStr(value));
    case FieldTypeCode::Date: {
        QDateTime date;
        // On failure the result is an invalid variant, so the caller has to test err before it
        // stores anything.
        if (!vb::CDate(value, date, err)) return {};
        return date;
    }
    case FieldTypeCode::Enumeration: {
        qint16 code = 0;
        if (!vb::CInt(value, code, err)) return {};
        return QVariant::fromValue<qint16>(code);
    }
    default:
        return value;
    }
}

} // namespace mdlKEPL

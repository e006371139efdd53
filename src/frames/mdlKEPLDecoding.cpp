/*
 * Decodes a module's hexadecimal answer into frame fields, guided by the XML description of the
 * response. The answer is cut from left to right by one WorkingFrame, which the element decoders
 * share, so the order of the XML elements must match the order of the bytes. The walk checks the
 * acknowledge bytes first, then hands each child element to its decoder, and a final status byte
 * can end it. Decoders report a cut answer through the frame's short flag and their own faults
 * through an error window and the out-of-step flag. The field collection is copied before the walk
 * and put back when the answer is refused as a whole.
 */
#include "frames/mdlKEPLDecoding.h"

#include "core/ErrorDisplay.h"
#include "core/mdlMain.h"
#include "core/mdlResources.h"
#include "frames/FrameTexts.h"
#include "frames/FrameXml.h"
#include "frames/mdlKEPLDictionaries.h"
#include "frames/mdlXMLFunctions.h"
#include "model/colFields.h"
#include "model/mdlKEPL.h"
#include "platform/PromptService.h"
#include "platform/Vb.h"
#include "platform/XmlDom.h"
#include "radio/clsRivlo.h"

#include <QWidget>

namespace mdlKEPL {

namespace {

const QString kDecodingModule = QStringLiteral("mdlKEPL");
const QString kProfile = QStringLiteral("Profile");
const QString kNbCounters = QStringLiteral("NbCounters");
// The 300xx constants are ids of resource texts, while the 22x constants below are error numbers
// raised with such texts.
constexpr qint32 kUnknownStatus = 30068;
constexpr qint32 kUnknownNode = 30069;
constexpr qint32 kBytesAfterStatus = 30071;
// Kept apart from the malformed number because walkResponse puts the old fields back only for that
// one. An unknown status raises this number and leaves the fields as decoded so far.
constexpr int kUnknownStatusNumber = 223;
// An answer that cannot be the frame its description tells: a digit that is not hexadecimal, an odd
// digit count, a missing status or bytes left over.
constexpr int kMalformedAnswerNumber = 224;
// A field rByte fills keeps one slot per sensor input.
constexpr int kSensorSlots = 4;
// A computed size is stored in a field's Size through a quint8 cast, so anything larger would be
// cut silently.
constexpr int kMaxSize = 255;

// The working frame: the answer and how much of it is consumed.
class WorkingFrame
{
public:
    // Upper case from the start, so that taken bytes can be compared with upper-cased attributes
    // such as "ack" whatever case the answer came in.
    explicit WorkingFrame(const QString& answer) : m_answer(answer.toUpper()) {}

    // Positions count characters, two to a byte: with 10 characters and position 4, three bytes
    // remain.
    qint64 remainingBytes() const { return (m_answer.size() - m_position) / 2; }
    qint64 remainingChars() const { return m_answer.size() - m_position; }
    // The next bytes; False, with nothing taken and the frame marked short, when fewer remain.
    bool take(qint64 bytes, QString& out)
    {
        out.clear();
        // A negative count is treated like one that is too large. A count of 0 succeeds and gives
        // an empty text, even at the end of the frame.
        if (bytes < 0 || 2 * bytes > remainingChars()) {
            m_short = true;
            return false;
        }
        out = m_answer.mid(m_position, 2 * bytes);
        m_position += 2 * bytes;
        return true;
    }
    // Marks the frame short without taking anything: what is asked can no longer be in it.
    void markShort() { m_short = true; }
    bool isShort() const { return m_short; }
    // Marks the frame out of step: an element reported its own fault or stopped before its end,
    // so what is left is no longer measured against the description.
    void markOutOfStep() { m_outOfStep = true; }
    bool isOutOfStep() const { return m_outOfStep; }

private:
    QString m_answer;
    qsizetype m_position = 0;
    // Neither flag is ever cleared, so a WorkingFrame serves one answer only.
    bool m_short = false;
    bool m_outOfStep = false;
};

// Two hexadecimal digits a byte, nothing else.
bool isHexFrame(const QString& answer)
{
    // Checked before any byte is cut, since remainingBytes and take rely on whole digit pairs. An
    // empty answer passes here.
    if (answer.size() % 2 != 0) return false;
    for (const QChar c : answer) {
        const char16_t u = c.unicode();
        const bool digit = (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'F') || (u >= u'a' && u <= u'f');
        if (!digit) return false;
    }
    return true;
}

// Returns False in every case, so a caller can raise the error and leave in one statement.
bool malformed(vb::Err& err, qint32 text)
{
    err.raise(kMalformedAnswerNumber, mdlResources::GetResString(text));
    return false;
}

// Does nothing when no error is set, so it can be called after a decoder that failed silently, as
// with a wrong acknowledge.
void show(const vb::Err& err, const char* procedure)
{
    if (err) core::ShowRuntimeError(err, kDecodingModule, QString::fromLatin1(procedure));
}

bool fail(vb::Err& err, int number)
{
    err.raise(number);
    return false;
}

bool toInt(const QString& text, qint16& value, vb::Err& err)
{
    return vb::CInt(QVariant(text), value, &err);
}

// A hexadecimal count of the frame.
bool hexCount(const QString& text, qint64& count, vb::Err& err)
{
    quint32 value = 0;
    // The empty text is tested first: a "ReadSize" of 0 takes no bytes and ends here as a type
    // mismatch. As an example, "0A" gives 10.
    if (text.isEmpty() || !vb::HexValue(text, value)) return fail(err, vb::errTypeMismatch);
    count = value;
    return true;
}

// The number of counters, one more than the normal value of "NbCounters": the index into the
// count and size lists.
bool counterIndex(const colFields& fields, quint8& index, vb::Err& err)
{
    const FieldRef counters = fields.Item(kNbCounters);
    if (!counters) return fail(err, vb::errObjectNotSet);
    const QVariant normal = counters->NormalValue(&err);
    if (err) return false;
    if (vb::IsNull(normal)) return fail(err, vb::errInvalidUseOfNull);
    double value = 0;
    if (!vb::IsEmpty(normal) && !vb::CDbl(normal, value, &err)) return false;
    return vb::CByte(QVariant(value + 1), index, &err);
}

// Whether an element applies to the fields' module type, and the id of its field.
bool appliesTo(const platform::XmlNode& element, const colFields& fields, QString& id)
{
    const QString moduleType = fields.ModuleType;
    const bool byType = !moduleType.isEmpty() && element.hasAttribute(moduleType);
    if (!element.hasAttribute(QStringLiteral("id")) && !byType) return false;
    id = element.getAttribute(QStringLiteral("id"));
    if (id.isEmpty() && byType) id = element.getAttribute(moduleType);
    return true;
}

// Expects a clear error on entry, because the result is read from the error alone. The text given
// as absent stands in for a missing attribute and is parsed like a list.
bool listEntry(const platform::XmlNode& element, const char* attribute, const QString& absent, quint8 index,
               qint16& value, vb::Err& err)
{
    const QString name = QString::fromLatin1(attribute);
    const QString list = element.hasAttribute(name) ? element.getAttribute(name) : absent;
    value = GetListEntryByIndex(list, index, &err);
    return !err;
}

// The type code can carry SensorPart on top: rByteFromRStruct adds it once a field has been filled
// repetition by repetition, and the field must still count as an array on the next answer.
bool isArray(const clsField& field)
{
    return field.fType == FieldTypeCode::Array ||
           field.fType == FieldTypeCode::Array + FieldTypeCode::SensorPart;
}

// The size of one sensor element of a field: its Size, or for an array the item count of the
// "size" list times the size of one item.
bool elementSize(const platform::XmlNode& element, clsField& field, quint8 index, int& size, vb::Err& err)
{
    if (!isArray(field)) {
        size = field.Size;
        return true;
    }
    // An array keeps the description of one item in its properties. With a "size" list of "2;4",
    // counter index 2 and an item size of 3, one element is 4 * 3 = 12 bytes.
    const FieldRef item = field.Properties->value(QStringLiteral("ArrayFieldItem")).value<FieldRef>();
    if (!item) return fail(err, vb::errObjectNotSet);
    QString sizes;
    if (!frames::RequiredAttribute(element, QStringLiteral("size"), sizes, err)) return false;
    const qint16 items = GetListEntryByIndex(sizes, index, &err);
    if (err) return false;
    size = int(items) * item->Size;
    // An empty "size" list gives an item count of -1, which turns the size negative and is caught
    // here, before it reaches take or the quint8 cast.
    if (size < 0 || size > kMaxSize) return fail(err, vb::errOverflow);
    return true;
}

// A value brought to a length of slots: an empty one all "F", a longer one cut, a shorter one
// filled with "F" on the right.
QString slotsOf(const QString& value, qsizetype chars)
{
    if (value.size() >= chars) return value.left(chars);
    return value + QString(chars - value.size(), QLatin1Char('F'));
}

// The taken bytes written over the value from a character position on.
QString writeAt(const QString& value, qsizetype position, const QString& taken)
{
    return value.left(position) + taken + value.mid(position + taken.size());
}

bool setProfile(FrameCommandObject& object, clsField& field, const QString& taken, QWidget* form,
                vb::Err& err)
{
    const QString current = field.Value(&err);
    if (err) return false;
    // An unchanged profile stops here, so the reader is not asked to update its profile, and the
    // form with it, on each answer that repeats the value.
    if (taken == current) return true;
    if (!field.setValue(taken, &err)) return false;
    // The value must be stored before the reader updates its profile. The update can replace the
    // object's field collection, so callers must fetch the fields again afterwards.
    if (clsRivlo* reader = object.AsPulseMeterReader()) reader->UpdateKEPLProfile(form);
    return true;
}

// Decodes one field in one of four ways, by its type: a whole array, an array per sensor, a plain
// value per sensor, or a single value. The per-sensor ways overwrite only the slots this element
// covers, starting at "offset". A cut frame returns True here, because being short is reported
// through the frame and not as an error.
bool rByte(WorkingFrame& frame, const platform::XmlNode& element, FrameCommandObject& object, QWidget* form,
           vb::Err& err)
{
    // The local pointer keeps this collection alive even if a profile change below gives the
    // object another one.
    const std::shared_ptr<colFields> fields = object.Fields();
    if (!fields) return fail(err, vb::errObjectNotSet);
    QString id;
    if (!appliesTo(element, *fields, id)) return true;
    const FieldRef field = fields->Item(id);
    if (!field) return fail(err, vb::errObjectNotSet);
    quint8 n = 0;
    qint16 count = 0, offset = 0;
    if (!counterIndex(*fields, n, err) || !listEntry(element, "count", QStringLiteral("-1"), n, count, err))
        return false;
    // A missing "count" comes back as -1 and means one element for each counter: a normal
    // "NbCounters" value of 1 gives n = 2 and so two elements.
    if (count == -1) count = n;
    if (element.hasAttribute(QStringLiteral("offset")) &&
        !toInt(element.getAttribute(QStringLiteral("offset")), offset, err))
        return false;
    if (count < 0 || offset < 0) return fail(err, vb::errOverflow);

    QString taken;
    if (isArray(*field)) {
        int size = 0;
        if (!elementSize(element, *field, n, size, err)) return false;
        if (field->fType == FieldTypeCode::Array) {
            // True although nothing was stored: take has marked the frame short, and walkResponse
            // refuses the answer on that mark.
            if (!frame.take(size, taken)) return true;
            field->Size = quint8(size);
            return field->setValue(taken, &err);
        }
        if (!frame.take(qint64(count) * size, taken)) return true;
        field->Size = quint8(size);
        // The stored value is cut or filled to four slots of the size just worked out, since the
        // size depends on the number of counters and may differ from the last answer's.
        const QString value = slotsOf(field->Value(&err), 2 * kSensorSlots * size);
        return field->setValue(writeAt(value, 2 * qsizetype(offset) * size, taken), &err);
    }
    if (field->fType > FieldTypeCode::SensorPart) {
        if (!frame.take(qint64(count) * field->Size, taken)) return true;
        QString value = field->Value(&err);
        // With a Size of 4 the empty value becomes 32 characters, and an offset of 1 then writes
        // from character 8. A value already present keeps its length.
        if (value.isEmpty()) value = QString(2 * kSensorSlots * field->Size, QLatin1Char('F'));
        return field->setValue(writeAt(value, 2 * qsizetype(offset) * field->Size, taken), &err);
    }
    if (!frame.take(field->Size, taken)) return true;
    // The profile goes through setProfile because storing it also has to bring the reader's
    // profile up to date.
    if (field->XmlID == kProfile) return setProfile(object, *field, taken, form, err);
    return field->setValue(taken, &err);
}

// Ends the error here: it is shown at once and the walk goes on with the next element. Marking the
// frame out of step keeps leftover bytes from being reported as a second fault.
void UpdateFieldsCollectionForRByte(WorkingFrame& frame, const platform::XmlNode& element,
                                    FrameCommandObject& object, QWidget* form)
{
    vb::Err err;
    if (rByte(frame, element, object, form, err)) return;
    show(err, "UpdateFieldsCollectionForRByte");
    frame.markOutOfStep();
}

// One repetition i (1 to count) of one field of a structure.
bool rByteFromRStruct(WorkingFrame& frame, const platform::XmlNode& element, colFields& fields, qint16 count,
                      qint16 repetition, qint16 repetitionsLeft, bool last, vb::Err& err)
{
    QString id, taken;
    if (!appliesTo(element, fields, id)) {
        // A field meant for another module type still occupies bytes in the answer. Its "count"
        // tells how many to step over, and without one nothing is skipped.
        if (!element.hasAttribute(QStringLiteral("count"))) return true;
        qint16 skip = 0;
        if (!toInt(element.getAttribute(QStringLiteral("count")), skip, err)) return false;
        if (skip < 0) return fail(err, vb::errOverflow);
        // The result can be ignored, since take marks the frame short itself and rStruct looks at
        // that mark after each child.
        frame.take(skip, taken);
        return true;
    }
    const FieldRef field = fields.Item(id);
    if (!field) return fail(err, vb::errObjectNotSet);
    quint8 n = 0;
    int size = 0;
    if (!counterIndex(fields, n, err) || !elementSize(element, *field, n, size, err)) return false;
    // The answer must hold this repetition and those still to come of this field.
    if (frame.remainingBytes() < qint64(size) * repetitionsLeft) {
        frame.markShort();
        return true;
    }
    if (!frame.take(size, taken)) return true;
    if (field->Size != size) field->Size = quint8(size);
    // With count 3 and size 2 the value is 12 characters long, and repetition 2 is written from
    // character 4.
    QString value = slotsOf(field->Value(&err), 2 * qsizetype(size) * count);
    if (err) return false;
    value = writeAt(value, 2 * qsizetype(repetition - 1) * size, taken);
    if (!field->setValue(value, &err)) return false;
    // Raised only after the last step, and only while the code is below SensorPart, so decoding
    // another answer into the same field does not add it twice.
    if (last && field->fType < FieldTypeCode::SensorPart) field->fType += FieldTypeCode::SensorPart;
    return true;
}

// Takes direct children only. Text, comments and elements of other names inside a structure are
// passed over without a message.
QList<platform::XmlNode> rByteChildren(const platform::XmlNode& element)
{
    QList<platform::XmlNode> children;
    for (const platform::XmlNode& child : element.childNodes())
        if (child.nodeType() == platform::XmlNodeType::Element && child.nodeName() == QLatin1String("rByte"))
            children.append(child);
    return children;
}

bool repetitionCount(const platform::XmlNode& element, const colFields& fields, qint16& count, vb::Err& err)
{
    // -1 stands for "no repetition": rStruct then decodes the children once, as ordinary rByte
    // elements.
    count = -1;
    if (element.hasAttribute(QStringLiteral("countId"))) {
        const QString countId = element.getAttribute(QStringLiteral("countId"));
        const FieldRef field = fields.Item(countId);
        if (!field) return fail(err, vb::errObjectNotSet);
        const QString raw = field->Value(&err);
        // A count field that has no value yet leaves the count at -1 and is not an error.
        if (err || raw.isEmpty()) return !err;
        if (!vb::CInt(field->NormalValue(&err), count, &err)) return false;
        // The same shift as in counterIndex: a normal value of 2 means three counters and so three
        // repetitions.
        if (countId == kNbCounters) ++count;
        return true;
    }
    if (element.hasAttribute(QStringLiteral("count")))
        return toInt(element.getAttribute(QStringLiteral("count")), count, err);
    return true;
}

bool rStruct(WorkingFrame& frame, const platform::XmlNode& element, FrameCommandObject& object,
             const platform::XmlNode& root, QWidget* form, vb::Err& err)
{
    // A structure defined elsewhere is looked up from the root and its rByte children are decoded
    // once; the repetition attributes are not read on this path. An id that is not found takes no
    // bytes and is no error.
    if (element.hasAttribute(QStringLiteral("defID"))) {
        platform::XmlNode structure;
        GetStructureNodeByID(root, element.getAttribute(QStringLiteral("defID")), structure);
        if (structure.isNull()) return true;
        for (const platform::XmlNode& child : rByteChildren(structure)) {
            UpdateFieldsCollectionForRByte(frame, child, object, form);
            if (frame.isShort()) break;
        }
        return true;
    }
    const std::shared_ptr<colFields> fields = object.Fields();
    if (!fields) return fail(err, vb::errObjectNotSet);
    qint16 count = -1;
    if (!repetitionCount(element, *fields, count, err)) return false;
    const QList<platform::XmlNode> children = rByteChildren(element);
    if (count == -1) {
        for (const platform::XmlNode& child : children) {
            UpdateFieldsCollectionForRByte(frame, child, object, form);
            if (frame.isShort()) break;
        }
        return true;
    }
    const bool invert = element.hasAttribute(QStringLiteral("invert"));
    // The answer holds all fields of one repetition, then all fields of the next, so the
    // repetitions must be the outer loop. A count of 0 takes nothing.
    for (qint16 step = 1; step <= count; ++step) {
        // "invert" changes only the slot that is written, not the reading order: with count 3 the
        // steps fill slots 3, 2 and 1. The repetitions left and the last step still follow the
        // step.
        const qint16 i = invert ? qint16(count - step + 1) : step;
        for (const platform::XmlNode& child : children) {
            vb::Err childErr;
            if (!rByteFromRStruct(frame, child, *fields, count, i, qint16(count - step + 1), step == count,
                                  childErr)) {
                show(childErr, "UpdateFieldsCollectionForRByteFromRStruct");
                // A faulty field does not end the structure: the remaining fields and repetitions
                // are still tried.
                frame.markOutOfStep();
            }
            if (frame.isShort()) return true;
        }
    }
    return true;
}

// Reads a counted list in which each entry names its field by offset. With a "ReadSize" of 1,
// "0205021234" starts a list of two entries, the first with offset "05", length 2 and value
// "1234".
bool mdlKEPLDecodingValues(WorkingFrame& frame, const platform::XmlNode& element, FrameCommandObject& object,
                           QWidget* form, const QString& address, vb::Err& err)
{
    if (!object.Fields()) return fail(err, vb::errObjectNotSet);
    QString readSize, taken;
    qint16 size = 0;
    qint64 count = 0;
    if (!frames::RequiredAttribute(element, QStringLiteral("ReadSize"), readSize, err) ||
        !toInt(readSize, size, err))
        return false;
    if (!frame.take(size, taken)) return true;
    if (!hexCount(taken, count, err)) return false;
    for (qint64 entry = 0; entry < count; ++entry) {
        QString offset, lengthText, value;
        qint16 length = 0;
        if (!frame.take(1, offset) || !frame.take(1, lengthText)) return true;
        if (!toInt(lengthText, length, err)) return false;
        if (!frame.take(length, value)) return true;
        // Looked up in the object's fields of the moment: a profile change before rebuilds them.
        const std::shared_ptr<colFields> fields = object.Fields();
        const FieldRef field = fields ? fields->GetItemByOffset(offset) : nullptr;
        if (!field) {
            // The description has no field for this offset, so the rest of the list is given up
            // without a message. The entries stored before it are kept.
            frame.markOutOfStep();
            return true;
        }
        if (field->XmlID == kProfile) {
            if (!setProfile(object, *field, value, form, err)) return false;
            // The profile is stored as received, without the byte order step the other fields go
            // through.
            continue;
        }
        if (!field->setValue(ApplyByteOrder(value, field->LsbFilter, address), &err)) return false;
    }
    return true;
}

// The value and id are set only when the whole value was in the frame. The caller must therefore
// check isShort before adding them to the value list.
bool valueFromXml(WorkingFrame& frame, const platform::XmlNode& element, QString& value, QString& id,
                  vb::Err& err)
{
    QString readSize, lengthText;
    qint16 size = 0, length = 0;
    if (!frames::RequiredAttribute(element, QStringLiteral("ReadSize"), readSize, err) ||
        !toInt(readSize, size, err))
        return false;
    if (!frame.take(size, lengthText)) return true;
    if (!toInt(lengthText, length, err)) return false;
    if (!frame.take(length, value)) return true;
    id = element.getAttribute(QStringLiteral("id"));
    return true;
}

// Answers a write field by field: each entry is an offset and a status byte. For a field reported
// as ok, the value is copied from the request into the module's fields; one with another status
// keeps its old value.
bool statuses(WorkingFrame& frame, const platform::XmlNode& element, colFields* moduleFields,
              const colFields* requestFields, vb::Err& err)
{
    QString readSize, ok, taken;
    qint16 size = 0;
    qint64 count = 0;
    if (!frames::RequiredAttribute(element, QStringLiteral("ReadSize"), readSize, err) ||
        !toInt(readSize, size, err) || !frames::RequiredAttribute(element, QStringLiteral("ok"), ok, err))
        return false;
    if (!frame.take(size, taken)) return true;
    if (!hexCount(taken, count, err)) return false;
    if (!moduleFields) return fail(err, vb::errObjectNotSet);
    for (qint64 entry = 0; entry < count; ++entry) {
        QString offset, status;
        if (!frame.take(1, offset) || !frame.take(1, status)) return true;
        const FieldRef field = moduleFields->GetItemByOffset(offset);
        if (!field) {
            frame.markOutOfStep();
            return true;
        }
        if (status != ok) continue;
        const FieldRef written = requestFields ? requestFields->GetItemByOffset(offset) : nullptr;
        // An ok for a field that was not in the request has no value to copy and is an error.
        if (!written) return fail(err, vb::errObjectNotSet);
        const QString value = written->Value(&err);
        if (err || !field->setValue(value, &err)) return false;
    }
    return true;
}

// An rStruct with a condition applies only while its field's normal value equals the condition
// value: as numbers when the normal value is one, as texts otherwise.
bool conditionHolds(const platform::XmlNode& element, const colFields* fields, bool& holds, vb::Err& err)
{
    holds = true;
    if (!element.hasAttribute(QStringLiteral("conditionField"))) return true;
    holds = false;
    // A condition field without a condition value never holds, so the structure is skipped.
    if (!element.hasAttribute(QStringLiteral("conditionValue"))) return true;
    const FieldRef field =
        fields ? fields->Item(element.getAttribute(QStringLiteral("conditionField"))) : nullptr;
    if (!field) return fail(err, vb::errObjectNotSet);
    const QVariant normal = field->NormalValue(&err);
    if (err) return false;
    const QString expected = element.getAttribute(QStringLiteral("conditionValue"));
    if (vb::IsNull(normal)) return true;
    if (vb::IsNumberType(normal)) {
        double wanted = 0, actual = 0;
        // Conversion errors are dropped on purpose: a text that is no number simply does not
        // match. Comparing as numbers lets an expected "01" match a normal value of 1.
        vb::Err ignored;
        holds = vb::IsNumeric(QVariant(expected)) && vb::CDbl(QVariant(expected), wanted, &ignored) &&
                vb::CDbl(normal, actual, &ignored) && wanted == actual;
        return true;
    }
    holds = vb::CStr(normal) == expected;
    return true;
}

// Going moves on to the next element; True and False end the walk with that result.
enum class Walked { Going, True, False };

// The final status byte: the answer ends with it, or the command fails.
Walked status(WorkingFrame& frame, const platform::XmlNode& element, const platform::XmlNode& response,
              FrameCommandObject& object, const std::shared_ptr<colFields>& requestFields, qint32 kind,
              vb::Err& err)
{
    QString ok, bad, taken;
    if (!frames::RequiredAttribute(element, QStringLiteral("err"), bad, err) ||
        !frames::RequiredAttribute(element, QStringLiteral("ok"), ok, err))
        return Walked::False;
    // The length is checked before the status is compared, so a byte that only looks like an ok in
    // a longer answer is not accepted as one.
    if (frame.remainingChars() == 0) {
        malformed(err, frametexts::kFrameFormatError);
        return Walked::False;
    }
    if (frame.remainingChars() != 2) {
        malformed(err, kBytesAfterStatus);
        return Walked::False;
    }
    frame.take(1, taken);
    if (taken == ok.toUpper()) {
        // For a "set" command the answer confirms what was sent, so the request's values become
        // the object's fields. A clone is stored to keep later changes to the request out of them.
        if (kind == 1) object.setFields(CloneFieldsCollection(requestFields));
        return Walked::True;
    }
    // The module's own refusal is a normal outcome: it returns False with no error set, so no
    // window appears.
    if (taken == bad.toUpper()) return Walked::False;
    err.raise(kUnknownStatusNumber,
              mdlResources::GetResString(kUnknownStatus,
                                         {QStringLiteral("%sTempStatus%"), QStringLiteral("%command%")},
                                         {taken, response.getAttribute(QStringLiteral("command"))}));
    return Walked::False;
}

Walked walkElement(WorkingFrame& frame, const platform::XmlNode& child, const platform::XmlNode& response,
                   FrameCommandObject& object, const std::shared_ptr<colFields>& requestFields, qint32 kind,
                   const platform::XmlNode& root, QWidget* form, FrameValueList& valueList,
                   const QString& address, vb::Err& err)
{
    const QString name = child.nodeName();
    // Two errors are in play: "own" is shown here and the walk goes on, while "err" is left to the
    // caller and ends it.
    vb::Err own;
    if (name == QLatin1String("rByte")) {
        UpdateFieldsCollectionForRByte(frame, child, object, form);
    } else if (name == QLatin1String("values")) {
        if (!mdlKEPLDecodingValues(frame, child, object, form, address, own)) {
            show(own, "UpdateFieldsCollectionForValues");
            frame.markOutOfStep();
        }
    } else if (name == QLatin1String("Value")) {
        QString value, id;
        if (!valueFromXml(frame, child, value, id, own)) {
            show(own, "GetValueFromXML");
            frame.markOutOfStep();
        } else if (!frame.isShort() && !valueList.Add(value, id, 0, &err)) {
            return Walked::False;
        }
    } else if (name == QLatin1String("statuses")) {
        const std::shared_ptr<colFields> fields = object.Fields();
        if (!statuses(frame, child, fields.get(), requestFields.get(), own)) {
            show(own, "UpdateFieldsCollectionForStatuses");
            frame.markOutOfStep();
        }
    } else if (name == QLatin1String("rStruct")) {
        bool holds = true;
        const std::shared_ptr<colFields> fields = object.Fields();
        // A condition that cannot be evaluated ends the walk. One that does not hold takes no
        // bytes, so the next element reads from the same position.
        if (!conditionHolds(child, fields.get(), holds, err)) return Walked::False;
        if (holds && !rStruct(frame, child, object, root, form, own)) {
            show(own, "UpdateFieldsCollectionForRStruct");
            frame.markOutOfStep();
        }
    } else if (name == QLatin1String("Status")) {
        return status(frame, child, response, object, requestFields, kind, err);
    } else {
        // An unknown element is announced but takes nothing. If its bytes were in the answer, they
        // are left over and walkResponse refuses it at the end.
        platform::prompts().MsgBox(mdlResources::GetResString(kUnknownNode), platform::vbExclamation,
                                   mdlMain::GetAppTitle());
    }
    return Walked::Going;
}

bool walkResponse(const platform::XmlNode& response, const QString& answer, FrameCommandObject& object,
                  const std::shared_ptr<colFields>& requestFields, qint32 kind, const platform::XmlNode& root,
                  QWidget* form, FrameValueList& valueList, quint8 commandByteCount, const QString& address,
                  vb::Err& err)
{
    if (!isHexFrame(answer)) return malformed(err, frametexts::kFrameFormatError);
    WorkingFrame frame(answer);
    QString ack, taken;
    if (!frames::RequiredAttribute(response, QStringLiteral("ack"), ack, err)) return false;
    // A wrong acknowledge returns False without an error. Nothing has been decoded yet, so there
    // is nothing to restore.
    if (!frame.take(commandByteCount, taken) || taken != ack.toUpper()) return false;
    // A response without children is complete with its acknowledge, and bytes after it are not
    // looked at.
    if (!response.hasChildNodes()) return true;
    // What the fields held before: an answer refused as a whole leaves them so.
    const std::shared_ptr<colFields> before =
        object.Fields() ? CloneFieldsCollection(object.Fields()) : std::shared_ptr<colFields>();
    // Text 0 means that no new error is raised, either because one is already set or because the
    // answer was cut, which stays silent.
    auto refuse = [&](qint32 text) {
        if (text != 0) malformed(err, text);
        if (before) object.setFields(before);
        return false;
    };
    for (const platform::XmlNode& child : response.childNodes()) {
        if (child.nodeType() != platform::XmlNodeType::Element) continue;
        const Walked walked = walkElement(frame, child, response, object, requestFields, kind, root, form,
                                          valueList, address, err);
        if (walked == Walked::True) return true;
        if (walked == Walked::False) {
            // A status that is not the answer's end refuses the whole answer.
            if (err.number == kMalformedAnswerNumber) return refuse(0);
            return false;
        }
        // A cut answer: the fields keep what they held, or the next write would send what was
        // half read.
        if (frame.isShort()) return refuse(0);
    }
    // Reached only when no status element ended the walk, since that one checks the length itself.
    // Leftovers are accepted once an element has lost step, because its fault already explains
    // them.
    if (frame.remainingChars() > 0 && !frame.isOutOfStep()) return refuse(frametexts::kFrameFormatError);
    return true;
}

} // namespace

platform::XmlNode GetResponseNode(const platform::XmlNode& root, const QString& commandKey)
{
    const QList<platform::XmlNode> found = root.selectNodes(
        QStringLiteral("responses/response[@command=") + frames::XPathLiteral(commandKey) + QLatin1Char(']'));
    // Exactly one match is required: a command described twice gives a null node, just like one
    // that is not described.
    return found.size() == 1 ? found.first() : platform::XmlNode();
}

// The errors that end a walk are shown here, and the caller only learns True or False. The
// parameter mdlKEPLDecodingValues is the list that receives the "Value" elements and hides the
// function of that name.
bool UpdateFieldsFromFrame(const platform::XmlNode& response, const QString& answer,
                           FrameCommandObject& commandObject, const std::shared_ptr<colFields>& requestFields,
                           qint32 responseKind, const platform::XmlNode& root, QWidget* form,
                           FrameValueList& mdlKEPLDecodingValues, quint8 commandByteCount,
                           const QString& address)
{
    vb::Err err;
    const bool decoded = walkResponse(response, answer, commandObject, requestFields, responseKind, root,
                                      form, mdlKEPLDecodingValues, commandByteCount, address, err);
    show(err, "UpdateFieldsFromFrame");
    return decoded && !err;
}

bool UpdateFieldsFromModuleResponse(const platform::XmlNode& root, const QString& answer,
                                    const QString& commandKey, FrameCommandObject& commandObject,
                                    const std::shared_ptr<colFields>& requestFields, QWidget* form,
                                    FrameValueList& mdlKEPLDecodingValues, quint8 commandByteCount,
                                    const QString& address)
{
    // Fewer than two bytes cannot be decoded. This and an unknown command return False without a
    // message.
    if (answer.size() < 4) return false;
    const platform::XmlNode response = GetResponseNode(root, commandKey);
    if (response.isNull()) return false;
    vb::Err err;
    QString type;
    if (!frames::RequiredAttribute(response, QStringLiteral("type"), type, err)) {
        show(err, "UpdateFieldsFromModuleResponse");
        return false;
    }
    // Any type other than "set" counts as 0, and an ok status then keeps the decoded fields
    // instead of taking over the request's.
    const qint32 kind = type == QLatin1String("set") ? 1 : 0;
    return UpdateFieldsFromFrame(response, answer, commandObject, requestFields, kind, root, form,
                                 mdlKEPLDecodingValues, commandByteCount, address);
}

qint16 GetListEntryByIndex(const QString& list, quint8 index, vb::Err* err)
{
    if (list.isEmpty()) return -1;
    const QStringList entries = list.split(QLatin1Char(';'));
    // Entries are numbered from 1; index 0 is read as 1, and an index past the end takes the last
    // entry. For "2;4;8", index 0 gives 2 and index 5 gives 8.
    const int at = qMin(int(index == 0 ? 1 : index), int(entries.size()));
    qint16 value = 0;
    vb::CInt(QVariant(entries.at(at - 1)), value, err);
    return value;
}

} // namespace mdlKEPL

/*
 * Builds the hex text of a request from the XML description of a command. getFrameForFunction
 * looks the command up by id, takes its prefix and lets getFunctionParamsTrame append first the
 * "args" part, then the "params" part. Two kinds of failure run side by side: a text in errorText
 * for the caller to show, and a vb::Err that is shown where it is caught and goes up only as a
 * flag, so that it is shown once. Callers pass errorText in empty, since success does not clear it
 * and a text already there makes the frame come back empty.
 */
#include "frames/mdlKEPLRequest.h"

#include "core/ErrorDisplay.h"
#include "core/mdlFunctionsStrings.h"
#include "core/mdlResources.h"
#include "frames/FrameXml.h"
#include "frames/mdlKEPLDictionaries.h"
#include "model/colFields.h"
#include "platform/OrderedDictionary.h"
#include "platform/Vb.h"
#include "platform/XmlDom.h"

namespace mdlKEPL {

namespace {

const QString kRequestModule = QStringLiteral("mdlKEPL");
constexpr qint32 kFunctionNotFound = 30072;
constexpr qint32 kFunctionDuplicates = 30073;
constexpr qint32 kArgumentMissing = 30074;
constexpr qint32 kParameterMissing = 30075;
constexpr qint32 kDefaultTimeout = 16000;
// The parameter count travels in one byte.
constexpr int kMaxParams = 255;

const QString kNewLine = QStringLiteral("\r\n");

QString padded(const QString& text, int length)
{
    return mdlFunctionsStrings::PadLeft(text, qint16(length), QStringLiteral("0"));
}

// A null failed is allowed. The flag is set here but never cleared, so the caller has to start it
// at false.
void report(const vb::Err& err, const char* procedure, bool* failed)
{
    core::ShowRuntimeError(err, kRequestModule, QString::fromLatin1(procedure));
    if (failed) *failed = true;
}

// Matches any element name under "properties", as only the id attribute counts. The name goes in
// as an XPath literal so that quotes in it stay part of the text and do not end the condition.
QList<platform::XmlNode> commandElements(const platform::XmlNode& root, const QString& commandName)
{
    return root.selectNodes(QStringLiteral("properties/*[@id=") + frames::XPathLiteral(commandName) +
                            QLatin1Char(']'));
}

QString missingText(qint32 id, const QString& placeholder, const QString& members)
{
    return mdlResources::GetResString(id, {QStringLiteral("%vbNewLine%"), placeholder}, {kNewLine, members});
}

// One "arg": the call parameter of its ID, padded to its size; nothing when the call gives none.
bool argValue(const platform::XmlNode& arg, const platform::OrderedDictionary* parameters, QString& part,
              vb::Err& err)
{
    QString sizeText;
    if (!frames::RequiredAttribute(arg, QStringLiteral("size"), sizeText, err)) return false;
    qint16 size = 0;
    if (!vb::CInt(QVariant(sizeText), size, &err)) return false;
    QString value;
    // Size is in bytes and a byte takes two hex digits: size 2 and the value "1F" add "001F". Size
    // is converted before the look-up, so a bad one is an error even when the call gives no value.
    if (GetDictionaryValue(parameters, arg.getAttribute(QStringLiteral("ID")), value))
        part += padded(value, 2 * size);
    return true;
}

// One "param" of "args": the field's raw value with its mask, the mask first for a sensor field.
bool argParam(const platform::XmlNode& args, const platform::XmlNode& param, const colFields* fields,
              const platform::OrderedDictionary* parameters, QString& part, QString& errorText, vb::Err& err)
{
    const QString id = param.getAttribute(QStringLiteral("ID"));
    QString mask;
    // A given mask is widened to the length of the default: with the default "FFFF", a given "1"
    // becomes "0001". Without the attribute on "args" the mask stays empty and the value goes out
    // alone.
    if (args.hasAttribute(QStringLiteral("DefautMaskValue"))) {
        const QString defaultMask = args.getAttribute(QStringLiteral("DefautMaskValue"));
        QString given;
        mask = GetDictionaryValue(parameters, id + QStringLiteral("Mask"), given)
                   ? padded(given, int(defaultMask.size()))
                   : defaultMask;
    }
    const FieldRef field = fields ? fields->Item(id) : nullptr;
    if (!field) {
        // True with a text means that the request cannot be built; false is kept for a vb::Err.
        // argsPart tells the two apart by looking at errorText after the call.
        errorText = QStringLiteral("Undefined parameter: ") + id;
        return true;
    }
    const QString nullMembers = field->NullMembers();
    if (!nullMembers.isEmpty()) {
        errorText = missingText(kArgumentMissing, QStringLiteral("%ModuleFields(myIDParam).NullMembers%"),
                                nullMembers);
        return true;
    }
    const QString value = field->Value(&err);
    if (err) return false;
    // With value "12" and mask "FF", a type from SensorPart on gives "FF12", a lower one "12FF".
    part += field->fType >= FieldTypeCode::SensorPart ? mask + value : value + mask;
    return true;
}

bool argsPart(const platform::XmlNode& receive, const colFields* fields,
              const platform::OrderedDictionary* parameters, QString& part, QString& errorText, vb::Err& err)
{
    const platform::XmlNode args = receive.selectSingleNode(QStringLiteral("./args"));
    if (args.isNull()) return true;
    for (const platform::XmlNode& child : args.childNodes()) {
        if (child.nodeType() != platform::XmlNodeType::Element) continue;
        const QString name = child.nodeName();
        if (name == QLatin1String("arg")) {
            if (!argValue(child, parameters, part, err)) return false;
        } else if (name == QLatin1String("param")) {
            if (!argParam(args, child, fields, parameters, part, errorText, err)) return false;
            if (!errorText.isEmpty()) {
                // Drops what earlier children added, so that no half-built part travels with the
                // text.
                part.clear();
                return true;
            }
        }
    }
    return true;
}

bool paramsPart(const platform::XmlNode& receive, const colFields* fields, qint16 setFlag,
                const QString& address, QString& part, QString& errorText, vb::Err& err)
{
    const platform::XmlNode params = receive.selectSingleNode(QStringLiteral("./params"));
    // No "params" element gives no part at all, not even a count; an empty one still gives a count
    // of zero.
    if (params.isNull()) return true;
    // The count takes in the "param" children only, while the loop below writes each element
    // child, so the two agree as long as "params" holds no element of another name.
    const qsizetype count = params.selectNodes(QStringLiteral("param")).size();
    if (count > kMaxParams) {
        err.raise(vb::errOverflow);
        return false;
    }
    part = vb::HexByte(count);
    for (const platform::XmlNode& child : params.childNodes()) {
        if (child.nodeType() != platform::XmlNodeType::Element) continue;
        const QString offset = child.getAttribute(QStringLiteral("offset"));
        const FieldRef field = fields ? fields->GetItemByOffset(offset) : nullptr;
        // Unlike an unknown id in argParam, an offset without a field is a run-time error, not a
        // text.
        if (!field) {
            err.raise(vb::errObjectNotSet);
            return false;
        }
        QString value;
        // Only a flag of exactly 1 puts values in; otherwise each entry is offset and size alone,
        // and missing field values do not matter.
        if (setFlag == 1) {
            const QString nullMembers = field->NullMembers();
            if (!nullMembers.isEmpty()) {
                errorText = missingText(kParameterMissing,
                                        QStringLiteral("%ModuleFields.GetItemByOffset(sOffset).NullMembers%"),
                                        nullMembers);
                part.clear();
                return true;
            }
            value = ApplyByteOrder(field->Value(&err), field->LsbFilter, address);
            if (err) return false;
        }
        part += offset + vb::HexByte(field->Size) + value;
    }
    return true;
}

} // namespace

bool getFunctionXMLNode(const platform::XmlNode& root, const QString& commandName, platform::XmlNode& command,
                        QString& errorText)
{
    const QList<platform::XmlNode> found = commandElements(root, commandName);
    if (found.size() == 1) {
        command = found.first();
        return true;
    }
    errorText = mdlResources::GetResString(found.isEmpty() ? kFunctionNotFound : kFunctionDuplicates);
    return false;
}

// A command without "receive" also gives an empty prefix here; the error for it comes from
// getFunctionParamsTrame.
QString GetReceivePrefix(const platform::XmlNode& command)
{
    const platform::XmlNode prefix = command.selectSingleNode(QStringLiteral("receive/@prefix"));
    return prefix.isNull() ? QString() : prefix.nodeValue();
}

QString GetFrameForArgs(const platform::XmlNode& receive, const std::shared_ptr<colFields>& fields,
                        const platform::OrderedDictionary* parameters, QString& errorText, bool* failed)
{
    vb::Err err;
    QString part;
    if (!argsPart(receive, fields.get(), parameters, part, errorText, err)) {
        report(err, "GetFrameForArgs", failed);
        return QString();
    }
    return part;
}

QString GetFrameForParams(const platform::XmlNode& receive, const std::shared_ptr<colFields>& fields,
                          qint16 setFlag, QString& errorText, const QString& address, bool* failed)
{
    vb::Err err;
    QString part;
    if (!paramsPart(receive, fields.get(), setFlag, address, part, errorText, err)) {
        report(err, "GetFrameForParams", failed);
        return QString();
    }
    return part;
}

QString getFunctionParamsTrame(const platform::XmlNode& command, const std::shared_ptr<colFields>& fields,
                               QString& errorText, qint16 setFlag,
                               const platform::OrderedDictionary* parameters, const QString& address,
                               bool* failed)
{
    const platform::XmlNode receive = command.selectSingleNode(QStringLiteral("receive"));
    if (receive.isNull()) {
        report(vb::makeErr(vb::errObjectNotSet), "getFunctionParamsTrame", failed);
        return QString();
    }
    // A local flag is needed because failed may be null, yet the params part must not be built
    // after an error in the args part.
    bool trapped = false;
    QString part = GetFrameForArgs(receive, fields, parameters, errorText, &trapped);
    if (!trapped && errorText.isEmpty())
        part += GetFrameForParams(receive, fields, setFlag, errorText, address, &trapped);
    if (trapped) {
        if (failed) *failed = true;
        return QString();
    }
    return errorText.isEmpty() ? part : QString();
}

QString getFrameForFunction(const platform::XmlNode& root, const QString& commandName, QString& errorText,
                            const std::shared_ptr<colFields>& fields, quint8 setFlag,
                            const platform::OrderedDictionary* parameters, const QString& address,
                            bool* failed)
{
    platform::XmlNode command;
    if (!getFunctionXMLNode(root, commandName, command, errorText)) return QString();
    bool trapped = false;
    const QString frame =
        GetReceivePrefix(command) +
        getFunctionParamsTrame(command, fields, errorText, setFlag, parameters, address, &trapped);
    if (trapped) {
        if (failed) *failed = true;
        return QString();
    }
    // The prefix is already in frame when a text was set further down, so without this test a bare
    // prefix would be returned as a request.
    return errorText.isEmpty() ? frame : QString();
}

qint32 GetCommandTimeout(const platform::XmlNode& root, const QString& commandName, QString& errorText,
                         bool* failed)
{
    platform::XmlNode command;
    if (!getFunctionXMLNode(root, commandName, command, errorText)) return 0;
    if (!command.hasAttribute(QStringLiteral("timeOut"))) return kDefaultTimeout;
    const QString timeout = command.getAttribute(QStringLiteral("timeOut"));
    if (timeout == QLatin1String("default")) return kDefaultTimeout;
    qint32 value = 0;
    vb::Err err;
    // Anything but "default" has to be a number. A bad one gives 0, the same value as a command
    // that is not found, so only failed and errorText tell the two apart.
    if (!vb::CLng(QVariant(timeout), value, &err)) {
        report(err, "GetCommandTimeout", failed);
        return 0;
    }
    return value;
}

} // namespace mdlKEPL

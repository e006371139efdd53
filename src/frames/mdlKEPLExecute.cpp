/*
 * Runs one described radio command from description file to decoded fields, and decodes answers
 * that were obtained elsewhere. Execute bundles its arguments and hands them to runCommand, which
 * loads the description, builds the frame, has SendFrame exchange it, logs the exchange and
 * decodes the answer. Expected failures travel as a false result with an error text, run-time
 * failures as a vb::Err that Execute alone turns into an error window. SendFrame picks the
 * exchange from a table keyed by command name and wraps it in modem settings that it puts back
 * afterwards. UpdateFieldsFromResponse shares the loading and decoding but touches neither modem
 * nor log.
 */
#include "frames/mdlKEPLExecute.h"

#include "core/ErrorDisplay.h"
#include "core/colErreurs.h"
#include "core/mdlAdressRadioFunctions.h"
#include "core/mdlMain.h"
#include "core/mdlResources.h"
#include "core/ui/mdlScreenFunctions.h"
#include "frames/FrameModem.h"
#include "frames/FrameTexts.h"
#include "frames/mdlKEPLDecoding.h"
#include "frames/mdlKEPLRequest.h"
#include "model/colFields.h"
#include "platform/Clock.h"
#include "platform/PromptService.h"
#include "platform/Vb.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

#include <algorithm>

namespace mdlKEPL {

namespace {

const QString kExecuteModule = QStringLiteral("mdlKEPL");
// The text holds the placeholder %XML_Path%, which LoadXmlConfig replaces with the path it was
// given.
constexpr qint32 kNotFormatted = 30003;
constexpr qint32 kPolledFrameFormatError = 30067;
// The last 8 bytes of a "SetIndex" frame carry inputs C and D.
constexpr int kTwoIndexesChars = 16;

// Each value stands for one FrameModem call: RadioExchange, RadioExchangeMultiFrame or
// RadioExchangeDirect.
enum class Exchange { Ordinary, MultiFrame, Direct };

// How a command reaches the module: the exchange, whether the repeater path is left out, and the
// modem settings changed around it (and put back after it).
struct Sequence
{
    Exchange exchange;
    // When set, SendFrame passes an empty path whatever path the caller gave, so an override path
    // has no effect either.
    bool emptyPath;
    bool switchAround;
    bool timingAround;
};

struct NamedSequence
{
    const char* name;
    Sequence sequence;
};

constexpr Sequence kDirect{Exchange::Direct, true, false, false};
constexpr Sequence kSwitched{Exchange::Direct, true, true, false};
constexpr Sequence kTimed{Exchange::Direct, true, true, true};

// Names are compared exactly, letter case included. A command that is not listed gets the ordinary
// exchange with the caller's path and no change of settings, so a new command needs an entry here
// only when it departs from that.
constexpr NamedSequence kSequences[] = {
    {"GetDatalog", {Exchange::MultiFrame, false, false, false}},
    {"SetSDPInitialization", kDirect},
    {"SetRepeaterInitialization", kDirect},
    {"SetSDPConnectionSlaveToNetwork", kSwitched},
    {"SetSlaveToMasterConnection", kSwitched},
    {"SetForcedSlaveToMasterConnection", kSwitched},
    {"SlaveRecovery", kSwitched},
    {"GlobalSlaveRecovery", kSwitched},
    {"ReplaceRepeater", kSwitched},
    {"ForceReplacementSlaveToMaster", kSwitched},
    {"SetMasterToSlaveConnection", kTimed},
    {"SetForcedMasterToSlaveConnection", kTimed},
    {"Desynchronize", kTimed},
    {"RecursiveDesynchronize", kTimed},
    {"GetSynchronizationStatus", kTimed},
    {"ZentorSynchronize", {Exchange::Ordinary, false, true, false}},
};

constexpr qint32 kSwitchOff = 0;
constexpr qint32 kSwitchOn = 1;
// The timing put back after the exchange is the fixed 1100, not a value read from the modem
// beforehand.
constexpr qint32 kLongTiming = 5200;
constexpr qint32 kNormalTiming = 1100;

Sequence sequenceOf(const QString& commandName)
{
    for (const NamedSequence& entry : kSequences)
        if (commandName == QLatin1String(entry.name)) return entry.sequence;
    return {Exchange::Ordinary, false, false, false};
}

ModemCall mdlKEPLExecuteExchange(FrameModem& modem, Exchange kind, const QString& address,
                                 const QString& frame, const QString& path, qint32 timeout)
{
    switch (kind) {
    case Exchange::MultiFrame:
        return modem.RadioExchangeMultiFrame(address, frame, path, timeout);
    case Exchange::Direct:
        return modem.RadioExchangeDirect(address, frame, path, timeout);
    // Ordinary leaves the switch for the call below it, so the function returns a result on each
    // path.
    case Exchange::Ordinary:
        break;
    }
    return modem.RadioExchange(address, frame, path, timeout);
}

// Removes the space character only and puts the rest in upper case: "01 0a ff" becomes "010AFF".
// Decoding and the log both get this form.
QString withoutBlanks(const QString& answer)
{
    QString out;
    out.reserve(answer.size());
    for (const QChar c : answer)
        if (c != QLatin1Char(' ')) out.append(c.toUpper());
    return out;
}

QString quoted(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// A null box or a widget of another type reads as an empty text, since qobject_cast gives null for
// both.
QString boxText(QWidget* box)
{
    if (auto* line = qobject_cast<QLineEdit*>(box)) return line->text();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(box)) return plain->toPlainText();
    if (auto* rich = qobject_cast<QTextEdit*>(box)) return rich->toPlainText();
    return QString();
}

void setBoxText(QWidget* box, const QString& text)
{
    if (auto* line = qobject_cast<QLineEdit*>(box))
        line->setText(text);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(box))
        plain->setPlainText(text);
    else if (auto* rich = qobject_cast<QTextEdit*>(box))
        rich->setPlainText(text);
}

// "SetIndex" on an NBX2 module with at most two inputs sends no index for C and D.
bool cutIndexFrame(FrameCommandObject& object, const QString& commandName, QString& frame, vb::Err& err)
{
    // Other commands and other modules pass through with the frame untouched, which counts as
    // success.
    if (commandName != QLatin1String("SetIndex") || !object.isNBX2()) return true;
    const std::shared_ptr<colFields> fields = object.Fields();
    const FieldRef counters = fields ? fields->Item(QStringLiteral("NbCounters")) : nullptr;
    if (!counters) {
        err.raise(vb::errObjectNotSet);
        return false;
    }
    const QVariant normal = counters->NormalValue(&err);
    if (err) return false;
    // A value not yet read compares as nothing: the whole frame is sent.
    if (vb::IsNull(normal)) return true;
    double value = 0;
    // An empty value skips the conversion and stays 0, so it cuts the frame just as a value of 0
    // or 1 does.
    if (!vb::IsEmpty(normal) && !vb::CDbl(normal, value, &err)) return false;
    // From 2 upwards the whole frame is sent.
    if (value > 1) return true;
    // QString::chop would quietly empty a shorter frame, so a frame under 16 digits is raised as
    // an invalid call. A frame of 40 digits leaves here with 24.
    if (frame.size() < kTwoIndexesChars) {
        err.raise(vb::errInvalidCall);
        return false;
    }
    frame.chop(kTwoIndexesChars);
    return true;
}

// One command to send: what is sent, to whom, and where the answer and its error go.
struct CommandRequest
{
    // Most members are references to Execute's own arguments, so a request must not outlive that
    // call. Writing errorText, workingFields or values through it changes the caller's objects
    // directly.
    FrameCommandObject& object;
    const QString& commandName;
    std::shared_ptr<colFields>& workingFields;
    const platform::OrderedDictionary* parameters;
    QString& errorText;
    quint8 setFlag;
    FrameValueList& values;
    QWidget* window;
    quint8 commandByteCount;
    const QString& overrideAddress;
    const QString& overridePath;
};

// False with err clear means an expected failure that ends here; false with err set leaves the
// reporting to Execute. Keep the two apart, because Execute overwrites the error text whenever err
// is set.
bool runCommand(const CommandRequest& request, vb::Err& err)
{
    FrameCommandObject& object = request.object;
    const QString& commandName = request.commandName;
    QString& errorText = request.errorText;
    const QString address = object.address();
    if (!mdlAdressRadioFunctions::isValidRadioAddress(address)) return false;
    FrameDescriptionRef description;
    if (!LoadXmlConfig(object.ConfigXML_Path(), description, errorText)) {
        platform::prompts().MsgBox(errorText, platform::vbCritical, mdlMain::GetAppTitle());
        return false;
    }
    const platform::XmlNode& root = description->root;
    bool trapped = false;
    QString frame = getFrameForFunction(root, commandName, errorText, request.workingFields, request.setFlag,
                                        request.parameters, address, &trapped);
    // A trapped failure ends the command without a message box from this function, even if an
    // error text came back with it.
    if (trapped) return false;
    // An empty frame without an error text ends the command silently; a text stops it even when a
    // frame was built.
    if (frame.isEmpty() || !errorText.isEmpty()) {
        if (!errorText.isEmpty())
            platform::prompts().MsgBox(errorText, platform::vbCritical, mdlMain::GetAppTitle());
        return false;
    }
    // The cut comes before the exchange and the log, so the log shows the frame as it was sent.
    if (!cutIndexFrame(object, commandName, frame, err)) return false;
    const qint32 timeout = GetCommandTimeout(root, commandName, errorText, &trapped);
    if (trapped) return false;

    // The override address decides for both values. With it, the override path is used even when
    // empty; without it, an override path is ignored and the module's own path applies.
    const bool overridden = !request.overrideAddress.isEmpty();
    const QString answer =
        SendFrame(commandName, timeout, frame, overridden ? request.overrideAddress : address,
                  overridden ? request.overridePath : object.CheminRepeteurs(), errorText, err);
    // A failed modem call leaves before the log is written, whereas an error text reported by the
    // modem is logged first and then ends the command.
    if (err) return false;
    AppendCommandLog(CommandLogBox(request.window), commandName, frame, answer, errorText);
    if (!errorText.isEmpty()) return false;

    // Two hexadecimal digits make a byte, so a count of 1 takes the first 2 characters of the
    // request and a count of 2 the first 4. The decoding gets this key and the module's own
    // address, even when the exchange went to an override address.
    const QString commandKey = frame.left(2 * request.commandByteCount);
    if (!UpdateFieldsFromModuleResponse(root, answer, commandKey, object, request.workingFields,
                                        request.window, request.values, request.commandByteCount, address)) {
        errorText = mdlResources::GetResString(frametexts::kFrameFormatError);
        return false;
    }
    return true;
}

} // namespace

bool Execute(FrameCommandObject& commandObject, const QString& commandName,
             std::shared_ptr<colFields>& workingFields, const platform::OrderedDictionary* parameters,
             QString& errorText, quint8 setFlag, FrameValueList& values, QWidget* window,
             quint8 commandByteCount, const QString& overrideAddress, const QString& overridePath)
{
    vb::Err err;
    const CommandRequest request{commandObject,    commandName,     workingFields, parameters,
                                 errorText,        setFlag,         values,        window,
                                 commandByteCount, overrideAddress, overridePath};
    const bool done = runCommand(request, err);
    // Without a run-time failure the error text stays as runCommand left it.
    if (!err) return done;
    core::ShowRuntimeError(err, kExecuteModule, QStringLiteral("Execute"));
    errorText = mdlResources::GetResString(frametexts::kUnexpectedError);
    return false;
}

bool UpdateFieldsFromResponse(const QString& descriptionPath, const QString& commandName,
                              const QString& answer, FrameCommandObject& reader, QString& errorText)
{
    // The decoding requires a value list, but this one is local and is dropped on return; the
    // caller's results are in the reader's fields.
    FrameValueList values;
    FrameDescriptionRef description;
    if (!LoadXmlConfig(descriptionPath, description, errorText)) return false;
    platform::XmlNode command;
    if (!getFunctionXMLNode(description->root, commandName, command, errorText)) return false;
    const std::shared_ptr<colFields> fields = reader.Fields();
    if (!fields) {
        // This failure is returned as text rather than shown: the error number, its description, a
        // colon and the present time.
        const vb::Err err = vb::makeErr(vb::errObjectNotSet);
        errorText = QString::number(err.number) + QLatin1Char(' ') + err.description + QStringLiteral(": ") +
                    vb::FormatGeneralDate(platform::clock().Now());
        return false;
    }
    // No request frame exists here, so the prefix to recognise comes from the command's node in
    // the description. No window, a count of 1 and an empty address complete the call.
    if (!UpdateFieldsFromModuleResponse(description->root, answer, GetReceivePrefix(command), reader, fields,
                                        nullptr, values, 1, QString())) {
        errorText = mdlResources::GetResString(kPolledFrameFormatError);
        return false;
    }
    return true;
}

bool LoadXmlConfig(const QString& path, FrameDescriptionRef& description, QString& errorText)
{
    QString fault;
    // The caller's reference is replaced even on failure and is then null, so a description held
    // before the call is lost.
    description = frames::LoadFrameDescription(path, &fault);
    if (description) return true;
    errorText = mdlResources::GetResString(kNotFormatted, {QStringLiteral("%XML_Path%")}, {path});
    // A file refused by the whole-file check: the same message names the element and its fault.
    if (!fault.isEmpty()) errorText += QLatin1Char(' ') + fault;
    return false;
}

// For "Desynchronize" the calls run as timing 5200, switch 0, direct exchange with an empty path,
// switch 1, timing 1100. Settings are undone in the reverse order of their making.
QString SendFrame(const QString& commandName, qint32 timeout, const QString& frame, const QString& address,
                  const QString& path, QString& errorText, vb::Err& failure)
{
    FrameModem* modem = frames::InstalledModem(failure);
    if (!modem) return QString();
    const Sequence sequence = sequenceOf(commandName);
    // A failed call ends the sequence, but settings already changed are put back first.
    auto setting = [&](bool wanted, ModemCall (FrameModem::*call)(qint32), qint32 value) {
        // Once failure is set, each later setting is skipped, so a failed timing call also
        // prevents the switch call and the exchange.
        if (!wanted || failure) return;
        const ModemCall done = (modem->*call)(value);
        if (!done.succeeded()) failure = done.failure;
    };
    setting(sequence.timingAround, &FrameModem::SetModemTiming, kLongTiming);
    setting(sequence.switchAround, &FrameModem::SetModemSwitch, kSwitchOff);
    ModemCall answer;
    if (!failure) {
        answer = mdlKEPLExecuteExchange(*modem, sequence.exchange, address, frame,
                                        sequence.emptyPath ? QString() : path, timeout);
        if (!answer.succeeded()) failure = answer.failure;
    }
    // The first failure is set aside and cleared because the setting helper does nothing while
    // failure is set; without this the settings would not be put back after a failed exchange.
    const vb::Err first = failure;
    failure.clear();
    setting(sequence.switchAround, &FrameModem::SetModemSwitch, kSwitchOn);
    setting(sequence.timingAround, &FrameModem::SetModemTiming, kNormalTiming);
    // The earlier failure wins over one met while putting settings back, since it is what ended
    // the exchange.
    if (first) failure = first;
    if (failure) return QString();
    // The modem's text replaces whatever errorText held, an empty one included. After a failed
    // call the line is not reached and the caller's text stays.
    errorText = answer.error;
    return withoutBlanks(answer.answer);
}

void AppendCommandLog(QWidget* logBox, const QString& commandName, const QString& request,
                      const QString& answer, const QString& errorText)
{
    if (!logBox) return;
    const QString crlf = QStringLiteral("\r\n");
    const QString block = QStringLiteral("  F()  : ") + quoted(commandName) + crlf +
                          QStringLiteral("=>[]   : ") + quoted(request) + crlf + QStringLiteral("  []=> : ") +
                          quoted(answer) + crlf + QStringLiteral("  ERR  : ") + quoted(errorText) + crlf +
                          QString(35, QLatin1Char('_')) + crlf;
    // The newest block goes on top and the former text is kept whole, so the log grows with each
    // command.
    setBoxText(logBox, block + boxText(logBox));
}

QWidget* CommandLogBox(QWidget* window)
{
    if (!window) return nullptr;
    const QVariant property = window->property("LogControlName");
    // An unset property gives an invalid QVariant, which means that the window keeps no log.
    if (!property.isValid()) return nullptr;
    const QString name = property.toString();
    if (name.isEmpty()) return nullptr;
    for (QObject* control : mdlScreenFunctions::Controls(window)) {
        // The name must match exactly. A control of that name that is not one of the three text
        // widgets is passed over and the search goes on.
        if (control->objectName() != name) continue;
        auto* box = qobject_cast<QWidget*>(control);
        if (qobject_cast<QLineEdit*>(box) || qobject_cast<QPlainTextEdit*>(box) ||
            qobject_cast<QTextEdit*>(box))
            return box;
    }
    return nullptr;
}

} // namespace mdlKEPL

/*
 * Simulates the PC radio modem and the devices in its reach from a field file. SetPortNumber and
 * OpenPort come first: opening loads the file if needed, and the link calls fail with the line
 * error while the port is closed. Exchange, raw frames and alarm acknowledgements check the
 * address and path, then whether the device can be reached, and only then let it answer. Alarms
 * and service events wait in queues and leave oldest first. The remaining methods look into or
 * change the same shared devices directly, without an open port, so their effects show in the next
 * exchange.
 */
#include "drivers/RadioField.h"

#include "drivers/DriverReport.h"
#include "drivers/FieldDevice.h"
#include "drivers/FieldFile.h"
#include "drivers/FieldOperations.h"
#include "drivers/FieldSDPEvents.h"
#include "drivers/FieldSynchronization.h"
#include "platform/Clock.h"
#include "platform/XmlDom.h"

#include <QFileInfo>

namespace drivers {

namespace {

const QString kRs232Error = QStringLiteral("rs232 communication error");
const QString kRadioError = QStringLiteral("radio communication error");
const QString kBadAddress = QStringLiteral("invalid radio address");
const QString kBadPath = QStringLiteral("invalid repeater path");
const QString kUnknownOperation = QStringLiteral("function not implemented E_NOTIMPL");
// The driver's text for a raw frame whose command the device does not implement.
const QString kUnknownFrame = kUnknownOperation;

// Realistic latencies: the modem answers its own reads at once over the line, a radio exchange
// costs a wake-up and a frame each way, again for each relay.
constexpr qint32 kModemLatency = 30;
// In milliseconds. Without a latency override an exchange over two relays takes 250 + 2 * 150 =
// 550; a value of 0 or more in m_latency replaces the whole sum, and 0 means no wait.
constexpr qint32 kRadioLatency = 250;
constexpr qint32 kRelayLatency = 150;

// The form decides which texts WriteModem accepts; reading does not check it.
enum class ItemForm { Text, Flag, Decimal, Hex2, Hex4 };

struct ModemItem
{
    const char* name;
    ItemForm form;
    bool writable;
};

// What the modem reports about itself and what may be set; its numbered parameters come after.
constexpr ModemItem kModemItems[] = {
    {"FirmwareVersion", ItemForm::Text, false},
    {"LongWakeUp", ItemForm::Flag, false},
    {"RadioAcknowledge", ItemForm::Flag, false},
    {"ErrorManagement", ItemForm::Decimal, false},
    {"AutomaticModeSelection", ItemForm::Flag, false},
    {"PhysicalConfiguration0", ItemForm::Hex4, true},
    {"PhysicalConfiguration1", ItemForm::Hex4, true},
    {"SecondaryPhysicalConfigurationEnabled", ItemForm::Flag, true},
};
constexpr qint32 kModemParameters = 32;
// One row stands for all the numbered parameters. findModemItem returns its address, and ReadModem
// compares pointers to recognise a parameter, so this must stay a single object.
const ModemItem kParameterItem = {"Parameter", ItemForm::Hex2, true};

const ModemItem* findModemItem(const QString& name)
{
    for (const ModemItem& item : kModemItems)
        if (name == QLatin1String(item.name)) return &item;
    if (name.startsWith(QLatin1String("Parameter"))) {
        bool ok = false;
        const qint32 number = name.mid(9).toInt(&ok);
        // Comparing with the number written back allows one spelling for each parameter:
        // "Parameter7" passes, "Parameter07" does not, and would otherwise be held as a separate
        // item. The last valid name is "Parameter31".
        if (ok && number >= 0 && number < kModemParameters && name.mid(9) == QString::number(number))
            return &kParameterItem;
    }
    return nullptr;
}

bool fitsForm(const QString& value, ItemForm form)
{
    bool ok = false;
    switch (form) {
    case ItemForm::Flag:
        return value == QLatin1String("0") || value == QLatin1String("1");
    case ItemForm::Decimal:
        value.toInt(&ok);
        return ok;
    case ItemForm::Hex2:
    case ItemForm::Hex4:
        value.toUInt(&ok, 16);
        // toUInt would read "+5" as 5, and its two characters would pass the size check, so the
        // sign is refused separately.
        return ok && value.size() == (form == ItemForm::Hex2 ? 2 : 4) && !value.startsWith(QLatin1Char('+'));
    case ItemForm::Text:
        return true;
    }
    return false;
}

// "" for no relay, else "0", the relay count and the relays' addresses.
bool parsePath(const QString& path, QStringList& relays)
{
    // On failure the list may hold the relays read so far; callers must drop it when the result is
    // false.
    relays.clear();
    if (path.isEmpty()) return true;
    if (path.size() < 2 || path.at(0) != QLatin1Char('0')) return false;
    const qint32 count = path.at(1).digitValue();
    // The length has to match the count exactly: 14 characters for one relay, 38 for three. This
    // also keeps the mid calls below within the text.
    if (count < 1 || count > 3 || path.size() != 2 + 12 * count) return false;
    for (qint32 i = 0; i < count; ++i) {
        // Upper case is needed because reachable compares this list with the device's own relays
        // letter by letter.
        const QString relay = path.mid(2 + 12 * i, 12).toUpper();
        if (!IsFieldAddress(relay)) return false;
        relays.append(relay);
    }
    return true;
}

// Each argument of the kind its letter says ('s' text, 'i' integer, 'b' Boolean), none more.
bool argumentsFit(const QVariantList& arguments, const char* kinds)
{
    // After this check the handlers may index the arguments by position without testing the size
    // or type again. Types must match exactly, so a 64-bit integer does not pass for 'i'.
    if (arguments.size() != qsizetype(qstrlen(kinds))) return false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const int type = arguments.at(i).typeId();
        const bool fits = (kinds[i] == 's' && type == QMetaType::QString) ||
                          (kinds[i] == 'i' && type == QMetaType::Int) ||
                          (kinds[i] == 'b' && type == QMetaType::Bool);
        if (!fits) return false;
    }
    return true;
}

// Two hexadecimal digits a byte, at least one byte.
bool isFrame(const QString& frame)
{
    if (frame.isEmpty() || frame.size() % 2 != 0) return false;
    for (const QChar c : frame) {
        const char16_t u = c.unicode();
        if (!((u >= '0' && u <= '9') || (u >= 'A' && u <= 'F') || (u >= 'a' && u <= 'f'))) return false;
    }
    return true;
}

} // namespace

RadioField::RadioField() = default;
RadioField::~RadioField() = default;

std::shared_ptr<RadioField> RadioField::Instance()
{
    // One field serves the whole process, so drivers on the default link share its port, queues
    // and devices: when one closes the port, it is closed for the others too.
    static const std::shared_ptr<RadioField> field = std::make_shared<RadioField>();
    return field;
}

std::shared_ptr<ModemLink> DefaultLink()
{
    return RadioField::Instance();
}

void RadioField::SetFile(const QString& path)
{
    // Only the name changes now; the earlier contents stay in memory until the next load, which
    // OpenPort starts because m_loaded is false.
    m_file = path;
    m_loaded = false;
    m_loadTried = false;
    m_open = false;
}

bool RadioField::Load(QString& problem)
{
    FieldContents contents;
    m_loadTried = true;
    // A load closes the port whether it succeeds or not, so OpenPort has to follow before the link
    // can be used again.
    m_open = false;
    if (!LoadFieldFile(m_file, contents, m_problem)) {
        m_loaded = false;
        m_modem.reset();
        // Replacing or clearing the devices ends the life of every pointer find or Reached has
        // given out, here as well as after a successful load.
        m_devices.clear();
        m_names.clear();
        m_alarms.clear();
        m_acknowledgements.clear();
        m_sdpEvents.clear();
        problem = m_problem;
        return false;
    }
    m_problem.clear();
    m_timeout = contents.timeout;
    m_modemPort = contents.port;
    m_modemBaud = contents.baudRate;
    m_modem = std::move(contents.modem);
    m_devices = std::move(contents.devices);
    m_names = std::move(contents.names);
    m_alarms = std::move(contents.alarms);
    m_sdpEvents = std::move(contents.sdpEvents);
    // The next event queued by the field itself gets transaction number 1 again.
    m_lastTransaction = 0;
    m_acknowledgements.clear();
    m_loaded = true;
    return true;
}

// Each search for the modem (a new port number) tries the file once and reports a failure once.
bool RadioField::ensureLoaded()
{
    if (m_loaded) return true;
    // Without this, each OpenPort on a broken file would read it and report the same problem
    // again.
    if (m_loadTried) return false;
    QString problem;
    if (Load(problem)) return true;
    // 53 only for a file that is not there: a parser's text may end in "not found" too
    const bool missing = m_file.isEmpty() || !QFileInfo(m_file).isFile();
    Report(missing ? 53 : 5, problem, QStringLiteral("Lorvane.Modari"), QStringLiteral("OpenPort"));
    return false;
}

void RadioField::wait(qint32 milliseconds)
{
    if (milliseconds > 0) platform::clock().Sleep(milliseconds);
}

void RadioField::SetPortNumber(qint32 port)
{
    m_port = port;
    // Even setting the same number again allows another try. The number is compared only in
    // OpenPort, so a port that is already open stays open.
    if (!m_loaded) m_loadTried = false;
}

bool RadioField::OpenPort(qint32 baudRate, qint32 dataBits, qint32 parity, qint32 stopBits,
                          qint32 flowControl)
{
    m_open = false;
    if (!ensureLoaded()) return false;
    wait(m_latency < 0 ? kModemLatency : m_latency);
    // Port and baud rate must be those of the field file, with 8 data bits, no parity, one stop
    // bit and no flow control. A mismatch is an ordinary false, with nothing reported, after the
    // same wait as a success.
    m_open = m_port == m_modemPort && baudRate == m_modemBaud && dataBits == 8 && parity == 0 &&
             stopBits == 1 && flowControl == 0;
    return m_open;
}

void RadioField::ClosePort()
{
    m_open = false;
}

QString RadioField::ModemAddress() const
{
    return m_modem ? m_modem->address : QString();
}

bool RadioField::ReadModem(const QString& item, QString& value, QString& error)
{
    if (!m_open || !m_modem) {
        error = kRs232Error;
        return false;
    }
    wait(m_latency < 0 ? kModemLatency : m_latency);
    // The address is answered before the item table is consulted. As the table does not list it,
    // WriteModem refuses it, which leaves it readable but not writable.
    if (item == QLatin1String("RadioAddress")) {
        value = m_modem->address;
        return true;
    }
    const ModemItem* known = findModemItem(item);
    const QDateTime now = platform::clock().Now();
    // A numbered parameter that was never set reads as "00", while any other known item the field
    // file leaves out is refused by the next check.
    if (known == &kParameterItem && !m_modem->holds(item)) {
        value = QStringLiteral("00");
        return true;
    }
    if (!known || !m_modem->holds(item)) {
        error = kRefusedValue;
        return false;
    }
    value = m_modem->value(item, now);
    return true;
}

bool RadioField::WriteModem(const QString& item, const QString& value, QString& error)
{
    if (!m_open || !m_modem) {
        error = kRs232Error;
        return false;
    }
    wait(m_latency < 0 ? kModemLatency : m_latency);
    const ModemItem* known = findModemItem(item);
    if (!known || !known->writable || !fitsForm(value, known->form)) {
        error = kRefusedValue;
        return false;
    }
    // Hexadecimal values are stored in upper case, so "1f" is read back as "1F".
    m_modem->write(item, known->form == ItemForm::Flag ? value : value.toUpper(), platform::clock().Now());
    return true;
}

bool RadioField::reachable(const FieldDevice& device, const QStringList& relays) const
{
    // The path must be the device's own relays in the same order. A direct call to a device behind
    // a relay fails, and so does a path to a device that has none.
    if (device.silent || device.relays != relays) return false;
    for (const QString& relay : relays) {
        // Each relay must exist and not be silent; its own route is not looked at.
        const FieldDevice* hop = find(relay);
        if (!hop || hop->silent) return false;
    }
    return true;
}

bool RadioField::Exchange(const DeviceRequest& request, QString& answer, QString& error)
{
    if (!m_open) {
        error = kRs232Error;
        return false;
    }
    // Faults in the request itself are found first and return at once. Only a device that does not
    // answer costs the timeout.
    if (!IsFieldAddress(request.address)) {
        error = kBadAddress;
        return false;
    }
    QStringList relays;
    if (!parsePath(request.path, relays)) {
        error = kBadPath;
        return false;
    }
    const FieldOperation* operation = FindFieldOperation(request.driver, request.operation);
    if (!operation) {
        error = kUnknownOperation;
        return false;
    }
    platform::XmlDocument document;
    platform::XmlNode root;
    // A text of blanks counts as no request, and root then stays null.
    if (!request.request.trimmed().isEmpty()) {
        if (!document.loadXML(request.request)) {
            error = kBadRequest;
            return false;
        }
        root = document.documentElement();
    }
    // A null name means the operation asks for no particular root. With a name, a missing request
    // is refused as well, because root is null then.
    const char* requestRoot = RequestRoot(*operation);
    if (requestRoot && (!root || root.baseName() != QLatin1String(requestRoot))) {
        error = kBadRequest;
        return false;
    }
    // A device of another family does not understand the request and stays as quiet as an absent
    // one; a root hub also takes the gateway operations its row marks.
    FieldDevice* device = find(request.address);
    const bool understood = device && (device->driver == request.driver ||
                                       (operation->rootHubsToo && IsRootHub(device->address)));
    if (!understood || !reachable(*device, relays)) {
        // Unknown address, wrong family, wrong path and silence all end in the same wait and the
        // same error, so a caller cannot tell them apart.
        wait(m_timeout);
        error = kRadioError;
        return false;
    }
    wait(m_latency < 0 ? kRadioLatency + kRelayLatency * qint32(relays.size()) : m_latency);
    // What the device was told to answer next comes first, as for a raw frame.
    if (device->answerOnce && device->answerOnceFrame.isEmpty()) {
        // An answer set for a certain frame is not used here and keeps waiting for that raw frame.
        // This one is given before the refusals are looked at, and resetting it lets the next
        // exchange run normally.
        answer = *device->answerOnce;
        device->answerOnce.reset();
        return true;
    }
    // A refusal is not used up: it stays and fails each later call of the operation.
    const auto refusal = device->refusals.constFind(request.operation);
    if (refusal != device->refusals.constEnd()) {
        error = *refusal;
        return false;
    }
    const QDateTime now = platform::clock().Now();
    return RunFieldOperation(*operation, *this, *device, root, now, answer, error);
}

bool RadioField::CallModem(const ModemCall& call, QString& answer, QString& error)
{
    // Recorded before any check, so calls that fail on a closed port or a bad argument are in the
    // list too.
    m_modemCalls.append(call);
    if (!m_open || !m_modem) {
        error = kRs232Error;
        return false;
    }
    const ModemOperation* operation = FindModemOperation(call.operation);
    if (!operation) {
        error = kUnknownOperation;
        return false;
    }
    // This must come before the dispatch, since the handlers below read their arguments by fixed
    // position.
    if (!argumentsFit(call.arguments, operation->arguments)) {
        error = kRefusedValue;
        return false;
    }
    if (operation->kind == ModemOperation::FrameExchange) return exchangeFrame(call, answer, error);
    if (operation->kind == ModemOperation::SDPParameters) return writeSDPParameters(call, error);
    if (operation->kind == ModemOperation::SDPSearch) return startSDPSearch(call, error);
    wait(m_latency < 0 ? kModemLatency : m_latency);
    // What remains is a plain setting: its first argument is stored as decimal text under the
    // operation's item, where a Boolean true would become "1".
    m_modem->write(QLatin1String(operation->item), QString::number(call.arguments.at(0).toInt()),
                   platform::clock().Now());
    return true;
}

bool RadioField::exchangeFrame(const ModemCall& call, QString& answer, QString& error)
{
    const QString address = call.arguments.at(0).toString();
    const QString frame = call.arguments.at(1).toString();
    QStringList relays;
    if (!IsFieldAddress(address)) {
        error = kBadAddress;
        return false;
    }
    if (!parsePath(call.arguments.at(2).toString(), relays)) {
        error = kBadPath;
        return false;
    }
    if (!isFrame(frame)) {
        error = kRefusedValue;
        return false;
    }
    FieldDevice* device = find(address);
    // The modem itself is never a target for a raw frame; its address is treated like an absent
    // device.
    const FrameOperation* row =
        device && device != m_modem.get() ? FindFrameOperation(device->driver, frame) : nullptr;
    // A frame whose row is marked direct needs an empty path and ignores the device's usual
    // relays, so it also reaches a device that other frames reach only through a relay.
    const bool reached =
        device && device != m_modem.get() &&
        (row && row->direct ? relays.isEmpty() && !device->silent : reachable(*device, relays));
    const qint32 latency = m_latency < 0 ? kRadioLatency + kRelayLatency * qint32(relays.size()) : m_latency;
    // A test's answer comes first, then the answers the field file fixes for the frame; otherwise
    // the device answers the frames it understands.
    QString own, refused;
    const QString upper = frame.toUpper();
    const FrameOperation* understood = reached ? row : nullptr;
    // An empty answerOnceFrame matches any frame, since every text starts with the empty one.
    const bool once = reached && device->answerOnce && upper.startsWith(device->answerOnceFrame);
    bool fixed = false;
    if (reached && !once)
        for (const auto& [prefix, text] : device->frameAnswers)
            if (upper.startsWith(prefix)) {
                // The first matching prefix wins, so a longer prefix takes effect only if it
                // stands before a shorter one it begins with.
                own = text;
                fixed = true;
                break;
            }
    const QDateTime now = platform::clock().Now();
    // The order of the conditions matters: with a one-time or fixed answer the row's function is
    // not run, so the device's state stays as it was.
    const bool answered =
        reached &&
        (once || fixed ||
         (understood && (understood->refusing ? understood->refusing(*device, upper, now, own, refused)
                                              : understood->run(*device, upper, now, own))));
    // A device reached with a command it has no row for answers that it does not know it; one
    // whose row cannot read the frame stays as quiet as an absent one.
    if (reached && !once && !fixed && !understood) refused = kUnknownFrame;
    // A refusal is an answer over the radio and takes the normal latency, whereas silence below
    // costs the time the caller gave as fourth argument, not the field's timeout.
    if (!answered && !refused.isEmpty()) {
        wait(latency);
        error = refused;
        return false;
    }
    if (!answered) {
        wait(call.arguments.at(3).toInt());
        error = kRadioError;
        return false;
    }
    wait(latency);
    if (once) {
        answer = *device->answerOnce;
        device->answerOnce.reset();
    } else {
        answer = own;
        // Only a frame the device really carried out releases the devices behind it; a one-time or
        // fixed answer changes none of them.
        if (understood && !fixed && IsRecursiveDesynchronization(upper)) releaseBehind(device->address, now);
    }
    return true;
}

// The arguments: remote flag, address, the initial-search flag (-1 or 0), nine numbers, the class.
bool RadioField::writeSDPParameters(const ModemCall& call, QString& error)
{
    const bool remote = call.arguments.at(0).toBool();
    const QString address = call.arguments.at(1).toString();
    const qint32 initialSearch = call.arguments.at(2).toInt();
    // A call for the modem itself must leave the address empty; giving one without the remote flag
    // is refused.
    if ((initialSearch != -1 && initialSearch != 0) || (!remote && !address.isEmpty())) {
        error = kRefusedValue;
        return false;
    }
    if (remote && !IsFieldAddress(address)) {
        error = kBadAddress;
        return false;
    }
    FieldDevice* device = remote ? find(address) : m_modem.get();
    // The call has no path argument, so the device's own relays are used. What can fail here is an
    // unknown address, the modem's own address, or a silent device or relay.
    if (remote && (!device || device == m_modem.get() || !reachable(*device, device->relays))) {
        wait(m_timeout);
        error = kRadioError;
        return false;
    }
    wait(m_latency >= 0 ? m_latency
         : remote       ? kRadioLatency + kRelayLatency * qint32(device->relays.size())
                        : kModemLatency);
    const auto refusal = device->refusals.constFind(kSetSDPParameters);
    if (refusal != device->refusals.constEnd()) {
        error = *refusal;
        return false;
    }
    const QStringList names = SDPParameterNames();
    const QDateTime now = platform::clock().Now();
    // The names run parallel to the arguments from the third on: the first name takes the
    // initial-search flag. Changing the order on one side only would store values under wrong
    // names.
    for (qsizetype i = 0; i < names.size(); ++i)
        device->write(names.at(i), call.arguments.at(2 + i).toString(), now);
    // Only a call for the modem itself is answered by an event; a remote write ends with its
    // return value.
    if (remote) return true;
    ModemSDPEvent answer;
    answer.kind = SDPEventKind::Init;
    answer.terminalDevice = m_modem->address;
    answer.response = true;
    queueSDPEvent(std::move(answer));
    return true;
}

bool RadioField::startSDPSearch(const ModemCall& call, QString& error)
{
    const QString address = call.arguments.at(1).toString();
    if (!call.arguments.at(0).toBool()) {
        error = kRefusedValue;
        return false;
    }
    if (!IsFieldAddress(address)) {
        error = kBadAddress;
        return false;
    }
    wait(m_latency < 0 ? kModemLatency : m_latency);
    const auto refusal = m_modem->refusals.constFind(kStartSDPSearch);
    if (refusal != m_modem->refusals.constEnd()) {
        error = *refusal;
        return false;
    }
    // From here the call succeeds whether or not the device is found. The outcome is in the queued
    // event, whose status stays false for an absent or unreachable device.
    ModemSDPEvent result;
    result.kind = SDPEventKind::Search;
    result.terminalDevice = address;
    const FieldDevice* device = find(address);
    if (device && device != m_modem.get() && reachable(*device, device->relays)) {
        result.status = true;
        result.rootDevice = device->parent;
        // The class is the last of the parameters written by writeSDPParameters, read from the
        // parent; it is empty if the parent is not in the field.
        result.rootClass = Held(device->parent, SDPParameterNames().constLast());
        result.rssi = qint16(device->level);
        result.route = device->relays.join(QString());
    }
    queueSDPEvent(std::move(result));
    return true;
}

void RadioField::queueSDPEvent(ModemSDPEvent event)
{
    event.name = QStringLiteral("Lorvane.") + SDPEventKindName(event.kind);
    event.transactionId = ++m_lastTransaction;
    // The XML is built last, when name and transaction number are already set in the event it is
    // made from.
    event.xml = SDPEventXml(event);
    m_sdpEvents.append(std::move(event));
}

bool RadioField::ReadSDPEvent(ModemSDPEvent& event, bool& more, QString& error)
{
    more = false;
    if (!m_open || !m_modem) {
        error = kRs232Error;
        return false;
    }
    wait(m_latency < 0 ? kModemLatency : m_latency);
    // An empty queue returns false without touching the error text, so a caller that passes in an
    // empty one can tell this from a closed port.
    if (m_sdpEvents.isEmpty()) return false;
    event = m_sdpEvents.takeFirst();
    // With two events waiting, the first read sets more to true and the second sets it to false.
    more = !m_sdpEvents.isEmpty();
    return true;
}

bool RadioField::PushSDPEvent(const ModemSDPEvent& event)
{
    if (!m_loaded) return false;
    // The event is queued as given: unlike queueSDPEvent, this sets no name, number or XML.
    m_sdpEvents.append(event);
    return true;
}

bool RadioField::Refuse(const QString& address, const QString& operation, const QString& error)
{
    FieldDevice* device = find(address);
    if (!device || operation.isEmpty()) return false;
    // A second refusal for the same operation replaces the first. The operation name is not
    // checked, so a misspelt one is accepted and never applies.
    device->refusals.insert(operation, error.isEmpty() ? kRefusedValue : error);
    return true;
}

void RadioField::releaseBehind(const QString& master, const QDateTime& now)
{
    // Works outwards level by level: devices that follow the master are released first, then those
    // that follow them. The starting device is left out, so a chain leading back to it does not
    // release it.
    QStringList masters{master};
    while (!masters.isEmpty()) {
        const QString current = masters.takeFirst();
        for (const auto& device : m_devices)
            if (device->address != master && device->value(QStringLiteral("Master"), now) == current) {
                ReleaseSynchronization(*device, now);
                masters.append(device->address);
            }
    }
}

FieldDevice* RadioField::find(const QString& address) const
{
    const QString upper = address.toUpper();
    // The modem is found like a device, so methods that must not act on it compare the result with
    // m_modem. The pointer belongs to the field and is good until the device is removed or a file
    // is loaded.
    if (m_modem && m_modem->address == upper) return m_modem.get();
    for (const auto& device : m_devices)
        if (device->address == upper) return device.get();
    return nullptr;
}

FieldDevice* RadioField::Reached(const QString& concentrator, const QString& address,
                                 const QStringList& relays) const
{
    FieldDevice* device = find(address);
    // The device must hang directly under the given concentrator, besides being reachable by
    // exactly these relays.
    if (!device || device == m_modem.get() || device->parent != concentrator.toUpper()) return nullptr;
    return reachable(*device, relays) ? device : nullptr;
}

QList<NetworkTableEntry> RadioField::NetworkTable(const QString& address) const
{
    const FieldDevice* device = find(address);
    return device ? device->networkTable : QList<NetworkTableEntry>();
}

QString RadioField::AlarmRouteOf(const QString& gateway, const QString& device) const
{
    const FieldDevice* concentrator = find(gateway);
    return concentrator ? concentrator->alarmRoutes.value(device.toUpper()) : QString();
}

bool RadioField::HasAlarmRoute(const QString& gateway, const QString& device) const
{
    const FieldDevice* concentrator = find(gateway);
    // Tells a stored route that is empty from no route at all; AlarmRouteOf gives an empty text
    // for both.
    return concentrator && concentrator->alarmRoutes.contains(device.toUpper());
}

QStringList RadioField::Addresses() const
{
    QStringList addresses;
    // The modem is not in this list, although HasDevice answers true for its address.
    for (const auto& device : m_devices)
        addresses.append(device->address);
    return addresses;
}

bool RadioField::HasDevice(const QString& address) const
{
    return find(address) != nullptr;
}

bool RadioField::RemoveDevice(const QString& address)
{
    const QString upper = address.toUpper();
    for (qsizetype i = 0; i < m_devices.size(); ++i) {
        if (m_devices.at(i)->address != upper) continue;
        // Only the device goes; its name and any alarms already queued stay. Devices that have it
        // as a relay can no longer be reached through it.
        m_devices.removeAt(i);
        return true;
    }
    return false;
}

bool RadioField::SetSilent(const QString& address, bool silent)
{
    FieldDevice* device = find(address);
    if (!device || device == m_modem.get()) return false;
    // Silencing a relay also cuts off the devices whose path runs through it.
    device->silent = silent;
    return true;
}

bool RadioField::AnswerOnce(const QString& address, const QString& answer, const QString& frame)
{
    FieldDevice* device = find(address);
    if (!device || device == m_modem.get()) return false;
    // An earlier answer that was not yet used is replaced. Without a frame the answer goes to
    // whichever comes first, a device operation or a raw frame.
    device->answerOnce = answer;
    device->answerOnceFrame = frame.toUpper();
    return true;
}

QString RadioField::Held(const QString& address, const QString& name) const
{
    const FieldDevice* device = find(address);
    if (!device) return QString();
    // A colon marks a memory address, such as "1:00FF", and is looked up in the device's memory
    // instead of its named values.
    if (name.contains(QLatin1Char(':'))) return device->memory.value(name.toUpper());
    return device->value(name, platform::clock().Now());
}

bool RadioField::SetHeld(const QString& address, const QString& name, const QString& value)
{
    FieldDevice* device = find(address);
    if (!device) return false;
    if (!name.contains(QLatin1Char(':'))) {
        device->write(name, value, platform::clock().Now());
        return true;
    }
    // E2PROM bytes from "number:address" on
    bool numberOk = false, addressOk = false;
    const qint32 e2prom = name.section(QLatin1Char(':'), 0, 0).toInt(&numberOk);
    const QString start = name.section(QLatin1Char(':'), 1);
    const qint32 first = start.toInt(&addressOk, 16);
    bool dataOk = value.size() % 2 == 0;
    for (qsizetype i = 0; dataOk && i < value.size(); i += 2)
        value.mid(i, 2).toUInt(&dataOk, 16);
    // The block must end within 64 KB: one byte at "FFFF" gives 65535 + 1 = 65536 and fits, two
    // bytes do not. All checks come before the write, so a refused value changes nothing.
    if (!numberOk || !addressOk || start.size() != 4 || !dataOk || first + value.size() / 2 > 0x10000)
        return false;
    device->writeMemory(e2prom, first, value);
    return true;
}

QString RadioField::KindOf(const QString& address) const
{
    const FieldDevice* device = find(address);
    return device ? device->kind : QString();
}

QString RadioField::FamilyOf(const QString& address) const
{
    const FieldDevice* device = find(address);
    return device ? device->driver : QString();
}

QString RadioField::ParentOf(const QString& address) const
{
    const FieldDevice* device = find(address);
    return device ? device->parent : QString();
}

QString RadioField::NameOf(const QString& address) const
{
    return m_names.value(address.toUpper());
}

bool RadioField::IsRootHub(const QString& address) const
{
    const FieldDevice* device = find(address);
    // A hub counts as a root hub when it holds a "Role", whatever its value. Exchange relies on
    // this to let it take marked operations of other families.
    return device && device->kind == QLatin1String("hub") && device->holds(QStringLiteral("Role"));
}

QStringList RadioField::RouteOf(const QString& address) const
{
    const FieldDevice* device = find(address);
    return device ? device->relays : QStringList();
}

qint32 RadioField::LevelOf(const QString& address) const
{
    const FieldDevice* device = find(address);
    return device ? device->level : 0;
}

bool RadioField::SetLevel(const QString& address, qint32 level)
{
    FieldDevice* device = find(address);
    if (!device || level < 0 || level > 255) return false;
    device->level = level;
    return true;
}

qint32 RadioField::HeardLevelOf(const QString& concentrator, const QString& device) const
{
    const FieldDevice* root = find(concentrator);
    const FieldDevice* heard = find(device);
    if (!root || !heard) return 0;
    // Without a level of its own for this concentrator, the device's general level is given. The 0
    // above for an unknown address is also a possible level, so it proves nothing by itself.
    return root->heardLevels.value(heard->address, heard->level);
}

bool RadioField::SetHeardLevel(const QString& concentrator, const QString& device, qint32 level)
{
    FieldDevice* root = find(concentrator);
    const FieldDevice* heard = find(device);
    if (!root || !heard || (root->kind != QLatin1String("gateway") && root->kind != QLatin1String("hub")) ||
        level < 0 || level > 255)
        return false;
    // Stored under the device's own address text, the same key HeardLevelOf uses, so the letter
    // case of the argument does not matter.
    root->heardLevels.insert(heard->address, level);
    return true;
}

bool RadioField::RefuseAlarmRoute(const QString& gateway, const QString& device)
{
    FieldDevice* root = find(gateway);
    const FieldDevice* refused = find(device);
    if (!root || !refused || root->kind != QLatin1String("gateway")) return false;
    // Refusing the same device twice keeps one entry and still returns true.
    if (!root->refusedAlarmRoutes.contains(refused->address))
        root->refusedAlarmRoutes.append(refused->address);
    return true;
}

bool RadioField::ReadAlarm(ModemAlarm& alarm, QString& error)
{
    if (!m_open || !m_modem) {
        error = kRs232Error;
        return false;
    }
    wait(m_latency < 0 ? kModemLatency : m_latency);
    if (m_alarms.isEmpty()) return false;
    // The alarm leaves the queue here and is not handed out again, whether or not it is
    // acknowledged later.
    alarm = m_alarms.takeFirst();
    return true;
}

bool RadioField::AcknowledgeAlarm(const QString& address, const QString& path, const QString& status,
                                  QString& answer, QString& error)
{
    if (!m_open) {
        error = kRs232Error;
        return false;
    }
    if (!IsFieldAddress(address)) {
        error = kBadAddress;
        return false;
    }
    QStringList relays;
    if (!parsePath(path, relays)) {
        error = kBadPath;
        return false;
    }
    if (!status.isEmpty() && !fitsForm(status, ItemForm::Hex2)) {
        error = kRefusedValue;
        return false;
    }
    FieldDevice* device = find(address);
    // Only devices of kind "module" take an acknowledgement; a hub or gateway behaves as if absent
    // and costs the timeout.
    if (!device || device->kind != QLatin1String("module") || !reachable(*device, relays)) {
        wait(m_timeout);
        error = kRadioError;
        return false;
    }
    wait(m_latency < 0 ? kRadioLatency + kRelayLatency * qint32(relays.size()) : m_latency);
    // A data logger's alarm carries no status to give back; every other module expects its own.
    if (status.isEmpty() != (device->driver == QLatin1String("Datrix"))) {
        // Reached with a status for a "Datrix" or with none for another module. The device was
        // reached, so the radio latency has been spent, and nothing is recorded.
        error = kRefusedValue;
        return false;
    }
    // Only accepted acknowledgements are recorded, with path and status in upper case.
    m_acknowledgements.append({device->address, path.toUpper(), status.toUpper()});
    answer = QStringLiteral("<Alarm Result=\"OK\" />");
    return true;
}

bool RadioField::PushAlarm(const ModemAlarm& alarm)
{
    if (!m_loaded) return false;
    m_alarms.append(alarm);
    return true;
}

bool RadioField::EmptyNextAlarm()
{
    if (!m_loaded) return false;
    ModemAlarm empty;
    empty.empty = true;
    // Put in front, so the next ReadAlarm succeeds with an alarm marked empty, and the real ones
    // waiting follow it unchanged.
    m_alarms.prepend(empty);
    return true;
}

} // namespace drivers

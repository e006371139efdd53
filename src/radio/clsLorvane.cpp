/*
 * Holds the PC radio modem's port and one driver per module family behind a single program-wide
 * instance. InitPort looks for a baud rate that opens the port, then creates the drivers; before
 * that the family accessors return null. Each accessor goes through Driver, which sets the driver
 * up again with the current port and configuration folder before handing it out. The Teloma
 * operations build on these accessors, the wake-up operations on the port itself. Closing goes the
 * other way round: driver connections first, then the port.
 */
#include "radio/clsLorvane.h"

#include "core/ErrorDisplay.h"
#include "core/SharedTexts.h"
#include "core/colErreurs.h"
#include "core/mdlMain.h"
#include "core/mdlResources.h"
#include "drivers/Calden.h"
#include "drivers/Datrix.h"
#include "drivers/Modari.h"
#include "drivers/ModemLink.h"
#include "drivers/Nodarra.h"
#include "drivers/Presko.h"
#include "drivers/Rivlo.h"
#include "drivers/Teloma.h"
#include "drivers/Vasko.h"
#include "drivers/Vocan.h"
#include "model/mdlFunctions.h"
#include "platform/Clock.h"
#include "platform/PromptService.h"
#include "platform/VbError.h"

#include <QDir>

namespace {

constexpr qint32 kTextNotConnected = 20106; // "is not connected! Make sure configuration file exists: '"
constexpr qint32 kTextPortNotInitialized = 20107;
constexpr qint32 kTextModariNotConnected = 20108;
constexpr qint32 kTextModariConnected = 30004;
constexpr qint32 kTextLinkBroken = 2190;

// Tried in this order, and the first rate that opens is kept. With two rounds of five rates, a
// port that never opens costs ten attempts.
constexpr qint32 kBaudRates[] = {9600, 19200, 38400, 57600, 115200};
constexpr int kBaudRounds = 2;
constexpr qint32 kWakeUpPause = 100;

// One family's fixed data: the configuration file name, the name shown in messages, and the
// creator used unless SetDriverCreator has replaced it.
struct FamilyEntry
{
    const char* file;
    const char* model;
    clsLorvane::DriverCreator create;
    // The step texts of the creation and of the set-up, which name a failure's place.
    const char* created;
    const char* setUp;
};

// Gives the driver classes creation functions of one common signature, so that a single table can
// hold them.
template <typename Driver> std::shared_ptr<Lorvane::FamilyDriver> make()
{
    return std::make_shared<Driver>();
}

// In the order of clsLorvane::Family. The tank module's model name is "Presko Ohm".
const std::array<FamilyEntry, clsLorvane::kFamilyCount> kFamilies = {{
    {"teloma.xml", "Teloma", make<Lorvane::Teloma>, "Step : wCell", "Step : Me.Cell"},
    {"rivlo.xml", "Rivlo", make<Lorvane::Rivlo>, "Step : wFlow", "Step : Me.Flow"},
    {"calden.xml", "Calden", make<Lorvane::Calden>, "Step : wTherm", "Step : Me.Therm"},
    {"datrix.xml", "Datrix", make<Lorvane::Datrix>, "Step : wLog", "Step : Me.Log"},
    {"vasko.xml", "Presko Ohm", make<Lorvane::Vasko>, "Step : wTank", "Step : Me.Tank"},
    {"presko.xml", "Presko", make<Lorvane::Presko>, "Step : wSense", "Step : Me.Sense"},
    {"vocan.xml", "Vocan", make<Lorvane::Vocan>, "Step : wTalk", "Step : Me.Talk"},
    {"nodarra.xml", "Nodarra", make<Lorvane::Nodarra>, "Step : wHub", "Step : Me.Hub"},
}};

// The enum value is the index. A family added or moved in the enum must be added or moved in
// kFamilies too, or its accessor would cast another family's driver to the wrong class.
const FamilyEntry& entryOf(clsLorvane::Family family)
{
    return kFamilies[size_t(family)];
}

// The modem's type codes that take no double wake-up setting.
bool keepsSingleWakeUp(qint32 typeCode)
{
    return typeCode == 26 || typeCode == 27 || typeCode == 82 || typeCode == 83;
}

// The replaced creators by family; a null entry means that the one in kFamilies applies.
std::array<clsLorvane::DriverCreator, clsLorvane::kFamilyCount>& creators()
{
    static std::array<clsLorvane::DriverCreator, clsLorvane::kFamilyCount> replaced{};
    return replaced;
}

// Without a link the modem is default-constructed, which is the case when gLorvane creates the
// holder itself.
std::shared_ptr<Lorvane::Modari> makeModem(std::shared_ptr<drivers::ModemLink> link)
{
    return link ? std::make_shared<Lorvane::Modari>(std::move(link)) : std::make_shared<Lorvane::Modari>();
}

// Null stands for makeModem. The constructor reads this, so a replacement affects only holders
// created after it was set.
clsLorvane::ModemCreator& modemCreator()
{
    static clsLorvane::ModemCreator replaced = nullptr;
    return replaced;
}

const QString kHolderModule = QStringLiteral("clsLorvane");

// A run-time error as the wake-up boxes word it: its number, a blank and its description.
QString runtimeErrorText(int number)
{
    return QString::number(number) + QLatin1Char(' ') + vb::errorDescription(number);
}

// The owner of the single instance, empty until gLorvane or CreateLorvane fills it and again after
// ReleaseLorvane.
std::unique_ptr<clsLorvane>& holder()
{
    static std::unique_ptr<clsLorvane> instance;
    return instance;
}

} // namespace

// A creator that gives nothing leaves the holder alive without a port. The error is shown here,
// and the methods that use the port test for it again.
clsLorvane::clsLorvane(std::shared_ptr<drivers::ModemLink> link)
    : m_port((modemCreator() ? modemCreator() : makeModem)(std::move(link)))
{
    if (!m_port)
        core::ShowRuntimeError(vb::makeErr(vb::errCannotCreateObject), kHolderModule,
                               QStringLiteral("Class_Initialize"));
}

// The connections are closed while drivers and port still exist; then the drivers are released,
// and last the port they were set up with.
clsLorvane::~clsLorvane()
{
    CloseConnections();
    for (Family family : {Family::Cell, Family::Therm, Family::Flow, Family::Talk, Family::Sense,
                          Family::Tank, Family::Log, Family::Hub})
        m_families[size_t(family)].reset();
    m_port.reset();
}

QString clsLorvane::ConfigurationFile(Family family)
{
    return QString::fromLatin1(entryOf(family).file);
}

QString clsLorvane::ModelWord(Family family)
{
    return QString::fromLatin1(entryOf(family).model);
}

// Null while the family has no driver yet. Otherwise the set-up is repeated on every access, so
// even a plain accessor call can show a message box. A driver whose set-up failed is still
// returned: a caller learns of that from the exchange it then makes, not from a null pointer.
std::shared_ptr<Lorvane::FamilyDriver> clsLorvane::Driver(Family family)
{
    const std::shared_ptr<Lorvane::FamilyDriver>& driver = m_families[size_t(family)];
    if (!driver) return nullptr;
    bool ok = false;
    driver->Setup(m_port, m_folder + ConfigurationFile(family), ok);
    // For the tank family the text starts with "Presko Ohm" and ends with the folder, "vasko.xml"
    // and the closing quote, so the user sees which file was looked for.
    if (!ok)
        platform::prompts().MsgBox(ModelWord(family) + QLatin1Char(' ') +
                                       mdlResources::GetResString(kTextNotConnected) + m_folder +
                                       ConfigurationFile(family) + QStringLiteral("'..."),
                                   platform::vbCritical | platform::vbOKOnly, mdlMain::GetAppTitle());
    return driver;
}

// The cast here and in the accessors below is unchecked: it relies on the slot holding the class
// that belongs to the family. A null from Driver stays null.
std::shared_ptr<Lorvane::Teloma> clsLorvane::Cell()
{
    return std::static_pointer_cast<Lorvane::Teloma>(Driver(Family::Cell));
}

std::shared_ptr<Lorvane::Rivlo> clsLorvane::Flow()
{
    return std::static_pointer_cast<Lorvane::Rivlo>(Driver(Family::Flow));
}

std::shared_ptr<Lorvane::Calden> clsLorvane::Therm()
{
    return std::static_pointer_cast<Lorvane::Calden>(Driver(Family::Therm));
}

std::shared_ptr<Lorvane::Datrix> clsLorvane::Log()
{
    return std::static_pointer_cast<Lorvane::Datrix>(Driver(Family::Log));
}

std::shared_ptr<Lorvane::Vasko> clsLorvane::Tank()
{
    return std::static_pointer_cast<Lorvane::Vasko>(Driver(Family::Tank));
}

std::shared_ptr<Lorvane::Presko> clsLorvane::Sense()
{
    return std::static_pointer_cast<Lorvane::Presko>(Driver(Family::Sense));
}

std::shared_ptr<Lorvane::Vocan> clsLorvane::Talk()
{
    return std::static_pointer_cast<Lorvane::Vocan>(Driver(Family::Talk));
}

std::shared_ptr<Lorvane::Nodarra> clsLorvane::Hub()
{
    return std::static_pointer_cast<Lorvane::Nodarra>(Driver(Family::Hub));
}

// Port 0 means that none was chosen: it returns before any driver is created. A missing modem
// object is shown at once and leaves message as it was. In the other cases message tells the
// result, and the drivers are created even when no rate opened the port, so the accessors work
// from then on.
bool clsLorvane::InitPort(qint32 port, QString& message)
{
    if (port == 0) {
        message = mdlResources::GetResString(kTextPortNotInitialized);
        return false;
    }
    if (!m_port) {
        core::ShowRuntimeError(vb::makeErr(vb::errObjectNotSet), kHolderModule, QStringLiteral("InitPort"));
        return false;
    }
    m_port->SetPortNumber(port);
    bool opened = false;
    // The inner break leaves only the rates; the test of opened in the outer loop prevents a
    // second round on a port already open.
    for (int round = 0; round < kBaudRounds && !opened; ++round) {
        for (qint32 baudRate : kBaudRates) {
            m_port->OpenPort(baudRate, 8, 0, 1, 0, opened);
            if (opened) break;
        }
    }
    // Unplugging the modem mends nothing when the link itself is broken.
    const QString problem = opened ? QString() : m_port->LinkProblem();
    if (opened)
        message = mdlResources::GetResString(kTextModariConnected) + QString::number(port);
    else if (!problem.isEmpty())
        message = mdlResources::GetResString(kTextLinkBroken, {QStringLiteral("%Reason%")}, {problem});
    else
        message = mdlResources::GetResString(kTextModariNotConnected).remove(QStringLiteral("%vbNewLine%"));
    // Must be set before InitLorvaneObjects, because Driver builds the configuration path by
    // appending the file name directly to this text.
    m_folder = mdlMain::GetInstallFolder() + QDir::separator();
    InitLorvaneObjects();
    return opened;
}

// Takes effect the next time InitLorvaneObjects runs; a driver already created stays. The creator
// must return an object of the family's own class, since the accessors cast without a check.
void clsLorvane::SetDriverCreator(Family family, DriverCreator create)
{
    creators()[size_t(family)] = create;
}

void clsLorvane::SetModemCreator(ModemCreator create)
{
    modemCreator() = create;
}

// All drivers are created before the first is set up. A failed creation ends both loops through
// err, and step then still names the place where it stopped. A failed set-up does not count as an
// error here: Driver has already shown it, and the other families go on.
bool clsLorvane::InitLorvaneObjects()
{
    QString step = QStringLiteral("Step : entry");
    vb::Err err;
    for (size_t i = 0; i < kFamilies.size() && !err; ++i) {
        step = QString::fromLatin1(kFamilies[i].created);
        const DriverCreator create = creators()[i] ? creators()[i] : kFamilies[i].create;
        m_families[i] = create();
        if (!m_families[i]) err.raise(vb::errCannotCreateObject);
    }
    // Each member sets its driver up; a set-up that fails shows its message now.
    for (size_t i = 0; i < kFamilies.size() && !err; ++i) {
        step = QString::fromLatin1(kFamilies[i].setUp);
        Driver(Family(i));
    }
    if (!err) return true;
    colErreurs errors;
    errors.Add(err.number, err.description + QStringLiteral(" - ") + step, kHolderModule,
               QStringLiteral("InitLorvaneObjects"), NowText());
    core::ShowErrors(errors);
    return false;
}

// Reads the slots directly instead of calling Flow, Talk or Cell, which would set the driver up
// again just to close it. The drivers close before the port. The objects are kept, so the
// accessors still return them afterwards.
void clsLorvane::CloseConnections()
{
    if (const auto& flow = m_families[size_t(Family::Flow)])
        std::static_pointer_cast<Lorvane::Rivlo>(flow)->Close();
    if (const auto& talk = m_families[size_t(Family::Talk)])
        std::static_pointer_cast<Lorvane::Vocan>(talk)->Close();
    if (const auto& cell = m_families[size_t(Family::Cell)])
        std::static_pointer_cast<Lorvane::Teloma>(cell)->Close();
    if (m_port) m_port->ClosePort();
}

// The version as at least four upper-case hexadecimal digits. The result is empty when there is no
// driver, the exchange fails or the answer is not a decimal number.
QString clsLorvane::GetTelomaFirmware(const QString& address, QString& error, vb::Err* err)
{
    const auto cell = Cell();
    if (!cell) return QString();
    QString firmware;
    bool ok = false;
    cell->GetFirmware(address, firmware, error, ok, err);
    if (!ok) return QString();
    bool number = false;
    const qulonglong value = firmware.trimmed().toULongLong(&number);
    // The driver gives the version in decimal digits: 1027 is version 0403.
    if (!number) return QString();
    return QString::number(value, 16).toUpper().rightJustified(4, QLatin1Char('0'));
}

// Only the exact texts "00" and "01" are known modes. Any other value gives the general error
// text, replacing what the driver left in error, and mode keeps its old value.
bool clsLorvane::GetTelomaMode(const QString& address, QString& mode, QString& error, vb::Err* err)
{
    const auto cell = Cell();
    if (!cell) return false;
    QString data;
    bool ok = false;
    cell->ReadEEPROM(address, 1, QStringLiteral("1200"), 1, data, error, ok, err);
    if (!ok) return false;
    if (data == QLatin1String("00")) {
        mode = QStringLiteral("SMS");
        return true;
    }
    if (data == QLatin1String("01")) {
        mode = QStringLiteral("GPRS");
        return true;
    }
    error = mdlResources::GetResString(sharedtexts::kError);
    return false;
}

// "PZ" is stored as the same value as "SMS", so GetTelomaMode reads it back as "SMS". An unknown
// mode is refused before the driver is touched.
bool clsLorvane::SetTelomaMode(const QString& address, const QString& mode, QString& error, vb::Err* err)
{
    QString value;
    if (mode == QLatin1String("SMS") || mode == QLatin1String("PZ"))
        value = QStringLiteral("00");
    else if (mode == QLatin1String("GPRS"))
        value = QStringLiteral("01");
    else {
        error = mdlResources::GetResString(sharedtexts::kError);
        return false;
    }
    const auto cell = Cell();
    if (!cell) return false;
    bool ok = false;
    cell->WriteEEPROM(address, 1, QStringLiteral("1200"), 1, value, error, ok, err);
    return ok;
}

// The answer is read as hexadecimal: "0010" gives 16. count is written only on success, so a blank
// or unreadable answer leaves the caller's value alone.
bool clsLorvane::GetTelomaTableCount(const QString& address, qint32& count, QString& error, vb::Err* err)
{
    const auto cell = Cell();
    if (!cell) return false;
    QString data;
    bool ok = false;
    cell->ReadEEPROM(address, 3, QStringLiteral("0011"), 2, data, error, ok, err);
    if (!ok || data.trimmed().isEmpty()) return false;
    bool number = false;
    const qint32 value = data.toInt(&number, 16);
    if (!number) return false;
    count = value;
    return true;
}

// The shared body of the two parameter setters below. The address only serves the message, since
// the parameter is written to the PC modem and not to the module.
bool clsLorvane::WriteWakeParameter(const QString& address, qint32 number, const QString& value,
                                    const QString& caption)
{
    const QString crlf = QStringLiteral("\r\n");
    const QString lines = QStringLiteral("Address ") + address + crlf + QStringLiteral("Parameter ") +
                          QString::number(number) + crlf + QStringLiteral("Value ") + value + crlf;
    if (!m_port) {
        platform::prompts().MsgBox(lines + runtimeErrorText(vb::errObjectNotSet), platform::vbInformation,
                                   caption);
        return false;
    }
    bool ok = false;
    m_port->SetParameter(number, value, ok);
    // The pause follows every write, failed ones too, and comes before the box, so it has passed
    // when the caller goes on.
    platform::clock().Sleep(kWakeUpPause);
    if (!ok) platform::prompts().MsgBox(lines, platform::vbInformation, caption);
    return ok;
}

bool clsLorvane::SetPortWakeUpKEPL(const QString& address)
{
    return WriteWakeParameter(address, 0, QStringLiteral("01"), QStringLiteral("Error KEPL Port WakeUp"));
}

bool clsLorvane::SetPortWakeParameter(const QString& address, qint32 number, const QString& value)
{
    return WriteWakeParameter(address, number, value, QStringLiteral("Error SetPortWakeParameter"));
}

// The types that keep the single wake-up return true without touching the port. For the others
// each setting is read first and written only if it differs, so a modem already set up gets no
// writes; a setting that cannot be read is not written.
bool clsLorvane::SetDoubleWakeUp(const QString& address)
{
    if (keepsSingleWakeUp(mdlFunctions::GetTypeFromRadioAddress(address))) return true;
    if (!m_port) {
        platform::prompts().MsgBox(QStringLiteral("Address ") + address + QStringLiteral("\r\n") +
                                       runtimeErrorText(vb::errObjectNotSet),
                                   platform::vbInformation, QStringLiteral("Error Port SetDoubleWakeUp"));
        return false;
    }
    QString configuration;
    // Compared in lower case, so an answer of "00A3" counts as already set.
    if (m_port->GetPhysicalConfiguration0(configuration) &&
        configuration.toLower() != QLatin1String("00a3")) {
        configuration = QStringLiteral("00a3");
        m_port->SetPhysicalConfiguration0(configuration);
    }
    if (m_port->GetPhysicalConfiguration1(configuration) &&
        configuration.toLower() != QLatin1String("00b6")) {
        configuration = QStringLiteral("00b6");
        m_port->SetPhysicalConfiguration1(configuration);
    }
    bool enabled = false;
    if (m_port->GetSecondaryPhysicalConfigurationEnabled(enabled) && !enabled) {
        enabled = true;
        m_port->SetSecondaryPhysicalConfigurationEnabled(enabled);
    }
    return true;
}

// Creates the holder on first use, without a link and without drivers: those come with InitPort.
// The reference must not be kept across CreateLorvane or ReleaseLorvane, which destroy the object.
clsLorvane& gLorvane()
{
    std::unique_ptr<clsLorvane>& instance = holder();
    if (!instance) instance = std::make_unique<clsLorvane>();
    return *instance;
}

void CreateLorvane(std::shared_ptr<drivers::ModemLink> link)
{
    // The old holder goes first, so that its destructor has closed the port before the new modem
    // is created. The assignment alone would build the new one while the old one still held the
    // port.
    holder().reset();
    holder() = std::make_unique<clsLorvane>(std::move(link));
}

// Closes the connections through the destructor. A later gLorvane call starts a fresh holder,
// which needs InitPort again.
void ReleaseLorvane()
{
    holder().reset();
}

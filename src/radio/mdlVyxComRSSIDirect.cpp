// The RSSI test's direct way (mdlVyxComRSSI.h): each path's device asked over the PC modem by the
// driver of its family, after its internal RSSI where the family asks for it.
#include "core/SharedTexts.h"
#include "core/colErreurs.h"
#include "core/mdlFunctions.h"
#include "core/mdlLog.h"
#include "core/mdlMain.h"
#include "core/mdlResources.h"
#include "drivers/Calden.h"
#include "drivers/Datrix.h"
#include "drivers/Nodarra.h"
#include "drivers/Presko.h"
#include "drivers/Rivlo.h"
#include "drivers/Vasko.h"
#include "drivers/Vocan.h"
#include "drivers/XmlText.h"
#include "model/ProgressDisplay.h"
#include "model/clsCheminReseau.h"
#include "model/clsField.h"
#include "model/clsModuleFinal.h"
#include "model/clsNodarraDB.h"
#include "model/colCheminReseaux.h"
#include "model/colFields.h"
#include "model/mdlFunctions.h"
#include "model/mdlLorvane.h"
#include "platform/PromptService.h"
#include "platform/Vb.h"
#include "radio/DriverFailureText.h"
#include "radio/FrameEngine.h"
#include "radio/MainWindowPort.h"
#include "radio/RSSIDevice.h"
#include "radio/RadioTexts.h"
#include "radio/clsLorvane.h"
#include "radio/clsRivlo.h"
#include "radio/mdlVyxComRSSI.h"
#include "radio/mdlVyxComRoutes.h"
#include "radio/mdlVyxComShared.h"

#include <QCoreApplication>
#include <QPointer>

namespace mdlVyxCom {

namespace {

constexpr qint32 kTextUnknownType = 20062;
constexpr qint32 kTextBadRSSIText = 20073;

// Number of the records for a device that refused, or whose answer holds no level. Run-time errors
// are recorded apart, with AddRuntime.
constexpr qint32 kDeviceFailure = 666;
// Both pauses are in milliseconds, as Wait takes them.
constexpr qint32 kPauseBeforeRead = 200;
constexpr qint32 kPauseAfterInternal = 2000;

// Kept as text because it takes the same road as a driver's answer: readPath extracts the number
// from it and StoreRSSIValue turns 255 into the stored 0.
const QString kNoLevel = QStringLiteral("255");
const QString kProcedure = QStringLiteral("ReadEquipementRSSIValues");

// The pointer is made on first use and empties itself when the window is destroyed, so a later
// read passes null on rather than a dangling address.
QPointer<QObject>& portWindow()
{
    static QPointer<QObject> window;
    return window;
}

// Who reads a device: a family driver, or the frame commands of a frame-driven pulse meter.
enum class Reader { Flow, Therm, Log, Tank, Sense, Talk, Hub, FrameDriven };

struct TypeReader
{
    qint32 type;
    Reader reader;
};

// Each type code stands in one row, so the order of the rows does not matter. A type moved to
// another reader also changes how its internal level is asked, since readInternalRSSI switches on
// the same value.
const TypeReader kEndModuleReaders[] = {
    {5, Reader::Flow},         {22, Reader::Flow},  {48, Reader::Flow},  {52, Reader::Flow},
    {75, Reader::Flow},        {103, Reader::Flow}, {6, Reader::Therm},  {25, Reader::Therm},
    {40, Reader::Therm},       {41, Reader::Therm}, {51, Reader::Therm}, {28, Reader::Hub},
    {85, Reader::Hub},         {30, Reader::Log},   {34, Reader::Sense}, {35, Reader::Sense},
    {54, Reader::Sense},       {55, Reader::Sense}, {58, Reader::Tank},  {80, Reader::FrameDriven},
    {81, Reader::FrameDriven}, {96, Reader::Flow},
};

// An end module by its device type code; a type the table does not know is read as a pulse meter
// once the user was told.
Reader endModuleReader(const QString& address)
{
    const qint32 type = mdlFunctions::GetTypeFromRadioAddress(address);
    for (const TypeReader& row : kEndModuleReaders)
        if (row.type == type) return row.reader;
    // The box comes up once for each path that ends at such a module, and the loop over the paths
    // waits until it is answered.
    platform::prompts().MsgBox(mdlResources::GetResString(kTextUnknownType), platform::vbExclamation,
                               mdlMain::GetAppTitle());
    return Reader::Flow;
}

// The module test comes first: only end modules have a type code to look up. What is neither an
// end module nor a hub goes to the Talk driver. Reader::Hub can therefore mean a hub or an end
// module of type 28 or 85.
Reader readerOf(const ObjectRef& target, const RSSIDevice& device)
{
    if (device.module()) return endModuleReader(device.strAdresseRadio());
    if (std::dynamic_pointer_cast<clsNodarraDB>(mdlLorvane::StoredObjectOf(target))) return Reader::Hub;
    return Reader::Talk;
}

// A driver the holder does not have yet is error 91.
template <typename Driver> Driver* driverOf(const std::shared_ptr<Driver>& driver, vb::Err& err)
{
    // Raising does not leave the function: the null pointer returned is what makes the callers
    // skip the driver call.
    if (!driver) err.raise(vb::errObjectNotSet);
    return driver.get();
}

// Asks the driver the reader stands for. FrameDriven shares the Flow driver, which is reached only
// when the module's edition has no frame commands. A missing driver leaves value and error
// untouched and sets err, so the caller can tell it from a device that refused.
bool familyGetRSSI(Reader reader, const QString& address, const QString& path, QString& value, QString& error,
                   vb::Err& err)
{
    clsLorvane& holder = gLorvane();
    bool success = false;
    switch (reader) {
    case Reader::Flow:
    case Reader::FrameDriven:
        if (auto* d = driverOf(holder.Flow(), err)) d->GetRSSI(address, path, value, error, success);
        break;
    case Reader::Therm:
        if (auto* d = driverOf(holder.Therm(), err)) d->GetRSSI(address, path, value, error, success);
        break;
    case Reader::Log:
        if (auto* d = driverOf(holder.Log(), err)) d->GetRSSI(address, path, value, error, success);
        break;
    case Reader::Tank:
        if (auto* d = driverOf(holder.Tank(), err)) d->GetRSSI(address, path, value, error, success);
        break;
    case Reader::Sense:
        if (auto* d = driverOf(holder.Sense(), err)) d->GetRSSI(address, path, value, error, success);
        break;
    case Reader::Talk:
        if (auto* d = driverOf(holder.Talk(), err)) d->GetRSSI(address, path, value, error, success);
        break;
    case Reader::Hub:
        if (auto* d = driverOf(holder.Hub(), err)) d->GetRSSI(address, path, value, error, success);
        break;
    }
    // An error already set when the call began makes the result false too, whatever the driver
    // answered.
    return success && !err;
}

void logInfo(const char* label, const QString& value)
{
    if (mdlLog::blnInfoLog) mdlLog::LogInfo(QLatin1String(label) + value);
}

// A driver's GetRSSI with its log lines.
bool loggedGetRSSI(Reader reader, const QString& address, const QString& path, QString& value, QString& error,
                   vb::Err& err)
{
    // The request is logged before the call and the value and error text after it, so a device
    // that fails still leaves its full trace in the log.
    if (mdlLog::blnInfoLog) {
        mdlLog::LogInfo(QStringLiteral("--- ReadEquipementRSSIValues ----"));
        mdlLog::LogInfo(reader == Reader::FrameDriven ? QStringLiteral("SubModule is Rivlo")
                                                      : QStringLiteral("SubModule is NOT Rivlo"));
    }
    logInfo("equipement.strAdresseRadio        : ", address);
    logInfo("path                              : ", path);
    const bool success = familyGetRSSI(reader, address, path, value, error, err);
    logInfo("Value                             : ", value);
    logInfo("sError                            : ", error);
    return success;
}

// A frame-driven pulse meter of an edition reads its level with its index ("QoS"); one of no
// edition through the pulse-meter driver.
bool frameDrivenGetRSSI(const std::shared_ptr<clsModuleFinal>& module, const QString& path, QString& value,
                        QString& error, vb::Err& err)
{
    // A new reader for each device, so no field values of the previous module can be taken for
    // this one's.
    auto reader = std::make_shared<clsRivlo>();
    reader->setModuleFinal(module);
    // The index command goes the way every other direct request of the test goes.
    reader->setCheminRepeteurs(path);
    // The module and the route are set before the fields are initialised, and only then is the
    // reader asked whether the edition supports frames.
    reader->InitFields();
    if (!reader->SupportsTraming())
        return loggedGetRSSI(Reader::FrameDriven, module->strAdresseRadio(), path, value, error, err);
    // A refusal here leaves err clear: readPath records it with the error text and goes on to the
    // next path.
    if (!reader->Execute(QStringLiteral("GetIndex"), error, portWindow().data())) return false;
    // An edition file without the field gives no level: the value text stays empty, which is
    // recorded like any answer without a number, and the other paths are still read.
    const auto fields = reader->Fields();
    const auto qos = fields ? fields->Item(QStringLiteral("QoS")) : nullptr;
    if (!qos) {
        value.clear();
        return true;
    }
    // The field's value is turned into text because the readers all hand their level back as text.
    // A failed conversion sets err and ends the whole test, not just this path.
    QVariant normal = qos->NormalValue(&err);
    if (err) return false;
    return vb::CStrChecked(normal, value, &err);
}

// The temperature driver answers the internal level as the attribute "Internal".
bool thermInternalRSSI(const QString& address, const QString& path, QString& value, QString& error,
                       vb::Err& err)
{
    // Without the driver err is set and the error text stays empty; with it, a refusal leaves its
    // reason in error and err clear.
    auto* driver = driverOf(gLorvane().Therm(), err);
    if (!driver) return false;
    QString xml;
    bool success = false;
    driver->GetInternalRSSI(address, path, xml, error, success);
    if (!success) return false;
    value = drivers::RootAttribute(xml, QStringLiteral("Internal"));
    return true;
}

// The missing engine's error stays in a local variable and only its description goes out. It thus
// counts as a failure of this device, recorded like a refusal, and does not end the loop over the
// paths.
bool engineInternalRSSI(Reader reader, QString address, QString path, QString& value, QString& error)
{
    vb::Err missing;
    FrameEngine* engine = frameEngine::Installed(missing);
    if (!engine) {
        error = missing.description;
        return false;
    }
    return reader == Reader::Hub ? engine->GetNodarraInternalRSSI(address, path, value, error)
                                 : engine->GetFlowMeterInternalRSSI(address, path, value, error);
}

// Failed has two meanings, told apart by err: set, a run-time error that ends the test; clear, a
// device failure already recorded. Skipped lets the normal read go ahead just as Read does.
enum class InternalOutcome { Read, Skipped, Failed };

// The internal level first, where the family asks for it and it was never read.
InternalOutcome readInternalRSSI(ProgressTreatment& progress, Reader reader, RSSIDevice& device,
                                 const QString& path, colErreurs& errors, vb::Err& err)
{
    // This test can itself set err while the outcome says Skipped, which is why readPath looks at
    // err before the outcome.
    if (!device.NeedsInternalRSSI(err)) return InternalOutcome::Skipped;
    const QString address = device.strAdresseRadio();
    QString value, error, operation;
    bool success = false;
    switch (reader) {
    case Reader::Therm:
        operation = QStringLiteral("GetInternalRSSI");
        success = thermInternalRSSI(address, path, value, error, err);
        break;
    case Reader::Flow:
        operation = QStringLiteral("GetFlowMeterInternalRSSI");
        success = engineInternalRSSI(reader, address, path, value, error);
        break;
    case Reader::Hub:
        operation = QStringLiteral("GetNodarraInternalRSSI");
        success = engineInternalRSSI(reader, address, path, value, error);
        break;
    default:
        // These readers have no internal request here; the normal level is still read afterwards.
        progress.IncTreatment();
        return InternalOutcome::Skipped;
    }
    // Checked before success: a run-time error is recorded once, by ReadEquipementRSSIValues, and
    // must not get a device record as well.
    if (err) return InternalOutcome::Failed;
    if (!success) {
        errors.Add(kDeviceFailure, radio::ShownDriverFailure(error) + QLatin1Char(' ') + device.strNom(),
                   shared::kModule,
                   operation + QStringLiteral("('") + address + QStringLiteral("', '") + path +
                       QStringLiteral("')"),
                   NowText());
        return InternalOutcome::Failed;
    }
    // A text that is not a number sets err here, which stops the remaining paths too.
    double level = 0;
    if (!vb::CDbl(value, level, &err)) return InternalOutcome::Failed;
    // Must happen before the normal level is stored: for a "RSSICONST" device ConvertRSSIValue
    // gives 0 as long as the internal level is 0.
    device.SetInternalRSSI(float(level), NowText());
    // Two seconds between the internal request and the normal one to the same device; window
    // events are still handled meanwhile.
    Wait(kPauseAfterInternal);
    progress.IncTreatment();
    return InternalOutcome::Read;
}

bool readDevice(Reader reader, const RSSIDevice& device, const QString& path, QString& value, QString& error,
                vb::Err& err)
{
    // FrameDriven comes only from the end module table, so device.module() is set here.
    if (reader == Reader::FrameDriven) return frameDrivenGetRSSI(device.module(), path, value, error, err);
    return loggedGetRSSI(reader, device.strAdresseRadio(), path, value, error, err);
}

// One path; false when a failure was recorded. A run-time error leaves err set.
bool readPath(ProgressTreatment& progress, const ObjectRef& start, const CheminReseauRef& path,
              colErreurs& errors, vb::Err& err)
{
    // Nothing is asked or stored for such a path: its previous level stays, unlike that of a
    // device that fails, which is overwritten with "no level".
    if (path->UseEquipemenentEnMaintenance(start)) {
        errors.Add(radiotexts::kRssiUnreadable, mdlResources::GetResString(radiotexts::kRssiUnreadable),
                   shared::kModule, kProcedure, NowText());
        return false;
    }
    const ObjectRef target = GetCheminEquipementFinal(path);
    RSSIDevice device;
    if (!RSSIDevice::From(target, device, err)) return false;
    // With repeaters switched off the route is empty and the device is asked without relays, even
    // if its path has some.
    const QString repeaterPath =
        mdlFunctions::UseRepeaters() ? GetCheminRepeteurPathFrom(start, path) : QString();
    const Reader reader = readerOf(target, device);
    const QString address = device.strAdresseRadio();
    progress.IncTreatment();
    progress.ChangeTreatmentName(mdlResources::GetResString(sharedtexts::kReadRssi) + shared::kCrLf +
                                 address);
    QCoreApplication::processEvents();
    Wait(kPauseBeforeRead);

    bool result = true;
    QString value;
    // The internal level comes first because the level stored at the end may depend on it. When it
    // fails, the normal read is not tried and the path gets "no level".
    const InternalOutcome internal = readInternalRSSI(progress, reader, device, repeaterPath, errors, err);
    if (err) return false;
    if (internal == InternalOutcome::Failed) {
        result = false;
        value = kNoLevel;
    } else {
        QString error;
        if (!readDevice(reader, device, repeaterPath, value, error, err)) {
            // A run-time error leaves before anything is recorded or stored for this path.
            if (err) return false;
            result = false;
            errors.Add(kDeviceFailure,
                       radio::ShownDriverFailure(error) + QLatin1Char(' ') +
                           mdlResources::GetResString(sharedtexts::kFor) + QStringLiteral(" \"") +
                           device.strNom() + QLatin1Char('"'),
                       shared::kModule,
                       QStringLiteral("GetRSSI('") + address + QStringLiteral("', '") + repeaterPath +
                           QStringLiteral("')"),
                       NowText());
            value = kNoLevel;
        }
    }
    progress.IncTreatment();
    // Takes the first number found in the text, so the "255" set after a failure gives raw 255. A
    // text without a number is recorded and the path keeps its old level.
    qint16 raw = 0;
    if (!mdlFunctions::getFirstNumberOccurenceFromString(value, raw, &err)) {
        if (err) return false;
        errors.Add(kDeviceFailure,
                   mdlResources::GetResString(kTextBadRSSIText, {QStringLiteral("%Value%")}, {value}),
                   shared::kModule,
                   kProcedure + QStringLiteral(", mdlFunctions.getFirstNumberOccurenceFromString(...)"),
                   NowText());
        return result;
    }
    // Reached after a failure as well, with 255, so that an outdated level does not remain on the
    // path.
    StoreRSSIValue(raw, path);
    return result;
}

} // namespace

// Errors are gathered in err instead of returning at once, so every outcome passes through the
// closing steps. A path that fails only turns the result to false, while a run-time error also
// ends the loop.
bool ReadEquipementRSSIValues(ProgressTreatment& progress, const ObjectRef& start,
                              const std::shared_ptr<colCheminReseaux>& paths, colErreurs& errors)
{
    vb::Err err;
    bool result = true;
    if (!paths) err.raise(vb::errObjectNotSet);
    if (!err) progress.InitPrgBar(paths->Count() + 3);
    // Without a collection the loop runs over an empty list and goes straight to the closing
    // steps. A null entry ends it with error 91; levels stored for earlier paths remain.
    for (const CheminReseauRef& path : paths ? paths->NewEnum() : QList<CheminReseauRef>()) {
        if (!path) err.raise(vb::errObjectNotSet);
        if (err) break;
        if (!readPath(progress, start, path, errors, err)) result = false;
        if (err) break;
    }
    // Done before the error is looked at, so the progress window and the hourglass do not outlive
    // a failed test.
    progress.EndTreatment();
    mainWindowPort::SetMousePointer(mainWindowPort::vbDefault);
    if (!err) return result;
    errors.AddRuntime(err, shared::kModule, kProcedure);
    return false;
}

void SetRSSIPortWindow(QObject* window)
{
    // Replaces the previous window; null is allowed and means no window's pointer is changed.
    portWindow() = window;
}

} // namespace mdlVyxCom

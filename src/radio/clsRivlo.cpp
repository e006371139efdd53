#include "radio/clsRivlo.h"

#include "core/ErrorDisplay.h"
#include "core/colErreurs.h"
#include "core/mdlAdressRadioFunctions.h"
#include "core/mdlFunctions.h"
#include "core/mdlMain.h"
#include "core/mdlResources.h"
#include "drivers/Rivlo.h"
#include "model/ActivityBar.h"
#include "model/clsMdlOperationMode.h"
#include "model/clsMdlPulseWeight.h"
#include "model/clsModuleFinal.h"
#include "model/clsModuleProfile.h"
#include "model/colMdlPulseWeight.h"
#include "model/colSensors.h"
#include "model/mdlFunctions.h"
#include "model/mdlKEPL.h"
#include "platform/PromptService.h"
#include "platform/Vb.h"
#include "radio/PulseMeterView.h"
#include "radio/ReaderAnswerParsers.h"
#include "radio/clsLorvane.h"
#include "radio/clsPoll.h"
#include "radio/mdlVyxCom.h"

PulseMeterView::~PulseMeterView() = default;

namespace {

constexpr qint32 kNameMissing = 20084;
constexpr qint32 kNotConnected = 20070;
constexpr qint32 kNotResponding = 20022;
constexpr qint32 kUnableToRead = 20085;
constexpr qint32 kInvalidXml = 20098;
constexpr qint32 kUnusedUnit = 20839;
// Units above this one are below "ml" or above "Wl".
constexpr quint8 kLargestUnit = 10;
constexpr quint8 kUnreadUnit = 20;
constexpr int kCounterControls = 4;
const QString kRead = QStringLiteral("ReadDataFromEquipement");
const QString kNoSensor = QStringLiteral("No Sensor");
// What the module answers for an input it does not count on.
const QString kNoIndex = QStringLiteral("4294967295");
const char* const kInputs[] = {"A", "B", "C", "D"};

QString text(qint32 id)
{
    return mdlResources::GetResString(id);
}

void reset(ActivityBar* bar)
{
    if (bar) bar->setValue(bar->Min());
}

void fill(ActivityBar* bar)
{
    if (bar) bar->setValue(bar->Max());
}

bool advance(ActivityBar* bar, qint16 step, vb::Err& err)
{
    return mdlFunctions::AdvanceActivityMarker(bar, step, &err);
}

// The editions' reads go through the frame engine.
vb::Err frameEngineMissing()
{
    return vb::makeErr(vb::errCannotCreateObject, QStringLiteral("No frame engine is installed"));
}

// A read that stops before the indexes: the text of the step that failed, or the module counts
// as not ready.
QString notReady(const QString& error)
{
    return text(kUnableToRead) + QLatin1Char(' ') + (error.isEmpty() ? text(kNotResponding) : error);
}

QString stepFailed(const QString& error)
{
    return error.isEmpty() ? notReady(error) : error;
}

bool hasIndex(const QString& value)
{
    return !value.isEmpty() && value != kNoSensor;
}

void addSensor(colSensors& sensors, const char* name, const QString& value)
{
    auto sensor = std::make_shared<clsSensor>();
    sensor->NameValue(QLatin1String(name), value);
    sensors.Add(sensor);
}

// The driver for one call; nothing before the port was searched, which the port check rules out.
std::shared_ptr<Lorvane::Rivlo> driver(vb::Err& err)
{
    std::shared_ptr<Lorvane::Rivlo> flow = gLorvane().Flow();
    if (!flow) err.raise(vb::errObjectNotSet);
    return flow;
}

} // namespace

clsRivlo::clsRivlo() : EndModuleReader(QStringLiteral("clsRivlo"), mdlGlobalVars::PollFamily::Rivlo, true) {}

bool clsRivlo::isKEPL() const
{
    return mdlKEPL::isKEPL(address());
}

bool clsRivlo::isNBX2() const
{
    return mdlKEPL::isNBX2(address());
}

quint8 clsRivlo::NbCounters() const
{
    // An edition's inputs come from its frame fields, which the frame engine loads.
    if (SupportsTraming()) return 0;
    const auto profile = Profile();
    const auto mode = profile ? profile->OperationMode() : nullptr;
    return mode ? quint8(mode->NbCounters()) : 0;
}

std::shared_ptr<colMdlPulseWeight> clsRivlo::PulseWeights() const
{
    if (SupportsTraming()) return std::make_shared<colMdlPulseWeight>();
    const auto profile = Profile();
    const auto section = profile ? profile->PulseWeight() : nullptr;
    const auto weights = section ? section->PulseWeights() : nullptr;
    return weights ? weights : std::make_shared<colMdlPulseWeight>();
}

bool clsRivlo::PulseWeightsOK() const
{
    const auto weights = PulseWeights();
    const auto first = weights->Count() > 0 ? weights->ItemAt(1) : nullptr;
    return first && first->Unit != kUnreadUnit;
}

QString clsRivlo::ReadDataFromEquipement(ActivityBar* indicator, bool asynchronous, QObject* window)
{
    QString result;
    vb::Err err;
    if (!read(indicator, asynchronous, window, result, err)) ShowReadFailure(err, kRead);
    return result;
}

bool clsRivlo::read(ActivityBar* indicator, bool asynchronous, QObject* window, QString& result, vb::Err& err)
{
    reset(indicator);
    if (!advance(indicator, 5, err)) return false;
    if (Name().isEmpty() || !mdlAdressRadioFunctions::isValidRadioAddress(address())) {
        result = text(kNameMissing);
        if (asynchronous) AddPollError(result, kRead);
        return true;
    }
    if (!advance(indicator, 5, err)) return false;
    if (!mdlVyxCom::IsComOpen()) {
        result = text(kNotConnected);
        if (asynchronous) AddPollError(result, kRead);
        return true;
    }
    if (!advance(indicator, 5, err)) return false;
    reset(indicator);
    if (!advance(indicator, 5, err)) return false;
    if (SupportsTraming()) {
        result = text(kUnableToRead) + QLatin1Char(' ') + frameEngineMissing().description;
        return true;
    }

    // Inputs and pulse weights. An asynchronous read goes on whatever they gave: the polling
    // server reads the indexes by the number of inputs known.
    QString error;
    if (!NbCountersOK() && !ReadNbCountersFromModule(error, window) && !asynchronous) {
        result = stepFailed(error);
        return true;
    }
    quint8 n = NbCounters();
    if (auto* view = dynamic_cast<PulseMeterView*>(window))
        for (int i = n; i < kCounterControls; ++i)
            view->HideCounter(i);
    if (!ReadPulseWeightFromModule(error, window) && !asynchronous) {
        result = stepFailed(error);
        return true;
    }
    if (!(NbCountersOK() && PulseWeightsOK()) && !asynchronous) {
        result = notReady(error);
        return true;
    }
    if (!advance(indicator, 20, err)) return false;

    if (asynchronous) {
        if (!RegisterWithPollingServer(n > 2 ? asyncRivlo2 : asyncRivlo, QString(), err)) return false;
        result = kPending;
        return true;
    }

    n = NbCounters();
    QString answer;
    error.clear();
    bool success = false;
    const auto flow = driver(err);
    if (!flow) return false;
    if (n < 3)
        flow->GetIndex(address(), CheminRepeteurs(), answer, error, success);
    else
        flow->GetGlobalIndex(address(), CheminRepeteurs(), answer, error, success);
    if (!advance(indicator, 20, err)) return false;
    if (!success) {
        result = text(kUnableToRead) + QLatin1Char(' ') + error;
        return true;
    }
    if (!UpdateIndexesFromFields(answer, indicator, err)) return false;
    fill(indicator);
    return true;
}

bool clsRivlo::ReadNbCountersFromModule(QString& strError, QObject*)
{
    if (SupportsTraming()) {
        strError = frameEngineMissing().description;
        return false;
    }
    const auto profile = Profile();
    if (!profile || !profile->OperationMode()) {
        ShowReadFailure(vb::makeErr(vb::errObjectNotSet), QStringLiteral("ReadNbCountersFromModule"));
        return false;
    }
    vb::Err err;
    const auto flow = driver(err);
    if (!flow) {
        ShowReadFailure(err, QStringLiteral("ReadNbCountersFromModule"));
        return false;
    }
    QString answer;
    bool success = false;
    flow->GetOperationMode(address(), CheminRepeteurs(), answer, strError, success);
    if (!success) return false;
    profile->UpdateDates(answer, ModuleFinal());
    const bool updated = profile->OperationMode()->isUpdated();
    if (!updated && strError.isEmpty()) strError = text(kInvalidXml);
    return updated;
}

bool clsRivlo::ReadPulseWeightFromModule(QString& strError, QObject*)
{
    if (!NbCountersOK()) return false;
    const quint8 n = NbCounters();
    if (SupportsTraming()) {
        strError = frameEngineMissing().description;
        return false;
    }
    const auto profile = Profile();
    if (!profile || !profile->PulseWeight()) {
        ShowReadFailure(vb::makeErr(vb::errObjectNotSet), QStringLiteral("ReadPulseWeightFromModule"));
        return false;
    }
    vb::Err err;
    const auto flow = driver(err);
    if (!flow) {
        ShowReadFailure(err, QStringLiteral("ReadPulseWeightFromModule"));
        return false;
    }
    QString answer;
    bool success = false;
    if (n > 2)
        flow->GetFourInputsPulseWeight(address(), CheminRepeteurs(), answer, strError, success);
    else
        flow->GetPulseWeight(address(), CheminRepeteurs(), answer, strError, success);
    if (!success) return false;
    profile->UpdateDates(answer, ModuleFinal());
    if (!profile->PulseWeight()->isUpdated()) {
        if (strError.isEmpty()) strError = text(kInvalidXml);
        return false;
    }
    const auto weights = PulseWeights();
    for (int i = 1; i <= n; ++i) {
        err.clear();
        const PulseWeightRef weight = weights->ItemAt(i, &err);
        if (!weight) {
            ShowReadFailure(err ? err : vb::makeErr(vb::errInvalidCall),
                            QStringLiteral("ReadPulseWeightFromModule"));
            return false;
        }
        if (weight->Unit > kLargestUnit) {
            platform::prompts().MsgBox(text(kUnusedUnit), platform::vbExclamation, mdlMain::GetAppTitle());
            return false;
        }
    }
    return true;
}

bool clsRivlo::UpdateIndexesFromFields(const QString& answer, ActivityBar* indicator, vb::Err& err)
{
    std::shared_ptr<colSensors>& sensors = sensorSlot();
    sensors = std::make_shared<colSensors>();
    if (!ReaderAnswerParsers::CheckWellFormed(answer, err)) return false;
    // Only the inputs that have a pulse weight are read.
    const int m = qMin(PulseWeights()->Count(), 4);
    QString values[4];
    for (int i = 0; i < m; ++i) {
        values[i] = mdlFunctions::GetAttributeValueFromXML(answer, QStringLiteral("Index") +
                                                                       QLatin1String(kInputs[i]));
        if (values[i] == kNoIndex) values[i] = QStringLiteral("0");
    }
    if (!advance(indicator, 5, err)) return false;
    if (hasIndex(values[0])) addSensor(*sensors, kInputs[0], values[0]);
    if (!advance(indicator, 5, err)) return false;
    // Inputs C and D count only behind an input B.
    if (!hasIndex(values[1])) return true;
    addSensor(*sensors, kInputs[1], values[1]);
    for (int i = 2; i < 4; ++i)
        if (hasIndex(values[i])) addSensor(*sensors, kInputs[i], values[i]);
    return true;
}

void clsRivlo::m_objPoll_PollingEnd(const QString& strAddressRadio, const QString& strPollingValue)
{
    vb::Err err;
    if (!UpdateIndexesFromFields(strPollingValue, nullptr, err)) {
        m_objPoll_PollingError(strAddressRadio, err.description);
        return;
    }
    NotifyPollMaster(QString());
}

bool clsRivlo::scalePulseWeights(colSensors& sensors, vb::Err& err) const
{
    const auto weights = PulseWeights();
    for (const SensorRef& sensor : sensors.NewEnum()) {
        const PulseWeightRef weight = weights->Item(sensor->Name, &err);
        if (err) return false;
        if (!weight) continue;
        for (const auto& result : sensor->LoggedResultates->values()) {
            if (result->RES_TDL_ID != 1) continue;
            double value = 0;
            if (!vb::CDbl(QVariant(result->RES_VALEUR), value, &err)) return false;
            result->RES_VALEUR = vb::CStr(QVariant(value * weight->ValueToShow()));
        }
    }
    return true;
}

std::shared_ptr<colSensors> clsRivlo::LoadResults(const QDateTime& from, const QDateTime& to, qint32 kind)
{
    const std::shared_ptr<colSensors> sensors = EndModuleReader::LoadResults(from, to, kind);
    if (!sensors) return nullptr;
    vb::Err err;
    if (!scalePulseWeights(*sensors, err)) {
        // A list scaled half way would mix volumes and pulse counts.
        colErreurs errors;
        errors.AddRuntime(err, Name(), QStringLiteral("LoadResults"));
        core::ShowErrors(errors);
        return nullptr;
    }
    return sensors;
}

std::shared_ptr<colSensors> clsRivlo::LoadLastResult()
{
    const std::shared_ptr<colSensors> sensors = EndModuleReader::LoadLastResult();
    if (!sensors) return nullptr;
    const auto weights = PulseWeights();
    vb::Err err;
    for (const SensorRef& sensor : sensors->NewEnum()) {
        const PulseWeightRef weight = weights->Item(sensor->Name, &err);
        if (err) break;
        if (!weight) continue;
        double value = 0;
        if (!vb::CDbl(QVariant(sensor->Value), value, &err)) break;
        sensor->Value = vb::CStr(QVariant(value));
    }
    if (err) {
        colErreurs errors;
        errors.AddRuntime(err, Name(), QStringLiteral("LoadLastResult"));
        core::ShowErrors(errors);
    }
    // A failure after the loading still gives what was loaded.
    return sensors;
}

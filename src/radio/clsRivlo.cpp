#include "radio/clsRivlo.h"

#include "core/ErrorDisplay.h"
#include "core/SharedTexts.h"
#include "core/colErreurs.h"
#include "core/mdlAdressRadioFunctions.h"
#include "core/mdlFunctions.h"
#include "core/mdlMain.h"
#include "core/mdlResources.h"
#include "database/mdlDatabaseFunctionsResults.h"
#include "drivers/Rivlo.h"
#include "model/ActivityBar.h"
#include "model/DriverAnswer.h"
#include "model/FieldValue.h"
#include "model/clsMdlApplicationStatus.h"
#include "model/clsMdlOperationMode.h"
#include "model/clsMdlPulseWeight.h"
#include "model/clsModuleFinal.h"
#include "model/clsModuleProfile.h"
#include "model/colFields.h"
#include "model/colMdlPulseWeight.h"
#include "model/colSensors.h"
#include "model/mdlFunctions.h"
#include "model/mdlKEPL.h"
#include "platform/PlainNumberText.h"
#include "platform/PromptService.h"
#include "platform/Vb.h"
#include "radio/DriverFailureText.h"
#include "radio/PulseMeterView.h"
#include "radio/RadioTexts.h"
#include "radio/ReaderAnswerParsers.h"
#include "radio/ReadingWindow.h"
#include "radio/clsLorvane.h"
#include "radio/clsPoll.h"
#include "radio/mdlVyxCom.h"

#include <QCoreApplication>

#include <optional>

PulseMeterView::~PulseMeterView() = default;
ReadingWindow::~ReadingWindow() = default;

namespace {

constexpr qint32 kUnusedUnit = 20839;
// Units above this one are below "ml" or above "Wl".
constexpr quint8 kLargestUnit = 10;
constexpr quint8 kUnreadUnit = 20;
constexpr int kCounterControls = 4;
// An encoder module of the KEPL edition reads two inputs at most.
constexpr quint8 kEncoderInputs = 2;
// How the pulse weight's bytes read, by kind: KEPL encoder, KEPL pulse, NBX2.
constexpr qint32 kKEPLEncoderWeight = 2;
constexpr qint32 kKEPLPulseWeight = 1;
constexpr qint32 kNBX2Weight = 3;
const QString kRead = QStringLiteral("ReadDataFromEquipement");
const QString kNoSensor = QStringLiteral("No Sensor");
// What the module answers for an input it does not count on.
const QString kGetIndex = QStringLiteral("GetIndex");
const QString kGetGlobalIndex = QStringLiteral("GetGlobalIndex");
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

// A read that stops before the indexes: the text of the step that failed, or the module counts
// as not ready.
QString notReady(const QString& error)
{
    return text(radiotexts::kUnableToRead) + QLatin1Char(' ') +
           (error.isEmpty() ? text(sharedtexts::kNotResponding) : radio::ShownDriverFailure(error));
}

QString stepFailed(const QString& error)
{
    return error.isEmpty() ? notReady(error) : radio::ShownDriverFailure(error);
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

// A field's normal value as a byte, false when the field is missing or its value is not one.
bool normalByte(const colFields& fields, const QString& id, quint8& out)
{
    const FieldRef field = fields.Item(id);
    if (!field) return false;
    vb::Err lenient;
    const QVariant normal = field->NormalValue(&lenient);
    return !lenient && !vb::IsEmpty(normal) && !vb::IsNull(normal) && vb::CByte(normal, out, &lenient);
}

bool hasRawValue(const colFields& fields, const QString& id)
{
    const FieldRef field = fields.Item(id);
    vb::Err lenient;
    return field && !field->Value(&lenient).isEmpty() && !lenient;
}

// A plain module's answer is read before it reaches the profile: its root must be the one its
// request answers with and it must hold what the read takes, or its refusal is the error text and
// the profile keeps what it held. One answer gives one text and no record of its own.
bool refused(const vb::Err& err, QString& error)
{
    error = err ? err.description : text(sharedtexts::kInvalidXml);
    return false;
}

bool storePlainAnswer(clsModuleProfile& profile, const std::shared_ptr<clsModuleFinal>& module,
                      const QString& answer, const DriverAnswer& checked, QString& error)
{
    vb::Err err;
    if (!checked.RequireContent(true, err) || !profile.UpdateDates(answer, module, err))
        return refused(err, error);
    return true;
}

// The pulse-weight answer holds one element of two attributes (value, unit) per input read, each a
// byte the module keeps: a weight it cannot hold is the answer's fault, not a silent module's.
bool holdsWeights(const DriverAnswer& checked, quint8 n, vb::Err& err)
{
    int inputs = 0;
    for (const platform::XmlNode& input : checked.Root().childNodes()) {
        if (input.nodeType() != platform::XmlNodeType::Element || input.attributes().size() < 2) continue;
        for (int i = 0; i < 2; ++i) {
            const platform::XmlNode attribute = input.attributes().at(i);
            bool whole = false;
            const uint value = attribute.nodeValue().trimmed().toUInt(&whole);
            if (whole && value <= 255) continue;
            err = DriverAnswer::ValueRefusal(attribute.nodeName(), attribute.nodeValue());
            return false;
        }
        ++inputs;
    }
    if (inputs >= n) return true;
    err = DriverAnswer::Refusal(QStringLiteral(" <%1>").arg(checked.Root().nodeName()));
    return false;
}

} // namespace

clsRivlo::clsRivlo() : EndModuleReader(QStringLiteral("clsRivlo"), mdlGlobalVars::PollFamily::Rivlo, true) {}

QObject* clsRivlo::boundControls(ReadingWindow* window)
{
    return window ? window->BoundControls() : nullptr;
}

clsRivlo::~clsRivlo() = default;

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
    if (SupportsTraming()) {
        // The field holds the number of inputs less one; a value never read counts none.
        quint8 counters = 0;
        const std::shared_ptr<colFields> fields = Fields();
        if (!fields || !hasRawValue(*fields, QStringLiteral("NbCounters")) ||
            !normalByte(*fields, QStringLiteral("NbCounters"), counters) || counters == 255)
            return 0;
        const quint8 n = quint8(counters + 1);
        return isKEPLEncoder() && n > kEncoderInputs ? kEncoderInputs : n;
    }
    const auto profile = Profile();
    const auto mode = profile ? profile->OperationMode() : nullptr;
    return mode ? quint8(mode->NbCounters()) : 0;
}

bool clsRivlo::HasReadableResults() const
{
    if (!SupportsTraming()) return true;
    const auto module = ModuleFinal();
    return module && !module->strOperationMode.isEmpty();
}

int clsRivlo::KnownInputs() const
{
    const auto profile = Profile();
    const auto mode = profile ? profile->OperationMode() : nullptr;
    const bool known = SupportsTraming() ? NbCountersOK() : mode && mode->isUpdated();
    return known ? NbCounters() : -1;
}

std::shared_ptr<colMdlPulseWeight> clsRivlo::PulseWeights() const
{
    if (SupportsTraming()) {
        auto weights = std::make_shared<colMdlPulseWeight>();
        const quint8 n = NbCounters();
        const std::shared_ptr<colFields> fields = Fields();
        if (n == 0 || !fields) return weights;
        const qint32 kind = isKEPLEncoder() ? kKEPLEncoderWeight
                            : isKEPLPulse() ? kKEPLPulseWeight
                                            : kNBX2Weight;
        for (quint8 i = 0; i < n && i < kCounterControls; ++i) {
            const QString letter = QLatin1String(kInputs[i]);
            quint8 unit = 0, value = 0;
            // The first input without a unit ends the list: its weight was never read.
            if (!hasRawValue(*fields, QStringLiteral("Unit") + letter) ||
                !normalByte(*fields, QStringLiteral("Unit") + letter, unit))
                break;
            // An encoder meter keeps no pulse weight: its index counts 10^(unit - 6) m³, the
            // exponent its kind reads from the value byte.
            if (kind == kKEPLEncoderWeight)
                value = unit;
            else if (!normalByte(*fields, QStringLiteral("Value") + letter, value))
                break;
            const PulseWeightRef weight = weights->Add(letter);
            if (!weight) break;
            weight->ModuleType = kind;
            weight->Unit = unit;
            weight->Value = value;
        }
        return weights;
    }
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

QString clsRivlo::ReadDataFromEquipement(ActivityBar* indicator, bool asynchronous, ReadingWindow* window)
{
    QString result;
    vb::Err err;
    if (!read(indicator, asynchronous, window, result, err)) ShowReadFailure(err, kRead);
    return result;
}

bool clsRivlo::read(ActivityBar* indicator, bool asynchronous, ReadingWindow* window, QString& result,
                    vb::Err& err)
{
    reset(indicator);
    if (!advance(indicator, 5, err)) return false;
    if (Name().isEmpty() || !mdlAdressRadioFunctions::isValidRadioAddress(address())) {
        result = text(radiotexts::kNameMissing);
        if (asynchronous) AddPollError(result, kRead);
        return true;
    }
    if (!advance(indicator, 5, err)) return false;
    if (!mdlVyxCom::IsComOpen()) {
        result = text(sharedtexts::kNotConnected);
        if (asynchronous) AddPollError(result, kRead);
        return true;
    }
    if (!advance(indicator, 5, err)) return false;
    reset(indicator);
    if (!advance(indicator, 5, err)) return false;

    // Inputs and pulse weights; a KEPL module reads its indexes without them. An asynchronous read
    // goes on whatever they gave: the polling server reads by the number of inputs known.
    QString error;
    quint8 n = 0;
    if (!isKEPL()) {
        const bool countersKnown = NbCountersOK();
        if (!countersKnown && !ReadNbCountersFromModule(error, window) && !asynchronous) {
            result = stepFailed(error);
            return true;
        }
        // The start of periodic polling reads module after module: the window paints between two
        // exchanges too (what the user does waits for the next module).
        if (!countersKnown && asynchronous && !platform::InHandler())
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        n = NbCounters();
        if (PulseMeterView* view = window ? window->PulseMeter() : nullptr)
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
    }
    if (!advance(indicator, 20, err)) return false;
    if (asynchronous) return registerRead(n, error, result, err);

    n = NbCounters();
    QString answer;
    bool success = false;
    error.clear();
    if (SupportsTraming()) {
        success = Execute(n >= 3 && isNBX2() ? kGetGlobalIndex : kGetIndex, error, boundControls(window));
    } else {
        const auto flow = driver(err);
        if (!flow) return false;
        if (n < 3)
            flow->GetIndex(address(), CheminRepeteurs(), answer, error, success);
        else
            flow->GetGlobalIndex(address(), CheminRepeteurs(), answer, error, success);
    }
    if (!advance(indicator, 20, err)) return false;
    if (!success) {
        result = text(radiotexts::kUnableToRead) + QLatin1Char(' ') + radio::ShownDriverFailure(error);
        return true;
    }
    if (!UpdateIndexesFromFields(answer, indicator, err)) return false;
    fill(indicator);
    return true;
}

// The read handed to the polling server: a plain module's by the number of inputs, an edition's
// index command as a raw-frame poll whose answer the poll event decodes. An edition's frame is not
// registered while a text of the input or weight reads stands in error.
bool clsRivlo::registerRead(quint8 n, QString& error, QString& result, vb::Err& err)
{
    if (!SupportsTraming()) {
        if (!RegisterWithPollingServer(n > 2 ? asyncRivlo2 : asyncRivlo, QString(), err)) return false;
        result = kPending;
        return true;
    }
    m_pendingCommand = n <= 2 || isKEPL() ? kGetIndex : kGetGlobalIndex;
    QString frame;
    if (!GetFunctionFrame(m_pendingCommand, frame, error)) {
        result = error;
        return true;
    }
    if (!RegisterWithPollingServer(asyncModari, frame, err)) return false;
    result = kPending;
    return true;
}

bool clsRivlo::ReadNbCountersFromModule(QString& strError, ReadingWindow* window)
{
    if (isKEPL()) return Execute(QStringLiteral("GetProfile"), strError, boundControls(window));
    if (isNBX2()) return Execute(QStringLiteral("GetOperationMode"), strError, boundControls(window));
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
    vb::Err refusal;
    DriverAnswer checked;
    if (!checked.Read(answer, {QStringLiteral("OperationModes")}, refusal) ||
        !checked.Require({QStringLiteral("NbCounters")}, refusal))
        return refused(refusal, strError);
    if (!storePlainAnswer(*profile, ModuleFinal(), answer, checked, strError)) return false;
    const bool updated = profile->OperationMode()->isUpdated();
    if (!updated && strError.isEmpty()) strError = text(sharedtexts::kInvalidXml);
    return updated;
}

bool clsRivlo::ReadPulseWeightFromModule(QString& strError, ReadingWindow* window)
{
    if (!NbCountersOK()) return false;
    const quint8 n = NbCounters();
    if (!SupportsTraming()) return readPlainPulseWeights(n, strError);
    // The caller judges an edition's weights by PulseWeightsOK; a failed command leaves its text.
    if (isKEPLPulse() || isNBX2())
        Execute(n > 2 ? QStringLiteral("GetFourInputsPulseWeight") : QStringLiteral("GetPulseWeight"),
                strError, boundControls(window));
    else if (isKEPLEncoder())
        Execute(QStringLiteral("GetEncoderUnits"), strError, boundControls(window));
    else
        return false;
    return true;
}

bool clsRivlo::readPlainPulseWeights(quint8 n, QString& strError)
{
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
    vb::Err refusal;
    DriverAnswer checked;
    if (!checked.Read(answer,
                      {n > 2 ? QStringLiteral("FourInputsPulseWeight") : QStringLiteral("PulseWeight")},
                      refusal) ||
        !holdsWeights(checked, n, refusal))
        return refused(refusal, strError);
    if (!storePlainAnswer(*profile, ModuleFinal(), answer, checked, strError)) return false;
    if (!profile->PulseWeight()->isUpdated()) {
        if (strError.isEmpty()) strError = text(sharedtexts::kInvalidXml);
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
    sensorSlot() = std::make_shared<colSensors>();
    QString values[4];
    if (SupportsTraming()) {
        if (!editionIndexes(values, err)) return false;
    } else {
        // Only the inputs that have a pulse weight are read, and none the module is known to lack.
        int inputs = qMin(PulseWeights()->Count(), kCounterControls);
        if (NbCountersOK()) inputs = qMin(inputs, int(NbCounters()));
        if (!ReaderAnswerParsers::ReadPulseIndexes(answer, inputs, values, err)) return false;
    }
    colSensors& sensors = *sensorSlot();
    if (!advance(indicator, 5, err)) return false;
    if (hasIndex(values[0])) addSensor(sensors, kInputs[0], values[0]);
    if (!advance(indicator, 5, err)) return false;
    // Inputs C and D count only behind an input B.
    if (hasIndex(values[1])) {
        addSensor(sensors, kInputs[1], values[1]);
        for (int i = 2; i < 4; ++i)
            if (hasIndex(values[i])) addSensor(sensors, kInputs[i], values[i]);
    }
    return true;
}

// An edition's indexes are the items of its field "Index", one per input the module counts.
bool clsRivlo::editionIndexes(QString (&values)[4], vb::Err& err) const
{
    const quint8 n = NbCounters();
    const std::shared_ptr<colFields> fields = Fields();
    const FieldRef index = fields ? fields->Item(QStringLiteral("Index")) : nullptr;
    if (!index) {
        err.raise(vb::errObjectNotSet);
        return false;
    }
    const QVariant normal = index->NormalValue(&err);
    if (err) return false;
    const FieldValueListRef items = fieldvalue::ToList(normal);
    for (quint8 i = 0; i < n && i < kCounterControls; ++i) {
        QVariant item;
        if (!items) {
            err.raise(vb::errTypeMismatch);
            return false;
        }
        if (!items->ItemChecked(QString::number(i + 1), item, &err)) return false;
        values[i] = vb::CStr(item);
    }
    return true;
}

void clsRivlo::m_objPoll_PollingEnd(const QString& strAddressRadio, const QString& strPollingValue)
{
    if (SupportsTraming()) {
        QString error;
        vb::Err missing;
        FrameEngine* engine = frameEngine::Installed(missing);
        if (!engine) error = missing.description;
        if (!engine || !engine->UpdateFieldsFromResponse(ConfigXML_Path(), m_pendingCommand, strPollingValue,
                                                         *this, error)) {
            m_objPoll_PollingError(strAddressRadio, error);
            return;
        }
    }
    vb::Err err;
    if (!UpdateIndexesFromFields(strPollingValue, nullptr, err)) {
        m_objPoll_PollingError(strAddressRadio, err.description);
        return;
    }
    NotifyPollMaster(QString());
}

std::shared_ptr<EndModuleReader::ThresholdTexts> clsRivlo::editionThresholds(const char* prefix,
                                                                             vb::Err& err) const
{
    auto texts = std::make_shared<ThresholdTexts>();
    const std::shared_ptr<colFields> fields = Fields();
    for (const char* letter : kInputs) {
        // A threshold the description does not define stays unknown, as a new holder's.
        const FieldRef field = fields ? fields->Item(QLatin1String(prefix) + QLatin1String(letter)) : nullptr;
        QString value;
        if (field) {
            const QVariant normal = field->NormalValue(&err);
            if (err) return nullptr;
            value = vb::CStr(normal);
        }
        texts->Add(value, QLatin1String(letter));
    }
    return texts;
}

std::shared_ptr<EndModuleReader::ThresholdTexts> clsRivlo::HighThreshold()
{
    if (SupportsTraming()) {
        vb::Err err;
        if (const auto texts = editionThresholds("HighLeak", err))
            setHighThreshold(texts);
        else
            ShowReadFailure(err, QStringLiteral("HighThreshold"));
    }
    return EndModuleReader::HighThreshold();
}

std::shared_ptr<EndModuleReader::ThresholdTexts> clsRivlo::LowThreshold()
{
    if (SupportsTraming()) {
        vb::Err err;
        if (const auto texts = editionThresholds("LowLeak", err))
            setLowThreshold(texts);
        else
            ShowReadFailure(err, QStringLiteral("LowThreshold"));
    }
    return EndModuleReader::LowThreshold();
}

namespace {

bool isNumberText(const QString& text)
{
    vb::Err probe;
    double value = 0;
    return !text.trimmed().isEmpty() && vb::CDbl(QVariant(text), value, &probe);
}

} // namespace

bool clsRivlo::scaledValue(const clsPulseWeight& weight, qint16 origin, const QString& value,
                           std::optional<double>& factor, std::optional<double>& scaled, vb::Err& err)
{
    // A value that is no number (such as an alarm's date) stays as it is.
    scaled.reset();
    if (origin != 1 && !isNumberText(value)) return true;
    double number = 0;
    if (!platform::ReadPlainWhole(value, number) && !vb::CDbl(QVariant(value), number, &err)) return false;
    if (!factor) factor = weight.ValueToShow();
    scaled = number * *factor;
    return true;
}

bool clsRivlo::scalePulseWeights(colSensors& sensors, vb::Err& err) const
{
    const auto weights = PulseWeights();
    for (const SensorRef& sensor : sensors.NewEnum()) {
        const PulseWeightRef weight = weights->Item(sensor->Name, &err);
        if (err) return false;
        if (!weight) continue;
        // Every reading is scaled here and only here, whatever list it came in (a channel reading
        // or an alarm's index). The weight's factor is worked out at the first number, once for
        // the whole list.
        std::optional<double> factor, scaled;
        for (const auto& result : sensor->LoggedResultates->values()) {
            if (!scaledValue(*weight, result->RES_TDL_ID, result->RES_VALEUR, factor, scaled, err))
                return false;
            if (scaled && !platform::WritePlainWhole(*scaled, result->RES_VALEUR))
                result->RES_VALEUR = vb::CStr(QVariant(*scaled));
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

bool clsRivlo::LoadReadings(const QDateTime& from, const QDateTime& to, qint32 kind,
                            const std::function<bool(mdlDatabaseFunctions::StoredReading&)>& visit)
{
    static const QString kLetters[] = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                                       QStringLiteral("D")};
    constexpr int kInputs = 4;
    const auto weights = PulseWeights();
    // Each input's weight looked up once, at its first reading; its factor at its first number.
    PulseWeightRef weight[kInputs];
    bool looked[kInputs] = {};
    std::optional<double> factor[kInputs];
    std::optional<double> scaled;
    vb::Err err;
    bool failed = false;
    const bool done =
        EndModuleReader::LoadReadings(from, to, kind, [&](mdlDatabaseFunctions::StoredReading& r) {
            const int c = r.channel;
            if (!looked[c]) {
                weight[c] = weights->Item(kLetters[c], &err);
                looked[c] = true;
            }
            failed =
                err || (weight[c] && !scaledValue(*weight[c], r.origin, r.value, factor[c], scaled, err));
            if (failed) return false;
            if (weight[c] && scaled) {
                r.number = *scaled;
                r.scaled = true;
            }
            return visit(r);
        });
    if (failed) {
        // A curve scaled half way would mix volumes and pulse counts.
        colErreurs errors;
        errors.AddRuntime(err, Name(), QStringLiteral("LoadReadings"));
        core::ShowErrors(errors);
    }
    return done;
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

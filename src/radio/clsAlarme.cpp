#include "radio/clsAlarme.h"

#include "core/ErrorDisplay.h"
#include "core/SharedTexts.h"
#include "core/colErreurs.h"
#include "core/mdlConversionFunctions.h"
#include "core/mdlFunctionsStrings.h"
#include "core/mdlResources.h"
#include "database/mdlDatabaseFunctionsResults.h"
#include "drivers/Modari.h"
#include "drivers/ModariAlarm.h"
#include "model/clsConcentrateur.h"
#include "model/clsModuleFinal.h"
#include "model/clsResultList.h"
#include "model/colModulesFinaux.h"
#include "model/mdlFinalModules.h"
#include "model/mdlFunctions.h"
#include "model/mdlFunctionsDeviceTypes.h"
#include "platform/PromptService.h"
#include "platform/SystemLocale.h"
#include "platform/Vb.h"
#include "radio/clsLorvane.h"

#include <QStringList>

namespace {

using mdlFunctions::DataPanel;

const QString kModule = QStringLiteral("clsAlarme");
const QString kUnknownModule = QStringLiteral("Unknown Module");

constexpr qint32 kUnknownEndPoint = vb::vbObjectError + 1;
constexpr qint32 kTextUnknownEndPoint = 20063;
constexpr qint32 kTextDate = 20024;
constexpr qint32 kTextDay = 20025;
constexpr qint32 kTextSensor = 20026;
constexpr qint32 kTextStatus = 20027;
constexpr qint32 kTextValue = 20028;
constexpr qint32 kTextEventOccurred = 20029;
constexpr qint32 kTextEvent = 20067;

constexpr qint32 kAlarmListKind = 5;
constexpr qint32 kDataLoggerType = 30;
constexpr qint16 kInputEvent = 47;
constexpr qint16 kInputStates = 21;
constexpr qint16 kDatedEvent = 0;

// What a "1" in the status bit text produces: one result of the input's value (item 2), one of
// the alarm's date, or a pair of the values (item 3, then item 2).
enum class Signal { Value, Date, Pair };

struct StatusRule
{
    qint32 character; // from the left, 1 the highest bit of the byte
    qint16 code;
    Signal signal;
};

struct AlarmFamily
{
    const char* decoder;     // the procedure its failures name
    QList<DataPanel> panels; // its models' panels in the model table
    bool dataLogger;         // decoded from the value items alone
    QList<StatusRule> rules;
};

const QList<AlarmFamily>& Families()
{
    static const QList<AlarmFamily> families = {
        {"RivloAlarmResult",
         {DataPanel::PulseMeters},
         false,
         {{1, 8, Signal::Value}, {2, 7, Signal::Value}, {3, 9, Signal::Date}, {4, 0, Signal::Date}}},
        {"CaldenAlarmResult",
         {DataPanel::Temperature},
         false,
         {{5, 25, Signal::Date}, {6, 0, Signal::Date}, {7, 26, Signal::Pair}, {8, 27, Signal::Pair}}},
        {"DatrixAlarmResult", {DataPanel::DataLoggers}, true, {}},
        {"Presko05AlarmResult",
         {DataPanel::Voltage, DataPanel::Current},
         false,
         {{5, 28, Signal::Date}, {6, 0, Signal::Date}, {7, 26, Signal::Pair}, {8, 27, Signal::Pair}}},
        {"VaskoAlarmResult",
         {DataPanel::Tank},
         false,
         {{6, 0, Signal::Date}, {7, 26, Signal::Pair}, {8, 27, Signal::Pair}}},
    };
    return families;
}

const AlarmFamily* FamilyOf(qint32 typeCode)
{
    const DataPanel panel = mdlFunctions::DataPanelOf(typeCode);
    for (const AlarmFamily& family : Families())
        if (family.panels.contains(panel)) return &family;
    return nullptr;
}

void ShowFailure(int number, const QString& procedure)
{
    core::ShowRuntimeError(vb::makeErr(number), kModule, procedure);
}

// One decoding: the value items, the date text, and the no-value flag that, once set by an empty
// value, stays set for the rest of the alarm.
class AlarmDecoding
{
public:
    AlarmDecoding(clsResultList& list, const QString& value, const QString& date) : m_list(list), m_date(date)
    {
        // An empty value text has no item at all, not one empty item.
        if (value.isEmpty()) return;
        for (const QString& item : value.split(QLatin1Char(',')))
            m_items.append(item.trimmed());
    }

    // Item 1 is the first; one beyond the last is error 9.
    bool Item(int position, QString& item, vb::Err& err) const
    {
        if (position > m_items.size()) {
            err = vb::makeErr(vb::errSubscript);
            return false;
        }
        item = m_items.at(position - 1);
        return true;
    }

    void Follow(const QString& value)
    {
        if (value.isEmpty()) m_flag = 1;
    }

    void Add(qint16 code, const QString& value)
    {
        auto result = std::make_shared<clsResult>();
        result->RES_TDL_ID = 0;
        result->RES_TDV_ID = code;
        result->RES_SUFFIXE = m_date;
        result->RES_EST_TVL = m_flag;
        result->RES_VALEUR = value;
        m_list.Results->Add(result);
    }

    void SetInput(const QString& input) { m_list.LRS_INDEX_MATERIEL = input; }
    const QString& Date() const { return m_date; }

private:
    clsResultList& m_list;
    QString m_date;
    QStringList m_items;
    qint16 m_flag = 0;
};

bool DecodeRule(const StatusRule& rule, AlarmDecoding& decoding, vb::Err& err)
{
    if (rule.signal == Signal::Date) {
        decoding.SetInput(QString());
        decoding.Add(rule.code, decoding.Date());
        return true;
    }
    QString input, first, second;
    if (!decoding.Item(1, input, err)) return false;
    decoding.SetInput(input);
    if (rule.signal == Signal::Value) {
        if (!decoding.Item(2, first, err)) return false;
        decoding.Follow(first);
        decoding.Add(rule.code, first);
        return true;
    }
    if (!decoding.Item(3, first, err) || !decoding.Item(2, second, err)) return false;
    decoding.Follow(first);
    decoding.Add(rule.code, first);
    decoding.Add(rule.code, second);
    return true;
}

bool DecodeStatus(const AlarmFamily& family, const QString& bits, AlarmDecoding& decoding, vb::Err& err)
{
    for (const StatusRule& rule : family.rules) {
        if (bits.mid(rule.character - 1, 1) != QLatin1String("1")) continue;
        if (!DecodeRule(rule, decoding, err)) return false;
    }
    return true;
}

// The input event, the packed input states (item 1), a dated event when the lowest bit of item 2
// is set, and a second input event with the bits of item 3 when it has any.
bool DecodeDataLogger(AlarmDecoding& decoding, vb::Err& err)
{
    QString states, events, changes;
    decoding.SetInput(QString());
    decoding.Add(kInputEvent, decoding.Date());
    if (!decoding.Item(1, states, err)) return false;
    decoding.Add(kInputStates, QStringLiteral("L_") + states);
    if (!decoding.Item(2, events, err)) return false;
    if (mdlConversionFunctions::ConvertBase(events, 16, 2).endsWith(QLatin1Char('1')))
        decoding.Add(kDatedEvent, decoding.Date());
    if (!decoding.Item(3, changes, err)) return false;
    const QString bits = mdlConversionFunctions::ConvertBase(changes, 16, 2);
    if (bits != QLatin1String("0")) decoding.Add(kInputEvent, QStringLiteral("L_") + bits);
    return true;
}

QString GsmNumberOf(const ObjectRef& parent)
{
    const auto concentrator = std::dynamic_pointer_cast<clsConcentrateur>(parent);
    return concentrator ? concentrator->strNumeroGsm : QString();
}

qint32 TypeCodeOf(const QString& address)
{
    const QString name = mdlFunctions::GetModuleTypeName(address);
    if (name.isEmpty() || name == kUnknownModule) return 0;
    return mdlFunctions::GetTypeFromRadioAddress(address);
}

// Day 0 is Sunday, 1 to 6 Monday to Saturday; any other day has no name.
QString WeekdayName(qint32 day)
{
    if (day < 0 || day > 6) return QString();
    return platform::systemLocale().dayName(day == 0 ? 7 : day, QLocale::LongFormat);
}

QString Labelled(qint32 label, const QString& value)
{
    return mdlResources::GetResString(label) + QLatin1Char(' ') + value;
}

} // namespace

bool clsAlarme::Init(const std::shared_ptr<const Lorvane::ModariAlarm>& alarm)
{
    const QString procedure = QStringLiteral("Init");
    m_alarm = alarm;
    m_module.reset();
    m_typeCode = 0;
    m_statusBits.clear();
    const std::shared_ptr<colModulesFinaux> modules = mdlFunctions::AllModulesFinaux();
    if (!alarm || !modules) {
        ShowFailure(vb::errObjectNotSet, procedure);
        return false;
    }
    for (const std::shared_ptr<clsModuleFinal>& module : modules->NewEnum()) {
        if (module->strAdresseRadio().compare(alarm->RadioAddress(), Qt::CaseInsensitive) != 0) continue;
        m_module = module;
        m_typeCode = TypeCodeOf(alarm->RadioAddress());
        m_statusBits = mdlFunctionsStrings::PadLeft(
            mdlConversionFunctions::ConvertBase(alarm->Status(), 16, 2), 8, QStringLiteral("0"));
        break;
    }
    if (m_module && m_typeCode != 0) return true;
    // The address the alarm came from is what the user can look for.
    QString description = mdlResources::GetResString(kTextUnknownEndPoint);
    if (!alarm->RadioAddress().isEmpty())
        description += QLatin1Char(' ') + mdlResources::GetResString(sharedtexts::kOfRadioAddress)
                                              .replace(QStringLiteral("%address%"), alarm->RadioAddress());
    colErreurs errors;
    errors.Add(kUnknownEndPoint, description, kModule, procedure, NowText());
    core::ShowErrors(errors);
    return false;
}

std::shared_ptr<clsResultList> clsAlarme::GetResultList()
{
    const QString procedure = QStringLiteral("GetResultList");
    if (!m_alarm || !m_module) {
        ShowFailure(vb::errObjectNotSet, procedure);
        return nullptr;
    }
    vb::Err err;
    QDateTime date;
    if (!vb::CDate(QVariant(m_alarm->Date()), date, &err)) {
        core::ShowRuntimeError(err, kModule, procedure);
        return nullptr;
    }
    auto list = std::make_shared<clsResultList>();
    list->LRS_TRES_ID = kAlarmListKind;
    list->LRS_ORD_ID = 0;
    list->LRS_NUM_GSM = GsmNumberOf(m_module->ParentConcentrateur);
    list->LRS_ID_EQUIPEMENT = m_module->lngEquipementId;
    list->LRS_DATE_CRE = date;
    const AlarmFamily* family = FamilyOf(m_typeCode);
    if (!family) return list;
    AlarmDecoding decoding(*list, m_alarm->Value(), m_alarm->Date());
    const bool decoded = family->dataLogger ? DecodeDataLogger(decoding, err)
                                            : DecodeStatus(*family, m_statusBits, decoding, err);
    if (decoded) return list;
    core::ShowRuntimeError(err, kModule, QString::fromLatin1(family->decoder));
    return nullptr;
}

bool clsAlarme::SaveToDB(const std::shared_ptr<clsResultList>& list)
{
    if (!list) return false;
    // The modem may hand out an alarm already stored (a second start on the same field, a second
    // program on the same database): it is kept once.
    if (!mdlDatabaseFunctions::IsResultListStored(*list))
        mdlDatabaseFunctions::SaveResultListAndResultsToDB(*list);
    return true;
}

bool clsAlarme::UserMsg()
{
    if (!m_alarm) {
        ShowFailure(vb::errObjectNotSet, QStringLiteral("UserMsg"));
        return false;
    }
    const QString text =
        mdlResources::GetResString(kTextEventOccurred) + QLatin1Char('\n') + Message(QStringLiteral("\n"));
    return platform::prompts().MsgBox(text, platform::vbExclamation | platform::vbOKOnly,
                                      mdlResources::GetResString(kTextEvent)) == platform::vbOK;
}

QString clsAlarme::Message(const QString& separator)
{
    if (!m_alarm) {
        ShowFailure(vb::errObjectNotSet, QStringLiteral("Message"));
        return QString();
    }
    const QStringList lines = {
        mdlFunctions::GetModuleTypeName(m_alarm->RadioAddress()),
        Labelled(sharedtexts::kAddressLabel, m_alarm->RadioAddress()),
        Labelled(kTextStatus, m_alarm->Status()),
        Labelled(kTextDate, m_alarm->Date()),
        Labelled(kTextDay, WeekdayName(m_alarm->DayOfWeek())),
        Labelled(kTextSensor, m_alarm->Sensor()),
        Labelled(kTextValue, m_alarm->Value()),
    };
    return lines.join(separator);
}

bool clsAlarme::Acknowledge()
{
    const QString procedure = QStringLiteral("Acknowledge");
    const std::shared_ptr<Lorvane::Modari> modem = gLorvane().Port();
    if (!m_alarm || !m_module || !modem) {
        ShowFailure(vb::errObjectNotSet, procedure);
        return false;
    }
    const QString status = m_typeCode == kDataLoggerType
                               ? QString()
                               : mdlFunctionsStrings::PadLeft(m_alarm->Status(), 2, QStringLiteral("0"));
    // A module on no stored path (dissociated since the load) is acknowledged directly: left
    // unacknowledged, its alarm stays pending in the module. A path reader's failure has been
    // shown by it.
    QString path;
    mdlFinalModules::InitializeCheminsRepeteur(m_module, path);
    QString error;
    modem->AcknowledgeAlarm(m_alarm->RadioAddress(), path, status, error);
    return true;
}

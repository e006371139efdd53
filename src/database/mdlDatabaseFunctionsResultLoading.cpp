#include "core/ErrorDisplay.h"
#include "core/colErreurs.h"
#include "core/mdlConversionFunctions.h"
#include "database/Recordset.h"
#include "database/RowSource.h"
#include "database/WriterSupport.h"
#include "database/mdlDatabaseFunctions.h"
#include "database/mdlDatabaseFunctionsResults.h"
#include "model/clsResult.h"
#include "model/colSensors.h"
#include "platform/Vb.h"

#include <QHash>

#include <array>
#include <limits>

namespace mdlDatabaseFunctions {

using dbwriter::ParameterList;

namespace {

const QString kResultLoadingModule = QStringLiteral("mdlDatabaseFunctions");
const QString kPacked = QStringLiteral("L_");
constexpr int kChannelCount = 4;
const std::array<QString, kChannelCount> kChannels = {QStringLiteral("A"), QStringLiteral("B"),
                                                      QStringLiteral("C"), QStringLiteral("D")};

const QString kRangeQuery = QStringLiteral(
    "SELECT LRS_INDEX_MATERIEL, LRS_DATE_CRE, RES_ID, RES_TDL_ID, RES_VALEUR FROM LISTES_DE_RESULTATS "
    "INNER JOIN RESULTATS ON LRS_ID = RES_LRS_ID WHERE LRS_ID_EQUIPEMENT = ? AND ? <= LRS_DATE_CRE "
    "AND LRS_DATE_CRE <= ?");
// The range query's columns, in its order: every row reads them by place, not by name.
enum RangeColumn { kRangeChannel, kRangeDate, kRangeKey, kRangeOrigin, kRangeValue };
const QString kKindCondition = QStringLiteral(" AND LRS_TRES_ID = ?");
const QString kLastQuery = QStringLiteral(
    "SELECT RES_ID, RES_SUFFIXE, RES_VALEUR, LRS_INDEX_MATERIEL FROM RESULTATS INNER JOIN "
    "LISTES_DE_RESULTATS "
    "ON LRS_ID = RES_LRS_ID WHERE LRS_ID_EQUIPEMENT = ? AND LRS_TRES_ID = 3 ORDER BY RES_ID DESC LIMIT 4");
const QString kExportQuery = QStringLiteral(
    "SELECT RES_ID, RES_SUFFIXE, MTS_REF AS REF, EQP_ADRESSE_RADIO, LRS_INDEX_MATERIEL, RES_VALEUR "
    "FROM RESULTATS INNER JOIN LISTES_DE_RESULTATS ON LRS_ID = RES_LRS_ID "
    "INNER JOIN EQUIPEMENTS ON EQP_ID = LRS_ID_EQUIPEMENT "
    "INNER JOIN MATERIELS ON MTS_MFX_EQP_ID = EQP_ID AND MTS_INDEX = LRS_INDEX_MATERIEL "
    "UNION "
    "SELECT RES_ID, RES_SUFFIXE, 'missing meter' AS REF, EQP_ADRESSE_RADIO, LRS_INDEX_MATERIEL, RES_VALEUR "
    "FROM RESULTATS INNER JOIN LISTES_DE_RESULTATS ON LRS_ID = RES_LRS_ID "
    "INNER JOIN EQUIPEMENTS ON EQP_ID = LRS_ID_EQUIPEMENT "
    "WHERE NOT EXISTS (SELECT MTS_MFX_EQP_ID FROM MATERIELS WHERE MTS_MFX_EQP_ID = EQP_ID "
    "AND MTS_INDEX = LRS_INDEX_MATERIEL) "
    "ORDER BY RES_ID");

int ChannelIndex(const QString& channel)
{
    for (int i = 0; i < kChannelCount; ++i)
        if (kChannels[i] == channel) return i;
    return -1;
}

// The channels being loaded, kept apart until the list is handed out in channel order.
class ChannelSensors
{
public:
    bool has(int channel) const { return bool(m_sensors[channel]); }
    SensorRef& make(int channel, const QString& value)
    {
        auto sensor = std::make_shared<clsSensor>();
        sensor->Name = kChannels[channel];
        sensor->Value = value;
        m_sensors[channel] = sensor;
        return m_sensors[channel];
    }
    SensorRef& get(int channel, const QString& value)
    {
        return has(channel) ? m_sensors[channel] : make(channel, value);
    }
    std::shared_ptr<colSensors> list() const
    {
        auto sensors = std::make_shared<colSensors>();
        for (const SensorRef& sensor : m_sensors)
            if (sensor) sensors->Add(sensor);
        return sensors;
    }

private:
    std::array<SensorRef, kChannelCount> m_sensors;
};

// The current row's field as text; Null (which has no text form) is error 94.
template <typename Field> bool FieldText(const Recordset& rs, const Field& field, QString& text, vb::Err* err)
{
    const QVariant value = rs.Fields(field, err);
    if (err->isSet()) return false;
    return vb::CStrChecked(value, text, err);
}

bool Failed(colErreurs& errors, const vb::Err& err, const QString& procedure)
{
    errors.AddRuntime(err, kResultLoadingModule, procedure);
    core::ShowErrors(errors);
    return false;
}

std::shared_ptr<clsResult> LoggedResult(const QString& date, qint16 origin, const QString& value)
{
    auto result = std::make_shared<clsResult>();
    result->RES_SUFFIXE = date;
    result->RES_TDL_ID = origin;
    result->RES_VALEUR = value;
    return result;
}

// The date texts of one load by stored date and time: the inputs read at one time share the date
// of their lists, and its text is written once.
using DateTexts = QHash<qint64, QString>;

// The row's field as text by place: a text as it is, anything else through its value (Null is
// error 94).
bool RowText(const RowSource& row, int field, QString& text, vb::Err* err)
{
    QDate day;
    QTime time;
    if (row.ReadText(field, text, day, time) == TextField::Text) return true;
    QVariant scratch;
    const QVariant* value = row.FieldRef(field, scratch, err);
    if (!value) return false;
    // Ids are whole numbers, whose text needs no locale.
    if (value->userType() == QMetaType::Int || value->userType() == QMetaType::LongLong) {
        text = QString::number(value->toLongLong());
        return true;
    }
    return vb::CStrChecked(*value, text, err);
}

bool RangeDateText(const RowSource& row, DateTexts& dates, QString& text, vb::Err* err)
{
    constexpr qint64 kMsecsPerDay = 86400000;
    QDate day;
    QTime time;
    const TextField kind = row.ReadText(int(kRangeDate), text, day, time);
    if (kind == TextField::Text) return true;
    if (kind != TextField::Date || !day.isValid() || !time.isValid())
        return RowText(row, int(kRangeDate), text, err);
    const qint64 key = day.toJulianDay() * kMsecsPerDay + time.msecsSinceStartOfDay();
    const auto known = dates.constFind(key);
    if (known != dates.cend()) {
        text = *known;
        return true;
    }
    // Written from its parts, as the other loaders write stored dates: no local time is built.
    text = vb::FormatGeneralDate(day, time);
    dates.insert(key, text);
    return true;
}

// The row's origin, 0 for Null: a whole number within range as the engine holds it, any other
// field as CInt reads it.
bool RowOrigin(const RowSource& row, qint16& origin, vb::Err* err)
{
    qint64 whole = 0;
    if (row.ReadWhole(int(kRangeOrigin), whole) && whole >= std::numeric_limits<qint16>::min() &&
        whole <= std::numeric_limits<qint16>::max()) {
        origin = qint16(whole);
        return true;
    }
    QVariant scratch;
    const QVariant* field = row.FieldRef(int(kRangeOrigin), scratch, err);
    if (!field) return false;
    origin = 0;
    return vb::IsNull(*field) || vb::CInt(*field, origin, err);
}

// One row of the range query into its channel's sensor; a packed state on A feeds all four.
bool AddRangeRow(const RowSource& row, ChannelSensors& sensors, DateTexts& dates, vb::Err* err)
{
    QString channel, date, key, value;
    if (!RowText(row, int(kRangeChannel), channel, err) || !RangeDateText(row, dates, date, err) ||
        !RowText(row, int(kRangeKey), key, err) || !RowText(row, int(kRangeValue), value, err))
        return false;
    qint16 origin = 0;
    if (!RowOrigin(row, origin, err)) return false;
    const int index = ChannelIndex(channel.toUpper());
    if (index < 0) return true;
    if (index == 0 && value.contains(kPacked)) {
        for (int c = 0; c < kChannelCount; ++c)
            sensors.get(c, kChannels[c])
                ->LoggedResultates->Add(LoggedResult(date, origin, UnpackChannelState(kChannels[c], value)),
                                        key);
        return true;
    }
    sensors.get(index, kChannels[index])->LoggedResultates->Add(LoggedResult(date, origin, value), key);
    return true;
}

// The range query's rows, handed to visit while the statement stands on each.
bool ForEachRangeRow(qint32 equipmentId, const QDateTime& from, const QDateTime& to, qint32 kind,
                     colErreurs& errors, const std::function<bool(const RowSource& row)>& visit)
{
    ParameterList p;
    p.Integer(QStringLiteral("LRS_ID_EQUIPEMENT"), equipmentId)
        .Date(QStringLiteral("FROM"), vb::FormatGeneralDate(from))
        .Date(QStringLiteral("TO"), vb::FormatGeneralDate(to));
    if (kind != 0) p.Integer(QStringLiteral("LRS_TRES_ID"), kind);
    return ForEachQueryRow(kind != 0 ? kRangeQuery + kKindCondition : kRangeQuery, errors, p.parameters(),
                           visit);
}

// The row's channel, date, origin and value into reading, as AddRangeRow reads them; the channel
// -1 for one that is none of "A" to "D".
bool ReadRangeRow(const RowSource& row, StoredReading& reading, vb::Err* err)
{
    QString channel;
    if (!RowText(row, int(kRangeChannel), channel, err) ||
        !RowText(row, int(kRangeValue), reading.value, err))
        return false;
    reading.dateText.clear();
    const TextField kind = row.ReadText(int(kRangeDate), reading.dateText, reading.day, reading.time);
    if (kind != TextField::Text &&
        (kind != TextField::Date || !reading.day.isValid() || !reading.time.isValid())) {
        reading.day = QDate();
        if (!RowText(row, int(kRangeDate), reading.dateText, err)) return false;
    } else if (kind == TextField::Text) {
        reading.day = QDate();
    }
    if (!RowOrigin(row, reading.origin, err)) return false;
    reading.channel = ChannelIndex(channel.toUpper());
    reading.scaled = false;
    reading.number = 0;
    return true;
}

// The reading to visit: a packed state on "A" as the states of its four channels.
bool VisitRangeRow(StoredReading& reading, const ReadingVisit& visit)
{
    if (reading.channel < 0) return true;
    if (reading.channel != 0 || !reading.value.contains(kPacked)) return visit(reading);
    const QString packed = reading.value;
    for (int c = 0; c < kChannelCount; ++c) {
        reading.channel = c;
        reading.value = UnpackChannelState(kChannels[c], packed);
        reading.scaled = false;
        if (!visit(reading)) return false;
    }
    return true;
}

// One row of the last-values query: the first value met of each channel.
bool AddLastRow(const Recordset& rs, ChannelSensors& sensors, vb::Err* err)
{
    QString channel, value;
    if (!FieldText(rs, QStringLiteral("LRS_INDEX_MATERIEL"), channel, err) ||
        !FieldText(rs, QStringLiteral("RES_VALEUR"), value, err))
        return false;
    const int index = ChannelIndex(channel.toUpper());
    if (index < 0 || sensors.has(index)) return true;
    if (index == 0 && value.contains(kPacked)) {
        for (int c = 0; c < kChannelCount; ++c)
            sensors.make(c, UnpackChannelState(kChannels[c], value));
        return true;
    }
    sensors.make(index, value);
    return true;
}

} // namespace

QString UnpackChannelState(const QString& channel, const QString& packed)
{
    QString hex = packed;
    hex.remove(QLatin1Char('L')).remove(QLatin1Char('_'));
    QString bits = mdlConversionFunctions::ConvertBase(hex, 16, 2);
    while (bits.size() < 8)
        bits.prepend(QLatin1Char('0'));
    // Characters numbered 1 to 8 from the left: the channel's low-half bit, then its high-half bit.
    static const int kPositions[kChannelCount][2] = {{8, 4}, {7, 3}, {6, 2}, {5, 1}};
    const int index = ChannelIndex(channel.toUpper());
    if (index < 0) return QString();
    return bits.mid(kPositions[index][0] - 1, 1) + bits.mid(kPositions[index][1] - 1, 1);
}

std::shared_ptr<colSensors> LoadLumoResultsFromDB(qint32 equipmentId, const QDateTime& from,
                                                  const QDateTime& to, qint32 kind)
{
    const QString procedure = QStringLiteral("LoadLumoResultsFromDB");
    colErreurs errors;
    vb::Err err;
    ChannelSensors sensors;
    DateTexts dates;
    // Each row fills its result while the statement stands on it: no snapshot of the readings.
    if (!ForEachRangeRow(equipmentId, from, to, kind, errors,
                         [&](const RowSource& row) { return AddRangeRow(row, sensors, dates, &err); })) {
        Failed(errors, err, procedure);
        return nullptr;
    }
    return sensors.list();
}

bool ForEachLumoReadingFromDB(qint32 equipmentId, const QDateTime& from, const QDateTime& to, qint32 kind,
                              const ReadingVisit& visit)
{
    colErreurs errors;
    vb::Err err;
    bool stopped = false;
    StoredReading reading;
    const bool done = ForEachRangeRow(equipmentId, from, to, kind, errors, [&](const RowSource& row) {
        if (!ReadRangeRow(row, reading, &err)) return false;
        stopped = !VisitRangeRow(reading, visit);
        return !stopped;
    });
    if (!done && !stopped) Failed(errors, err, QStringLiteral("ForEachLumoReadingFromDB"));
    return done;
}

std::shared_ptr<colSensors> LoadLastLumoResultFromDB(qint32 equipmentId, qint32 rows)
{
    const QString procedure = QStringLiteral("LoadLastLumoResultFromDB");
    colErreurs errors;
    ParameterList p;
    p.Integer(QStringLiteral("LRS_ID_EQUIPEMENT"), equipmentId);
    Recordset rs;
    vb::Err err;
    if (!ExecuteQueryString(kLastQuery, errors, &rs, p.parameters())) {
        Failed(errors, err, procedure);
        return nullptr;
    }
    ChannelSensors sensors;
    for (qint32 walked = 0; !rs.Eof(); rs.MoveNext()) {
        if (!AddLastRow(rs, sensors, &err)) {
            Failed(errors, err, procedure);
            return nullptr;
        }
        if (++walked == rows) break;
    }
    return sensors.list();
}

Recordset* LoadResultsForExportTSVFromDB(colErreurs& errors)
{
    // One record set for this query, reused by every call and left open for the export.
    static Recordset results;
    results.Close();
    if (ExecuteQueryString(kExportQuery, errors, &results)) return &results;
    errors.AddRuntime(vb::Err(), kResultLoadingModule, QStringLiteral("LoadResultsForExportTSVFromDB"));
    return nullptr;
}

} // namespace mdlDatabaseFunctions

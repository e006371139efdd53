// Builds the benchmark's network database: a copy of the delivered database filled with a large
// network (concentrators, root hubs, repeaters, end modules with their meters and the paths that
// join them), every row as the loaders expect it, so that a whole load runs without one error.
// Besides the plain shapes it holds those of a network heard from several places: end modules with
// paths under two parents, repeaters relaying for two parents and end modules relaying as hops.
//
//   orvalis_makenetwork [--scale F] DELIVERED OUTPUT
//
// The same arguments always give the same rows: one fixed seed, and a generator whose sequence the
// language defines. --scale multiplies every count (a small database for a profiler). The file is
// written beside OUTPUT under a temporary name and renamed when complete.
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

namespace {

constexpr unsigned kSeed = 4053;
const QString kConnection = QStringLiteral("makenetwork");

struct Counts
{
    int concentrators = 200;
    int rootHubs = 20;
    int repeaters = 500;
    int modules = 10000;
    int paths = 30000;
    // Devices that no stored path holds: the pseudo parent "Unassigned" lists them.
    int freeModules = 200;
    int freeRepeaters = 20;

    // Shares, in percent: assigned modules that also end a path under a second parent, placed
    // repeaters that also relay for a second parent, module routes whose last hop is an end module.
    int modulesUnderTwoParents = 15;
    int repeatersForTwoParents = 20;
    int routesThroughModules = 10;

    void Scale(double factor)
    {
        auto scaled = [factor](int n, int least) { return std::max(least, int(n * factor + 0.5)); };
        concentrators = scaled(concentrators, 1);
        rootHubs = scaled(rootHubs, 1);
        repeaters = scaled(repeaters, 2);
        modules = scaled(modules, 2);
        paths = scaled(paths, 2);
        freeModules = scaled(freeModules, 1);
        freeRepeaters = scaled(freeRepeaters, 1);
    }
};

// A family as the delivered reference rows describe it: its id, its type byte (characters 3-4 of
// the radio address), how common it is in the field and, for end modules, its number of inputs.
struct Family
{
    int id;
    int typeByte;
    int weight;
    int inputs;
};

// End-module families 1 to 20; the hand-held viewer (21) is no network device. Pulse counters are
// the bulk of a real network.
const std::vector<Family> kModuleFamilies = {
    {1, 0x05, 3, 2},  {2, 0x06, 2, 2},  {3, 0x16, 20, 4}, {4, 0x19, 3, 2},   {5, 0x22, 2, 1},
    {6, 0x23, 2, 1},  {7, 0x1E, 2, 8},  {8, 0x28, 2, 2},  {9, 0x29, 2, 2},   {10, 0x30, 8, 4},
    {11, 0x33, 2, 2}, {12, 0x34, 6, 4}, {13, 0x36, 2, 1}, {14, 0x37, 2, 1},  {15, 0x3A, 2, 1},
    {16, 0x4B, 3, 4}, {17, 0x50, 6, 4}, {18, 0x51, 6, 4}, {19, 0x60, 15, 4}, {20, 0x67, 8, 4},
};
// Concentrators: cellular gateways and box concentrators; the first one is the PC radio modem.
const Family kModemFamily = {2, 0x1B, 0, 0};
const std::vector<Family> kConcentratorFamilies = {{1, 0x14, 55, 0}, {10, 0x54, 25, 0}, {13, 0x64, 20, 0}};
const std::vector<Family> kRepeaterFamilies = {
    {1, 0x15, 30, 0}, {2, 0x56, 20, 0}, {3, 0x61, 25, 0}, {4, 0x65, 10, 0}, {5, 0x66, 15, 0}};
const std::vector<Family> kHubFamilies = {{1, 0x1C, 50, 0}, {2, 0x55, 50, 0}};

// The delivered pulse weights (POIDS_IMPULSION).
const double kPulseWeights[] = {0.0001, 0.00025, 0.0005, 0.001, 0.0025, 0.005, 0.01, 0.025,
                                0.05,   0.1,     0.25,   0.5,   1,      2.5,   5,    10};
// The delivered encoder types (TYPES_ENCODER), for the encoder families 17 and 18.
const int kEncoderTypes[] = {1, 2, 16, 32, 256};

// Reference rows added beside the delivered defaults (id 1 of each).
constexpr int kSectors = 8;
constexpr int kTowns = 30;
constexpr int kRounds = 20;
constexpr int kLocations = 6;

class Random
{
public:
    Random() : m_engine(kSeed) {}
    int Below(int n) { return n <= 1 ? 0 : int(m_engine() % unsigned(n)); }
    int Between(int low, int high) { return low + Below(high - low + 1); }
    bool Chance(int percent) { return Below(100) < percent; }
    const Family& Pick(const std::vector<Family>& families)
    {
        int total = 0;
        for (const Family& f : families)
            total += f.weight;
        int n = Below(total);
        for (const Family& f : families) {
            if (n < f.weight) return f;
            n -= f.weight;
        }
        return families.back();
    }
    std::mt19937& Engine() { return m_engine; }

private:
    std::mt19937 m_engine; // its sequence is fixed by the standard, unlike the distributions'
};

bool Fail(const QString& text)
{
    std::fprintf(stderr, "orvalis_makenetwork: %s\n", qPrintable(text));
    return false;
}

// One prepared INSERT, run once per row with the values bound by position.
class Inserter
{
public:
    // columns: the names separated by commas.
    Inserter(QSqlDatabase& db, const char* table, const char* columns)
        : m_query(db), m_table(QString::fromLatin1(table))
    {
        m_columns = int(QString::fromLatin1(columns).count(QLatin1Char(','))) + 1;
        QStringList markers;
        for (int i = 0; i < m_columns; ++i)
            markers.append(QStringLiteral("?"));
        m_sql = QStringLiteral("INSERT INTO ") + m_table + QStringLiteral(" (") +
                QString::fromLatin1(columns) + QStringLiteral(") VALUES (") + markers.join(QLatin1Char(',')) +
                QLatin1Char(')');
    }
    bool Prepare()
    {
        if (m_query.prepare(m_sql)) return true;
        return Fail(m_table + QStringLiteral(": ") + m_query.lastError().text());
    }
    bool Row(const QVariantList& values)
    {
        if (values.size() != m_columns)
            return Fail(m_table +
                        QStringLiteral(": %1 values for %2 columns").arg(values.size()).arg(m_columns));
        for (int i = 0; i < m_columns; ++i)
            m_query.bindValue(i, values.at(i));
        if (m_query.exec()) return true;
        return Fail(m_table + QStringLiteral(": ") + m_query.lastError().text());
    }

private:
    QSqlQuery m_query;
    QString m_table;
    QString m_sql;
    int m_columns = 0;
};

const QVariant Null; // binds SQL NULL

class Generator
{
public:
    Generator(QSqlDatabase& db, const Counts& counts) : m_db(db), m_counts(counts) {}
    bool Run();

private:
    struct Device
    {
        int id = 0;
        int parent = -1; // index into m_parents, -1 for none
        int second = -1; // a second parent it is heard by, -1 for none
    };
    struct Relay
    {
        int id = 0;
        std::vector<int> chain; // the hops from the parent down to this repeater, itself last
    };

    bool References();
    bool Equipment(int id, int kind, const Family& family, const QString& name);
    bool Concentrators();
    bool RootHubs();
    bool Repeaters();
    bool Modules();
    bool Paths();
    void AddRelay(size_t parent, int id);
    int OtherParent(int parent)
    {
        const int n = int(m_parents.size());
        return n < 2 ? -1 : (parent + 1 + m_random.Below(n - 1)) % n;
    }
    std::vector<int> Route(int parent, int end);

    QString RadioAddress(int typeByte)
    {
        // Characters 3-4 name the family; the third byte stays below 100 so that the address has
        // its decimal form; the last three bytes are unique to the device.
        ++m_serial;
        const int first = m_random.Below(16);
        const int third = m_random.Below(100);
        return QString::asprintf("%02X%02X%02X%06X", first, typeByte, third, 0x100000 + m_serial * 7);
    }
    QVariant Date()
    {
        static const QDateTime base(QDate(2021, 1, 1), QTime(0, 0), Qt::UTC);
        return base.addSecs(qint64(m_random.Below(3 * 365 * 24 * 3600)))
            .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    QVariant MaybeDate(int percent) { return m_random.Chance(percent) ? Date() : Null; }
    QVariant Gps(double base) { return QString::number(base + m_random.Below(100000) / 1e6, 'f', 6); }
    QVariant Rssi() { return double(m_random.Between(40, 250)) / 4.0; }

    QSqlDatabase& m_db;
    Counts m_counts;
    Random m_random;
    int m_nextId = 0;
    int m_serial = 0;
    int m_meterRef = 0;
    std::vector<int> m_parents;               // concentrators, then root hubs
    std::vector<std::vector<Relay>> m_relays; // per parent
    std::vector<int> m_freeRepeaters;
    std::vector<Device> m_modules;
    std::vector<std::vector<int>> m_assigned; // per parent, the modules whose first parent it is
    std::unique_ptr<Inserter> m_equipment;
};

bool Generator::References()
{
    Inserter sectors(m_db, "SECTEURS", "SCT_ID,SCT_LIBELLE");
    Inserter towns(m_db, "COMMUNES", "COM_ID,COM_LIBELLE");
    Inserter rounds(m_db, "TOURNEES", "TRN_ID,TRN_LIBELLE,TRN_EXPORT");
    Inserter locations(m_db, "EMPLACEMENTS", "EPL_ID,EPL_LIBELLE");
    Inserter levels(m_db, "ACCESS_LEVELS",
                    "ACCES_LEVEL_ID,ACCES_LEVEL_LIBELLE,RADIO_RANGE,SIGNAL_ATTENUATION");
    if (!sectors.Prepare() || !towns.Prepare() || !rounds.Prepare() || !locations.Prepare() ||
        !levels.Prepare())
        return false;
    for (int i = 2; i <= kSectors; ++i)
        if (!sectors.Row({i, QStringLiteral("Sector %1").arg(i)})) return false;
    for (int i = 2; i <= kTowns; ++i)
        if (!towns.Row({i, QStringLiteral("Town %1").arg(i)})) return false;
    for (int i = 2; i <= kRounds; ++i)
        if (!rounds.Row({i, QStringLiteral("Round %1").arg(i), 0})) return false;
    for (int i = 2; i <= kLocations; ++i)
        if (!locations.Row({i, QStringLiteral("Location %1").arg(i)})) return false;
    // The four levels that a first start would write; stored here so that a load only reads.
    const char* labels[] = {"Manhole (Peephole)", "Indoors", "Outdoors",
                            "Service Shaft (from low to best radio signal)"};
    for (int i = 0; i < 4; ++i)
        if (!levels.Row({i + 1, QString::fromLatin1(labels[i]), 0, 0.0})) return false;
    return true;
}

bool Generator::Equipment(int id, int kind, const Family& family, const QString& name)
{
    const int status = m_random.Chance(92) ? 1 : (m_random.Chance(70) ? 2 : 3);
    const bool sdp = m_random.Chance(30);
    const QVariant created = Date();
    return m_equipment->Row({
        id,
        m_random.Between(1, kSectors),
        kind,
        m_random.Between(1, kTowns),
        status,
        m_random.Between(1, kRounds),
        RadioAddress(family.typeByte),
        name,
        m_random.Chance(70) ? QVariant(QString::number(m_random.Between(1, 250))) : Null,
        m_random.Chance(80) ? QVariant(QStringLiteral("Rue %1").arg(m_random.Between(1, 400))) : Null,
        m_random.Chance(80) ? QVariant(QString::number(m_random.Between(10000, 95999))) : Null,
        m_random.Chance(60) ? Gps(45.0) : Null,
        m_random.Chance(60) ? Gps(4.0) : Null,
        m_random.Chance(10) ? QVariant(QStringLiteral("Checked on site")) : Null,
        created,
        m_random.Chance(50) ? Date() : created,
        QStringLiteral("installer"),
        m_random.Chance(50) ? QVariant(QStringLiteral("operator")) : Null,
        sdp ? 1 : 0,
        // The routing settings a new device takes from the defaults: QoS, tries and RSSI step
        // for both directions, hops, routed devices.
        6,
        2,
        5,
        6,
        2,
        5,
        3,
        8,
        m_random.Chance(50) ? QVariant(m_random.Between(1, 96)) : Null,
        Null,
        sdp ? 1 : 0,
        sdp ? Date() : Null,
    });
}

bool Generator::Concentrators()
{
    Inserter rows(m_db, "CONCENTRATEURS",
                  "CCR_EQP_ID,CCR_FMC_ID,CCR_NUM_GSM,CCR_CODE_PIN,CCR_NUM_1,CCR_NUM_2,CCR_NUM_3,CCR_NUM_4,"
                  "CCR_NUM_5,CCR_NUM_6,CCR_NUM_7,CCR_NUM_8,CCR_NUM_CLIENT,CCR_DESCRIPTION,CCR_MAJ,"
                  "CCR_DATE_MAJ,CCR_ALARME,CCR_APN_SS,CCR_APN_SM,CCR_IPA_SS,CCR_IPA_SM,CCR_IPP_SS,CCR_IPP_SM,"
                  "CCR_USR_SS,CCR_USR_SM,CCR_PSW_SS,CCR_PSW_SM,CCR_ID_TQ,CCR_MODE");
    if (!rows.Prepare()) return false;
    for (int i = 0; i < m_counts.concentrators; ++i) {
        const int id = ++m_nextId;
        const Family& family = i == 0 ? kModemFamily : m_random.Pick(kConcentratorFamilies);
        if (!Equipment(id, 1, family, QStringLiteral("Concentrator %1").arg(i + 1, 3, 10, QLatin1Char('0'))))
            return false;
        // Only the cellular gateway has a SIM card and server profiles; the texts stay within what
        // the setters keep unchanged (valid addresses, ports of at most 5 digits, 10-character ids).
        const bool gateway = family.id == 1;
        auto phone = [this]() { return QString::asprintf("+3361%07d", m_random.Below(10000000)); };
        QVariantList values = {id, family.id};
        if (gateway) {
            values << phone() << QStringLiteral("1234") << phone()
                   << (m_random.Chance(50) ? QVariant(phone()) : Null);
            for (int n = 3; n <= 8; ++n)
                values << Null;
            values << m_random.Between(1, 32000);
        } else {
            for (int n = 0; n < 10; ++n)
                values << Null;
            values << (m_random.Chance(50) ? QVariant(m_random.Between(1, 32000)) : Null);
        }
        values << (m_random.Chance(40) ? QVariant(QStringLiteral("Water network, zone %1").arg(i % 12 + 1))
                                       : Null)
               << (m_random.Chance(70) ? 1 : 0) << MaybeDate(70) << (m_random.Chance(30) ? 1 : 0);
        if (gateway) {
            values << QStringLiteral("m2m.example.net") << QStringLiteral("backup.example.net")
                   << QStringLiteral("192.0.2.%1").arg(m_random.Between(1, 254))
                   << QStringLiteral("198.51.100.%1").arg(m_random.Between(1, 254)) << QStringLiteral("8080")
                   << QStringLiteral("8081") << QStringLiteral("gateway") << QStringLiteral("gateway") << Null
                   << Null << QString::asprintf("TQ%06d", i + 1)
                   << (m_random.Chance(70) ? QStringLiteral("GPRS") : QStringLiteral("SMS"));
        } else {
            for (int n = 0; n < 11; ++n)
                values << Null;
            values << (family.id == kModemFamily.id ? QVariant(QStringLiteral("PZ")) : Null);
        }
        if (!rows.Row(values)) return false;
        m_parents.push_back(id);
    }
    return true;
}

bool Generator::RootHubs()
{
    Inserter rows(m_db, "NODARRAS",
                  "NQZ_EQP_ID,NQZ_FMN_ID,NQZ_CODE,NQZ_COUR,NQZ_NIVEAU,NQZ_PORTE,NQZ_PORTE_INT,"
                  "NQZ_INTERN_RSSI,NQZ_INT_RSSI_MAJ,NQZ_DATE_RSSI_MAJ,NQZ_CONF_MAJ,NQZ_DATE_CONF_MAJ,"
                  "NQZ_OP_MODE,NQZ_TPR_ID,NQZ_TCD_ID,NQZ_FRIENDLY_NAME,NQZ_LECTURE_PERIODE,NQZ_LECTURE_HEURE,"
                  "NQZ_LECTURE_JOUR,NQZ_START_LECTURE_DATE,NQZ_DESCRIPTION,NQZ_MAJ,NQZ_DATE_MAJ,NQZ_ROLE");
    if (!rows.Prepare()) return false;
    for (int i = 0; i < m_counts.rootHubs; ++i) {
        const int id = ++m_nextId;
        const Family& family = m_random.Pick(kHubFamilies);
        if (!Equipment(id, 4, family, QStringLiteral("Hub %1").arg(i + 1, 2, 10, QLatin1Char('0'))))
            return false;
        const bool measured = m_random.Chance(60);
        const bool configured = m_random.Chance(50);
        if (!rows.Row({id,
                       family.id,
                       m_random.Chance(30) ? QVariant(QStringLiteral("A%1").arg(i)) : Null,
                       Null,
                       m_random.Chance(50) ? QVariant(QString::number(m_random.Between(0, 8))) : Null,
                       Null,
                       Null,
                       measured ? Rssi() : Null,
                       measured ? 1 : 0,
                       measured ? Date() : Null,
                       configured ? 1 : 0,
                       configured ? Date() : Null,
                       Null,
                       m_random.Chance(50) ? QVariant(m_random.Between(1, 4)) : Null,
                       Null,
                       QStringLiteral("Root hub %1").arg(i + 1),
                       24.0,
                       2.0,
                       1.0,
                       MaybeDate(40),
                       Null,
                       configured ? 1 : 0,
                       configured ? Date() : Null,
                       1}))
            return false;
        m_parents.push_back(id);
    }
    return true;
}

bool Generator::Repeaters()
{
    Inserter rows(
        m_db, "REPETEURS",
        "RPT_EQP_ID,RPT_FMR_ID,RPT_CODE,RPT_COUR,RPT_NIVEAU,RPT_PORTE,RPT_PORTE_INT,RPT_INTERN_RSSI,"
        "RPT_INT_RSSI_MAJ,RPT_DATE_RSSI_MAJ,RPT_ID_EQUIPEMENT,RPT_FRIENDLY_NAME,RPT_APERE,RPT_DATE_APERAGE");
    if (!rows.Prepare()) return false;
    m_relays.assign(m_parents.size(), {});
    const int placed = m_counts.repeaters - m_counts.freeRepeaters;
    for (int i = 0; i < m_counts.repeaters; ++i) {
        const int id = ++m_nextId;
        const Family& family = m_random.Pick(kRepeaterFamilies);
        if (!Equipment(id, 3, family, QStringLiteral("Repeater %1").arg(i + 1, 3, 10, QLatin1Char('0'))))
            return false;
        const bool measured = m_random.Chance(60);
        const bool paired = m_random.Chance(80);
        if (!rows.Row({id, family.id, Null, Null, Null,
                       m_random.Chance(20) ? QVariant(QStringLiteral("Pole")) : Null, Null,
                       measured ? Rssi() : Null, measured ? 1 : 0, measured ? Date() : Null,
                       QString::asprintf("R%07d", i + 1), Null, paired ? 1 : 0, paired ? Date() : Null}))
            return false;
        if (i >= placed) {
            m_freeRepeaters.push_back(id);
            continue;
        }
        const int parent = i % int(m_parents.size());
        AddRelay(size_t(parent), id);
        // A repeater heard by two parents relays for both, with a line and its own path in each.
        if (m_random.Chance(m_counts.repeatersForTwoParents)) {
            const int other = OtherParent(parent);
            if (other >= 0) AddRelay(size_t(other), id);
        }
    }
    return true;
}

// Each parent's repeaters relay one another in a line of up to three, so that a route through the
// last of a line has as many hops as the line is long.
void Generator::AddRelay(size_t parent, int id)
{
    std::vector<Relay>& relays = m_relays[parent];
    Relay relay;
    relay.id = id;
    if (!relays.empty() && relays.back().chain.size() < 3) relay.chain = relays.back().chain;
    relay.chain.push_back(id);
    relays.push_back(relay);
}

bool Generator::Modules()
{
    Inserter rows(
        m_db, "MODULES_FINAUX",
        "MFX_EQP_ID,MFX_FMF_ID,MFX_EPL_ID,MFX_ACCESS_LEVEL_ID,MFX_CODE,MFX_COUR,MFX_NIVEAU,MFX_PORTE,"
        "MFX_PORTE_INT,MFX_INTERN_RSSI,MFX_INT_RSSI_MAJ,MFX_DATE_RSSI_MAJ,MFX_CONF_MAJ,MFX_DATE_CONF_MAJ,"
        "MFX_ID_EQUIPEMENT,MFX_APERE,MFX_DATE_APERAGE,MFX_OP_MODE,MFX_NB_TOU_BUCKETS,MFX_TOU_BUCKET_N1,"
        "MFX_TOU_BUCKET_N2,MFX_TOU_BUCKET_N3,MFX_TOU_BUCKET_N4,MFX_TOU_BUCKET_N5,MFX_TOU_BUCKET_N6,MFX_RSSI,"
        "MFX_PROFILE,MFX_ALARMS_TIME_AFFECTATION,MFX_FRIENDLY_NAME,MFX_ALARM_STATUS,MFX_DATALOG_PERIOD,"
        "MFX_DATALOG_START_HOUR,MFX_DATALOG_START_MINUTE,MFX_DATALOG_DAY,MFX_DATALOG_TIME");
    Inserter meters(
        m_db, "MATERIELS",
        "MTS_MFX_EQP_ID,MTS_EPL_ID,MTS_TNG_ID,MTS_TRN_ID,MTS_STM_ID,MTS_COM_ID,MTS_TEN_ID,"
        "MTS_EUD_ID,MTS_REF,MTS_LIBELLE,MTS_INDEX,MTS_APPAIRE,MTS_DATE_APPAIRAGE,MTS_POIDS_IMPULSION,"
        "MTS_DATE_CRE,MTS_USER_CRE,MTS_ORDER_NUMBER");
    if (!rows.Prepare() || !meters.Prepare()) return false;
    // The free modules are spread over the id range rather than kept at its end.
    const int stride = std::max(1, m_counts.modules / std::max(1, m_counts.freeModules));
    int freeSoFar = 0;
    for (int i = 0; i < m_counts.modules; ++i) {
        const int id = ++m_nextId;
        const Family& family = m_random.Pick(kModuleFamilies);
        if (!Equipment(id, 2, family, QStringLiteral("Module %1").arg(i + 1, 5, 10, QLatin1Char('0'))))
            return false;
        const bool measured = m_random.Chance(70);
        const bool configured = m_random.Chance(60);
        const bool paired = m_random.Chance(85);
        const bool datalog = family.id == 7 || m_random.Chance(20);
        // The newer pulse counters keep time-of-use buckets; the table has room for six.
        const int buckets = family.inputs == 4 && m_random.Chance(30) ? m_random.Between(1, 6) : 0;
        QVariantList values = {
            id,
            family.id,
            m_random.Between(1, kLocations),
            m_random.Between(1, 4),
            m_random.Chance(20) ? QVariant(QStringLiteral("B%1").arg(m_random.Below(900))) : Null,
            Null,
            m_random.Chance(40) ? QVariant(QString::number(m_random.Between(-2, 12))) : Null,
            m_random.Chance(30) ? QVariant(QString::number(m_random.Between(1, 60))) : Null,
            Null,
            measured ? QVariant(double(m_random.Between(20, 32))) : Null,
            measured ? 1 : 0,
            measured ? Date() : Null,
            configured ? 1 : 0,
            configured ? Date() : Null,
            QString::asprintf("M%07d", i + 1),
            paired ? 1 : 0,
            paired ? Date() : Null,
            Null,
            buckets > 0 ? QVariant(buckets) : Null};
        for (int b = 1; b <= 6; ++b)
            values << (b <= buckets ? QVariant(m_random.Between(0, 23)) : Null);
        values << Rssi() << Null << Null
               << (m_random.Chance(30) ? QVariant(QStringLiteral("Flat %1").arg(m_random.Between(1, 80)))
                                       : Null)
               << Null;
        if (datalog)
            values << m_random.Between(1, 4) << m_random.Between(0, 23) << m_random.Below(4) * 15
                   << m_random.Between(1, 28) << m_random.Between(1, 60);
        else
            values << Null << Null << Null << Null << Null;
        if (!rows.Row(values)) return false;

        // One meter per input the family has, up to all of them.
        const int count = m_random.Between(1, family.inputs);
        const bool encoder = family.id == 17 || family.id == 18;
        for (int m = 0; m < count; ++m) {
            const bool meterPaired = m_random.Chance(85);
            if (!meters.Row({id, m_random.Between(1, kLocations), m_random.Between(1, 3),
                             m_random.Between(1, kRounds), m_random.Chance(95) ? 1 : 2,
                             m_random.Between(1, kTowns), encoder ? kEncoderTypes[m_random.Below(5)] : -1, -1,
                             QString::asprintf("W%08d", ++m_meterRef),
                             QStringLiteral("Meter %1%2").arg(i + 1).arg(QChar(QLatin1Char('A' + m))),
                             QString(QChar(QLatin1Char('A' + m))), meterPaired ? 1 : 0,
                             meterPaired ? Date() : Null, kPulseWeights[m_random.Below(16)], Date(),
                             QStringLiteral("installer"), m + 1}))
                return false;
        }

        Device module;
        module.id = id;
        const bool free = freeSoFar < m_counts.freeModules && i % stride == stride / 2;
        if (free) ++freeSoFar;
        module.parent = free ? -1 : m_random.Below(int(m_parents.size()));
        if (!free && m_random.Chance(m_counts.modulesUnderTwoParents))
            module.second = OtherParent(module.parent);
        m_modules.push_back(module);
    }
    return true;
}

// The hops of a module's route under a parent: none, or a line of its relays, and now and then an
// end module of that parent as the last hop.
std::vector<int> Generator::Route(int parent, int end)
{
    const std::vector<Relay>& relays = m_relays[size_t(parent)];
    std::vector<int> hops;
    if (!relays.empty() && !m_random.Chance(25))
        hops = relays[size_t(m_random.Below(int(relays.size())))].chain;
    const std::vector<int>& neighbours = m_assigned[size_t(parent)];
    if (!neighbours.empty() && m_random.Chance(m_counts.routesThroughModules)) {
        const int relay = neighbours[size_t(m_random.Below(int(neighbours.size())))];
        if (relay != end) hops.push_back(relay);
    }
    return hops;
}

bool Generator::Paths()
{
    Inserter paths(m_db, "CHEMIN_RESEAU",
                   "CHR_ID,CHR_CCR_EQP_ID,CHR_MFX_EQP_ID,CHR_RSSI_MF,CHR_RSSI_MAJ_MF,CHR_DATE_RSSI_MAJ_MF");
    Inserter hops(m_db, "CHEMIN_REPETEUR",
                  "CRP_EQP_ID,CRP_CHR_ID,CRP_RSSI,CRP_RSSI_MAJ,CRP_DATE_RSSI_MAJ,CRP_NIVEAU");
    if (!paths.Prepare() || !hops.Prepare()) return false;

    struct Path
    {
        int parent;
        int end; // 0: a repeater's own path, without end equipment
        std::vector<int> hops;
    };
    std::vector<Path> all;
    // Every placed repeater has its own path under each parent it relays for: no end equipment, its
    // line of relays as hops.
    for (size_t p = 0; p < m_relays.size(); ++p)
        for (const Relay& relay : m_relays[p])
            all.push_back({int(p), 0, relay.chain});
    std::vector<int> assigned;
    m_assigned.assign(m_parents.size(), {});
    for (size_t m = 0; m < m_modules.size(); ++m) {
        if (m_modules[m].parent < 0) continue;
        assigned.push_back(int(m));
        m_assigned[size_t(m_modules[m].parent)].push_back(m_modules[m].id);
    }
    // Every assigned module has one path under its parent and one under its second parent if it
    // has one; the rest of the paths are further routes of modules picked at random, under either.
    for (const int m : assigned) {
        const Device& module = m_modules[size_t(m)];
        all.push_back({module.parent, module.id, Route(module.parent, module.id)});
        if (module.second >= 0) all.push_back({module.second, module.id, Route(module.second, module.id)});
    }
    const int further = assigned.empty() ? 0 : m_counts.paths - int(all.size());
    for (int n = 0; n < further; ++n) {
        const Device& module = m_modules[size_t(assigned[size_t(m_random.Below(int(assigned.size())))])];
        const int parent = module.second >= 0 && m_random.Chance(50) ? module.second : module.parent;
        all.push_back({parent, module.id, Route(parent, module.id)});
    }
    // Stored paths come in the order the network was surveyed, not grouped by parent.
    std::shuffle(all.begin(), all.end(), m_random.Engine());

    int chrId = 0;
    for (const Path& path : all) {
        ++chrId;
        const bool measured = path.end != 0 && m_random.Chance(70);
        if (!paths.Row({chrId, m_parents[size_t(path.parent)], path.end != 0 ? QVariant(path.end) : Null,
                        path.end != 0 ? Rssi() : QVariant(0.0), measured ? 1 : 0, measured ? Date() : Null}))
            return false;
        for (size_t h = 0; h < path.hops.size(); ++h) {
            const bool hopMeasured = m_random.Chance(70);
            if (!hops.Row({path.hops[h], chrId, Rssi(), hopMeasured ? 1 : 0, hopMeasured ? Date() : Null,
                           int(h) + 1}))
                return false;
        }
    }
    return true;
}

bool Generator::Run()
{
    m_equipment = std::make_unique<Inserter>(
        m_db, "EQUIPEMENTS",
        "EQP_ID,EQP_SCT_ID,EQP_TEQ_ID,EQP_COM_ID,EQP_STA_ID,EQP_TRN_ID,EQP_ADRESSE_RADIO,EQP_NOM,"
        "EQP_NUM_VOIE,EQP_ADRESSE,EQP_CODE_POSTAL,EQP_X_GPS,EQP_Y_GPS,EQP_COMM,EQP_DATE_CRE,EQP_DATE_MODIF,"
        "EQP_USER_CRE,EQP_USER_MODIF,EQP_SDP_INIT_SEARCH,EQP_SDP_F_MIN_QoS,EQP_SDP_F_MAX_TRY,"
        "EQP_SDP_F_RSSI_STEP,EQP_SDP_U_MIN_QoS,EQP_SDP_U_MAX_TRY,EQP_SDP_U_RSSI_STEP,EQP_SDP_MAX_HOP,"
        "EQP_SDP_MAX_ROUT_DEV,EQP_SDP_CHK_ALIVE_PER,EQP_SDP_CLS_DEVICE,EQP_SDP_MAJ,EQP_SDP_DATE_MAJ");
    return m_equipment->Prepare() && References() && Concentrators() && RootHubs() && Repeaters() &&
           Modules() && Paths();
}

bool Build(const QString& delivered, const QString& output, const Counts& counts)
{
    const QString temporary = output + QStringLiteral(".part");
    QFile::remove(temporary);
    if (!QDir().mkpath(QFileInfo(output).absolutePath()))
        return Fail(QStringLiteral("cannot create the folder"));
    if (!QFile::copy(delivered, temporary)) return Fail(QStringLiteral("cannot copy ") + delivered);
    // The delivered file may come read-only from the build; the copy is ours.
    QFile::setPermissions(temporary, QFile::permissions(temporary) | QFileDevice::WriteOwner);
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConnection);
        db.setDatabaseName(temporary);
        if (!db.open()) return Fail(db.lastError().text());
        {
            QSqlQuery q(db);
            // Nothing is worth keeping if the run stops half-way: the file is only renamed at the end.
            ok = q.exec(QStringLiteral("PRAGMA synchronous=OFF")) && db.transaction();
            if (!ok) Fail(db.lastError().text());
            Generator generator(db, counts);
            ok = ok && generator.Run();
            if (ok && !db.commit()) ok = Fail(db.lastError().text());
            if (!ok) db.rollback();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(kConnection);
    if (!ok) {
        QFile::remove(temporary);
        return false;
    }
    QFile::remove(output);
    if (!QFile::rename(temporary, output)) return Fail(QStringLiteral("cannot write ") + output);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments().mid(1);
    Counts counts;
    if (args.size() >= 2 && args.first() == QLatin1String("--scale")) {
        bool ok = false;
        const double factor = args.at(1).toDouble(&ok);
        if (!ok || factor <= 0 || factor > 10) {
            std::fprintf(stderr, "orvalis_makenetwork: the scale is a number above 0, at most 10\n");
            return 2;
        }
        counts.Scale(factor);
        args = args.mid(2);
    }
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: orvalis_makenetwork [--scale F] DELIVERED OUTPUT\n");
        return 2;
    }
    return Build(args.at(0), args.at(1), counts) ? 0 : 1;
}

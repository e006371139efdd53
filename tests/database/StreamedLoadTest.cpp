#include "NetworkFixture.h"

#include "core/colErreurs.h"
#include "database/DatabaseConnection.h"
#include "database/ModuleFinalBatch.h"
#include "database/Recordset.h"
#include "database/RowSource.h"
#include "database/mdlCollectionsFunctionsLoading.h"
#include "database/mdlDatabaseFunctions.h"
#include "database/mdlDatabaseFunctionsNetwork.h"
#include "model/ColCheminRepeteurs.h"
#include "model/clsConcentrateur.h"
#include "model/clsMateriel.h"
#include "model/clsModuleFinal.h"
#include "model/clsNodarraDB.h"
#include "model/clsRepeteur.h"
#include "model/colCheminReseaux.h"
#include "model/colConcentrateurs.h"
#include "model/colFlexGrids.h"
#include "model/colMateriels.h"

#include "model/colModulesFinaux.h"
#include "model/colNodarrasBD.h"
#include "model/colRepeteurs.h"
#include "model/mdlFunctions.h"
#include "model/mdlLorvane.h"

#include <functional>
#include <utility>

using dbtest::NetworkTest;
namespace db = mdlDatabaseFunctions;

namespace {

QString Number(double d)
{
    return QString::number(d, 'g', 17);
}

// Every member the end-module loader fills, one "name=value" a member, then each meter's.
QStringList Describe(const clsModuleFinal& m)
{
    QStringList lines = dbtest::DescribeEquipement(m);
    lines += {dbtest::PointerText(m.FamilleHardware.get()),
              dbtest::PointerText(m.emplacement.get()),
              m.strCodeEntree,
              m.strCour,
              m.strNiveau,
              m.strPorte,
              m.strPorteInterieure,
              Number(m.sinRSSI),
              Number(m.sinInterRSSI),
              QString::number(m.blnIntRSSIMaj),
              m.strDateRSSIMAJ,
              QString::number(m.blnConfMaj),
              m.strDateConfMaj,
              m.strIdEquipement,
              QString::number(m.blnApere),
              m.strDateApere,
              m.strOperationMode,
              dbtest::PointerText(m.AccessLevel.get()),
              m.strAlarmsTimeAffectation,
              m.strFriendlyName,
              m.strAlarmStatus,
              QString::number(m.intDatalogPeriod),
              QString::number(m.intDatalogStartHour),
              QString::number(m.intDatalogStartMinute),
              QString::number(m.intDatalogDay),
              QString::number(m.intDatalogTime),
              QString::number(m.intTOUBucketsNr),
              m.strProfile,
              QString::number(m.blnHasZentors)};
    for (int i = 1; i <= 6; ++i) {
        qint16 bucket = 0;
        m.intTOUBucket(i, bucket);
        lines.append(QString::number(bucket));
    }
    if (!m.Materiels) return lines;
    for (const auto& t : m.Materiels->NewEnum())
        lines += {QStringLiteral("meter"),
                  QString::number(t->Identifiant),
                  dbtest::PointerText(t->Statut.get()),
                  QString::number(t->TourneeID),
                  dbtest::PointerText(t->ParentModuleFinal.lock().get()) == dbtest::PointerText(&m)
                      ? QStringLiteral("own")
                      : QStringLiteral("other"),
                  t->Reference,
                  t->Libelle,
                  t->Index,
                  QString::number(t->Appaire),
                  t->Date_Appairage,
                  Number(t->PoidsImpulsion),
                  t->strElectrovanneEau,
                  t->strElectrovanneGaz,
                  QString::number(t->intOrderNumber),
                  t->strZentorRadioAddress,
                  QString::number(t->intZentorNbRepeaters),
                  t->strZentorRepeater1,
                  t->strZentorRepeater2,
                  t->strZentorRepeater3,
                  t->ZentorIndex,
                  QString::number(t->lngTypeEncoderID),
                  QString::number(t->lngEncoderUnitID)};
    return lines;
}

// What a batch gives for each id in turn: whether it answered, the outcome, the module's members
// and the records of a row that failed.
QStringList LoadAll(const QList<qint32>& ids)
{
    ModuleFinalBatch batch;
    for (const qint32 id : ids)
        batch.Want(id);
    QStringList seen;
    for (const qint32 id : ids) {
        std::shared_ptr<clsModuleFinal> module;
        bool result = false;
        colErreurs errors;
        const bool answered = batch.Take(id, module, result, errors);
        seen.append(QStringLiteral("id %1: answered %2, result %3, errors: %4")
                        .arg(id)
                        .arg(answered)
                        .arg(result)
                        .arg(errors.GetString()));
        if (module) seen += Describe(*module);
    }
    return seen;
}

// What the load gives read through a snapshot of the rows, then streamed from the statement.
std::pair<QStringList, QStringList> SnapshotThenStreamed(const std::function<QStringList()>& load)
{
    DatabaseConnection::SetRowsThroughSnapshot(true);
    const QStringList snapshot = load();
    DatabaseConnection::SetRowsThroughSnapshot(false);
    return {snapshot, load()};
}

} // namespace

class StreamedLoad : public NetworkTest
{
protected:
    void SetUp() override
    {
        NetworkTest::SetUp();
        LoadReferenceLists();
    }
    void TearDown() override
    {
        DatabaseConnection::SetRowsThroughSnapshot(false);
        NetworkTest::TearDown();
    }

    // The module's rows given the raw values, written past the program's conversions.
    qint32 Module(const char* equipment, const char* module)
    {
        ++m_count;
        const qint32 id = AddModule(QStringLiteral("0360000000%1").arg(m_count, 2, 10, QLatin1Char('0')),
                                    QStringLiteral("M%1").arg(m_count));
        if (*equipment)
            SideStatement(QStringLiteral("UPDATE EQUIPEMENTS SET %1 WHERE EQP_ID=%2")
                              .arg(QLatin1String(equipment))
                              .arg(id));
        if (*module)
            SideStatement(QStringLiteral("UPDATE MODULES_FINAUX SET %1 WHERE MFX_EQP_ID=%2")
                              .arg(QLatin1String(module))
                              .arg(id));
        return id;
    }
    void Meter(qint32 module, const char* index, const char* columns)
    {
        AddMeter(module, QLatin1String(index), QStringLiteral("ref ") + QLatin1String(index));
        if (*columns)
            SideStatement(QStringLiteral("UPDATE MATERIELS SET %1 WHERE MTS_MFX_EQP_ID=%2 AND MTS_INDEX='%3'")
                              .arg(QLatin1String(columns))
                              .arg(module)
                              .arg(QLatin1String(index)));
    }

private:
    int m_count = 0;
};

// The rows are read straight from the engine now, where a snapshot of the whole result held them
// before: every member must come out as it did, values of every kind, Nulls and failures included.
TEST_F(StreamedLoad, EveryMemberIsFilledAsFromASnapshotOfTheRows)
{
    QList<qint32> ids;
    ids.append(Module("EQP_DATE_CRE='2024-03-05 14:30:00', EQP_DATE_MODIF='2024-03-05 00:00:00', "
                      "EQP_SDP_DATE_MAJ='2024-01-02 03:04:05', EQP_X_GPS='45.125', EQP_COMM='é à ç', "
                      "EQP_SDP_INIT_SEARCH=1, EQP_SDP_F_MIN_QoS=7, EQP_SDP_MAJ=0, EQP_USER_CRE=''",
                      "MFX_RSSI=12.5, MFX_INTERN_RSSI=-3.25, MFX_INT_RSSI_MAJ=1, "
                      "MFX_DATE_RSSI_MAJ='2023-12-31 23:59:59', MFX_NB_TOU_BUCKETS=3, MFX_TOU_BUCKET_N1=4, "
                      "MFX_TOU_BUCKET_N2=5, MFX_TOU_BUCKET_N3=6, MFX_DATALOG_PERIOD=15, MFX_PROFILE='<p/>', "
                      "MFX_FRIENDLY_NAME='Kitchen'"));
    Meter(ids.last(), "A",
          "MTS_DATE_APPAIRAGE='2022-06-07 08:09:10', MTS_APPAIRE=1, MTS_POIDS_IMPULSION=0.001, "
          "MTS_ORDER_NUMBER=3, ZQK_RADIO_ADDRESS='0370AABBCCDD', ZQK_NB_REPETEURS=2, MTS_TEN_ID=4");
    Meter(ids.last(), "B", "MTS_DATE_APPAIRAGE='typed by hand', MTS_LIBELLE=NULL, MTS_POIDS_IMPULSION=10");
    // Nulls everywhere a row may hold them.
    ids.append(
        Module("EQP_NOM=NULL, EQP_DATE_CRE=NULL, EQP_SDP_DATE_MAJ=NULL, EQP_COM_ID=NULL, EQP_SDP_MAJ=NULL",
               "MFX_RSSI=NULL, MFX_DATE_RSSI_MAJ=NULL, MFX_NB_TOU_BUCKETS=NULL, MFX_PROFILE=NULL, "
               "MFX_EPL_ID=NULL, MFX_DATALOG_DAY=NULL"));
    Meter(ids.last(), "A", "MTS_REF=NULL, MTS_DATE_APPAIRAGE=NULL, MTS_ID=MTS_ID, MTS_STM_ID=NULL");
    // Values of another kind than their column's.
    ids.append(Module("EQP_DATE_CRE='not a date', EQP_SDP_DATE_MAJ='soon', EQP_NOM=42, "
                      "EQP_DATE_MODIF='1899-12-30 08:03:09', EQP_SDP_INIT_SEARCH=0.6",
                      "MFX_RSSI=7, MFX_CONF_MAJ=2, MFX_CODE=12.5, MFX_DATE_CONF_MAJ='2009-07-05 12:00:00'"));
    // Rows that fail: a module whose number does not convert, a meter whose one does not.
    ids.append(Module("", "MFX_DATALOG_PERIOD='abc'"));
    ids.append(Module("", "MFX_DATALOG_DAY=70000"));
    ids.append(Module("", ""));
    Meter(ids.last(), "A", "MTS_ORDER_NUMBER='x'");
    Meter(ids.last(), "B", "");
    ids.append(Module("", ""));
    Meter(ids.last(), "A", "MTS_ORDER_NUMBER=1");
    ids.append(99999); // no such module

    const auto [snapshot, streamed] = SnapshotThenStreamed([&] { return LoadAll(ids); });
    EXPECT_EQ(streamed, snapshot);
    // The table reached what it means to: dates written out, failures recorded, a missing module.
    const QString all = snapshot.join(QLatin1Char('\n'));
    EXPECT_TRUE(all.contains(QStringLiteral("3/5/2024 2:30:00 PM"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("6/7/2022 8:09:10 AM")));
    EXPECT_TRUE(all.contains(QStringLiteral("typed by hand")));
    EXPECT_TRUE(all.contains(QStringLiteral("not a date")));
    EXPECT_EQ(all.count(QStringLiteral("result 0")), 3) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("id 99999: answered 1, result 1")));
}

// Numbers read straight from the engine, at the edges of their members and just past them: each
// member holds what the conversions gave, and a number that does not fit fails its row as before.
TEST_F(StreamedLoad, NumbersAtTheEdgesOfTheirMembersReadAsFromASnapshot)
{
    QList<qint32> ids;
    const char* const modules[] = {
        "MFX_DATALOG_PERIOD=32767, MFX_DATALOG_START_HOUR=-32768, MFX_RSSI=3.4028234e38, "
        "MFX_INTERN_RSSI=-0.0, MFX_INT_RSSI_MAJ=-1, MFX_CONF_MAJ=0.4, MFX_NB_TOU_BUCKETS=6",
        "MFX_DATALOG_PERIOD=32768",
        "MFX_DATALOG_START_HOUR=-32769",
        "MFX_DATALOG_PERIOD=12.5, MFX_DATALOG_DAY=13.5, MFX_RSSI=7",
        "MFX_RSSI=1e39",
        "MFX_INTERN_RSSI=-1e39",
        "MFX_DATALOG_PERIOD='7', MFX_RSSI='2.5'",
    };
    for (const char* module : modules)
        ids.append(Module("EQP_SDP_F_MIN_QoS=-1, EQP_SDP_MAJ=5", module));
    Meter(ids.first(), "A", "MTS_ORDER_NUMBER=2147483647, MTS_TRN_ID=-2147483648, MTS_POIDS_IMPULSION=7");
    Meter(ids.first(), "B", "MTS_ORDER_NUMBER=2147483648");
    Meter(ids.at(1), "A", "MTS_POIDS_IMPULSION=1e308, MTS_TEN_ID=-2147483649");

    const auto [snapshot, streamed] = SnapshotThenStreamed([&] { return LoadAll(ids); });
    EXPECT_EQ(streamed, snapshot);
    const QString all = snapshot.join(QLatin1Char('\n'));
    // The rows past an edge failed, the first module by its second meter; the others were read.
    EXPECT_EQ(all.count(QStringLiteral("result 0")), 5) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("32767"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("2147483647")));
}

// The whole end-module list of start-up, both ways: the same modules, each with the same members.
TEST_F(StreamedLoad, TheModuleListLoadsTheSameBothWays)
{
    const qint32 parent = AddConcentrateur(QStringLiteral("010000000C01"), QStringLiteral("C1"));
    for (int i = 0; i < 30; ++i) {
        const qint32 id = Module(i % 3 ? "EQP_DATE_CRE='2024-03-05 14:30:00'" : "EQP_DATE_CRE=NULL",
                                 i % 2 ? "MFX_RSSI=1.5" : "MFX_RSSI=NULL");
        Meter(id, "A", i % 4 ? "MTS_DATE_APPAIRAGE='2022-06-07 08:09:10'" : "");
        AddPath(parent, id);
    }
    const auto load = [] {
        QStringList seen;
        EXPECT_TRUE(mdlDatabaseFunctions::LoadAllModulesFinaux(QString()));
        for (const auto& module : mdlFunctions::AllModulesFinaux()->NewEnum())
            seen += Describe(*module);
        return seen;
    };
    const auto [snapshot, streamed] = SnapshotThenStreamed(load);
    EXPECT_EQ(streamed, snapshot);
    EXPECT_EQ(snapshot.count(QStringLiteral("meter")), 30);
}

// A visitor may run the very statement it is handed rows of, and may stop: the rows it was handed
// are all there, in order, and a stop is no failure of the engine.
TEST_F(StreamedLoad, AVisitorMayRunTheSameStatementAndMayStop)
{
    for (int i = 0; i < 3; ++i)
        Module("", "");
    const QString sql = QStringLiteral("SELECT EQP_ID FROM EQUIPEMENTS ORDER BY EQP_ID");
    const Recordset all = Query(sql);
    QList<qint32> expected;
    for (Recordset rs = all; !rs.Eof(); rs.MoveNext())
        expected.append(rs.Fields(0).toInt());
    ASSERT_GE(expected.size(), 3);

    colErreurs errors;
    QList<qint32> seen;
    const bool ok = mdlDatabaseFunctions::ForEachQueryRow(sql, errors, nullptr, [&](const RowSource& row) {
        QVariant scratch;
        seen.append(row.FieldRef(0, scratch)->toInt());
        Recordset inner;
        EXPECT_TRUE(mdlDatabaseFunctions::ExecuteQueryString(sql, errors, &inner));
        EXPECT_EQ(inner.RecordCount(), expected.size());
        return true;
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(seen, expected);

    int visited = 0;
    EXPECT_FALSE(mdlDatabaseFunctions::ForEachQueryRow(sql, errors, nullptr,
                                                       [&](const RowSource&) { return ++visited < 2; }));
    EXPECT_EQ(visited, 2);
    EXPECT_EQ(errors.Count(), 0) << errors.GetString().toStdString();
    // The statement was left at its start: it runs whole again.
    seen.clear();
    EXPECT_TRUE(mdlDatabaseFunctions::ForEachQueryRow(sql, errors, nullptr, [&](const RowSource& row) {
        QVariant scratch;
        seen.append(row.FieldRef(0, scratch)->toInt());
        return true;
    }));
    EXPECT_EQ(seen, expected);
}

namespace {

// A device as its kind and id, the same whichever load made its object.
QString Device(const ObjectRef& device)
{
    if (!device) return QStringLiteral("none");
    const char* kind = std::dynamic_pointer_cast<clsModuleFinal>(device) ? "module"
                       : std::dynamic_pointer_cast<clsRepeteur>(device)  ? "repeater"
                       : mdlLorvane::AsNodarraDB(device)                 ? "hub"
                                                                         : "other";
    const EquipementRef face = mdlLorvane::EquipementOf(device);
    return QStringLiteral("%1 %2").arg(QLatin1String(kind)).arg(face ? face->lngEquipementId : 0);
}

// Every member the path loader fills, parent by parent, then what the loads put in the global
// collections, in their order.
QStringList DescribePaths(const QString& parent, const std::shared_ptr<colCheminReseaux>& paths)
{
    QStringList lines = {parent};
    if (!paths) return lines + QStringList{QStringLiteral("no paths")};
    for (const auto& path : paths->NewEnum()) {
        lines += {QStringLiteral("path %1").arg(path->intChrId), Device(path->GetEquipementFinalReal()),
                  Number(path->sinRSSIMf), QString::number(path->blnRSSIMajMf), path->strDateRSSIMajMf};
        if (!path->CheminRepeteurs) continue;
        for (const auto& hop : path->CheminRepeteurs->NewEnum())
            lines += {QStringLiteral("hop %1").arg(hop->intNiveau), Device(hop->objEquipementReal()),
                      Number(hop->sinRSSI), QString::number(hop->blnRSSiMAJ), hop->strDateRSSIMAJ};
    }
    return lines;
}

template <typename Collection> QStringList Order(const char* name, const std::shared_ptr<Collection>& items)
{
    QStringList lines = {QLatin1String(name)};
    for (const auto& item : items->NewEnum())
        lines.append(Device(item));
    return lines;
}

} // namespace

// Every parent's paths are read straight from the engine now: the same paths, hops, devices and
// members as through a snapshot, and the same objects put in the collections in the same order.
TEST_F(StreamedLoad, EveryParentsPathsLoadTheSameBothWays)
{
    const qint32 c1 = AddConcentrateur(QStringLiteral("010000000C01"), QStringLiteral("C1"));
    const qint32 c2 = AddConcentrateur(QStringLiteral("010000000C02"), QStringLiteral("C2"));
    const qint32 root = AddHub(QStringLiteral("011C000000A1"), QStringLiteral("H"), 1);
    const qint32 relayHub = AddHub(QStringLiteral("011C000000A2"), QStringLiteral("relay hub"), 0);
    const qint32 r1 = AddRepeater(QStringLiteral("031500000001"), QStringLiteral("R1"));
    const qint32 r2 = AddRepeater(QStringLiteral("031500000002"), QStringLiteral("R2"));
    AddRepeater(QStringLiteral("031500000003"), QStringLiteral("free"));
    QList<qint32> modules;
    for (int i = 0; i < 12; ++i) {
        modules.append(Module(i % 3 ? "EQP_DATE_CRE='2024-03-05 14:30:00'" : "", ""));
        AddMeter(modules.last(), QStringLiteral("A"), QStringLiteral("ref"));
    }
    // Dates of every form a path and a hop hold: stored dates, text typed by hand, Null.
    const char* const dates[] = {"'2024-03-05 14:30:00'", "'2022-06-07 08:09:10'", "'typed by hand'", "NULL"};
    for (int i = 0; i < 10; ++i) {
        const qint32 parent = i < 4 ? c1 : i < 8 ? c2 : root;
        const qint32 path = AddPath(parent, modules.at(i), 1.5 * i, i % 2);
        SideStatement(QStringLiteral("UPDATE CHEMIN_RESEAU SET CHR_DATE_RSSI_MAJ_MF=%1 WHERE CHR_ID=%2")
                          .arg(QLatin1String(dates[i % 4]))
                          .arg(path));
        // Hops through repeaters, a relay hub and an end module, out of their order of levels.
        if (i % 4 == 1) AddHop(path, r1, 2, -70.25);
        if (i % 3 != 2) AddHop(path, i % 2 ? r2 : relayHub, 1, -81);
        if (i >= 6) AddHop(path, modules.at(11 - i % 2), 3);
        SideStatement(QStringLiteral("UPDATE CHEMIN_REPETEUR SET CRP_DATE_RSSI_MAJ=%1 WHERE CRP_CHR_ID=%2")
                          .arg(QLatin1String(dates[(i + 1) % 4]))
                          .arg(path));
    }
    // One module under two parents, one path without end equipment.
    AddPath(c2, modules.at(0));
    AddHop(AddPath(c1, 0), r2, 1);

    const auto load = [&] {
        mdlFunctions::CreateGlobalCollections();
        colFlexGrids grids;
        colErreurs errors;
        EXPECT_TRUE(mdlCollectionsFunctions::InitAllCollections(grids, errors))
            << errors.GetString().toStdString();
        QStringList seen;
        for (const auto& concentrator : mdlFunctions::Concentrateurs()->NewEnum()) {
            EXPECT_TRUE(db::GetAllCheminsReseaux(concentrator, errors)) << errors.GetString().toStdString();
            seen += DescribePaths(concentrator->strNom, concentrator->CheminsReseaux);
        }
        for (const auto& hub : mdlFunctions::Nodarras()->NewEnum()) {
            EXPECT_TRUE(db::GetAllCheminsReseaux(hub, errors)) << errors.GetString().toStdString();
            seen += DescribePaths(hub->Equipement()->strNom, hub->CheminsReseaux);
        }
        const auto unassigned = mdlFunctions::UnassignedConcentrator();
        EXPECT_TRUE(db::GetAllCheminsReseaux(unassigned, errors)) << errors.GetString().toStdString();
        seen += DescribePaths(QStringLiteral("unassigned"), unassigned->CheminsReseaux);
        seen += Order("modules", mdlFunctions::ModulesFinaux());
        seen += Order("repeaters", mdlFunctions::Repeteurs());
        seen += Order("relay hubs", mdlFunctions::NodarrasRep());
        seen += Order("root hubs", mdlFunctions::Nodarras());
        for (const auto& module : mdlFunctions::ModulesFinaux()->NewEnum())
            seen += {Device(module), Device(module->ParentConcentrateur)};
        EXPECT_EQ(errors.Count(), 0) << errors.GetString().toStdString();
        return seen;
    };
    const auto [snapshot, streamed] = SnapshotThenStreamed(load);
    EXPECT_EQ(streamed, snapshot);
    // The table reached what it means to.
    const QString all = snapshot.join(QLatin1Char('\n'));
    EXPECT_TRUE(all.contains(QStringLiteral("3/5/2024 2:30:00 PM"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("typed by hand")));
    EXPECT_TRUE(all.contains(QStringLiteral("hub %1").arg(relayHub)));
    EXPECT_TRUE(all.contains(QStringLiteral("hop 3\nmodule %1").arg(modules.at(11))));
    EXPECT_TRUE(all.contains(QStringLiteral("hop 2\nrepeater %1").arg(r1)));
    EXPECT_EQ(all.count(QStringLiteral("path ")), 15) << all.toStdString();
}

// Writer faults found from outside: a relay's own path that outlived it, a rolled-back add that
// kept its new id, a trace switch read at every statement, and a parent row that could not be
// read reported as a missing parent.
#include "DeviceWriterFixture.h"
#include "RegistrationFixture.h"

#include "core/mdlMain.h"
#include "database/ConcentrateurWriters.h"
#include "database/ModuleFinalWriters.h"
#include "database/NodarraWriters.h"
#include "database/RepeteurWriters.h"
#include "model/mdlFunctions.h"

#include <QFile>

#include <functional>

namespace db = mdlDatabaseFunctions;

namespace {

class WriterFaultsTest : public dbtest::DeviceWriterTest
{
protected:
    qint32 OwnPathOf(qint32 relay)
    {
        return Scalar(QStringLiteral("SELECT CRP_CHR_ID FROM CHEMIN_REPETEUR WHERE CRP_EQP_ID=?"),
                      {Param(adInteger, relay)})
            .toInt();
    }

    // The relay as the registration leaves it when reported through a front relay: the front
    // relay at level 1 of its own path, the relay itself moved behind it.
    void RegisterThrough(qint32 relay, qint32 front)
    {
        const qint32 path = OwnPathOf(relay);
        ASSERT_NE(path, 0);
        AddHop(path, front, 1);
        Exec(QStringLiteral("UPDATE CHEMIN_REPETEUR SET CRP_NIVEAU=2 WHERE CRP_CHR_ID=? AND CRP_EQP_ID=?"),
             {Param(adInteger, path), Param(adInteger, relay)});
    }
};

struct RelayKind
{
    const char* what;
    bool hub;
};

// A relay registered through relays holds them in its own path: the path stayed behind its
// removal and, once its front relay was gone too, kept the parent from being removed (2006).
TEST_F(WriterFaultsTest, ARelaysOwnPathGoesWithItAlsoWhenItHoldsFrontRelays)
{
    for (const RelayKind& kind : {RelayKind{"repeater", false}, RelayKind{"relay hub", true}}) {
        SCOPED_TRACE(kind.what);
        colErreurs errors;
        auto concentrator = NewConcentrator(QStringLiteral("0A1400000001"));
        ASSERT_TRUE(db::ConcentrateursAddNew(concentrator, errors, 0));
        // The front relay is an end module that relays.
        auto module = NewModule(concentrator, QStringLiteral("0A1600000031"));
        ASSERT_TRUE(db::ModuleFinalAddNew(module, errors)) << errors.GetString().toStdString();

        auto repeater = NewRepeater(QStringLiteral("0A1500000011"));
        auto hub = NewHub(0, QStringLiteral("0A1C00000021"));
        ASSERT_TRUE(kind.hub ? db::NodarraAddNew(hub, errors, concentrator)
                             : db::RepeteurAddNew(repeater, concentrator, errors))
            << errors.GetString().toStdString();
        const qint32 relay = kind.hub ? hub->lngEquipementId() : repeater->lngEquipementId;
        RegisterThrough(relay, module->lngEquipementId);
        const qint32 ownPath = OwnPathOf(relay);

        // A repeater registered through the relay: the relay is a front relay of its path.
        auto behind = NewRepeater(QStringLiteral("0A1500000012"));
        ASSERT_TRUE(db::RepeteurAddNew(behind, concentrator, errors));
        RegisterThrough(behind->lngEquipementId, relay);
        const qint32 behindPath = OwnPathOf(behind->lngEquipementId);

        ASSERT_TRUE(kind.hub ? db::NodarraRemove(hub, errors) : db::RepeteurRemove(repeater, errors))
            << errors.GetString().toStdString();
        EXPECT_EQ(CountWhere("CHEMIN_RESEAU", "CHR_ID", ownPath), 0);
        EXPECT_EQ(CountWhere("CHEMIN_REPETEUR", "CRP_CHR_ID", ownPath), 0);
        // The path behind keeps its own relay; only the removed relay's hop left it.
        EXPECT_EQ(CountWhere("CHEMIN_RESEAU", "CHR_ID", behindPath), 1);
        EXPECT_EQ(CountWhere("CHEMIN_REPETEUR", "CRP_CHR_ID", behindPath), 1);
        EXPECT_EQ(CountWhere("CHEMIN_RESEAU", "CHR_MFX_EQP_ID", module->lngEquipementId), 1);

        ASSERT_TRUE(db::RepeteurRemove(behind, errors));
        ASSERT_TRUE(db::ModuleFinalRemove(module, errors)) << errors.GetString().toStdString();
        EXPECT_TRUE(db::ConcentrateurRemove(concentrator, errors)) << errors.GetString().toStdString();
        EXPECT_EQ(errors.Count(), 0);
        EXPECT_EQ(Count(QStringLiteral("CHEMIN_RESEAU")), 0);
        EXPECT_EQ(Count(QStringLiteral("CHEMIN_REPETEUR")), 0);
    }
}

struct FailedAdd
{
    const char* what;
    const char* table; // whose insert fails
    std::function<bool(const std::shared_ptr<clsConcentrateur>& parent, colErreurs& errors, qint32& id)> add;
};

// The module writer kept the new id of a rolled-back add, which another device may get next.
TEST_F(WriterFaultsTest, ARolledBackAddLeavesEveryDeviceWithTheIdItHad)
{
    constexpr qint32 kEarlierId = 4242;
    colErreurs setup;
    auto parent = NewConcentrator(QStringLiteral("0A1400000001"));
    ASSERT_TRUE(db::ConcentrateursAddNew(parent, setup, 0));
    const auto module = [](const char* failing) {
        return FailedAdd{failing, failing, [](const auto& p, colErreurs& errors, qint32& id) {
                             auto m = NewModule(p, QStringLiteral("0A1600000031"));
                             m->Materiels = std::make_shared<colMateriels>();
                             vb::Err err;
                             m->Materiels->AddElement(NewMeter(QStringLiteral("A"), QStringLiteral("REF")),
                                                      &err);
                             m->lngEquipementId = kEarlierId;
                             const bool ok = db::ModuleFinalAddNew(m, errors);
                             id = m->lngEquipementId;
                             return ok;
                         }};
    };
    const FailedAdd cases[] = {
        module("MODULES_FINAUX"),
        module("CHEMIN_RESEAU"),
        module("MATERIELS"),
        {"repeater", "REPETEURS",
         [](const auto& p, colErreurs& errors, qint32& id) {
             auto r = NewRepeater(QStringLiteral("0A1500000011"));
             r->lngEquipementId = kEarlierId;
             const bool ok = db::RepeteurAddNew(r, p, errors);
             id = r->lngEquipementId;
             return ok;
         }},
        {"hub", "NODARRAS",
         [](const auto& p, colErreurs& errors, qint32& id) {
             auto h = NewHub(0, QStringLiteral("0A1C00000021"));
             h->Equipement()->lngEquipementId = kEarlierId;
             const bool ok = db::NodarraAddNew(h, errors, p);
             id = h->lngEquipementId();
             return ok;
         }},
        {"concentrator", "CONCENTRATEURS",
         [](const auto&, colErreurs& errors, qint32& id) {
             auto c = NewConcentrator(QStringLiteral("0A1400000002"));
             c->lngEquipementId = kEarlierId;
             const bool ok = db::ConcentrateursAddNew(c, errors, 0);
             id = c->lngEquipementId;
             return ok;
         }},
    };
    const QStringList before = FullSnapshot();
    for (const FailedAdd& c : cases) {
        SCOPED_TRACE(c.what);
        FailOn(QStringLiteral("refused"), QStringLiteral("BEFORE INSERT"), QLatin1String(c.table));
        colErreurs errors;
        qint32 id = 0;
        EXPECT_FALSE(c.add(parent, errors, id));
        EXPECT_EQ(id, kEarlierId);
        EXPECT_EQ(FullSnapshot(), before);
        StopFailing(QStringLiteral("refused"));
    }
}

// Switched on while connected, the trace made every write fail with error 57: the switch is the
// one the connection was opened with until the next opening.
TEST_F(WriterFaultsTest, TheTraceFollowsTheSwitchAsItWasWhenTheConnectionOpened)
{
    const QString line = QStringLiteral("7/5/2009 8:03:09 AM : ");
    mdlFunctions::RunWithLogFile = true;
    EXPECT_EQ(Exec(QStringLiteral("DELETE FROM ZENTORS")), 0);
    EXPECT_FALSE(QFile::exists(dbtest::TracePath()));

    colErreurs errors;
    ASSERT_TRUE(db::CloseDatabaseConnection(errors));
    ASSERT_TRUE(Open());
    Exec(QStringLiteral("DELETE FROM HISTORIQUES"));
    mdlFunctions::RunWithLogFile = false;
    Exec(QStringLiteral("DELETE FROM COMMUNES WHERE COM_ID=-1"));
    ASSERT_TRUE(db::CloseDatabaseConnection(errors));
    ASSERT_TRUE(Open());
    Exec(QStringLiteral("DELETE FROM SECTEURS WHERE SCT_ID=-1"));
    EXPECT_EQ(QString::fromLatin1(testsupport::readFile(dbtest::TracePath())),
              line + QStringLiteral("DELETE FROM HISTORIQUES ()\r\n") + line +
                  QStringLiteral("DELETE FROM COMMUNES WHERE COM_ID=-1 ()\r\n"));
}

class UnreadableParentTest : public dbtest::RegistrationTest
{
};

// A parent row that is there but cannot be read was reported as no concentrator at all.
TEST_F(UnreadableParentTest, GivesTheProceduresRecordAndWritesNothing)
{
    {
        QSqlDatabase side = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("side"));
        side.setDatabaseName(path);
        ASSERT_TRUE(side.open());
        QSqlQuery q(side);
        ASSERT_TRUE(q.exec(QStringLiteral("UPDATE EQUIPEMENTS SET EQP_SCT_ID='not a number' WHERE EQP_ID=") +
                           QString::number(c1)));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("side"));

    struct Case
    {
        QString address;
        const char* procedure;
    };
    const QStringList before = FullSnapshot();
    for (const Case& c : {Case{dbtest::kM1, "AddModuleToDB"}, Case{dbtest::kR1, "AddRepeaterToDB"},
                          Case{dbtest::kH1, "AddNodarraRepToDB"}}) {
        SCOPED_TRACE(c.procedure);
        testsupport::prompts().clear();
        display.shown.clear();
        EXPECT_FALSE(Register(c.address, {}, dbtest::kC1));
        EXPECT_TRUE(testsupport::prompts().shown().isEmpty());
        EXPECT_EQ(display.descriptions(), QList<QStringList>{{vb::errorDescription(vb::errTypeMismatch)}});
        EXPECT_EQ(display.records().value(0).procedure, QLatin1String(c.procedure));
        EXPECT_EQ(display.records().value(0).module, QStringLiteral("mdlFinalModules2"));
        EXPECT_EQ(FullSnapshot(), before);
    }
}

} // namespace

// What the program starts on and exports, it imports back: each database of its
// own exports, imports back with every table's rows the same, exports again
// byte for byte, and the program starts on it again.
#include "InterchangeFixture.h"

#include "database/MaterielWriters.h"
#include "database/ModuleFinalWriters.h"
#include "database/mdlCollectionsFunctionsLoading.h"
#include "database/mdlDatabaseFunctions.h"
#include "database/mdlDatabaseFunctionsNetwork.h"
#include "database/mdlFinalModules2.h"
#include "model/clsModuleFinal.h"
#include "model/colConcentrateurs.h"
#include "model/colFlexGrids.h"
#include "model/colMateriels.h"
#include "model/colNodarrasBD.h"
#include "model/mdlFunctions.h"
#include "support/RadioFieldSupport.h"

#include <functional>

namespace ietest {
namespace {

namespace db = mdlDatabaseFunctions;

class OwnDatabasesRoundTrip : public InterchangeTest
{
protected:
    // The start's load: the collections, then every parent's paths, with nothing
    // shown.
    bool ProgramStarts()
    {
        mdlFunctions::CreateGlobalCollections();
        colErreurs errors;
        bool ok = mdlCollectionsFunctions::InitAllCollections(*mdlFunctions::FlexGrids(), errors);
        for (const auto& concentrator : mdlFunctions::Concentrateurs()->NewEnum())
            ok = ok && db::GetAllCheminsReseaux(concentrator, errors);
        for (const auto& hub : mdlFunctions::Nodarras()->NewEnum())
            ok = ok && db::GetAllCheminsReseaux(hub, errors);
        ok = ok && db::GetAllCheminsReseaux(mdlFunctions::UnassignedConcentrator(), errors);
        EXPECT_TRUE(ok) << errors.GetString().toStdString();
        EXPECT_EQ(errors.Count(), 0) << errors.GetString().toStdString();
        EXPECT_TRUE(display.shown.isEmpty()) << ShownDescriptions().join('\n').toStdString();
        return ok;
    }

    void DemoNetwork()
    {
        colErreurs errors;
        ASSERT_TRUE(testsupport::writeDemoFieldToDatabase(errors)) << errors.GetString().toStdString();
    }

    // An end module of every family registered under a gateway by the pairing's
    // writers, one of them through a repeater then taken off its path, one
    // unpaired, a meter deleted and a module removed.
    void WrittenNetwork()
    {
        namespace reg = mdlFinalModules2;
        const QString gateway = QStringLiteral("0A1400000001");
        const QString repeater = QStringLiteral("0A1500000011");
        const qint32 gatewayId = AddConcentrateur(gateway, QStringLiteral("gateway"));
        // The writers take the families and statuses the start loads.
        ASSERT_TRUE(ProgramStarts());
        reg::InitAddedEntities();
        const char* const typeBytes[] = {"05", "06", "16", "19", "22", "23", "1E", "28", "29", "30",
                                         "33", "34", "36", "37", "3A", "4B", "50", "51", "60", "67"};
        QStringList modules;
        for (const char* typeByte : typeBytes) {
            const QString address = QStringLiteral("0A%1%2")
                                        .arg(QLatin1String(typeByte))
                                        .arg(modules.size() + 1, 8, 10, QLatin1Char('0'));
            ObjectRef entity;
            ASSERT_TRUE(reg::AddEntityToNetwork(address, reg::RouteArray{QString()}, gateway, entity,
                                                QString(), nullptr, false))
                << address.toStdString();
            modules.append(address);
        }
        const QString relayed = QStringLiteral("0A1600000099");
        ObjectRef entity;
        ASSERT_TRUE(reg::AddEntityToNetwork(relayed, reg::RouteArray{QString(), repeater}, gateway, entity,
                                            QString(), nullptr, false));
        ASSERT_GT(Scalar(QStringLiteral("SELECT COUNT(*) FROM CHEMIN_REPETEUR")).toInt(), 0);
        qint32 id = 0;
        qint32 kind = 0;
        QString paths;
        ASSERT_TRUE(reg::GetEntityEqpId(repeater, id, kind));
        ASSERT_TRUE(reg::GetEntityCheminsReseaux(repeater, id, paths));
        ASSERT_TRUE(reg::RemoveEntityFromNetwork(repeater, id));
        ASSERT_TRUE(reg::CorrectCheminsReseaux(paths));
        ASSERT_TRUE(reg::UnpairModule(modules.at(1), gateway));

        colErreurs errors;
        std::shared_ptr<clsModuleFinal> module;
        ASSERT_TRUE(reg::GetEntityEqpId(modules.at(2), id, kind));
        ASSERT_TRUE(db::GetModuleFinalFromDb(id, module, errors)) << errors.GetString().toStdString();
        ASSERT_TRUE(module && module->Materiels && module->Materiels->Count() > 0);
        const auto meter = module->Materiels->NewEnum().first();
        ASSERT_TRUE(db::MaterielDelete(id, meter.get(), errors)) << errors.GetString().toStdString();
        ASSERT_TRUE(reg::GetEntityEqpId(modules.at(3), id, kind));
        ASSERT_TRUE(db::GetModuleFinalFromDb(id, module, errors)) << errors.GetString().toStdString();
        // Removed from under its parent, as the tree's removal takes it.
        ASSERT_TRUE(module);
        module->ParentConcentrateur = mdlFunctions::Concentrateurs()->ItemById(gatewayId);
        ASSERT_TRUE(module->ParentConcentrateur);
        ASSERT_TRUE(db::ModuleFinalRemove(module, errors)) << errors.GetString().toStdString();
        EXPECT_EQ(errors.Count(), 0) << errors.GetString().toStdString();
        EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM MODULES_FINAUX")).toInt(), modules.size());
        EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM CHEMIN_REPETEUR")).toInt(), 0);
        EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM REPETEURS")).toInt(), 1);
    }

    // Modules of a pulse family under one gateway, each with a meter on input A,
    // generated straight into the database: the meters have no status.
    void GeneratedNetwork(int modules)
    {
        vb::Err err;
        ASSERT_TRUE(db::BeginWriteTransaction(&err)) << err.description.toStdString();
        const qint32 gateway = AddConcentrateur(QStringLiteral("00C8000000A1"), QStringLiteral("gateway"));
        for (int i = 0; i < modules; ++i) {
            const qint32 module =
                AddModule(QStringLiteral("00162A1%1").arg(i, 5, 16, QLatin1Char('0')).toUpper(),
                          QStringLiteral("module %1").arg(i));
            AddMeter(module, QStringLiteral("A"), QStringLiteral("meter %1").arg(i));
            AddPath(gateway, module, -60 - i % 30, true);
        }
        Exec(QStringLiteral("UPDATE MATERIELS SET MTS_STM_ID = NULL"));
        colErreurs errors;
        ASSERT_TRUE(db::CommitTransaction(errors)) << errors.GetString().toStdString();
    }
};

TEST_F(OwnDatabasesRoundTrip, EachDatabaseOfTheProgramsOwnImportsBackRowForRowAndStartsAgain)
{
    const struct
    {
        const char* label;
        std::function<void()> build;
        const char* noStatusMeters; // a query counting them, which must find some
    } cases[] = {
        {"the demo network", [this] { DemoNetwork(); }, nullptr},
        {"the demo network whose modules have meters of no status",
         [this] {
             DemoNetwork();
             // The weight an import gives an encoder's meter, and any other's as
             // stored.
             Exec(QStringLiteral("INSERT INTO MATERIELS (MTS_MFX_EQP_ID, MTS_REF, "
                                 "MTS_INDEX, MTS_POIDS_IMPULSION) "
                                 "SELECT MFX_EQP_ID, 'ref ' || MFX_EQP_ID, 'A', 0 "
                                 "FROM MODULES_FINAUX"));
         },
         "SELECT COUNT(*) FROM MATERIELS WHERE MTS_STM_ID IS NULL"},
        {"a network written by the program's writers", [this] { WrittenNetwork(); }, nullptr},
        {"a generated network of 3,000 modules whose meters have no status",
         [this] { GeneratedNetwork(3000); }, "SELECT COUNT(*) FROM MATERIELS WHERE MTS_STM_ID IS NULL"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_NO_FATAL_FAILURE(FreshInstallation());
        ASSERT_NO_FATAL_FAILURE(c.build());
        if (c.noStatusMeters) {
            ASSERT_GT(Scalar(QLatin1String(c.noStatusMeters)).toInt(), 0);
        }
        display.shown.clear();
        ASSERT_TRUE(ProgramStarts());
        const QStringList before = Rows();
        const QByteArray first = Exported(QStringLiteral("first.xml"));

        ASSERT_NO_FATAL_FAILURE(FreshInstallation());
        ASSERT_TRUE(ImportFrom(File(QStringLiteral("first.xml"))))
            << ShownDescriptions().join('\n').toStdString();
        EXPECT_EQ(Rows(), before);
        EXPECT_TRUE(Exported(QStringLiteral("second.xml")) == first);
        EXPECT_TRUE(ProgramStarts());
    }
}

} // namespace
} // namespace ietest

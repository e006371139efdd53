/*
 * Checks that the network look-ups stay on keys and indexes. Each plan test builds a small
 * network, records through the connection's statement observer the queries that the database
 * functions send, then asks SQLite for the plan of each one with its values. The observer is set
 * after the parents are loaded, whose full reads are legitimate, and removed before the plans are
 * examined. The last test drops the covering index and expects the same paths in the same order.
 */
#include "NetworkFixture.h"

#include "database/DatabaseConnection.h"
#include "database/mdlDatabaseFunctionsFamilies.h"
#include "database/mdlDatabaseFunctionsNetwork.h"
#include "database/mdlDatabaseFunctionsReferenceLists.h"
#include "model/ColCheminRepeteurs.h"
#include "model/clsConcentrateur.h"
#include "model/clsModuleFinal.h"
#include "model/clsNodarraDB.h"
#include "model/clsRepeteur.h"
#include "model/colCheminReseaux.h"
#include "model/colConcentrateurs.h"

#include <sqlite3.h>

#include <algorithm>

using dbtest::NetworkTest;
namespace db = mdlDatabaseFunctions;

namespace {

// The values are kept in binding order, because the plan is asked for with the same parameters as
// the real query.
struct Recorded
{
    QString sql;
    QVariantList values;
};

// The engine's plan of a statement with its values, one line per step.
QStringList Plan(const QString& file, const Recorded& statement)
{
    QStringList lines;
    sqlite3* handle = nullptr;
    // The plan is read through a connection of its own, opened read-only. SQLite hands back a
    // handle even when opening fails, so it is closed on that path too.
    if (sqlite3_open_v2(file.toUtf8().constData(), &handle, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(handle);
        return {QStringLiteral("cannot open")};
    }
    sqlite3_stmt* stmt = nullptr;
    const QByteArray text = (QStringLiteral("EXPLAIN QUERY PLAN ") + statement.sql).toUtf8();
    if (sqlite3_prepare_v2(handle, text.constData(), -1, &stmt, nullptr) == SQLITE_OK) {
        // SQLite numbers parameters from 1, hence i + 1. A null value is simply not bound, since
        // an unbound parameter already reads as NULL.
        for (int i = 0; i < statement.values.size(); ++i) {
            const QVariant& v = statement.values.at(i);
            if (v.userType() == QMetaType::LongLong || v.userType() == QMetaType::Int)
                sqlite3_bind_int64(stmt, i + 1, v.toLongLong());
            else if (!v.isNull() && v.isValid())
                sqlite3_bind_text(stmt, i + 1, v.toString().toUtf8().constData(), -1, SQLITE_TRANSIENT);
        }
        // Column 3 of EXPLAIN QUERY PLAN holds the readable description of a step; the columns
        // before it only place the step in the tree.
        while (sqlite3_step(stmt) == SQLITE_ROW)
            lines.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 3))));
    } else {
        lines.append(QString::fromUtf8(sqlite3_errmsg(handle)));
    }
    // The statement goes before its connection: sqlite3_close refuses to close while a statement
    // is still open. Finalizing a null statement does nothing.
    sqlite3_finalize(stmt);
    sqlite3_close(handle);
    return lines;
}

// A step that reads a whole table of the network.
bool ScansTheNetwork(const QString& line)
{
    // A plan names a table by its alias when the query gives it one, so EQP, CHR and CRP are
    // listed beside the full names.
    static const char* const tables[] = {"EQUIPEMENTS",
                                         "MODULES_FINAUX",
                                         "CHEMIN_RESEAU",
                                         "CHEMIN_REPETEUR",
                                         "MATERIELS",
                                         "REPETEURS",
                                         "NODARRAS",
                                         "CONCENTRATEURS",
                                         "EQP",
                                         "CHR",
                                         "CRP"};
    // The name must end the line or be followed by a space, so that "SCAN EQP" matches but a
    // longer name that begins with EQP does not. A walk through a whole index, such as "SCAN CHR
    // USING INDEX ...", counts as a scan too, while a "SEARCH" step does not.
    for (const char* table : tables)
        if (line.startsWith(QStringLiteral("SCAN ") + QLatin1String(table) + QLatin1Char(' ')) ||
            line == QStringLiteral("SCAN ") + QLatin1String(table))
            return true;
    return false;
}

} // namespace

class LookupPlans : public NetworkTest
{
};

// Look-ups by radio address and by id go through the keys and indexes, never a whole table.
TEST_F(LookupPlans, LookUpsByRadioAddressAndByIdReadNoWholeTable)
{
    const qint32 parent = AddConcentrateur(QStringLiteral("010000000C01"), QStringLiteral("C1"));
    const qint32 repeater = AddRepeater(QStringLiteral("0340000000A1"), QStringLiteral("R1"));
    const qint32 hub = AddHub(QStringLiteral("0470000000B1"), QStringLiteral("H1"), 0);
    // Given in lower case and looked up below in upper case, so the search has to ignore case and
    // still use an index.
    const qint32 module = AddModule(QStringLiteral("0360abcdef01"), QStringLiteral("M1"));
    AddMeter(module, QStringLiteral("A"), QStringLiteral("ref"));
    const qint32 route = AddPath(parent, module);
    AddHop(route, repeater, 1);
    AddHop(route, hub, 2);
    colErreurs errors;
    // Done before the observer is set, because these two read their whole tables by design. The
    // parent concentrator also has to be in the global collection for its paths to be loaded.
    ASSERT_TRUE(db::GetAllConcentrateurs(errors) && db::GetAllNodarras(errors));

    QList<Recorded> statements;
    DatabaseConnection::SetStatementObserver([&](const QString& sql, const QVariantList& values, bool query) {
        if (query) statements.append({sql, values});
    });
    bool exists = false;
    EXPECT_TRUE(db::CheckIfExistAdresseRadio(QStringLiteral("0360ABCDEF01"), exists, errors));
    EXPECT_TRUE(exists);
    qint32 id = 0, sector = 0, kind = 0, town = 0, status = 0, round = 0;
    QString name;
    EXPECT_TRUE(db::GetEquipementByAdresseRadio(QStringLiteral("0360ABCDEF01"), id, sector, kind, town,
                                                status, round, name));
    EXPECT_EQ(id, module);
    std::shared_ptr<clsModuleFinal> loaded;
    EXPECT_TRUE(db::GetModuleFinalFromDb(module, loaded, errors) && loaded);
    std::shared_ptr<clsRepeteur> relay;
    EXPECT_TRUE(db::GetRepeteurFromDb(repeater, relay, errors) && relay);
    std::shared_ptr<clsNodarraDB> node;
    EXPECT_TRUE(db::GetNodarraFromDb(hub, node, errors) && node);
    EXPECT_TRUE(db::GetAllCheminsReseaux(mdlFunctions::Concentrateurs()->ItemById(parent), errors));
    const auto hops = db::getCheminRepeteurs(loaded);
    // The observer refers to the local list of statements, so it must be removed before that list
    // goes out of scope.
    DatabaseConnection::SetStatementObserver(nullptr);
    ASSERT_TRUE(hops);
    EXPECT_EQ(hops->Count(), 2);
    EXPECT_EQ(errors.Count(), 0) << errors.GetString().toStdString();

    // Guards against a loop that passes because little or nothing was recorded.
    ASSERT_GE(statements.size(), 8);
    for (const Recorded& statement : statements) {
        const QStringList plan = Plan(path, statement);
        SCOPED_TRACE(statement.sql.toStdString() + "\n" + plan.join(QLatin1Char('\n')).toStdString());
        EXPECT_FALSE(plan.isEmpty());
        for (const QString& line : plan)
            EXPECT_FALSE(ScansTheNetwork(line));
    }
}

namespace {

// A parent's paths as loaded: each path's id, end equipment and hops with their levels and radio
// levels, one line a path.
QStringList LoadedPaths(qint32 parent)
{
    // Any failure below is returned as a single line of error text, so it shows up in the
    // comparison of the caller instead of passing for a parent without paths.
    mdlFunctions::CreateGlobalCollections();
    colErreurs errors;
    QStringList lines;
    // Every device is shown with its status, a repeater with its family: they load first, as at start.
    if (!db::GetAllStatutsEquipement(errors) || !db::GetAllFamillesRepeteur(errors) ||
        !db::GetAllConcentrateurs(errors) || !db::GetAllNodarras(errors))
        return {errors.GetString()};
    const auto concentrator = mdlFunctions::Concentrateurs()->ItemById(parent);
    if (!db::GetAllCheminsReseaux(concentrator, errors)) return {errors.GetString()};
    for (const CheminReseauRef& route : concentrator->CheminsReseaux->NewEnum()) {
        // A path reads as its id, a colon, the id of its end equipment, then each hop as "
        // id@level/RSSI/updated/date". A hop of equipment 5 at level 1 with RSSI 30, updated but
        // without a date, gives " 5@1/30/1/". A path without end equipment has nothing after the
        // colon.
        QString line = QString::number(route->intChrId) + QLatin1Char(':');
        if (const EquipementRef end = route->EquipementFinal()) line += QString::number(end->lngEquipementId);
        if (route->CheminRepeteurs)
            for (const CheminRepeteurRef& hop : route->CheminRepeteurs->NewEnum())
                line += QStringLiteral(" %1@%2/%3/%4/%5")
                            .arg(hop->objEquipement()->lngEquipementId)
                            .arg(hop->intNiveau)
                            .arg(hop->sinRSSI)
                            .arg(hop->blnRSSiMAJ)
                            .arg(hop->strDateRSSIMAJ);
        lines << line;
    }
    return lines;
}

} // namespace

// The hops of a parent's paths come, in level order, from the covering index alone.
TEST_F(LookupPlans, ThePathQueryReadsItsHopsFromTheCoveringIndex)
{
    const qint32 parent = AddConcentrateur(QStringLiteral("010000000C01"), QStringLiteral("C1"));
    const qint32 repeater = AddRepeater(QStringLiteral("0340000000A1"), QStringLiteral("R1"));
    const qint32 module = AddModule(QStringLiteral("0360abcdef01"), QStringLiteral("M1"));
    AddHop(AddPath(parent, module), repeater, 1);
    colErreurs errors;
    // The parents are loaded before the observer is set, so that only the loading of the paths is
    // recorded.
    ASSERT_TRUE(LoadParents());

    QList<Recorded> statements;
    DatabaseConnection::SetStatementObserver([&](const QString& sql, const QVariantList& values, bool query) {
        // The other queries of the loading are left out; only those that read the hops matter
        // here.
        if (query && sql.contains(QLatin1String("CHEMIN_REPETEUR"))) statements.append({sql, values});
    });
    EXPECT_TRUE(db::GetAllCheminsReseaux(mdlFunctions::Concentrateurs()->ItemById(parent), errors));
    DatabaseConnection::SetStatementObserver(nullptr);
    // The rows, read once.
    ASSERT_EQ(statements.size(), 1);
    for (const Recorded& statement : statements) {
        const QStringList plan = Plan(path, statement);
        SCOPED_TRACE(plan.join(QLatin1Char('\n')).toStdString());
        // CRP is the alias of the hop table in the query. The spaces around it keep it from
        // matching inside a longer name, such as that of an index.
        const auto hopStep = std::find_if(plan.begin(), plan.end(), [](const QString& line) {
            return line.contains(QLatin1String(" CRP "));
        });
        // Has to stop the test here, since the next line reads through the iterator.
        ASSERT_NE(hopStep, plan.end());
        // A covering index holds every column the query needs, so the table itself is not read.
        EXPECT_TRUE(hopStep->contains(QLatin1String("USING COVERING INDEX")));
    }
}

// The index only speeds the reading: without it, the same rows come in the same order.
TEST_F(LookupPlans, ADatabaseWithoutTheCoveringIndexLoadsTheSamePaths)
{
    const qint32 parent = AddConcentrateur(QStringLiteral("010000000C01"), QStringLiteral("C1"));
    const qint32 r1 = AddRepeater(QStringLiteral("0340000000A1"), QStringLiteral("R1"));
    const qint32 r2 = AddRepeater(QStringLiteral("0340000000A2"), QStringLiteral("R2"));
    const qint32 r3 = AddRepeater(QStringLiteral("0340000000A3"), QStringLiteral("R3"));
    const qint32 m1 = AddModule(QStringLiteral("0360abcdef01"), QStringLiteral("M1"));
    const qint32 m2 = AddModule(QStringLiteral("0360abcdef02"), QStringLiteral("M2"));
    // The first path gets three hops, stored as levels 3, 1, 2 with RSSI 12, 30, 21. They must
    // come back as 1/30, 2/21, 3/12, which the storage order alone would not give.
    const qint32 first = AddPath(parent, m1, 40, true);
    // Hops stored out of level order.
    AddHop(first, r3, 3, 12);
    AddHop(first, r1, 1, 30);
    AddHop(first, r2, 2, 21);
    AddHop(AddPath(parent, m2), r2, 1);
    // A path without end equipment must be loaded as well, which makes three paths in all.
    AddPath(parent, QVariant());

    const QStringList withIndex = LoadedPaths(parent);
    ASSERT_EQ(withIndex.size(), 3) << withIndex.join(QLatin1Char('\n')).toStdString();
    // Only the end of the line is compared, so the test need not know the ids of the path and its
    // module.
    EXPECT_TRUE(withIndex.first().endsWith(
        QStringLiteral(" %1@1/30/1/ %2@2/21/1/ %3@3/12/1/").arg(r1).arg(r2).arg(r3)))
        << withIndex.first().toStdString();
    // From here on the engine has to find and sort the hops some other way, and the lines have to
    // stay identical.
    SideStatement(QStringLiteral("DROP INDEX IDX_CRP_PATH_LEVEL"));
    EXPECT_EQ(LoadedPaths(parent), withIndex);
}

#include "NetworkFixture.h"

#include "database/DatabaseConnection.h"
#include "database/mdlDatabaseFunctionsNetwork.h"
#include "model/ColCheminRepeteurs.h"
#include "model/clsConcentrateur.h"
#include "model/clsModuleFinal.h"
#include "model/clsNodarraDB.h"
#include "model/clsRepeteur.h"
#include "model/colConcentrateurs.h"

#include <sqlite3.h>

using dbtest::NetworkTest;
namespace db = mdlDatabaseFunctions;

namespace {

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
    if (sqlite3_open_v2(file.toUtf8().constData(), &handle, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(handle);
        return {QStringLiteral("cannot open")};
    }
    sqlite3_stmt* stmt = nullptr;
    const QByteArray text = (QStringLiteral("EXPLAIN QUERY PLAN ") + statement.sql).toUtf8();
    if (sqlite3_prepare_v2(handle, text.constData(), -1, &stmt, nullptr) == SQLITE_OK) {
        for (int i = 0; i < statement.values.size(); ++i) {
            const QVariant& v = statement.values.at(i);
            if (v.userType() == QMetaType::LongLong || v.userType() == QMetaType::Int)
                sqlite3_bind_int64(stmt, i + 1, v.toLongLong());
            else if (!v.isNull() && v.isValid())
                sqlite3_bind_text(stmt, i + 1, v.toString().toUtf8().constData(), -1, SQLITE_TRANSIENT);
        }
        while (sqlite3_step(stmt) == SQLITE_ROW)
            lines.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 3))));
    } else {
        lines.append(QString::fromUtf8(sqlite3_errmsg(handle)));
    }
    sqlite3_finalize(stmt);
    sqlite3_close(handle);
    return lines;
}

// A step that reads a whole table of the network.
bool ScansTheNetwork(const QString& line)
{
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
    const qint32 module = AddModule(QStringLiteral("0360abcdef01"), QStringLiteral("M1"));
    AddMeter(module, QStringLiteral("A"), QStringLiteral("ref"));
    const qint32 route = AddPath(parent, module);
    AddHop(route, repeater, 1);
    AddHop(route, hub, 2);
    colErreurs errors;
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
    DatabaseConnection::SetStatementObserver(nullptr);
    ASSERT_TRUE(hops);
    EXPECT_EQ(hops->Count(), 2);
    EXPECT_EQ(errors.Count(), 0) << errors.GetString().toStdString();

    ASSERT_GE(statements.size(), 8);
    for (const Recorded& statement : statements) {
        const QStringList plan = Plan(path, statement);
        SCOPED_TRACE(statement.sql.toStdString() + "\n" + plan.join(QLatin1Char('\n')).toStdString());
        EXPECT_FALSE(plan.isEmpty());
        for (const QString& line : plan)
            EXPECT_FALSE(ScansTheNetwork(line));
    }
}

// A pairing of the routing service registered whole in one write group: a failure at any
// statement stores nothing, and only the paired device's own path changes.
#include "RegistrationFixture.h"

#include "database/mdlFinalModules2.h"
#include "platform/OrderedDictionary.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <ostream>
#include <vector>

namespace {

using dbtest::kC1;
using dbtest::kC2;
using dbtest::kM1;
using dbtest::kM2;
using dbtest::kR1;
using dbtest::kR2;
using dbtest::kR3;
namespace reg = mdlFinalModules2;
using mdlFinalModules2::RegisterPairedDevice;

class PairingRegistrationTest : public dbtest::RegistrationTest
{
protected:
    bool Pair(const QString& address, const QStringList& relays, const QString& parent)
    {
        return RegisterPairedDevice(address, Route(relays), parent, nullptr);
    }
    // Rows of every table a registration writes.
    QList<qint32> Counts()
    {
        QList<qint32> counts;
        for (const char* table :
             {"EQUIPEMENTS", "MODULES_FINAUX", "REPETEURS", "MATERIELS", "CHEMIN_RESEAU", "CHEMIN_REPETEUR"})
            counts.append(Count(QString::fromLatin1(table)));
        return counts;
    }
};

struct FailingStatement
{
    const char* event;
    const char* table;
};

void PrintTo(const FailingStatement& row, std::ostream* out)
{
    *out << row.event << " " << row.table;
}

std::vector<FailingStatement> failingStatements()
{
    std::vector<FailingStatement> rows;
    for (const char* table :
         {"EQUIPEMENTS", "MODULES_FINAUX", "REPETEURS", "MATERIELS", "CHEMIN_RESEAU", "CHEMIN_REPETEUR"})
        for (const char* event : {"BEFORE INSERT", "BEFORE UPDATE", "BEFORE DELETE"})
            rows.push_back({event, table});
    return rows;
}

class FailedPairing : public PairingRegistrationTest, public ::testing::WithParamInterface<FailingStatement>
{
};

// M2 hangs under C1 through R1. With one kind of statement failing in one table, M1 is paired
// through R1 and a new R2, then M2 through a new R3: a pairing that meets the failure stores
// nothing of itself and leaves the registration list as it was.
TEST_P(FailedPairing, StoresNothingOfThePairing)
{
    ASSERT_TRUE(Register(kM2, {kR1}, kC1));
    reg::InitAddedEntities();
    testsupport::prompts().setDefaultMsgBoxAnswer(platform::vbOK);
    FailOn(QStringLiteral("refuse"), QString::fromLatin1(GetParam().event),
           QString::fromLatin1(GetParam().table));
    for (const auto& [device, relays] :
         {std::pair{kM1, QStringList{kR1, kR2}}, std::pair{kM2, QStringList{kR3}}}) {
        const QStringList network = Network();
        const QList<qint32> counts = Counts();
        const QStringList registered = reg::AddedEntities().Keys();
        if (Pair(device, relays, kC1)) continue;
        EXPECT_EQ(Network(), network);
        EXPECT_EQ(Counts(), counts);
        EXPECT_EQ(reg::AddedEntities().Keys(), registered);
    }
    StopFailing(QStringLiteral("refuse"));
    testsupport::prompts().setDefaultMsgBoxAnswer(0);
    testsupport::prompts().clear();
    display.shown.clear();
}

INSTANTIATE_TEST_SUITE_P(Statements, FailedPairing, ::testing::ValuesIn(failingStatements()));

TEST_F(PairingRegistrationTest, WithNothingFailingAPairingIsStoredWhole)
{
    ASSERT_TRUE(Register(kM2, {kR1}, kC1));
    reg::InitAddedEntities();
    ASSERT_TRUE(Pair(kM1, {kR1, kR2}, kC1));
    // The new relay with its own path from the event, behind the stored one.
    EXPECT_EQ(Network(), (QStringList{QStringLiteral("C1: R1@1 > M2"), QStringLiteral("C1: R1@1 R2@2 > -"),
                                      QStringLiteral("C1: R1@1 R2@2 > M1")}));
    EXPECT_EQ(reg::AddedEntities().Keys(), (QStringList{kR2, kM1}));
    EXPECT_TRUE(testsupport::prompts().shown().isEmpty());
    EXPECT_TRUE(display.shown.isEmpty());
}

// A repeater paired anew takes a path of its own; the paths it relays keep it where they have it,
// a stored relay keeps its own path and a new relay gets one from the event.
TEST_F(PairingRegistrationTest, OnlyThePairedDevicesOwnPathChanges)
{
    ASSERT_TRUE(Register(kR1, {}, kC1));
    ASSERT_TRUE(Register(kM2, {kR1}, kC1));
    ASSERT_TRUE(Register(kR3, {}, kC2));
    reg::InitAddedEntities();
    ASSERT_EQ(Network(), (QStringList{QStringLiteral("C1: R1@1 > -"), QStringLiteral("C1: R1@1 > M2"),
                                      QStringLiteral("C2: R3@1 > -")}));

    ASSERT_TRUE(Pair(kR1, {kR2}, kC1));
    ASSERT_TRUE(Pair(kM1, {kR3}, kC1));
    EXPECT_EQ(Network(), (QStringList{QStringLiteral("C1: R1@1 > M2"), QStringLiteral("C1: R2@1 > -"),
                                      QStringLiteral("C1: R2@1 R1@2 > -"), QStringLiteral("C1: R3@1 > M1"),
                                      QStringLiteral("C2: R3@1 > -")}));
    EXPECT_TRUE(testsupport::prompts().shown().isEmpty());
    EXPECT_TRUE(display.shown.isEmpty());
}

// M2 hangs under C1 and is paired to C2: the question whether to move it, and the boxes and lists
// of a pairing refused, stand while no transaction is open. Another program writes at once, without waiting,
// while each stands; answered No nothing changes, answered Yes the device moves.
TEST_F(PairingRegistrationTest, EveryBoxOfAPairingStandsWithNoTransactionOpen)
{
    ASSERT_TRUE(Register(kM2, {kR1}, kC1));
    reg::InitAddedEntities();
    int written = 0;
    int boxes = 0;
    const auto writeBeside = [&](int answer) {
        return [&, answer] {
            ++boxes;
            EXPECT_FALSE(mdlDatabaseFunctions::InTransaction());
            {
                QSqlDatabase other =
                    QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("beside"));
                other.setDatabaseName(path);
                other.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
                EXPECT_TRUE(other.open());
                QSqlQuery q(other);
                if (q.exec(QStringLiteral("INSERT INTO COMMUNES (COM_ID, COM_LIBELLE) VALUES (%1, 'beside')")
                               .arg(9000 + boxes)))
                    ++written;
                else
                    ADD_FAILURE() << q.lastError().text().toStdString();
            }
            QSqlDatabase::removeDatabase(QStringLiteral("beside"));
            return answer;
        };
    };
    const QStringList network = Network();
    testsupport::prompts().answerMsgBox(writeBeside(platform::vbNo));
    EXPECT_FALSE(Pair(kM2, {}, kC2));
    EXPECT_EQ(Network(), network);
    testsupport::prompts().answerMsgBox(writeBeside(platform::vbYes));
    EXPECT_TRUE(Pair(kM2, {}, kC2));
    EXPECT_EQ(Network(), QStringList{QStringLiteral("C2: > M2")});
    // Paired once more in the same registration: refused with a box.
    testsupport::prompts().answerMsgBox(writeBeside(platform::vbOK));
    EXPECT_FALSE(Pair(kM2, {kR1}, kC1));
    EXPECT_EQ(boxes, 3);
    // A stored device whose kind cannot be read: refused with one error list.
    const qint32 unreadable = AddModule(kM1, QStringLiteral("M1"));
    Exec(QStringLiteral("UPDATE EQUIPEMENTS SET EQP_TEQ_ID = 'x' WHERE EQP_ID = %1").arg(unreadable));
    display.shown.clear();
    display.onShown = [&] { writeBeside(0)(); };
    EXPECT_FALSE(Pair(kM1, {}, kC2));
    display.onShown = nullptr;
    EXPECT_EQ(display.shown.size(), 1);
    EXPECT_EQ(boxes, 4);
    EXPECT_EQ(written, boxes);
    EXPECT_EQ(testsupport::prompts().pendingAnswers(), 0);
    testsupport::prompts().clear();
    display.shown.clear();
}

} // namespace

/*
 * Exercises CheckPollingComponent, which makes sure a polling server can be created. With the
 * server registered it creates one and lets it go; otherwise it has the shell run the program with
 * "/regserver", gives it time and tries the creation. A failure ends in one error record whose
 * text says what went wrong. The tests vary the program file, the registration, the fake shell's
 * behaviour and the language, and read the outcome from `errors` and `shell.requests`.
 */
#include "ServerFixture.h"

#include "support/FakeShellOpener.h"

#include "core/clsErreur.h"
#include "core/colErreurs.h"
#include "core/mdlResources.h"
#include "platform/Registry.h"
#include "pollchannel/PollChannel.h"
#include "pollserver/client/ServerProcess.h"
#include "radio/mdlGlobalVarsComponent.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace pstest {
namespace {

// A recognisable value with no window behind it; the test of the registration expects to find it
// again as the owner in the shell request.
constexpr qint32 kWindow = 0x1234;

class PollingComponent : public ServerTest
{
protected:
    // The base set-up goes first so that the deletion acts on the registry as it leaves it. Tests
    // that need a registered server call RegisterServerProgram themselves.
    void SetUp() override
    {
        ServerTest::SetUp();
        // as a fresh installation: the program in its folder, not registered
        ASSERT_TRUE(
            platform::Registry::DeleteKey(platform::RegRoot::HKEY_LOCAL_MACHINE, pollchannel::ClassKey()));
    }

    // Every caller here passes number 1, so the description and the procedure name are what tell
    // the failures apart.
    void ExpectOneRecord(qint32 number, const QString& description, const char* procedure)
    {
        // Stops before an item of an empty collection is read; items count from 1. A failed ASSERT
        // leaves only this helper, and the calling test carries on.
        ASSERT_EQ(errors.Count(), 1);
        const auto record = errors.Item(1);
        EXPECT_EQ(record->lNumErreur(), number);
        EXPECT_EQ(record->szDescription(), description);
        EXPECT_EQ(record->szModule(), QStringLiteral("mdlGlobalVars"));
        EXPECT_EQ(record->szFonction(), QLatin1String(procedure));
    }

    // The server program replaced by one that exits at once.
    static bool ProgramEndsAtOnce(const QString& path)
    {
        // The path may be a link to the built server. Without the removal, opening it for writing
        // would overwrite the build's own program through the link.
        QFile::remove(path);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write("#!/bin/sh\nexit 0\n") < 0) return false;
        // Closed before the file is run, because a file still open for writing may be refused
        // execution.
        file.close();
        return QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                               QFileDevice::ExeOwner);
    }

    colErreurs errors;
    testsupport::FakeShellOpener shell;
};

} // namespace

// With the class entry in place neither the shell nor the waiting time of a registration is used.
TEST_F(PollingComponent, ARegisteredServerIsCreatedOnceAndLeftAtOnce)
{
    ASSERT_TRUE(RegisterServerProgram());
    EXPECT_TRUE(mdlGlobalVars::CheckPollingComponent(kWindow, errors));
    EXPECT_EQ(errors.Count(), 0);
    EXPECT_TRUE(shell.requests.isEmpty());
    EXPECT_EQ(testsupport::clock().sleptMilliseconds(), 0);
    EXPECT_TRUE(WaitForServersToEnd()) << "nothing of the check is kept";
}

TEST_F(PollingComponent, AnUnregisteredServerIsRegisteredOnceThenCreated)
{
    // Makes the fake shell really start the program, so that "/regserver" writes the class entry.
    // Left off, the shell only reports its result.
    shell.runsPrograms = true;
    EXPECT_TRUE(mdlGlobalVars::CheckPollingComponent(kWindow, errors));
    EXPECT_EQ(errors.Count(), 0);
    ASSERT_EQ(shell.requests.size(), 1);
    const ShellRequest& request = shell.requests[0];
    EXPECT_EQ(request.verb, QStringLiteral("open"));
    EXPECT_EQ(request.file, ServerProgramPath());
    EXPECT_EQ(request.parameters, QStringLiteral("/regserver"));
    EXPECT_EQ(request.folder, testsupport::programFolder());
    EXPECT_EQ(request.showCommand, 10);
    EXPECT_EQ(request.owner, kWindow);
    EXPECT_EQ(testsupport::clock().sleptMilliseconds(), 5000)
        << "the registration's time, on the clock service";
    EXPECT_EQ(pollclient::RegisteredServer(), ServerProgramPath());
    EXPECT_TRUE(WaitForServersToEnd());
}

// The file is looked for before the shell is involved, so no request is made at all.
TEST_F(PollingComponent, AMissingServerProgramIsOneRecord20938NamingTheFile)
{
    ASSERT_TRUE(QFile::remove(ServerProgramPath()));
    EXPECT_FALSE(mdlGlobalVars::CheckPollingComponent(kWindow, errors));
    ExpectOneRecord(1, QStringLiteral("The polling server program %1 is missing!").arg(ServerProgramPath()),
                    "RegisterPollingComponent");
    EXPECT_TRUE(shell.requests.isEmpty());
}

// The file is there but cannot be run (its execute permission, its contents) or the shell refuses
// to run it: one record 20939 naming the file and what is wrong with it, in both languages.
TEST_F(PollingComponent, AServerProgramThatCannotBeRunIsOneRecord20939SayingWhy)
{
    const struct
    {
        const char* name;
        QByteArray contents; // empty: the built server
        bool executable;
        // Matters only in the row that reaches the shell, where 2 is taken as a refusal. The rows
        // with 42 fail on the file itself before the shell is asked.
        qint32 shellResult;
        const char* english;
        // Holds accented letters in UTF-8, hence fromUtf8 when the expected text is built; the
        // English text is plain ASCII.
        const char* french;
        bool shellAsked;
    } cases[] = {
        {"not executable",
         {},
         false,
         42,
         "the file is not executable (its execute permission is not set)",
         "le fichier n'est pas exécutable (son droit d'exécution n'est pas accordé)",
         false},
        {"not a program", "just some text\n", true, 42, "the file is not a program this system can run",
         "le fichier n'est pas un programme que ce système peut exécuter", false},
        {"refused by the shell",
         {},
         true,
         2,
         "the system could not run it",
         "le système n'a pas pu l'exécuter",
         true},
    };
    const QString path = ServerProgramPath();
    // Read before the loop, because its first round replaces the link by a plain file and the
    // target could no longer be found.
    const QString built = QFileInfo(path).symLinkTarget();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // a file of its own in place of the link to the build's server
        QFile::remove(path);
        // A copy of the built server is a valid program, which leaves the permission or the shell
        // as the only possible cause of failure in those rows.
        if (c.contents.isEmpty()) {
            ASSERT_TRUE(QFile::copy(built, path));
        } else {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.contents);
        }
        // Set explicitly in both cases: QFile::copy carries over the source's permissions, so the
        // copied server would stay executable in the "not executable" row.
        QFileDevice::Permissions permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
        if (c.executable) permissions |= QFileDevice::ExeOwner;
        ASSERT_TRUE(QFile::setPermissions(path, permissions));
        for (const bool french : {false, true}) {
            mdlResources::lngLanguageID = french ? 1036 : 1033;
            // Records and requests are emptied for each language, because the counts checked below
            // apply to a single call.
            errors.RemoveAll();
            shell.requests.clear();
            shell.result = c.shellResult;
            EXPECT_FALSE(mdlGlobalVars::CheckPollingComponent(kWindow, errors));
            // The two-argument form of arg() fills both places in one step, so a percent sign in
            // the path cannot be mistaken for a placeholder.
            const QString expected =
                french
                    ? QStringLiteral(
                          "Erreur lors de l'enregistrement du programme du serveur d'interrogation %1 : %2")
                          .arg(path, QString::fromUtf8(c.french))
                    : QStringLiteral("Error while trying to register the polling server program %1: %2")
                          .arg(path, QLatin1String(c.english));
            ExpectOneRecord(1, expected, "RegisterPollingComponent");
            EXPECT_EQ(shell.requests.size(), c.shellAsked ? 1 : 0);
        }
        // The language is global; tests that run later expect English texts.
        mdlResources::lngLanguageID = 1033;
    }
}

TEST_F(PollingComponent, WithoutAShellTheRegistrationIsRefused)
{
    // Empties the shell seam for the length of this test. The outcome reads the same as a shell
    // that refused to run the program.
    testsupport::InstalledSeam<ShellOpener> none(nullptr);
    EXPECT_FALSE(mdlGlobalVars::CheckPollingComponent(kWindow, errors));
    ExpectOneRecord(1,
                    QStringLiteral("Error while trying to register the polling server program %1: the system "
                                   "could not run it")
                        .arg(ServerProgramPath()),
                    "RegisterPollingComponent");
}

// The shell reports success but nothing registered the server: the shell's word alone, or a server
// program that exits at once. Tried once, and said to be the registration's failure.
TEST_F(PollingComponent, ARegistrationThatDidNotTakeIsTriedOnlyOnceAndSaidSo)
{
    const QString path = ServerProgramPath();
    // The order matters: the second round replaces the program and switches runsPrograms on, and
    // neither is undone, so the round with the shell's word alone has to come first.
    for (const bool exitsAtOnce : {false, true}) {
        SCOPED_TRACE(exitsAtOnce ? "a program that exits at once" : "the shell's word alone");
        errors.RemoveAll();
        shell.requests.clear();
        if (exitsAtOnce) {
            ASSERT_TRUE(ProgramEndsAtOnce(path));
            shell.runsPrograms = true;
        }
        EXPECT_FALSE(mdlGlobalVars::CheckPollingComponent(kWindow, errors));
        // One request in each round: a registration that had no effect does not lead to a second
        // attempt.
        EXPECT_EQ(shell.requests.size(), 1);
        ExpectOneRecord(1,
                        QStringLiteral("Error while trying to register the polling server program %1: the "
                                       "program ran but did not register itself (it may have ended at once)")
                            .arg(path),
                        "RegisterPollingComponent");
    }
}

// A registered server program that exits at once, at the program's start: what is said fits a
// start (no polling was switched on that could be switched on again), in either language.
TEST_F(PollingComponent, ARegisteredServerThatEndsAtOnceIsSaidAsAStartFailure)
{
    const QString path = ServerProgramPath();
    ASSERT_TRUE(RegisterServerProgram());
    // Replaced after the registration, so the class entry still names this path and the creation
    // gets as far as starting the program.
    ASSERT_TRUE(ProgramEndsAtOnce(path));
    shell.runsPrograms = true;
    for (const qint32 language : {1033, 1036}) {
        SCOPED_TRACE(language);
        mdlResources::lngLanguageID = language;
        errors.RemoveAll();
        EXPECT_FALSE(mdlGlobalVars::CheckPollingComponent(kWindow, errors));
        // The record comes from CheckPollingComponent and not from RegisterPollingComponent: the
        // class entry exists, so it is the creation that fails.
        ExpectOneRecord(1, mdlResources::GetResString(2192, {QStringLiteral("%param%")}, {path}),
                        "CheckPollingComponent");
        // ExpectOneRecord returns here even when it found no record, so the collection may be
        // empty at this point.
        const QString said = errors.Count() ? errors.Item(1)->szDescription() : QString();
        EXPECT_TRUE(said.contains(path)) << said.toStdString();
        // section() from part 1 on drops everything up to the first full stop: "A. B." leaves "
        // B.". That remainder of the other message must not turn up in this one.
        EXPECT_FALSE(said.contains(mdlResources::GetResString(2184).section(QLatin1Char('.'), 1)))
            << said.toStdString();
    }
    mdlResources::lngLanguageID = 1033;
}

} // namespace pstest

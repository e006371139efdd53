// The program's loads while another program pairs an end module and deletes another in the same
// database: at the start and at the reload after an import, the other program's commit comes
// between two statements of the load. Each load reads one state, the program runs on, and its next
// start shows the other program's work.
#include "AppFixture.h"

#include "support/FakePromptService.h"
#include "support/OtherProgramCommit.h"
#include "support/RadioFieldSupport.h"
#include "support/TestEnvironment.h"

#include "core/colErreurs.h"
#include "database/DatabaseConnection.h"
#include "database/mdlDatabaseFunctions.h"
#include "interchange/frmImportExportXML.h"
#include "mainwindow/InterchangeOperations.h"
#include "mainwindow/frmParameters.h"
#include "mainwindow/mdlMainStartup.h"
#include "model/clsModuleFinal.h"
#include "model/colModulesFinaux.h"
#include "model/mdlFunctions.h"
#include "platform/PromptService.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <gtest/gtest.h>

namespace {

constexpr qint32 kPairedId = 990000;

class LoadsBesideAnotherProgram : public apptest::AppFixture
{
protected:
    void TearDown() override
    {
        DatabaseConnection::SetStatementObserver(nullptr);
        other.reset();
        testsupport::prompts().setDefaultMsgBoxAnswer(0);
        apptest::AppFixture::TearDown();
    }

    // The other program, ready to pair beside the end module of the last stored path and delete
    // that one; it commits at the given occurrence of a statement of the program that holds text.
    void CommitAt(const char* text, int occurrence)
    {
        gone = apptest::scalar(QStringLiteral("SELECT MAX(CHR_MFX_EQP_ID) FROM CHEMIN_RESEAU")).toInt();
        ASSERT_GT(gone, 0);
        other = std::make_unique<testsupport::OtherProgramCommit>(
            mdlDatabaseFunctions::GetDatabaseName() + QStringLiteral(".mdb"),
            testsupport::PairingAndDeletion(
                QString::number(gone), paired,
                QStringLiteral("0360FFFF%1").arg(paired % 10000, 4, 10, QLatin1Char('0')),
                QStringLiteral("paired meanwhile")));
        const QString wanted = QLatin1String(text);
        auto seen = std::make_shared<int>(0);
        testsupport::OtherProgramCommit* commit = other.get();
        DatabaseConnection::SetStatementObserver([=](const QString& sql, const QVariantList&, bool) {
            if (sql.contains(wanted) && ++*seen == occurrence) commit->Start();
        });
    }

    // The other program's commit was done; beside a load it did not wait, inside the import's write
    // lock it waited for the import.
    void ExpectCommitted(bool waited)
    {
        DatabaseConnection::SetStatementObserver(nullptr);
        ASSERT_TRUE(other->Started()) << "the load ran no such statement";
        EXPECT_EQ(other->Waited(), waited);
        EXPECT_EQ(other->Finish(), QStringLiteral("committed"));
    }

    static bool Listed(qint32 id)
    {
        const auto modules = mdlFunctions::AllModulesFinaux();
        return modules && modules->ItemById(id) != nullptr;
    }

    // A later start of the program shows the other program's work, with nothing to say.
    void ExpectTheNextStartShowsTheOtherProgramsWork()
    {
        restart();
        testsupport::prompts().setDefaultMsgBoxAnswer(platform::vbOK);
        mdlMain::Main();
        ASSERT_NE(mdlMain::MainWindow(), nullptr) << "the next start ended";
        EXPECT_TRUE(display->shown.isEmpty()) << display->descriptions().value(0).join("; ").toStdString();
        EXPECT_TRUE(Listed(paired));
        EXPECT_FALSE(Listed(gone));
    }

    std::unique_ptr<testsupport::OtherProgramCommit> other;
    qint32 gone = 0;
    qint32 paired = kPairedId;
};

} // namespace

// The start-up's load meets the other program's commit after the reference lists: the commit goes
// through at once, the load reads the network as it stood before it, and the program starts.
TEST_F(LoadsBesideAnotherProgram, TheStartLoadsOneStateAndTheProgramRuns)
{
    writeDemoField([this] { CommitAt("SELECT * FROM ZENTORS", 1); });
    ASSERT_FALSE(HasFatalFailure());
    field = testsupport::installDemoField();
    installSeams();
    testsupport::prompts().setDefaultMsgBoxAnswer(platform::vbOK);
    mdlMain::Main();
    frmParameters* frm = mdlMain::MainWindow();
    ASSERT_NE(frm, nullptr) << "the start-up ended";
    ExpectCommitted(false);
    EXPECT_TRUE(display->shown.isEmpty()) << display->descriptions().value(0).join("; ").toStdString();
    EXPECT_TRUE(Listed(gone));
    EXPECT_FALSE(Listed(paired));
    ExpectTheNextStartShowsTheOtherProgramsWork();
}

// The import's check and then its reload each meet the other program's commit: the check inside
// the import's lock (the commit waits for the import's), the reload after the reference lists (the
// commit goes through at once). The
// import succeeds and the program runs on the network the reload read.
TEST_F(LoadsBesideAnotherProgram, TheCheckAndTheReloadAfterAnImportLoadOneStateAndTheProgramRuns)
{
    for (const int occurrence : {1, 2}) {
        SCOPED_TRACE(occurrence == 1 ? "in the check" : "in the reload");
        frmParameters* frm = occurrence == 1 ? startOnDemoField() : nullptr;
        if (occurrence == 2) {
            restart();
            testsupport::prompts().setDefaultMsgBoxAnswer(platform::vbOK);
            mdlMain::Main();
            frm = mdlMain::MainWindow();
        }
        ASSERT_NE(frm, nullptr);
        testsupport::prompts().setDefaultMsgBoxAnswer(platform::vbOK);
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("network.xml"));
        frmImportExportXML* window = apptest::openImportExport(2);
        ASSERT_NE(window, nullptr);
        window->txtExportPath->setText(file);
        QTest::mouseClick(window->cmdExport, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(QFile::exists(file));

        paired = kPairedId + occurrence;
        CommitAt("SELECT * FROM ZENTORS", occurrence);
        window = apptest::openImportExport(1);
        ASSERT_NE(window, nullptr);
        window->txtImportPath->setText(file);
        QTest::mouseClick(window->cmdImport, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ExpectCommitted(occurrence == 1);
        ASSERT_NE(mdlMain::MainWindow(), nullptr) << "the program ended";
        EXPECT_TRUE(display->shown.isEmpty()) << display->descriptions().value(0).join("; ").toStdString();
        EXPECT_TRUE(
            mdlMain::MainWindow()->lblImportExportInfo->text().startsWith(QStringLiteral("Import: ")));
        if (occurrence == 2) {
            // The reload read the imported network, before the other program's commit.
            EXPECT_TRUE(Listed(gone));
            EXPECT_FALSE(Listed(paired));
        }
        ExpectTheNextStartShowsTheOtherProgramsWork();
    }
}

// The start-up from Main, offscreen: what the wiring installs, the settings the main window reads
// and writes back, and how a failure ends the program.
#include "AppFixture.h"

#include "support/FakePromptService.h"
#include "support/FakeShellOpener.h"
#include "support/OtherResultWriter.h"
#include "support/TestEnvironment.h"

#include "app/AppSeams.h"
#include "core/colErreurs.h"
#include "core/mdlLog.h"
#include "core/mdlMain.h"
#include "core/mdlResources.h"
#include "core/ui/frmApropos.h"
#include "database/MemoryReload.h"
#include "database/mdlDatabaseFunctions.h"
#include "interchange/frmImportExportXML.h"
#include "mainwindow/NetworkRedrawMainWindow.h"
#include "mainwindow/StartupSettings.h"
#include "mainwindow/frmParameters.h"
#include "mainwindow/mdlAnalyseNetwork.h"
#include "mainwindow/mdlMainStartup.h"
#include "model/clsConcentrateur.h"
#include "model/mdlFunctions.h"
#include "network/GridFillers.h"
#include "platform/PromptService.h"
#include "platform/Seam.h"
#include "platform/SeamList.h"
#include "platform/VbTimer.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ImageCombo.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/TreeView.h"
#include "radio/NetworkRedraw.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include <algorithm>
#include <iterator>

#include <gtest/gtest.h>

namespace {

// Section, name and the text a first start writes, in the order they are read.
struct Default
{
    const char* section;
    const char* name;
    const char* text;
};
const Default kDefaults[] = {
    {"Settings", "POSVERTICALBAR", "5000"},
    {"Settings", "POSHORIZONTALBAR", "4000"},
    {"Settings", "VyxComCOMPort", "1"},
    {"Settings", "VyxComNbRetry", "4"},
    {"Settings", "VyxComLog", "0"},
    {"Settings", "VyxComCallInterval", "2000"},
    {"Settings", "RSSISeuil", "76"},
    {"Settings", "CriticalRSSIColor", "192"},
    {"Settings", "CorrectRSSIColor", "49152"},
    {"Settings", "LowRSSIColor", "33023"},
    {"Settings", "SelectedColor", "65535"},
    {"Settings", "DisplayDecimalAdress", "False"},
    {"Settings", "NumeroGSM", "SMS"},
    {"Settings", "RunWithLogFile", "False"},
    {"SynchronizationSettings", "ForceSynchronization", "0"},
    {"SynchronizationSettings", "MinRSSIMasterToSlave", "7"},
    {"SynchronizationSettings", "MinRSSISlaveToMaster", "7"},
    {"SDPSettings", "MaxHop", "3"},
    {"SDPSettings", "InitialLevel", "1"},
    {"SDPSettings", "MaxRoutedDevices", "8"},
    {"SDPSettings", "FMinQoS", "6"},
    {"SDPSettings", "FMaxTry", "2"},
    {"SDPSettings", "FRssiStep", "5"},
    {"SDPSettings", "UMinQoS", "6"},
    {"SDPSettings", "UMaxTry", "2"},
    {"SDPSettings", "URssiStep", "5"},
};

using apptest::setting;
using apptest::StartupOperations;
using apptest::store;

class StartupTest : public apptest::AppFixture
{
};

// Seams the program declares and leaves to others, each with its reason.
struct LeftSeam
{
    const char* name;
    const char* reason;
};
const LeftSeam kLeftSeams[] = {
    {"PollHost::LogWriter", "the polling server's own log writer: tests alone replace the file"},
};

bool isLeft(const QString& name)
{
    return std::any_of(std::begin(kLeftSeams), std::end(kLeftSeams),
                       [&name](const LeftSeam& left) { return name == QLatin1String(left.name); });
}

// The seams the wiring leaves uninstalled that it should have installed.
QStringList missingSeams()
{
    QStringList missing;
    for (const platform::DeclaredSeam& seam : platform::declaredSeams())
        if (!seam.installed && !isLeft(seam.name)) missing.append(seam.name);
    return missing;
}

// A seam of this test's own, which nothing installs: the check must name it.
class UnwiredProbe
{
public:
    virtual ~UnwiredProbe() = default;
};
using UnwiredProbeSeam = platform::Seam<UnwiredProbe>;
const QString kProbe = QStringLiteral("(anonymous namespace)::UnwiredProbe");

TEST_F(StartupTest, TheWiringInstallsEverySeamTheProgramDeclaresAndRemovesThemAgain)
{
    QStringList before;
    for (const platform::DeclaredSeam& seam : platform::declaredSeams())
        if (seam.installed) before.append(seam.name);
    appseams::InstallAll(mdlMain::MainWindow());

    const QList<platform::DeclaredSeam> seams = platform::declaredSeams();
    QStringList names;
    for (const platform::DeclaredSeam& seam : seams)
        names.append(seam.name);
    // The seams of every layer are there, each by the name of its interface.
    for (const char* name :
         {"platform::PromptService", "ErrorDisplay", "WaitWindow", "MainWindowOperations", "ButtonImages",
          "drivers::DriverReport", "FrameEngine", "ObjectFactoryCreator", "DeviceProfileEditors"})
        EXPECT_TRUE(names.contains(QLatin1String(name))) << name;
    EXPECT_GT(seams.size(), 25);

    // The test's own seam stands in for one that a new layer declares and the wiring forgets.
    EXPECT_EQ(missingSeams(), QStringList({kProbe}));
    UnwiredProbe probe;
    UnwiredProbeSeam::install(&probe);
    EXPECT_EQ(missingSeams(), QStringList()) << "the program leaves these uninstalled";
    UnwiredProbeSeam::install(nullptr);

    appseams::UninstallAll();
    for (const platform::DeclaredSeam& seam : platform::declaredSeams())
        EXPECT_TRUE(!seam.installed || before.contains(seam.name))
            << seam.name.toStdString() << " stays installed";
}

TEST_F(StartupTest, AFirstStartWritesTheDefaultsAndShowsTheWindow)
{
    StartupOperations operations;
    installSeams(&operations.table);
    mdlMain::Main();
    frmParameters* frm = mdlMain::MainWindow();
    ASSERT_NE(frm, nullptr);
    // The modem's registration reloads the network without a failure.
    EXPECT_TRUE(display->shown.isEmpty()) << display->descriptions().value(0).join("; ").toStdString();
    EXPECT_TRUE(frm->isVisible());
    EXPECT_FALSE(mdlMain::blnStartingUp);
    EXPECT_EQ(frmApropos::Instance(), nullptr) << "the splash is still loaded";
    for (const Default& value : kDefaults)
        EXPECT_EQ(setting(value.name, value.section), QString::fromLatin1(value.text)) << value.name;
    EXPECT_EQ(setting("UseRepeaters", "Settings"), QString());
    EXPECT_EQ(setting("DisplayZentors", "Settings"), QString());
    EXPECT_TRUE(mdlFunctions::UseRepeaters());
    EXPECT_EQ(frm->PosVerticalBar(), 5000);
    EXPECT_EQ(frm->PosHorizontalBar(), 4000);
    EXPECT_EQ(frm->windowTitle(), QStringLiteral("Default Sector - Orvalis Monitor"));
    EXPECT_EQ(operations.equipmentType, QStringLiteral("End-points"));
    EXPECT_TRUE(frm->tmrAlarme->Enabled());
    EXPECT_TRUE(frm->blnDMReloadPending);
    EXPECT_EQ(mdlFunctions::UnassignedConcentrator()->strNom, QStringLiteral("Unassigned"));
    EXPECT_TRUE(frm->mnuToolsEnglish->isChecked());
    EXPECT_FALSE(frm->mnuToolsFrench->isChecked());
    const platform::ToolbarButton* port = frm->tlbModeNetwork->Button(QStringLiteral("cmdOpenCom"));
    ASSERT_NE(port, nullptr);
    EXPECT_FALSE(port->ToolTipText().isEmpty());
    QApplication::processEvents();
    EXPECT_TRUE(frm->grab().save(QCoreApplication::applicationDirPath() + "/StartedMainWindow.png"));
}

namespace {

// The program started, expected to stop: every description its error windows showed, one a line.
QString StartThatStops(const testsupport::FakeErrorDisplay& display)
{
    testsupport::prompts().setDefaultMsgBoxAnswer(platform::vbOK);
    mdlMain::Main();
    EXPECT_EQ(mdlMain::MainWindow(), nullptr) << "the start went on";
    QStringList lists;
    for (const QStringList& list : display.descriptions())
        lists += list;
    return lists.join(QLatin1Char('\n'));
}

} // namespace

// A database already holding a row that a start-up step cannot show: the start names the row by
// its table, key and column, and says how to go on (correct the row, or put back the copy the last
// import kept); put back, the program starts on it.
TEST_F(StartupTest, ADatabaseHoldingARowTheStartCannotShowNamesItAndLeavesAWayOn)
{
    const struct
    {
        const char* label;
        const char* change;
        QStringList named;
    } cases[] = {
        {"a gateway without a status",
         "UPDATE EQUIPEMENTS SET EQP_STA_ID = NULL WHERE EQP_ID = (SELECT MIN(CCR_EQP_ID) FROM "
         "CONCENTRATEURS)",
         {"Table EQUIPEMENTS, row EQP_ID ", ", column EQP_STA_ID: no value"}},
        {"a root hub without a town",
         "UPDATE EQUIPEMENTS SET EQP_COM_ID = NULL WHERE EQP_ID = (SELECT MIN(NQZ_EQP_ID) FROM NODARRAS "
         "WHERE NQZ_ROLE = 1)",
         {"Table EQUIPEMENTS, row EQP_ID ", ", column EQP_COM_ID: no value"}},
        {"a gateway family's byte position emptied",
         "UPDATE PARAM_FAM_CONCENTRATEURS SET PFC_VALUE = '' WHERE PFC_ID = 2",
         {"Table PARAM_FAM_CONCENTRATEURS, row PFC_ID 2, column PFC_VALUE"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        colErreurs errors;
        ASSERT_TRUE(mdlDatabaseFunctions::OpenDatabaseConnection(errors)) << errors.GetString().toStdString();
        const QString database = mdlDatabaseFunctions::GetDatabaseName();
        ASSERT_TRUE(mdlDatabaseFunctions::CloseDatabaseConnection(errors));
        const QString file = database + QStringLiteral(".mdb");
        const QString backup = database + QStringLiteral(".bak");
        QFile::remove(backup);
        ASSERT_TRUE(QFile::copy(file, backup));
        writeDemoField([&] {
            vb::Err err;
            ASSERT_TRUE(mdlDatabaseFunctions::ExecuteDirect(QString::fromLatin1(c.change), nullptr, &err))
                << err.description.toStdString();
        });
        restart();
        const QString shown = StartThatStops(*display);
        for (const QString& name : c.named)
            EXPECT_TRUE(shown.contains(name)) << name.toStdString() << " not in: " << shown.toStdString();
        EXPECT_TRUE(shown.contains(QStringLiteral("The program cannot start on its database ") +
                                   QDir::toNativeSeparators(file)))
            << shown.toStdString();
        EXPECT_TRUE(shown.contains(QStringLiteral("put the copy kept before the last import, ") +
                                   QDir::toNativeSeparators(backup)))
            << shown.toStdString();
        // The user puts the copy back, and the program starts.
        ASSERT_TRUE(mdlDatabaseFunctions::CloseDatabaseConnection(errors));
        ASSERT_TRUE(QFile::remove(file));
        ASSERT_TRUE(QFile::copy(backup, file));
        restart();
        testsupport::prompts().setDefaultMsgBoxAnswer(platform::vbOK);
        mdlMain::Main();
        ASSERT_NE(mdlMain::MainWindow(), nullptr)
            << display->descriptions().value(0).join("; ").toStdString();
        EXPECT_TRUE(display->shown.isEmpty()) << display->descriptions().value(0).join("; ").toStdString();
        restart();
    }
}

namespace {

const char kLevels[] = "SELECT group_concat(ACCES_LEVEL_ID || ':' || ACCES_LEVEL_LIBELLE, '|') FROM "
                       "(SELECT * FROM ACCESS_LEVELS ORDER BY ACCES_LEVEL_ID)";

// The installed database's file, the connection closed again.
QString InstalledDatabaseFile()
{
    colErreurs errors;
    if (!mdlDatabaseFunctions::OpenDatabaseConnection(errors)) return QString();
    const QString file = mdlDatabaseFunctions::GetDatabaseName() + QStringLiteral(".mdb");
    mdlDatabaseFunctions::CloseDatabaseConnection(errors);
    return file;
}

// One statement of another program's, on a connection of its own.
QString OtherProgramRuns(const QString& file, const QString& sql)
{
    QString failure;
    {
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
        other.setDatabaseName(file);
        if (!other.open()) {
            failure = other.lastError().text();
        } else {
            QSqlQuery q(other);
            if (!q.exec(sql)) failure = q.lastError().text();
        }
        other.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("other"));
    return failure;
}

} // namespace

// A database without access levels, as delivered, started while another program stores results
// without pause: the start writes the four levels in a transaction of its own before its load,
// waiting for the other program's commits, loads and runs; the other program loses no write.
TEST_F(StartupTest, TheFourLevelsAreWrittenBeforeTheLoadWhileAnotherProgramWrites)
{
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        writeDemoField();
        const QString file = InstalledDatabaseFile();
        ASSERT_FALSE(file.isEmpty());
        ASSERT_EQ(OtherProgramRuns(file, QStringLiteral("DELETE FROM ACCESS_LEVELS")), QString());
        restart();
        testsupport::prompts().setDefaultMsgBoxAnswer(platform::vbOK);
        QStringList stored;
        {
            testsupport::OtherResultWriter other(file, QStringLiteral("beside%1.").arg(round));
            for (int wait = 0; wait < 10000 && other.Stored().size() < 5; ++wait)
                QThread::msleep(1);
            ASSERT_TRUE(other.Started());
            mdlMain::Main();
            stored = other.Stop();
        }
        ASSERT_NE(mdlMain::MainWindow(), nullptr)
            << display->descriptions().value(0).join("; ").toStdString();
        EXPECT_TRUE(display->shown.isEmpty()) << display->descriptions().value(0).join("; ").toStdString();
        EXPECT_EQ(apptest::scalar(QString::fromLatin1(kLevels)),
                  QStringLiteral("1:Manhole (Peephole)|2:Indoors|3:Outdoors|4:Service Shaft (from low to "
                                 "best radio signal)"));
        EXPECT_EQ(mdlFunctions::AccessLevels()->Count(), 4);
        EXPECT_EQ(apptest::scalar(
                      QStringLiteral("SELECT COUNT(*) FROM RESULTATS WHERE RES_VALEUR LIKE 'beside%1.%'")
                          .arg(round)),
                  QString::number(stored.size()));
        restart();
    }
}

// The insert of the third default level refused: the start stops with the engine's record shown,
// the two levels before it kept.
TEST_F(StartupTest, AFailedInsertOfTheThirdDefaultLevelStopsTheStart)
{
    writeDemoField();
    const QString file = InstalledDatabaseFile();
    ASSERT_FALSE(file.isEmpty());
    ASSERT_EQ(OtherProgramRuns(file, QStringLiteral("DELETE FROM ACCESS_LEVELS")), QString());
    ASSERT_EQ(OtherProgramRuns(file, QStringLiteral("CREATE TRIGGER refuse_third BEFORE INSERT ON "
                                                    "ACCESS_LEVELS WHEN NEW.ACCES_LEVEL_ID = 3 BEGIN SELECT "
                                                    "RAISE(ABORT, 'third level refused'); END")),
              QString());
    restart();
    const QString shown = StartThatStops(*display);
    EXPECT_TRUE(shown.contains(QStringLiteral("third level refused"))) << shown.toStdString();
    colErreurs errors;
    ASSERT_TRUE(mdlDatabaseFunctions::OpenDatabaseConnection(errors));
    EXPECT_EQ(apptest::scalar(QString::fromLatin1(kLevels)),
              QStringLiteral("1:Manhole (Peephole)|2:Indoors"));
    restart();
}

namespace {

// Another program's write at once, without a busy wait, each time a box or an error list of the
// program's stands: it goes through only when the program holds no transaction.
class WritesBeside
{
public:
    explicit WritesBeside(const QString& file) : m_file(file) {}

    // What a standing box runs; its answer is OK.
    int operator()(const QString& standing)
    {
        ++boxes;
        EXPECT_FALSE(mdlDatabaseFunctions::InTransaction()) << standing.toStdString();
        {
            QSqlDatabase other =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("beside"));
            other.setDatabaseName(m_file);
            other.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
            if (other.open()) {
                QSqlQuery q(other);
                if (q.exec(QStringLiteral("INSERT INTO COMMUNES (COM_ID, COM_LIBELLE) VALUES (%1, 'beside')")
                               .arg(9000 + boxes)))
                    ++written;
                else
                    ADD_FAILURE() << standing.toStdString() << ": " << q.lastError().text().toStdString();
            }
        }
        QSqlDatabase::removeDatabase(QStringLiteral("beside"));
        return int(platform::vbOK);
    }
    // The next count message boxes answered so.
    void AnswerBoxes(int count)
    {
        for (int i = 0; i < count; ++i)
            testsupport::prompts().answerMsgBox([this] { return (*this)(QStringLiteral("a message box")); });
    }

    int boxes = 0;
    int written = 0;

private:
    QString m_file;
};

// The first gateway's port stored out of its range: every load warns of it and goes on.
void StorePortOutOfRange()
{
    vb::Err err;
    ASSERT_TRUE(mdlDatabaseFunctions::ExecuteDirect(
        QStringLiteral("UPDATE CONCENTRATEURS SET CCR_IPP_SM = '123456'"), nullptr, &err));
}

} // namespace

// While a warning box of the start's load, and of a reload, stands, no transaction of the program's
// is open: another program writes at once, without waiting.
TEST_F(StartupTest, AWarningBoxOfALoadStandsWithNoTransactionOpen)
{
    writeDemoField(StorePortOutOfRange);
    const QString file = InstalledDatabaseFile();
    ASSERT_FALSE(file.isEmpty());
    WritesBeside beside(file);
    restart();
    beside.AnswerBoxes(8);
    mdlMain::Main();
    ASSERT_NE(mdlMain::MainWindow(), nullptr) << display->descriptions().value(0).join("; ").toStdString();
    ASSERT_GT(beside.boxes, 0) << "the start showed no warning";
    EXPECT_EQ(beside.written, beside.boxes);

    const int atStart = beside.boxes;
    colErreurs errors;
    const QString procedure = QStringLiteral("test");
    ASSERT_TRUE(mdlDatabaseFunctions::ClearMemory(errors, procedure) &&
                mdlDatabaseFunctions::ReloadMemory(errors, procedure))
        << errors.GetString().toStdString();
    EXPECT_GT(beside.boxes, atStart) << "the reload showed no warning";
    EXPECT_EQ(beside.written, beside.boxes);
    testsupport::prompts().clear();
    restart();
}

// The import through its window, its check running the start's loads on the imported rows under
// the write lock and the program's reload after the commit: while any of its boxes or error lists
// stands, no transaction is open and another program writes at once. A file the check refuses
// shows its refusal the same way, and the program goes on with the network it had.
TEST_F(StartupTest, EveryBoxOfAnImportsCheckAndReloadStandsWithNoTransactionOpen)
{
    writeDemoField(StorePortOutOfRange);
    const QString database = InstalledDatabaseFile();
    ASSERT_FALSE(database.isEmpty());
    WritesBeside beside(database);
    restart();
    testsupport::prompts().setDefaultMsgBoxAnswer(platform::vbOK);
    mdlMain::Main();
    ASSERT_NE(mdlMain::MainWindow(), nullptr) << display->descriptions().value(0).join("; ").toStdString();
    testsupport::prompts().clear();
    testsupport::prompts().setDefaultMsgBoxAnswer(0);

    const QString warned = testsupport::tempDir() + QStringLiteral("/warned.xml");
    frmImportExportXML* window = apptest::openImportExport(2);
    ASSERT_NE(window, nullptr);
    window->txtExportPath->setText(warned);
    testsupport::prompts().answerMsgBox(platform::vbOK);
    window->cmdExport->click();
    testsupport::prompts().clear();
    // The same network with the first gateway's status emptied: the start's loads refuse it.
    const QString gateway = apptest::scalar(QStringLiteral("SELECT MIN(CCR_EQP_ID) FROM CONCENTRATEURS"));
    QByteArray bytes = testsupport::readFile(warned);
    const qsizetype row = bytes.indexOf("<EQUIPEMENT EQP_ID=\"" + gateway.toLatin1() + "\"");
    ASSERT_GE(row, 0);
    const qsizetype value = bytes.indexOf(" EQP_STA_ID=\"", row) + 13;
    ASSERT_GT(value, row);
    ASSERT_LT(value, bytes.indexOf('>', row));
    bytes.remove(value, bytes.indexOf('"', value) - value);
    const QString refused = testsupport::tempDir() + QStringLiteral("/refused.xml");
    {
        QFile out(refused);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }

    display->onShown = [&] { beside(QStringLiteral("an error list")); };
    for (const auto& [file, imports] : {std::pair{warned, true}, std::pair{refused, false}}) {
        SCOPED_TRACE(file.toStdString());
        const int before = beside.boxes;
        display->shown.clear();
        beside.AnswerBoxes(12);
        window = apptest::openImportExport(1);
        ASSERT_NE(window, nullptr);
        window->txtImportPath->setText(file);
        window->cmdImport->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The reload's warnings; the check's were kept, not shown.
        const QStringList boxes = testsupport::prompts().messages();
        EXPECT_EQ(boxes.filter(QStringLiteral("(123456)")).isEmpty(), !imports)
            << boxes.join('\n').toStdString();
        testsupport::prompts().clear();
        ASSERT_NE(mdlMain::MainWindow(), nullptr);
        EXPECT_EQ(display->shown.size(), imports ? 0 : 1)
            << display->descriptions().value(0).join("; ").toStdString();
        // The question, then the warnings or the refusal.
        EXPECT_GE(beside.boxes - before, 2);
        EXPECT_EQ(beside.written, beside.boxes);
    }
    display->onShown = nullptr;
    restart();
}

// The whole window, its frame included, fills the work area from the screen's top left corner: its
// bottom edge is the work area's, not a title bar's height below it.
TEST_F(StartupTest, TheWindowsFrameIsSizedToTheWorkArea)
{
    StartupOperations operations;
    installSeams(&operations.table);
    mdlMain::Main();
    frmParameters* frm = mdlMain::MainWindow();
    ASSERT_NE(frm, nullptr);
    QApplication::processEvents();
    const QRect area = frm->screen()->availableGeometry();
    ASSERT_NE(frm->frameGeometry().size(), frm->geometry().size()) << "the window shows no frame";
    EXPECT_EQ(frm->frameGeometry(), QRect(0, 0, area.x() + area.width(), area.y() + area.height()));
}

TEST_F(StartupTest, TheProgramsOwnOperationsOpenAndFillTheWindow)
{
    installSeams();
    mdlMain::Main();
    frmParameters* frm = mdlMain::MainWindow();
    ASSERT_NE(frm, nullptr) << "the start-up ended";
    EXPECT_TRUE(frm->isVisible());
    EXPECT_FALSE(mdlMain::blnStartingUp);
    EXPECT_TRUE(display->shown.isEmpty()) << display->descriptions().value(0).join("; ").toStdString();

    // The modem stored at the first start is listed by the reload that follows its registration.
    const auto concentrators = mdlFunctions::Concentrateurs()->NewEnum();
    ASSERT_EQ(concentrators.size(), 1);
    EXPECT_EQ(concentrators[0]->strNom, QStringLiteral("Modari"));
    EXPECT_EQ(frm->msgConcentrateurs->Rows(), 2 + concentrators.size());
    EXPECT_FALSE(frm->msgConcentrateurs->isHidden()) << "the grid stays hidden";
    EXPECT_TRUE(frm->msgFlowMetersAffectes->isVisibleTo(frm));
    EXPECT_FALSE(frm->msgRepeteursAffectes->isVisibleTo(frm));
    EXPECT_FALSE(frm->msgNodarrasAffectes->isVisibleTo(frm));

    const auto hubs = mdlFunctions::Nodarras()->NewEnum();
    for (platform::ImageCombo* combo :
         {frm->cmbRepConcentrateursList, frm->cmbFlowConcentrateursList, frm->cmbHubsConcentrateursList}) {
        ASSERT_EQ(combo->ItemCount(), 2 + concentrators.size() + hubs.size());
        EXPECT_EQ(combo->ItemText(1), QStringLiteral("Unassigned"));
        EXPECT_EQ(combo->SelectedItem(), 1);
        for (int i = 0; i < concentrators.size(); ++i)
            EXPECT_EQ(combo->ItemText(2 + i), concentrators[i]->strNom);
        EXPECT_EQ(combo->ItemKey(2 + concentrators.size()), QStringLiteral("ALL_CONCENTRATORS"));
    }

    platform::TreeNode root = frm->treEquipements->FirstRoot();
    EXPECT_EQ(root.Text(), QStringLiteral("Unassigned"));
    EXPECT_EQ(root.Image(), QStringLiteral("DOSSIER"));
    root = root.Next();
    EXPECT_EQ(root.Text(),
              QStringLiteral("Modari (") + concentrators[0]->strAdresseRadio() + QLatin1Char(')'));
    EXPECT_EQ(root.Image(), QStringLiteral("MODARI"));

    const QString dates = frm->lblImportExportInfo->text();
    EXPECT_TRUE(dates.startsWith(QStringLiteral("Import: "))) << dates.toStdString();
    EXPECT_TRUE(dates.contains(QStringLiteral("\r\nExport: "))) << dates.toStdString();
    EXPECT_FALSE(setting("Last Import Date", "Settings").isEmpty()) << "the first reading records now";

    QApplication::processEvents();
    EXPECT_TRUE(frm->grab().save(QCoreApplication::applicationDirPath() + "/FilledMainWindow.png"));
}

// The network tree's and the dialogs' calls reach the main window's own grids.
TEST_F(StartupTest, TheGridFillersFillTheMainWindowsGrids)
{
    installSeams();
    mdlMain::Main();
    frmParameters* frm = mdlMain::MainWindow();
    ASSERT_NE(frm, nullptr) << "the start-up ended";
    const auto unassigned = mdlFunctions::UnassignedConcentrator();
    const platform::TreeNode root = frm->treEquipements->FirstRoot();
    ASSERT_EQ(root.Text(), QStringLiteral("Unassigned"));
    frm->msgInfoEquipement->AddItem(QStringLiteral("\tleft\tover"));
    colErreurs errors;
    EXPECT_TRUE(GridFillersOf().UpdateFlexGridsContent(unassigned, unassigned, root, errors))
        << errors.GetString().toStdString();
    EXPECT_EQ(frm->msgInfoEquipement->Rows(), 1) << "the unassigned group has no properties";
    EXPECT_TRUE(GridFillersOf().DisplayAllRepeteurs(frm->msgRepeteurs, unassigned->CheminsReseaux, errors));
    EXPECT_TRUE(
        GridFillersOf().DisplayAllModulesFinaux(frm->msgFlowMeters, unassigned->CheminsReseaux, errors));
    EXPECT_EQ(errors.Count(), 0) << errors.GetString().toStdString();
}

// The radio layer's redraws after it changed the stored network reach the main window's grids and
// its flags, and none is kept once the window is gone.
TEST_F(StartupTest, TheRadioLayersRedrawsReachTheMainWindow)
{
    installSeams();
    mdlMain::Main();
    frmParameters* frm = mdlMain::MainWindow();
    ASSERT_NE(frm, nullptr) << "the start-up ended";
    frm->msgConcentrateurs->AddItem(QStringLiteral("\tleft\tover"));
    frm->blnDMReloadPending = mdlAnalyseNetwork::NetworkChanged = false;
    colErreurs errors;
    EXPECT_TRUE(networkRedraw::DisplayAllConcentrateurs(errors)) << errors.GetString().toStdString();
    EXPECT_TRUE(networkRedraw::DisplayAllRootsNodarras(errors)) << errors.GetString().toStdString();
    EXPECT_EQ(frm->msgConcentrateurs->Rows(), 2 + mdlFunctions::Concentrateurs()->Count());
    EXPECT_EQ(frm->cmbFlowConcentrateursList->ItemCount(),
              2 + mdlFunctions::Concentrateurs()->Count() + mdlFunctions::Nodarras()->Count());
    EXPECT_TRUE(networkRedraw::MarkNetworkChanged());
    EXPECT_TRUE(frm->blnDMReloadPending);
    EXPECT_TRUE(mdlAnalyseNetwork::NetworkChanged);

    NetworkRedrawMainWindow closed(nullptr);
    EXPECT_FALSE(closed.DisplayAllConcentrateurs(errors));
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(errors.Item(1)->lNumErreur(), 91);
}

TEST_F(StartupTest, AnInfoSwitchThatIsNoBooleanEndsMainUnderItsOwnName)
{
    testsupport::writeFile(testsupport::programFolder() + "/OrvalisMonitor.ini",
                           "[LOG]\r\nInfoActivate=x\r\n");
    installSeams();
    testsupport::prompts().answerMsgBox(1);
    mdlMain::Main();
    ASSERT_EQ(display->shown.size(), 1) << display->descriptions().value(1).join("; ").toStdString();
    EXPECT_EQ(display->shown[0].at(0).module, QStringLiteral("mdlMain"));
    EXPECT_EQ(display->shown[0].at(0).procedure, QStringLiteral("Main"));
    EXPECT_EQ(testsupport::prompts().messages(), QStringList{mdlResources::GetResString(12032)});
    EXPECT_EQ(frmApropos::Instance(), nullptr);
    EXPECT_EQ(mdlMain::MainWindow(), nullptr);
    EXPECT_EQ(setting("POSVERTICALBAR", "Settings"), QString()) << "the window's start-up ran";
}

TEST_F(StartupTest, TheInfoSwitchWritesTheStartBanner)
{
    testsupport::writeFile(testsupport::programFolder() + "/OrvalisMonitor.ini",
                           "[LOG]\r\nInfoActivate=1\r\nErrorActivate=0\r\n");
    installSeams();
    mdlMain::Main();
    EXPECT_TRUE(mdlLog::blnInfoLog);
    EXPECT_FALSE(mdlLog::blnErrorLog);
    const QStringList lines = QString::fromLatin1(testsupport::readFile(mdlLog::LogFilePath()))
                                  .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 3);
    EXPECT_TRUE(lines[2].contains(QStringLiteral("--- -- - Application START - -- ---")))
        << lines[2].toStdString();
    EXPECT_FALSE(lines[0].contains(QStringLiteral("START")));
    EXPECT_FALSE(lines[1].contains(QStringLiteral("START")));
    mdlLog::blnInfoLog = false;
}

// --- Failures that end the program before anything is loaded ---

QString databasePath()
{
    return mdlMain::GetInstallFolder() + QStringLiteral("/Database/") + mdlMain::GetDataSourceName(true);
}

// How the polling server stands in the program folder.
enum class Server {
    Registered,
    Unregistered, // there, but not registered, and the shell refuses to run its registration
    Missing,
    NotExecutable, // a copy without its execute permission
    NotAProgram,   // a file with the permission that holds no program
};

struct Failure
{
    const char* name;
    Server server;
    bool removeDatabase;
    bool blockIconFile;    // the icons' temporary file cannot be written
    const char* procedure; // of the one record shown
    qint32 text;           // the record's text, 0: the run-time error's own
    qint32 reason = 0;     // the text of what is wrong with the server program
};

class StartupFailureTest : public StartupTest, public ::testing::WithParamInterface<Failure>
{
protected:
    void SetUp() override
    {
        withServer = GetParam().server == Server::Registered || GetParam().server == Server::Unregistered;
        serverRegistered = GetParam().server == Server::Registered;
        StartupTest::SetUp();
        if (HasFatalFailure()) return;
        const QString program = ServerProgram();
        if (GetParam().server == Server::NotExecutable) {
            ASSERT_TRUE(
                QFile::copy(testsupport::buildProgramDir() + QStringLiteral("/PollHost2.1"), program));
            ASSERT_TRUE(QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        }
        if (GetParam().server == Server::NotAProgram) {
            QFile file(program);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("not a program\n");
            file.close();
            ASSERT_TRUE(QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                           QFileDevice::ExeOwner));
        }
    }
    static QString ServerProgram() { return testsupport::programFolder() + QStringLiteral("/PollHost2.1"); }
};

TEST_P(StartupFailureTest, ShowsOneErrorWindowAndEnds)
{
    const Failure& row = GetParam();
    if (row.removeDatabase) {
        ASSERT_TRUE(QFile::remove(databasePath()));
    }
    if (row.blockIconFile) {
        ASSERT_TRUE(QDir().mkpath(mdlMain::GetInstallFolder() + QStringLiteral("/FicTempo.ico/held")));
    }
    installSeams();
    testsupport::FakeShellOpener shell;
    shell.result = 2;
    mdlMain::Main();
    ASSERT_EQ(display->shown.size(), 1);
    ASSERT_EQ(display->shown[0].size(), 1);
    EXPECT_EQ(display->shown[0][0].procedure, QString::fromLatin1(row.procedure))
        << display->shown[0][0].description.toStdString();
    // The record names the file looked for, and what is wrong with it.
    if (row.text != 0) {
        EXPECT_EQ(display->shown[0][0].description,
                  mdlResources::GetResString(
                      row.text, {QStringLiteral("%param%"), QStringLiteral("%Reason%")},
                      {ServerProgram(), row.reason ? mdlResources::GetResString(row.reason) : QString()}));
        EXPECT_TRUE(display->shown[0][0].description.contains(ServerProgram()))
            << display->shown[0][0].description.toStdString();
    }
    EXPECT_EQ(shell.requests.size(), row.server == Server::Unregistered ? 1 : 0);
    EXPECT_EQ(mdlMain::MainWindow(), nullptr) << "the main window is still loaded";
    EXPECT_EQ(frmApropos::Instance(), nullptr);
    EXPECT_EQ(QFile::exists(databasePath()), !row.removeDatabase) << "a database was created";
    // The unload released the global state.
    EXPECT_EQ(mdlFunctions::Concentrateurs(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, StartupFailureTest,
    ::testing::Values(Failure{"NoDatabaseFile", Server::Registered, true, false, "OpenDatabaseConnection", 0},
                      Failure{"NoPollingServer", Server::Missing, false, false, "RegisterPollingComponent",
                              20938},
                      Failure{"PollingServerNotRegistered", Server::Unregistered, false, false,
                              "RegisterPollingComponent", 20939, 41103},
                      Failure{"PollingServerNotExecutable", Server::NotExecutable, false, false,
                              "RegisterPollingComponent", 20939, 41101},
                      Failure{"PollingServerNotAProgram", Server::NotAProgram, false, false,
                              "RegisterPollingComponent", 20939, 41102},
                      Failure{"NoButtonImages", Server::Registered, false, true, "InitImagesList", 0}),
    [](const ::testing::TestParamInfo<Failure>& info) { return std::string(info.param.name); });

// --- Stored values ---

struct Stored
{
    const char* name;
    const char* section;
    const char* value;
    bool converts;
};

class StoredSettingTest : public ::testing::TestWithParam<Stored>
{
};

TEST_P(StoredSettingTest, IsReadOrStopsTheStartUp)
{
    const Stored& row = GetParam();
    store(row.name, row.value, row.section);
    frmParameters frm;
    vb::Err err;
    EXPECT_EQ(startupsettings::ReadAll(&frm, &err), row.converts) << err.description.toStdString();
    if (row.converts) return;
    EXPECT_NE(err.number, 0);
    EXPECT_EQ(setting(row.name, row.section), QString::fromLatin1(row.value)) << "the stored value changed";
    // Nothing after the failing value is read or written.
    EXPECT_EQ(setting("URssiStep", "SDPSettings"), QString());
}

INSTANTIATE_TEST_SUITE_P(Values, StoredSettingTest,
                         ::testing::Values(Stored{"POSVERTICALBAR", "Settings", "abc", false},
                                           Stored{"VyxComCOMPort", "Settings", "70000", false},
                                           Stored{"VyxComLog", "Settings", "maybe", false},
                                           Stored{"FMinQoS", "SDPSettings", "xyz", false},
                                           Stored{"FRssiStep", "SDPSettings", "G1", false},
                                           Stored{"NumeroGSM", "Settings", "0612", true},
                                           Stored{"VyxComLog", "Settings", "-1", true}));

TEST(StartupSettingsTest, HexadecimalValuesAndEmptyOnesAsTheDefault)
{
    store("FMinQoS", "1A", "SDPSettings");
    store("UMinQoS", "06", "SDPSettings");
    store("POSVERTICALBAR", "");
    frmParameters frm;
    vb::Err err;
    ASSERT_TRUE(startupsettings::ReadAll(&frm, &err)) << err.description.toStdString();
    EXPECT_EQ(mdlFunctions::FMinQoS(), 26);
    EXPECT_EQ(mdlFunctions::UMinQoS(), 6);
    EXPECT_EQ(frm.PosVerticalBar(), 5000);
    EXPECT_EQ(setting("POSVERTICALBAR", "Settings"), QStringLiteral("5000"));
    EXPECT_EQ(setting("FMinQoS", "SDPSettings"), QStringLiteral("1A"));
}

} // namespace

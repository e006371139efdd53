/*
 * Brings the program up inside a test process and takes it down again. SetUp clears the global
 * state and lays the database, field and folder files; a start then fills the database, installs
 * the seams and runs mdlMain::Main, whose main window the click helpers drive. One route writes
 * the demo field in a transaction, the other lays a larger demo network that is written once and
 * reused. The seams must be in place before Main runs, and TearDown undoes them after the model
 * and the connections are gone.
 */
#include "AppFixture.h"

#include "support/BuildPaths.h"
#include "support/KeptWrites.h"
#include "support/RadioFieldSupport.h"
#include "support/TestEnvironment.h"
#include "support/UserInput.h"

#include "app/AppSeams.h"
#include "app/demo/DemoNetwork.h"
#include "core/colErreurs.h"
#include "core/mdlMain.h"
#include "core/mdlRegistryFunctions.h"
#include "core/mdlResources.h"
#include "core/ui/frmApropos.h"
#include "database/Recordset.h"
#include "database/mdlDatabaseFunctions.h"
#include "drivers/RadioField.h"
#include "drivers/Teloma.h"
#include "frames/ModariFrameModem.h"
#include "frames/PulseMeterEditions.h"
#include "frames/PulseMeterFrameEngine.h"
#include "grids/frmParametersDataManagement.h"
#include "interchange/frmImportExportXML.h"
#include "interchange/mdlImportExportXML.h"
#include "mainwindow/InterchangeOperations.h"
#include "mainwindow/frmParameters.h"
#include "mainwindow/mdlMainStartup.h"
#include "model/mdlCollectionsFunctions.h"
#include "model/mdlFunctions.h"
#include "platform/Clock.h"
#include "platform/PromptService.h"
#include "platform/Vb.h"
#include "platform/VbError.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TreeView.h"
#include "pollchannel/PollChannel.h"
#include "radio/clsLorvane.h"
#include "radio/mdlGlobalVars.h"
#include "radio/mdlVyxCom.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QPushButton>
#include <QTest>

namespace apptest {

QString setting(const char* name, const char* section)
{
    return mdlRegistryFunctions::GetSetting(QString::fromLatin1(name), QString::fromLatin1(section),
                                            QString());
}

void store(const char* name, const char* value, const char* section)
{
    mdlRegistryFunctions::SaveSetting(QString::fromLatin1(name), QString::fromLatin1(value),
                                      QString::fromLatin1(section));
}

frmImportExportXML* openImportExport(qint16 mode)
{
    colErreurs errors;
    EXPECT_TRUE(InterchangeOperationsOf().OpenImportExport(mdlMain::MainWindow(), mode, errors))
        << errors.GetString().toStdString();
    // OpenImportExport hands back no window, so it is searched for among the top-level widgets; a
    // hidden one does not count.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<frmImportExportXML*>(window); found && found->isVisible())
            return found;
    ADD_FAILURE() << "no import and export window";
    return nullptr;
}

QString scalar(const QString& sql)
{
    colErreurs errors;
    Recordset rs;
    if (!mdlDatabaseFunctions::ExecuteQueryString(sql, errors, &rs) || rs.Eof())
        return QStringLiteral("<none>");
    return vb::CStr(rs.Fields(0));
}

StartupOperations::StartupOperations()
{
    // The table points at members of this object, which must therefore outlive every use of the
    // table; a copy's table would still point into the original.
    table.grids = &m_grids;
    table.network = &m_network;
    table.interchange = &m_interchange;
}

bool StartupOperations::Grids::DisplayAllConcentrateurs(frmParameters*, colErreurs& errors)
{
    // With m_failures at 2, errors receives "grid 1" and "grid 2" and the result is false; at 0
    // nothing is added and the result is true.
    for (int i = 1; i <= m_failures; ++i)
        errors.AddRuntime(vb::makeErr(vb::errInvalidCall, QStringLiteral("grid %1").arg(i)),
                          QStringLiteral("mdlScreenFunctions"), QStringLiteral("DisplayAllConcentrateurs"));
    return m_failures == 0;
}

bool StartupOperations::Network::DisplayFlexGridOncmbEquipmentChange(frmParameters*, const QString& type,
                                                                     colErreurs&)
{
    // Only the requested type is recorded for the test to look at; no grid is filled.
    m_type = type;
    return true;
}

void AppFixture::SetUp()
{
    // The resets come before the installs, so that nothing an earlier test of the same process
    // left in these globals is carried over.
    mdlMain::ResetState();
    mdlGlobalVars::ResetState();
    mdlVyxCom::ResetState();
    mdlImportExportXML::ResetHeldDates();
    ASSERT_TRUE(testsupport::registerLanguageModules());
    ASSERT_FALSE(testsupport::installDeliveredDatabase().isEmpty());
    testsupport::installDemoField();
    installFolderFiles();
    if (withServer) installServer(serverRegistered);
}

void AppFixture::TearDown()
{
    mdlMain::ResetState();
    // The model a start loaded goes as the program's shut-down lets it go, whether or not the test
    // closed the window: its paths hold their devices, which hold their parents.
    mdlFunctions::ReleaseGlobalCollections();
    mdlFunctions::AllModulesFinaux = nullptr;
    frmApropos::UnloadInstance();
    mdlVyxCom::CloseCom();
    colErreurs errors;
    mdlDatabaseFunctions::CloseDatabaseConnection(errors);
    appseams::UninstallAll();
    // Set after UninstallAll, so that the test's own prompts are in force whatever the
    // uninstalling left there.
    platform::setPromptService(&testsupport::prompts());
    mdlResources::ResetState();
}

void AppFixture::installFolderFiles()
{
    const QString source = testsupport::installDir();
    const QString target = mdlMain::GetInstallFolder();
    QDirIterator files(source, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        const QString relative = QDir(source).relativeFilePath(file);
        // The database is laid separately by installDeliveredDatabase, so its folder is skipped. A
        // file already at the target is kept, as QFile::copy would refuse to overwrite it and the
        // assertion would fail.
        if (relative.startsWith(QLatin1String("Database/")) || QFile::exists(target + '/' + relative))
            continue;
        QDir().mkpath(QFileInfo(target + '/' + relative).absolutePath());
        ASSERT_TRUE(QFile::copy(file, target + '/' + relative)) << relative.toStdString();
    }
}

void AppFixture::installServer(bool registered)
{
    const QString name = QLatin1String(pollchannel::kServerExecutable);
    const QString path = testsupport::programFolder() + '/' + name;
    QDir().mkpath(testsupport::programFolder());
    ASSERT_TRUE(QFile::link(testsupport::buildProgramDir() + '/' + name, path));
    // Unregistered, the server's executable is still in the program folder; only its registration
    // run is left out.
    if (!registered) return;
    QProcess server;
    server.start(path, {QLatin1String(pollchannel::kRegServer)});
    ASSERT_TRUE(server.waitForFinished(30000));
    ASSERT_EQ(server.exitCode(), 0);
}

void AppFixture::writeDemoField(const std::function<void()>& more)
{
    colErreurs errors;
    ASSERT_TRUE(mdlDatabaseFunctions::OpenDatabaseConnection(errors)) << errors.GetString().toStdString();
    // The field and the changes made by more share one transaction, so they are committed together
    // or not at all.
    ASSERT_TRUE(mdlDatabaseFunctions::BeginTransaction(errors));
    ASSERT_TRUE(testsupport::writeDemoFieldToDatabase(errors)) << errors.GetString().toStdString();
    if (more) more();
    // A fatal assertion inside more leaves only that function, so the failure is asked for here,
    // before anything is committed.
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_TRUE(mdlDatabaseFunctions::CommitTransaction(errors)) << errors.GetString().toStdString();
    ASSERT_TRUE(mdlDatabaseFunctions::CloseDatabaseConnection(errors));
}

void AppFixture::installSeams(MainWindowOperations* operations)
{
    appseams::InstallAll(mdlMain::MainWindow());
    // Comes after InstallAll so that the test's prompts have the last word. The operations follow
    // for the same reason; null leaves them as InstallAll set them.
    platform::setPromptService(&testsupport::prompts());
    display = std::make_unique<testsupport::FakeErrorDisplay>();
    if (operations) MainWindowOperationsSeam::install(operations);
}

frmParameters* AppFixture::startOnDemoField(const std::function<void()>& more)
{
    writeDemoField(more);
    if (::testing::Test::HasFatalFailure()) return nullptr;
    field = testsupport::installDemoField();
    installSeams();
    mdlMain::Main();
    frmParameters* frm = mdlMain::MainWindow();
    EXPECT_NE(frm, nullptr) << "the start-up ended";
    if (!frm) return nullptr;
    frm->resize(1280, 1000);
    QApplication::processEvents();
    // What the start-up itself showed is dropped, so that a test counts only the error windows its
    // own actions bring up.
    display->shown.clear();
    return frm;
}

void AppFixture::writeDemoNetwork()
{
    ASSERT_TRUE(testsupport::installEditionFiles());
    const QDateTime end = testsupport::clock().Now();
    // Days of readings cost more than most tests that start from them: a test process writes the
    // network once for each start it is asked for, and lays that database for the later tests.
    const QStringList inputs = {QStringLiteral("demo network"), end.toString(Qt::ISODateWithMs),
                                QString::number(end.offsetFromUtc()), QLocale().name(),
                                qEnvironmentVariable("TZ")};
    // False means that the writer did not run in this call, so the state it would have left in the
    // process has to be set up separately. A different clock time, offset, locale or TZ gives
    // different inputs and so a network of its own.
    if (!testsupport::writeOnce(inputs, [end] { writeDemoNetworkNow(end); })) leaveAsTheWriterLeaves(end);
    if (::testing::Test::HasFatalFailure()) return;
    // Done on both paths, so the program's start opens its connection from a fresh state.
    mdlDatabaseFunctions::ResetState();
}

void AppFixture::writeDemoNetworkNow(const QDateTime& end)
{
    colErreurs errors;
    ASSERT_TRUE(mdlDatabaseFunctions::OpenDatabaseConnection(errors)) << errors.GetString().toStdString();
    ASSERT_TRUE(demonetwork::WriteDemoNetwork(end, errors)) << errors.GetString().toStdString();
    ASSERT_TRUE(mdlDatabaseFunctions::CloseDatabaseConnection(errors));
}

// Has to follow what the writer leaves behind: if the two drift apart, a test would behave
// differently depending on whether it was the one that wrote the network.
void AppFixture::leaveAsTheWriterLeaves(const QDateTime& end)
{
    frames::InstallFrameEngine();
    frames::InstallModariFrameModem();
    frames::InstallFrameEditions();
    const std::shared_ptr<drivers::RadioField> demo = drivers::RadioField::Instance();
    demo->SetFile(testsupport::fieldFilePath());
    demo->SetLatency(0);
    QString problem;
    ASSERT_TRUE(demo->Load(problem)) << problem.toStdString();
    // The writer's port: searched, the gateway link set as its opening sets it, then closed, on a
    // clock of its own as the writer's, so that the test's clock moves no more than it did.
    platform::ManualClock clock(end);
    platform::Clock& testClock = platform::clock();
    platform::setClock(&clock);
    QString message;
    const bool opened = gLorvane().InitPort(demo->ModemPort(), message);
    const std::shared_ptr<Lorvane::Teloma> cell = gLorvane().Cell();
    // The cell can be null when the port did not open; that is asserted only further down, once
    // the clock is back.
    if (cell) {
        cell->SetNbRetry(0);
        cell->SetCallInterval(2000);
        cell->SetLog(false);
    }
    mdlVyxCom::CloseCom();
    // The test's clock returns before the assertions on the port, because a failing one leaves the
    // function at once and the global clock would then point at the destroyed local one.
    platform::setClock(&testClock);
    ASSERT_TRUE(opened) << message.toStdString();
    ASSERT_NE(cell, nullptr);
    mdlFunctions::ReleaseGlobalCollections();
    colErreurs errors;
    mdlDatabaseFunctions::CloseDatabaseConnection(errors);
}

frmParameters* AppFixture::startOnDemoNetwork(MainWindowOperations* operations)
{
    writeDemoNetwork();
    // An assertion in writeDemoNetwork ends only that function, so its failure is checked before
    // the program is started on a half-laid database.
    return ::testing::Test::HasFatalFailure() ? nullptr : startProgram(operations);
}

frmParameters* AppFixture::showOnDemoNetwork(MainWindowOperations* operations)
{
    frmParameters* frm = startOnDemoNetwork(operations);
    if (!frm) return nullptr;
    frm->resize(1280, 1000);
    frm->show();
    QApplication::processEvents();
    display->shown.clear();
    return frm;
}

frmParametersDataManagement* AppFixture::showDataManagement(frmParameters* frm)
{
    constexpr int kDataManagementMode = 4;
    platform::TabStrip* modes = frm->tabModeChoice;
    // Modes count from 1 and tabRect from 0, so mode 4 is the tab at index 3.
    QTest::mouseClick(modes, Qt::LeftButton, {}, modes->tabRect(kDataManagementMode - 1).center());
    QApplication::processEvents();
    return frmParametersDataManagement::Of(frm);
}

void AppFixture::clickTab(platform::TabStrip* strip, const char* key)
{
    // TabKey takes positions from 1 while tabRect takes them from 0, hence the i - 1 in the click.
    for (int i = 1; i <= strip->TabCount(); ++i)
        if (strip->TabKey(i) == QLatin1String(key)) {
            QTest::mouseClick(strip, Qt::LeftButton, {}, strip->tabRect(i - 1).center());
            QApplication::processEvents();
            return;
        }
    ADD_FAILURE() << key << " is no tab of " << strip->objectName().toStdString();
}

void AppFixture::clickTreeNode(frmParameters* frm, const char* name)
{
    const QString id = scalar(
        QStringLiteral("SELECT EQP_ID FROM EQUIPEMENTS WHERE EQP_NOM = '%1'").arg(QLatin1String(name)));
    const platform::TreeNode node =
        frm->treEquipements->Node(mdlCollectionsFunctions::MakeCollectionKey(id.toInt()));
    ASSERT_TRUE(node) << name;
    testsupport::clickNode(node);
}

void AppFixture::pickEntry(QComboBox* list, const QString& text)
{
    const int index = list->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    QTest::mouseClick(list, Qt::LeftButton);
    QApplication::processEvents();
    QAbstractItemView* view = list->view();
    ASSERT_TRUE(view->isVisible()) << "the list did not open";
    // The open list takes no click at once (a release so soon only ends the opening click): the
    // entry is reached with the arrow keys and taken with Return.
    const int from = view->currentIndex().isValid() ? view->currentIndex().row() : list->currentIndex();
    // One key press per row: from row 1 to index 4 it is Down three times, from row 2 to index 0
    // Up twice. This counts on every row between being selectable, as the arrow keys pass over
    // disabled entries; the last check would catch a wrong landing.
    for (int row = from; row != index; row += index > row ? 1 : -1)
        QTest::keyClick(view, index > row ? Qt::Key_Down : Qt::Key_Up);
    QTest::keyClick(view, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(list->currentIndex(), index) << text.toStdString();
}

void AppFixture::clickButton(frmParameters* frm, const char* name)
{
    // The cast gives null for a control that is missing and for one that is no push button, so
    // both stop at the next assertion.
    auto* button = qobject_cast<QPushButton*>(frm->Control(QLatin1String(name)));
    ASSERT_NE(button, nullptr) << name;
    // A click on a hidden or disabled button would have no effect, and the test would fail later
    // in a place that says less.
    ASSERT_TRUE(button->isVisible() && button->isEnabled()) << name;
    QTest::mouseClick(button, Qt::LeftButton);
    QApplication::processEvents();
}

frmParameters* AppFixture::startProgram(MainWindowOperations* operations)
{
    installSeams(operations);
    // Set before Main, so that a message box during the start-up is answered with OK when the test
    // has given no answer of its own.
    testsupport::prompts().setDefaultMsgBoxAnswer(platform::vbOK);
    mdlMain::Main();
    frmParameters* frm = mdlMain::MainWindow();
    EXPECT_NE(frm, nullptr) << "the start-up ended";
    return frm;
}

void AppFixture::restart(MainWindowOperations* operations)
{
    // Dropped first, because the assignment in installSeams would build the new display before
    // destroying the old one.
    display.reset();
    mdlMain::ResetState();
    frmApropos::UnloadInstance();
    colErreurs errors;
    // Only the connection is closed: the database keeps what the test wrote, ready for the next
    // start. Main is not run here, so the caller starts the program itself.
    mdlDatabaseFunctions::CloseDatabaseConnection(errors);
    appseams::UninstallAll();
    mdlResources::ResetState();
    mdlGlobalVars::ResetState();
    mdlVyxCom::ResetState();
    installSeams(operations);
}

} // namespace apptest

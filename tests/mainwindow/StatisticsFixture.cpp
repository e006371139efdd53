/*
 * Installs a database and builds a main window for each statistics test, then offers row writers,
 * clicks and readers on top of them. Rows go in through parameterised statements run by Exec, and
 * the id of a new row is read back with Scalar. A failed statement is recorded as a test failure
 * and the helper carries on, whereas set-up steps and clicks stop at a failed assertion. The
 * database modules hold their state globally, so SetUp resets it before opening the connection and
 * TearDown resets it again once the global collections are released.
 */
#include "StatisticsFixture.h"

#include "database/Recordset.h"
#include "database/mdlDatabaseFunctions.h"
#include "mainwindow/mdlAnalyseNetwork.h"
#include "mainwindow/mdlScreenFunctionsMainWindow.h"
#include "model/mdlFunctions.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TabbedDialog.h"
#include "platform/ui/Toolbar.h"
#include "radio/mdlGlobalVars.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>

namespace mainwindowtest {

namespace {

// Builds a parameter by adding it to a throwaway Command and taking it out again. After a refusal
// the failure is recorded and value(0) still yields a default-constructed parameter to return.
CommandParameter Param(qint32 type, const QVariant& value)
{
    Command command;
    vb::Err err;
    if (!mdlDatabaseFunctions::AddCommandParameter(command, QStringLiteral("P"), type, adParamInput, value,
                                                   &err))
        ADD_FAILURE() << "parameter refused: " << err.description.toStdString();
    return command.Parameters.value(0);
}

} // namespace

// Turns a CR LF pair into one line feed, so "a\r\nb" becomes "a\nb"; a CR or LF standing alone
// stays as it is.
QString AsShown(const QString& report)
{
    QString shown = report;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

void StatisticsTest::SetUp()
{
    // What an earlier test left in these modules has to go before the database is installed and
    // opened.
    mdlDatabaseFunctions::ResetState();
    mdlGlobalVars::ResetState();
    mdlAnalyseNetwork::ResetState();
    ASSERT_FALSE(testsupport::installDeliveredDatabase().isEmpty());
    MainWindowTest::SetUp();
    colErreurs errors;
    ASSERT_TRUE(mdlDatabaseFunctions::OpenDatabaseConnection(errors)) << errors.GetString().toStdString();
    mdlFunctions::CreateGlobalCollections();
    SetUpControls();
}

void StatisticsTest::TearDown()
{
    mdlFunctions::ReleaseGlobalCollections();
    mdlDatabaseFunctions::ResetState();
    mdlGlobalVars::ResetState();
    mdlAnalyseNetwork::ResetState();
    MainWindowTest::TearDown();
}

qint32 StatisticsTest::Device(qint32 kind, const QString& address, const QString& name)
{
    Exec(QStringLiteral("INSERT INTO EQUIPEMENTS (EQP_TEQ_ID, EQP_ADRESSE_RADIO, EQP_NOM) VALUES (?, ?, ?)"),
         {Param(adInteger, kind), Param(adChar, address), Param(adChar, name)});
    // The highest id is taken for the new row's, which relies on ids rising with each insert and
    // on no other insert in between.
    return Scalar(QStringLiteral("SELECT MAX(EQP_ID) FROM EQUIPEMENTS")).toInt();
}

// An end of 0 is stored as NULL, so Path(5, 0) writes parent 5 without an end equipment.
qint32 StatisticsTest::Path(qint32 parent, qint32 end, const QVariant& level)
{
    Exec(QStringLiteral(
             "INSERT INTO CHEMIN_RESEAU (CHR_CCR_EQP_ID, CHR_MFX_EQP_ID, CHR_RSSI_MF) VALUES (?, ?, ?)"),
         {Param(adInteger, parent), Param(adInteger, end == 0 ? vb::Null() : QVariant(end)),
          Param(adDouble, level)});
    return Scalar(QStringLiteral("SELECT MAX(CHR_ID) FROM CHEMIN_RESEAU")).toInt();
}

// The path is a CHR_ID as Path returns it and the device an EQP_ID as Device returns it, so both
// rows are written before their hop.
void StatisticsTest::Hop(qint32 path, qint32 device, qint32 level, const QVariant& rssi)
{
    Exec(QStringLiteral("INSERT INTO CHEMIN_REPETEUR (CRP_CHR_ID, CRP_EQP_ID, CRP_NIVEAU, CRP_RSSI) "
                        "VALUES (?, ?, ?, ?)"),
         {Param(adInteger, path), Param(adInteger, device), Param(adInteger, level), Param(adDouble, rssi)});
}

void StatisticsTest::Exec(const QString& sql, const CommandParameters& parameters)
{
    colErreurs errors;
    if (!mdlDatabaseFunctions::ExecuteQueryString(sql, errors, nullptr, &parameters))
        ADD_FAILURE() << sql.toStdString() << ": " << errors.GetString().toStdString();
}

// Gives the first column of the first row. No row and a failed query both give an invalid
// QVariant, which toInt() turns into 0; the failure is also recorded.
QVariant StatisticsTest::Scalar(const QString& sql)
{
    colErreurs errors;
    Recordset rs;
    if (!mdlDatabaseFunctions::ExecuteQueryString(sql, errors, &rs)) {
        ADD_FAILURE() << sql.toStdString() << ": " << errors.GetString().toStdString();
        return QVariant();
    }
    return rs.Eof() ? QVariant() : rs.Fields(0);
}

// A row reads like "EQUIPEMENTS:1|2|<Null>", so a NULL stays distinct from an empty text.
// Comparing the lists taken before and after an action shows whether it touched the tables.
QStringList StatisticsTest::NetworkRows()
{
    QStringList lines;
    for (const char* table : {"EQUIPEMENTS", "CHEMIN_RESEAU", "CHEMIN_REPETEUR"}) {
        colErreurs errors;
        Recordset rs;
        const QString sql = QStringLiteral("SELECT * FROM ") + QLatin1String(table);
        if (!mdlDatabaseFunctions::ExecuteQueryString(sql, errors, &rs)) {
            ADD_FAILURE() << sql.toStdString() << ": " << errors.GetString().toStdString();
            // The tables after a failed one are still listed.
            continue;
        }
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList cells;
            for (int i = 0; i < rs.FieldCount(); ++i) {
                const QVariant v = rs.Fields(i);
                cells.append(vb::IsNull(v) ? QStringLiteral("<Null>") : vb::CStr(v));
            }
            lines.append(QLatin1String(table) + QLatin1Char(':') + cells.join(QLatin1Char('|')));
        }
    }
    return lines;
}

void StatisticsTest::ShowStatistics()
{
    // Wide enough for the statistics toolbar's three buttons.
    ShowWithClientArea(12000, 8250);
    colErreurs errors;
    qint32 vertical = 5000, horizontal = 4000;
    ASSERT_TRUE(mdlScreenFunctions::InitControlPositions(frm.get(), vertical, horizontal, errors))
        << errors.GetString().toStdString();
    // What the statistics mode tab shows.
    for (QGroupBox* mode : {frm->fraModeNetwork, frm->fraModeUpdate, frm->fraDataManagement, frm->fraTester,
                            frm->fraModeStatistics})
        mode->setVisible(mode == frm->fraModeStatistics);
    frm->fraModeStatistics->raise();
    frm->tabModeChoice->SetSelectedItem(3);
    // Lets the pending layout and paint events run, so that the clicks that follow find visible
    // widgets in their final places.
    QCoreApplication::processEvents();
}

// Clicks the widget behind the action instead of triggering the action, so a button hidden or cut
// off from the toolbar fails the test.
void StatisticsTest::ClickButton(platform::Toolbar* toolbar, const char* key)
{
    platform::ToolbarButton* button = toolbar->Button(QString::fromLatin1(key));
    ASSERT_NE(button, nullptr) << key;
    QWidget* widget = toolbar->widgetForAction(button->Action());
    ASSERT_NE(widget, nullptr) << key;
    ASSERT_TRUE(widget->isVisible()) << key << " is not on the screen";
    QTest::mouseClick(widget, Qt::LeftButton);
}

// Pages count from 0. The click lands in the middle of the tab, and the last assertion proves that
// the page really changed.
void StatisticsTest::ClickStatisticsTab(int page)
{
    QTabBar* bar = frm->SSTabStatistics->tabBar();
    ASSERT_TRUE(bar->isVisible());
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(page).center());
    ASSERT_EQ(frm->SSTabStatistics->Tab(), page);
}

void StatisticsTest::ClickSql()
{
    QTest::mouseClick(frm->cmdSQL, Qt::LeftButton);
}

QString StatisticsTest::ReportShown() const
{
    return frm->rtbNetworkAnalyseResults->toPlainText();
}

QString StatisticsTest::ResultShown() const
{
    return frm->rtfQueryResult->toPlainText();
}

} // namespace mainwindowtest

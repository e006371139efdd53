#pragma once
// The statistics mode of the main window over a copy of the delivered database: devices, paths
// and hops written as rows, the window shown with the statistics mode in front, the error window
// captured, and the user's clicks on the page's toolbars and tabs.
#include "MainWindowFixture.h"

#include "database/Command.h"
#include "platform/Vb.h"
#include "support/FakeErrorDisplay.h"

#include <QStringList>
#include <QVariant>

namespace platform {
class Toolbar;
}

namespace mainwindowtest {

// The equipment kinds of the rows.
enum Kind : qint32 { kConcentrator = 1, kEndModule = 2, kRepeater = 3, kHub = 4 };

const QString kCrLf = QStringLiteral("\r\n");

class StatisticsTest : public MainWindowTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // An EQUIPEMENTS row of that kind; its EQP_ID.
    qint32 Device(qint32 kind, const QString& address, const QString& name);
    // A path of the parent to the end equipment (0: none) with the end's level (Null: none).
    qint32 Path(qint32 parent, qint32 end, const QVariant& level = vb::Null());
    // A hop of the path at its level, with the relay's level (Null: none).
    void Hop(qint32 path, qint32 device, qint32 level, const QVariant& rssi = vb::Null());
    // An action statement that must succeed.
    void Exec(const QString& sql, const CommandParameters& parameters = {});
    QVariant Scalar(const QString& sql);
    // Every row of the equipment, path and hop tables, as text.
    QStringList NetworkRows();

    // The window shown with the statistics mode in front and the given page of its tabs.
    void ShowStatistics();
    // A left click on the toolbar's button of that key, on the statistics tab of that page, on
    // the SQL button.
    void ClickButton(platform::Toolbar* toolbar, const char* key);
    void ClickStatisticsTab(int page);
    void ClickSql();

    // The report box and the result box as the user reads them (lines apart by "\n").
    QString ReportShown() const;
    QString ResultShown() const;

    testsupport::FakeErrorDisplay display;
};

// The report's text as a text box shows it: CR LF become line feeds.
QString AsShown(const QString& report);

} // namespace mainwindowtest

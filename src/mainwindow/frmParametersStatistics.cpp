// frmParameters: the statistics page, a tabbed control whose two pages show the statistics queries
// (fraStatistics 0) and the network analysis (fraStatistics 1). The frames lie on the tabbed
// control itself; its page switch shows one of them. The design gives the query combo its height
// and the two designed toolbars their buttons. The page's handlers, and the SQL button's of the
// network page, are connected here (frmParametersStatisticsCommands.cpp).
#include "mainwindow/ControlGeometry.h"
#include "mainwindow/frmParameters.h"
#include "mainwindow/frmParametersDesign.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/TabbedDialog.h"
#include "platform/ui/Toolbar.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

void frmParameters::buildStatisticsPage()
{
    auto* tabs = new platform::TabbedDialog(fraModeStatistics);
    tabs->setObjectName(QStringLiteral("SSTabStatistics"));
    tabs->addTab(new QWidget(tabs), design::Id(20763));
    tabs->addTab(new QWidget(tabs), design::Id(100));
    controlgeometry::Move(tabs, 140, 210, 8800, 6190);
    SSTabStatistics = tabs;

    fraStatistics = {design::Frame(tabs, QStringLiteral("fraStatistics"), QString(), 140, 310, 8550, 5690),
                     design::Frame(tabs, QStringLiteral("fraStatistics"), QString(), 140, 310, 8550, 5690)};
    fraStatistics.at(1)->setVisible(false);

    QGroupBox* queries = fraStatistics.at(0);
    lblBackShapeButtonsStatistics = design::Label(queries, QStringLiteral("lblBackShapeButtonsStatistics"),
                                                  QString(), 140, 370, 8250, 870);
    lblBackShapeButtonsStatistics->setFrameShape(QFrame::Panel);
    lblBackShapeButtonsStatistics->setFrameShadow(QFrame::Raised);
    lblStatisticsList = design::Label(queries, QStringLiteral("lblStatisticsList"), design::Id(401), 240, 555,
                                      2663, design::kLabelHeight);
    cmbStatisticsList = design::Combo(queries, QStringLiteral("cmbStatisticsList"), 240, 805, 2663);
    lblParam1 = design::Label(queries, QStringLiteral("lblParam1"), design::Id(402), 2933, 555, 2663,
                              design::kLabelHeight);
    txtParam1 = design::TextBox(queries, QStringLiteral("txtParam1"), 2933, 805, 2663);
    // Shown only while the threshold statistic is chosen.
    lblParam1->setVisible(false);
    txtParam1->setVisible(false);

    tlbModeStatistics = design::Toolbar(queries, QStringLiteral("tlbModeStatistics"), 5626, 415, 2663, 720);
    tlbModeStatistics->setImageList(ilstStatisticMode);
    tlbModeStatistics->AddButton(0, QStringLiteral("cmdStaticticsExecute"), QString(),
                                 platform::ButtonStyle::tbrDefault, 1);
    tlbModeStatistics->AddButton(0, QStringLiteral("cmdStatisticsClearResult"), QString(),
                                 platform::ButtonStyle::tbrDefault, 2);
    tlbModeStatistics->AddButton(0, QString(), QString(), platform::ButtonStyle::tbrSeparator);
    tlbModeStatistics->AddButton(0, QStringLiteral("cmdStatisticsSaveResult"), QString(),
                                 platform::ButtonStyle::tbrDefault, 3);
    rtfQueryResult = design::RichText(queries, QStringLiteral("rtfQueryResult"), 140, 1300, 8250, 4290);

    QGroupBox* analysis = fraStatistics.at(1);
    rtbNetworkAnalyseResults =
        design::RichText(analysis, QStringLiteral("rtbNetworkAnalyseResults"), 140, 1300, 8250, 4290);
    tlbNetworkAnalyse = design::Toolbar(analysis, QStringLiteral("tlbNetworkAnalyse"), 140, 415, 8250, 720);
    tlbNetworkAnalyse->setImageList(ilstStatisticMode);
    tlbNetworkAnalyse->AddButton(0, QStringLiteral("btnRefresh"), QString(),
                                 platform::ButtonStyle::tbrDefault, 1);
    // The report lines up its columns with blanks: its lines are not wrapped.
    rtbNetworkAnalyseResults->setLineWrapMode(QTextEdit::NoWrap);

    connect(tabs, &platform::TabbedDialog::Click, this, &frmParameters::SSTabStatistics_Click);
    connect(cmbStatisticsList, &QComboBox::currentIndexChanged, this,
            &frmParameters::cmbStatisticsList_Click);
    connect(tlbModeStatistics, &platform::Toolbar::ButtonClick, this,
            &frmParameters::tlbModeStatistics_ButtonClick);
    connect(tlbNetworkAnalyse, &platform::Toolbar::ButtonClick, this,
            &frmParameters::tlbNetworkAnalyse_ButtonClick);
    connect(cmdSQL, &QPushButton::clicked, this, &frmParameters::cmdSQL_Click);
}

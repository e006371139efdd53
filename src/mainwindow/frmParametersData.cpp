// frmParameters: the data-management page, one family frame per end-module family under its tab
// strip. Each frame holds, above the place of its scroller (from 2300 twips down), the
// periodic-polling group (period 1 to 59 in seconds, minutes or hours; start, stop and the
// real-time graph, the two last ones disabled until polling runs), the filter group below it and
// the panel's command buttons on their right. The scrollers
// and device views come with the panels.
#include "mainwindow/frmParameters.h"
#include "mainwindow/frmParametersDesign.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/TabStrip.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

struct NamedButton
{
    const char* name;
    int captionId;
};

struct FamilyPanel
{
    QGroupBox* frmParameters::*frame;
    const char* frameName;
    int captionId;
    const char* tag; // names the panel's two groups
    const char* periodLabel;
    const char* periodCombo;
    const char* unitLabel;
    const char* unitCombo;
    const char* start;
    const char* stop;
    const char* realTimeGraph;
    const char* pollNow;
    const char* selectAll;
    const char* deselectAll;
    NamedButton records;
    NamedButton graph;
    const char* filterBox;
    const char* runFilter;
    bool counters; // the pulse-meter panel shows and hides its modules' counters
};

// In the order of the panel tabs.
const FamilyPanel kPanels[] = {
    {&frmParameters::fraRivlo,
     "fraRivlo",
     20808,
     "RZQ",
     "lbl_RZQ_Period",
     "cbx_RZQ_Period",
     "lbl_RZQ_TimeUnit",
     "cbx_RZQ_TimeUnit",
     "btnRZQ_StartPoll",
     "btnRZQ_StopPoll",
     "btnRZQ_RealTimeGraph",
     "btnRZQ_PollModule",
     "btnRZQ_SelectAll",
     "btnRZQ_DeSelectAll",
     {"btnRZQ_ShowLastRecords", 12045},
     {"btnRZQ_ReportGraph", 12048},
     "txtRZQ_FilterPattern",
     "btnRZQ_RunFilterPattern",
     true},
    {&frmParameters::fraCalden,
     "fraCalden",
     20817,
     "CQZ",
     "lbl_CQZ_Period",
     "cbx_CQZ_Period",
     "lbl_CQZ_TimeUnit",
     "cbx_CQZ_TimeUnit",
     "btnCQZ_StartPoll",
     "btnCQZ_StopPoll",
     "btnCQZ_RealTimeGraph",
     "btnPollSelCalden",
     "btnCQZ_SelectAll",
     "btnCQZ_DeSelectAll",
     {"btnCQZ_ShowLastRecords", 12045},
     {"btnCQZ_ReportGraph", 12048},
     "txtCQZ_FilterPattern",
     "btnCQZ_RunFilterPattern",
     false},
    {&frmParameters::fraPresko05,
     "fraPresko05",
     20815,
     "PZ05",
     "lbl_PZ05_Period",
     "cbx_PZ05_Period",
     "lbl_PZQ05_TimeUnit",
     "cbx_Pzq05_TimeUnit",
     "btnPZ05_StartPoll",
     "btnPZ05_StopPoll",
     "btnPZ05_RealTimeGraph",
     "btnPZQ05_PollPreskos",
     "btnPZ05_SelectAll",
     "btnPZ05_DeSelectAll",
     {"btnPZ05_ShowLastRecords", 12045},
     {"btnPZ05_ReportGraph", 12048},
     "txtPZ05_FilterPattern",
     "btnPZ05_RunFilterPattern",
     false},
    {&frmParameters::fraPresko420,
     "fraPresko420",
     20816,
     "PZ420",
     "lbl_PZ420_Period",
     "cbx_PZ420_Period",
     "lbl_pzq420_TimeUnit",
     "cbx_PZQ420_TimeUnit",
     "btnPZ420_StartPoll",
     "btnPZ420_StopPoll",
     "btnPZ420_RealTimeGraph",
     "btnPZQ420_PollPreskos",
     "btnPZ420_SelectAll",
     "btnPZ420_DeSelectAll",
     {"btnPZ420_ShowLastRecords", 12045},
     {"btnPZ420_ReportGraph", 12048},
     "txtPZ420_FilterPattern",
     "btnPZ420_RunFilterPattern",
     false},
    {&frmParameters::fraVasko,
     "fraVasko",
     20818,
     "VQA",
     "lbl_VQA_Period",
     "cbx_VQA_Period",
     "lbl_VQA_TimeUnit",
     "cbx_VQA_TimeUnit",
     "btnVQA_StartPoll",
     "btnVQA_StopPoll",
     "btnVQA_RealTimeGraph",
     "btnVQk_PollVaskos",
     "btnVQASelectAll",
     "btnVQADeselectAll",
     {"btnVQK_ShowLastRecord", 12045},
     {"btnVQk_ShowGraph", 12048},
     "txtVQA_FilterPattern",
     "btnVQA_RunFilterPattern",
     false},
    {&frmParameters::fraDatrix,
     "fraDatrix",
     20812,
     "DQX",
     "lbl_DQX_Period",
     "cbx_DQX_Period",
     "lbl_DQX_TimeUnit",
     "cbx_DQX_TimeUnit",
     "btnDQX_StartPoll",
     "btnDQX_StopPoll",
     "btnDQX_RealTimeGraph",
     "btnDQ_PollDatrixs",
     "btnDQOSelectAll",
     "btnDQODeselectAll",
     {"btnDQ_ShowRecords", 20759},
     {"btnDQ_ShowGraph", 20733},
     "txtDQO_FilterPattern",
     "btnDQO_RunFilterPattern",
     false},
};

constexpr float kButtonHeight = 375;
// The two groups on the left, and right of them the two columns of commands, each wide enough for
// the longest caption of either language.
constexpr float kGroupWidth = 6480;
constexpr float kPollButtonWidth = 2040;
constexpr float kCommandsLeft = 120 + kGroupWidth + 120;
constexpr float kCommandWidth = 2900;
constexpr float kSecondCommandLeft = kCommandsLeft + kCommandWidth + 60;

QString name(const char* text)
{
    return QString::fromLatin1(text);
}

QPushButton* button(QWidget* container, const char* buttonName, int captionId, float left, float top,
                    float width)
{
    return design::Button(container, name(buttonName), design::Id(captionId), left, top, width,
                          kButtonHeight);
}

void buildPeriodicGroup(QGroupBox* frame, const FamilyPanel& panel)
{
    QGroupBox* group = design::Frame(frame, QStringLiteral("fra%1_PeriodicPolling").arg(name(panel.tag)),
                                     design::Id(12071), 120, 120, kGroupWidth, 1250);
    design::Label(group, name(panel.periodLabel), design::Id(20700), 120, 330, 900, design::kLabelHeight,
                  false);
    QComboBox* period = design::Combo(group, name(panel.periodCombo), 1040, 300, 900);
    for (int n = 1; n <= 59; ++n)
        period->addItem(QString::number(n));
    design::Label(group, name(panel.unitLabel), design::Id(20787), 2080, 330, 800, design::kLabelHeight,
                  false);
    QComboBox* unit = design::Combo(group, name(panel.unitCombo), 2900, 300, 1260);
    unit->addItems({QStringLiteral("s"), QStringLiteral("min"), QStringLiteral("h")});
    // Nothing is chosen until the window loads.
    period->setCurrentIndex(-1);
    unit->setCurrentIndex(-1);
    button(group, panel.start, 12051, 120, 750, kPollButtonWidth);
    button(group, panel.stop, 12052, 120 + kPollButtonWidth + 60, 750, kPollButtonWidth)->setEnabled(false);
    button(group, panel.realTimeGraph, 20720, 120 + 2 * (kPollButtonWidth + 60), 750, kPollButtonWidth)
        ->setEnabled(false);
}

// Two columns right of the periodic group; the poll-now button spans both.
void buildCommands(QGroupBox* frame, const FamilyPanel& panel)
{
    button(frame, panel.pollNow, 20506, kCommandsLeft, 200, 2 * kCommandWidth + 60);
    button(frame, panel.selectAll, 12043, kCommandsLeft, 620, kCommandWidth);
    button(frame, panel.deselectAll, 12044, kSecondCommandLeft, 620, kCommandWidth);
    button(frame, panel.records.name, panel.records.captionId, kCommandsLeft, 1040, kCommandWidth);
    button(frame, panel.graph.name, panel.graph.captionId, kSecondCommandLeft, 1040, kCommandWidth);
    if (panel.counters) {
        button(frame, "btnRZQ_ShowCounter", 20757, kCommandsLeft, 1460, kCommandWidth);
        button(frame, "btnRZQ_HideCounter", 20503, kSecondCommandLeft, 1460, kCommandWidth);
    }
}

// Below the periodic group.
void buildFilterGroup(QGroupBox* frame, const FamilyPanel& panel)
{
    QGroupBox* group = design::Frame(frame, QStringLiteral("fra%1_Filter").arg(name(panel.tag)),
                                     design::Id(30250), 120, 1450, kGroupWidth, 750);
    design::TextBox(group, name(panel.filterBox), 120, 320, kGroupWidth - 1800);
    button(group, panel.runFilter, 30251, kGroupWidth - 1560, 290, 1440);
}

} // namespace

void frmParameters::buildDataPage()
{
    QWidget* page = fraDataManagement;
    tabModuleFinal = design::TabStrip(page, QStringLiteral("tabModuleFinal"), 100, 250, 8900, 6200);
    for (const FamilyPanel& panel : kPanels) {
        QGroupBox* frame =
            design::Frame(page, name(panel.frameName), design::Id(panel.captionId), 200, 630, 8700, 5770);
        this->*panel.frame = frame;
        buildPeriodicGroup(frame, panel);
        buildCommands(frame, panel);
        buildFilterGroup(frame, panel);
        if (frame != fraRivlo) frame->setVisible(false);
    }
    // A summary group of the 0-5 V panel that shows nothing yet.
    fraPZ05_SUM = design::Frame(fraPresko05, QStringLiteral("fraPZ05_SUM"), QString(), 120, 2300, 4600, 1200);
    fraPZ05_SUM->setVisible(false);
}

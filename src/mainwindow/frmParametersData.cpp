// frmParameters: the data-management page, one family frame per end-module family under its tab
// strip. Each frame holds, above the place of its scroller (from 2300 twips down), the
// periodic-polling group (period 1 to 59 in seconds, minutes or hours; start, stop and the
// real-time graph, the two last ones disabled until polling runs), the filter group below it and
// the panel's command buttons on their right. The scrollers
// and device views come with the panels.
#include "mainwindow/DataManagementFamilies.h"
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

using dmfamilies::Family;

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

void buildPeriodicGroup(QGroupBox* frame, const Family& panel)
{
    QGroupBox* group = design::Frame(frame, QStringLiteral("fra%1_PeriodicPolling").arg(name(panel.groupTag)),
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
    button(group, panel.startPoll, 12051, 120, 750, kPollButtonWidth);
    button(group, panel.stopPoll, 12052, 120 + kPollButtonWidth + 60, 750, kPollButtonWidth)
        ->setEnabled(false);
    button(group, panel.realTimeGraph, 20720, 120 + 2 * (kPollButtonWidth + 60), 750, kPollButtonWidth)
        ->setEnabled(false);
}

// Two columns right of the periodic group; the poll-now button spans both.
void buildCommands(QGroupBox* frame, const Family& panel)
{
    button(frame, panel.pollNow, 20506, kCommandsLeft, 200, 2 * kCommandWidth + 60);
    button(frame, panel.selectAll, 12043, kCommandsLeft, 620, kCommandWidth);
    button(frame, panel.deselectAll, 12044, kSecondCommandLeft, 620, kCommandWidth);
    button(frame, panel.showRecords, panel.showRecordsCaption, kCommandsLeft, 1040, kCommandWidth);
    button(frame, panel.reportGraph, panel.reportGraphCaption, kSecondCommandLeft, 1040, kCommandWidth);
    if (*panel.showCounters) {
        button(frame, panel.showCounters, 20757, kCommandsLeft, 1460, kCommandWidth);
        button(frame, panel.hideCounters, 20503, kSecondCommandLeft, 1460, kCommandWidth);
    }
}

// Below the periodic group.
void buildFilterGroup(QGroupBox* frame, const Family& panel)
{
    QGroupBox* group = design::Frame(frame, QStringLiteral("fra%1_Filter").arg(name(panel.groupTag)),
                                     design::Id(30250), 120, 1450, kGroupWidth, 750);
    design::TextBox(group, name(panel.filterBox), 120, 320, kGroupWidth - 1800);
    button(group, panel.runFilter, 30251, kGroupWidth - 1560, 290, 1440);
}

} // namespace

void frmParameters::buildDataPage()
{
    QWidget* page = fraDataManagement;
    tabModuleFinal = design::TabStrip(page, QStringLiteral("tabModuleFinal"), 100, 250, 8900, 6200);
    for (int row : dmfamilies::TabOrder()) {
        const Family& panel = dmfamilies::Panel(row);
        QGroupBox* frame =
            design::Frame(page, name(panel.frameName), design::Id(panel.frameCaption), 200, 630, 8700, 5770);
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

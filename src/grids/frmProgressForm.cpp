/*
 * Keeps two running amounts, work declared and work done, and turns their ratio into the gauge's
 * percentage. Declaring work only raises the total, so it shows up in the next report's share.
 */
#include "grids/frmProgressForm.h"

#include "core/ui/mdlScreenFunctions.h"
#include "platform/ui/Percent.h"
#include "platform/ui/Twips.h"

#include <QLabel>

namespace {

constexpr double kStandardTask = 100;

} // namespace

frmProgressForm::frmProgressForm(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmProgressForm"));
    setWindowTitle(QStringLiteral("20709"));

    Percent1 = new platform::Percent(this);
    Percent1->setObjectName(QStringLiteral("Percent1"));
    twips::Move(Percent1, 120, 120, 4575, 330);

    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    twips::Move(lblStatus, 120, 540, 4575, 255);

    twips::SetClientSize(this, 4815, 915);
    twips::CentreOnScreen(this);
    mdlScreenFunctions::TranslateForm(this, m_dicCaptions, m_dicToolTips);
}

frmProgressForm::~frmProgressForm() = default;

void frmProgressForm::addReadyTask(double amount)
{
    m_done += amount;
    if (m_done < m_total) {
        showPercent(m_done / m_total * 100);
    } else {
        // Work beyond the total is dropped, not carried over: with 200 declared and 250 reported,
        // done stays at 200, and after 100 more are declared a report of 30 shows 230 / 300, about
        // 77. A zero total with nothing negative reported also lands here, so it is never divided
        // by.
        m_done = m_total;
        showPercent(100);
    }
}

void frmProgressForm::addTask(double amount)
{
    m_total += amount;
}

void frmProgressForm::addStandardTask()
{
    addTask(kStandardTask);
}

void frmProgressForm::Reset()
{
    m_total = kStandardTask;
    m_done = 0;
    showPercent(0);
}

// A share outside 0 to 100 (negative amounts) leaves the gauge as it was.
void frmProgressForm::showPercent(double percent)
{
    Percent1->SetValue(percent);
}

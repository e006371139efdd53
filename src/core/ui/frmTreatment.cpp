/*
 * Shows a message, a progress bar and a Stop button in a small tool window. A click on Stop only
 * sets the shared request flag; closing the window and ending the work are left to the code that
 * runs the operation.
 */
#include "core/ui/frmTreatment.h"

#include "core/mdlStopRequest.h"
#include "core/ui/mdlScreenFunctions.h"
#include "platform/ui/Twips.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace {
constexpr twips::Border kFrmTreatmentBorder = twips::Border::FixedToolWindow;
}

// CustomizeWindowHint drops the default title bar buttons and only the title is asked for again,
// so the user gets no close box.
frmTreatment::frmTreatment(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmTreatment"));
    setWindowTitle(QStringLiteral("20637"));

    lblMessage = new QLabel(this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    twips::Move(lblMessage, 60, 60, 5715, 375);

    PrgBar = new QProgressBar(this);
    PrgBar->setObjectName(QStringLiteral("PrgBar"));
    PrgBar->setTextVisible(false);
    twips::Move(PrgBar, 60, 540, 5715, 255);

    cmdStop = new QPushButton(QStringLiteral("20764"), this);
    cmdStop->setObjectName(QStringLiteral("cmdStop"));
    twips::Move(cmdStop, 4020, 900, 1755, 315);
    connect(cmdStop, &QPushButton::clicked, this, &frmTreatment::cmdStop_Click);

    // The visible area ends at 885 and the Stop button starts at 900, so the button stays out of
    // sight until SetFormHeight makes the window taller.
    twips::SetClientSize(this, 5850, 885);
    twips::CentreOnScreen(this);

    mdlScreenFunctions::TranslateForm(this, m_dicCaptions, m_dicToolTips);
}

frmTreatment::~frmTreatment() = default;

int frmTreatment::FormHeight() const
{
    return twips::FormHeight(this, kFrmTreatmentBorder);
}

void frmTreatment::SetFormHeight(int height)
{
    twips::SetFormHeight(this, kFrmTreatmentBorder, height);
}

// The operation that offered stopping tests the request between its steps; the window stays.
void frmTreatment::cmdStop_Click()
{
    mdlStopRequest::StopRequested = true;
}

/*
 * Passes the radio layer's display requests on to the main window. The port button is looked up
 * again by its key on each call, so no button pointer is kept between calls. The window is held in
 * a QPointer, which turns null when the window is destroyed; later requests then change nothing.
 */
#include "mainwindow/MainWindowPortDisplay.h"

#include "mainwindow/frmParameters.h"
#include "mainwindow/mdlScreenFunctionsMainWindow.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Toolbar.h"

namespace {

platform::ToolbarButton* portButton(const frmParameters* frm)
{
    return frm && frm->tlbModeNetwork ? frm->tlbModeNetwork->Button(QStringLiteral("cmdOpenCom")) : nullptr;
}

} // namespace

MainWindowPortDisplay::MainWindowPortDisplay(frmParameters* frm) : m_frm(frm) {}

QString MainWindowPortDisplay::OpenComToolTip() const
{
    const platform::ToolbarButton* button = portButton(m_frm);
    return button ? button->ToolTipText() : QString();
}

void MainWindowPortDisplay::SetOpenComToolTip(const QString& text)
{
    if (platform::ToolbarButton* button = portButton(m_frm)) button->setToolTipText(text);
}

void MainWindowPortDisplay::SetOpenComImage(const QString& key)
{
    if (platform::ToolbarButton* button = portButton(m_frm)) button->setImage(key);
}

void MainWindowPortDisplay::SetMousePointer(qint32 pointer)
{
    if (m_frm) m_frm->setMousePointer(pointer);
}

bool MainWindowPortDisplay::InitBtnConcentrateurState(colErreurs& errors)
{
    // With no window the left side is already true, so the refresh is not called with a null
    // window.
    return !m_frm || mdlScreenFunctions::InitBtnConcentrateurState(m_frm, errors);
}

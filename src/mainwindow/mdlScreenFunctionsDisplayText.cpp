// mdlScreenFunctions: the texts of the main window set in code rather than by the translator.
#include "core/colErreurs.h"
#include "core/mdlMain.h"
#include "core/mdlResources.h"
#include "mainwindow/frmParameters.h"
#include "mainwindow/mdlScreenFunctionsMainWindow.h"
#include "mainwindow/mdlTester.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ImageCombo.h"
#include "platform/ui/ImageList.h"

#include <QAction>
#include <QGroupBox>
#include <QTextEdit>

namespace mdlScreenFunctions {

namespace {

const QString kMdlScreenFunctionsModule = QStringLiteral("mdlScreenFunctions");
const QString kProcedure = QStringLiteral("InitControlDisplayText");

// Item data of the tester lists: the modem's exchange method, the log-saving mode.
constexpr qint32 kRadioExchange = 0;
constexpr qint32 kRadioExchangeEcho = 1;
constexpr qint32 kLogOverwrite = 0;
constexpr qint32 kLogAppend = 1;

// Resource ids in the order of the list's rows; statisticList selects row 0 after filling, so
// 10106 is the text shown first.
const qint32 kStatistics[] = {10106, 10107, 10108, 10109};

// Puts the object-not-set error into err and returns false, so that a step can leave with one
// return statement; InitControlDisplayText later turns err into the record.
bool missing(vb::Err& err)
{
    err.raise(vb::errObjectNotSet);
    return false;
}

// Each frame is checked just before its title is emptied, so a null one stops the loop with the
// frames listed before it already blank.
bool emptyFrameCaptions(frmParameters* frm, vb::Err& err)
{
    for (QGroupBox* frame : {frm->fraModeNetwork, frm->fraModeUpdate, frm->fraModeStatistics,
                             frm->fraDataManagement, frm->fraRivlo, frm->fraDatrix, frm->fraPresko05,
                             frm->fraPresko420, frm->fraVasko, frm->fraCalden, frm->fraPZ05_SUM}) {
        if (!frame) return missing(err);
        frame->setTitle(QString());
    }
    return true;
}

// All three controls are checked before the first is touched: a missing one leaves the other two
// with their text.
bool emptyTexts(frmParameters* frm, vb::Err& err)
{
    if (!frm->rtfQueryResult || !frm->cmbFlowConcentrateursList || !frm->cmbRepConcentrateursList)
        return missing(err);
    frm->rtfQueryResult->setPlainText(QString());
    frm->cmbFlowConcentrateursList->setEditText(QString());
    frm->cmbRepConcentrateursList->setEditText(QString());
    return true;
}

bool statisticList(frmParameters* frm, vb::Err& err)
{
    QComboBox* list = frm->cmbStatisticsList;
    if (!list) return missing(err);
    // Without the clear, a second call would add the four texts again below the old ones. It also
    // drops the selection, hence the explicit return to row 0.
    list->clear();
    for (const qint32 id : kStatistics)
        list->addItem(mdlResources::GetResString(id));
    list->setCurrentIndex(0);
    return true;
}

// The item data, not the row or the text, identifies a choice here: the two log texts come from
// the resources, while kLogOverwrite and kLogAppend stay 0 and 1. Both lists are emptied first, so
// a repeated call ends with two rows in each and puts the selections back to RadioExchange and
// append.
bool testerLists(frmParameters* frm, vb::Err& err)
{
    QComboBox* method = frm->cmbTesterMethod;
    QComboBox* log = frm->cmbTesterLog;
    if (!method || !log) return missing(err);
    // The names of the modem's two exchange operations, in no language.
    method->clear();
    method->addItem(QStringLiteral("RadioExchange"), kRadioExchange);
    method->addItem(QStringLiteral("RadioExchangeEcho"), kRadioExchangeEcho);
    mdlTester::SelectComboItemData(method, kRadioExchange);
    log->clear();
    log->addItem(mdlResources::GetResString(20950), kLogOverwrite);
    log->addItem(mdlResources::GetResString(20951), kLogAppend);
    mdlTester::SelectComboItemData(log, kLogAppend);
    return true;
}

bool testerMenuAndTip(frmParameters* frm, vb::Err& err)
{
    if (!frm->mnuTesterCopyCurrent || !frm->mnuTesterCopyAll || !frm->msgTester) return missing(err);
    frm->mnuTesterCopyCurrent->setText(mdlResources::GetResString(20952));
    frm->mnuTesterCopyAll->setText(mdlResources::GetResString(20953));
    frm->msgTester->SetToolTipText(mdlResources::GetResString(20954));
    return true;
}

} // namespace

// The steps are chained with &&, so the first failure skips the rest and err holds just that one
// error. Nothing is rolled back: with cmbStatisticsList null, the title, frames and texts are
// already set, while the tester lists, menu and tool tip stay as they were.
bool InitControlDisplayText(frmParameters* frm, colErreurs& errors)
{
    // No vb::Err exists at this point, so the record is added by hand with number 0 instead of
    // through AddRuntime.
    if (!frm) {
        errors.Add(0, mdlResources::GetResString(2003), kMdlScreenFunctionsModule, kProcedure, NowText());
        return false;
    }
    frm->setWindowTitle(mdlMain::GetAppTitle());
    vb::Err err;
    const bool done = emptyFrameCaptions(frm, err) && emptyTexts(frm, err) && statisticList(frm, err) &&
                      testerLists(frm, err) && testerMenuAndTip(frm, err);
    if (!done) {
        errors.AddRuntime(err, kMdlScreenFunctionsModule, kProcedure);
        return false;
    }
    return true;
}

} // namespace mdlScreenFunctions

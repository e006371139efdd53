/*
 * Shows the import and export dates in the main window and keeps one XML window behind a guarded
 * static pointer. Opening makes the window if none is held, connects its close event, opens it and
 * then selects a tab. Unloading hides it, schedules its deletion and clears the pointer.
 */
#include "interchange/InterchangeOperationsXml.h"

#include "core/colErreurs.h"
#include "interchange/frmImportExportXML.h"
#include "interchange/mdlImportExportXML.h"
#include "mainwindow/frmParameters.h"
#include "platform/ui/TabStrip.h"

#include <QLabel>
#include <QPointer>

namespace {

// The XML window while it is loaded; its close event reaches the main window, which unloads it.
QPointer<frmImportExportXML>& importExportWindow()
{
    static QPointer<frmImportExportXML> window;
    return window;
}

} // namespace

// The words are fixed, not translated.
void mdlImportExportXML::DisplayImportExportDates(frmParameters* frm)
{
    if (!frm || !frm->lblImportExportInfo) return;
    frm->lblImportExportInfo->setText(QStringLiteral("Import: ") + mdlImportExportXML::LastImportDate() +
                                      QStringLiteral("\r\nExport: ") + mdlImportExportXML::LastExportDate());
}

void InterchangeOperationsXml::DisplayImportExportDates(frmParameters* frm)
{
    mdlImportExportXML::DisplayImportExportDates(frm);
}

bool InterchangeOperationsXml::OpenImportExport(frmParameters* frm, qint16 mode, colErreurs& errors)
{
    QPointer<frmImportExportXML>& window = importExportWindow();
    if (!window) {
        window = new frmImportExportXML(frm);
        frmImportExportXML* made = window;
        if (frm)
            QObject::connect(made, &frmImportExportXML::evtCloseWindow, frm,
                             &frmParameters::gMyFrmImportExport_evtCloseWindow);
        else
            QObject::connect(made, &frmImportExportXML::evtCloseWindow, made, [made] {
                // With no main window to answer, the window closes itself; deleteLater is used
                // because it is still emitting the signal here.
                made->hide();
                made->deleteLater();
            });
    }
    if (!window->OpenWindow(true, errors)) return false;
    // A mode below 1 leaves the tab as OpenWindow set it; mode 2 selects item 2.
    if (mode < 1) return true;
    vb::Err err;
    if (window->tabTreatmentType->SetSelectedItem(mode, &err)) return true;
    errors.AddRuntime(err, QStringLiteral("frmParameters"), QStringLiteral("OpenImportExport"));
    return false;
}

// The window is unloaded on its close event; the next opening makes it anew.
bool InterchangeOperationsXml::UnloadImportExport(frmParameters*, vb::Err*)
{
    if (frmImportExportXML* window = importExportWindow()) {
        window->hide();
        window->deleteLater();
    }
    // The object outlives deleteLater until the event loop runs, so without this an opening in
    // between would reuse the dying window.
    importExportWindow() = nullptr;
    return true;
}

#pragma once
// The main window's end-module property window gMyFrmModuleFinal and repeater-mode window
// gMyFrmRepeaterMode, made on first use. The end-module window's OK reaches the equipment lists'
// store handler (frmParametersLists::gMyFrmModuleFinal_evtCloseWindow); the repeater-mode window's
// close event reaches the main window (frmParameters::gMyFrmRepeaterMode_evtCloseWindow), which
// unloads it: the next opening makes it anew.
#include <QObject>
#include <QPointer>

class frmModuleFinal;
class frmParameters;
class frmRepeaterMode;

class frmParametersDeviceWindows : public QObject
{
    Q_OBJECT
public:
    // The main window's holder, created on the first call; owned by the window.
    static frmParametersDeviceWindows* Attach(frmParameters* frm);

    frmModuleFinal* gMyFrmModuleFinal();
    frmRepeaterMode* gMyFrmRepeaterMode();
    // The repeater-mode window hidden and deleted once its event has returned; nothing when
    // none is loaded.
    void UnloadRepeaterMode();

private:
    explicit frmParametersDeviceWindows(frmParameters* frm);

    QPointer<frmParameters> m_frm;
    QPointer<frmModuleFinal> m_moduleFinal;
    QPointer<frmRepeaterMode> m_repeaterMode;
};

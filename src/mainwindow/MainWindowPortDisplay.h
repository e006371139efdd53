#pragma once
// The main window's side of the modem port: the network toolbar's port button "cmdOpenCom" (its
// tool tip carries the last port message, its image tells whether the port is open), the
// window's mouse pointer and the concentrator toolbar's button states. Before the toolbars are built there is
// no button: its tool tip reads empty and setting it changes nothing. src/app installs one at start-up.
#include "radio/MainWindowPort.h"

#include <QPointer>

class frmParameters;

class MainWindowPortDisplay final : public MainWindowPort
{
public:
    explicit MainWindowPortDisplay(frmParameters* frm);

    QString OpenComToolTip() const override;
    void SetOpenComToolTip(const QString& text) override;
    void SetOpenComImage(const QString& key) override;
    void SetMousePointer(qint32 pointer) override;
    // Without a window, nothing to refresh: true.
    bool InitBtnConcentrateurState(colErreurs& errors) override;

private:
    QPointer<frmParameters> m_frm;
};

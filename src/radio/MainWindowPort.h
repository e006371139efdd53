#pragma once
// What the radio layer needs of the main window: the network toolbar's button "cmdOpenCom", whose
// tool tip carries the last port message and whose image tells whether the port is open, the
// concentrator toolbar's button states, and the window's mouse pointer. The main window installs
// it; until then each call says on standard error that nothing is installed, a setter or refresh
// gives false and the tool tip reads empty.
#include "platform/Seam.h"

#include <QString>

class colErreurs;

class MainWindowPort
{
public:
    virtual ~MainWindowPort();
    virtual QString OpenComToolTip() const = 0;
    virtual void SetOpenComToolTip(const QString& text) = 0;
    // The image list key: "COMOK" (port open) or "COMNOK".
    virtual void SetOpenComImage(const QString& key) = 0;
    virtual void SetMousePointer(qint32 pointer) = 0;
    // InitBtnConcentrateurState: the concentrator toolbar's buttons enabled from the grid
    // selection and the port state, the change-mode button showing the selected concentrator's
    // mode; failures go to the list.
    virtual bool InitBtnConcentrateurState(colErreurs& errors) = 0;
};
using MainWindowPortSeam = platform::Seam<MainWindowPort>;

namespace mainWindowPort {

// Mouse pointers as the main window takes them.
constexpr qint32 vbDefault = 0;
constexpr qint32 vbHourglass = 11;

constexpr const char* kImageOpen = "COMOK";
constexpr const char* kImageClosed = "COMNOK";

QString OpenComToolTip();
bool SetOpenComToolTip(const QString& text);
bool SetOpenComImage(const QString& key);
bool SetMousePointer(qint32 pointer);
bool InitBtnConcentrateurState(colErreurs& errors);

} // namespace mainWindowPort

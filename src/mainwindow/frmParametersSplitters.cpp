// frmParameters: the layout on resize and the two splitters of the network page. Dragging a bar
// moves the bar alone; the whole layout follows at the release, from the stored positions.
#include "core/ErrorDisplay.h"
#include "core/colErreurs.h"
#include "mainwindow/ControlGeometry.h"
#include "mainwindow/frmParameters.h"
#include "mainwindow/frmParametersDesign.h"
#include "mainwindow/mdlMainStartup.h"
#include "mainwindow/mdlScreenFunctionsMainWindow.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/Twips.h"
#include "platform/ui/VbMouse.h"

#include <QLabel>
#include <QMouseEvent>

#include <cmath>
#include <functional>

namespace {

constexpr int kLeftButton = 1;
// The bar stays strictly inside this share of the window's outer size on either side.
constexpr double kMargin = 0.1;
// The horizontal release is ignored this close to the equipment tab strip's edges.
constexpr float kReleaseGuard = 600;

// The mouse events of a splitter label, as the original platform raises them.
class SplitterMouse : public QObject
{
public:
    using Handler = std::function<void(int button, int shift, float x, float y)>;
    SplitterMouse(QLabel* bar, Handler down, Handler move, Handler up)
        : QObject(bar), m_down(std::move(down)), m_move(std::move(move)), m_up(std::move(up))
    {
        bar->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const Handler* handler = nullptr;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            handler = &m_down;
            break;
        case QEvent::MouseMove:
            handler = &m_move;
            break;
        case QEvent::MouseButtonRelease:
            handler = &m_up;
            break;
        default:
            return QObject::eventFilter(watched, event);
        }
        const platform::VbMouseArgs args = platform::vbMouseArgs(static_cast<QMouseEvent*>(event));
        (*handler)(args.button, args.shift, args.x, args.y);
        return true;
    }

private:
    Handler m_down, m_move, m_up;
};

bool inside(double position, int outerSize)
{
    return position > kMargin * outerSize && position < (1 - kMargin) * outerSize;
}

int outerWidth(const QWidget& form)
{
    return twips::FromPixels(form.frameGeometry().width());
}

int outerHeight(const QWidget& form)
{
    return twips::FromPixels(form.frameGeometry().height());
}

// One layout pass from the stored positions, given as copies; its failure is shown at once.
void layOut(frmParameters& frm)
{
    colErreurs errors;
    qint32 vertical = frm.PosVerticalBar();
    qint32 horizontal = frm.PosHorizontalBar();
    if (!mdlScreenFunctions::InitControlPositions(&frm, vertical, horizontal, errors))
        core::ShowErrors(errors);
}

} // namespace

void frmParameters::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    Form_Resize();
}

void frmParameters::Form_Resize()
{
    // The start-up lays the window out itself, once its controls are ready.
    if (!mdlMain::blnStartingUp) layOut(*this);
}

void frmParameters::lblResizeVertical_MouseDown(int, int, float, float)
{
    design::SetOpaque(lblResizeVertical, true);
}

void frmParameters::lblResizeVertical_MouseMove(int Button, int, float X, float)
{
    if (Button != kLeftButton) return;
    const float left = controlgeometry::Left(lblResizeVertical);
    if (!inside(double(left) + X, outerWidth(*this))) return;
    controlgeometry::SetLeft(lblResizeVertical, left + X);
    setPosVerticalBar(qint32(std::lround(double(PosVerticalBar()) + X)));
    lblResizeVertical->raise();
}

void frmParameters::lblResizeVertical_MouseUp(int Button, int, float, float)
{
    if (Button != kLeftButton) return;
    design::SetOpaque(lblResizeVertical, false);
    layOut(*this);
}

void frmParameters::lblResizeHorizontal_MouseDown(int, int, float, float)
{
    design::SetOpaque(lblResizeHorizontal, true);
}

void frmParameters::lblResizeHorizontal_MouseMove(int Button, int, float, float Y)
{
    if (Button != kLeftButton) return;
    const float top = controlgeometry::Top(lblResizeHorizontal);
    if (!inside(double(top) + Y, outerHeight(*this))) return;
    controlgeometry::SetTop(lblResizeHorizontal, top + Y);
    setPosHorizontalBar(qint32(std::lround(double(PosHorizontalBar()) + Y)));
    lblResizeHorizontal->raise();
}

void frmParameters::lblResizeHorizontal_MouseUp(int Button, int, float X, float)
{
    if (Button != kLeftButton) return;
    // A release pulled that far sideways past the equipment tab strip's edges is no release of
    // the bar: it stays opaque and nothing is laid out.
    const float stripLeft = controlgeometry::Left(tabEquipmentChoice);
    const float stripWidth = controlgeometry::Width(tabEquipmentChoice);
    const float width = float(outerWidth(*this));
    if ((X < 0 && stripWidth + X <= kReleaseGuard) || (X > 0 && stripLeft + X >= width - kReleaseGuard))
        return;
    design::SetOpaque(lblResizeHorizontal, false);
    layOut(*this);
}

void frmParameters::connectSplitters()
{
    using namespace std::placeholders;
    new SplitterMouse(lblResizeVertical,
                      std::bind(&frmParameters::lblResizeVertical_MouseDown, this, _1, _2, _3, _4),
                      std::bind(&frmParameters::lblResizeVertical_MouseMove, this, _1, _2, _3, _4),
                      std::bind(&frmParameters::lblResizeVertical_MouseUp, this, _1, _2, _3, _4));
    new SplitterMouse(lblResizeHorizontal,
                      std::bind(&frmParameters::lblResizeHorizontal_MouseDown, this, _1, _2, _3, _4),
                      std::bind(&frmParameters::lblResizeHorizontal_MouseMove, this, _1, _2, _3, _4),
                      std::bind(&frmParameters::lblResizeHorizontal_MouseUp, this, _1, _2, _3, _4));
}

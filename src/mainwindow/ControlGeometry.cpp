/*
 * Reads and writes a widget's place in twips while Qt itself holds whole pixels. The single-value
 * setters read the current rectangle through Of, change one value and hand the whole rectangle to
 * apply, which moves the widget and stores the exact twips and the resulting pixels as dynamic
 * properties on it. Of compares those stored pixels with the live geometry to choose between the
 * exact values and a conversion. The state lives on the widget, so nothing has to be registered or
 * released.
 */
#include "mainwindow/ControlGeometry.h"

#include "platform/ui/Twips.h"

#include <QRect>
#include <QRectF>
#include <QVariant>
#include <QWidget>

#include <cmath>

namespace controlgeometry {

namespace {

// The exact rectangle and the pixels it was shown at: when the pixels no longer match, the
// control was moved behind the pass's back and its pixels are the truth.
constexpr const char* kTwipsProperty = "TwipsGeometry";
constexpr const char* kPixelsProperty = "TwipsGeometryPixels";

// Rounds to the nearest pixel, halves away from zero: 4135.5 twips / 15 = 275.7 gives 276.
int toPixel(float twips)
{
    return int(std::lround(double(twips) / twips::kTwipsPerPixel));
}

Rect fromPixels(const QWidget* control)
{
    const QRect g = control->geometry();
    const float t = twips::kTwipsPerPixel;
    return {float(g.x()) * t, float(g.y()) * t, float(g.width()) * t, float(g.height()) * t};
}

void apply(QWidget* control, const Rect& r)
{
    // Edges are rounded, not sizes, so that controls laid side by side stay side by side.
    const int x = toPixel(r.Left);
    const int y = toPixel(r.Top);
    // Left 22 and width 22 cover pixels 1 to 3 (22/15 = 1.47, 44/15 = 2.93), so the width is 2,
    // although 22 twips alone would round to 1.
    const QRect pixels(x, y, qMax(0, toPixel(r.Left + r.Width) - x), qMax(0, toPixel(r.Top + r.Height) - y));
    control->setGeometry(pixels);
    control->setProperty(kTwipsProperty, QRectF(r.Left, r.Top, r.Width, r.Height));
    // Read back from the widget because Qt may hold the size to its minimum or maximum; storing
    // the requested pixels would make Of see an outside move and drop the exact twips.
    control->setProperty(kPixelsProperty, control->geometry());
}

bool refuse(vb::Err* err)
{
    if (err) err->raise(vb::errInvalidPropertyValue);
    return false;
}

bool missing(vb::Err* err)
{
    if (err) err->raise(vb::errObjectNotSet);
    return false;
}

} // namespace

Rect Of(const QWidget* control)
{
    // A null control reads as all zeros without an error, while the setters raise one.
    if (!control) return {};
    const QVariant stored = control->property(kTwipsProperty);
    if (!stored.isValid() || control->property(kPixelsProperty).toRect() != control->geometry())
        return fromPixels(control);
    const QRectF r = stored.toRectF();
    return {float(r.x()), float(r.y()), float(r.width()), float(r.height())};
}

float Left(const QWidget* control)
{
    return Of(control).Left;
}
float Top(const QWidget* control)
{
    return Of(control).Top;
}
float Width(const QWidget* control)
{
    return Of(control).Width;
}
float Height(const QWidget* control)
{
    return Of(control).Height;
}

bool SetLeft(QWidget* control, float twips, vb::Err* err)
{
    if (!control) return missing(err);
    Rect r = Of(control);
    r.Left = twips;
    apply(control, r);
    return true;
}

bool SetTop(QWidget* control, float twips, vb::Err* err)
{
    if (!control) return missing(err);
    Rect r = Of(control);
    r.Top = twips;
    apply(control, r);
    return true;
}

bool SetWidth(QWidget* control, float twips, vb::Err* err)
{
    if (!control) return missing(err);
    if (twips < 0) return refuse(err);
    Rect r = Of(control);
    r.Width = twips;
    apply(control, r);
    return true;
}

bool SetHeight(QWidget* control, float twips, vb::Err* err)
{
    if (!control) return missing(err);
    if (twips < 0) return refuse(err);
    Rect r = Of(control);
    r.Height = twips;
    apply(control, r);
    return true;
}

bool Move(QWidget* control, float left, float top, float width, float height, vb::Err* err)
{
    if (!control) return missing(err);
    if (width < 0 || height < 0) return refuse(err);
    apply(control, {left, top, width, height});
    return true;
}

} // namespace controlgeometry

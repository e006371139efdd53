/*
 * Places and measures widgets in twips, rounding to whole pixels when setting and multiplying back
 * when reading. The outer-size functions share one allowance table, subtracted when a size is set
 * and added when it is read, so both calls must name the same border. Setters ignore a null
 * widget, and getters return 0 for it.
 */
#include "platform/ui/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace twips {

namespace {

struct Allowance
{
    int width;
    int height;
};

// A caption bar and two borders of the system the windows were designed on.
Allowance allowanceOf(Border border)
{
    switch (border) {
    case Border::FixedDialog:
        return {90, 450};
    case Border::FixedToolWindow:
        return {90, 360};
    case Border::None:
        break;
    }
    return {0, 0};
}

} // namespace

int ToPixels(int twips)
{
    // Rounds to the nearest pixel, so reading back can differ from what was set: 100 twips become
    // 7 pixels, which read as 105.
    return int(std::lround(double(twips) / kTwipsPerPixel));
}

int FromPixels(int pixels)
{
    return pixels * kTwipsPerPixel;
}

void Move(QWidget* control, int left, int top, int width, int height)
{
    if (control) control->setGeometry(ToPixels(left), ToPixels(top), ToPixels(width), ToPixels(height));
}

int Left(const QWidget* control)
{
    return control ? FromPixels(control->x()) : 0;
}
int Top(const QWidget* control)
{
    return control ? FromPixels(control->y()) : 0;
}
int Width(const QWidget* control)
{
    return control ? FromPixels(control->width()) : 0;
}
int Height(const QWidget* control)
{
    return control ? FromPixels(control->height()) : 0;
}

void SetFormSize(QWidget* form, Border border, int width, int height)
{
    if (!form) return;
    const Allowance a = allowanceOf(border);
    // A FixedDialog of 4590 by 3450 gets a client area of 300 by 200 pixels. A size smaller than
    // the allowance is held at 0, since the subtraction would go negative.
    form->setFixedSize(qMax(0, ToPixels(width - a.width)), qMax(0, ToPixels(height - a.height)));
}

void SetFormHeight(QWidget* form, Border border, int height)
{
    // The current outer width goes back in, so the same allowance comes off again and the pixel
    // width stays unchanged.
    if (form) SetFormSize(form, border, FormWidth(form, border), height);
}

int FormWidth(const QWidget* form, Border border)
{
    return form ? FromPixels(form->width()) + allowanceOf(border).width : 0;
}

int FormHeight(const QWidget* form, Border border)
{
    return form ? FromPixels(form->height()) + allowanceOf(border).height : 0;
}

void SetClientSize(QWidget* form, int width, int height)
{
    if (form) form->setFixedSize(ToPixels(width), ToPixels(height));
}

void CentreOnScreen(QWidget* form)
{
    if (!form) return;
    QScreen* screen = form->screen() ? form->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    form->move(area.x() + (area.width() - form->width()) / 2,
               area.y() + (area.height() - form->height()) / 2);
}

} // namespace twips

/*
 * Passes drawing on to the underlying style except in two cases: a group box loses its frame flag
 * before the call, and a status bar panel is replaced by a plain outline.
 */
#include "platform/ui/PlainBorderStyle.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QStyleOptionGroupBox>

QStyle* PlainBorderStyle::Instance()
{
    static QPointer<PlainBorderStyle> style;
    // The application owns the style and deletes it; the QPointer then turns null, so a later
    // application gets a new instance rather than a dangling one.
    if (!style) {
        style = new PlainBorderStyle;
        style->setParent(qApp);
    }
    return style;
}

void PlainBorderStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                          QPainter* painter, const QWidget* widget) const
{
    const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
    if (control != CC_GroupBox || !box)
        return QProxyStyle::drawComplexControl(control, option, painter, widget);
    // The option is const and belongs to the caller, so the flag is cleared in a copy.
    QStyleOptionGroupBox unframed = *box;
    unframed.subControls &= ~SC_GroupBoxFrame;
    QProxyStyle::drawComplexControl(control, &unframed, painter, widget);
}

void PlainBorderStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                     const QWidget* widget) const
{
    if (element != PE_PanelStatusBar) return QProxyStyle::drawPrimitive(element, option, painter, widget);
    painter->save();
    painter->setPen(option->palette.color(QPalette::Mid));
    // drawRect with a one-pixel pen reaches one pixel beyond the width and height, hence the -1.
    painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
    painter->restore();
}

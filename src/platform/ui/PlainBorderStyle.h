#pragma once
// Borders drawn by the application's style without a style sheet, which would put the widget and
// every child through the style-sheet style: a group box without its frame (caption and children
// as usual) and a status bar inside a one-pixel line of the palette's mid colour. Set on the one
// widget; its children keep the application's style.
#include <QProxyStyle>

class PlainBorderStyle : public QProxyStyle
{
public:
    // One instance per application, owned by it.
    static QStyle* Instance();

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
};

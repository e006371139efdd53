#pragma once
// The window that holds the main window's grids: the main window frmParameters once it is open
// (before that, a window of the same name holding grids of the same names serves). The routines
// find its grids by object name and measure texts in its font, in twips.
#include <QFontMetricsF>
#include <QHash>
#include <QString>

class QWidget;

namespace platform {
class FlexGrid;
}

namespace GridHost {

// The host window, or null.
QWidget* Window();
// The host's grid of that object name, or null.
platform::FlexGrid* Grid(const QString& name);

// Measures texts in the host's current font (the application's font without a host). Made once
// for a pass over many cells; a text met again in the pass is not measured again.
class TextMeasure
{
public:
    TextMeasure();
    // With the font a grid draws its cells in.
    explicit TextMeasure(const QFont& font);
    // The width of the text in twips, as the window's TextWidth gives it: the sum of its
    // characters' advances, without kerning. Texts beyond the Latin letters are shaped whole.
    float Width(const QString& text) const;

private:
    static constexpr int kSimpleChars = 0x250;

    QFontMetricsF m_metrics;
    mutable float m_advances[kSimpleChars];
    mutable QHash<QString, float> m_widths;
};

} // namespace GridHost

/*
 * Finds the main window and its grids by object name, and measures texts in twips with that
 * window's font, or the application's when there is no window.
 */
#include "grids/GridHost.h"

#include "core/ui/mdlFunctionsScreen.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"

#include <QApplication>

namespace GridHost {

namespace {

QFont hostFont()
{
    const QWidget* window = Window();
    return window ? window->font() : QApplication::font();
}

} // namespace

QWidget* Window()
{
    // The one rule for the main window, the one the caption fitting uses.
    return mdlFunctions::MainWindow();
}

platform::FlexGrid* Grid(const QString& name)
{
    QWidget* window = Window();
    return window ? window->findChild<platform::FlexGrid*>(name) : nullptr;
}

// The font is taken once, here; a later font change needs a new TextMeasure, as the stored widths
// would no longer fit.
TextMeasure::TextMeasure() : m_metrics(hostFont()) {}

float TextMeasure::Width(const QString& text) const
{
    if (text.isEmpty()) return 0;
    const auto known = m_widths.constFind(text);
    // Repeated texts are measured once, then answered from the stored widths.
    if (known != m_widths.constEnd()) return *known;
    const float width = float(m_metrics.horizontalAdvance(text) * twips::kTwipsPerPixel);
    m_widths.insert(text, width);
    return width;
}

} // namespace GridHost

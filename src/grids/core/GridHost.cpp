#include "grids/core/GridHost.h"

#include "core/ui/mdlFunctionsScreen.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"

#include <QApplication>

#include <algorithm>
#include <iterator>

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

TextMeasure::TextMeasure() : TextMeasure(hostFont()) {}

TextMeasure::TextMeasure(const QFont& font) : m_metrics(font)
{
    std::fill(std::begin(m_advances), std::end(m_advances), -1.0f);
}

float TextMeasure::Width(const QString& text) const
{
    if (text.isEmpty()) return 0;
    // Shaping every text of a large grid costs far more than adding up its characters' advances,
    // which the Latin letters, digits and punctuation allow.
    float sum = 0;
    bool simple = true;
    for (const QChar ch : text) {
        const ushort code = ch.unicode();
        if (code >= kSimpleChars) {
            simple = false;
            break;
        }
        float& advance = m_advances[code];
        if (advance < 0) advance = float(m_metrics.horizontalAdvance(ch) * twips::kTwipsPerPixel);
        sum += advance;
    }
    if (simple) return sum;
    const auto known = m_widths.constFind(text);
    if (known != m_widths.constEnd()) return *known;
    const float width = float(m_metrics.horizontalAdvance(text) * twips::kTwipsPerPixel);
    m_widths.insert(text, width);
    return width;
}

} // namespace GridHost

/*
 * Converts between COLORREF numbers and QColor by shifting bytes, red lowest; a QColor's alpha is
 * lost on the way.
 */
#include "platform/ui/ColorRef.h"

namespace colorref {

QColor ToQColor(quint32 colorRef)
{
    return QColor(int(colorRef & 0xFF), int((colorRef >> 8) & 0xFF), int((colorRef >> 16) & 0xFF));
}

quint32 FromQColor(const QColor& colour)
{
    const QColor rgb = colour.toRgb();
    return quint32(rgb.red()) | (quint32(rgb.green()) << 8) | (quint32(rgb.blue()) << 16);
}

} // namespace colorref

#pragma once
// Colours stay COLORREF values (0x00BBGGRR: 255 is red, 65535 yellow) in settings, state and
// the controls' properties, and become QColors only at the Qt call. The top byte is ignored.
#include <QColor>

namespace colorref {

QColor ToQColor(quint32 colorRef);
quint32 FromQColor(const QColor& colour);

} // namespace colorref

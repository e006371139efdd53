#pragma once
// The faces the windows are designed with, each drawn with a family that the project's setup
// installs (metric-compatible with the designed face), so that a window looks and measures the
// same on every machine whatever else it holds. Installed once at start-up, before any window.
#include <QString>

class QFont;

namespace platform {

// The windows' designed face and size, and the fixed-width face of the detail and value boxes.
extern const char kDesignedFace[];      // "MS Sans Serif"
extern const char kDesignedFixedFace[]; // "Courier New"
constexpr double kDesignedPoints = 8.25;

// Every designed face substituted by its installed family, and the application's font made the
// windows' designed font. Call once, after the application object exists.
void installFontTable();

// The installed family that draws a designed face; the face itself when the table has no row.
QString installedFamily(const QString& designedFace);
// A font of the designed face and size, naming the installed family directly, so that a font of
// the designed name that a machine may also hold is never chosen instead.
QFont designedFont(const QString& designedFace, double points = kDesignedPoints);

// A font whose face is left to the font mapper (an empty face name): it takes the face of the
// window it is in, which is the designed one.
void leaveFaceToMapper(QFont& font);
bool faceLeftToMapper(const QFont& font);

} // namespace platform

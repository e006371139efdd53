#pragma once
// The window flags of the program's fixed windows: a caption with its close box only, no
// minimise, maximise or help box.
#include <Qt>

namespace platform {

inline constexpr Qt::WindowFlags kFixedWindowHints =
    Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
// A modal or modeless dialog of that kind.
inline constexpr Qt::WindowFlags kFixedDialogFlags = Qt::Dialog | kFixedWindowHints;

} // namespace platform

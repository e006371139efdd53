#pragma once
// The numbers of the texts that several files of this folder show, each named once.
#include <QtGlobal>

namespace frametexts {

constexpr qint32 kFrameFormatError = 30065;
constexpr qint32 kUnexpectedError = 30066;

} // namespace frametexts

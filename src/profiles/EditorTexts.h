#pragma once
// The numbers of the texts that several files of this folder show, each named once.
#include <QtGlobal>

namespace editortexts {

constexpr qint32 kInvalidRepeater = 20044;
constexpr qint32 kInvalidTarget = 20051;

} // namespace editortexts

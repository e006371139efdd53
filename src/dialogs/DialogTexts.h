#pragma once
// The numbers of the texts that several files of this folder show, each named once.
#include <QtGlobal>

namespace dialogtexts {

constexpr qint32 kConfirmDeleteTable = 3005;
constexpr qint32 kConfirmAddParameters = 3006;

} // namespace dialogtexts

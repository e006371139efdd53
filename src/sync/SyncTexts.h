#pragma once
// The numbers of the texts that several files of this folder show, each named once.
#include <QtGlobal>

namespace synctexts {

constexpr qint32 kFailure = 11034;
constexpr qint32 kSuccess = 20050;

} // namespace synctexts

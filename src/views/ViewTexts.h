#pragma once
// The numbers of the texts that several files of this folder show, each named once.
#include <QtGlobal>

namespace viewtexts {

constexpr qint32 kEndPointsNotInitialized = 20069;
constexpr qint32 kLastReadingAt = 20086;
constexpr qint32 kNoSensors = 20046;

} // namespace viewtexts

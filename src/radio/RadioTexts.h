#pragma once
// The numbers of the texts that several files of this folder show, each named once.
#include <QtGlobal>

namespace radiotexts {

constexpr qint32 kInvalidRepeaterPath = 5010;
constexpr qint32 kRssiUnreadable = 7014;
constexpr qint32 kNameMissing = 20084;
constexpr qint32 kUnableToRead = 20085;
constexpr qint32 kNoGprs = 20509;
constexpr qint32 kModeParameters = 20883;
constexpr qint32 kWrongAnswer = 30106;

} // namespace radiotexts

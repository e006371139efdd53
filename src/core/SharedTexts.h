#pragma once
// The numbers of the texts that more than one folder shows, each named once; a text only one
// file shows keeps its number beside its use.
#include <QtGlobal>

namespace sharedtexts {

constexpr qint32 kAddressInUse = 2012; // "This radio address is already in-use"
constexpr qint32 kInvalidRadioAddress = 2020;
constexpr qint32 kNameRequired = 2023;
constexpr qint32 kConfirmation = 3001;
constexpr qint32 kEndPoints = 10110;
constexpr qint32 kRepeaters = 10111;
constexpr qint32 kHubs = 10112;
constexpr qint32 kNotResponding = 20022;
constexpr qint32 kNoneSelected = 20047;
constexpr qint32 kCheckParameters = 20048;
constexpr qint32 kInvalidParameter = 20926;

} // namespace sharedtexts

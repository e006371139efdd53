#pragma once
// The numbers of the texts that several files of this folder show, each named once.
#include <QtGlobal>

namespace databasetexts {

constexpr qint32 kReadConcentratorFailed = 2108;
constexpr qint32 kReadEndPointFailed = 2110;
constexpr qint32 kInitializeCities = 4005;
constexpr qint32 kLoadEndPointFailed = 11007;

} // namespace databasetexts

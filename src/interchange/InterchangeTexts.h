#pragma once
// The numbers of the texts that several files of this folder show, each named once.
#include <QtGlobal>

namespace interchangetexts {

constexpr qint32 kInvalidPath = 5020;
constexpr qint32 kExportXml = 10001;
constexpr qint32 kImportXml = 10008;

} // namespace interchangetexts

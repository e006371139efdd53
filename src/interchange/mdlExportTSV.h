#pragma once
// The stored results as tab-separated text in the system's ANSI code page: a header line, then
// one line per result in result order (running number, date text, meter reference, radio
// address, meter index, value), each ended by CR LF, nothing quoted.
#include <QString>

class colErreurs;

namespace mdlExportTSV {

// Creates or replaces the file, once the whole export is written. A result with an empty field
// stops the export at its line with one record, as does a write that fails (a full disk); the
// file at the path then stays as it was. True when the whole file was written.
bool WriteTSVData(const QString& path, colErreurs& errors);

} // namespace mdlExportTSV

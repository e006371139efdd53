#pragma once
// The module-database download of the main window: a cellular gateway keeps in its E2PROM 3 the
// table of the end modules it serves with their repeaters, and the download rebuilds the
// concentrator's network in the database from it (its paths removed, each record registered).
// The database file is copied to ".mdb.tmp" before anything changes and copied back when the
// concentrator's download fails, so each concentrator either gets its whole new network or keeps
// the old one. The command itself is frmParametersConcentrateurs::cmdDownloadBDModulesClick.
//
// The table, read from 0x0000 up to and including its end address, as hexadecimal digits counted
// from 1 (multi-byte numbers big-endian):
//   digits 1-2    signature "55"
//   digits 3-34   16 zero bytes
//   digits 35-38  the record count
//   digits 39-42  the end address (the address of the last byte read; read first on its own)
//   from 43       the records: identifier (4 digits), repeater code (2: "00", "40", "80" or "C0"
//                 for 0 to 3 repeaters, any case), end-module address (12), the repeaters'
//                 addresses (12 each), the one next to the concentrator first.
// The parser wants one digit more than each field it takes: the table always ends with the byte
// at the end address behind its last record.
#include "database/mdlFinalModules2.h"

#include <QString>

#include <memory>

class clsConcentrateur;
class frmParameters;

namespace vb {
struct Err;
}

namespace frmParametersDownload {

// The header: a wrong signature shows text 11025, missing zeros text 11026 (stop icon, caption
// text 9000); False then.
bool CheckE2PromFrame(const QString& frame);
// The record count, digits 35-38 read as hexadecimal; no number there is error 13.
qint32 GetDWDFrameField35(const QString& frame, vb::Err* err);
// The record at position (1-based), the position then on the first digit of the next one. route
// holds elements 0 (empty) to the repeater count. A frame too short for a field (text 20928), a
// repeater code that is no count of repeaters (text 20930 naming it) or a repeater listed twice
// (texts 11048 and 11049 naming it and the end module) is shown in a stop box captioned with text
// 9000 and sets ok to False; the parser never sets it back to True.
void ParseDWDRepeaterPath(const QString& frame, qint32& position, QString& identifier, QString& address,
                          qint32& repeaters, mdlFinalModules2::RouteArray& route, bool& ok);
// The record stage: the header checked and every record registered under the concentrator, text
// 11003 when all were; at the first malformed or refused record text 11004 and the database file
// copied back.
void SaveDWDFrame(const QString& frame, const QString& concentratorAddress, frmParameters* frm);
// One concentrator: its end address and table read from E2PROM 3, the database file copied, its
// paths removed, then the record stage. A step that fails shows why and leaves the concentrator
// as it was.
void DownloadConcentratorDB(const std::shared_ptr<clsConcentrateur>& concentrator, frmParameters* frm);

} // namespace frmParametersDownload

#pragma once
// The concentrator command layer (mdlVyxCom, see mdlVyxCom.h): any byte range of a gateway's
// E2PROM 1 or 3 read and written in exchanges of at most 141 bytes, and a read turned into the
// dump lines the E2PROM read window shows. Failures go to the caller's list; the write's success
// box is the only message.
#include <QString>

#include <memory>

class clsConcentrateur;
class colErreurs;

namespace vb {
struct Err;
}

namespace mdlVyxCom {

// length bytes from start (4 hexadecimal digits) into data, two digits a byte. Start and length
// are the caller's working variables: each exchange moves start past its bytes and takes them
// off length. A refused request (E2PROM not 1 or 3: 514, length below 1: 516, start not 4
// characters: 515) makes no exchange; a failed exchange stops the read with what the earlier
// ones gave in data.
bool ReadEEPROM(const std::shared_ptr<clsConcentrateur>& concentrator, qint32 e2prom, QString& start,
                qint32& length, QString& data, colErreurs& errors);
// The bytes of data (hexadecimal text) from start on; only start is checked (515). Each full
// exchange of 141 bytes moves start on and drops its digits from data. An empty data text makes
// no exchange and is a success.
bool WriteEEPROM(const std::shared_ptr<clsConcentrateur>& concentrator, qint32 e2prom, QString& start,
                 QString& data, colErreurs& errors);

// The address count bytes after start, 4 upper-case hexadecimal digits or 5 past FFFF. A start
// that is not hexadecimal is error 13.
QString NextE2PromAddress(const QString& start, qint32 count, vb::Err* err = nullptr);
// The full lines of bytesPerLine bytes, then the rest (possibly empty), each line ended by CR LF.
// Below one byte a line, the whole text is the rest.
QString FormatE2PromDump(const QString& data, qint32 bytesPerLine);

} // namespace mdlVyxCom

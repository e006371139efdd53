#pragma once
// The concentrator command layer (mdlVyxCom, see mdlVyxCom.h): a gateway's error and statistics
// table, read and laid out as the value window shows it.
#include <QString>

#include <memory>

class clsConcentrateur;
class colErreurs;

namespace mdlVyxCom {

// Text 8003, an empty line, then the 29 values in position order, each after its label (the name
// padded to 22 characters and ": "), every line ended by CR LF. A value beyond the 29th is left
// out; a table of fewer is a run-time error (the lines built before it stay in text). A driver
// failure is record 666 with its text, and text stays empty.
bool ReadErrorTable(const std::shared_ptr<clsConcentrateur>& concentrator, QString& text, colErreurs& errors);

// The label of a position (0 to 28), empty beyond.
QString ErrorTableLabel(qint32 position);

} // namespace mdlVyxCom

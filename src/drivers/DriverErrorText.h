#pragma once
// The wording of the cellular-gateway driver's error numbers.
#include <QString>

namespace mdlVyxCom {

// The standard numbers have texts of their own; any other is "Param n: " (n the low byte, left
// out when 0) and the text of its kind (bits 8 to 23).
QString DriverErrorText(quint32 number);

} // namespace mdlVyxCom

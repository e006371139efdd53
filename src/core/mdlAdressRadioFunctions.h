#pragma once
// Radio addresses: the 12-digit hexadecimal form, the 17-character decimal form
// DDDDD-DD-DDDDDDDD, and the one-byte checksum shown beside an address.
#include <QString>

class colErreurs;

namespace mdlAdressRadioFunctions {

// True when the address converts: a 12-character text to the decimal form, any other to the
// hexadecimal form. Leaves no record anywhere.
bool isValidRadioAddress(const QString& address);

// mode 1: decimal form to hexadecimal; mode 2: hexadecimal to decimal form; any other mode
// fails without a record. result is written only on success.
bool ConvertAdressRadio(const QString& address, qint32 mode, QString& result, colErreurs& errors);

// mode 1: hexadecimal address, checksum in hexadecimal digits; mode 2: decimal address, three
// decimal digits; any other mode: hexadecimal address, three decimal digits. An empty address
// gives "0". result is left as it was when a byte of the address does not read.
bool GetCRCAdressRadio(const QString& address, qint32 mode, QString& result, colErreurs& errors);

} // namespace mdlAdressRadioFunctions

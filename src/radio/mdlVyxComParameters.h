#pragma once
// The concentrator command layer (mdlVyxCom, see mdlVyxCom.h): a gateway's call parameters (its
// GSM number, its SIM PIN, its eight authorized numbers) written with its communication mode and
// read with its firmware version, mode and module count; the GPRS sets follow where the firmware
// and the mode call for them.
//
// Two values of the registry section "Settings" belong to every gateway: TelomaDefaultPIN, the
// PIN a gateway without one gets ("3947" when the value is missing or empty), and
// TelomaServiceNumber, the service number in international form (no default: none is sent as the
// prefix alone).
#include <QString>

#include <memory>

class clsConcentrateur;
class colErreurs;

namespace mdlVyxCom {

QString DefaultPinCode();
QString ServiceNumber();

// A telephone number in the gateway's frame form: "91," in place of a leading "+", else "81,"
// before the number as it stands; an empty number (or "+" alone) once trimmed gives "".
QString FormatPhoneNumber(const QString& number);

// The mode, then the parameters, then (in GPRS mode) the GPRS sets, each step going on after a
// failure of the one before. The record is marked updated and stored whatever the exchanges
// gave; an empty PIN is first replaced by the default PIN. True when every step succeeded.
bool WriteParameters(const std::shared_ptr<clsConcentrateur>& concentrator, colErreurs& errors);
// The parameter text into text (the caller passes it empty). Only a failed parameter read (666)
// or a run-time error makes it false; the firmware, mode and count steps show their failure in a
// message box and leave their line out. Nothing is stored.
bool ReadParameters(const std::shared_ptr<clsConcentrateur>& concentrator, QString& text, colErreurs& errors);

} // namespace mdlVyxCom

#pragma once
// The concentrator command layer (mdlVyxCom, see mdlVyxCom.h): a gateway switched between its two
// communication modes by one raw frame through the PC radio modem.
#include <QString>

#include <memory>

class clsConcentrateur;
class colErreurs;

namespace mdlVyxCom {

// "SMS" or "PZ" goes to "GPRS" when the firmware supports it (else text 20509) and the four
// service-server values are there (else text 20510, nothing sent); any other mode goes to "SMS".
// The frame "6100FF86" and the mode code (01 GPRS, 00 SMS) is confirmed only by "E100FF86" and the
// same code. Only then is the record changed and stored, and the concentrator toolbar refreshed
// when the store succeeded. A failure is record 1 of module "Modari" naming the frame.
bool ChangeMode(const std::shared_ptr<clsConcentrateur>& concentrator, colErreurs& errors);

} // namespace mdlVyxCom

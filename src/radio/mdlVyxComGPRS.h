#pragma once
// The concentrator command layer (mdlVyxCom, see mdlVyxCom.h): whether a gateway's firmware
// supports GPRS, and its two GPRS server sets in the GPRS area of E2PROM 1, read as the
// parameter text shows them and written value by value. The two GPRS procedures show their own
// failures; the caller only sees the result.
#include "platform/VbError.h"

#include <QString>

#include <memory>

class clsConcentrateur;
class ProgressTreatment;

namespace mdlVyxCom {

// True when the major version (the first two characters of strFirmware read as a number) is 2.
// A record without a version asks the gateway for it and keeps the answer in memory; error
// receives the driver's text when that read fails, and is empty otherwise. A call the driver
// rejects comes back in err.
bool IsGPRSSupported(const std::shared_ptr<clsConcentrateur>& concentrator, QString& error,
                     vb::Err* err = nullptr);
// Both sets in three block reads (one progress step each); text is set only on success.
bool ReadParametersGPRS(const std::shared_ptr<clsConcentrateur>& concentrator, QString& text,
                        ProgressTreatment& progress);
// The service set's four mandatory values checked, then the eleven values written one by one (one
// progress step each); the first failure stops the sequence.
bool WriteParametersGPRS(const std::shared_ptr<clsConcentrateur>& concentrator, ProgressTreatment& progress);

} // namespace mdlVyxCom

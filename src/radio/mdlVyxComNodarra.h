#pragma once
// The concentrator command layer (mdlVyxCom, see mdlVyxCom.h): a hub's scheduler, requested data
// kind, friendly name and clock, in raw frames through the PC modem straight to the hub. Each
// operation records its first failure as 666 (the driver's error text, or text 30106 and the
// answer that had not the expected form) and stops there.
#include <QString>

#include <memory>

class clsNodarraDB;
class colErreurs;

namespace mdlVyxCom {

// The scheduler, data kind, clock (and its gap to the PC's in minutes), name, battery state and
// the number of configured end-points, as the labelled lines the value window shows; text is set
// only on success.
bool ReadNQZParameters(const std::shared_ptr<clsNodarraDB>& hub, QString& text, colErreurs& errors);
// The record's scheduler (stopped first, its type written last), data kind and friendly name (cut
// to the hub's 32 bytes). The record is marked updated and stored once the data kind is written,
// before the name goes.
bool WriteNQZParameters(const std::shared_ptr<clsNodarraDB>& hub, colErreurs& errors);
// The hub's clock set to the PC's date and time; the record is then marked updated and stored.
bool UpdateNQZDate(const std::shared_ptr<clsNodarraDB>& hub, colErreurs& errors);

} // namespace mdlVyxCom

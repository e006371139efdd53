#pragma once
// The repeater path text that every driver operation on an end module takes.
#include "model/clsObject.h"
#include "platform/VbError.h"

#include <QString>

class ColCheminRepeteurs;

namespace mdlFinalModules {

// Empty when UseRepeaters is off; otherwise the stored path's relays read through the database.
// Failures are shown at once; the result tells the caller only by its flag. A device on no stored
// path is refused in silence, unless sayOffPath asks for it to be said (it was on one before).
bool InitializeCheminsRepeteur(const ObjectRef& device, QString& text, bool sayOffPath = false);

// "0", the number of relays (the length of the addresses over 12), then the addresses of the
// level 1, 2 and 3 relays; empty without relay. A hop of those levels without device is error 91
// (the text is then empty).
QString CheminRepeteurText(const ColCheminRepeteurs& hops, vb::Err* err = nullptr);

} // namespace mdlFinalModules

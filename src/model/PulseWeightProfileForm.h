#pragma once
// What the pulse-weight code reads of the pulse-meter profile editor being shown: the selected
// entries of its control arrays cbxUnitPulse and cmbCoefPulse, indexed by input position 0 to 3
// (the input letter minus "A"). The editor windows implement it; the device view publishes the
// one it shows in mdlPulseWeight::objActiveProfileForm.
#include "platform/VbError.h"

#include <QString>

class PulseWeightProfileForm
{
public:
    virtual ~PulseWeightProfileForm();
    // The item data of the selected entry of cbxUnitPulse(position): the unit (power-of-ten) code.
    // False, with err, when there is no such control or no selected entry.
    virtual bool SelectedUnitPulse(int position, qint32& unitCode, vb::Err* err) = 0;
    // The text of the selected entry of cmbCoefPulse(position): a selectable pulse-weight value.
    virtual bool SelectedCoefPulse(int position, QString& text, vb::Err* err) = 0;
};

#pragma once
#include "model/clsObject.h"

#include <QString>

// One hand-held viewer (ZENTORS); an object of the network like the devices, so that the device
// of a tree node may be one.
class clsZentor : public clsObject
{
public:
    QString strZentorRadioAddress; // ZQK_RADIO_ADDRESS; its key in colZentors
    QString strZentorReference;    // ZQK_REFERENCE
};

#pragma once
#include <QString>

// One hand-held viewer (ZENTORS).
class clsZentor
{
public:
    QString strZentorRadioAddress; // ZQK_RADIO_ADDRESS; its key in colZentors
    QString strZentorReference;    // ZQK_REFERENCE
};

/*
 * Works out how many radio calls serve the group's devices.
 */
#include "model/clsEquipementsGroup.h"

#include <cmath>

qint16 clsEquipementsGroup::GetNbEquipementByCall() const
{
    const int hops = CheminRepeteurs ? CheminRepeteurs->Count() : 0;
    return qint16(std::floor(110.0 / 7.0 - hops - 1));
}

qint16 clsEquipementsGroup::GetNbCall() const
{
    const int n = int(m_equipements.size());
    const int perCall = GetNbEquipementByCall();
    if (perCall < 1) return 0; // no path the system builds has that many relays
    // Rounds up: 30 devices without relay, at 14 a call, need 3 calls.
    return qint16(n / perCall + (n % perCall != 0 ? 1 : 0));
}

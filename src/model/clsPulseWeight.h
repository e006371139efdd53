#pragma once
// One input's pulse weight as the module holds it: a value byte v and a unit byte u, worth
// v x 10^(u - 6) cubic metres.
#include "platform/VbError.h"

#include <memory>

class clsPulseWeight
{
public:
    quint8 Value = 0;
    quint8 Unit = 20;
    qint32 ModuleType = 0; // how ValueToShow reads the bytes; 0, the module form, throughout

    // Stores the module form of a weight in cubic metres: the smallest unit giving a whole value
    // below 16. Error 648 (text 30001) when there is none; Value then keeps its previous value.
    bool setM3Value(double dblWeight, vb::Err* err = nullptr);
    // The weight the bytes stand for, in cubic metres for module type 0.
    double ValueToShow() const;
};

using PulseWeightRef = std::shared_ptr<clsPulseWeight>;

#pragma once
// The pulse-meter driver: indexes of two ("IndexA", "IndexB") or four inputs, index writes
// (request "<Index IndexA='..' IndexB='..' />"), the operating mode ("OperationModes"), the
// two- and four-input pulse weights ("PulseWeight", "FourInputsPulseWeight") and the radio level.
// A value a module refuses fails with "invalid parameter value : ".
#include "drivers/FamilyDriver.h"

namespace Lorvane {

class Rivlo : public FamilyDriver
{
public:
    Rivlo();

    bool GetIndex(const QString& address, const QString& path, QString& xml, QString& error, bool& success);
    bool GetGlobalIndex(const QString& address, const QString& path, QString& xml, QString& error,
                        bool& success);
    bool SetIndex(const QString& address, const QString& path, QString& xml, QString& error, bool& success);
    bool GetOperationMode(const QString& address, const QString& path, QString& xml, QString& error,
                          bool& success);
    bool GetPulseWeight(const QString& address, const QString& path, QString& xml, QString& error,
                        bool& success);
    bool GetFourInputsPulseWeight(const QString& address, const QString& path, QString& xml, QString& error,
                                  bool& success);
    bool GetRSSI(const QString& address, const QString& path, QString& xml, QString& error, bool& success);
    // Ends what the driver holds open; a later operation needs a new set-up.
    void Close();
};

} // namespace Lorvane

#pragma once
// The pulse-meter driver: indexes of two ("IndexA", "IndexB") or four inputs, index writes
// (request "<Index IndexA='..' IndexB='..' />"), the operating mode the readers ask for
// (GetOperationMode), the two- and four-input pulse weights ("PulseWeight",
// "FourInputsPulseWeight", children InputA.. with Value then Unit) read and written, the data log
// and extended index, the leak thresholds of two or four inputs (LowLeak, LowLeakFlowmeter,
// FourInputsLowLeak and their HighLeak kin, each input's level and beyond time then
// TimeBetweenMeasures), and the radio level. The profile editor's operations (operating mode,
// application status, clock, logging schedules, alarm configuration, event table, battery) are
// the module drivers' shared ones; the level-sensor and logged-value reads of the other families
// are none of a pulse meter's. A value a module refuses fails with "invalid parameter value : ";
// a log or battery date asked of a module whose logging has not started fails with
// "invalid parameter value : Date".
#include "drivers/ProfileDriver.h"

namespace Lorvane {

class Rivlo : public ProfileDriver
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
    bool SetPulseWeight(const QString& address, const QString& path, QString& xml, QString& error,
                        bool& success);
    bool SetFourInputsPulseWeight(const QString& address, const QString& path, QString& xml, QString& error,
                                  bool& success);
    bool GetDataLog(const QString& address, const QString& path, QString& xml, QString& error, bool& success);
    bool GetExtendedIndex(const QString& address, const QString& path, QString& xml, QString& error,
                          bool& success);
    bool GetLowLeak(const QString& address, const QString& path, QString& xml, QString& error, bool& success);
    bool GetFourInputsLowLeak(const QString& address, const QString& path, QString& xml, QString& error,
                              bool& success);
    bool SetLowLeak(const QString& address, const QString& path, QString& xml, QString& error, bool& success);
    bool SetFourInputsLowLeak(const QString& address, const QString& path, QString& xml, QString& error,
                              bool& success);
    bool GetHighLeak(const QString& address, const QString& path, QString& xml, QString& error,
                     bool& success);
    bool GetFourInputsHighLeak(const QString& address, const QString& path, QString& xml, QString& error,
                               bool& success);
    bool SetHighLeak(const QString& address, const QString& path, QString& xml, QString& error,
                     bool& success);
    bool SetFourInputsHighLeak(const QString& address, const QString& path, QString& xml, QString& error,
                               bool& success);
    bool GetRSSI(const QString& address, const QString& path, QString& xml, QString& error, bool& success);
    // Ends what the driver holds open; a later operation needs a new set-up.
    void Close();
};

} // namespace Lorvane

#pragma once
// The end modules' profile operations in the simulated field (temperature, sensor, tank and pulse
// modules): each setting is a record of attributes that a Get answers from what the module holds
// (under "<root>.<attribute>", or the record's factory value) and a Set replaces whole, after
// every value passed the module's check; a request the module cannot take changes nothing and
// fails with the refused-value text. Answers are single elements in the field's form. The table
// of FieldOperations.cpp names a setting's rows by the setting and what they do; the operations
// of their own follow.
#include "drivers/FieldOperations.h"

#include <QDateTime>
#include <QString>

namespace platform {
class XmlNode;
}

namespace drivers {

class FieldDevice;

enum class FieldSetting : int {
    // The temperature modules' records.
    OperationModes,
    ApplicationStatus,
    HighLevel,
    LowLevel,
    AlarmConfiguration,
    // The sensor and tank modules' forms: one sensor, its fault flag, an alarm configuration of
    // eleven attributes.
    SensorStatus,
    SensorHighLevel,
    SensorLowLevel,
    SensorAlarmConfiguration,
    // The pulse meters' records. The operating mode (NbCounters 1-4, 2 at most on type 5;
    // DatalogMode; WireCutDetect, LowLeakDetect, HighLeakDetect, ReedDetect) is held where the
    // readers' GetOperationMode reads it.
    PulseMeterOperationModes,
    PulseMeterStatus,
    PulseMeterAlarmConfiguration,
    // The logging schedules: DatalogPeriod (DatalogStart 0-23, Unit 0-3, Coef 1-63), WeeklyDatalog
    // (TimeOfDatalogIf1PerMonthOrWeek 0-23, DayOfWeekOrMonth 0 Sunday to 6) and MonthlyDatalog
    // (the hour, the day 1-28).
    DatalogPeriod,
    WeeklyDatalog,
    MonthlyDatalog,
};

// The root of the setting's record, which a Set's request has.
const char* FieldSettingRoot(FieldSetting setting);

// Runs a setting's row: a Get or a Set of its record. The leak thresholds, for the row's inputs,
// are held as the module's memory bytes are ("LowLeakA" one byte, "HighLeakA" two,
// "LowLeakPeriodA" and "HighLeakPeriodA" one, in hexadecimal), each kind's time between
// measurements as "LowLeak.TimeBetweenMeasures" and "HighLeak.TimeBetweenMeasures". A write names
// every level (0-255 lower, 0-65535 upper) and beyond time (1-255) of its inputs and the time
// between measurements (1-255), whole numbers; a two-input write of a type 5 module has the root
// LowLeakFlowmeter (HighLeakFlowmeter), of any other LowLeak (HighLeak). The pulse weights
// (children InputA.. with Value 1-15 and Unit 0-10, one a row's input) are held where the
// readers' pulse-weight reads read them.
bool RunFieldSetting(const FieldOperation& row, FieldDevice& device, const platform::XmlNode& request,
                     const QDateTime& now, QString& answer, QString& error);

// The call shape of a field operation's row.
#define DRIVERS_PROFILE_OPERATION(name)                                                                      \
    bool name(FieldDevice& device, const platform::XmlNode& request, const QDateTime& now, QString& answer,  \
              QString& error)

// The module's clock: Date dd/mm/yyyy hh:mm in any locale, DayOfWeek in English, DayNumber 0
// (Sunday) to 6. A Set reads its date in the PC's short-date form, as the driver is given it.
DRIVERS_PROFILE_OPERATION(ProfileGetDate);
DRIVERS_PROFILE_OPERATION(ProfileSetDate);
// The alarm events the module logged, held as "LevelOverflow": entries separated by ";", each
// "yyyy-MM-ddThh:mm:ss,sensor,threshold,value"; one Event child each.
DRIVERS_PROFILE_OPERATION(ProfileGetLevelOverflow);
DRIVERS_PROFILE_OPERATION(ProfileGetBatteryLifeCounter);
// "DeadBatteryDate" as held; a module that refuses the read says it recorded none.
DRIVERS_PROFILE_OPERATION(ProfileGetBatteryLifeDate);
// The calibration of the temperature probes: parameters A and B of the digital probes (type
// 0x19), the resistance bounds and coefficients of the resistance probes (0x28 PT1000, 0x29
// PT100), and the resistance the probes measure now; a module of another type refuses them.
DRIVERS_PROFILE_OPERATION(ProfileGetSpecificParameter);
DRIVERS_PROFILE_OPERATION(ProfileGetResistorCalibration);
DRIVERS_PROFILE_OPERATION(ProfileGetResistorSensor);

// A VyxFlowmeter (type 5) takes two counters at most.
DRIVERS_PROFILE_OPERATION(PulseMeterSetOperatingMode);
// The logs the module holds as "DataLog" and "ExtendedIndex", entries separated by ";", each
// "yyyy-MM-ddThh:mm:ss,input,index": one Log (or Index) child each, with its Date day first. A
// module whose "DatalogStarted" is False refuses them, its event table and its battery date with
// "invalid parameter value : Date".
DRIVERS_PROFILE_OPERATION(PulseMeterGetDataLog);
DRIVERS_PROFILE_OPERATION(PulseMeterGetExtendedIndex);
DRIVERS_PROFILE_OPERATION(PulseMeterGetLevelOverflow);
DRIVERS_PROFILE_OPERATION(PulseMeterGetBatteryLifeDate);

// The sensors' end-of-life date under "BatteryLifeEndDetect" (the tank's is the temperature
// form's "DeadBatteryDate").
DRIVERS_PROFILE_OPERATION(ProfileGetSensorBatteryLifeDate);
// Data logging: the logged records, held as "Datalog": entries separated by ";", each
// "yyyy-MM-ddThh:mm:ss,value". The extended read answers exactly NbRecord records from Start;
// asking beyond the log is refused.
DRIVERS_PROFILE_OPERATION(ProfileGetLoggedValues);
DRIVERS_PROFILE_OPERATION(ProfileGetDatalogCount);
DRIVERS_PROFILE_OPERATION(ProfileGetNumberOfLogLoops);
DRIVERS_PROFILE_OPERATION(ProfileGetExtendedDatalog);

#undef DRIVERS_PROFILE_OPERATION

} // namespace drivers

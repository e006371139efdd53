#pragma once
// The end modules' profile operations in the simulated field (temperature, sensor and tank
// modules): each setting is a record of attributes that a Get answers from what the module holds
// (under "<root>.<attribute>", or the record's factory value) and a Set replaces whole, after
// every value passed the module's check; a request the module cannot take changes nothing and
// fails with the refused-value text. Answers are single elements in the field's form.
#include <QDateTime>
#include <QString>

namespace platform {
class XmlNode;
}

namespace drivers {

class FieldDevice;

// The call shape of a field operation's row.
#define DRIVERS_PROFILE_OPERATION(name)                                                                      \
    bool name(FieldDevice& device, const platform::XmlNode& request, const QDateTime& now, QString& answer,  \
              QString& error)

DRIVERS_PROFILE_OPERATION(ProfileGetOperatingMode);
DRIVERS_PROFILE_OPERATION(ProfileSetOperatingMode);
DRIVERS_PROFILE_OPERATION(ProfileGetApplicationStatus);
DRIVERS_PROFILE_OPERATION(ProfileSetApplicationStatus);
// The module's clock: Date dd/mm/yyyy hh:mm in any locale, DayOfWeek in English, DayNumber 0
// (Sunday) to 6. A Set reads its date in the PC's short-date form, as the driver is given it.
DRIVERS_PROFILE_OPERATION(ProfileGetDate);
DRIVERS_PROFILE_OPERATION(ProfileSetDate);
DRIVERS_PROFILE_OPERATION(ProfileGetHighLevelSensor);
DRIVERS_PROFILE_OPERATION(ProfileSetHighLevelSensor);
DRIVERS_PROFILE_OPERATION(ProfileGetLowLevelSensor);
DRIVERS_PROFILE_OPERATION(ProfileSetLowLevelSensor);
DRIVERS_PROFILE_OPERATION(ProfileGetAlarmConfig);
DRIVERS_PROFILE_OPERATION(ProfileSetAlarmConfig);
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
// The logging schedules: DatalogPeriod (DatalogStart 0-23, Unit 0-3, Coef 1-63), WeeklyDatalog
// (TimeOfDatalogIf1PerMonthOrWeek 0-23, DayOfWeekOrMonth 0 Sunday to 6) and MonthlyDatalog (the
// hour, the day 1-28).
DRIVERS_PROFILE_OPERATION(ProfileGetDatalogPeriod);
DRIVERS_PROFILE_OPERATION(ProfileSetDatalogPeriod);
DRIVERS_PROFILE_OPERATION(ProfileGetWeeklyDatalog);
DRIVERS_PROFILE_OPERATION(ProfileSetWeeklyDatalog);
DRIVERS_PROFILE_OPERATION(ProfileGetMonthlyDatalog);
DRIVERS_PROFILE_OPERATION(ProfileSetMonthlyDatalog);

// The pulse meters' records. The operating mode (NbCounters 1-4, 2 at most on type 5;
// DatalogMode; WireCutDetect, LowLeakDetect, HighLeakDetect, ReedDetect) is held where the
// readers' GetOperationMode reads it; the pulse weights (children InputA.. with Value 1-15 and
// Unit 0-10, two or four of them) where the readers' pulse-weight reads do.
DRIVERS_PROFILE_OPERATION(PulseMeterGetOperatingMode);
DRIVERS_PROFILE_OPERATION(PulseMeterSetOperatingMode);
DRIVERS_PROFILE_OPERATION(PulseMeterGetApplicationStatus);
DRIVERS_PROFILE_OPERATION(PulseMeterSetApplicationStatus);
DRIVERS_PROFILE_OPERATION(PulseMeterGetAlarmConfig);
DRIVERS_PROFILE_OPERATION(PulseMeterSetAlarmConfig);
DRIVERS_PROFILE_OPERATION(PulseMeterSetPulseWeight);
DRIVERS_PROFILE_OPERATION(PulseMeterSetFourInputsPulseWeight);
// The logs the module holds as "DataLog" and "ExtendedIndex", entries separated by ";", each
// "yyyy-MM-ddThh:mm:ss,input,index": one Log (or Index) child each, with its Date day first. A
// module whose "DatalogStarted" is False refuses them, its event table and its battery date with
// "invalid parameter value : Date".
DRIVERS_PROFILE_OPERATION(PulseMeterGetDataLog);
DRIVERS_PROFILE_OPERATION(PulseMeterGetExtendedIndex);
DRIVERS_PROFILE_OPERATION(PulseMeterGetLevelOverflow);
DRIVERS_PROFILE_OPERATION(PulseMeterGetBatteryLifeDate);
// The leak thresholds, held as the module's memory bytes are ("LowLeakA" one byte, "HighLeakA"
// two, "LowLeakPeriodA" and "HighLeakPeriodA" one, in hexadecimal), each kind's time between
// measurements as "LowLeak.TimeBetweenMeasures" and "HighLeak.TimeBetweenMeasures". A write names
// every level (0-255 lower, 0-65535 upper) and beyond time (1-255) of its inputs and the time
// between measurements (1-255), whole numbers; a two-input write of a type 5 module has the root
// LowLeakFlowmeter (HighLeakFlowmeter), of any other LowLeak (HighLeak).
DRIVERS_PROFILE_OPERATION(PulseMeterGetLowLeak);
DRIVERS_PROFILE_OPERATION(PulseMeterGetFourInputsLowLeak);
DRIVERS_PROFILE_OPERATION(PulseMeterSetLowLeak);
DRIVERS_PROFILE_OPERATION(PulseMeterSetFourInputsLowLeak);
DRIVERS_PROFILE_OPERATION(PulseMeterGetHighLeak);
DRIVERS_PROFILE_OPERATION(PulseMeterGetFourInputsHighLeak);
DRIVERS_PROFILE_OPERATION(PulseMeterSetHighLeak);
DRIVERS_PROFILE_OPERATION(PulseMeterSetFourInputsHighLeak);

// The sensor and tank modules' forms: one sensor, its fault flag, an alarm configuration of
// eleven attributes; the sensors' end-of-life date under "BatteryLifeEndDetect" (the tank's is
// the temperature form's "DeadBatteryDate").
DRIVERS_PROFILE_OPERATION(ProfileGetSensorStatus);
DRIVERS_PROFILE_OPERATION(ProfileSetSensorStatus);
DRIVERS_PROFILE_OPERATION(ProfileGetSensorHighLevel);
DRIVERS_PROFILE_OPERATION(ProfileSetSensorHighLevel);
DRIVERS_PROFILE_OPERATION(ProfileGetSensorLowLevel);
DRIVERS_PROFILE_OPERATION(ProfileSetSensorLowLevel);
DRIVERS_PROFILE_OPERATION(ProfileGetSensorAlarmConfig);
DRIVERS_PROFILE_OPERATION(ProfileSetSensorAlarmConfig);
DRIVERS_PROFILE_OPERATION(ProfileGetSensorBatteryLifeDate);
// Data logging: the period (start hour, unit code 0 to 3, coefficient 1 to 63), the weekly and
// monthly schedules (hour, weekday 0 Sunday to 6 or day 1 to 28), and the logged records, held as
// "Datalog": entries separated by ";", each "yyyy-MM-ddThh:mm:ss,value". The extended read
// answers exactly NbRecord records from Start; asking beyond the log is refused.
DRIVERS_PROFILE_OPERATION(ProfileGetDatalogPeriod);
DRIVERS_PROFILE_OPERATION(ProfileSetDatalogPeriod);
DRIVERS_PROFILE_OPERATION(ProfileGetWeeklyDatalog);
DRIVERS_PROFILE_OPERATION(ProfileSetWeeklyDatalog);
DRIVERS_PROFILE_OPERATION(ProfileGetMonthlyDatalog);
DRIVERS_PROFILE_OPERATION(ProfileSetMonthlyDatalog);
DRIVERS_PROFILE_OPERATION(ProfileGetLoggedValues);
DRIVERS_PROFILE_OPERATION(ProfileGetDatalogCount);
DRIVERS_PROFILE_OPERATION(ProfileGetNumberOfLogLoops);
DRIVERS_PROFILE_OPERATION(ProfileGetExtendedDatalog);

#undef DRIVERS_PROFILE_OPERATION

} // namespace drivers

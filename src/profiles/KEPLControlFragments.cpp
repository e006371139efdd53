/*
 * Keeps the table that ties an editor window's controls to module fields and hands it out as a
 * list. A row pairs a control name and array index with a small XML fragment whose attributes name
 * a field per kind of module. KEPLControlFragments copies the constant table out as it stands,
 * without parsing or checking the fragments. KEPLBucketRowTag covers the bucket rows that have no
 * entry in the table, because they are created at run time, and builds their fragments from the
 * row number. Neither function changes any state, so they can be called in any order and any
 * number of times.
 */
#include "profiles/KEPLControlFragments.h"

#include <iterator>

namespace profiles {

namespace {

// clang-format off
const ControlFragment kFragments[] = {
    // General tab, inner tab "Operating mode" (text 20696)
    {"chkTOUBucketsManagement", 0, "<id pulse=\"BucketsActivated\" encoder=\"BucketsActivated\" />"},
    {"chkBubbleUpManagement", -1, "<id pulse=\"BubbleActivated\" encoder=\"BubbleActivated\" />"},
    {"chkBackflowDetection", -1, "<id encoder=\"BackflowDetection\" />"},
    {"cbo_BackflowDetectionMethod", -1, "<id pulse=\"NetworkConfiguration\" encoder=\"NetworkConfiguration\" />"},
    {"Check1", -1, "<id encoder=\"FilterAlgorithmManagement\" />"},
    {"cmbKEPLProfile", -1, "<id pulse=\"Profile\" encoder=\"Profile\" />"},
    {"cmbNbCounters", -1, "<id old=\"NbCounters\" pulse=\"NbCounters\" encoder=\"NbCounters\"/>"},
    {"chkReedDetect", -1, "<id old=\"ReedFaultDetect\" encoder=\"EncoderCommunicationFaultDetect\" />"},
    {"chkHighLeakDetect", -1, "<id old=\"HighLeakDetect\" pulse=\"HighLeakDetect\" encoder=\"HighLeakDetect\" />"},
    {"chkLowLeakDetect", -1, "<id old=\"LowLeakDetect\" pulse=\"LowLeakDetect\" encoder=\"LowLeakDetect\" />"},
    {"chkWireCutDetect", -1, "<id old=\"WireCutDetect\" pulse=\"TamperDetection\" encoder=\"EncoderMisreadDetect\" />"},
    {"fr_Gen_DatMod", -1, "<id old=\"DatalogMode\" pulse=\"DatalogMode\" encoder=\"DatalogMode\" />"},
    {"Label10", -1, "<id pulse=\"NetworkConfiguration\" encoder=\"NetworkConfiguration\" />"},
    {"Label7", -1, "<id pulse=\"Profile\" encoder=\"Profile\" />"},
    {"lblNbCounters", -1, "<id old=\"NbCounters\" pulse=\"NbCounters\" encoder=\"NbCounters\" />"},
    // General tab, inner tab "Application status" (text 20539)
    {"chkWireCutB", -1, "<id old=\"WireCutB\" pulse=\"TamperDetectionB\" encoder=\"CommunicationFaultDetectionB\" />"},
    {"chkLowLeak", -1, "<id old=\"ReedFaultBORWireCutD\" encoder=\"BackflowDetectionB\" />"},
    {"chkHighLeak", -1, "<id old=\"ReverseLeak\" pulse=\"LeakDetection\" encoder=\"LeakDetection\" />"},
    {"chkReedFaultBORWireCutD", -1, "<id old=\"HighLeak\" pulse=\"TamperDetectionD\" encoder=\"MisreadDetectionB\" />"},
    {"chkReverseLeak", -1, "<id old=\"ReedFaultAORWireCutC\" encoder=\"BackflowDetectionA\" />"},
    {"chkWireCutA", -1, "<id old=\"WireCutA\" pulse=\"TamperDetectionA\" encoder=\"CommunicationFaultDetectionA\" />"},
    {"chkBatteryLife", -1, "<id old=\"BatteryLife\" pulse=\"LowBatteryWarning\" encoder=\"LowBatteryWarning\" />"},
    {"chkReedFaultAORWireCutC", -1, "<id old=\"LowLeak\" pulse=\"TamperDetectionC\" encoder=\"MisreadDetectionA\" />"},
    // General tab, inner tab "Date and time" (text 20580)
    {"DTP_Date", -1, "<id old=\"Date\" pulse=\"Date\" encoder=\"Date\" />"},
    {"lblDate", -1, "<id old=\"Date\" pulse=\"Date\" encoder=\"Date\" />"},
    // General tab, inner tab 3 ("Pulse weight", text 20659, or "Encoder Unit", text 30134, by profile)
    {"fraPulseInfo", -1, "<id pulse=\"\" />"},
    {"cmbPulseInfo", 3, "<id pulse=\"MeterModelD\" />"},
    {"cmbPulseInfo", 2, "<id pulse=\"MeterModelC\" />"},
    {"cmbPulseInfo", 1, "<id pulse=\"MeterModelB\" />"},
    {"cmbPulseInfo", 0, "<id pulse=\"MeterModelA\" />"},
    {"fraEncoderInfo", -1, "<id encoder=\"\" />"},
    {"Combo3", 1, "<id encoder=\"StatusEncoderB\" />"},
    {"Combo3", 0, "<id encoder=\"StatusEncoderA\" />"},
    {"frmPulseweightRZQPulse", -1, "<id old=\"PulseWeigth\" pulse=\"PulseUnit\" encoder=\"EncoderUnit\" />"},
    {"cmbCoefPulse", 3, "<id pulse=\"ValueD\" encoder=\"ValueD\" old=\"ValueD\" forceVisibility=\"True\" />"},
    {"cmbCoefPulse", 2, "<id pulse=\"ValueC\" encoder=\"ValueC\" old=\"ValueC\" forceVisibility=\"True\" />"},
    {"cmbCoefPulse", 1, "<id old=\"ValueB\" pulse=\"ValueB\" encoder=\"ValueB\" />"},
    {"cmbCoefPulse", 0, "<id old=\"ValueA\" pulse=\"ValueA\" encoder=\"ValueA\" />"},
    {"cbxUnitPulse", 0, "<id old=\"UnitA\" pulse=\"UnitA\" encoder=\"UnitA\" />"},
    {"cbxUnitPulse", 1, "<id old=\"UnitB\" pulse=\"UnitB\" encoder=\"UnitB\" />"},
    {"cbxUnitPulse", 2, "<id old=\"UnitC\" pulse=\"UnitC\" forceVisibility=\"True\" />"},
    {"cbxUnitPulse", 3, "<id old=\"UnitD\" pulse=\"UnitD\" forceVisibility=\"True\" />"},
    {"lblPW", 3, "<id pulse=\"\" />"},
    {"lblPW", 2, "<id pulse=\"\" />"},
    {"lblPW", 1, "<id pulse=\"\" />"},
    {"lblPW", 0, "<id pulse=\"\" />"},
    {"Label1", -1, "<id old=\"ValueA\" pulse=\"ValueA\" encoder=\"ValueA\" />"},
    {"Label2", -1, "<id old=\"UnitA\" pulse=\"UnitA\" encoder=\"UnitA\" />"},
    {"lblInputs", 0, "<id old=\"\" pulse=\"\" encoder=\"\" />"},
    {"lblInputs", 1, "<id old=\"\" pulse=\"\" encoder=\"\" />"},
    {"lblInputs", 2, "<id old=\"\" pulse=\"\" />"},
    {"lblInputs", 3, "<id old=\"\" pulse=\"\" />"},
    // Data logging tab, inner tab "Read logged values" (text 20715)
    {"lstvwDataLogResults", -1, "<id pulse=\"DatalogTable\" encoder=\"DatalogTable\" />"},
    {"Text1", -1, "<id old=\"Coef\" />"},
    {"Combo2", -1, "<id old=\"Unit\" />"},
    {"DTPicker3", -1, "<id pulse=\"LastLoggedIndexDate\" encoder=\"LastLoggedIndexDate\" />"},
    // Data logging tab, inner tab "Read extended logging" (text 20714)
    {"ListView1", 1, "<id pulse=\"DatalogTable\" encoder=\"DatalogTable\" />"},
    {"Text2", 3, "<id old=\"Index\" sensorID=\"4\" />"},
    {"Text2", 2, "<id old=\"Index\" sensorID=\"3\" />"},
    {"Text2", 1, "<id old=\"Index\" sensorID=\"2\" />"},
    {"Text2", 0, "<id old=\"Index\" sensorID=\"1\" />"},
    {"tbx_MeasureCoef", -1, "<id old=\"Coef\" />"},
    {"Combo1", -1, "<id old=\"Unit\" />"},
    {"DTPicker2", -1, "<id pulse=\"LastLoggedExtendedIndexDate\" encoder=\"LastLoggedExtendedIndexDate\" />"},
    {"tbxExtendedIndexResults", -1, "<id />"},
    {"Label15", 3, "<id old=\"Index\" sensorID=\"4\" />"},
    {"Label15", 2, "<id old=\"Index\" sensorID=\"3\" />"},
    {"Label15", 1, "<id old=\"Index\" sensorID=\"2\" />"},
    {"Label15", 0, "<id old=\"Index\" sensorID=\"1\" />"},
    // Data logging tab, inner tab "Parameters" (text 20660)
    {"txt_DatalogPeriodMultiple", -1, "<id pulse=\"MeasurePeriod\" encoder=\"MeasurePeriod\" />"},
    {"Label19", -1, "<id pulse=\"MeasurePeriod\" encoder=\"MeasurePeriod\" />"},
    {"DTPicker4", -1, "<id old=\"TimeOfDatalogIf1PerMonthOrWeek\" pulse=\"TimeOfDatalogIf1PerMonthOrWeek\" encoder=\"TimeOfDatalogIf1PerMonthOrWeek\" />"},
    {"Frame11", -1, "<id old=\"DayOfWeekOrMonth\" pulse=\"DayOfWeekOrMonth\" encoder=\"DayOfWeekOrMonth\" />"},
    {"txtDatalogDayWeekMonth", -1, "<id old=\"DayOfWeekOrMonth\" pulse=\"DayOfWeekOrMonth\" encoder=\"DayOfWeekOrMonth\" />"},
    {"Text6", -1, "<id pulse=\"TotalNumberRecords\" encoder=\"TotalNumberRecords\" />"},
    {"Label12", -1, "<id pulse=\"TotalNumberRecords\" encoder=\"TotalNumberRecords\" />\\"},
    // Alarms tab, inner tab "Threshold management" (text 20778)
    {"txt_LLS_Value", 3, "<id old=\"LowLeakD\" pulse=\"LowLeakD\" encoder=\"LowLeakD\" />"},
    {"txt_LLS_Value", 2, "<id old=\"LowLeakC\" pulse=\"LowLeakC\" encoder=\"LowLeakC\" />"},
    {"txt_LLS_Value", 1, "<id old=\"LowLeakB\" pulse=\"LowLeakB\" encoder=\"LowLeakB\" />"},
    {"txt_LLS_Value", 0, "<id old=\"LowLeakA\" pulse=\"LowLeakA\" encoder=\"LowLeakA\" />"},
    {"txt_LLS_Time", 3, "<id old=\"LowLeakPeriodD\" pulse=\"LowLeakPeriodD\" encoder=\"LowLeakPeriodD\" />"},
    {"txt_LLS_Time", 2, "<id old=\"LowLeakPeriodC\" pulse=\"LowLeakPeriodC\" encoder=\"LowLeakPeriodC\" />"},
    {"txt_LLS_Time", 1, "<id old=\"LowLeakPeriodB\" pulse=\"LowLeakPeriodB\" encoder=\"LowLeakPeriodB\" />"},
    {"txt_LLS_Time", 0, "<id old=\"LowLeakPeriodA\" pulse=\"LowLeakPeriodA\" encoder=\"LowLeakPeriodA\" />"},
    {"Label5", -1, "<id old=\"\" pulse=\"\" encoder=\"\" />"},
    {"Image8", -1, "<id />"},
    {"Image7", -1, "<id old=\"\" pulse=\"\" encoder=\"\" />"},
    {"txt_HLS_Value", 3, "<id old=\"HighLeakD\" pulse=\"HighLeakD\" encoder=\"HighLeakD\" />"},
    {"txt_HLS_Value", 2, "<id old=\"HighLeakC\" pulse=\"HighLeakC\" encoder=\"HighLeakC\" />"},
    {"txt_HLS_Value", 1, "<id old=\"HighLeakB\" pulse=\"HighLeakB\" encoder=\"HighLeakB\" />"},
    {"txt_HLS_Value", 0, "<id old=\"HighLeakA\" pulse=\"HighLeakA\" encoder=\"HighLeakA\" />"},
    {"txt_HLS_Time", 3, "<id old=\"HighLeakPeriodD\" pulse=\"HighLeakPeriodD\" encoder=\"HighLeakPeriodD\" />"},
    {"txt_HLS_Time", 2, "<id old=\"HighLeakPeriodC\" pulse=\"HighLeakPeriodC\" encoder=\"HighLeakPeriodC\" />"},
    {"txt_HLS_Time", 1, "<id old=\"HighLeakPeriodB\" pulse=\"HighLeakPeriodB\" encoder=\"HighLeakPeriodB\" />"},
    {"txt_HLS_Time", 0, "<id old=\"HighLeakPeriodA\" pulse=\"HighLeakPeriodA\" encoder=\"HighLeakPeriodA\" />"},
    {"Image2", -1, "<id old=\"\" pulse=\"\" encoder=\"\" />"},
    {"Image1", -1, "<id />"},
    {"Label27", -1, "<id old=\"\" pulse=\"\" encoder=\"\" />"},
    {"Label26", -1, "<id old=\"\" pulse=\"\" encoder=\"\" />"},
    {"Label59", 1, "<id old=\"\" pulse=\"\" encoder=\"\" />"},
    {"Label60", 1, "<id old=\"\" pulse=\"\" encoder=\"\" />"},
    {"Label60", 0, "<id old=\"\" pulse=\"\" encoder=\"\" />"},
    {"Label59", 0, "<id old=\"\" pulse=\"\" encoder=\"\" />"},
    // Alarms tab, inner tab "Alarm configuration" (text 20538)
    {"chkValveDefault", -1, "<id encoder=\"AlarmBackFlow\" />"},
    {"chkAlarmWireCutAndReedFault", -1, "<id old=\"AlarmWireCutAndReedFault\" pulse=\"AlarmCutCable\" encoder=\"AlarmCommunicationFailure\" />"},
    {"chkAlarmReverseLeak", -1, "<id old=\"AlarmReverseLeak\" encoder=\"AlarmEncoderMisread\" />"},
    {"chkAlarmBatteryLife", -1, "<id old=\"AlarmBatteryLife\" pulse=\"AlarmLowBatteryWarning\" encoder=\"AlarmLowBatteryWarning\" />"},
    {"chkAlarmLowleak", -1, "<id old=\"AlarmLowleak\" pulse=\"AlarmLowLeak\" encoder=\"AlarmLowLeak\" />"},
    {"chkAlarmHighleak", -1, "<id old=\"AlarmHighleak\" pulse=\"AlarmHighLeak\" encoder=\"AlarmHighLeak\" />"},
    {"cbo_Alarm_Alarm_Config_Nb_Rep", -1, "<id old=\"AlarmsHops\" pulse=\"AlarmsHops\" encoder=\"AlarmsHops\" />"},
    {"txt_Alarm_Alarm_Config_REP3", -1, "<id old=\"ThirdHop\" pulse=\"ThirdHop\" encoder=\"ThirdHop\" />"},
    {"txt_Alarm_Alarm_Config_REP2", -1, "<id old=\"SecondHop\" pulse=\"SecondHop\" encoder=\"SecondHop\" />"},
    {"txt_Alarm_Alarm_Config_REP1", -1, "<id old=\"FirstHop\" pulse=\"FirstHop\" encoder=\"FirstHop\" />"},
    {"txt_Alarm_Alarm_Config_TARGET", -1, "<id old=\"DestinationForHops\" pulse=\"DestinationForHops\" encoder=\"DestinationForHops\" />"},
    {"Label40", -1, "<id old=\"ThirdHop\" pulse=\"ThirdHop\" encoder=\"ThirdHop\" />"},
    {"Label38", -1, "<id old=\"SecondHop\" pulse=\"SecondHop\" encoder=\"SecondHop\" />"},
    {"Label37", -1, "<id old=\"FirstHop\" pulse=\"FirstHop\" encoder=\"FirstHop\" />"},
    {"Label32", -1, "<id old=\"AlarmsHops\" pulse=\"AlarmsHops\" encoder=\"AlarmsHops\" />"},
    {"Label31", -1, "<id old=\"DestinationForHops\" pulse=\"DestinationForHops\" encoder=\"DestinationForHops\" />"},
    // Alarms tab, inner tab "Event alarm" (text 20522)
    {"ListView1", 2, "`<id old=\"LeakEventTable\" />"},
    {"txt_Alarms_Events_DSP_events", -1, "<id old=\"LeakEvent\" />"},
    // Alarms tab, inner tab "Battery alarm" (text 20550)
    {"DTPicker1", -1, "<id old=\"DeadBatteryDate\" pulse=\"DeadBatteryDate\" encoder=\"DeadBatteryDate\" />"},
    {"txt_GetBatteryLifeCounter", -1, "<id old=\"BatteryLifeCounter\" pulse=\"BatteryLifeCounter\" encoder=\"BatteryLifeCounter\" />"},
    // Buckets tab, inner tab "Management" (text 12001)
    {"chkTOUBucketsManagement", 1, "<id pulse=\"BucketsActivated\" encoder=\"BucketsActivated\" />"},
    {"cbo_Nb_TOUBuckets", -1, "<id old=\"\" pulse=\"NbTOUBuckets\" encoder=\"NbTOUBuckets\" />"},
    {"DTPTOUBucket", 0, "<id pulse=\"StartHour1\" encoder=\"StartHour1\" />"},
    // Buckets tab, inner tab "Reading" (text 30042)
    {"lstvwTOUBucketsIndex", -1, "<id old=\"\" pulse=\"BucketsIndex\" encoder=\"BucketsIndex\" />"},
    {"lstvwTOUBuckets", -1, "<id old=\"\" pulse=\"BucketsTotalizer\" encoder=\"BucketsTotalizer\" />"},
    // Tab "Reading sampling period" (text 30040)
    {"Combo5", -1, "<id pulse=\"ActivationType\" encoder=\"ActivationType\" />"},
    {"cmb_SamplingPeriodCoef", -1, "<id pulse=\"Coef\" encoder=\"Coef\" />"},
    {"cmb_SamplingPeriodUnit", -1, "<id pulse=\"Unit\" encoder=\"Unit\" />"},
    {"Label17", -1, "<id pulse=\"ActivationType\" encoder=\"ActivationType\" />"},
};
// clang-format on

} // namespace

// A row is identified by name and index together, so a lookup by name alone can hit the wrong
// control: chkTOUBucketsManagement stands on the General tab with index 0 and on the Buckets tab
// with index 1, and ListView1 appears with indexes 1 and 2. Index -1 marks a control that is not
// in an array. The field name is no key either, since a caption and its box may share one, as
// Label7 and cmbKEPLProfile both name Profile. When adding a row, keep the pair of name and index
// unique.
QList<ControlFragment> KEPLControlFragments()
{
    // The range constructor copies the rows in table order into a new list, so a caller may change
    // its list without touching the table, and the length follows the array when rows are added or
    // removed. Position in the list says nothing about the array index: cmbPulseInfo runs from 3
    // down to 0, while cbxUnitPulse runs from 0 up to 3. Fragments pass through character for
    // character, including the backtick before the one for ListView1 index 2 and the backslash
    // after the one for Label12. Tidying either of them would change which controls are bound.
    return QList<ControlFragment>(std::begin(kFragments), std::end(kFragments));
}

// Row 0 is the designed row and has its fragment in the table, as DTPTOUBucket index 0 with
// StartHour1, so this function continues the numbering from there for rows 1 to 5. The row is not
// checked against that range: a larger number simply yields a field name with a larger number, and
// the caller has to stay within the fields the module has. The result is plain text in the same
// form as the table's fragments, so it can be stored on a new control in the same way as theirs.
QString KEPLBucketRowTag(int row)
{
    // Rows count from 0 but the field names count from 1, hence the added one: row 1 gives
    // StartHour2 and row 5 gives StartHour6. Without it, row 1 would name StartHour1, the field
    // the designed row already shows, and two rows would stand for the same hour. The number is
    // written as plain decimal digits without padding, which matches the spelling StartHour1 in
    // the table.
    const QString field = QStringLiteral("StartHour%1").arg(row + 1);
    // A single call to arg replaces both occurrences of the marker, so pulse and encoder are bound
    // to name the same field; giving them different names would need a second marker and a second
    // argument. For row 2 both attributes read StartHour3. The field name consists of letters and
    // digits, so it needs no XML escaping inside the quotes. The old attribute is present but
    // empty, whereas the table's row for index 0 leaves it out. The table keeps empty and absent
    // attributes apart too: lblInputs 0 has an empty encoder attribute and lblInputs 2 has none.
    return QStringLiteral("<id old=\"\" pulse=\"%1\" encoder=\"%1\" />").arg(field);
}

} // namespace profiles

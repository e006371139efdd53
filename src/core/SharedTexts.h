#pragma once
// The numbers of the texts that more than one folder shows, each named once; a text only one
// file shows keeps its number beside its use.
#include <QtGlobal>

namespace sharedtexts {

constexpr qint32 kConcentratorType = 1;   // "Concentrator"
constexpr qint32 kRepeatersType = 5;      // "Repeaters"
constexpr qint32 kEndPointsType = 6;      // "End-points"
constexpr qint32 kNodarraType = 7;        // "Nodarra"
constexpr qint32 kOk = 107;               // "OK"
constexpr qint32 kCancel = 108;           // "Cancel"
constexpr qint32 kQuit = 113;             // "Quit"
constexpr qint32 kFilterBy = 116;         // "Filter by:"
constexpr qint32 kUnassignedItem = 119;   // "Unassigned"
constexpr qint32 kAllConcentrators = 120; // "All concentrators"
constexpr qint32 kUnassignedRoot = 121;   // "Unassigned"
constexpr qint32 kDevice = 375;           // "Device"
constexpr qint32 kUpdatedOnParent = 382;
constexpr qint32 kYes = 392;            // "Yes"
constexpr qint32 kNo = 393;             // "No"
constexpr qint32 kInvalidObject = 2000; // "Invalid object !"
constexpr qint32 kAddressInUse = 2012;  // "This radio address is already in-use"
constexpr qint32 kPartOfPath = 2013;
constexpr qint32 kReloadFailed = 2017;
constexpr qint32 kInvalidRadioAddress = 2020;
constexpr qint32 kNameRequired = 2023;
constexpr qint32 kConfirmation = 3001;
constexpr qint32 kConfirmChangeStatus = 3010;
constexpr qint32 kReadRssi = 4010;
constexpr qint32 kError = 9000;
constexpr qint32 kEndPoints = 10110;
constexpr qint32 kRepeaters = 10111;
constexpr qint32 kHubs = 10112;
constexpr qint32 kFor = 20005;
constexpr qint32 kFile = 20013;
constexpr qint32 kMissingNameOrValue = 20014;
constexpr qint32 kNotResponding = 20022;
constexpr qint32 kAddressLabel = 20023;
constexpr qint32 kNoneSelected = 20047;
constexpr qint32 kCheckParameters = 20048;
constexpr qint32 kNotConnected = 20070; // "Modari not connected."
constexpr qint32 kWarning = 20089;
constexpr qint32 kInvalidXml = 20098;
constexpr qint32 kLoadingEndPoints = 20842;
constexpr qint32 kCommandExecuted = 20886;
constexpr qint32 kInvalidParameter = 20926;
constexpr qint32 kInvalidAnswer = 20942;
constexpr qint32 kPairingError = 30203;
constexpr qint32 kPulseWeightNotWritable = 30235;
constexpr qint32 kPulseWeightConversionFailed = 30236;
constexpr qint32 kPulseWeightMissing = 30237;
constexpr qint32 kPulseWeightDiffers = 30238;
constexpr qint32 kDateNotInitialized = 30240;
constexpr qint32 kOfRadioAddress = 41300;
constexpr qint32 kNoValue = 41429;
constexpr qint32 kModuleGone = 41622;
constexpr qint32 kMeterGone = 41624;
constexpr qint32 kMeterMoved = 41625;

} // namespace sharedtexts

/*
 * Takes a status answer, keeps it as the section's document, copies its attributes into flags and
 * passes the answer on to the module record when there is one. UpdateDates replaces the document
 * first; the flags and the record's text are then both taken from that stored document. The
 * record's model family decides which function turns the XML into its alarm-status text. The two
 * threshold lists are set up by the constructor and are not touched by answers.
 */
#include "model/clsMdlApplicationStatus.h"

#include "core/ErrorDisplay.h"
#include "core/colErreurs.h"
#include "core/mdlFinalModules.h"
#include "model/ModuleFinalWriter.h"
#include "model/ProfileFieldReader.h"
#include "model/clsModuleFinal.h"
#include "model/mdlFunctions.h"

#include <QStringList>

namespace {

const QString kClass = QStringLiteral("clsMdlApplicationStatus");
const QString kTemplate = QStringLiteral(
    "<Status BatteryLife='' DetectedSensors='' HighLevelSensor1='' LowLevelSensor1='' HighLevelSensor2='' "
    "LowLevelSensor2='' ResetDetected='' />");

// The four inputs' empty texts: one list made for the program, each section given its own copy
// (the list's entries are shared until the copy changes).
std::shared_ptr<clsMdlApplicationStatus::ThresholdTexts> emptyThresholds()
{
    static const clsMdlApplicationStatus::ThresholdTexts blank = [] {
        clsMdlApplicationStatus::ThresholdTexts texts;
        // The text comes first and the key second: the first pass stores an empty text under "A",
        // the last one under "D".
        for (const char* input : {"A", "B", "C", "D"})
            texts.Add(QString(), QLatin1String(input));
        return texts;
    }();
    return std::make_shared<clsMdlApplicationStatus::ThresholdTexts>(blank);
}

} // namespace

clsMdlApplicationStatus::clsMdlApplicationStatus() : m_document(kTemplate)
{
    vb::Err err;
    // A template that did not load is only noted here and shown at the end, so that both threshold
    // lists exist in either case.
    if (!m_document.Loaded()) err.raise(vb::errObjectNotSet);
    m_highThreshold = emptyThresholds();
    // A second call rather than a copy of the pointer: with one shared list, a change to the high
    // text of "A" would also show up as its low text.
    m_lowThreshold = emptyThresholds();
    if (err) core::ShowRuntimeError(err, kClass, QStringLiteral("Class_Initialize"));
}

void clsMdlApplicationStatus::UpdateInternalFields()
{
    // Read from the root element: a declaration in front of it would hide every attribute.
    ProfileFieldReader read(m_document.Read().documentElement());
    read.Flag(QStringLiteral("BatteryLife"), m_blnBatteryLife);
    read.Flag(QStringLiteral("DetectedSensors"), m_blnDetectedSensors);
    read.Flag(QStringLiteral("HighLevelSensor1"), m_blnHighLevelSensor1);
    read.Flag(QStringLiteral("LowLevelSensor1"), m_blnLowLevelSensor1);
    read.Flag(QStringLiteral("HighLevelSensor2"), m_blnHighLevelSensor2);
    read.Flag(QStringLiteral("LowLevelSensor2"), m_blnLowLevelSensor2);
    read.Flag(QStringLiteral("ResetDetected"), m_blnResetDetected);
    read.Flag(QStringLiteral("WireCutA"), m_blnWireCutA);
    read.Flag(QStringLiteral("WireCutB"), m_blnWireCutB);
    read.Flag(QStringLiteral("ReedFaultAORWireCutC"), m_blnReedFaultAORWireCutC);
    read.Flag(QStringLiteral("ReedFaultBORWireCutD"), m_blnReedFaultBORWireCutD);
    read.Flag(QStringLiteral("ReverseLeak"), m_blnReverseLeak);
    // Leaks have fields of their own here, whereas clsMdlAlarmSettings reads them into the sensor
    // 1 level alarms.
    read.Flag(QStringLiteral("LowLeak"), m_blnLowLeak);
    read.Flag(QStringLiteral("HighLeak"), m_blnHighLeak);
    if (read.Failed()) core::ShowRuntimeError(read.Error(), kClass, QStringLiteral("UpdateInternalFields"));
}

void clsMdlApplicationStatus::UpdateDates(platform::XmlDocument answer,
                                          const std::shared_ptr<clsModuleFinal>& module)
{
    // The answer is moved away here, which is why the record's text below is built from
    // m_document.
    m_document.Replace(std::move(answer));
    UpdateInternalFields();
    // A null module is allowed: the flags are still read and the section still counts as updated,
    // but no record is changed.
    if (module)
        ModuleFinalStore::UpdateFromAnswer(
            *module, module->strAlarmStatus, m_document.Read().documentElement().xml(),
            // Unlike the operating mode, temperature and sensor modules lay their status out
            // differently.
            {{mdlFunctions::ModelFamily::PulseMeter, &mdlFinalModules::Get_AppStatus_RZQ_FrameFromXML},
             {mdlFunctions::ModelFamily::Temperature, &mdlFinalModules::Get_AppStatus_CQZ_FrameFromXML},
             {mdlFunctions::ModelFamily::Sensor, &mdlFinalModules::Get_AppStatus_PZQ_FrameFromXML},
             {mdlFunctions::ModelFamily::DataLogger, &mdlFinalModules::Get_AppStatus_DQX_FrameFromXML}},
            kClass, QStringLiteral("UpdateDates"));
    m_blnIsUpdated = true;
}

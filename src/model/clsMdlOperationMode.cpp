#include "model/clsMdlOperationMode.h"

#include "core/ErrorDisplay.h"
#include "core/colErreurs.h"
#include "core/mdlFinalModules.h"
#include "model/ModuleFinalWriter.h"
#include "model/ProfileFieldReader.h"
#include "model/clsModuleFinal.h"
#include "model/mdlFunctions.h"

#include <QStringList>

namespace {

const QString kOperationModeClass = QStringLiteral("clsMdlOperationMode");
const QString kOperationModeTemplate = QStringLiteral(
    "<OperationModes Reserve='' DatalogLoop='' DatalogMode='' HighLevelDetect='' LowLevelDetect='' "
    "CumulLevelDetect='' />");

} // namespace

clsMdlOperationMode::clsMdlOperationMode() : m_document(kOperationModeTemplate) {}

void clsMdlOperationMode::UpdateInternalFields()
{
    // Read from the root element: a declaration in front of it would hide every attribute.
    ProfileFieldReader read(m_document.Read().documentElement());
    // "DatalogMode" is a flag for the data logger, whose answers alone carry PeriodicalEmission,
    // and a mode number for every other family.
    const bool dataLogger = !read.Attribute(QStringLiteral("PeriodicalEmission")).isEmpty();
    read.Flag(QStringLiteral("Reserve"), m_blnReserve);
    read.Flag(QStringLiteral("DatalogLoop"), m_blnDatalogLoop);
    if (!dataLogger) {
        qint16 mode = qint16(m_lngDatalogMode); // only ever holds 16-bit values
        read.Number(QStringLiteral("DatalogMode"), mode);
        m_lngDatalogMode = mode;
    }
    // the pulse meters answer with leak names where the others answer with level names
    read.Flag(QStringLiteral("HighLevelDetect"), m_blnHighLevelDetect, QStringLiteral("HighLeakDetect"));
    read.Flag(QStringLiteral("LowLevelDetect"), m_blnLowLevelDetect, QStringLiteral("LowLeakDetect"));
    read.Number(QStringLiteral("NbCounters"), m_intNbCounters);
    read.Flag(QStringLiteral("WireCutDetect"), m_blnWireCutDetect);
    read.Flag(QStringLiteral("ReedDetect"), m_blnReedDetect);
    read.Flag(QStringLiteral("CumulLevelDetect"), m_blnCumulLevelDetect);
    read.Flag(QStringLiteral("BatteryLifeAlarm"), m_blnBatteryLifeAlarm);
    read.Flag(QStringLiteral("PeriodicalEmission"), m_blnPeriodicalEmission);
    if (dataLogger) read.Flag(QStringLiteral("DatalogMode"), m_blnDatalogModeDQX);
    read.Flag(QStringLiteral("SendAlarm"), m_blnSendAlarm);
    if (read.Failed())
        core::ShowRuntimeError(read.Error(), kOperationModeClass, QStringLiteral("UpdateInternalFields"));
}

void clsMdlOperationMode::UpdateDates(platform::XmlDocument answer,
                                      const std::shared_ptr<clsModuleFinal>& module)
{
    m_document.Replace(std::move(answer));
    UpdateInternalFields();
    if (module)
        ModuleFinalStore::UpdateFromAnswer(
            *module, module->strOperationMode, m_document.Read().documentElement().xml(),
            // The sensor modules share the temperature layout.
            {{mdlFunctions::ModelFamily::PulseMeter, &mdlFinalModules::Get_OM_RZQ_FrameFromXML},
             {mdlFunctions::ModelFamily::Temperature, &mdlFinalModules::Get_OM_CQZ_FrameFromXML},
             {mdlFunctions::ModelFamily::Sensor, &mdlFinalModules::Get_OM_CQZ_FrameFromXML},
             {mdlFunctions::ModelFamily::DataLogger, &mdlFinalModules::Get_OM_DQX_FrameFromXML}},
            kOperationModeClass, QStringLiteral("UpdateDates"));
    m_blnIsUpdated = true;
}

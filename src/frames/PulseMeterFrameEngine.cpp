/*
 * Gives the pulse-meter reader access to frame building, command execution, form binding and RSSI
 * requests without tying it to widgets or to the routines behind them. Most calls are passed
 * straight on, with the window turned from QObject into QWidget on the way. LoadDictionaries is
 * the exception with state: it loads the description, then either reuses an earlier build from
 * m_built or makes a new one and keeps it if it succeeded. InstallFrameEngine registers the single
 * instance, so that store is shared by all readers that go through it.
 */
#include "frames/PulseMeterFrameEngine.h"

#include "core/mdlResources.h"
#include "frames/mdlInterrogationFunctions.h"
#include "frames/mdlKEPLBinding.h"
#include "frames/mdlKEPLDictionaries.h"
#include "frames/mdlKEPLExecute.h"
#include "frames/mdlKEPLRequest.h"
#include "model/colFields.h"
#include "model/mdlKEPL.h"

#include <QWidget>

namespace {

constexpr qint32 kHourglass = 11;

// Gives null for a null window and also for an object that is no widget, so each routine called
// with the result has to cope with null.
QWidget* widgetOf(QObject* window)
{
    return qobject_cast<QWidget*>(window);
}

} // namespace

bool PulseMeterFrameEngine::Execute(FrameCommandObject& object, const QString& commandName,
                                    std::shared_ptr<colFields>& workingFields,
                                    const platform::OrderedDictionary* parameters, QString& errorText,
                                    quint8 setFlag, FrameValueList& values, QObject* window,
                                    quint8 commandByteCount, const QString& overrideAddress,
                                    const QString& overridePath)
{
    return mdlKEPL::Execute(object, commandName, workingFields, parameters, errorText, setFlag, values,
                            widgetOf(window), commandByteCount, overrideAddress, overridePath);
}

bool PulseMeterFrameEngine::UpdateFieldsFromResponse(const QString& descriptionPath,
                                                     const QString& commandName, const QString& answer,
                                                     FrameCommandObject& reader, QString& errorText)
{
    return mdlKEPL::UpdateFieldsFromResponse(descriptionPath, commandName, answer, reader, errorText);
}

bool PulseMeterFrameEngine::GetFunctionFrame(const QString& descriptionPath, const QString& commandName,
                                             const std::shared_ptr<colFields>& fields,
                                             const platform::OrderedDictionary* parameters, QString& frame,
                                             QString& errorText)
{
    FrameDescriptionRef description;
    if (!mdlKEPL::LoadXmlConfig(descriptionPath, description, errorText)) return false;
    // The frame is worked out on a clone of the fields, not on the caller's collection. True below
    // says that the description was loaded; errorText is handed over for whatever the frame
    // building has to report.
    frame = mdlKEPL::getFrameForFunction(description->root, commandName, errorText,
                                         mdlKEPL::CloneFieldsCollection(fields), 0, parameters, QString());
    return true;
}

bool PulseMeterFrameEngine::LoadDictionaries(const QString& descriptionPath, const QString& profile,
                                             std::shared_ptr<platform::OrderedDictionary>& descriptions,
                                             std::shared_ptr<colModuleEnumerations>& enumerations,
                                             std::shared_ptr<colFields>& fields, QString& errorText)
{
    FrameDescriptionRef description;
    if (!mdlKEPL::LoadXmlConfig(descriptionPath, description, errorText)) return false;
    const QPair<QString, QString> key(descriptionPath, profile);
    const auto built = m_built.constFind(key);
    // An earlier build counts when it came from the same loaded description and the same language.
    // Path and profile alone are not enough: after a language change the key still matches, but
    // the texts were built for the former language.
    if (built != m_built.constEnd() && built->description == description &&
        built->language == mdlResources::lngLanguageID) {
        // Descriptions and enumerations are shared between the readers, so a change made through
        // one reader's pointer is seen by the others. The fields hold values of their own and are
        // therefore copied.
        descriptions = built->descriptions;
        enumerations = built->enumerations;
        fields = mdlKEPL::CopyKeptFields(*built->fields);
        return true;
    }
    // The outdated entry goes before the new build starts, so a build that fails leaves nothing
    // old behind under this key.
    m_built.remove(key);
    // A build that showed a failure is made again, and shown again, for the next reader.
    if (!mdlKEPL::BuildDictionaries(description->root, profile, descriptions, enumerations, fields))
        return true;
    vb::Err err;
    // The store keeps its own copy of the fields, apart from the one the reader is about to work
    // with. If that copy cannot be made, nothing is stored, the reader still gets its dictionaries
    // and the next call builds again.
    if (std::shared_ptr<colFields> kept = mdlKEPL::CopyBuiltFields(*fields, err))
        m_built.insert(
            key, {description, mdlResources::lngLanguageID, descriptions, enumerations, std::move(kept)});
    return true;
}

std::shared_ptr<colFields>
PulseMeterFrameEngine::getFieldsValuesFromForm(QObject* window, const std::shared_ptr<colFields>& fields,
                                               const QString& profile)
{
    return mdlKEPL::getFieldsValuesFromForm(widgetOf(window), fields, profile);
}

bool PulseMeterFrameEngine::UpdateFormFromFieldsCollection(QObject* window,
                                                           const std::shared_ptr<colFields>& fields,
                                                           const QString& profile)
{
    // A window that is no widget has no bound control to show.
    if (window && !widgetOf(window)) return true;
    // A null window passes the test above on purpose and is reported as error 91 by the routine
    // called here.
    return mdlKEPL::UpdateFormFromFieldsCollection(widgetOf(window), fields, profile);
}

bool PulseMeterFrameEngine::SetInFormXMLValues(QObject* window, clsRivlo& reader)
{
    return mdlKEPL::SetInFormXMLValues(widgetOf(window), reader);
}

void PulseMeterFrameEngine::SetMousePointer(QObject* window, qint32 pointer)
{
    QWidget* widget = widgetOf(window);
    if (!widget) return;
    // Every pointer value other than the hourglass removes the widget's own cursor, after which Qt
    // shows the one of its parent.
    if (pointer == kHourglass)
        widget->setCursor(Qt::WaitCursor);
    else
        widget->unsetCursor();
}

bool PulseMeterFrameEngine::GetFlowMeterInternalRSSI(QString& address, QString& path, QString& rssi,
                                                     QString& error)
{
    return mdlInterrogationFunctions::GetFlowMeterInternalRSSI(address, path, rssi, error);
}

bool PulseMeterFrameEngine::GetNodarraInternalRSSI(QString& address, QString& path, QString& rssi,
                                                   QString& error)
{
    return mdlInterrogationFunctions::GetNodarraInternalRSSI(address, path, rssi, error);
}

namespace frames {

FrameEngine* InstallFrameEngine()
{
    // The static object lives until the program ends, so the pointer given to the seam stays valid
    // while the program runs.
    static PulseMeterFrameEngine engine;
    FrameEngineSeam::install(&engine);
    return &engine;
}

} // namespace frames

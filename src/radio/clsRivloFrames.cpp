// clsRivlo: the frame commands and field model of the KEPL and NBX2 editions (see clsRivlo.h).
#include "radio/clsRivlo.h"

#include "core/ErrorDisplay.h"
#include "core/colErreurs.h"
#include "core/mdlMain.h"
#include "core/mdlResources.h"
#include "database/ModuleFinalWriters.h"
#include "model/clsModuleFinal.h"
#include "model/colFields.h"
#include "model/colModuleEnumerations.h"
#include "model/mdlKEPL.h"
#include "platform/OrderedDictionary.h"
#include "platform/ProgramFolder.h"
#include "platform/PromptService.h"
#include "radio/ProfileBoundWindow.h"
#include "radio/PulseMeterView.h"

#include <QObject>

namespace {

constexpr int kNotFrameDriven = 654;
constexpr qint32 kNotFrameDrivenText = 30002;
constexpr qint32 kHourglass = 11;
constexpr qint32 kDefaultPointer = 0;
const QString kPulseProfileCode = QStringLiteral("01");
const QString kOperationMode = QStringLiteral("OperationMode");
const QString kProfile = QStringLiteral("Profile");
// The field of the profile byte, by its parameter number.
const QString kProfileOffset = QStringLiteral("E7");

// The commands run by the editions' log readers instead of the frame engine.
bool isEditionReader(const QString& command)
{
    return command == QLatin1String("GetDataLog") || command == QLatin1String("GetExtendedIndex") ||
           command == QLatin1String("GetLeakEvents");
}

bool isBackflowReader(const QString& command)
{
    return command == QLatin1String("GetReverseLeakByMonthlyFlag") ||
           command == QLatin1String("GetReverseLeakByEvents");
}

QString rawValue(const std::shared_ptr<colFields>& fields, const QString& id)
{
    const FieldRef field = fields ? fields->Item(id) : nullptr;
    vb::Err lenient;
    return field ? field->Value(&lenient) : QString();
}

void restoreRawValue(const std::shared_ptr<colFields>& fields, const QString& id, const QString& value,
                     vb::Err& err)
{
    if (const FieldRef field = fields ? fields->Item(id) : nullptr) field->setValue(value, &err);
}

// The windows whose bound controls follow the module's profile: the pulse-meter device view and
// the KEPL profile editor.
bool followsProfile(QObject* window)
{
    return dynamic_cast<PulseMeterView*>(window) || dynamic_cast<ProfileBoundWindow*>(window);
}

} // namespace

bool clsRivlo::isKEPLPulse() const
{
    const auto module = ModuleFinal();
    return isKEPL() && module && module->strProfile.toUpper() == kPulseProfileCode;
}

bool clsRivlo::isKEPLEncoder() const
{
    const auto module = ModuleFinal();
    return isKEPL() && module && module->strProfile.toUpper() != kPulseProfileCode;
}

QString clsRivlo::GetModuleProfile(vb::Err* err) const
{
    if (isKEPL()) return isKEPLPulse() ? QStringLiteral("pulse") : QStringLiteral("encoder");
    if (isNBX2()) return QStringLiteral("pulse");
    // Raised from clsRivlo.GetModuleProfile; the source is not kept by the error value.
    if (err) err->raise(kNotFrameDriven, mdlResources::GetResString(kNotFrameDrivenText));
    return QString();
}

QString clsRivlo::GetProfile() const
{
    const std::shared_ptr<colFields> fields = Fields();
    const FieldRef field = fields ? fields->GetItemByOffset(kProfileOffset) : nullptr;
    vb::Err lenient;
    return field ? field->Value(&lenient) : QString();
}

void clsRivlo::showFailure(const vb::Err& err, const QString& procedure) const
{
    core::ShowRuntimeError(err, ClassName(), procedure);
}

std::shared_ptr<colFields> clsRivlo::Fields() const
{
    buildPendingFields();
    return m_fields;
}

void clsRivlo::setFields(const std::shared_ptr<colFields>& fields)
{
    // The dictionaries are the ones a build at once would have left beside them.
    buildPendingFields();
    m_fields = fields;
}

std::shared_ptr<colModuleEnumerations> clsRivlo::Enumerations() const
{
    buildPendingFields();
    return m_enumerations;
}

std::shared_ptr<platform::OrderedDictionary> clsRivlo::Descriptions() const
{
    buildPendingFields();
    return m_descriptions;
}

QString clsRivlo::ConfigXML_Path() const
{
    buildPendingFields();
    return m_configXmlPath;
}

void clsRivlo::buildPendingFields() const
{
    // The reader is never made const: the panel holds it as any other.
    if (m_fieldsPending) const_cast<clsRivlo*>(this)->InitFields();
}

bool clsRivlo::InitFields()
{
    // The mapping below reads the fields being built.
    m_fieldsPending = false;
    colErreurs errors;
    m_configXmlPath = platform::programFile(isKEPL()   ? QStringLiteral("rivloKEPL.xml")
                                            : isNBX2() ? QStringLiteral("rivloNBX2.xml")
                                                       : QStringLiteral("rivlo.xml"));
    if (!SupportsTraming()) return true;
    vb::Err err;
    FrameEngine* engine = frameEngine::Installed(err);
    // A KEPL record whose profile was never read takes the profile field's default, the pulse
    // one, once its fields are filled from it: it has the pulse profile's fields from the start.
    const auto module = ModuleFinal();
    const bool unread = isKEPL() && module && module->strProfile.trimmed().isEmpty();
    const QString profile = unread ? QStringLiteral("pulse") : GetModuleProfile(&err);
    QString errorText;
    if (engine && !err &&
        !engine->LoadDictionaries(m_configXmlPath, profile, m_descriptions, m_enumerations, m_fields,
                                  errorText))
        platform::prompts().MsgBox(errorText, platform::vbCritical, mdlMain::GetAppTitle());
    if (err) errors.AddRuntime(err, ClassName(), QStringLiteral("InitFields"));
    // The stored values go into the fields; what the mapping reports is shown with the rest.
    vb::Err missing;
    if (FrameEditions* editions = frameEngine::InstalledEditions(missing))
        editions->UpdateFieldsValuesFromDB(Edition(), *this, errors);
    else
        errors.AddRuntime(missing, ClassName(), QStringLiteral("InitFields"));
    if (errors.Count() == 0) return true;
    core::ShowErrors(errors);
    return false;
}

bool clsRivlo::Execute(const QString& command, QString& strError, QObject* window,
                       const platform::OrderedDictionary* parameters)
{
    std::shared_ptr<FrameValueList> values;
    return Execute(command, strError, window, parameters, values);
}

bool clsRivlo::Execute(const QString& command, QString& strError, QObject* window,
                       const platform::OrderedDictionary* parameters, std::shared_ptr<FrameValueList>& values,
                       const std::shared_ptr<colFields>& confirmed)
{
    if (!values) values = std::make_shared<FrameValueList>();
    vb::Err err;
    FrameEngine* engine = frameEngine::Installed(err);
    if (!engine) {
        strError = err.description;
        showFailure(err, QStringLiteral("Execute"));
        return false;
    }
    if (window) engine->SetMousePointer(window, kHourglass);
    bool result = runCommand(*engine, command, strError, window, parameters, *values, err, confirmed);
    if (window) engine->SetMousePointer(window, kDefaultPointer);
    if (!err) return result;
    showFailure(err, QStringLiteral("Execute"));
    return false;
}

bool clsRivlo::ExecuteConfirmed(const QString& command, const std::shared_ptr<colFields>& confirmed,
                                QString& strError, QObject* window,
                                const platform::OrderedDictionary* parameters)
{
    if (!confirmed) {
        const vb::Err err = vb::makeErr(vb::errObjectNotSet);
        strError = err.description;
        showFailure(err, QStringLiteral("Execute"));
        return false;
    }
    std::shared_ptr<FrameValueList> values;
    return Execute(command, strError, window, parameters, values, confirmed);
}

bool clsRivlo::runCommand(FrameEngine& engine, const QString& command, QString& strError, QObject*& window,
                          const platform::OrderedDictionary* parameters, FrameValueList& values, vb::Err& err,
                          const std::shared_ptr<colFields>& confirmed)
{
    buildPendingFields();
    const bool isSet = command.left(3).toLower() == QLatin1String("set");
    std::shared_ptr<colFields> working;
    if (confirmed) {
        working = confirmed;
    } else if (isSet) {
        const QString profile = GetModuleProfile(&err);
        if (err) return false;
        working = engine.getFieldsValuesFromForm(window, m_fields, profile);
        // A control that could not be read was shown; nothing is sent.
        if (!working) return false;
    } else {
        working = mdlKEPL::CloneFieldsCollection(m_fields);
    }
    const quint8 setFlag = isSet ? 1 : 0;
    strError.clear();

    bool result = false;
    if (isEditionReader(command) || (isBackflowReader(command) && !isKEPL())) {
        FrameEditions* editions = frameEngine::InstalledEditions(err);
        if (!editions) return false;
        result = editions->RunReader(Edition(), command, *this, working, strError, window);
    } else if (isBackflowReader(command)) {
        // The KEPL edition keeps no backflow records: nothing is sent.
        return false;
    } else if (command == QLatin1String("SetFourInputsLeaks") && isNBX2()) {
        // A low leak command that fails leaves its text, which stops the high one from being built;
        // one that failed without a text must not count as written all the same.
        const bool low = engine.Execute(*this, QStringLiteral("SetFourInputsLowLeak"), working, parameters,
                                        strError, setFlag, values, window, 1, QString(), QString());
        result = engine.Execute(*this, QStringLiteral("SetFourInputsHighLeak"), working, parameters, strError,
                                setFlag, values, window, 1, QString(), QString()) &&
                 low;
    } else {
        result = engine.Execute(*this, command, working, parameters, strError, setFlag, values, window, 1,
                                QString(), QString());
    }
    if (!result) return false;

    FrameEditions* editions = frameEngine::InstalledEditions(err);
    if (!editions) return false;
    result = editions->UpdateDBValuesFromFieldsCollection(Edition(), command, *this, m_fields);
    if (window && result) {
        const QString profile = GetModuleProfile(&err);
        if (err) return false;
        result = engine.UpdateFormFromFieldsCollection(window, m_fields, profile);
    }
    return result;
}

bool clsRivlo::GetFunctionFrame(const QString& command, QString& frame, QString& strError,
                                const platform::OrderedDictionary* parameters)
{
    vb::Err err;
    FrameEngine* engine = frameEngine::Installed(err);
    if (!engine) {
        if (strError.isEmpty()) strError = err.description;
        return false;
    }
    // A text already in strError keeps the frame from counting as built.
    const std::shared_ptr<colFields> fields = Fields();
    if (!engine->GetFunctionFrame(m_configXmlPath, command, fields, parameters, frame, strError))
        return false;
    return strError.isEmpty();
}

void clsRivlo::UpdateKEPLProfile(QObject* window)
{
    vb::Err err;
    buildPendingFields();
    const QString operationMode = rawValue(m_fields, kOperationMode);
    const QString profile = rawValue(m_fields, kProfile);
    const auto module = ModuleFinal();
    if (module && module->strProfile.toUpper() != profile.toUpper()) {
        module->strProfile = profile;
        colErreurs errors;
        if (!mdlDatabaseFunctions::ModuleFinalUpdate(module, errors) || errors.Count() > 0)
            core::ShowErrors(errors);
        InitFields();
    }
    restoreRawValue(m_fields, kOperationMode, operationMode, err);
    if (!err) restoreRawValue(m_fields, kProfile, profile, err);
    if (err) {
        showFailure(err, QStringLiteral("UpdateKEPLProfile"));
        return;
    }
    if (!followsProfile(window)) return;
    if (auto* view = dynamic_cast<PulseMeterView*>(window)) {
        view->SetInFormXMLValues();
        return;
    }
    if (FrameEngine* engine = frameEngine::Installed(err))
        engine->SetInFormXMLValues(window, *this);
    else
        showFailure(err, QStringLiteral("UpdateKEPLProfile"));
}

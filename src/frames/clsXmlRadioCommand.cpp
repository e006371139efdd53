/*
 * Runs described commands for windows against one device. The device's address decides the
 * edition, the edition decides the description file, and InitFields turns that file into the
 * descriptions, enumerations and fields kept in this object. Execute then prepares a working set
 * of fields from them or from a form and hands it, with this object, to mdlKEPL::Execute. The
 * device record must be set first, because without it the address is empty and InitFields stops
 * with an error.
 */
#include "frames/clsXmlRadioCommand.h"

#include "core/ErrorDisplay.h"
#include "core/mdlMain.h"
#include "frames/mdlKEPLBinding.h"
#include "frames/mdlKEPLDictionaries.h"
#include "frames/mdlKEPLExecute.h"
#include "model/clsDevice.h"
#include "model/colFields.h"
#include "model/colModuleEnumerations.h"
#include "model/mdlFinalModules.h"
#include "model/mdlKEPL.h"
#include "platform/ProgramFolder.h"
#include "platform/PromptService.h"

#include <QWidget>

namespace {

const QString kClass = QStringLiteral("clsXmlRadioCommand");

// The count is passed to mdlKEPL::Execute with each command. The comparison is exact, so
// "setsyncdate" would get 2, although Execute below still takes it for a set command.
quint8 commandByteCount(const QString& commandName)
{
    return commandName == QLatin1String("SetSyncDate") || commandName == QLatin1String("ZentorSynchronize")
               ? 1
               : 2;
}

} // namespace

clsXmlRadioCommand::~clsXmlRadioCommand()
{
    m_moduleFinal.reset();
    m_fields.reset();
    m_enumerations.reset();
}

QString clsXmlRadioCommand::address() const
{
    return m_moduleFinal ? m_moduleFinal->strAdresseRadio() : QString();
}

void clsXmlRadioCommand::setAddress(const QString& value)
{
    // Without a device record there is nowhere to keep the address, and the value is dropped
    // silently.
    if (m_moduleFinal) m_moduleFinal->setStrAdresseRadio(value);
}

bool clsXmlRadioCommand::InitializeCheminsRepeteur()
{
    return mdlFinalModules::InitializeCheminsRepeteur(m_moduleFinal, m_cheminRepeteurs);
}

bool clsXmlRadioCommand::isKEPL() const
{
    return mdlKEPL::isKEPL(address());
}

bool clsXmlRadioCommand::isNBX2() const
{
    return mdlKEPL::isNBX2(address());
}

bool clsXmlRadioCommand::InitFields()
{
    if (!m_moduleFinal) {
        core::ShowRuntimeError(vb::makeErr(vb::errObjectNotSet), kClass, QStringLiteral("InitFields"));
        return false;
    }
    // The path is changed for the two known editions alone. For any other address it keeps its
    // former value, and the method ends below with true and without touching the dictionaries.
    if (isKEPL())
        m_configXmlPath = platform::programFile(QStringLiteral("rivloKEPL.xml"));
    else if (isNBX2())
        m_configXmlPath = platform::programFile(QStringLiteral("rivloNBX2.xml"));
    if (!SupportsTraming()) return true;
    FrameDescriptionRef description;
    QString errorText;
    if (!mdlKEPL::LoadXmlConfig(m_configXmlPath, description, errorText)) {
        platform::prompts().MsgBox(errorText, platform::vbCritical, mdlMain::GetAppTitle());
        return true;
    }
    // The order matters: the enumerations are built with the descriptions, and the fields with
    // both.
    m_descriptions = mdlKEPL::GetXmlDescriptions(description->root);
    m_enumerations = mdlKEPL::getXMLEnumerations(description->root, m_descriptions);
    m_fields = mdlKEPL::getFieldsXMLDictionary(description->root, QStringLiteral("pulse"), m_enumerations,
                                               m_descriptions);
    return true;
}

bool clsXmlRadioCommand::Execute(const QString& commandName, QString& errorText, QWidget* form,
                                 const platform::OrderedDictionary* parameters,
                                 std::shared_ptr<FrameValueList>& values, const QString& overrideAddress,
                                 const QString& overridePath)
{
    if (!values) values = std::make_shared<FrameValueList>();
    if (form) form->setCursor(Qt::WaitCursor);
    // "SetSyncDate" counts as a set command, whereas "ZentorSynchronize" does not and so works on
    // a clone of the fields even when a form is given.
    const bool isSet = commandName.left(3).toLower() == QLatin1String("set");
    std::shared_ptr<colFields> working;
    if (isSet && form)
        working = mdlKEPL::getFieldsValuesFromForm(form, m_fields, QString());
    else if (isSet)
        working = std::make_shared<colFields>();
    else
        working = mdlKEPL::CloneFieldsCollection(m_fields);
    errorText.clear();
    // No fields to work on (the description was never loaded, or the form's values could not be
    // read): the command's own record, nothing sent.
    if (!working) {
        if (form) form->unsetCursor();
        core::ShowRuntimeError(vb::makeErr(vb::errObjectNotSet), kClass, QStringLiteral("Execute"));
        return false;
    }
    const bool zentor = commandName == QLatin1String("ZentorSynchronize");
    const bool done =
        mdlKEPL::Execute(*this, commandName, working, parameters, errorText, isSet ? 1 : 0, *values, form,
                         commandByteCount(commandName), zentor ? overrideAddress : QString(),
                         zentor ? overridePath : QString());
    // The wait cursor set at the start is taken off on both ways out, here and in the branch
    // without fields. A new early return must do the same.
    if (form) form->unsetCursor();
    return done;
}

/*
 * Keeps the module record, repeater path text, channel list and polling request object a reader
 * works with, and provides the steps around a read. The path text must be ready before a
 * registration or driver exchange uses it. For an asynchronous read, RegisterWithPollingServer
 * obtains a request object and binds its signals; an answer then goes to the derived class's
 * m_objPoll_PollingEnd, an error to the monitoring object and the poll error list. Stored results
 * are loaded from the database by the record's equipment id.
 */
#include "radio/EndModuleReader.h"

#include "core/ErrorDisplay.h"
#include "core/colErreurs.h"
#include "core/mdlResources.h"
#include "database/mdlDatabaseFunctionsResults.h"
#include "model/CheminRepeteursSource.h"
#include "model/clsFamilleModFinaux.h"
#include "model/clsMdlApplicationStatus.h"
#include "model/clsModuleFinal.h"
#include "model/clsModuleProfile.h"
#include "model/clsStatut.h"
#include "model/colSensors.h"
#include "model/mdlFinalModules.h"
#include "model/mdlFunctions.h"
#include "platform/Vb.h"
#include "radio/DriverFailureText.h"
#include "radio/PollMaster.h"
#include "radio/RadioTexts.h"
#include "radio/clsObjectFactory.h"
#include "radio/clsPoll.h"

namespace {

constexpr qint32 kPollErrorNumber = 123;
const QString kSeparator = QStringLiteral(" - ");

} // namespace

const QString EndModuleReader::kPending = QStringLiteral("@#$");

// The reader starts with its own new module record, profile and sensor list, not with null ones.
// Without withThresholds the holder stays null: the threshold getters then return null and the
// setters do nothing.
EndModuleReader::EndModuleReader(const QString& className, mdlGlobalVars::PollFamily family,
                                 bool withThresholds)
    : m_className(className), m_family(family), m_sensors(std::make_shared<colSensors>()),
      m_module(std::make_shared<clsModuleFinal>()), m_profile(std::make_shared<clsModuleProfile>()),
      m_thresholds(withThresholds ? std::make_shared<clsMdlApplicationStatus>() : nullptr)
{
}

EndModuleReader::~EndModuleReader() = default;

bool EndModuleReader::Status() const
{
    // A missing record or a record without a status counts as false, the same as a status with
    // another id.
    return m_module && m_module->Statut && m_module->Statut->lngStatutId == 1;
}

QString EndModuleReader::address() const
{
    return m_module ? m_module->strAdresseRadio() : QString();
}

void EndModuleReader::setAddress(const QString& address)
{
    // With no module record the new address is dropped silently, and address() goes on returning
    // an empty text.
    if (m_module) m_module->setStrAdresseRadio(address);
}

QString EndModuleReader::Name() const
{
    return m_module ? m_module->strNom : QString();
}

void EndModuleReader::setName(const QString& name)
{
    if (m_module) m_module->strNom = name;
}

bool EndModuleReader::InitializeCheminsRepeteur()
{
    return mdlFinalModules::InitializeCheminsRepeteur(m_module, m_cheminRepeteurs);
}

bool EndModuleReader::CheckCheminsRepeteur()
{
    CheminRepeteursSource* source = CheminRepeteursSeam::get();
    // Repeaters switched off, no path source or no module all give Unknown, which falls back to
    // the full path read below.
    const CheminRepeteursSource::OnPath onPath = mdlFunctions::UseRepeaters && source && m_module
                                                     ? source->IsOnStoredPath(m_module)
                                                     : CheminRepeteursSource::OnPath::Unknown;
    if (onPath == CheminRepeteursSource::OnPath::Unknown) return InitializeCheminsRepeteur();
    if (onPath == CheminRepeteursSource::OnPath::No) return false;
    // Only the flag changes here; CheminRepeteurs() still returns the earlier text.
    // ReadCheminsRepeteurIfLeft must therefore run before the path is used for a driver call or
    // registration.
    m_cheminsLeft = true;
    return true;
}

bool EndModuleReader::ReadCheminsRepeteurIfLeft()
{
    if (!m_cheminsLeft) return true;
    // The module was on a stored path at the build: one gone since is said, not left unsaid.
    if (!mdlFinalModules::InitializeCheminsRepeteur(m_module, m_cheminRepeteurs, true)) return false;
    // Cleared only after a successful read, so a failed one is tried again at the next call.
    m_cheminsLeft = false;
    return true;
}

std::shared_ptr<colSensors> EndModuleReader::LoadResults(const QDateTime& from, const QDateTime& to,
                                                         qint32 kind)
{
    if (!m_module) {
        ShowReadFailure(vb::makeErr(vb::errObjectNotSet), QStringLiteral("LoadResults"));
        return nullptr;
    }
    return mdlDatabaseFunctions::LoadLumoResultsFromDB(m_module->lngEquipementId, from, to, kind);
}

bool EndModuleReader::LoadReadings(const QDateTime& from, const QDateTime& to, qint32 kind,
                                   const std::function<bool(mdlDatabaseFunctions::StoredReading&)>& visit)
{
    if (!m_module) {
        ShowReadFailure(vb::makeErr(vb::errObjectNotSet), QStringLiteral("LoadReadings"));
        return false;
    }
    return mdlDatabaseFunctions::ForEachLumoReadingFromDB(m_module->lngEquipementId, from, to, kind, visit);
}

std::shared_ptr<colSensors> EndModuleReader::LoadLastResult()
{
    vb::Err err;
    qint32 rows = 0;
    // A null link anywhere in this chain (module, family, parameter list) ends as a null
    // parameter, so one test covers them all.
    const auto family = m_module ? m_module->FamilleHardware : nullptr;
    const auto parameter = family && family->colParams
                               ? family->colParams->GetParamFromCode(QStringLiteral("MAXMATERIELS"))
                               : nullptr;
    QVariant value;
    if (!parameter)
        err.raise(vb::errObjectNotSet);
    else if (parameter->vrtParamValue(value, &err))
        vb::CLng(value, rows, &err);
    // A null m_module has already led to a null parameter and a raised error, which is why the
    // final call can use m_module without testing it again. A MAXMATERIELS value of "4" reaches
    // that call as rows = 4.
    if (err) {
        // The record names the module, not the class.
        colErreurs errors;
        errors.AddRuntime(err, Name(), QStringLiteral("LoadLastResult"));
        core::ShowErrors(errors);
        return nullptr;
    }
    return mdlDatabaseFunctions::LoadLastLumoResultFromDB(m_module->lngEquipementId, rows);
}

void EndModuleReader::ReleasePollObject()
{
    // The signals are cut before the pointer is dropped, because another holder, such as a caller
    // of PollObject(), may keep the request object alive and it could still emit to this reader.
    if (m_objPoll) m_objPoll->disconnect(this);
    m_objPoll.reset();
    m_pollMaster = nullptr;
}

std::shared_ptr<EndModuleReader::ThresholdTexts> EndModuleReader::HighThreshold() const
{
    return m_thresholds ? m_thresholds->HighThreshold() : nullptr;
}

void EndModuleReader::setHighThreshold(const std::shared_ptr<ThresholdTexts>& texts)
{
    if (m_thresholds) m_thresholds->setHighThreshold(texts);
}

std::shared_ptr<EndModuleReader::ThresholdTexts> EndModuleReader::LowThreshold() const
{
    return m_thresholds ? m_thresholds->LowThreshold() : nullptr;
}

void EndModuleReader::setLowThreshold(const std::shared_ptr<ThresholdTexts>& texts)
{
    if (m_thresholds) m_thresholds->setLowThreshold(texts);
}

void EndModuleReader::AddPollError(const QString& message, const QString& procedure) const
{
    // For a module named "Cellar" at address "12AB" and the message "No answer", the record reads
    // "Cellar - 12AB - No answer".
    mdlGlobalVars::colPollErreurs(m_family).Add(
        kPollErrorNumber, Name() + kSeparator + address() + kSeparator + message, m_className, procedure,
        NowText(), false, QString(), QString());
}

void EndModuleReader::BindPollObject(const std::shared_ptr<clsPoll>& poll)
{
    // Binding the same object again must stop here: a second pair of connections would deliver
    // each answer and error twice.
    if (m_objPoll == poll) return;
    // The previous request object may outlive this reader's reference, so a late answer from it
    // has to be cut off before the new one is bound.
    if (m_objPoll) m_objPoll->disconnect(this);
    m_objPoll = poll;
    if (!m_objPoll) return;
    // Passing this as context makes Qt drop the connection when the reader is destroyed. The
    // handler is virtual, so the answer reaches the derived reader's parser.
    connect(m_objPoll.get(), &clsPoll::PollingEnd, this,
            [this](const QString& address, const QString& value) { m_objPoll_PollingEnd(address, value); });
    connect(m_objPoll.get(), &clsPoll::PollingError, this,
            [this](const QString& address, const QString& error) { m_objPoll_PollingError(address, error); });
}

bool EndModuleReader::RegisterWithPollingServer(asyncModuleType moduleType, const QString& commandFrame,
                                                vb::Err& err)
{
    // The caller of an asynchronous read makes sure the family's factory exists.
    const std::shared_ptr<clsObjectFactory> factory = mdlGlobalVars::objPollFactory(m_family);
    if (!factory) {
        err.raise(vb::errObjectNotSet);
        return false;
    }
    // The factory's error is collected apart from err, so that a lost server can return true with
    // the caller's err untouched.
    vb::Err serverErr;
    const std::shared_ptr<clsPoll> poll =
        factory->SetModule(moduleType, address(), m_cheminRepeteurs, commandFrame, &serverErr);
    // A server gone meanwhile is the panel's to renew at its next pass, not this read's failure.
    if (!poll && factory->IsLost()) return true;
    if (!poll) {
        // A factory may return no object without giving a reason; the substitute error ensures
        // that false comes with err set.
        err = serverErr ? serverErr : vb::makeErr(vb::errObjectNotSet);
        return false;
    }
    BindPollObject(poll);
    return true;
}

void EndModuleReader::NotifyPollMaster(const QString& error) const
{
    // Without a monitoring object the outcome is not passed on; this is also the state after
    // ReleasePollObject.
    if (m_pollMaster) m_pollMaster->GetPollResult(error);
}

void EndModuleReader::m_objPoll_PollingError(const QString&, const QString& strErrorValue)
{
    // Derived readers also come here with a parser's error description, so an empty text is
    // possible and is replaced by the general unable-to-read message. The address argument is
    // ignored, as AddPollError uses the record's own.
    const QString error = strErrorValue.isEmpty() ? mdlResources::GetResString(radiotexts::kUnableToRead)
                                                  : radio::ShownDriverFailure(strErrorValue);
    NotifyPollMaster(error);
    AddPollError(error, QStringLiteral("m_objPoll_PollingError"));
}

void EndModuleReader::ShowReadFailure(const vb::Err& err, const QString& procedure) const
{
    core::ShowRuntimeError(err, m_className, procedure);
}

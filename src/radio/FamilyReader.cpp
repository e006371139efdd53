/*
 * Runs a module read in a fixed order steered by the family's row: name and address, then the
 * port, then either registration with the polling server or a direct driver exchange. Both ways
 * use the same parser, which works on the list from sensorSlot(): a direct read calls it at once,
 * an asynchronous one when m_objPoll_PollingEnd brings the answer. Expected failures come back as
 * message text, while internal ones travel in err to reportFailure.
 */
#include "radio/FamilyReader.h"

#include "core/SharedTexts.h"
#include "core/mdlMain.h"
#include "core/mdlResources.h"
#include "drivers/Presko.h"
#include "model/ActivityBar.h"
#include "model/clsModuleFinal.h"
#include "model/mdlFunctions.h"
#include "platform/PromptService.h"
#include "platform/VbError.h"
#include "radio/DriverFailureText.h"
#include "radio/RadioTexts.h"
#include "radio/clsLorvane.h"
#include "radio/mdlVyxCom.h"

namespace {

constexpr qint32 kInProcedure = 20066;
const QString kProcedure = QStringLiteral("ReadDataFromEquipement");

QString familyReaderText(qint32 id)
{
    return mdlResources::GetResString(id);
}

void familyReaderReset(ActivityBar* bar)
{
    if (bar) bar->setValue(bar->Min());
}

void familyReaderFill(ActivityBar* bar)
{
    if (bar) bar->setValue(bar->Max());
}

bool familyReaderAdvance(ActivityBar* bar, qint16 step, vb::Err& err)
{
    // A step of 0 succeeds without touching the bar, so a row can leave out a progress step by
    // giving 0.
    return step == 0 || mdlFunctions::AdvanceActivityMarker(bar, step, &err);
}

} // namespace

// The row is kept by reference, not copied, so it must outlive the reader.
FamilyReader::FamilyReader(const FamilyReaderRow& row)
    : EndModuleReader(QLatin1String(row.className), row.family, row.withThresholds), m_row(row)
{
}

QString FamilyReader::ReadDataFromEquipement(ActivityBar* bar, bool asynchronous, ReadingWindow*)
{
    QString result;
    vb::Err err;
    if (!read(bar, asynchronous, result, err)) reportFailure(err);
    return result;
}

// True does not mean the module was read: a missing name, a closed port or a driver failure also
// returns true, with its message in result. False is kept for errors carried in err.
bool FamilyReader::read(ActivityBar* bar, bool asynchronous, QString& result, vb::Err& err)
{
    if (m_row.resetBeforeNameCheck) familyReaderReset(bar);
    if (!familyReaderAdvance(bar, m_row.beforeNameCheck, err)) return false;
    // The name check comes first: a module without address or name fails so even with the port
    // closed.
    if (address().isEmpty() || Name().isEmpty()) {
        result = familyReaderText(radiotexts::kNameMissing);
        if (asynchronous) AddPollError(result, kProcedure);
        return true;
    }
    if (!familyReaderAdvance(bar, m_row.afterNameCheck, err)) return false;
    if (!mdlVyxCom::IsComOpen()) {
        result = familyReaderText(sharedtexts::kNotConnected);
        if (asynchronous) AddPollError(result, kProcedure);
        return true;
    }
    // The bar starts again from its minimum, whatever the row's earlier steps added.
    familyReaderReset(bar);
    if (!familyReaderAdvance(bar, 5, err)) return false;

    if (asynchronous) {
        if (!RegisterWithPollingServer(m_row.moduleType, QString(), err)) return false;
        result = kPending;
        return true;
    }

    // One variable serves both directions: it goes in holding the request text and is parsed below
    // as the answer.
    QString answer = QLatin1String(m_row.request);
    QString error;
    bool success = false;
    // False here means no driver was available; a failed exchange is reported through success
    // instead.
    if (!m_row.read(address(), CheminRepeteurs(), answer, error, success)) {
        err.raise(vb::errObjectNotSet);
        return false;
    }
    if (!familyReaderAdvance(bar, m_row.afterExchange, err)) return false;
    if (!success) {
        // A driver error of "radio communication error" gives the unable-to-read text, a space and
        // text 20022; an error not in that table follows in the driver's own words.
        result =
            familyReaderText(radiotexts::kUnableToRead) + QLatin1Char(' ') + radio::ShownDriverFailure(error);
        return true;
    }
    if (!m_row.parse(answer, bar, sensorSlot(), err)) return false;
    if (m_row.fillAfterParse) familyReaderFill(bar);
    return true;
}

void FamilyReader::reportFailure(const vb::Err& err) const
{
    if (!m_row.failureInMessageBox) {
        ShowReadFailure(err, kProcedure);
        return;
    }
    const QString where = mdlResources::GetResString(
        kInProcedure, {QStringLiteral("%procName%"), QStringLiteral("%moduleName%")},
        {kProcedure, QStringLiteral("Class Module ") + ClassName()});
    // Error 13 with the description "Type mismatch" appears as the error word, then "13 (Type
    // mismatch)", then the procedure and class.
    platform::prompts().MsgBox(familyReaderText(sharedtexts::kError) + QLatin1Char(' ') +
                                   QString::number(err.number) + QStringLiteral(" (") + err.description +
                                   QStringLiteral(") ") + where,
                               platform::vbOKOnly, mdlMain::GetAppTitle());
}

void FamilyReader::m_objPoll_PollingEnd(const QString& strAddressRadio, const QString& strPollingValue)
{
    // An answer the parser cannot take ends the poll as the server's own errors do.
    vb::Err err;
    // The parser gets no bar here, so it must accept a null one.
    if (!m_row.parse(strPollingValue, nullptr, sensorSlot(), err)) {
        m_objPoll_PollingError(strAddressRadio, err.description);
        return;
    }
    // An empty text tells the monitoring object that the read succeeded.
    NotifyPollMaster(QString());
}

bool ReadSensorValue(const QString& address, const QString& path, QString& xml, QString& error, bool& success)
{
    // The local shared pointer keeps the driver alive for the whole GetValue call.
    const auto driver = gLorvane().Sense();
    if (!driver) return false;
    driver->GetValue(address, path, xml, error, success);
    return true;
}

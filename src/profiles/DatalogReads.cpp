/*
 * Turns a module's log answers into text for display, builds the request for the extended read and
 * sorts failed reads by their error text. The views differ just in the flags given to the shared
 * XML formatter.
 */
#include "profiles/DatalogReads.h"

#include "core/mdlFunctions.h"
#include "core/mdlResources.h"
#include "platform/PromptService.h"

namespace profiles {

QString FullView(const QString& answer)
{
    return mdlFunctions::GetFormattedXMLString(answer, true, false);
}

QString RecordView(const QString& answer)
{
    return mdlFunctions::GetFormattedXMLString(answer, false, true);
}

QString RecordView(const QString& answer, vb::Err& err)
{
    return mdlFunctions::GetFormattedXMLString(answer, false, true, &err);
}

QString ExtendedDatalogRequest(const QString& count)
{
    QString request = QStringLiteral("<ExtendedDatalog NbRecord='50' Start='0' />");
    // The template holds "50" once, so a single place changes: a count of "120" gives
    // NbRecord='120' and leaves Start='0' alone.
    return request.replace(QLatin1String("50"), count);
}

bool IsCommunicationError(const QString& error)
{
    return error == QLatin1String("radio communication error") ||
           error == QLatin1String("rs232 communication error");
}

bool MeansNoLoggedValues(const QString& error)
{
    // The match is exact, so a driver text that differs even in letter case counts as a module
    // without values.
    return !IsCommunicationError(error);
}

void ReportNoLoggedValues(const QString& error)
{
    if (MeansNoLoggedValues(error))
        platform::prompts().MsgBox(mdlResources::GetResString(489), platform::vbInformation, QString());
}

} // namespace profiles

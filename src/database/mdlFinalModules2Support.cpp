/*
 * Gives the registration code its common error reporting, text and route handling. Fail records an
 * error through AddRecord and shows the list at once; callers that gather several failures use
 * AddRecord and end with ShowList. The route helpers count on position 0 not being a relay.
 * OwnPathOnly is the only changeable state kept here.
 */
#include "database/mdlFinalModules2Support.h"

#include "core/ErrorDisplay.h"
#include "core/SharedTexts.h"
#include "core/colErreurs.h"
#include "core/mdlMain.h"
#include "core/mdlResources.h"
#include "platform/Clock.h"
#include "platform/PromptService.h"
#include "platform/Vb.h"

namespace mdlFinalModules2 {

// An empty route and one with position 0 alone both give 0; three positions give 2.
qint32 RelayCount(const RouteArray& route)
{
    return route.isEmpty() ? 0 : qint32(route.size() - 1);
}

namespace detail {

const QString kModule = QStringLiteral("mdlFinalModules2");

QString NowStamp()
{
    const QDateTime now = platform::clock().Now();
    return vb::FormatShortDate(now.date()) + QLatin1Char(' ') + vb::FormatLongTime(now.time());
}

void AddRecord(colErreurs& errors, qint32 number, const QString& description, const QString& procedure)
{
    errors.Add(number, description, kModule, procedure, NowText(), false, QString(), QString());
}

bool Fail(colErreurs& errors, const vb::Err& err, const QString& procedure)
{
    AddRecord(errors, err.number, err.description, procedure);
    core::ShowErrors(errors);
    return false;
}

void ShowList(colErreurs& errors)
{
    if (errors.Count() > 0) core::ShowErrors(errors);
}

void ShowExclamation(const QString& prompt)
{
    platform::prompts().MsgBox(prompt, platform::vbExclamation, mdlMain::GetAppTitle());
}

void ShowCritical(const QString& prompt)
{
    platform::prompts().MsgBox(prompt, platform::vbCritical, mdlResources::GetResString(sharedtexts::kError));
}

// O'Neil becomes 'O''Neil', so a quote inside the text does not end the literal.
QString TextLiteral(const QString& text)
{
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

// Gives an invalid QVariant when the column or its first row is missing.
QVariant FirstValue(const QList<QVariantList>& rows, int column)
{
    return rows.value(column).value(0);
}

// For relay 3 the result is a blank, relay 1 and relay 2: position 0 is not copied.
RouteArray RouteBefore(const RouteArray& route, qint32 relay)
{
    RouteArray before{QString()};
    for (qint32 i = 1; i < relay && i < route.size(); ++i)
        before.append(route.at(i));
    return before;
}

void Pause(int milliseconds)
{
    platform::clock().Sleep(milliseconds);
}

// One flag for the whole program, changed through the returned reference, so whoever sets it has
// to reset it.
bool& OwnPathOnly()
{
    static bool ownPathOnly = false;
    return ownPathOnly;
}

} // namespace detail

} // namespace mdlFinalModules2

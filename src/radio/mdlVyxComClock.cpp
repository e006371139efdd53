/*
 * Sets the clock of each concentrator in a list by building a frame from the current time, sending
 * it through the modem's port and checking the answer. Driver errors and unexpected answers both
 * end as a text in the same variable, which then makes the record.
 */
#include "radio/mdlVyxComClock.h"

#include "core/colErreurs.h"
#include "core/mdlResources.h"
#include "drivers/Modari.h"
#include "model/colConcentrateurs.h"
#include "platform/Clock.h"
#include "platform/VbError.h"
#include "radio/DriverFailureText.h"
#include "radio/RadioTexts.h"
#include "radio/clsLorvane.h"
#include "radio/mdlVyxComShared.h"

namespace mdlVyxCom {

namespace {

constexpr qint32 kNumberFailure = vb::vbObjectError + 500; // -2147221004
constexpr qint32 kTimeout = 16000;
constexpr qint32 kAnswerLength = 100;

const QString kClockProcedure = QStringLiteral("UpdateConcentratorDate");

QString byte(int value)
{
    // Padded to two digits, so each field keeps its place: 9 gives "09" and 30 gives "1E".
    return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
}

} // namespace

QString ClockFrame(const QDateTime& when)
{
    const QDate date = when.date();
    const QTime time = when.time();
    // Qt counts Monday 1 to Sunday 7, and the remainder by 7 turns Sunday into 0. A time of
    // 14:07:30 ends the frame with "0E071E".
    return QStringLiteral("91") + byte(date.day()) + byte(date.month()) + byte(date.year() % 100) +
           byte(date.dayOfWeek() % 7) + byte(time.hour()) + byte(time.minute()) + byte(time.second());
}

bool UpdateConcentratorDate(const colConcentrateurs& concentrators, colErreurs& errors)
{
    bool result = true;
    for (const auto& concentrator : concentrators.NewEnum()) {
        if (!concentrator) {
            errors.AddRuntime(vb::makeErr(vb::errObjectNotSet), shared::kModule, kClockProcedure);
            // An empty entry ends the whole run, unlike a failed exchange, after which the next
            // concentrator still has its turn.
            return false;
        }
        const QString address = concentrator->strAdresseRadio();
        QString error;
        // The time is read anew for each concentrator, as an earlier exchange may have taken
        // seconds.
        const QString answer = gLorvane().Port()->RadioExchange(address, ClockFrame(platform::clock().Now()),
                                                                QString(), kTimeout, error);
        if (error.isEmpty()) {
            if (answer.size() == kAnswerLength && answer.startsWith(QLatin1String("11"))) continue;
            error = mdlResources::GetResString(radiotexts::kWrongAnswer) + answer;
        }
        errors.Add(kNumberFailure, address + QLatin1Char(' ') + radio::ShownDriverFailure(error),
                   shared::kModule, kClockProcedure, NowText());
        result = false;
    }
    return result;
}

} // namespace mdlVyxCom

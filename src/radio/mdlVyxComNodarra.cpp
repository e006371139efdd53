/*
 * Reads and writes a hub's settings by radio and sets its clock. ReadNQZParameters and
 * WriteNQZParameters run a chain of frames through one HubSession, which tests each answer with a
 * predicate and ends the chain at the first mismatch. Answers are hexadecimal text: the read
 * decodes them into HubParameters and lays that out, while the write builds its frames from the
 * record. A radio failure is kept in the session and a run-time error in err; recordOutcome turns
 * either into a list entry. UpdateNQZDate makes a single exchange without a session.
 */
#include "radio/mdlVyxComNodarra.h"

#include "core/SharedTexts.h"
#include "core/colErreurs.h"
#include "core/mdlFunctionsStrings.h"
#include "core/mdlLanguageForms.h"
#include "core/mdlResources.h"
#include "database/NodarraWriters.h"
#include "drivers/Modari.h"
#include "model/ProgressDisplay.h"
#include "model/clsNodarraDB.h"
#include "model/mdlKEPL.h"
#include "platform/AnsiText.h"
#include "platform/Clock.h"
#include "platform/SystemLocale.h"
#include "platform/Vb.h"
#include "radio/DriverFailureText.h"
#include "radio/RadioTexts.h"
#include "radio/clsLorvane.h"
#include "radio/mdlVyxComShared.h"

#include <QCoreApplication>

namespace mdlVyxCom {

namespace {

constexpr qint32 kNodarraNumberFailure = 666;
constexpr qint32 kNodarraTimeout = 16000;
constexpr qint32 kPauseAfterExchange = 200;
// One step for each of the write's five exchanges; the read uses the same scale for its four.
constexpr qint32 kProgressSteps = 5;
constexpr qint32 kNameBytes = 32;

constexpr qint32 kTextStartReading = 30107;
constexpr qint32 kTextLowBattery = 30108;
constexpr qint32 kTextSchedulerParameters = 30109;
constexpr qint32 kTextType = 30111;
constexpr qint32 kTextPeriod = 30112;
constexpr qint32 kTextTime = 30113;
constexpr qint32 kTextDay = 30114;
constexpr qint32 kTextStartDate = 30115;
constexpr qint32 kTextCommandType = 30116;
constexpr qint32 kTextName = 30117;
constexpr qint32 kTextBatteryEnd = 30118;
constexpr qint32 kTextHubTime = 30119;
constexpr qint32 kTextGap = 30120;
constexpr qint32 kTextEndPoints = 30121;
constexpr qint32 kTextStartWriting = 30122;

const QString kReadParameters = QStringLiteral("10070101100111011201130614011501");
// Completed with a type byte: 1101110103 stops the scheduler.
const QString kSchedulerType = QStringLiteral("11011101");

// The scheduler type byte by the record's reading-period type; any other id stops the scheduler.
struct PeriodType
{
    qint32 id;
    const char* byte;
};
// These bytes leave bit 0 clear, and their bits 2-1 index kKindTexts when read back: 00 gives
// entry 0, 02 entry 1, 04 entry 2. The two tables must stay in step.
constexpr PeriodType kPeriodTypes[] = {{5, "00"}, {2, "02"}, {1, "04"}};
constexpr const char* kNotActivated = "03";

// Bits 2-1 of the type byte once bit 0 (not activated) is clear; 0 for no text.
constexpr qint32 kKindTexts[] = {30026, 20693, 20692, 0};
constexpr qint32 kTextNotActivated = 30025;

// The requested data kind by the record's command type; any other id asks for indexes.
struct DataKind
{
    qint32 id;
    const char* code;
    qint32 text;
};
// Used in both directions: the write looks up the code by id, the read looks up the text by code.
// The first entry is also the write's default, so its place matters.
constexpr DataKind kDataKinds[] = {{1, "01", 30028}, {2, "03", 30029}, {3, "07", 30030}};

// The fixed length guarantees every position readAll takes from this answer, the last being digits
// 55 and 56.
bool isParameters(const QString& a)
{
    return a.size() == 56 && a.startsWith(QLatin1String("90070101"), Qt::CaseInsensitive);
}
// Six digits are the least that hold the code readAll takes from the fifth and sixth.
bool isDataKind(const QString& a)
{
    return a.size() >= 6 && a.startsWith(QLatin1String("A2"), Qt::CaseInsensitive);
}
// Two digits of answer code and twelve of date.
bool isClock(const QString& a)
{
    return a.size() >= 14 && a.startsWith(QLatin1String("92"));
}
// Two digits of answer code and 64 for the 32 bytes of the name.
bool isName(const QString& a)
{
    return a.size() == 66 && a.startsWith(QLatin1String("94"));
}
bool isTypeWritten(const QString& a)
{
    return a == QLatin1String("91011100");
}
bool isScheduleWritten(const QString& a)
{
    return a.size() == 20 && a.startsWith(QLatin1String("91041200"));
}
bool isDataKindWritten(const QString& a)
{
    return a.compare(QLatin1String("A300"), Qt::CaseInsensitive) == 0;
}
bool isNameWritten(const QString& a)
{
    return a == QLatin1String("9500");
}

QString wrongAnswer(const QString& answer)
{
    return mdlResources::GetResString(radiotexts::kWrongAnswer) + shared::kCrLf + answer;
}

// The exchanges of one operation with the hub: each waits a little after its answer and advances
// the progress window; the first failure is kept and ends the operation.
class HubSession
{
public:
    // The progress pointer is borrowed and may be null, in which case Send neither pauses nor
    // advances; otherwise it must outlive the session.
    HubSession(const clsNodarraDB& hub, ProgressTreatment* progress)
        : m_address(hub.strAdresseRadio()), m_progress(progress)
    {
    }

    // True when the exchange gave no error text and the answer passes the predicate. The answer is
    // handed back in either case.
    bool Send(const QString& frame, bool (*expected)(const QString&), QString& answer)
    {
        QString error;
        answer = gLorvane().Port()->RadioExchange(m_address, frame, QString(), kNodarraTimeout, error);
        // Done before the outcome is looked at, so a failed exchange also takes its pause and its
        // step.
        if (m_progress) {
            platform::clock().Sleep(kPauseAfterExchange);
            m_progress->IncTreatment();
        }
        if (!error.isEmpty()) return Fail(error);
        if (!expected(answer)) return Fail(wrongAnswer(answer));
        return true;
    }
    // Returns false so that a caller can record the failure and leave in one statement.
    bool Fail(const QString& description)
    {
        m_failure = description;
        return false;
    }
    const QString& Failure() const { return m_failure; }

private:
    QString m_address;
    ProgressTreatment* m_progress;
    QString m_failure;
};

// The value of the answer's digits from a 1-based position; digits that are no hexadecimal number
// are a type mismatch.
quint32 valueAt(const QString& answer, int position, int digits, vb::Err& err)
{
    quint32 value = 0;
    // Only flags the error: the caller may take several values in a row and test err once, but
    // must do so before using them.
    if (!vb::HexValue(answer.mid(position - 1, digits), value)) err.raise(vb::errTypeMismatch);
    return value;
}

QDateTime frameDateAt(const QString& answer, int position, vb::Err& err)
{
    // The frame holds twelve date digits; the added 00 gives HexToDate a seventh byte. The write
    // does the reverse with left(12).
    return mdlKEPL::HexToDate(answer.mid(position - 1, 12) + QStringLiteral("00"), &err);
}

QString schedulerTypeText(quint32 type)
{
    // Bit 0 outranks the others: 03 is not activated although its bits 2-1 are not zero. With the
    // bit clear, 04 gives index 2 and text 20692, and 06 gives index 3, which has no text.
    if (type & 1) return mdlResources::GetResString(kTextNotActivated);
    const qint32 id = kKindTexts[(type >> 1) & 3];
    return id ? mdlResources::GetResString(id) : QString();
}

// The minute boundaries from one time to the other, as the calendar counts them.
qint64 minuteBoundaries(const QDateTime& from, const QDateTime& to)
{
    // Seconds are dropped before subtracting: 10:00:59 to 10:01:01 counts 1, 10:01:00 to 10:01:59
    // counts 0. The day number carries the count over midnight, so 23:59 to 00:01 is 2.
    const auto minutes = [](const QDateTime& t) {
        return t.date().toJulianDay() * 1440 + t.time().hour() * 60 + t.time().minute();
    };
    return minutes(to) - minutes(from);
}

// The decoded answers, filled by readAll in the order of its exchanges and laid out by
// parameterText once all have succeeded.
struct HubParameters
{
    bool lowBattery = false;
    quint32 endPoints = 0, period = 0, hour = 0, day = 0;
    QDateTime start;
    QString type, kind, name;
    QDateTime hubTime;
    qint64 gap = 0;
};

QString parameterText(const HubParameters& p)
{
    // The battery label sets the column for all lines: its length in the current language plus
    // three.
    const int width = int(mdlResources::GetResString(kTextLowBattery).size()) + 3;
    const auto line = [width](qint32 label, const QString& value) {
        return mdlFunctionsStrings::PadRight(mdlResources::GetResString(label), qint16(width),
                                             QStringLiteral(" ")) +
               value + shared::kCrLf;
    };
    const QString& crlf = shared::kCrLf;
    return mdlResources::GetResString(kTextSchedulerParameters) + crlf + line(kTextType, p.type) +
           line(kTextPeriod, QString::number(p.period)) + line(kTextTime, QString::number(p.hour)) +
           line(kTextDay, QString::number(p.day)) +
           line(kTextStartDate, mdlLanguageForms::DateText(p.start)) + line(kTextCommandType, p.kind) + crlf +
           line(kTextName, p.name) + crlf +
           line(kTextBatteryEnd,
                mdlResources::GetResString(p.lowBattery ? sharedtexts::kYes : sharedtexts::kNo)) +
           crlf + line(kTextHubTime, mdlLanguageForms::DateText(p.hubTime)) +
           line(kTextGap, QString::number(p.gap)) + crlf +
           line(kTextEndPoints, QString::number(p.endPoints)) + crlf;
}

// The four reads; false at the first failure (in the session) or run-time error (in err).
bool readAll(HubSession& session, HubParameters& p, vb::Err& err)
{
    // Shared by the four exchanges and overwritten by each, so its values must be taken out before
    // the next Send.
    QString answer;
    if (!session.Send(kReadParameters, isParameters, answer)) return false;
    // Positions count digits from 1, so 9 is the start of the fifth byte; its bit 0 is the battery
    // flag.
    p.lowBattery = valueAt(answer, 9, 2, err) & 1;
    p.endPoints = valueAt(answer, 15, 2, err);
    p.type = schedulerTypeText(valueAt(answer, 21, 2, err));
    p.period = valueAt(answer, 27, 2, err);
    p.start = frameDateAt(answer, 33, err);
    p.hour = valueAt(answer, 49, 2, err);
    p.day = valueAt(answer, 55, 2, err);
    // One test covers all the values above and keeps the next frame from being sent after an
    // answer that could not be decoded.
    if (err) return false;

    if (!session.Send(QStringLiteral("22"), isDataKind, answer)) return false;
    // This offset counts from 0: A20103 gives the code 03 and text 30029.
    const QString code = answer.mid(4, 2);
    for (const DataKind& kind : kDataKinds)
        if (code == QLatin1String(kind.code)) p.kind = mdlResources::GetResString(kind.text);
    // An unknown code matched no entry and left the kind empty; it counts as a wrong answer
    // although the predicate accepted it.
    if (p.kind.isEmpty()) return session.Fail(wrongAnswer(answer));

    if (!session.Send(QStringLiteral("12"), isClock, answer)) return false;
    p.hubTime = frameDateAt(answer, 3, err);
    if (err) return false;
    // Hub time minus PC time: a hub at 10:05 with the PC at 10:02 gives 3, a hub that is behind
    // gives a negative number.
    p.gap = minuteBoundaries(platform::clock().Now(), p.hubTime);

    if (!session.Send(QStringLiteral("14"), isName, answer)) return false;
    const QString digits = answer.mid(2);
    QByteArray bytes;
    // Two digits a byte; the index counts from 0 and valueAt from 1, hence the added one.
    for (int i = 0; i < digits.size(); i += 2)
        bytes.append(char(valueAt(digits, i + 1, 2, err)));
    if (err) return false;
    p.name = platform::fromCodePage(bytes, platform::ansiCodePage());
    // Takes off the blanks nameFrame fills up with. Blanks that ended the name itself go too.
    while (p.name.endsWith(QLatin1Char(' ')))
        p.name.chop(1);
    return true;
}

QString periodTypeByte(qint32 id)
{
    for (const PeriodType& type : kPeriodTypes)
        if (type.id == id) return QLatin1String(type.byte);
    return QLatin1String(kNotActivated);
}

QString dataKindCode(qint32 id)
{
    for (const DataKind& kind : kDataKinds)
        if (kind.id == id) return QLatin1String(kind.code);
    // Any other id is sent as 01.
    return QLatin1String(kDataKinds[0].code);
}

// Period, start date, hour and day as the record holds them; a number outside 0 to 255 overflows
// and a start that is no date is a type mismatch.
QString scheduleFrame(const clsNodarraDB& hub, vb::Err& err)
{
    quint8 period = 0, hour = 0, day = 0;
    QDateTime start;
    // The chain stops at the first value that does not convert. The empty text returned then is no
    // frame, so the caller must test err before sending.
    if (!vb::CByte(double(hub.sinLecturePeriode), period, &err) ||
        !vb::CByte(double(hub.sinLectureHeure), hour, &err) ||
        !vb::CByte(double(hub.sinLectureJour), day, &err) ||
        !vb::CDate(hub.strStartLectureDate.Text(), start, &err))
        return QString();
    // A period of 7, hour 10 and day 1 give 1104120107, 1306 and the twelve date digits, then
    // 14010A and 150101.
    return QStringLiteral("11041201") + vb::HexByte(period) + QStringLiteral("1306") +
           mdlKEPL::DateToFrame(start, false).left(12) + QStringLiteral("1401") + vb::HexByte(hour) +
           QStringLiteral("1501") + vb::HexByte(day);
}

// The name's bytes in the ANSI code page, cut to the hub's 32 and filled up with blanks.
QString nameFrame(const QString& name)
{
    // The limit is counted in bytes after conversion, because the frame has a fixed size. The name
    // AB becomes 15, 4142 and thirty times 20: 66 digits in all. An empty name is sent as 32
    // blanks.
    const QByteArray bytes = platform::toCodePage(name, platform::ansiCodePage()).left(kNameBytes);
    return QStringLiteral("15") + QString::fromLatin1(bytes.toHex().toUpper()) +
           QStringLiteral("20").repeated(kNameBytes - int(bytes.size()));
}

void markUpdated(const std::shared_ptr<clsNodarraDB>& hub, colErreurs& errors)
{
    // Flag and date are set before the store so that the row receives them; they stay in the
    // record in memory if the store fails.
    hub->blnMisAJour = true;
    hub->strDateDerniereConfig = NowText();
    // The radio's outcome is the result; a row that is not stored leaves its record in the list,
    // which the window shows.
    static_cast<void>(mdlDatabaseFunctions::NodarraUpdate(hub, errors));
}

bool writeAll(HubSession& session, const std::shared_ptr<clsNodarraDB>& hub, colErreurs& errors, vb::Err& err)
{
    QString answer;
    // The scheduler is stopped before its schedule is replaced, and the record's own type is sent
    // only once the schedule is confirmed. A failure in between, a record value that does not
    // convert included, leaves the hub not activated.
    if (!session.Send(kSchedulerType + QLatin1String(kNotActivated), isTypeWritten, answer)) return false;
    const QString schedule = scheduleFrame(*hub, err);
    if (err) return false;
    if (!session.Send(schedule, isScheduleWritten, answer)) return false;
    if (!session.Send(kSchedulerType + periodTypeByte(hub->lngTypePeriodeID), isTypeWritten, answer))
        return false;
    if (!session.Send(QStringLiteral("2301") + dataKindCode(hub->lngTypeCommandID), isDataKindWritten,
                      answer))
        return false;
    // The record counts as updated once schedule, type and data kind are confirmed. The name comes
    // after: if it fails, the operation returns false but the record has already been marked.
    markUpdated(hub, errors);
    return session.Send(nameFrame(hub->strFriendlyName), isNameWritten, answer);
}

// The record of the outcome: the run-time error, else the session's failure.
bool recordOutcome(bool done, const HubSession& session, const vb::Err& err, const QString& procedure,
                   colErreurs& errors)
{
    // Tested first because a run-time error leaves the session's failure text empty.
    if (err) {
        errors.AddRuntime(err, shared::kModule, procedure);
        return false;
    }
    if (!done)
        errors.Add(kNodarraNumberFailure, radio::ShownDriverFailure(session.Failure()), shared::kModule,
                   procedure, NowText());
    return done;
}

} // namespace

bool ReadNQZParameters(const std::shared_ptr<clsNodarraDB>& hub, QString& text, colErreurs& errors)
{
    const QString procedure = QStringLiteral("ReadNQZParameters");
    shared::Hourglass hourglass;
    if (!hub) {
        errors.AddRuntime(vb::makeErr(vb::errObjectNotSet), shared::kModule, procedure);
        return false;
    }
    // Lets Qt handle waiting events, such as repaints, before the exchanges begin.
    QCoreApplication::processEvents();
    const std::unique_ptr<ProgressTreatment> progress = NewProgressTreatment();
    progress->StartTreatment(mdlResources::GetResString(kTextStartReading));
    progress->InitPrgBar(kProgressSteps);
    // Declared after progress, so it is destroyed first and its borrowed pointer stays valid.
    HubSession session(*hub, progress.get());
    HubParameters parameters;
    vb::Err err;
    const bool done = readAll(session, parameters, err);
    // Ended before the outcome is looked at, so the progress display is closed on failure as well.
    progress->EndTreatment();
    // On failure the caller's text is left untouched; values decoded before the failure are
    // dropped.
    if (!recordOutcome(done && !err, session, err, procedure, errors)) return false;
    text = parameterText(parameters);
    return true;
}

bool WriteNQZParameters(const std::shared_ptr<clsNodarraDB>& hub, colErreurs& errors)
{
    const QString procedure = QStringLiteral("WriteNQZParameters");
    shared::Hourglass hourglass;
    if (!hub) {
        errors.AddRuntime(vb::makeErr(vb::errObjectNotSet), shared::kModule, procedure);
        return false;
    }
    const std::unique_ptr<ProgressTreatment> progress = NewProgressTreatment();
    progress->StartTreatment(mdlResources::GetResString(kTextStartWriting));
    progress->InitPrgBar(kProgressSteps);
    HubSession session(*hub, progress.get());
    vb::Err err;
    // True needs all five answers; a row that could not be stored does not change the result.
    const bool done = writeAll(session, hub, errors, err);
    progress->EndTreatment();
    return recordOutcome(done && !err, session, err, procedure, errors);
}

bool UpdateNQZDate(const std::shared_ptr<clsNodarraDB>& hub, colErreurs& errors)
{
    const QString procedure = QStringLiteral("UpdateNQZDate");
    shared::Hourglass hourglass;
    if (!hub) {
        errors.AddRuntime(vb::makeErr(vb::errObjectNotSet), shared::kModule, procedure);
        return false;
    }
    // The PC's current time, cut to twelve digits after the command 13. It is taken just before
    // the exchange, so little time passes before the hub receives it.
    const QString frame =
        QStringLiteral("13") + mdlKEPL::DateToFrame(platform::clock().Now(), false).left(12);
    QString error;
    const QString answer =
        gLorvane().Port()->RadioExchange(hub->strAdresseRadio(), frame, QString(), kNodarraTimeout, error);
    // An error text fails the exchange even when an answer came with it; so does a wrong answer,
    // with the (empty) error text as description.
    if (!error.isEmpty() || answer.isEmpty() ||
        answer.compare(QLatin1String("9300"), Qt::CaseInsensitive) != 0) {
        errors.Add(kNodarraNumberFailure, radio::ShownDriverFailure(error), shared::kModule, procedure,
                   NowText());
        return false;
    }
    // Reached only with the answer 9300, so the record's configuration date moves on when the hub
    // has accepted the new time.
    markUpdated(hub, errors);
    return true;
}

} // namespace mdlVyxCom

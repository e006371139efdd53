// The demo root hub's scheduler, data kind, friendly name and clock over the radio: the frames
// written, the parameter text read back, the answers that are wrong, and the stored hub record.
#include "NetworkCommandsFixture.h"

#include "core/mdlResources.h"
#include "model/colNodarrasBD.h"
#include "model/mdlFunctions.h"
#include "radio/mdlVyxComNodarra.h"

namespace radiotest {
namespace {

// Runs the hub calls of mdlVyxCom against a simulated radio field and compares the frames sent,
// the text built and the record kept. SetUp opens the network, finds the hub and empties the call
// logs. A full read sends four frames (parameters, data kind, clock, name), a full write five
// (stop, schedule, type, data kind, name), and setting the clock one. AnswerFrames replaces single
// answers by their position in link->modemCalls, so that log has to be emptied before each call
// whose frames are counted.
const QString kReadAll = QStringLiteral("10070101100111011201130614011501");
const QString kWrong = QStringLiteral("Wrong response frame: \r\n");

class HubScheduler : public NetworkCommandsTest
{
protected:
    // hub stays null when no record has the address, and the fatal assertion then keeps the test
    // body from running. The logs are emptied last, because opening the network may already have
    // left entries in them.
    void SetUp() override
    {
        NetworkCommandsTest::SetUp();
        OpenNetwork();
        for (const auto& candidate : mdlFunctions::Nodarras()->NewEnum())
            if (candidate->strAdresseRadio() == kRootHub) hub = candidate;
        ASSERT_NE(hub, nullptr);
        link->modemCalls.clear();
        progress.treatments.clear();
        mainWindow.pointers.clear();
    }

    // Answers the frames numbered (from 1) in the map from the test: "answer" or "answer<error>".
    void AnswerFrames(const QHash<int, QString>& answers)
    {
        // The map is copied because the hook outlives this call. Returning false leaves the frame
        // to the simulated hub. The log already holds the present call, so the first frame is
        // number 1.
        link->modemWhen = [this, answers](const drivers::ModemCall&, QString& answer, QString& error) {
            const int number = int(link->modemCalls.size());
            if (!answers.contains(number)) return false;
            const QString given = answers.value(number);
            const qsizetype open = given.indexOf(QLatin1Char('<'));
            answer = open < 0 ? given : given.left(open);
            // For 9500<radio communication error>, 31 characters with the sign at index 4, the
            // answer is 9500 and the error is the 25 characters from index 5; the closing sign is
            // dropped.
            if (open >= 0) error = given.mid(open + 1, given.size() - open - 2);
            return true;
        };
    }

    QVariant Stored(const char* column)
    {
        return Scalar(QStringLiteral("SELECT ") + QLatin1String(column) +
                          QStringLiteral(" FROM NODARRAS INNER JOIN EQUIPEMENTS ON NQZ_EQP_ID = EQP_ID "
                                         "WHERE EQP_ADRESSE_RADIO=?"),
                      {Param(adChar, kRootHub)});
    }
    // Clears the update mark in the table and in the loaded record, since the statement goes past
    // the model. It has no WHERE, so the mark of each stored hub is cleared.
    void Unmark()
    {
        Exec(QStringLiteral("UPDATE NODARRAS SET NQZ_MAJ = 0, NQZ_DATE_MAJ = NULL"));
        hub->blnMisAJour = false;
        hub->strDateDerniereConfig.clear();
    }
    // Period 1, hour 6 and day 3 go out as 01, 06 and 03. The three values differ, so swapped
    // fields would show in the frame.
    void Configure()
    {
        hub->lngTypePeriodeID = 2;
        hub->sinLecturePeriode = 1;
        hub->sinLectureHeure = 6;
        hub->sinLectureJour = 3;
        hub->strStartLectureDate = QStringLiteral("2026-12-15 14:30");
        hub->lngTypeCommandID = 3;
        hub->strFriendlyName = QStringLiteral("Hall");
    }

    // "label: value" of each labelled line, the blanks after the label taken out; "" for an empty line.
    static QStringList Lines(const QString& text)
    {
        // The text ends in two line breaks, so the list ends in two empty entries, which a
        // comparison of the whole list has to include.
        QStringList lines = text.split(QStringLiteral("\r\n"));
        for (QString& line : lines)
            line = line.simplified();
        return lines;
    }

    std::shared_ptr<clsNodarraDB> hub;
    colErreurs errors;
};

// Builds the name frame: 15, the Latin-1 bytes in hexadecimal, then 20 (a blank) up to 32 bytes,
// 66 digits in all. It does not cut, so a caller passes at most 32 characters.
QString Name(const QString& name)
{
    return QStringLiteral("15") + QString::fromLatin1(name.toLatin1().toHex().toUpper()) +
           QStringLiteral("20").repeated(32 - int(name.size()));
}

TEST_F(HubScheduler, TheDemoHubsParametersAreReadAsText)
{
    QString text;
    // SetUp may already have slept on this clock, so the check below uses the difference.
    const qint64 slept = testsupport::clock().sleptMilliseconds();
    ASSERT_TRUE(mdlVyxCom::ReadNQZParameters(hub, text, errors)) << errors.GetString().toStdString();
    EXPECT_EQ(Frames(), QStringList({kReadAll, "22", "12", "14"}));
    for (const drivers::ModemCall& call : link->modemCalls) {
        EXPECT_EQ(call.operation, QStringLiteral("RadioExchange"));
        EXPECT_EQ(call.arguments.value(0).toString(), kRootHub);
        EXPECT_EQ(call.arguments.mid(2), QVariantList({QString(), 16000}));
    }
    // The labels filled up with blanks to 24 characters; a longer label is not cut.
    const QString crlf = QStringLiteral("\r\n");
    EXPECT_EQ(text, QStringLiteral("Scheduler parameters:") + crlf +                           //
                        QStringLiteral("Type:                   Periodically") + crlf +        //
                        QStringLiteral("Schedule Period:        6") + crlf +                   //
                        QStringLiteral("Schedule Time:          2") + crlf +                   //
                        QStringLiteral("Schedule Day:           1") + crlf +                   //
                        QStringLiteral("Schedule Start Date:    7/1/2009 2:00:00 AM") + crlf + //
                        QStringLiteral("Schedule Command type:  Extended index query") + crlf + crlf +
                        QStringLiteral("Info (Friendly Name):   Harbour") + crlf + crlf +
                        QStringLiteral("End of battery life detected:No") + crlf + crlf +
                        QStringLiteral("Nodarra time:           7/5/2009 8:05:00 AM") + crlf +
                        QStringLiteral("Gap(min.):              2") + crlf + crlf +
                        QStringLiteral("Number of configured end-points:0") + crlf + crlf);
    EXPECT_EQ(errors.Count(), 0);
    EXPECT_EQ(progress.treatments.size(), 1);
    // Five steps are announced, but a read counts four, one for each frame; a write counts five.
    EXPECT_EQ(progress.treatments.first()->log, QStringList({"Start:Start reading Nodarra parameters",
                                                             "Init:5", "Inc", "Inc", "Inc", "Inc", "End"}));
    EXPECT_EQ(testsupport::clock().sleptMilliseconds() - slept, 4 * 200) << "200 ms after each exchange";
    EXPECT_EQ(mainWindow.pointers, QList<qint32>({mainWindowPort::vbHourglass, mainWindowPort::vbDefault}));
}

// A French session on an English system writes the two dates as France does.
TEST_F(HubScheduler, TheParametersDatesTakeTheLanguagesForms)
{
    const qint32 language = mdlResources::lngLanguageID;
    // The language is a global, so it is put back before the first assertion. A fatal failure
    // would otherwise leave later tests in French.
    mdlResources::lngLanguageID = 1036;
    QString text;
    const bool read = mdlVyxCom::ReadNQZParameters(hub, text, errors);
    mdlResources::lngLanguageID = language;
    ASSERT_TRUE(read) << errors.GetString().toStdString();
    // The date shown as 7/1/2009 in the English test: day and month change places and take two
    // digits. No blank follows the colon here, as the label already fills its column.
    EXPECT_TRUE(text.contains(QStringLiteral(":01/07/2009 02:00:00\r\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral(" 05/07/2009 08:05:00\r\n"))) << text.toStdString();
}

TEST_F(HubScheduler, WhatIsWrittenIsReadBackAndTheClockIsSet)
{
    Configure();
    Unmark();
    ASSERT_TRUE(mdlVyxCom::WriteNQZParameters(hub, errors)) << errors.GetString().toStdString();
    // The scheduler is stopped with type byte 03 before the schedule goes out, and its real type,
    // 02 for period type 2, follows in a frame of its own. The start is 0F 0C 1A 02 0E 1E: day 15,
    // month 12, year 26, weekday 2 (Tuesday), 14 hours, 30 minutes.
    EXPECT_EQ(Frames(), QStringList({"1101110103",
                                     "11041201011306"
                                     "0F0C1A020E1E"
                                     "1401061501"
                                     "03",
                                     "1101110102", "230107", Name("Hall")}));
    // Spells the frame out once, since the expectation above relies on the helper: 48616C6C is
    // Hall, followed by 28 blanks.
    EXPECT_EQ(Name("Hall"), QStringLiteral("1548616C6C") + QStringLiteral("20").repeated(28));
    EXPECT_TRUE(hub->blnMisAJour);
    EXPECT_EQ(hub->strDateDerniereConfig, vb::FormatGeneralDate(testsupport::clock().Now().addMSecs(-200)))
        << "as the data kind was written, before the name";
    EXPECT_EQ(Stored("NQZ_MAJ").toInt(), 1);
    EXPECT_FALSE(Stored("NQZ_DATE_MAJ").isNull());
    EXPECT_EQ(progress.treatments.first()->log,
              QStringList({"Start:Writing Nodarra parameters to end-point", "Init:5", "Inc", "Inc", "Inc",
                           "Inc", "Inc", "End"}));
    EXPECT_EQ(field->Held(kRootHub, QStringLiteral("FriendlyName")), QStringLiteral("Hall"));
    EXPECT_EQ(field->Held(kRootHub, QStringLiteral("DataKind")), QStringLiteral("07"));

    // Tuesday 15 December 2026 14:30 on the PC.
    testsupport::clock().setNow(QDateTime(QDate(2026, 12, 15), QTime(14, 30, 20)));
    link->modemCalls.clear();
    // Takes back the mark the write has just set; otherwise the checks after the clock call would
    // pass even if it marked nothing.
    Unmark();
    ASSERT_TRUE(mdlVyxCom::UpdateNQZDate(hub, errors)) << errors.GetString().toStdString();
    EXPECT_EQ(Frames(), QStringList({"130F0C1A020E1E"}));
    EXPECT_TRUE(hub->blnMisAJour);
    EXPECT_EQ(hub->strDateDerniereConfig, Now());
    EXPECT_EQ(Stored("NQZ_MAJ").toInt(), 1);

    QString text;
    // The clock frame carried no seconds, so the hub counts from 14:30:00. After 61 seconds the PC
    // is at about 14:31:21 and the hub shows 14:31, which makes a gap of 0 minutes.
    testsupport::clock().advance(61000);
    ASSERT_TRUE(mdlVyxCom::ReadNQZParameters(hub, text, errors)) << errors.GetString().toStdString();
    EXPECT_EQ(
        Lines(text),
        QStringList({"Scheduler parameters:", "Type: Once a week", "Schedule Period: 1", "Schedule Time: 6",
                     "Schedule Day: 3", "Schedule Start Date: 12/15/2026 2:30:00 PM",
                     "Schedule Command type: Data logging query", "", "Info (Friendly Name): Hall", "",
                     "End of battery life detected:No", "", "Nodarra time: 12/15/2026 2:31:00 PM",
                     "Gap(min.): 0", "", "Number of configured end-points:0", "", ""}));
    EXPECT_EQ(errors.Count(), 0);
}

// Replaces one answer in each case. The read then either succeeds with the given line in its text,
// or fails with one error, no later frame and the caller's text untouched.
TEST_F(HubScheduler, AReadEndsAtTheFirstWrongAnswer)
{
    // Counted in digits from 0, the battery byte is at 8, the type byte at 20 and the period at
    // 26; the cases change these places. The whole answer has 56 digits, so 54 digits lack the
    // last byte.
    const QString parameters = QStringLiteral("90070101001001001101001201061306010709030200140102150101");
    struct Case
    {
        const char* what;
        int frame; // 1 parameters, 2 data kind, 3 clock, 4 name
        QString answer;
        const char* description; // nullptr: read, the line below shown
        const char* line;
    };
    // A name answer has 2 + 64 = 66 digits, so 64 and 68 both fail. Lower-case digits pass. The
    // type byte 06 just leaves an empty value, while the data kind 05 ends the read.
    const Case cases[] = {
        {"parameters not beginning 90070101", 1, "90070102" + parameters.mid(8), "wrong", nullptr},
        {"parameters of 54 digits", 1, parameters.left(54), "wrong", nullptr},
        {"parameters with an error text", 1, parameters + "<" + kRadioError + ">",
         "Device is not responding or weak connection", nullptr},
        {"a type byte 05", 1, parameters.left(20) + "05" + parameters.mid(22), nullptr,
         "Type: Not activated"},
        {"a type byte 06", 1, parameters.left(20) + "06" + parameters.mid(22), nullptr, "Type:"},
        {"a type byte 04", 1, parameters.left(20) + "04" + parameters.mid(22), nullptr, "Type: Once a month"},
        {"the battery's end", 1, parameters.left(8) + "03" + parameters.mid(10), nullptr,
         "End of battery life detected:Yes"},
        {"a data kind in lower case", 2, "a20107", nullptr, "Schedule Command type: Data logging query"},
        {"a data kind 05", 2, "A20105", "wrong", nullptr},
        {"a data kind of 4 digits", 2, "A201", "wrong", nullptr},
        {"a data kind under another byte", 2, "B20101", "wrong", nullptr},
        {"a clock of 13 digits", 3, "9205070900080", "wrong", nullptr},
        {"a clock under another byte", 3, "93050709000805", "wrong", nullptr},
        {"a name of 68 digits", 4, "94" + QString(66, QLatin1Char('4')), "wrong", nullptr},
        {"a name of 64 digits", 4, "94" + QString(62, QLatin1Char('4')), "wrong", nullptr},
        {"a name with blanks inside", 4,
         "94" + QString::fromLatin1(QByteArray("A B").leftJustified(32, ' ').toHex()), nullptr,
         "Info (Friendly Name): A B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // AnswerFrames counts from this log. With calls of the last case left in it, the answer
        // would go to another frame or to none.
        link->modemCalls.clear();
        progress.treatments.clear();
        errors.RemoveAll();
        AnswerFrames({{c.frame, c.answer}});
        QString text = QStringLiteral("as it was");
        const bool read = mdlVyxCom::ReadNQZParameters(hub, text, errors);
        EXPECT_EQ(read, c.description == nullptr);
        if (read) {
            EXPECT_TRUE(Lines(text).contains(QLatin1String(c.line))) << text.toStdString();
            EXPECT_EQ(errors.Count(), 0);
            continue;
        }
        EXPECT_EQ(text, QStringLiteral("as it was"));
        EXPECT_EQ(Frames().size(), c.frame) << "the first failure ends the read";
        ASSERT_EQ(Records(errors).size(), 1);
        const QString answer = c.answer.section(QLatin1Char('<'), 0, 0);
        EXPECT_EQ(Records(errors).first().number, 666);
        EXPECT_EQ(Records(errors).first().description,
                  QByteArray(c.description) == "wrong" ? kWrong + answer : QLatin1String(c.description));
        EXPECT_EQ(Records(errors).first().module, QStringLiteral("mdlVyxCom"));
        EXPECT_EQ(Records(errors).first().procedure, QStringLiteral("ReadNQZParameters"));
        EXPECT_TRUE(progress.treatments.first()->ended);
        EXPECT_EQ(mainWindow.pointer, mainWindowPort::vbDefault);
    }

    // Value digits that are no hexadecimal number are a run-time failure.
    errors.RemoveAll();
    // Puts 0G in the place of the period. Length and beginning are still right, so the answer gets
    // past those checks and the conversion itself fails, with number 13 and not 666.
    AnswerFrames({{1, parameters.left(26) + "0G" + parameters.mid(28)}});
    link->modemCalls.clear();
    QString text;
    EXPECT_FALSE(mdlVyxCom::ReadNQZParameters(hub, text, errors));
    ASSERT_EQ(Records(errors).size(), 1);
    EXPECT_EQ(Records(errors).first().number, 13);
    EXPECT_EQ(Records(errors).first().procedure, QStringLiteral("ReadNQZParameters"));
}

// Each case checks two mappings with one write. The tested period types other than 5, 2 and 1 give
// type byte 03, the same byte that stops the scheduler in the first frame; the command types other
// than 1, 2 and 3 give data kind 01.
TEST_F(HubScheduler, TheRecordsIdsChooseTheTypeByteAndTheDataKind)
{
    struct Case
    {
        qint32 periodType;
        const char* typeByte;
        qint32 commandType;
        const char* code;
    };
    const Case cases[] = {{5, "00", 1, "01"}, {2, "02", 2, "03"}, {1, "04", 3, "07"},
                          {0, "03", 0, "01"}, {3, "03", 4, "01"}, {-1, "03", -1, "01"}};
    for (const Case& c : cases) {
        Configure();
        hub->lngTypePeriodeID = c.periodType;
        hub->lngTypeCommandID = c.commandType;
        link->modemCalls.clear();
        ASSERT_TRUE(mdlVyxCom::WriteNQZParameters(hub, errors)) << errors.GetString().toStdString();
        ASSERT_EQ(Frames().size(), 5);
        EXPECT_EQ(Frames().at(2), QStringLiteral("11011101") + QLatin1String(c.typeByte)) << c.periodType;
        EXPECT_EQ(Frames().at(3), QStringLiteral("2301") + QLatin1String(c.code)) << c.commandType;
        EXPECT_EQ(field->Held(kRootHub, QStringLiteral("SchedulerType")), QLatin1String(c.typeByte));
    }
}

// The record is marked once the data kind is accepted and before the name is sent. A refusal of
// frames 1 to 4 therefore leaves it unmarked, while a refused name returns false with the mark
// already stored.
TEST_F(HubScheduler, AWriteEndsAtTheFirstRefusal)
{
    struct Case
    {
        const char* what;
        int frame;
        const char* answer;
        bool stored; // the hub marked updated and stored
    };
    // In the schedule's answer a status byte stands behind each field number: 91041201130014001500
    // has 01 behind 12 and 00 behind the others. The short answer lacks the last field, 1500.
    const Case cases[] = {
        {"the scheduler not stopped", 1, "91011101", false},
        {"the schedule refused", 2, "91041201130014001500", false},
        {"the schedule answer cut short", 2, "9104120013001400", false},
        {"the type refused", 3, "91011101", false},
        {"the data kind refused", 4, "A301", false},
        {"the data kind in lower case", 4, "a300", true},
        {"the name refused only", 5, "9501", true},
        {"the name with an error text", 5, "9500<radio communication error>", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Configure();
        Unmark();
        link->modemCalls.clear();
        errors.RemoveAll();
        AnswerFrames({{c.frame, QLatin1String(c.answer)}});
        const bool whole = QByteArray(c.answer) == "a300";
        EXPECT_EQ(mdlVyxCom::WriteNQZParameters(hub, errors), whole);
        EXPECT_EQ(Frames().size(), whole ? 5 : c.frame);
        EXPECT_EQ(hub->blnMisAJour, c.stored);
        EXPECT_EQ(Stored("NQZ_MAJ").toInt(), c.stored ? 1 : 0);
        if (whole) continue;
        ASSERT_EQ(Records(errors).size(), 1);
        EXPECT_EQ(Records(errors).first().number, 666);
        const QString answer = QString::fromLatin1(c.answer);
        EXPECT_EQ(Records(errors).first().description,
                  answer.contains(QLatin1Char('<')) ? kShownRadioError : kWrong + answer);
        EXPECT_EQ(Records(errors).first().procedure, QStringLiteral("WriteNQZParameters"));
    }

    // Values the frame cannot carry are run-time failures before anything but the stop is sent.
    struct Bad
    {
        const char* what;
        float period;
        const char* start;
        qint32 number;
    };
    // The period goes out as one byte, 0 to 255, so 256 and -1 do not fit and give number 6. A
    // start that cannot be read as a date gives 13.
    const Bad bad[] = {{"a period of 256", 256, "2026-12-15 14:30", 6},
                       {"a period below 0", -1, "2026-12-15 14:30", 6},
                       {"a start that is no date", 1, "next Tuesday", 13}};
    // Takes off the hook of the last case. It would still answer frame 5 with an error text and
    // make the long-name write at the end fail.
    link->modemWhen = nullptr;
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.what);
        Configure();
        hub->sinLecturePeriode = b.period;
        hub->strStartLectureDate = QLatin1String(b.start);
        link->modemCalls.clear();
        errors.RemoveAll();
        EXPECT_FALSE(mdlVyxCom::WriteNQZParameters(hub, errors));
        // The stop has already gone out when the schedule frame is put together, so the failure
        // leaves the scheduler stopped and the other four frames unsent.
        EXPECT_EQ(Frames(), QStringList({"1101110103"}));
        ASSERT_EQ(Records(errors).size(), 1);
        EXPECT_EQ(Records(errors).first().number, b.number);
        EXPECT_EQ(Records(errors).first().procedure, QStringLiteral("WriteNQZParameters"));
    }

    // A name longer than the hub's 32 bytes is cut.
    Configure();
    // 35 characters, of which the first 32 fit; the last three, "r 3", are lost.
    hub->strFriendlyName = QStringLiteral("The harbour hub at the north pier 3");
    link->modemCalls.clear();
    errors.RemoveAll();
    EXPECT_TRUE(mdlVyxCom::WriteNQZParameters(hub, errors)) << errors.GetString().toStdString();
    EXPECT_EQ(Frames().last(), Name(QStringLiteral("The harbour hub at the north pie")));
    EXPECT_EQ(field->Held(kRootHub, QStringLiteral("FriendlyName")),
              QStringLiteral("The harbour hub at the north pie"));
}

// Even 9300 fails when an error text comes with it. Unlike in the read and the write, a wrong
// answer is recorded with an empty description, though still under number 666.
TEST_F(HubScheduler, TheClockIsSetOnlyWhenTheHubConfirmsIt)
{
    testsupport::clock().setNow(QDateTime(QDate(2026, 12, 15), QTime(14, 30)));
    struct Case
    {
        const char* what;
        const char* answer; // nullptr: the hub's own
        bool silent;
        bool set;
        const char* description;
    };
    const Case cases[] = {
        {"the hub's own answer", nullptr, false, true, ""},
        {"9300 with an error text", "9300<radio communication error>", false, false,
         "Device is not responding or weak connection"},
        {"another answer", "9301", false, false, ""},
        {"an empty answer", "", false, false, ""},
        {"the hub out of reach", nullptr, true, false, "Device is not responding or weak connection"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Unmark();
        link->modemCalls.clear();
        errors.RemoveAll();
        // Cases without an answer of their own need the simulated hub, so the hook of the case
        // before is taken off first.
        link->modemWhen = nullptr;
        // Tests the pointer and not the text: the empty answer is a case of its own and has to
        // reach AnswerFrames.
        if (c.answer) AnswerFrames({{1, QLatin1String(c.answer)}});
        // Set in each round, with false too, so that silence cannot carry over into a later case.
        ASSERT_TRUE(field->SetSilent(kRootHub, c.silent));
        EXPECT_EQ(mdlVyxCom::UpdateNQZDate(hub, errors), c.set);
        // One frame in each case: a failure is not followed by a second try.
        EXPECT_EQ(Frames(), QStringList({"130F0C1A020E1E"}));
        EXPECT_EQ(hub->blnMisAJour, c.set);
        EXPECT_EQ(Stored("NQZ_MAJ").toInt(), c.set ? 1 : 0);
        if (c.set) {
            EXPECT_EQ(errors.Count(), 0);
            continue;
        }
        ASSERT_EQ(Records(errors).size(), 1);
        EXPECT_EQ(Records(errors).first().number, 666);
        EXPECT_EQ(Records(errors).first().description, QLatin1String(c.description));
        EXPECT_EQ(Records(errors).first().procedure, QStringLiteral("UpdateNQZDate"));
    }
    EXPECT_TRUE(progress.treatments.isEmpty()) << "the clock has no progress window";
}

} // namespace
} // namespace radiotest

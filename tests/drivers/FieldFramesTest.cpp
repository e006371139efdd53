// The simulated pulse meters' answers to the raw frames of their editions, through the modem's
// exchange as the frame engine sends them.
#include "FieldFixture.h"

#include "platform/Clock.h"

namespace drvtest {
namespace {

const QString kKEPL = QStringLiteral("00502A10000E");  // one input, one relay
const QString kNBX2 = QStringLiteral("00602A100013");  // four inputs, no relay, level 173
const QString kPlain = QStringLiteral("00162A100001"); // two inputs, no relay
const QString kKEPL2 = QStringLiteral("00512A10000F"); // two inputs, one relay, logs held
const QString kRefused = QStringLiteral("invalid parameter value : ");
const QString kSilent = QStringLiteral("radio communication error");

class FieldFrames : public FieldTest
{
protected:
    void SetUp() override
    {
        FieldTest::SetUp();
        ASSERT_TRUE(Open());
    }
    QString Exchange(const QString& address, const QString& frame, QString& error)
    {
        return modem->RadioExchange(address, frame, pathText(field->RouteOf(address)), 16000, error);
    }
    QString Held(const QString& address, const char* name) const
    {
        return field->Held(address, QLatin1String(name));
    }
    // The text with "%A".. "%D" replaced by the module's indexes of now, in 4 bytes.
    QString Indexes(const QString& address, QString text) const
    {
        for (const char letter : {'A', 'B', 'C', 'D'}) {
            const QString index = field->Held(address, QStringLiteral("Index") + QLatin1Char(letter));
            text.replace(QStringLiteral("%") + QLatin1Char(letter),
                         QStringLiteral("%1").arg(index.toULongLong(), 8, 16, QChar('0')).toUpper());
        }
        return text;
    }
};

struct Row
{
    const char* what;
    const QString* address;
    const char* frame;
    QString answer;
    QString error;
};

TEST_F(FieldFrames, EachEditionAnswersItsReadsFromItsMemoryMap)
{
    const QString noEntries(64, 'F');
    const Row rows[] = {
        // parameters: offset, length in decimal digits, value; the inputs in the operation mode
        {"NBX2 operation mode and profile", &kNBX2, "11020102E701", "910201020003E70100", {}},
        {"KEPL profile first", &kKEPL, "1102E7010102", "9102E7010101020000", {}},
        {"a plain module's one-byte mode", &kPlain, "11010101", "9101010101", {}},
        {"pulse weights: the field file's value and unit bytes",
         &kNBX2,
         "11044001410144014501",
         "9104400101410101440103450103",
         {}},
        {"a weight the file does not give: value 1, unit 20",
         &kKEPL,
         "1102410145 01",
         "9102410101450114",
         {}},
        {"a two-byte threshold", &kNBX2, "11011002", "91011002F4 01", {}},
        // indexes: the operation mode, then the indexes (GetIndex two at most but on KEPL)
        {"KEPL GetIndex",
         &kKEPL,
         "20",
         "A0"
         "0000"
         "%A",
         {}},
        {"NBX2 GetIndex",
         &kNBX2,
         "20",
         "A0"
         "0003"
         "%A"
         "%B",
         {}},
        {"NBX2 GetGlobalIndex",
         &kNBX2,
         "21",
         "A1"
         "0003"
         "%A"
         "%B"
         "%C"
         "%D",
         {}},
        {"plain GetIndex",
         &kPlain,
         "20",
         "A0"
         "01"
         "%A"
         "%B",
         {}},
        // logs and tables: what nothing logged reads as, and the NBX2 module's demo logs
        {"KEPL data log: pulses, no block",
         &kKEPL,
         "0701002400 00",
         "87"
         "01" +
             QString(58, '0') + QString(14, '0') + "00",
         {}},
        {"NBX2 data log A and B",
         &kNBX2,
         "23",
         "A3"
         "00004F9C00004FA000004FA4FFFFFFFF"
         "0000496C00004970FFFFFFFFFFFFFFFF",
         {}},
        {"NBX2 data log C and D",
         &kNBX2,
         "24",
         "A4"
         "000002BC000002BD000002BE000002BF" +
             QString(32, 'F'),
         {}},
        {"NBX2 extended index",
         &kNBX2,
         "25",
         "A5"
         "%A"
         "%B"
         "%C"
         "%D"
         "00004E84000048440000 02B200000000"
         "00004F0000004E0000004D0000004C00"
         "00004900000048000000470000004600"
         "000002B0000002A00000029000000280" +
             QString(32, 'F') + "01060B030C0000",
         {}},
        {"NBX2 leak events",
         &kNBX2,
         "26",
         "A6"
         "4102B41E060B040F0000"
         "C3001002070B06080F00" +
             QString(60, 'F'),
         {}},
        {"plain leak events", &kPlain, "26", "A6" + QString(100, 'F'), {}},
        {"NBX2 backflow events",
         &kNBX2,
         "27",
         "A703"
         "00001003050B0202000003050B02041E000005000A"
         "0100200A050B02010000000000000000000006000B"
         "02003014050B0517000015050B060100000007000C",
         {}},
        {"NBX2 monthly backflow flags", &kNBX2, "28", "A840022000", {}},
        {"KEPL TOU buckets of its one input",
         &kKEPL,
         "29",
         "A9"
         "0000" +
             QString(96, '0'),
         {}},
        // synchronisation, sent to a module without relay: the status, the SDP set-up with its empty
        // error description, a link with the module's level (173 of 255, 21 of 32) both ways
        {"status", &kNBX2, "3000", "B00000", {}},
        {"SDP set-up", &kNBX2, "3002 01020115010602050602050308 02D0 14 00543A000103 0000", "B0020300", {}},
        {"a master to slave connection", &kNBX2, "3006 00613C000312 07 07", "B006 00 15 15", {}},
        {"a link below the minimums", &kNBX2, "3004 00563C000310 16 07", "B004 04 15 15", {}},
        {"an SDP set-up of the wrong length", &kNBX2, "3002 0102", {}, kRefused},
        {"the date",
         &kNBX2,
         "31"
         "0F060B030E1E",
         "B100",
         {}},
        {"a viewer", &kKEPL, "32", "B200", {}},
        // what a module cannot take
        {"a synchronisation command beyond the last", &kNBX2, "300E", {}, kRefused},
        {"a read without its count", &kNBX2, "11", {}, kRefused},
        {"a read of a size the parameter has not", &kNBX2, "11010207", {}, kRefused},
        {"a read of a parameter the edition has not", &kKEPL, "11010F01", {}, kRefused},
        {"a read with a parameter too many", &kNBX2, "1101020103 01", {}, kRefused},
        // what a module does not know leaves it silent
        {"a command of no edition", &kNBX2, "0A01", {}, kSilent},
        {"another edition's command", &kKEPL, "21", {}, kSilent},
        {"the plain module has no synchronisation", &kPlain, "3000", {}, kSilent},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        QString error = QStringLiteral("left over");
        const QString frame = QString::fromLatin1(row.frame).remove(' ');
        EXPECT_EQ(Exchange(*row.address, frame, error),
                  Indexes(*row.address, QString(row.answer).remove(' ')));
        EXPECT_EQ(error, row.error);
    }
}

// A KEPL module's own log requests: the data log over as many frames as its entries need, six an
// input a frame, each frame after the first opened by 87 and its number; the index history and
// the leak events in one answer each.
TEST_F(FieldFrames, KeplLogsAnswerWhatTheModuleHolds)
{
    QString thirteen;
    for (int i = 1; i <= 13; ++i)
        thirteen += QStringLiteral("%1").arg(i, 8, 16, QChar('0')).toUpper();
    ASSERT_TRUE(field->SetHeld(kKEPL, QStringLiteral("DatalogA"), thirteen));
    const QString header = QStringLiteral("8701") + QString(58, '0') + QString(14, '0');
    const Row rows[] = {
        {"a data log of 13 entries in three frames",
         &kKEPL,
         "070100240000",
         header + "03" + "06000000" + thirteen.left(48) + "8701" + "06000000" + thirteen.mid(48, 48) +
             "8702" + "01000000" + thirteen.mid(96),
         {}},
        {"the mask leaves input B out",
         &kKEPL2,
         "070100240000",
         "8701" + QString(58, '0') + "0F060B030E1E2D" + "02" + "06000000" +
             Held(kKEPL2, "DatalogA").left(48) + "8701" + "02000000" + Held(kKEPL2, "DatalogA").mid(48),
         {}},
        {"both inputs",
         &kKEPL2,
         "070300240000",
         "8701" + QString(58, '0') + "0F060B030E1E2D" + "02" + "06030000" +
             Held(kKEPL2, "DatalogA").left(48) + Held(kKEPL2, "DatalogB") + "8701" + "02000000" +
             Held(kKEPL2, "DatalogA").mid(48),
         {}},
        {"a mask beyond the four inputs", &kKEPL, "071000240000", {}, kRefused},
        {"the index history of two inputs",
         &kKEPL2,
         "03",
         "83010001" + QString(40, '0') + "01060B030C0000" + QString(14, '0') + "%A%B" +
             Held(kKEPL2, "IndexHistoryA") + Held(kKEPL2, "IndexHistoryB"),
         {}},
        {"a history never logged", &kKEPL, "03", "83010000" + QString(68, '0') + "%A" + QString(40, 'F'), {}},
        {"the leak events", &kKEPL2, "04", "84" + QString(46, '0') + Held(kKEPL2, "LeakEventTable"), {}},
        {"no leak event", &kKEPL, "04", "84" + QString(146, '0'), {}},
        {"a history request with a byte too many", &kKEPL, "0300", {}, kRefused},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        QString error = QStringLiteral("left over");
        EXPECT_EQ(Exchange(*row.address, QLatin1String(row.frame), error), Indexes(*row.address, row.answer));
        EXPECT_EQ(error, row.error);
    }
}

TEST_F(FieldFrames, TheDateIsTheClocksUntilOneIsWritten)
{
    const QDateTime now = platform::clock().Now();
    const QString date = QStringLiteral("%1%2%3%4%5%6%7")
                             .arg(now.date().day(), 2, 16, QChar('0'))
                             .arg(now.date().month(), 2, 16, QChar('0'))
                             .arg(now.date().year() % 100, 2, 16, QChar('0'))
                             .arg(now.date().dayOfWeek() % 7, 2, 16, QChar('0'))
                             .arg(now.time().hour(), 2, 16, QChar('0'))
                             .arg(now.time().minute(), 2, 16, QChar('0'))
                             .arg(now.time().second(), 2, 16, QChar('0'))
                             .toUpper();
    QString error;
    EXPECT_EQ(Exchange(kNBX2, QStringLiteral("11010307"), error), QStringLiteral("91010307") + date);
    EXPECT_EQ(Exchange(kNBX2, QStringLiteral("120103070F060B030E1E2D"), error), QStringLiteral("9201030000"));
    EXPECT_EQ(Exchange(kNBX2, QStringLiteral("11010307"), error), QStringLiteral("910103070F060B030E1E2D"));
}

TEST_F(FieldFrames, WritesKeepEveryParameterOrNone)
{
    QString error;
    // Two parameters written: each status 00, the final one 00; the module holds them.
    EXPECT_EQ(Exchange(kNBX2, QStringLiteral("1202200105210102"), error), QStringLiteral("92022000210000"));
    EXPECT_EQ(Held(kNBX2, "AlarmConfiguration"), QStringLiteral("05"));
    EXPECT_EQ(Exchange(kNBX2, QStringLiteral("110220012101"), error), QStringLiteral("9102200105210102"));
    // One the edition has not, or of another size: refused, and nothing of the frame kept.
    const struct
    {
        const char* frame;
        const char* answer;
    } refusals[] = {
        {"1202200107990100", "920220009901"
                             "01"},
        {"120120020007", "92012001"
                         "01"},
    };
    for (const auto& refusal : refusals) {
        SCOPED_TRACE(refusal.frame);
        EXPECT_EQ(Exchange(kNBX2, QLatin1String(refusal.frame), error), QLatin1String(refusal.answer));
        EXPECT_EQ(error, QString());
        EXPECT_EQ(Held(kNBX2, "AlarmConfiguration"), QStringLiteral("05"));
    }
    // A frame cut short is no write at all.
    EXPECT_EQ(Exchange(kNBX2, QStringLiteral("120220010521"), error), QString());
    EXPECT_EQ(error, kRefused);
    // The field file's counts are written as counts.
    EXPECT_EQ(Exchange(kNBX2, QStringLiteral("120240010C44010A"), error), QStringLiteral("92024000440000"));
    EXPECT_EQ(Held(kNBX2, "WeightA"), QStringLiteral("12"));
    EXPECT_EQ(Held(kNBX2, "UnitA"), QStringLiteral("10"));
}

TEST_F(FieldFrames, TheOperationModeCarriesTheNumberOfInputs)
{
    QString error;
    // Two inputs: the low bits 01; the index reads follow.
    EXPECT_EQ(Exchange(kNBX2, QStringLiteral("120101020105"), error), QStringLiteral("9201010000"));
    EXPECT_EQ(Held(kNBX2, "NbCounters"), QStringLiteral("2"));
    EXPECT_EQ(Exchange(kNBX2, QStringLiteral("21"), error), Indexes(kNBX2, QStringLiteral("A10105"
                                                                                          "%A"
                                                                                          "%B")));
    // The mode's other bits are kept; the inputs always come from the count.
    ASSERT_TRUE(field->SetHeld(kNBX2, QStringLiteral("NbCounters"), QStringLiteral("3")));
    EXPECT_EQ(Exchange(kNBX2, QStringLiteral("11010102"), error), QStringLiteral("9101010201"
                                                                                 "06"));
}

TEST_F(FieldFrames, AnIndexWriteTakesTheMaskedInputsOrNone)
{
    const QString a = Held(kNBX2, "IndexA");
    const QString c = Held(kNBX2, "IndexC");
    const struct
    {
        const char* what;
        const char* frame;
        QString answer;
        QString error;
        QStringList held; // IndexA to IndexD afterwards
    } rows[] = {
        {"B and D of four",
         "220A"
         "0000006F"
         "00000005"
         "0000014D"
         "00000007",
         "A200",
         {},
         {a, "5", c, "7"}},
        {"A and B of two slots",
         "2203"
         "00000010"
         "00000011",
         "A200",
         {},
         {"16", "17", c, "7"}},
        {"C without its slot",
         "2204"
         "00000001"
         "00000002",
         "A201",
         {},
         {"16", "17", c, "7"}},
        {"a mask beyond D",
         "2210"
         "00000001",
         {},
         kRefused,
         {"16", "17", c, "7"}},
        {"a slot cut short",
         "2201"
         "000001",
         {},
         kRefused,
         {"16", "17", c, "7"}},
        {"no slot", "2201", {}, kRefused, {"16", "17", c, "7"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        QString error;
        EXPECT_EQ(Exchange(kNBX2, QLatin1String(row.frame), error), row.answer);
        EXPECT_EQ(error, row.error);
        EXPECT_EQ((QStringList{Held(kNBX2, "IndexA"), Held(kNBX2, "IndexB"), Held(kNBX2, "IndexC"),
                               Held(kNBX2, "IndexD")}),
                  row.held);
    }
    // An input the module does not count is refused.
    QString error;
    EXPECT_EQ(Exchange(kPlain,
                       QStringLiteral("2204"
                                      "00000001"
                                      "00000002"
                                      "00000003"),
                       error),
              QStringLiteral("A201"));
}

TEST_F(FieldFrames, ATextToldOnceAndTheRouteComeFirst)
{
    QString error;
    ASSERT_TRUE(field->AnswerOnce(kNBX2, QStringLiteral("A0FFFF")));
    EXPECT_EQ(Exchange(kNBX2, QStringLiteral("20"), error), QStringLiteral("A0FFFF"));
    EXPECT_EQ(Exchange(kNBX2, QStringLiteral("20"), error).left(6), QStringLiteral("A00003"));
    // Told for one frame, the answer waits for it: the exchanges before are the module's own.
    ASSERT_TRUE(field->AnswerOnce(kNBX2, QStringLiteral("A1"), QStringLiteral("21")));
    EXPECT_EQ(Exchange(kNBX2, QStringLiteral("20"), error).left(6), QStringLiteral("A00003"));
    EXPECT_EQ(Exchange(kNBX2, QStringLiteral("21"), error), QStringLiteral("A1"));
    EXPECT_NE(Exchange(kNBX2, QStringLiteral("21"), error), QStringLiteral("A1")) << "told once";
    // A path that is not the module's, or a silent module, gets no answer: the time-out passes.
    const qint64 slept = testsupport::clock().sleptMilliseconds();
    EXPECT_EQ(modem->RadioExchange(kKEPL, QStringLiteral("20"), QString(), 16000, error), QString());
    EXPECT_EQ(error, kSilent);
    ASSERT_TRUE(field->SetSilent(kNBX2, true));
    EXPECT_EQ(Exchange(kNBX2, QStringLiteral("20"), error), QString());
    EXPECT_EQ(error, kSilent);
    EXPECT_EQ(testsupport::clock().sleptMilliseconds() - slept, 32000);
    // Only pulse meters know these frames: another device says at once that it does not.
    const qint64 before = testsupport::clock().sleptMilliseconds();
    EXPECT_EQ(Exchange(QStringLiteral("00192A100002"), QStringLiteral("20"), error), QString());
    EXPECT_EQ(error, QStringLiteral("function not implemented E_NOTIMPL"));
    EXPECT_EQ(testsupport::clock().sleptMilliseconds(), before);
}

} // namespace
} // namespace drvtest

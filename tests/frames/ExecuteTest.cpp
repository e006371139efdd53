// Running one described command: what reaches the modem, the command log of the calling window,
// and how each failure ends the command.
#include "FramesFixture.h"

#include "core/mdlResources.h"
#include "frames/mdlKEPLExecute.h"
#include "model/colFields.h"
#include "model/mdlKEPL.h"
#include "platform/OrderedDictionary.h"
#include "support/FakeFrameModem.h"

#include <QLineEdit>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWidget>

namespace frametest {
namespace {

// The commands, answers and fields the tests below run on. An answer belongs to a command through
// its prefix: prefix 11 of GetLevel leads to the response with command 11, whose ack 91 must open
// the answer. The offset 0A in a command and the param 0A of Level name the same field, so
// 91010A014B writes 4B to Level. Only SetMasterToSlaveConnection has a timeOut, and Level starts
// at 05, the value the failure tests expect to find unchanged.
const QString kDescription = QStringLiteral(R"(<rivlo>
<properties>
  <command id='GetLevel'><receive prefix='11'><params><param offset='0A'/></params></receive></command>
  <command id='SetLevel'><receive prefix='12'><params><param offset='0A'/></params></receive></command>
  <command id='SetIndex'><receive prefix='22'><args DefautMaskValue='00'><param ID='Index'/></args></receive></command>
  <command id='GetIndex'><receive prefix='20'/></command>
  <command id='SetMasterToSlaveConnection' timeOut='45000'><receive prefix='3006'/></command>
</properties>
<responses>
  <response command='11' type='get' ack='91'><values ReadSize='1'/></response>
  <response command='12' type='set' ack='92'><statuses ReadSize='1' ok='00'/><Status ok='00' err='01'/></response>
  <response command='22' type='set' ack='A2'><Status ok='00' err='01'/></response>
  <response command='20' type='get' ack='A0'><rByte id='Counters'/><rByte id='Index'/></response>
  <response command='3006' type='get' ack='B006'><rByte id='Level'/></response>
</responses>
<fields>
  <byte id='Counters' accessPulse='1' usedBy='module' size='1' des='x' default='00' param='01'>
    <bit offset='0' size='2'><compatibility><pulse id='NbCounters' field='numeric' des='x'/></compatibility></bit>
  </byte>
  <byte id='Level' accessPulse='1' usedBy='module' field='numeric' size='1' des='x' param='0A' default='05'/>
  <byte id='Index' accessPulse='1' usedBy='sensor' field='numeric' size='4' des='x'/>
</fields>
</rivlo>)");

// A window with a log box named by its property, as the pulse-meter editors have it.
struct LogWindow
{
    QWidget window;
    // Owned by the window as its Qt child, so it must not be deleted here nor used after the
    // window is gone.
    QTextEdit* box;

    // With named false the box is still in the window but no property points to it, which is the
    // case of a window that gets no log.
    explicit LogWindow(bool named = true)
    {
        window.setObjectName(QStringLiteral("frmTest"));
        auto* layout = new QVBoxLayout(&window);
        box = new QTextEdit(&window);
        box->setObjectName(QStringLiteral("txt_DSP_RESULTS"));
        // Text already in the box shows whether a logged block is put above it, replaces it or
        // leaves it alone.
        box->setPlainText(QStringLiteral("earlier text"));
        layout->addWidget(box);
        if (named) window.setProperty("LogControlName", QStringLiteral("txt_DSP_RESULTS"));
    }
};

// The five lines of one exchange; a rich-text box shows each CR LF as one line break.
QString block(const QString& command, const QString& request, const QString& answer, const QString& error)
{
    // The five values go in with one call to arg, so a percent sign inside a command or an error
    // text is not taken for a further placeholder. An exchange without an answer or without an
    // error keeps its line, with nothing between the quotes. The line break after the 35
    // underscores makes the next block, or the earlier text, start on its own line.
    return QStringLiteral("  F()  : \"%1\"\n=>[]   : \"%2\"\n  []=> : \"%3\"\n  ERR  : \"%4\"\n%5\n")
        .arg(command, request, answer, error, QString(35, QLatin1Char('_')));
}

// Runs commands of kDescription against a fake modem. The tests queue answers or failures on the
// modem, call run, then compare the recorded exchanges, the error text and the module's fields.
class Execute : public FramesTest
{
protected:
    void SetUp() override
    {
        FramesTest::SetUp();
        // A description that does not load is a fatal failure here, so GoogleTest does not go on
        // to the test body with an empty module.
        ASSERT_TRUE(module.load(writeDescription(kDescription)));
        module.m_path = QStringLiteral("1005000000AA");
    }
    // Copies the module's fields anew on each call and hands the copy to Execute, so anything a
    // test put in working beforehand is lost. Tests that write a value therefore make the copy
    // themselves and call Execute directly. The error text stays in the fixture after the call and
    // the next run may replace it.
    bool run(const QString& command, QWidget* window = nullptr,
             const platform::OrderedDictionary* parameters = nullptr, quint8 setFlag = 0,
             const QString& overrideAddress = QString(), const QString& overridePath = QString())
    {
        working = mdlKEPL::CloneFieldsCollection(module.m_fields);
        return mdlKEPL::Execute(module, command, working, parameters, errorText, setFlag, values, window, 1,
                                overrideAddress, overridePath);
    }
    // Reads the module's own collection and not the working copy, so it shows what Execute really
    // handed back to the module.
    QString level() const { return module.m_fields->Item(QStringLiteral("Level"))->Value(); }

    TestModule module;
    testsupport::FakeFrameModem modem;
    std::shared_ptr<colFields> working;
    QString errorText;
    FrameValueList values;
};

// The path names a file that does not exist. Had Execute loaded the description before checking
// the five-character address, a message and an error text would appear; their absence proves that
// the address is checked first.
TEST_F(Execute, AnInvalidAddressGivesFalseWithoutMessageOrFileLoad)
{
    module.m_address = QStringLiteral("12345");
    module.m_configPath = testsupport::tempDir() + QStringLiteral("/absent.xml");
    EXPECT_FALSE(run(QStringLiteral("GetLevel")));
    EXPECT_TRUE(modem.calls().isEmpty());
    EXPECT_TRUE(testsupport::prompts().shown().isEmpty());
    EXPECT_TRUE(errors.shown.isEmpty());
    EXPECT_TRUE(errorText.isEmpty());
}

// The raw answer 91 01 0a 01 4b has to become 91010A014B before it is decoded and logged: the
// field then holds 4B, not 4b, and the log shows the cleaned form as well.
TEST_F(Execute, TheAnswerComesBackWithoutBlanksInUpperCase)
{
    modem.answer(QStringLiteral("91 01 0a 01 4b"));
    LogWindow log;
    EXPECT_TRUE(run(QStringLiteral("GetLevel"), &log.window));
    EXPECT_EQ(level(), QStringLiteral("4B"));
    const testsupport::ModemRecord exchange = modem.exchanges().first();
    EXPECT_EQ(exchange.frame, QStringLiteral("11010A01"));
    EXPECT_EQ(exchange.address, module.m_address);
    EXPECT_EQ(exchange.path, module.m_path);
    // GetLevel has no timeOut in the description, so this is the value used in its absence;
    // compare the 45000 of SetMasterToSlaveConnection further down.
    EXPECT_EQ(exchange.timeout, 16000);
    // Only the start is compared, because the text the box held before stays below the block.
    EXPECT_TRUE(log.box->toPlainText().startsWith(block(
        QStringLiteral("GetLevel"), QStringLiteral("11010A01"), QStringLiteral("91010A014B"), QString())));
}

// The modem gives its queued replies in order, first a good answer and then an error, so the two
// blocks differ and their order in the box can be told.
TEST_F(Execute, EachExchangePutsItsBlockOnTopOfTheLog)
{
    modem.answer(QStringLiteral("91010A0142"));
    modem.answerError(QStringLiteral("radio communication error"));
    LogWindow log;
    EXPECT_TRUE(run(QStringLiteral("GetLevel"), &log.window));
    EXPECT_FALSE(run(QStringLiteral("GetLevel"), &log.window));
    const QString first = block(QStringLiteral("GetLevel"), QStringLiteral("11010A01"),
                                QStringLiteral("91010A0142"), QString());
    // The failed exchange is logged too, with an empty answer line and the modem's text on the ERR
    // line.
    const QString second = block(QStringLiteral("GetLevel"), QStringLiteral("11010A01"), QString(),
                                 QStringLiteral("radio communication error"));
    EXPECT_EQ(log.box->toPlainText(), second + first + QStringLiteral("earlier text"));
}

// The modem returns an error together with an answer that would decode to 42. The error wins:
// Level keeps its 05, and the caller gets the modem's own text, without an unexpected error being
// shown.
TEST_F(Execute, AModemErrorEndsTheCommandAndChangesNoField)
{
    modem.answerError(QStringLiteral("radio communication error"), QStringLiteral("91010A0142"));
    LogWindow log;
    EXPECT_FALSE(run(QStringLiteral("GetLevel"), &log.window));
    EXPECT_EQ(errorText, QStringLiteral("radio communication error"));
    EXPECT_EQ(level(), QStringLiteral("05"));
    EXPECT_TRUE(log.box->toPlainText().contains(QStringLiteral("  ERR  : \"radio communication error\"")));
    EXPECT_TRUE(errors.shown.isEmpty());
}

// The box is found through the window's property, not by searching for a text box: this window has
// one, and it stays untouched. The answer is still decoded, since logging is no condition for the
// command.
TEST_F(Execute, AWindowWithoutLogControlNameGetsNoLogAndTheCommandRuns)
{
    modem.answer(QStringLiteral("91010A0142"));
    LogWindow log(false);
    EXPECT_TRUE(run(QStringLiteral("GetLevel"), &log.window));
    EXPECT_EQ(level(), QStringLiteral("42"));
    EXPECT_EQ(log.box->toPlainText(), QStringLiteral("earlier text"));
    // A property naming no control logs nothing either.
    log.window.setProperty("LogControlName", QStringLiteral("txtNothing"));
    modem.answer(QStringLiteral("91010A0143"));
    EXPECT_TRUE(run(QStringLiteral("GetLevel"), &log.window));
    EXPECT_EQ(log.box->toPlainText(), QStringLiteral("earlier text"));
}

// This answer differs from a good one only in its first byte, 88 where the description asks for
// ack 91. That alone makes decoding fail, and the 42 at its end must not reach the field.
TEST_F(Execute, AnAnswerThatDoesNotDecodeGivesText30065)
{
    modem.answer(QStringLiteral("88010A0142"));
    EXPECT_FALSE(run(QStringLiteral("GetLevel")));
    EXPECT_EQ(errorText, mdlResources::GetResString(30065));
    EXPECT_EQ(level(), QStringLiteral("05"));
}

// The answer opens with ack 92 and ends in 00, the ok value, but brings no level. The new value 2A
// can thus only come from the working copy, which the module takes over once the device has
// accepted the write.
TEST_F(Execute, AnAcceptedSetCommandKeepsWhatWasWritten)
{
    modem.answer(QStringLiteral("92010A0000"));
    working = mdlKEPL::CloneFieldsCollection(module.m_fields);
    // Set on the copy alone; the module still holds 05 until Execute succeeds, so the last check
    // cannot pass by accident.
    working->Item(QStringLiteral("Level"))->setValue(QStringLiteral("2A"));
    EXPECT_TRUE(mdlKEPL::Execute(module, QStringLiteral("SetLevel"), working, nullptr, errorText, 1, values,
                                 nullptr, 1, QString(), QString()));
    EXPECT_EQ(modem.exchanges().first().frame, QStringLiteral("12010A012A"));
    EXPECT_EQ(level(), QStringLiteral("2A"));
}

TEST_F(Execute, FailuresBeforeTheExchangeShowTheirText)
{
    // A missing command, a file with a duplicated one, a file that does not load: a critical message,
    // no exchange.
    testsupport::prompts().setDefaultMsgBoxAnswer(platform::vbOK);
    EXPECT_FALSE(run(QStringLiteral("GetNothing")));
    QString twice = kDescription;
    // GetLevel itself stays intact in this file. It fails all the same, because a duplicated id
    // anywhere among the commands makes the whole document unusable.
    twice.replace(QStringLiteral("</properties>"),
                  QStringLiteral("<command id='Twice'/><command id='Twice'/></properties>"));
    module.m_configPath = writeDescription(twice, QStringLiteral("twice.xml"));
    EXPECT_FALSE(run(QStringLiteral("GetLevel")));
    // Kept aside because the next run puts its own text into errorText, while the prompts are
    // compared only at the end.
    const QString twiceText = errorText;
    EXPECT_EQ(twiceText, QStringLiteral("The XML document '") + module.m_configPath +
                             QStringLiteral("' is not properly formatted! <command id=\"Twice\">: the id "
                                            "\"Twice\" is given twice"));
    // An opening tag that is never closed: here the XML cannot be parsed at all, so the message
    // ends without naming a command.
    module.m_configPath = writeDescription(QStringLiteral("<rivlo>"), QStringLiteral("broken.xml"));
    EXPECT_FALSE(run(QStringLiteral("GetLevel")));
    EXPECT_EQ(errorText, QStringLiteral("The XML document '") + module.m_configPath +
                             QStringLiteral("' is not properly formatted!"));
    const auto shown = testsupport::prompts().shown();
    // One prompt for each of the three runs, in the order they were made. The size is asserted
    // first, as the at calls below need three entries.
    ASSERT_EQ(shown.size(), 3);
    EXPECT_EQ(shown.at(0).text, mdlResources::GetResString(30072));
    EXPECT_EQ(shown.at(1).text, twiceText);
    EXPECT_EQ(shown.at(2).text, errorText);
    for (const auto& prompt : shown)
        EXPECT_EQ(prompt.style, platform::vbCritical);
    EXPECT_TRUE(modem.calls().isEmpty());
}

// Unlike an error the modem reports as its reply, a call that fails outright gives the general
// text 30066, while the modem's own description goes to the error record.
TEST_F(Execute, AFailingModemCallIsAnUnexpectedErrorAndPutsTheSettingsBack)
{
    modem.failNext(-2147467259, QStringLiteral("the modem did not answer"));
    LogWindow log;
    EXPECT_FALSE(run(QStringLiteral("SetMasterToSlaveConnection"), &log.window));
    EXPECT_EQ(errorText, mdlResources::GetResString(30066));
    ASSERT_EQ(errors.records().size(), 1);
    EXPECT_EQ(errors.records().first().description, QStringLiteral("the modem did not answer"));
    EXPECT_EQ(errors.records().first().procedure, QStringLiteral("Execute"));
    // The timing and the switch are changed before the exchange and put back in reverse order
    // after it, even though the exchange failed. Without that, later commands would run with the
    // settings of this one. The path is empty although the module has one, because this command
    // goes out as a direct exchange.
    EXPECT_EQ(modem.summaries(),
              (QStringList{QStringLiteral("SetModemTiming(5200)"), QStringLiteral("SetModemSwitch(0)"),
                           QStringLiteral("RadioExchangeDirect(path='')"),
                           QStringLiteral("SetModemSwitch(1)"), QStringLiteral("SetModemTiming(1100)")}));
    EXPECT_EQ(modem.exchanges().first().timeout, 45000);
    // No block is written for a call that failed outright, whereas an error reported as a reply
    // does get one.
    EXPECT_EQ(log.box->toPlainText(), QStringLiteral("earlier text"));
}

// Having no modem ends like a failing modem call, with text 30066 for the caller; the recorded
// number 429 tells the two apart.
TEST_F(Execute, WithoutAModemTheCommandReportsThatNoneIsInstalled)
{
    FrameModemSeam::install(nullptr);
    EXPECT_FALSE(run(QStringLiteral("GetLevel")));
    EXPECT_EQ(errorText, mdlResources::GetResString(30066));
    ASSERT_EQ(errors.records().size(), 1);
    EXPECT_EQ(errors.records().first().number, 429);
    // Puts the fixture's modem back, so that the seam is not left empty after this test.
    FrameModemSeam::install(&modem);
}

// When both overrides are empty the module's own address and path are used, as the tests above
// show; given ones take their place for the exchange.
TEST_F(Execute, TheOverrideAddressAndPathReplaceTheModulesOwn)
{
    modem.answer(QStringLiteral("91010A0142"));
    EXPECT_TRUE(run(QStringLiteral("GetLevel"), nullptr, nullptr, 0, QStringLiteral("00C000000001"),
                    QStringLiteral("1005000000BB")));
    EXPECT_EQ(modem.exchanges().first().address, QStringLiteral("00C000000001"));
    EXPECT_EQ(modem.exchanges().first().path, QStringLiteral("1005000000BB"));
}

// The number of indexes sent depends on both the address and the Counters field. With address
// 006000000001, Counters 00 or 01 gives two indexes and 02 gives all four; with 005000000001 even
// 01 gives four.
TEST_F(Execute, SetIndexOnAnNBX2ModuleWithTwoInputsOrFewerSendsNoIndexForCAndD)
{
    struct Row
    {
        const char* address;
        const char* counters;
        // Counted in hex digits: 4 for the prefix 22 and the mask 0A, then 8 for each index, so 16
        // for two and 32 for four.
        int frameLength;
    };
    const Row rows[] = {{"006000000001", "01", 4 + 16},
                        {"006000000001", "00", 4 + 16},
                        {"006000000001", "02", 4 + 32},
                        {"005000000001", "01", 4 + 32}};
    platform::OrderedDictionary parameters;
    // Takes the place of the default mask 00 in the description, which is why the frames start
    // with 220A.
    parameters.Add(QStringLiteral("IndexMask"), QStringLiteral("0A"));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.address + std::string(" ") + row.counters);
        module.m_address = QString::fromLatin1(row.address);
        // Set before the fields are copied, so the module and the working copy agree on the
        // counters.
        module.m_fields->Item(QStringLiteral("Counters"))->setValue(QString::fromLatin1(row.counters));
        working = mdlKEPL::CloneFieldsCollection(module.m_fields);
        // Four indexes of 8 digits with the values 1 to 4, so a frame shows which of them were
        // sent.
        working->Item(QStringLiteral("Index"))->setValue(QStringLiteral("00000001000000020000000300000004"));
        // Forgets the previous row; otherwise the first exchange read below would still be that of
        // the first row.
        modem.clear();
        modem.answer(QStringLiteral("A200"));
        EXPECT_TRUE(mdlKEPL::Execute(module, QStringLiteral("SetIndex"), working, &parameters, errorText, 1,
                                     values, nullptr, 1, QString(), QString()));
        const QString frame = modem.exchanges().first().frame;
        EXPECT_EQ(frame.size(), row.frameLength);
        // For the short rows this is the entire 20-digit frame; for the long ones the third and
        // fourth index follow.
        EXPECT_TRUE(frame.startsWith(QStringLiteral("220A0000000100000002")));
    }
}

// A polled answer is decoded without an exchange, so the plain fixture is enough. The failures are
// told by text alone: an unknown command gives 30072 as in Execute, but no message box.
TEST_F(FramesTest, APolledAnswerThatDoesNotDecodeGivesText30067)
{
    TestModule module;
    ASSERT_TRUE(module.load(writeDescription(kDescription)));
    QString errorText;
    // The answer has a small letter and still decodes: a0 is the ack, 03 goes to Counters and the
    // other 32 digits to Index.
    EXPECT_TRUE(mdlKEPL::UpdateFieldsFromResponse(module.m_configPath, QStringLiteral("GetIndex"),
                                                  QStringLiteral("a00300000001000000020000000300000004"),
                                                  module, errorText));
    EXPECT_EQ(module.m_fields->Item(QStringLiteral("Index"))->Value(),
              QStringLiteral("00000001000000020000000300000004"));
    EXPECT_TRUE(errorText.isEmpty());
    // Starts with B0 where GetIndex expects ack A0, so it is refused with the polling text 30067
    // and not with the 30065 of Execute.
    EXPECT_FALSE(mdlKEPL::UpdateFieldsFromResponse(module.m_configPath, QStringLiteral("GetIndex"),
                                                   QStringLiteral("B0030000"), module, errorText));
    EXPECT_EQ(errorText, mdlResources::GetResString(30067));
    EXPECT_FALSE(mdlKEPL::UpdateFieldsFromResponse(module.m_configPath, QStringLiteral("GetNothing"),
                                                   QStringLiteral("A003"), module, errorText));
    EXPECT_EQ(errorText, mdlResources::GetResString(30072));
    EXPECT_TRUE(errors.shown.isEmpty());
    EXPECT_TRUE(testsupport::prompts().shown().isEmpty());
}

} // namespace
} // namespace frametest

// Described commands through the PC modem over the modem driver: the sequence of modem calls each
// command name gets, as the simulated field records them, the log of the exchanges, and what a
// modem error or an undecodable polled answer leaves.
#include "PulseMeterFixture.h"

#include "frames/mdlKEPLExecute.h"
#include "model/colFields.h"
#include "model/colSensors.h"
#include "model/mdlKEPL.h"
#include "radio/mdlGlobalVars.h"
#include "support/FakeObjectFactory.h"
#include "support/FakePollMaster.h"
#include "support/TestEnvironment.h"

#include <QTextEdit>
#include <QWidget>

namespace frametest {
namespace {

// Runs commands on readers whose modem belongs to a simulated field. The field records the modem
// calls and holds the values of the devices, so a test can compare both the sequence sent and what
// came back.
class ExecutionOnModem : public PulseMeterTest
{
protected:
    // mdlKEPL::Execute on the reader, its fields copied, as its callers run it.
    bool Run(clsRivlo& reader, const QString& command, quint8 byteCount, QString& error,
             QWidget* window = nullptr, const QString& overrideAddress = QString(),
             const QString& overridePath = QString())
    {
        // Execute works on a copy, so that a failed command can leave the reader's own fields as
        // they were.
        std::shared_ptr<colFields> working = mdlKEPL::CloneFieldsCollection(reader.Fields());
        FrameValueList values;
        // The flag follows the first three letters of the name in any case: SetIndex and
        // SetSyncDate give 1, GetStatus and SlaveRecovery give 0.
        const quint8 setFlag = command.left(3).toLower() == QLatin1String("set") ? 1 : 0;
        return mdlKEPL::Execute(reader, command, working, nullptr, error, setFlag, values, window, byteCount,
                                overrideAddress, overridePath);
    }
    // Builds the text of one logged exchange. A missing answer or error leaves its quotes empty
    // but keeps the line, so a block is always five lines long.
    static QString Block(const QString& command, const QString& request, const QString& answer,
                         const QString& error)
    {
        // A text box shows each CR LF as one line break.
        const QString crlf = QStringLiteral("\n");
        return "  F()  : \"" + command + '"' + crlf + "=>[]   : \"" + request + '"' + crlf + "  []=> : \"" +
               answer + '"' + crlf + "  ERR  : \"" + error + '"' + crlf + QString(35, '_') + crlf;
    }
};

// The sequence is chosen by the command's name. Each case runs one command on a reader of its own
// and compares the complete list of modem calls, so an extra, missing or misplaced call fails the
// case.
TEST_F(ExecutionOnModem, EachCommandNameGetsItsSequenceOnTheModem)
{
    // An exchange sent directly, without a repeater path, as opposed to the entries below that
    // carry the path of the module.
    const QString kNone = QStringLiteral("RadioExchangeDirect(path='')");
    // The rows fall into groups. Five names change both timing and switch around a direct
    // exchange, seven change the switch only, and the two initialization commands change nothing.
    // ZentorSynchronize changes the switch but goes through the repeaters. The remaining commands
    // are plain exchanges through the repeaters, with GetDatalog using the multi-frame call.
    // Settings are put back in the reverse order of their change.
    const struct
    {
        const char* command;
        const QString* address;
        quint8 byteCount;
        QStringList calls; // "%p" stands for the module's repeater path
    } cases[] = {
        {"SetMasterToSlaveConnection",
         &kNBX2,
         2,
         {"SetModemTiming(5200)", "SetModemSwitch(0)", kNone, "SetModemSwitch(1)", "SetModemTiming(1100)"}},
        {"SetForcedMasterToSlaveConnection",
         &kNBX2,
         2,
         {"SetModemTiming(5200)", "SetModemSwitch(0)", kNone, "SetModemSwitch(1)", "SetModemTiming(1100)"}},
        {"Desynchronize",
         &kNBX2,
         2,
         {"SetModemTiming(5200)", "SetModemSwitch(0)", kNone, "SetModemSwitch(1)", "SetModemTiming(1100)"}},
        {"RecursiveDesynchronize",
         &kNBX2,
         2,
         {"SetModemTiming(5200)", "SetModemSwitch(0)", kNone, "SetModemSwitch(1)", "SetModemTiming(1100)"}},
        {"GetSynchronizationStatus",
         &kNBX2,
         2,
         {"SetModemTiming(5200)", "SetModemSwitch(0)", kNone, "SetModemSwitch(1)", "SetModemTiming(1100)"}},
        {"SetSlaveToMasterConnection", &kNBX2, 2, {"SetModemSwitch(0)", kNone, "SetModemSwitch(1)"}},
        {"SetSDPConnectionSlaveToNetwork", &kNBX2, 2, {"SetModemSwitch(0)", kNone, "SetModemSwitch(1)"}},
        {"SetForcedSlaveToMasterConnection", &kNBX2, 2, {"SetModemSwitch(0)", kNone, "SetModemSwitch(1)"}},
        {"SlaveRecovery", &kNBX2, 2, {"SetModemSwitch(0)", kNone, "SetModemSwitch(1)"}},
        {"GlobalSlaveRecovery", &kNBX2, 2, {"SetModemSwitch(0)", kNone, "SetModemSwitch(1)"}},
        {"ReplaceRepeater", &kNBX2, 2, {"SetModemSwitch(0)", kNone, "SetModemSwitch(1)"}},
        {"ForceReplacementSlaveToMaster", &kNBX2, 2, {"SetModemSwitch(0)", kNone, "SetModemSwitch(1)"}},
        {"SetSDPInitialization", &kNBX2, 2, {kNone}},
        {"SetRepeaterInitialization", &kNBX2, 2, {kNone}},
        {"ZentorSynchronize",
         &kKEPL1,
         1,
         {"SetModemSwitch(0)", "RadioExchange(path='%p')", "SetModemSwitch(1)"}},
        {"SetSyncDate", &kKEPL1, 1, {"RadioExchange(path='%p')"}},
        {"GetDatalog", &kKEPL1, 1, {"RadioExchangeMultiFrame(path='%p')"}},
        {"GetIndex", &kKEPL1, 1, {"RadioExchange(path='%p')"}},
        {"SetIndex", &kKEPL1, 1, {"RadioExchange(path='%p')"}},
        {"GetStatus", &kKEPL1, 1, {"RadioExchange(path='%p')"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        // The reader is new for each case, but the simulated field is shared by all of them, so
        // values written and calls recorded by one case are still there in the next.
        auto reader = Reader(*c.address);
        QString error;
        // The index write sends what the module's fields hold: they are read first.
        if (QLatin1String(c.command) == QLatin1String("SetIndex")) {
            // This read makes a modem call of its own, so it has to come before the recorded calls
            // are cleared.
            ASSERT_TRUE(Run(*reader, QStringLiteral("GetIndex"), 1, error)) << error.toStdString();
        }
        // From here on only the calls of the command under test are recorded.
        field->ClearModemCalls();
        // The simulated devices refuse a synchronization command sent without its arguments, as
        // these are; the sequence on the modem is the same either way.
        const bool refused = QStringList{QStringLiteral("SetMasterToSlaveConnection"),
                                         QStringLiteral("SetForcedMasterToSlaveConnection"),
                                         QStringLiteral("SetSlaveToMasterConnection"),
                                         QStringLiteral("SetSDPConnectionSlaveToNetwork"),
                                         QStringLiteral("SetForcedSlaveToMasterConnection"),
                                         QStringLiteral("SlaveRecovery"),
                                         QStringLiteral("GlobalSlaveRecovery"),
                                         QStringLiteral("ReplaceRepeater"),
                                         QStringLiteral("ForceReplacementSlaveToMaster"),
                                         QStringLiteral("SetSDPInitialization"),
                                         QStringLiteral("SetRepeaterInitialization")}
                                 .contains(QLatin1String(c.command));
        // A refused command must return false and leave an error text, an accepted one true and no
        // text. The sequence is compared in both cases, so a refusal must also put the modem's
        // settings back.
        EXPECT_EQ(Run(*reader, QLatin1String(c.command), c.byteCount, error), !refused)
            << error.toStdString();
        EXPECT_EQ(error.isEmpty(), !refused) << error.toStdString();
        QStringList expected = c.calls;
        // The path is known only once the reader exists, so the table holds a placeholder. Rows
        // without it stay as they are.
        expected.replaceInStrings(QStringLiteral("%p"), reader->CheminRepeteurs());
        EXPECT_EQ(ModemCalls(), expected);
        // The prefix covers the plain, the direct and the multi-frame exchange. The calls that
        // change the modem's settings are passed over, as it is the first argument of an exchange
        // that holds the address.
        for (const drivers::ModemCall& call : field->ModemCalls())
            if (call.operation.startsWith(QLatin1String("RadioExchange"))) {
                EXPECT_EQ(call.arguments.value(0).toString(), *c.address);
            }
    }
    // The modem's settings are back as they were.
    EXPECT_EQ(field->Held(field->ModemAddress(), QStringLiteral("ModemSwitch")), QStringLiteral("1"));
    // The same 1 and 1100 that the last calls of the sequences set, now read from the simulated
    // modem itself and not from the list of calls.
    EXPECT_EQ(field->Held(field->ModemAddress(), QStringLiteral("ModemTiming")), QStringLiteral("1100"));
}

// Looks at the arguments of the exchange, which the sequence test does not compare beyond the
// address and the path.
TEST_F(ExecutionOnModem, TheTimeOutOfTheCommandAndTheOverriddenAddressReachTheModem)
{
    auto reader = Reader(kNBX2);
    QString error;
    ASSERT_TRUE(Run(*reader, QStringLiteral("RecursiveDesynchronize"), 2, error)) << error.toStdString();
    // Asserted before the index below is used. Of the five calls the first two change the timing
    // and the switch, so the exchange is number 2 counted from zero.
    ASSERT_EQ(field->ModemCalls().size(), 5);
    // Address, frame, path and time-out, in this order. The path is empty because the command goes
    // out directly.
    EXPECT_EQ(field->ModemCalls()[2].arguments,
              QVariantList({kNBX2, QStringLiteral("3009"), QString(), 45000}));
    // The synchronisation command of a viewer goes to the address and path given instead.
    field->ClearModemCalls();
    auto other = Reader(kKEPL1);
    // The command runs on the fields and description of one reader while address and path come
    // from another, so the exchange must show kKEPL1 and not the reader's own kNBX2.
    ASSERT_TRUE(Run(*reader, QStringLiteral("ZentorSynchronize"), 1, error, nullptr, kKEPL1,
                    other->CheminRepeteurs()))
        << error.toStdString();
    ASSERT_EQ(field->ModemCalls().size(), 3);
    // Only the switch is changed before this exchange, hence index 1. The time-out is 16000 here,
    // against the 45000 of the command above.
    EXPECT_EQ(field->ModemCalls()[1].arguments,
              QVariantList({kKEPL1, QStringLiteral("32"), other->CheminRepeteurs(), 16000}));
}

TEST_F(ExecutionOnModem, AnInvalidAddressSendsNothingAndAnAnswerComesBackCleaned)
{
    auto reader = Reader(kNBX2);
    // Ten digits, too short for a module address. The command returns false with neither an error
    // text nor a message, so a caller has only the return value to go by.
    reader->setAddress(QStringLiteral("00602A1000"));
    QString error;
    EXPECT_FALSE(Run(*reader, QStringLiteral("GetStatus"), 1, error));
    EXPECT_EQ(error, QString());
    EXPECT_TRUE(field->ModemCalls().isEmpty());
    EXPECT_TRUE(testsupport::prompts().shown().isEmpty());

    // A module answering with blanks and small letters is decoded all the same.
    reader->setAddress(kNBX2);
    // Replaces the next answer of the device only. Without its blanks and in capitals it reads
    // 91010201A5, and the last byte is the value of Status.
    ASSERT_TRUE(field->AnswerOnce(kNBX2, QStringLiteral("91 01 02 01 a5")));
    ASSERT_TRUE(Run(*reader, QStringLiteral("GetStatus"), 1, error)) << error.toStdString();
    EXPECT_EQ(reader->Fields()->Item(QStringLiteral("Status"))->Value(), QStringLiteral("A5"));
}

// Reads the same field twice with a different value each time, so that the two blocks can be told
// apart.
TEST_F(ExecutionOnModem, EveryExchangeIsLoggedOnTopOfTheWindowsLog)
{
    auto reader = Reader(kNBX2);
    QWidget window;
    window.setProperty("LogControlName", QStringLiteral("txtLog"));
    auto* log = new QTextEdit(&window);
    log->setObjectName(QStringLiteral("txtLog"));
    log->setPlainText(QStringLiteral("before"));
    QString error;
    ASSERT_TRUE(Run(*reader, QStringLiteral("GetStatus"), 1, error, &window)) << error.toStdString();
    // Changes the value in the simulated device between the reads: the first answer ends in 00,
    // the second in A5.
    Hold(kNBX2, "Status", QStringLiteral("A5"));
    ASSERT_TRUE(Run(*reader, QStringLiteral("GetStatus"), 1, error, &window)) << error.toStdString();
    const QString request = QStringLiteral("11010201");
    // The later block with A5 comes first, then the one with 00, and the text the box held at the
    // start stays last.
    EXPECT_EQ(log->toPlainText(),
              Block(QStringLiteral("GetStatus"), request, QStringLiteral("91010201A5"), QString()) +
                  Block(QStringLiteral("GetStatus"), request, QStringLiteral("9101020100"), QString()) +
                  QStringLiteral("before"));

    // A window without a log box still runs the command.
    QWidget bare;
    field->ClearModemCalls();
    EXPECT_TRUE(Run(*reader, QStringLiteral("GetStatus"), 1, error, &bare));
    EXPECT_EQ(field->ModemCalls().size(), 1);
}

// A device that does not answer makes the modem report an error, which has to reach the caller and
// the log but not the reader's fields.
TEST_F(ExecutionOnModem, AModemErrorIsLoggedAndChangesNoField)
{
    auto reader = Reader(kNBX2);
    QString error;
    // A good read first, so the fields hold what the device gave before it falls silent.
    ASSERT_TRUE(Run(*reader, QStringLiteral("GetStatus"), 1, error)) << error.toStdString();
    ASSERT_TRUE(field->SetSilent(kNBX2, true));
    QWidget window;
    window.setProperty("LogControlName", QStringLiteral("txtLog"));
    auto* log = new QTextEdit(&window);
    log->setObjectName(QStringLiteral("txtLog"));
    // Holds on to the collection itself, to be compared with the one the reader has after the
    // failure.
    const auto before = reader->Fields();
    const QString status = reader->Fields()->Item(QStringLiteral("Status"))->Value();
    EXPECT_FALSE(Run(*reader, QStringLiteral("GetStatus"), 1, error, &window));
    EXPECT_EQ(error, QStringLiteral("radio communication error"));
    // The box was empty, so its whole text is this one block: the request is shown, the answer is
    // blank and the error is the modem's own wording.
    EXPECT_EQ(log->toPlainText(), Block(QStringLiteral("GetStatus"), QStringLiteral("11010201"), QString(),
                                        QStringLiteral("radio communication error")));
    // The reader must still have the same collection, not a copy with equal values; the next check
    // covers the value inside it.
    EXPECT_EQ(reader->Fields(), before);
    EXPECT_EQ(reader->Fields()->Item(QStringLiteral("Status"))->Value(), status);
    // The reader reports the failed read with the modem's time-out in the language's words.
    EXPECT_EQ(reader->ReadDataFromEquipement(nullptr, false), Text(20085) + QLatin1Char(' ') + Text(20022));
}

// Follows a polled read through to its failure. The result does not come back from the read call
// but goes to the poll master, and the error is put on the list of the poll family.
TEST_F(ExecutionOnModem, APolledAnswerThatDoesNotDecodeIsAPollingErrorAndKeepsTheSensors)
{
    auto factory = std::make_shared<testsupport::FakeObjectFactory>();
    // Has to be in place before polling starts, since the reader's poll module is taken from this
    // factory.
    mdlGlobalVars::objPollFactory(mdlGlobalVars::PollFamily::Rivlo) = factory;
    auto reader = Reader(kKEPL1);
    // A direct read fills the sensor list, so there is something the failed poll could destroy.
    ASSERT_EQ(reader->ReadDataFromEquipement(nullptr, false), QString());
    const QStringList sensors = Channels(reader->SensorList());
    ASSERT_EQ(sensors.size(), 1);
    testsupport::FakePollMaster master;
    // Set before the polled read, because that is where the outcome will be delivered.
    reader->setPollMaster(&master);
    // With true the read only starts the polling and returns the pending mark in place of a
    // result.
    ASSERT_EQ(reader->ReadDataFromEquipement(nullptr, true), EndModuleReader::kPending);
    ASSERT_EQ(factory->modules.size(), 1);
    // Plays the part of the polled module delivering its answer. The size was asserted just
    // before, as index 0 needs a module to exist.
    emit factory->modules[0]->PollingEnd(kKEPL1, QStringLiteral("A1000001"));
    // Exactly one result arrives, the text for an undecodable polled answer, and the sensors read
    // earlier are kept.
    EXPECT_EQ(master.results, QStringList{Text(30067)});
    EXPECT_EQ(Channels(reader->SensorList()), sensors);
    const colErreurs& errors = mdlGlobalVars::colPollErreurs(mdlGlobalVars::PollFamily::Rivlo);
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(errors.Item(1)->lNumErreur(), 123);
    EXPECT_EQ(errors.Item(1)->szFonction(), QStringLiteral("m_objPoll_PollingError"));
    // Only the end is compared: whatever precedes the dash, the description must close with the
    // same text the master received.
    EXPECT_TRUE(errors.Item(1)->szDescription().endsWith(QStringLiteral(" - ") + Text(30067)));
    // The error is kept on the list and passed to the master, with nothing shown on screen, as
    // polling goes on without a user's call.
    EXPECT_TRUE(display.shown.isEmpty());
    // The factory and the error list are reached through globals that outlive this test, so the
    // state is reset for the tests that follow.
    mdlGlobalVars::ResetState();
}

} // namespace
} // namespace frametest

// The KEPL and NBX2 editions of the pulse-meter reader against the simulated field: how each reads
// its inputs, pulse weights and indexes, what its field model gives, and how its commands are
// dispatched.
#include "PulseMeterFixture.h"

#include "core/mdlResources.h"
#include "core/ui/mdlScreenFunctions.h"
#include "drivers/Modari.h"
#include "frames/FrameDescription.h"
#include "model/clsModuleFinal.h"
#include "model/colFields.h"
#include "model/colMdlPulseWeight.h"
#include "model/colSensors.h"
#include "model/mdlKEPL.h"
#include "platform/ProgramFolder.h"
#include "radio/ProfileBoundWindow.h"
#include "radio/clsLorvane.h"
#include "radio/clsObjectFactory.h"
#include "radio/mdlGlobalVars.h"
#include "support/FakeObjectFactory.h"
#include "support/FakePollMaster.h"
#include "support/TestEnvironment.h"

#include <QCheckBox>
#include <QLabel>
#include <QWidget>

#include <cmath>

// The KEPL profile editor as the reader knows it: a window bound to the module's profile.
class KeplEditorWindow : public QWidget, public ProfileBoundWindow
{
    Q_OBJECT
};

namespace frametest {
namespace {

using mdlGlobalVars::PollFamily;

// Helpers shared by the edition tests. Store and Raw work on the reader's own fields, while the
// base class's Hold and Held work on the simulated module, so a test can make the two sides differ
// and see which one a command uses.
class RivloVariants : public PulseMeterTest
{
protected:
    // Puts a fake factory in the slot for this poll family, so an asynchronous read hands its poll
    // over instead of sending the last frame. The fake keeps the polls it made, and the test plays
    // the server with them.
    std::shared_ptr<testsupport::FakeObjectFactory> SwitchOn()
    {
        auto factory = std::make_shared<testsupport::FakeObjectFactory>();
        mdlGlobalVars::objPollFactory(PollFamily::Rivlo) = factory;
        return factory;
    }
    // The raw value of a field (a sub-field's binary digits) the reader's stored values gave it.
    static void Store(clsRivlo& reader, const char* id, const QString& raw)
    {
        // The assertions also check that the edition has a field of this name and that it accepts
        // the raw text. On failure they leave the helper, not the test.
        const FieldRef field = reader.Fields()->Item(QLatin1String(id));
        ASSERT_TRUE(field) << id;
        ASSERT_TRUE(field->setValue(raw)) << id;
    }
    static QString Raw(const clsRivlo& reader, const char* id)
    {
        const FieldRef field = reader.Fields()->Item(QLatin1String(id));
        return field ? field->Value() : QStringLiteral("<none>");
    }
    // The index channels the field's module holds for its first inputs.
    QStringList HeldIndexes(const QString& address, int inputs) const
    {
        // Gives the same "A=value" texts as Channels, so the two lists compare directly. With two
        // inputs it asks for IndexA and IndexB.
        QStringList channels;
        for (int i = 0; i < inputs; ++i) {
            const QString letter(QChar('A' + i));
            channels.append(letter + '=' + field->Held(address, QStringLiteral("Index") + letter));
        }
        return channels;
    }
    // What the polling server does with a raw-frame module: the frame through the modem.
    static QString PollAnswer(const clsPoll& poll)
    {
        QString error;
        // Sends the poll's frame on the poll's own path, so this exchange joins the field's record
        // like those of the reader.
        const QString answer = gLorvane().Port()->RadioExchange(poll.AddressRadio(), poll.CommandFrame(),
                                                                poll.CheminRepeteurs(), 6100, error);
        EXPECT_EQ(error, QString());
        return answer;
    }
};

// Runs each case twice from the same starting values, once synchronously and once through a poll.
// An NBX2 reader that does not know four inputs asks for the operation mode first, then the pulse
// weights, then the index command that fits the answer. A KEPL reader sends its one index command
// whatever the number of inputs.
TEST_F(RivloVariants, EachEditionReadsItsIndexesWithTheCommandOfItsInputsInBothModes)
{
    const QString operationMode = QStringLiteral("11020102E701");
    // The request for two inputs carries four two-byte groups after 04, the one for four inputs
    // eight after 08.
    const QString twoWeights = QStringLiteral("11044001410144014501");
    const QString fourWeights = QStringLiteral("110840014101420143014401450146014701");
    const struct
    {
        const char* what;
        const QString* address;
        const char* inputs; // the field module's
        // Raw binary digits: "11" is 3, and the field plus one makes four inputs.
        const char* stored; // the reader's "NbCounters" before the read ("" never read)
        QStringList frames; // the synchronous read's, the asynchronous one's without the last
        const char* pending;
        int channels;
    } cases[] = {
        {"KEPL: no input read first", &kKEPL2, "2", "", {"20"}, "GetIndex", 2},
        {"KEPL with four inputs still GetIndex", &kKEPL2, "4", "11", {"20"}, "GetIndex", 2},
        {"NBX2 never read", &kNBX2, "4", "", {operationMode, fourWeights, "21"}, "GetGlobalIndex", 4},
        {"NBX2 with four inputs known", &kNBX2, "4", "11", {fourWeights, "21"}, "GetGlobalIndex", 4},
        {"NBX2 with two inputs", &kNBX2, "2", "", {operationMode, twoWeights, "20"}, "GetIndex", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Hold(*c.address, "NbCounters", QLatin1String(c.inputs));
        auto reader = Reader(*c.address);
        // Sets what the reader believes, apart from what the module holds. In the last case the
        // empty value makes it ask, and the module's "2" then leads to command 20 and not 21.
        Store(*reader, "NbCounters", QLatin1String(c.stored));
        field->ClearModemCalls();
        EXPECT_EQ(reader->ReadDataFromEquipement(nullptr, false), QString());
        EXPECT_EQ(Frames(), c.frames);
        // The channels must match the module's own memory, in input order, and there must be no
        // more of them than the case expects.
        EXPECT_EQ(Channels(reader->SensorList()), HeldIndexes(*c.address, c.channels));
        for (const QString& call : ModemCalls())
            EXPECT_EQ(call, QStringLiteral("RadioExchange(path='") + reader->CheminRepeteurs() + "')");

        // Handed to the polling server as a raw-frame poll; its answer decodes into the sensors.
        mdlGlobalVars::ResetState();
        auto factory = SwitchOn();
        // A fresh reader is needed because the first one has learned the number of inputs and
        // would skip the preliminary frames.
        auto later = Reader(*c.address);
        Store(*later, "NbCounters", QLatin1String(c.stored));
        testsupport::FakePollMaster master;
        later->setPollMaster(&master);
        field->ClearModemCalls();
        EXPECT_EQ(later->ReadDataFromEquipement(nullptr, true), EndModuleReader::kPending);
        // The frames before the index command are still sent at once; the poll takes the last one.
        // Three expected frames leave two here, and a lone "20" leaves none.
        EXPECT_EQ(Frames(), c.frames.mid(0, c.frames.size() - 1));
        ASSERT_EQ(factory->modules.size(), 1);
        const auto poll = factory->modules[0];
        EXPECT_EQ(poll->ModuleType(), asyncModari);
        EXPECT_EQ(poll->CommandFrame(), c.frames.last());
        EXPECT_EQ(poll->CheminRepeteurs(), later->CheminRepeteurs());
        EXPECT_EQ(later->PendingCommand(), QLatin1String(c.pending));
        // PollAnswer sends the frame and its answer is then delivered by signal, as from the
        // server. The single empty text in the master's results means the read ended without an
        // error.
        emit poll->PollingEnd(*c.address, PollAnswer(*poll));
        EXPECT_EQ(master.results, QStringList{QString()});
        EXPECT_EQ(Channels(later->SensorList()), HeldIndexes(*c.address, c.channels));
        mdlGlobalVars::ResetState();
    }
    EXPECT_TRUE(display.shown.isEmpty());
}

// The raw digits are read as a binary number and one is added: "01" gives 2 and "11" gives 4. With
// KEPL profile 02 the result is cut to two, so "10" gives 3 and then 2. An empty field gives 0,
// which means not known, while "00" is a valid single input.
TEST_F(RivloVariants, TheNumberOfInputsIsTheFieldPlusOneAndAtMostTwoOnAKEPLEncoder)
{
    const struct
    {
        const QString* address;
        const char* profileCode;
        const char* raw; // "NbCounters", binary digits
        quint8 inputs;
    } cases[] = {
        {&kNBX2, "", "11", 4},    {&kNBX2, "", "01", 2},    {&kNBX2, "", "00", 1},
        {&kNBX2, "", "", 0},      {&kKEPL2, "01", "11", 4}, {&kKEPL2, "02", "11", 2},
        {&kKEPL2, "02", "10", 2}, {&kKEPL2, "02", "00", 1}, {&kKEPL2, "02", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.profileCode) + "/" + c.raw);
        // The profile goes on the shared record before the reader is made, because the reader's
        // fields are built for that profile.
        Module(*c.address)->strProfile = QLatin1String(c.profileCode);
        auto reader = Reader(*c.address);
        Store(*reader, "NbCounters", QLatin1String(c.raw));
        EXPECT_EQ(reader->NbCounters(), c.inputs);
        EXPECT_EQ(reader->NbCountersOK(), c.inputs != 0);
    }
}

// The list ends at the first empty unit, even when later inputs have one: with UnitC empty, the
// unit stored for D is ignored and A and B remain. The list and its OK flag are separate results:
// unit 14 keeps all four weights but turns the flag off, and an empty UnitA gives an empty list
// that is not OK.
TEST_F(RivloVariants, PulseWeightsStopAtTheFirstInputWithoutAUnit)
{
    const struct
    {
        const char* what;
        const QString* address;
        const char* profileCode;
        QStringList units; // raw "UnitA".. "UnitD"
        QStringList weights;
        qint32 moduleType;
        bool ok;
        // Rows that leave this out store pulse weights; the last row turns it off to show that an
        // encoder does without them.
        bool values = true; // "ValueA".. hold a pulse weight
    } cases[] = {
        {"all four", &kNBX2, "", {"03", "04", "05", "06"}, {"A", "B", "C", "D"}, 3, true},
        {"an empty UnitC", &kNBX2, "", {"03", "04", "", "06"}, {"A", "B"}, 3, true},
        {"an empty UnitA", &kNBX2, "", {"", "04", "05", "06"}, {}, 3, false},
        {"a unit never read", &kNBX2, "", {"14", "04", "05", "06"}, {"A", "B", "C", "D"}, 3, false},
        {"KEPL pulses", &kKEPL2, "01", {"03", "04", "05", "06"}, {"A", "B", "C", "D"}, 1, true},
        {"KEPL encoders: two inputs", &kKEPL2, "02", {"03", "04"}, {"A", "B"}, 2, true},
        {"KEPL encoders without a pulse weight", &kKEPL2, "02", {"03", "04"}, {"A", "B"}, 2, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Module(*c.address)->strProfile = QLatin1String(c.profileCode);
        auto reader = Reader(*c.address);
        // Four inputs are stored in every case. The encoder rows still end with two weights,
        // because that profile is limited to two inputs.
        Store(*reader, "NbCounters", QStringLiteral("11"));
        for (int i = 0; i < c.units.size(); ++i) {
            const QByteArray letter(1, char('A' + i));
            // The joined name is a temporary that lives until the call returns, so the pointer
            // taken from it stays valid inside Store.
            Store(*reader, ("Unit" + letter).constData(), c.units[i]);
            if (c.values)
                Store(*reader, ("Value" + letter).constData(),
                      QStringLiteral("%1").arg(i + 1, 2, 10, QChar('0')));
        }
        // The weights count from 1 while the case's units count from 0, hence the "- 1" in the
        // letter and in the unit lookup. Weight 1 is input A with units[0].
        const auto weights = reader->PulseWeights();
        QStringList letters;
        for (int i = 1; i <= weights->Count(); ++i) {
            const PulseWeightRef weight = weights->ItemAt(i);
            letters.append(QString(QChar('A' + i - 1)));
            EXPECT_EQ(weight->ModuleType, c.moduleType);
            const uint unit = c.units[i - 1].toUInt(nullptr, 16);
            EXPECT_EQ(weight->Unit, unit);
            // Unit 03 gives 10^(3 - 6) = 0.001 and unit 04 gives 0.01. The cast to int matters: in
            // unsigned arithmetic 3 - 6 would wrap to a huge number.
            if (c.moduleType == 2)
                // an encoder's index counts 10^(unit - 6) m³, whatever its meter's pulse weight
                EXPECT_DOUBLE_EQ(weight->ValueToShow(), std::pow(10.0, int(unit) - 6));
            else
                EXPECT_EQ(weight->Value, i);
            // The same weight must also be found by its input letter.
            EXPECT_TRUE(weights->Item(letters.last()));
        }
        EXPECT_EQ(letters, c.weights);
        EXPECT_EQ(reader->PulseWeightsOK(), c.ok);
    }
}

// Shows the two directions between window and module. A set command takes the ticked boxes into
// the fields before it builds the frame; a get command leaves the window unread and writes the
// module's answer over it.
TEST_F(RivloVariants, ASetCommandSendsTheWindowsValuesAGetCommandDoesNotReadThem)
{
    auto reader = Reader(kNBX2);
    QString error;
    // Reading first gives the fields the module's present configuration, 00, so the change to 02
    // later can come from nothing but the ticked box.
    ASSERT_TRUE(reader->Execute(QStringLiteral("GetAlarmConfiguration"), error)) << error.toStdString();
    ASSERT_EQ(Raw(*reader, "AlarmConfiguration"), QStringLiteral("00"));

    QWidget window;
    // The boxes belong to the window, which deletes them when it leaves scope.
    auto* battery = new QCheckBox(&window);
    battery->setObjectName(QStringLiteral("chkBatteryLife"));
    // The tag ties the box to a field of the reader; the object name plays no part in the checks
    // here.
    battery->setProperty(mdlScreenFunctions::kTagProperty, QStringLiteral("<id pulse='AlarmBatteryLife'/>"));
    auto* lowBattery = new QCheckBox(&window);
    lowBattery->setObjectName(QStringLiteral("chkLowBattery"));
    lowBattery->setProperty(mdlScreenFunctions::kTagProperty, QStringLiteral("<id pulse='BatteryLife'/>"));

    // The set command: the box the user ticked goes out and the module keeps it.
    battery->setChecked(true);
    field->ClearModemCalls();
    ASSERT_TRUE(reader->Execute(QStringLiteral("SetAlarmConfiguration"), error, &window))
        << error.toStdString();
    ASSERT_EQ(Frames().size(), 1);
    EXPECT_TRUE(Frames()[0].startsWith(QStringLiteral("1206") + QStringLiteral("200102")))
        << Frames()[0].toStdString();
    // One ticked box changes one bit of the whole configuration: 00 becomes 02 in the module, and
    // the sub-field reads 1.
    EXPECT_EQ(Held(kNBX2, "AlarmConfiguration"), QStringLiteral("02"));
    EXPECT_EQ(Raw(*reader, "AlarmBatteryLife"), QStringLiteral("1"));

    // The get command: the status box ticked by the user is not read; the module's status shows.
    lowBattery->setChecked(true);
    field->ClearModemCalls();
    ASSERT_TRUE(reader->Execute(QStringLiteral("GetStatus"), error, &window)) << error.toStdString();
    EXPECT_EQ(Frames(), QStringList{QStringLiteral("11010201")});
    EXPECT_EQ(Raw(*reader, "BatteryLife"), QStringLiteral("0"));
    EXPECT_FALSE(lowBattery->isChecked());
    // The recording was not cleared between commands, so this also proves that each of the three
    // stored its values once, in the order they ran.
    EXPECT_EQ(editions.summaries(), (QStringList{"UpdateDBValuesFromFieldsCollection(GetAlarmConfiguration)",
                                                 "UpdateDBValuesFromFieldsCollection(SetAlarmConfiguration)",
                                                 "UpdateDBValuesFromFieldsCollection(GetStatus)"}));
    EXPECT_TRUE(display.shown.isEmpty());
}

// Log commands go to the edition's reader and, once it succeeds, their values are stored. The KEPL
// rows with an empty call list are refused before a reader runs, so nothing is stored for them
// either.
TEST_F(RivloVariants, TheEditionsLogReadersTakeTheirCommandsAndKEPLHasNoBackflow)
{
    const struct
    {
        const QString* address;
        const char* command;
        bool result;
        QStringList calls;
    } cases[] = {
        {&kKEPL2, "GetReverseLeakByEvents", false, {}},
        {&kKEPL2, "GetReverseLeakByMonthlyFlag", false, {}},
        {&kNBX2,
         "GetReverseLeakByEvents",
         true,
         {"RunReader(GetReverseLeakByEvents)", "UpdateDBValuesFromFieldsCollection(GetReverseLeakByEvents)"}},
        {&kNBX2,
         "GetReverseLeakByMonthlyFlag",
         true,
         {"RunReader(GetReverseLeakByMonthlyFlag)",
          "UpdateDBValuesFromFieldsCollection(GetReverseLeakByMonthlyFlag)"}},
        {&kKEPL2,
         "GetDataLog",
         true,
         {"RunReader(GetDataLog)", "UpdateDBValuesFromFieldsCollection(GetDataLog)"}},
        {&kNBX2,
         "GetExtendedIndex",
         true,
         {"RunReader(GetExtendedIndex)", "UpdateDBValuesFromFieldsCollection(GetExtendedIndex)"}},
        {&kKEPL2,
         "GetLeakEvents",
         true,
         {"RunReader(GetLeakEvents)", "UpdateDBValuesFromFieldsCollection(GetLeakEvents)"}},
    };
    QWidget editor;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        auto reader = Reader(*c.address);
        field->ClearModemCalls();
        // Text left from an earlier call must not make Execute fail, unlike GetFunctionFrame,
        // which refuses when text is already standing.
        QString error = QStringLiteral("left over");
        EXPECT_EQ(reader->Execute(QLatin1String(c.command), error, &editor), c.result);
        EXPECT_EQ(editions.summaries(), c.calls);
        if (!c.calls.isEmpty()) {
            // The first call is the reader's run, and it must carry the edition that matches the
            // module's address and the window given to Execute.
            EXPECT_EQ(editions.calls[0].edition,
                      mdlKEPL::isKEPL(*c.address) ? FrameEdition::KEPL : FrameEdition::NBX2);
            EXPECT_EQ(editions.calls[0].window, &editor);
            EXPECT_NE(editions.calls[0].fields, reader->Fields()); // the working copy
        }
        // The readers exchange by themselves; nothing went through the engine here.
        EXPECT_TRUE(field->ModemCalls().isEmpty());
    }
    // A reader that fails leaves its text; nothing is stored.
    auto reader = Reader(kNBX2);
    // From here on the fake's log readers fail. The setting ends with this test, as the framework
    // builds a new fixture object for each one.
    editions.readerResult = false;
    editions.readerError = QStringLiteral("Unexpected error");
    QString error;
    EXPECT_FALSE(reader->Execute(QStringLiteral("GetDataLog"), error, &editor));
    EXPECT_EQ(error, QStringLiteral("Unexpected error"));
    EXPECT_EQ(editions.summaries(), QStringList{"RunReader(GetDataLog)"});
}

// On an NBX2 module one command becomes two exchanges, low leaks first. The second goes out only
// if the first is answered, and the values are stored once, after both.
TEST_F(RivloVariants, FourInputLeaksOfAnNBX2ModuleAreItsLowLeakThenItsHighLeak)
{
    auto reader = Reader(kNBX2);
    QString error;
    // Both groups are read first because a set command writes back the inputs that were not
    // changed as well; they need the module's own values.
    ASSERT_TRUE(reader->Execute(QStringLiteral("GetFourInputsLowLeak"), error)) << error.toStdString();
    ASSERT_TRUE(reader->Execute(QStringLiteral("GetFourInputsHighLeak"), error)) << error.toStdString();
    Store(*reader, "LowLeakC", QStringLiteral("2A"));
    Store(*reader, "HighLeakD", QStringLiteral("0102"));
    editions.calls.clear();
    field->ClearModemCalls();
    ASSERT_TRUE(reader->Execute(QStringLiteral("SetFourInputsLeaks"), error)) << error.toStdString();
    const QStringList frames = Frames();
    // Must be fatal, since both frames are indexed below.
    ASSERT_EQ(frames.size(), 2);
    // The field's time between measures (0F) and input A's low leak (02) are written back.
    EXPECT_TRUE(frames[0].startsWith(QStringLiteral("12090F010F"
                                                    "180102")))
        << frames[0].toStdString();
    // In these frames a value follows a byte giving its length: 01 before the single byte 2A, and
    // 02 before the two bytes of a high leak.
    EXPECT_TRUE(frames[0].contains(QStringLiteral("1A012A"))) << frames[0].toStdString();
    // The field's time between measures (0F) and input A's high leak (500, F401) are written back.
    EXPECT_TRUE(frames[1].startsWith(QStringLiteral("12090F010F"
                                                    "1002F401")))
        << frames[1].toStdString();
    // The high-leak value travels low byte first to this edition.
    EXPECT_TRUE(frames[1].contains(QStringLiteral("13020201"))) << frames[1].toStdString();
    EXPECT_EQ(Held(kNBX2, "LowLeakC"), QStringLiteral("2A"));
    // The field was given 0102 and the module holds 0201, the same number with its low byte first.
    EXPECT_EQ(Held(kNBX2, "HighLeakD"), QStringLiteral("0201"));
    EXPECT_EQ(editions.summaries(), QStringList{"UpdateDBValuesFromFieldsCollection(SetFourInputsLeaks)"});

    // A low leak the module does not answer keeps the high one from going out.
    ASSERT_TRUE(field->SetSilent(kNBX2, true));
    field->ClearModemCalls();
    editions.calls.clear();
    // Has an OK ready for a message box, so the failed exchange does not leave the test waiting
    // for a user.
    testsupport::prompts().answerMsgBox(platform::vbOK);
    EXPECT_FALSE(reader->Execute(QStringLiteral("SetFourInputsLeaks"), error));
    EXPECT_EQ(error, QStringLiteral("radio communication error"));
    // The one frame is the unanswered low leak. With the command failed, nothing is stored.
    EXPECT_EQ(Frames().size(), 1);
    EXPECT_TRUE(editions.calls.isEmpty());

    // Another edition sends the command of that name.
    auto kepl = Reader(kKEPL2);
    // The silence was set for the NBX2 address, so this module still answers. Its leaks are read
    // first, then a single frame carries the new ones.
    ASSERT_TRUE(kepl->Execute(QStringLiteral("GetFourInputsLeaks"), error)) << error.toStdString();
    field->ClearModemCalls();
    ASSERT_TRUE(kepl->Execute(QStringLiteral("SetFourInputsLeaks"), error)) << error.toStdString();
    ASSERT_EQ(Frames().size(), 1);
    EXPECT_TRUE(Frames()[0].startsWith(QStringLiteral("1208") + QStringLiteral("120200")))
        << Frames()[0].toStdString();
}

// The module reports another profile than its record. The reader then saves the new one, replaces
// its fields with those of the encoder and prepares the window, all within one GetProfile. When
// the reported profile equals the record's, none of this happens.
TEST_F(RivloVariants, AProfileByteChangedFromPulsesSavesTheRecordOnceAndRebuildsTheEncoderFields)
{
    const auto module = Module(kKEPL2);
    // The record must say pulse before the reader is made, so that the reader starts with the
    // pulse fields and has something to replace.
    module->strProfile = QStringLiteral("01");
    auto reader = Reader(kKEPL2);
    ASSERT_EQ(reader->GetModuleProfile(), QStringLiteral("pulse"));
    ASSERT_TRUE(reader->Fields()->Item(QStringLiteral("PulseUnit")));
    Hold(kKEPL2, "Profile", QStringLiteral("02"));

    KeplEditorWindow editor;
    auto* caption = new QLabel(&editor);
    caption->setObjectName(QStringLiteral("lblEncoderUnit"));
    // The tag names its field under the encoder type, so the caption gets its text once the window
    // is prepared for encoder fields.
    caption->setProperty(mdlScreenFunctions::kTagProperty, QStringLiteral("<id encoder='EncoderUnit'/>"));
    QString error;
    ASSERT_TRUE(reader->Execute(QStringLiteral("GetProfile"), error, &editor)) << error.toStdString();

    EXPECT_EQ(module->strProfile, QStringLiteral("02"));
    // Asks the table itself, because the record in memory would show 02 even if nothing had been
    // saved.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT MFX_PROFILE FROM MODULES_FINAUX WHERE MFX_EQP_ID = ?"),
                     {Param(adInteger, module->lngEquipementId)})
                  .toString(),
              QStringLiteral("02"));
    EXPECT_EQ(reader->GetModuleProfile(), QStringLiteral("encoder"));
    EXPECT_EQ(reader->Fields()->ModuleType, QStringLiteral("encoder"));
    EXPECT_TRUE(reader->Fields()->Item(QStringLiteral("EncoderUnit")));
    EXPECT_FALSE(reader->Fields()->Item(QStringLiteral("PulseUnit")));
    EXPECT_EQ(Raw(*reader, "Profile"), QStringLiteral("02"));
    // The module's operation mode: its two inputs.
    EXPECT_EQ(Raw(*reader, "OperationMode"), QStringLiteral("0001"));
    EXPECT_EQ(reader->NbCounters(), 2);
    // The editor was prepared for the encoder fields.
    EXPECT_EQ(caption->text(), QStringLiteral("Encoder unit"));
    // The fields were rebuilt once from the stored values, then the command's values stored.
    EXPECT_EQ(editions.summaries(),
              (QStringList{"UpdateFieldsValuesFromDB", "UpdateDBValuesFromFieldsCollection(GetProfile)"}));

    // The same profile again: nothing saved, nothing rebuilt.
    editions.calls.clear();
    // Marks the row behind the reader's back. The record in memory still says 02, like the module,
    // so a needless save would show by replacing "xx".
    Exec(QStringLiteral("UPDATE MODULES_FINAUX SET MFX_PROFILE = 'xx' WHERE MFX_EQP_ID = ?"),
         {Param(adInteger, module->lngEquipementId)});
    ASSERT_TRUE(reader->Execute(QStringLiteral("GetProfile"), error)) << error.toStdString();
    EXPECT_EQ(editions.summaries(), QStringList{"UpdateDBValuesFromFieldsCollection(GetProfile)"});
    EXPECT_EQ(Scalar(QStringLiteral("SELECT MFX_PROFILE FROM MODULES_FINAUX WHERE MFX_EQP_ID = ?"),
                     {Param(adInteger, module->lngEquipementId)})
                  .toString(),
              QStringLiteral("xx"));
    EXPECT_TRUE(display.shown.isEmpty());
}

// The thresholds come from the leak fields A to D and not from the number of inputs: the module is
// set to two, yet both lists have four entries. Raw bytes become decimal text, so 2C01 is read as
// 012C, which is 300, and 07 becomes "7".
TEST_F(RivloVariants, AnEditionsThresholdsAreItsFourLeakFields)
{
    Hold(kNBX2, "NbCounters", QStringLiteral("2"));
    auto reader = Reader(kNBX2);
    QString error;
    Hold(kNBX2, "HighLeakB", QStringLiteral("2C01")); // 300, low byte first
    Hold(kNBX2, "LowLeakD", QStringLiteral("07"));
    ASSERT_TRUE(reader->Execute(QStringLiteral("GetFourInputsHighLeak"), error)) << error.toStdString();
    ASSERT_TRUE(reader->Execute(QStringLiteral("GetFourInputsLowLeak"), error)) << error.toStdString();
    const auto high = reader->HighThreshold();
    ASSERT_EQ(high->Count(), 4);
    EXPECT_EQ(*high->Item(QStringLiteral("A")), QStringLiteral("500")) << "the field's F401, low byte first";
    EXPECT_EQ(*high->Item(QStringLiteral("B")), QStringLiteral("300"));
    const auto low = reader->LowThreshold();
    ASSERT_EQ(low->Count(), 4);
    EXPECT_EQ(*low->Item(QStringLiteral("D")), QStringLiteral("7"));
    // A plain module keeps the lists it was given.
    clsRivlo plain;
    plain.setModuleFinal(Module(kPlain2));
    auto given = std::make_shared<EndModuleReader::ThresholdTexts>();
    given->Add(QStringLiteral("12"), QStringLiteral("A"));
    plain.setHighThreshold(given);
    // Compares the pointers: the very list that was set comes back, not a copy of it.
    EXPECT_EQ(plain.HighThreshold(), given);
}

// A plain module initialises successfully without having edition fields, so a true result from
// InitFields does not mean that Fields is set. Asking for its module profile gives an empty text
// and reports error 654 through the optional argument.
TEST_F(RivloVariants, FramesOfAPlainModuleComeFromItsOwnFileAndItsProfileIsAnError)
{
    clsRivlo plain;
    plain.setModuleFinal(Module(kPlain2));
    EXPECT_TRUE(plain.InitFields());
    EXPECT_TRUE(plain.ConfigXML_Path().endsWith(QStringLiteral("/rivlo.xml")));
    EXPECT_FALSE(plain.Fields());
    EXPECT_EQ(plain.GetProfile(), QString());
    vb::Err err;
    EXPECT_EQ(plain.GetModuleProfile(&err), QString());
    EXPECT_EQ(err.number, 654);
    EXPECT_EQ(err.description, Text(30002));
    EXPECT_FALSE(plain.isKEPLPulse());
    EXPECT_FALSE(plain.isKEPLEncoder());

    // An edition's profile byte and its request frames without sending.
    auto reader = Reader(kKEPL2);
    EXPECT_EQ(reader->GetProfile(), QStringLiteral("01"));
    EXPECT_TRUE(reader->ConfigXML_Path().endsWith(QStringLiteral("/rivloKEPL.xml")));
    QString frame;
    QString error;
    // Builds the request without sending it; the last check of the test confirms that the modem
    // was not used.
    EXPECT_TRUE(reader->GetFunctionFrame(QStringLiteral("GetStatus"), frame, error));
    EXPECT_EQ(frame, QStringLiteral("11010201"));
    // A text already standing fails the call even though the frame could be built.
    error = QStringLiteral("earlier");
    EXPECT_FALSE(reader->GetFunctionFrame(QStringLiteral("GetStatus"), frame, error));
    // The standing text has to go first, or the next call would fail because of it and not because
    // of the unknown command.
    error.clear();
    EXPECT_FALSE(reader->GetFunctionFrame(QStringLiteral("NoSuchCommand"), frame, error));
    EXPECT_EQ(error, Text(30072));
    EXPECT_TRUE(field->ModemCalls().isEmpty());
}

// A broken edition file does not make InitFields fail: it shows one message, returns true and
// leaves the reader without fields. The reader must still be usable, with 0 inputs and an empty
// weight list instead of a null one.
TEST_F(RivloVariants, AnEditionFileThatDoesNotLoadIsShownOnceAndLeavesNoFields)
{
    const QString path = platform::programFile(QStringLiteral("rivloNBX2.xml"));
    // The root element is never closed, so the text is not well-formed XML.
    testsupport::writeFile(path, QByteArrayLiteral("<rivlo>"));
    // Without this a description loaded earlier could be used again and the broken file would not
    // be read.
    frames::ForgetFrameDescriptions();
    // Made by hand because the fixture's Reader clears the recorded edition calls, and the request
    // for stored values is checked below.
    clsRivlo reader;
    reader.setModuleFinal(Module(kNBX2));
    testsupport::prompts().answerMsgBox(platform::vbOK);
    EXPECT_TRUE(reader.InitFields());
    ASSERT_EQ(testsupport::prompts().messages(),
              QStringList{mdlResources::GetResString(30003, {QStringLiteral("%XML_Path%")}, {path})});
    EXPECT_FALSE(reader.Fields());
    // The stored values were still asked for.
    EXPECT_EQ(editions.summaries(), QStringList{"UpdateFieldsValuesFromDB"});
    EXPECT_EQ(reader.NbCounters(), 0);
    EXPECT_TRUE(reader.PulseWeights()->Count() == 0);
}

} // namespace
} // namespace frametest

#include "RivloVariantsTest.moc"

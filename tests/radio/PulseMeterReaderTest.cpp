/*
 * Checks how clsRivlo reads a pulse-meter module, directly or through the polling server, and what
 * it returns, records or shows when a read stops. A direct read asks for the operating mode, the
 * pulse weights and the indexes in that order, then fills the sensor list. An asynchronous read
 * makes the first two exchanges, hands the module to the factory in the family's slot and returns
 * kPending; the indexes arrive later through the signals of PollObject. The tests set the module's
 * values through field, follow the exchanges in scripted and look for error windows in display.
 */
#include "ReaderFixture.h"

#include "database/mdlDatabaseFunctionsResults.h"
#include "model/clsMdlOperationMode.h"
#include "model/clsModuleFinal.h"
#include "model/clsModuleProfile.h"
#include "model/clsResult.h"
#include "model/clsResultList.h"
#include "model/colMdlPulseWeight.h"
#include "model/mdlKEPL.h"
#include "platform/SystemLocale.h"
#include "radio/PulseMeterView.h"
#include "radio/ReadingWindow.h"
#include "radio/clsRivlo.h"
#include "support/FakeActivityBar.h"
#include "support/FakeObjectFactory.h"
#include "support/FakePollMaster.h"

#include <QObject>
#include <QScopeGuard>

namespace radiotest {
namespace {

namespace db = mdlDatabaseFunctions;
using mdlGlobalVars::PollFamily;

const QString kRivlo1 = QStringLiteral("00052A100007"); // one input

// A pulse-meter device view: the counters it was told to hide.
class CounterView : public QObject, public PulseMeterView, public ReadingWindow
{
public:
    // The order of the calls is kept, so a test can compare the whole list and not just its
    // content.
    void HideCounter(int index) override { hidden.append(index); }
    bool SetInFormXMLValues() override { return true; }
    QObject* BoundControls() override { return this; }
    PulseMeterView* PulseMeter() override { return this; }
    QList<int> hidden;
};

// The view of another family.
class OtherView : public QObject, public ReadingWindow
{
public:
    // PulseMeter is not overridden here, so the reader has to cope with what the base class
    // answers.
    QObject* BoundControls() override { return this; }
};

class PulseMeterReader : public ReaderTest
{
protected:
    std::unique_ptr<clsRivlo> Reader(const QString& address) { return MakeReader<clsRivlo>(address); }
    // An asynchronous read needs a factory in the Rivlo slot. Calling this again replaces it with
    // a new one that has no modules yet, so it belongs after any ResetState, which empties the
    // slot.
    std::shared_ptr<testsupport::FakeObjectFactory> SwitchOn()
    {
        auto factory = std::make_shared<testsupport::FakeObjectFactory>();
        mdlGlobalVars::objPollFactory(PollFamily::Rivlo) = factory;
        return factory;
    }
    void Hold(const QString& address, const char* name, const QString& value)
    {
        // A failed ASSERT leaves this helper only; the test that called it goes on with the old
        // value. A value that is set stays with the module until it is set again, which matters in
        // the loops over cases below.
        ASSERT_TRUE(field->SetHeld(address, QLatin1String(name), value));
    }
    QString Held(const QString& address, const char* name) const
    {
        return field->Held(address, QLatin1String(name));
    }
    // The text of a read that stopped without a message of its own: text 20085, a space, then text
    // 20022.
    QString NotReady() const { return Text(20085) + QLatin1Char(' ') + Text(20022); }
};

} // namespace

TEST(PulseMeterEditions, TheDeviceTypeCodeTellsTheEdition)
{
    const struct
    {
        // The number beside an address is its third and fourth digits read as hexadecimal: 50
        // gives 5 * 16 = 80 and 4B gives 4 * 16 + 11 = 75. Those digits are not enough alone: 16
        // makes a Rivlo in 00162A100001 but not in the temporary address 011699000001. The flags
        // can overlap, as for 80, which is both KEPL and Rivlo.
        const char* address;
        bool kepl, nbx2, rivlo;
    } cases[] = {
        {"00502A100001", true, false, true},   // 80
        {"00512A100001", true, false, true},   // 81
        {"00562A100001", true, false, false},  // 86
        {"00602A100001", false, true, true},   // 96
        {"00612A100001", false, true, false},  // 97
        {"00652A100001", false, true, false},  // 101
        {"00662A100001", false, true, false},  // 102
        {"00052A100001", false, false, true},  // 5
        {"00162A100001", false, false, true},  // 22
        {"00302A100001", false, false, true},  // 48
        {"00342A100001", false, false, true},  // 52
        {"004B2A100001", false, false, true},  // 75
        {"00672A100001", false, false, true},  // 103
        {"00192A100001", false, false, false}, // a temperature module
        {"011699000001", false, false, false}, // a temporary address
        {"", false, false, false},
    };
    for (const auto& c : cases) {
        const QString address = QLatin1String(c.address);
        EXPECT_EQ(mdlKEPL::isKEPL(address), c.kepl) << c.address;
        EXPECT_EQ(mdlKEPL::isNBX2(address), c.nbx2) << c.address;
        EXPECT_EQ(mdlKEPL::isRivlo(address), c.rivlo) << c.address;
        clsRivlo reader;
        // The address is all the reader gets, so its answers cannot depend on a module having been
        // read.
        reader.setAddress(address);
        EXPECT_EQ(reader.isKEPL(), c.kepl) << c.address;
        EXPECT_EQ(reader.isNBX2(), c.nbx2) << c.address;
        EXPECT_EQ(reader.SupportsTraming(), c.kepl || c.nbx2) << c.address;
    }
}

TEST_F(PulseMeterReader, TheNumberOfInputsChoosesTheReadsAndTheModuleType)
{
    const struct
    {
        const QString* address;
        // Three inputs take the same path as four, with the four-input weights, the global index
        // and asyncRivlo2. Two inputs take the shorter reads and asyncRivlo.
        qint32 inputs;
        QStringList operations;
        asyncModuleType moduleType;
    } cases[] = {
        {&kRivlo4, 3, {"GetOperationMode", "GetFourInputsPulseWeight", "GetGlobalIndex"}, asyncRivlo2},
        {&kRivlo4, 4, {"GetOperationMode", "GetFourInputsPulseWeight", "GetGlobalIndex"}, asyncRivlo2},
        {&kRivlo2, 2, {"GetOperationMode", "GetPulseWeight", "GetIndex"}, asyncRivlo},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.inputs);
        Hold(*c.address, "NbCounters", QString::number(c.inputs));
        scripted->exchanges.clear();
        auto reader = Reader(*c.address);
        testsupport::FakeActivityBar bar;
        EXPECT_EQ(reader->ReadDataFromEquipement(&bar, false), QString());
        EXPECT_EQ(scripted->exchanges, c.operations);
        EXPECT_EQ(reader->NbCounters(), c.inputs);
        // The bar has to end full whichever path was taken, so its maximum must match the steps
        // that are really made.
        EXPECT_EQ(bar.Value(), bar.Max());
        // every input the module has is read; one it does not have gives no reading
        QStringList channels;
        // The expected entries are built as Channels gives them, a letter and its value. With 3
        // inputs the loop yields A, B and C, so a reading for D would fail the comparison.
        for (int i = 0; i < c.inputs; ++i) {
            const QString letter(QChar('A' + i));
            channels.append(letter + '=' + Held(*c.address, ("Index" + letter).toLatin1().constData()));
        }
        EXPECT_EQ(Channels(reader->SensorList()), channels);

        // asynchronously: the inputs and weights are read again by a new reader, then handed over
        mdlGlobalVars::ResetState();
        // Switched on after the reset, which would otherwise empty the slot again and leave the
        // read nowhere to hand the module to.
        auto factory = SwitchOn();
        auto later = Reader(*c.address);
        scripted->exchanges.clear();
        EXPECT_EQ(later->ReadDataFromEquipement(nullptr, true), EndModuleReader::kPending);
        // The first two operations are the mode and the weights. The index read is missing because
        // the polling server does it.
        EXPECT_EQ(scripted->exchanges, c.operations.mid(0, 2));
        ASSERT_EQ(factory->modules.size(), 1);
        EXPECT_EQ(factory->modules[0]->ModuleType(), c.moduleType);
        EXPECT_EQ(factory->modules[0]->CheminRepeteurs(), later->CheminRepeteurs());
        EXPECT_EQ(factory->modules[0]->CommandFrame(), QString());
    }
}

TEST_F(PulseMeterReader, IndexAnswersBecomeSensorsInputByInput)
{
    const struct
    {
        const char* what;
        const QString* address;
        // An index of 4294967295, the largest 32-bit value, means that there is no count, so the
        // input gets no sensor. "No Sensor" on A or C drops that input alone, while on B of a
        // four-input module it drops C and D as well: only A=1 is left.
        QList<QPair<const char*, const char*>> held;
        QStringList channels;
    } cases[] = {
        {"an input without count", &kRivlo2, {{"IndexA", "17"}, {"IndexB", "4294967295"}}, {"A=17"}},
        {"no sensor on A", &kRivlo2, {{"IndexA", "No Sensor"}, {"IndexB", "5"}}, {"B=5"}},
        {"no sensor on B",
         &kRivlo4,
         {{"IndexA", "1"}, {"IndexB", "No Sensor"}, {"IndexC", "3"}, {"IndexD", "4"}},
         {"A=1"}},
        {"no sensor on C",
         &kRivlo4,
         {{"IndexA", "1"}, {"IndexB", "2"}, {"IndexC", "No Sensor"}, {"IndexD", "4"}},
         {"A=1", "B=2", "D=4"}},
        {"a one-input module", &kRivlo1, {{"IndexA", "45012"}}, {"A=45012"}},
        {"a module answering for inputs it lacks",
         &kRivlo4,
         {{"NbCounters", "3"}, {"IndexA", "1"}, {"IndexB", "2"}, {"IndexC", "3"}, {"IndexD", "4"}},
         {"A=1", "B=2", "C=3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Values carry over from case to case, so each case sets every index it relies on. The
        // case with three inputs has to stay the last one for kRivlo4, since nothing sets
        // NbCounters back and a four-input case after it would find three.
        for (const auto& [name, value] : c.held)
            Hold(*c.address, name, QLatin1String(value));
        auto reader = Reader(*c.address);
        EXPECT_EQ(reader->ReadDataFromEquipement(nullptr, false), QString());
        EXPECT_EQ(Channels(reader->SensorList()), c.channels);
    }
    EXPECT_TRUE(display.shown.isEmpty());
}

TEST_F(PulseMeterReader, AUnitTheProgramDoesNotUseEndsTheReadWithItsMessage)
{
    // Unit 10 is accepted and 11 is refused, so the pair marks the upper edge of what the program
    // uses.
    for (const char* unit : {"10", "11"}) {
        SCOPED_TRACE(unit);
        testsupport::prompts().clear();
        Hold(kRivlo2, "UnitB", QLatin1String(unit));
        scripted->exchanges.clear();
        auto reader = Reader(kRivlo2);
        QString error;
        const bool used = QLatin1String(unit) == QLatin1String("10");
        EXPECT_EQ(reader->ReadDataFromEquipement(nullptr, false), used ? QString() : NotReady());
        // The index exchange is made only when the units are usable; a refused unit ends the read
        // before it.
        EXPECT_EQ(scripted->exchanges.contains(QStringLiteral("GetIndex")), used);
        if (used) {
            EXPECT_TRUE(testsupport::prompts().shown().isEmpty());
            continue;
        }
        ASSERT_EQ(testsupport::prompts().shown().size(), 1);
        EXPECT_EQ(testsupport::prompts().shown()[0].text, Text(20839));
        EXPECT_EQ(testsupport::prompts().shown()[0].style, platform::vbExclamation);
        // The weight read itself reports failure with an empty error, because the message box has
        // already given the reason. That is why the whole read falls back to the NotReady text
        // above.
        EXPECT_FALSE(reader->ReadPulseWeightFromModule(error));
        EXPECT_EQ(error, QString());
    }
}

TEST_F(PulseMeterReader, ReadsThatStopBeforeTheIndexesSayWhy)
{
    const struct
    {
        const char* what;
        // A null pointer means that no operation fails, while an empty error text means a failure
        // that gives no reason. The first case fails nothing: a module that says it has 0 inputs
        // is treated as not read.
        const char* failing; // the operation that fails, with the text
        const char* error;
        const char* inputs; // what the module says it has
        // A failing mode or weight read returns text 20022 alone, and NotReady when there was no
        // text. A failing index read puts text 20085 and a space in front of its reason, so
        // without a reason the result ends in that space.
        QString result;
        QStringList operations;
    } cases[] = {
        {"inputs unread without text", nullptr, nullptr, "0", NotReady(), {"GetOperationMode"}},
        {"the operating mode fails",
         "GetOperationMode",
         "radio communication error",
         "2",
         Text(20022),
         {"GetOperationMode"}},
        {"the operating mode fails without text",
         "GetOperationMode",
         "",
         "2",
         NotReady(),
         {"GetOperationMode"}},
        {"the pulse weights fail",
         "GetPulseWeight",
         "radio communication error",
         "2",
         Text(20022),
         {"GetOperationMode", "GetPulseWeight"}},
        {"the index read fails",
         "GetIndex",
         "radio communication error",
         "2",
         Text(20085) + QLatin1Char(' ') + Text(20022),
         {"GetOperationMode", "GetPulseWeight", "GetIndex"}},
        {"the index read fails without text",
         "GetIndex",
         "",
         "2",
         Text(20085) + QLatin1Char(' '),
         {"GetOperationMode", "GetPulseWeight", "GetIndex"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        scripted->failing.clear();
        if (c.failing) scripted->failing.insert(QLatin1String(c.failing), QLatin1String(c.error));
        // Set in each round because the first case leaves 0 inputs behind, which would stop the
        // later cases at the operating mode.
        Hold(kRivlo2, "NbCounters", QLatin1String(c.inputs));
        scripted->exchanges.clear();
        auto reader = Reader(kRivlo2);
        const auto before = reader->SensorList();
        EXPECT_EQ(reader->ReadDataFromEquipement(nullptr, false), c.result);
        EXPECT_EQ(scripted->exchanges, c.operations);
        // This compares the list objects, not their content: a read that stops must leave the
        // existing list in place rather than put in a new one.
        EXPECT_EQ(reader->SensorList(), before);
    }
    EXPECT_TRUE(display.shown.isEmpty());
    // The polling error list is for asynchronous reads; a direct read reports through its return
    // value only.
    EXPECT_EQ(mdlGlobalVars::colPollErreurs(PollFamily::Rivlo).Count(), 0);
}

TEST_F(PulseMeterReader, AMissingNameOrAClosedPortIsRecordedOnlyAsynchronously)
{
    const struct
    {
        const char* what;
        const char* name;
        // Null leaves the good address in place, so each case breaks one condition only.
        const char* address;
        bool closed;
        qint32 text;
    } cases[] = {
        {"an empty name", "", nullptr, false, 20084},
        {"an address that is none", "meter", "12", false, 20084},
        {"a closed port", "meter", nullptr, true, 20070},
    };
    for (const auto& c : cases) {
        for (const bool asynchronous : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (asynchronous ? " asynchronously" : ""));
            mdlGlobalVars::ResetState();
            // The closed-port case leaves the port shut, so its second round has to open it again
            // before the reader is set up.
            if (!mdlVyxCom::IsComOpen()) OpenPort();
            auto factory = SwitchOn();
            auto reader = Reader(kRivlo2);
            const QString name = reader->Name();
            // Puts the name and address back at the end of each round, even when an ASSERT leaves
            // the test early. It must stay declared after reader and name, which it holds by
            // reference, so that it runs before they are destroyed.
            auto restore = qScopeGuard([&] {
                reader->setName(name);
                reader->setAddress(kRivlo2);
            });
            reader->setName(QLatin1String(c.name));
            if (c.address) reader->setAddress(QLatin1String(c.address));
            if (c.closed) mdlVyxCom::CloseCom();
            scripted->exchanges.clear();
            EXPECT_EQ(reader->ReadDataFromEquipement(nullptr, asynchronous), Text(c.text));
            // The checks come before any radio exchange and before the module is handed to the
            // factory, so a refused read leaves nothing to undo.
            EXPECT_TRUE(scripted->exchanges.isEmpty());
            EXPECT_TRUE(factory->modules.isEmpty());
            const colErreurs& errors = mdlGlobalVars::colPollErreurs(PollFamily::Rivlo);
            ASSERT_EQ(errors.Count(), asynchronous ? 1 : 0);
            if (!asynchronous) continue;
            // Errors are numbered from 1, so this is the single record checked above.
            EXPECT_EQ(errors.Item(1)->lNumErreur(), 123);
            // Built from the name and address in force during the read. With the empty name the
            // description simply begins with the separator.
            EXPECT_EQ(errors.Item(1)->szDescription(),
                      reader->Name() + " - " + reader->address() + " - " + Text(c.text));
            EXPECT_EQ(errors.Item(1)->szModule(), QStringLiteral("clsRivlo"));
            EXPECT_EQ(errors.Item(1)->szFonction(), QStringLiteral("ReadDataFromEquipement"));
        }
    }
}

TEST_F(PulseMeterReader, TheDeviceViewHidesTheCountersOfInputsTheModuleLacks)
{
    CounterView view;
    auto reader = Reader(kRivlo2);
    EXPECT_EQ(reader->ReadDataFromEquipement(nullptr, false, &view), QString());
    // Counters are numbered from 0, so a module with inputs A and B keeps 0 and 1 and has 2 and 3
    // hidden.
    EXPECT_EQ(view.hidden, (QList<int>{2, 3}));
    OtherView other;
    EXPECT_EQ(reader->ReadDataFromEquipement(nullptr, false, &other), QString()) << "any other window";
}

TEST_F(PulseMeterReader, ThePollingServersIndexAnswerBecomesTheSensors)
{
    auto factory = SwitchOn();
    auto reader = Reader(kRivlo2);
    testsupport::FakePollMaster master;
    // The read has to return kPending first, because PollObject and its signals are used from here
    // on.
    ASSERT_EQ(reader->ReadDataFromEquipement(nullptr, true), EndModuleReader::kPending);
    reader->setPollMaster(&master);
    // The test emits the server's signal itself, so the answer is handled before the next line.
    // The poll master gets one result for each signal, and an empty text means success.
    emit reader->PollObject()->PollingEnd(kRivlo2,
                                          QStringLiteral("<Index IndexA='12' IndexB='4294967295' />"));
    EXPECT_EQ(master.results, QStringList{QString()});
    EXPECT_EQ(Channels(reader->SensorList()), QStringList{"A=12"}) << "no reading for an input it lacks";

    // The answer is cut off before its closing mark, so it cannot be parsed and gives text 20098.
    // The error signal after it has no text and gives 20085.
    emit reader->PollObject()->PollingEnd(kRivlo2, QStringLiteral("<Index IndexA='12'"));
    emit reader->PollObject()->PollingError(kRivlo2, QString());
    EXPECT_EQ(master.results, (QStringList{QString(), Text(20098), Text(20085)}));
    const colErreurs& errors = mdlGlobalVars::colPollErreurs(PollFamily::Rivlo);
    // Three signals but two records: the good answer left none, so Item(2) belongs to the error
    // signal.
    ASSERT_EQ(errors.Count(), 2);
    EXPECT_EQ(errors.Item(2)->szDescription(), reader->Name() + " - " + kRivlo2 + " - " + Text(20085));
    EXPECT_EQ(errors.Item(2)->szFonction(), QStringLiteral("m_objPoll_PollingError"));
    EXPECT_TRUE(display.shown.isEmpty());
}

TEST_F(PulseMeterReader, AnIndexAnswerThatCannotBeAReadingIsOnePollingErrorAndNoValue)
{
    const struct
    {
        const char* what;
        // In most of these the other input holds a good value, yet nothing of the answer may be
        // kept. 4294967296 is one more than 32 bits can hold, whereas 4294967295 is accepted as an
        // input without count. The 64 KB answer has good indexes, 12 and 5, so its length is the
        // only ground for refusing it.
        QString answer;
    } cases[] = {
        {"an RSSI answer", QStringLiteral("<RSSI Value='12' />")},
        {"a negative index", QStringLiteral("<Index IndexA='-3' IndexB='5' />")},
        {"an index with a fraction", QStringLiteral("<Index IndexA='12' IndexB='5.5' />")},
        {"an index that is no number", QStringLiteral("<Index IndexA='open' IndexB='5' />")},
        {"an index past 32 bits", QStringLiteral("<Index IndexA='4294967296' IndexB='5' />")},
        {"an empty answer", QString()},
        {"an empty index", QStringLiteral("<Index IndexA='12' IndexB='' />")},
        {"a missing index", QStringLiteral("<Index IndexA='12' />")},
        {"an answer of 64 KB", QStringLiteral("<Index IndexA='12' IndexB='5' Pad='") +
                                   QString(64 * 1024, QLatin1Char('x')) + QStringLiteral("' />")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the error list as well as the slot, so the count of 1 below belongs to this case
        // alone.
        mdlGlobalVars::ResetState();
        SwitchOn();
        auto reader = Reader(kRivlo2);
        testsupport::FakePollMaster master;
        ASSERT_EQ(reader->ReadDataFromEquipement(nullptr, true), EndModuleReader::kPending);
        reader->setPollMaster(&master);
        emit reader->PollObject()->PollingEnd(kRivlo2, c.answer);
        ASSERT_EQ(master.results.size(), 1);
        // Only the presence of a text is checked, since the wording depends on what is wrong with
        // the answer.
        EXPECT_FALSE(master.results.first().isEmpty());
        EXPECT_EQ(mdlGlobalVars::colPollErreurs(PollFamily::Rivlo).Count(), 1);
        EXPECT_EQ(reader->SensorList()->Count(), 0);
    }
    EXPECT_TRUE(display.shown.isEmpty());
}

// Read directly, an input whose index is empty refuses the whole reading: one record names it,
// nothing is kept.
TEST_F(PulseMeterReader, ADirectReadKeepsNothingOfAnAnswerWithAnEmptyIndex)
{
    // Input A gets a good value so that a reading kept by halves would show as a count of 1
    // instead of 0.
    Hold(kRivlo2, "IndexA", QStringLiteral("12"));
    Hold(kRivlo2, "IndexB", QString());
    auto reader = Reader(kRivlo2);
    reader->ReadDataFromEquipement(nullptr, false);
    EXPECT_EQ(reader->SensorList()->Count(), 0);
    // An ASSERT, because first() on an empty list is not allowed.
    ASSERT_EQ(display.records().size(), 1);
    EXPECT_TRUE(display.records().first().description.contains(QStringLiteral("IndexB")))
        << display.records().first().description.toStdString();
}

// An answer over the answer bound is refused before it is parsed, on each exchange of the read: the
// operating mode, the pulse weights and the indexes.
TEST_F(PulseMeterReader, AMegabyteAnswerIsRefusedOnEachExchangeOfTheRead)
{
    // The padding is an extra attribute of 1024 * 1024 characters. The answer stays well formed
    // with usable values, so it can be refused for its size only.
    const QString pad =
        QStringLiteral(" Pad='") + QString(1024 * 1024, QLatin1Char('x')) + QStringLiteral("'");
    const struct
    {
        const char* operation;
        QString answer;
    } cases[] = {
        {"GetOperationMode", QStringLiteral("<OperationModes NbCounters='2'") + pad + QStringLiteral(" />")},
        {"GetPulseWeight", QStringLiteral("<PulseWeight PulseWeightA='1'") + pad + QStringLiteral(" />")},
        {"GetIndex", QStringLiteral("<Index IndexA='1' IndexB='2'") + pad + QStringLiteral(" />")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operation);
        display.shown.clear();
        // Emptied in each round so that one exchange gets the long answer and the ones before it
        // succeed; otherwise the read would stop at the first case's operation every time.
        scripted->answering.clear();
        scripted->answering.insert(QLatin1String(c.operation), c.answer);
        auto reader = Reader(kRivlo2);
        const QString result = reader->ReadDataFromEquipement(nullptr, false);
        // A read that stops early may leave no list at all, which counts as no sensors here.
        EXPECT_EQ(reader->SensorList() ? reader->SensorList()->Count() : 0, 0);
        // The refusal may be in the returned text or in a recorded error, depending on the
        // exchange, so both are joined before the search. The bound it names is 16384.
        QString said = result;
        for (const auto& record : display.records())
            said += record.description;
        EXPECT_TRUE(said.contains(QStringLiteral("> 16384"))) << said.toStdString();
    }
}

// A pulse weight the module cannot hold (a byte) is the answer's fault: the read says so, naming the
// value, and blames no silent module; nothing is shown in a window.
TEST_F(PulseMeterReader, APulseWeightThatIsNoByteIsRefusedByName)
{
    const struct
    {
        // The way a number is written depends on the locale, so a value with a decimal point is
        // also tried where the comma is the decimal mark.
        const char* locale;
        const char* held;
        // A byte runs from 0 to 255, so -5 lies below it and 256 is the first value above it; 3.4
        // is not whole and x is no number.
        const char* value;
    } cases[] = {{"en_US", "WeightA", "-5"},
                 {"fr_FR", "WeightA", "3.4"},
                 {"en_US", "UnitB", "256"},
                 {"en_US", "WeightB", "x"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.held) + "=" + c.value + " in " + c.locale);
        platform::pinLocale(QLatin1String(c.locale));
        display.shown.clear();
        testsupport::prompts().clear();
        // Good values are set first because the case before left its bad one in the module. The
        // bad value must be set last, or these lines would overwrite it.
        Hold(kRivlo2, "WeightA", QStringLiteral("1"));
        Hold(kRivlo2, "UnitB", QStringLiteral("4"));
        Hold(kRivlo2, "WeightB", QStringLiteral("1"));
        Hold(kRivlo2, c.held, QLatin1String(c.value));
        auto reader = Reader(kRivlo2);
        const QString result = reader->ReadDataFromEquipement(nullptr, false);
        EXPECT_TRUE(result.startsWith(Text(20942))) << result.toStdString();
        EXPECT_TRUE(result.contains(QLatin1String(c.value))) << result.toStdString();
        // Text 20022 is what a failed radio exchange gives, and here the module did answer.
        EXPECT_FALSE(result.contains(Text(20022))) << result.toStdString();
        EXPECT_TRUE(display.shown.isEmpty());
        EXPECT_TRUE(testsupport::prompts().messages().isEmpty());
    }
    // The pinned locale outlives the loop, so it is set back for the tests that follow.
    platform::pinLocale(QStringLiteral("en_US"));
}

TEST_F(PulseMeterReader, AnEditionIsNotReadWithoutTheFrameEngine)
{
    // KEPL reads its indexes at once, NBX2 its inputs first: either command says that no engine
    // is there, in the read's text and in the error window.
    const struct
    {
        const char* address;
        QString synchronous;
    } cases[] = {
        {"00562A100001", Text(20085) + QStringLiteral(" No frame engine is installed")},
        {"00652A100001", QStringLiteral("No frame engine is installed")},
    };
    // Drops the calls made while the fixture was set up, so the check at the end sees only what
    // these reads send.
    field->ClearModemCalls();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        clsRivlo reader;
        reader.setModuleFinal(std::make_shared<clsModuleFinal>());
        reader.setAddress(QLatin1String(c.address));
        reader.setName(QStringLiteral("edition"));
        SwitchOn();
        display.shown.clear();
        // The prefix tells where the read stopped: KEPL fails at its indexes and gets text 20085
        // in front, while NBX2 fails at its inputs and returns the bare reason.
        EXPECT_EQ(reader.ReadDataFromEquipement(nullptr, false), c.synchronous);
        ASSERT_FALSE(display.shown.isEmpty());
        EXPECT_EQ(display.records().first().procedure, QStringLiteral("Execute"));
        // A factory is in the slot, so the read is kept from pending by the lacking engine and not
        // by polling being off.
        EXPECT_NE(reader.ReadDataFromEquipement(nullptr, true), EndModuleReader::kPending);
        // Nothing may look as if it had been read: no inputs, no valid weights, and fields that
        // refuse to be filled.
        EXPECT_EQ(reader.NbCounters(), 0);
        EXPECT_FALSE(reader.PulseWeightsOK());
        EXPECT_FALSE(reader.InitFields());
    }
    EXPECT_TRUE(scripted->exchanges.isEmpty());
    EXPECT_TRUE(field->ModemCalls().isEmpty());
}

TEST_F(PulseMeterReader, StoredIndexesAreScaledByThePulseWeightOnlyOverAPeriod)
{
    // Weight 1 with unit 7 gives a factor of 10, which is checked below before the stored values
    // rely on it.
    Hold(kRivlo2, "WeightA", QStringLiteral("1"));
    Hold(kRivlo2, "UnitA", QStringLiteral("7"));
    auto reader = Reader(kRivlo2);
    ASSERT_EQ(reader->ReadDataFromEquipement(nullptr, false), QString());
    ASSERT_DOUBLE_EQ(reader->PulseWeights()->Item(QStringLiteral("A"))->ValueToShow(), 10);

    const QDateTime day(QDate(2012, 5, 2), QTime(12, 0));
    // The results are stored under this time, which puts them inside the period of one day either
    // side that is loaded later.
    testsupport::clock().setNow(day);
    auto sensors = std::make_shared<colSensors>();
    for (const auto& [name, value] : {std::pair{"A", "25"}, std::pair{"B", "7"}}) {
        auto sensor = std::make_shared<clsSensor>();
        sensor->NameValue(QLatin1String(name), QLatin1String(value));
        sensors->Add(sensor);
    }
    // Replaces the list that the read has just filled, while the pulse weights from that read stay
    // and do the scaling.
    reader->setSensorList(sensors);
    ASSERT_TRUE(db::SaveDeviceResultsToDB(reader.get()));

    const auto loaded = reader->LoadResults(day.addDays(-1), day.addDays(1), 3);
    ASSERT_TRUE(loaded);
    const double weightB = reader->PulseWeights()->Item(QStringLiteral("B"))->ValueToShow();
    // The stored 25 comes back as 25 * 10 = 250. Input B has its own weight, so its expected value
    // is worked out from that one.
    EXPECT_EQ(loaded->Item(QStringLiteral("A"))->LoggedResultates->values()[0]->RES_VALEUR,
              QStringLiteral("250"));
    EXPECT_EQ(loaded->Item(QStringLiteral("B"))->LoggedResultates->values()[0]->RES_VALEUR,
              vb::CStr(QVariant(7 * weightB)));
    // The last result is given as it was stored, 25 and not 250; a caller that wants the scaled
    // value has to apply the weight itself.
    EXPECT_EQ(Channels(reader->LoadLastResult()), (QStringList{"A=25", "B=7"}));
}

// Every stored value that is a number is scaled once by the pulse weight, an alarm's index as well as
// a reading; an alarm's date stays as it was stored.
TEST_F(PulseMeterReader, AlarmIndexesAreScaledOnceLikeReadingsAndDatesStay)
{
    Hold(kRivlo2, "WeightA", QStringLiteral("1"));
    Hold(kRivlo2, "UnitA", QStringLiteral("7"));
    auto reader = Reader(kRivlo2);
    ASSERT_EQ(reader->ReadDataFromEquipement(nullptr, false), QString());
    const QDateTime day(QDate(2012, 5, 2), QTime(12, 0));
    clsResultList list;
    list.LRS_TRES_ID = 5;
    // The list is tied to the reader's equipment and to input A, which is how LoadResults finds it
    // and knows which weight applies.
    list.LRS_ID_EQUIPEMENT = reader->ModuleFinal()->lngEquipementId;
    list.LRS_INDEX_MATERIEL = QStringLiteral("A");
    list.LRS_DATE_CRE = day;
    // With the factor of 10 the 30 becomes 300, and 3000 would mean that it was scaled twice. The
    // date starts with digits but is no number as a whole, so it must not be scaled.
    for (const char* value : {"30", "02/05/2012 11:00:00"}) {
        auto result = std::make_shared<clsResult>();
        result->RES_TDL_ID = 0;
        result->RES_TDV_ID = 8;
        result->RES_VALEUR = QLatin1String(value);
        list.Results->Add(result);
    }
    db::SaveResultListAndResultsToDB(list);
    // The save fills in the identifier, so a value above 0 shows that the list was written before
    // it is loaded again.
    ASSERT_GT(list.LRS_ID, 0);

    const auto loaded = reader->LoadResults(day.addDays(-1), day.addDays(1), 0);
    ASSERT_TRUE(loaded);
    QStringList values;
    for (const auto& result : loaded->Item(QStringLiteral("A"))->LoggedResultates->values())
        values.append(result->RES_VALEUR);
    EXPECT_EQ(values, (QStringList{"300", "02/05/2012 11:00:00"}));
}

} // namespace radiotest

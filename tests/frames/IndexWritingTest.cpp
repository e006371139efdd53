// Index writing of the pulse-meter reader against the simulated field: the plain module's index
// request through the driver, the editions' "SetIndex" with its mask, and the sensors written.
#include "PulseMeterFixture.h"

#include "core/mdlResources.h"
#include "core/ui/mdlScreenFunctions.h"
#include "frames/PulseMeterEditions.h"
#include "model/colFields.h"
#include "model/colSensors.h"
#include "platform/Vb.h"
#include "radio/ReadingWindow.h"
#include "support/FakeActivityBar.h"
#include "support/FakePromptService.h"
#include "support/TestEnvironment.h"

#include <QLineEdit>
#include <QWidget>

namespace frametest {
namespace {

class IndexWriting : public PulseMeterTest
{
protected:
    // The index write requests the driver sent.
    QStringList IndexRequests() const
    {
        QStringList requests;
        for (const drivers::DeviceRequest& request : link->requests)
            if (request.operation == QLatin1String("SetIndex")) requests.append(request.request);
        return requests;
    }
    // A device view's four index boxes, bound to the sensor field "Index" by their group index.
    // A window with bound index boxes, as the reader reads for it.
    struct View : ReadingWindow
    {
        QWidget window;
        QObject* BoundControls() override { return &window; }
        QLineEdit* boxes[4];
        explicit View(const QStringList& texts)
        {
            for (int i = 0; i < 4; ++i) {
                boxes[i] = new QLineEdit(&window);
                boxes[i]->setObjectName(QStringLiteral("txtIndex"));
                boxes[i]->setProperty(mdlScreenFunctions::kTagProperty,
                                      QStringLiteral("<id pulse='Index' encoder='Index'/>"));
                boxes[i]->setProperty("Index", i);
                boxes[i]->setText(texts.value(i));
            }
        }
    };
};

TEST_F(IndexWriting, APlainModuleWritesTheInputsItCountsAndAgainWithoutCAndDWhenRefused)
{
    const QString none = QStringLiteral("4294967295");
    const struct
    {
        const char* what;
        const QString* address;
        const char* known;      // what the module counts when the reader reads it
        const char* heldInputs; // what it counts when it is written
        QVariantList values;
        QStringList requests;
        QString result;
        QStringList sensors;
        QStringList held; // IndexA.. afterwards
    } cases[] = {
        {"two inputs, two hidden boxes",
         &kPlain2,
         "2",
         "2",
         {1200, 37, none, none},
         {"<Index IndexA='1200' IndexB='37' />"},
         QString(),
         {"A=1200", "B=37"},
         {"1200", "37"}},
        {"two inputs, B left alone: no reading for it",
         &kPlain2,
         "2",
         "2",
         {1200, none, none, none},
         {"<Index IndexA='1200' IndexB='" + none + "' />"},
         QString(),
         {"A=1200"},
         {"1200"}},
        {"one input: B left alone, no reading for the input it lacks",
         &kPlain1,
         "1",
         "1",
         {777, 5, none, none},
         {"<Index IndexA='777' IndexB='" + none + "' />"},
         QString(),
         {"A=777"},
         {"777"}},
        {"four inputs thought, two counted: C and D at 0 go again without them",
         &kPlain4,
         "4",
         "2",
         {1200, 37, 0, 0},
         {"<Index IndexA='1200' IndexB='37' IndexC='0' IndexD='0' />", "<Index IndexA='1200' IndexB='37' />"},
         QString(),
         {"A=1200", "B=37"},
         {"1200", "37"}},
        {"C and D given on a module counting two: refused twice",
         &kPlain4,
         "4",
         "2",
         {1200, 37, 5, 6},
         {"<Index IndexA='1200' IndexB='37' IndexC='5' IndexD='6' />",
          "<Index IndexA='1200' IndexB='37' IndexC='5' IndexD='6' />"},
         QStringLiteral("invalid parameter value : "),
         {"<unchanged>"},
         {}},
        {"four inputs",
         &kPlain4,
         "4",
         "4",
         {1200, 37, 5, 6},
         {"<Index IndexA='1200' IndexB='37' IndexC='5' IndexD='6' />"},
         QString(),
         {"A=1200", "B=37", "C=5", "D=6"},
         {"1200", "37", "5", "6"}},
        {"a typed quote stays inside its value",
         &kPlain2,
         "2",
         "2",
         {QStringLiteral("1' IndexB='2"), 37},
         {"<Index IndexA='1&apos; IndexB=&apos;2' IndexB='37' />",
          "<Index IndexA='1&apos; IndexB=&apos;2' IndexB='37' />"},
         QStringLiteral("invalid parameter value : "),
         {"<unchanged>"},
         {}},
        {"one value only: written, B left alone, but no sensors",
         &kPlain2,
         "2",
         "2",
         {1200},
         {"<Index IndexA='1200' IndexB='" + none + "' />"},
         Text(20834),
         {},
         {"1200"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Hold(*c.address, "NbCounters", QLatin1String(c.known));
        auto reader = Reader(*c.address);
        // The reader learns the module's inputs and weights with a read, as the view does first.
        ASSERT_EQ(reader->ReadDataFromEquipement(nullptr, false), QString());
        const QStringList before = Channels(reader->SensorList());
        const QStringList heldBefore = {Held(*c.address, "IndexA"), Held(*c.address, "IndexB"),
                                        Held(*c.address, "IndexC"), Held(*c.address, "IndexD")};
        Hold(*c.address, "NbCounters", QLatin1String(c.heldInputs));
        link->requests.clear();
        testsupport::FakeActivityBar bar;
        EXPECT_EQ(reader->WriteIndexes(&bar, c.values), c.result);
        EXPECT_EQ(IndexRequests(), c.requests);
        EXPECT_EQ(Channels(reader->SensorList()),
                  c.sensors == QStringList{"<unchanged>"} ? before : c.sensors);
        for (int i = 0; i < 4; ++i) {
            const QByteArray name = "Index" + QByteArray(1, char('A' + i));
            EXPECT_EQ(Held(*c.address, name.constData()), i < c.held.size() ? c.held[i] : heldBefore[i])
                << name.constData();
        }
        if (c.result.isEmpty()) {
            EXPECT_EQ(bar.Value(), bar.Max());
        }
    }
    EXPECT_TRUE(display.shown.isEmpty());
}

TEST_F(IndexWriting, AnEditionWritesTheConfirmedIndexesOfTheMaskedInputsAndKeepsWhatItWrote)
{
    auto reader = Reader(kNBX2);
    ASSERT_EQ(reader->ReadDataFromEquipement(nullptr, false), QString());
    // The boxes hold something else by now (a poll came meanwhile): they are not what is sent.
    View view({QStringLiteral("111"), QStringLiteral("999"), QStringLiteral("333"), QStringLiteral("888")});
    const QString heldA = Held(kNBX2, "IndexA");
    const QString heldC = Held(kNBX2, "IndexC");
    field->ClearModemCalls();
    editions.calls.clear();
    EXPECT_EQ(reader->WriteIndexes(nullptr, {-1, 5, -1, 7}, &view), QString());
    // The mask: B and D, 1010 in binary; the confirmed values of B and D, the module's own count of
    // A and nothing known of C beside them, the mask in front.
    const QString countA = QStringLiteral("%1").arg(heldA.toUInt(), 8, 16, QLatin1Char('0')).toUpper();
    EXPECT_EQ(Frames(), QStringList{QStringLiteral("220A") + countA + "00000005" + "FFFFFFFF" + "00000007"});
    EXPECT_EQ(Held(kNBX2, "IndexB"), QStringLiteral("5"));
    EXPECT_EQ(Held(kNBX2, "IndexD"), QStringLiteral("7"));
    EXPECT_EQ(Held(kNBX2, "IndexA"), heldA);
    EXPECT_EQ(Held(kNBX2, "IndexC"), heldC);
    // The sensors are what the module took, not read back; the view shows them.
    EXPECT_EQ(Channels(reader->SensorList()), (QStringList{"B=5", "D=7"})) << "none for an input left alone";
    EXPECT_EQ(view.boxes[1]->text(), QStringLiteral("5"));
    EXPECT_EQ(view.boxes[3]->text(), QStringLiteral("7"));
    EXPECT_EQ(editions.summaries(), QStringList{"UpdateDBValuesFromFieldsCollection(SetIndex)"});
    EXPECT_TRUE(display.shown.isEmpty());
}

// Two writes in a row on the same reader and view: each sends its own values, not the first's.
TEST_F(IndexWriting, EachEditionWriteSendsItsOwnValues)
{
    for (const QString* address : {&kNBX2, &kKEPL2}) {
        SCOPED_TRACE(address->toStdString());
        auto reader = Reader(*address);
        ASSERT_EQ(reader->ReadDataFromEquipement(nullptr, false), QString());
        View view({QStringLiteral("0"), QStringLiteral("0"), QString(), QString()});
        for (const double index : {5000.0, 7000.0, 123.0}) {
            field->ClearModemCalls();
            view.boxes[0]->setText(QStringLiteral("1"));
            EXPECT_EQ(reader->WriteIndexes(nullptr, {index, -1, -1, -1}, &view), QString());
            // a KEPL module's weights are read before its first write
            ASSERT_FALSE(Frames().isEmpty());
            ASSERT_TRUE(Frames().last().startsWith(QLatin1String("2201"))) << Frames().last().toStdString();
            EXPECT_EQ(Frames().last().mid(4, 8),
                      QStringLiteral("%1").arg(quint32(index), 8, 16, QLatin1Char('0')).toUpper());
            EXPECT_EQ(Held(*address, "IndexA"), vb::CStr(index));
            EXPECT_EQ(Channels(reader->SensorList()), QStringList{"A=" + vb::CStr(index)});
        }
    }
    EXPECT_TRUE(display.shown.isEmpty());
}

TEST_F(IndexWriting, AnNBX2ModuleWithOneOrTwoInputsSendsNoIndexForCAndD)
{
    const struct
    {
        const QString* address;
        const char* inputs;
        QVariantList values;
        QString frame;
    } cases[] = {
        {&kNBX2, "2", {5, 6, -1, -1}, QStringLiteral("2203") + "00000005" + "00000006"},
        {&kNBX2, "1", {5, -1, -1, -1}, QStringLiteral("2201") + "00000005" + "FFFFFFFF"},
        {&kNBX2,
         "3",
         {5, 6, -1, -1},
         QStringLiteral("2203") + "00000005" + "00000006" + "FFFFFFFF" + "FFFFFFFF"},
        {&kKEPL2,
         "2",
         {5, 6, -1, -1},
         QStringLiteral("2203") + "00000005" + "00000006" + "FFFFFFFF" + "FFFFFFFF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.address->toStdString()) + " with " + c.inputs);
        Hold(*c.address, "NbCounters", QLatin1String(c.inputs));
        auto reader = Reader(*c.address);
        ASSERT_EQ(reader->ReadDataFromEquipement(nullptr, false), QString());
        View view({QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("1"), QStringLiteral("2")});
        // Pulse weights known before (a weight read with the view would show the module's indexes
        // in its boxes).
        QString error;
        ASSERT_TRUE(reader->ReadPulseWeightFromModule(error)) << error.toStdString();
        ASSERT_TRUE(reader->PulseWeightsOK());
        field->ClearModemCalls();
        EXPECT_EQ(reader->WriteIndexes(nullptr, c.values, &view), QString());
        EXPECT_EQ(Frames(), QStringList{c.frame});
        EXPECT_EQ(Held(*c.address, "IndexA"), QStringLiteral("5"));
    }
}

TEST_F(IndexWriting, AWriteThatCannotStartOrFailsSaysWhy)
{
    // Inputs that cannot be read: nothing is written.
    ASSERT_TRUE(field->SetSilent(kPlain2, true));
    auto plain = Reader(kPlain2);
    EXPECT_EQ(plain->WriteIndexes(nullptr, {1, 2}), Text(20841));
    EXPECT_TRUE(IndexRequests().isEmpty());

    // An edition command failing without a text of its own still fails the write.
    auto reader = Reader(kNBX2);
    ASSERT_EQ(reader->ReadDataFromEquipement(nullptr, false), QString());
    const QStringList before = Channels(reader->SensorList());
    reader->setAddress(QStringLiteral("00602A1000"));
    field->ClearModemCalls();
    EXPECT_EQ(reader->WriteIndexes(nullptr, {1, 2, 3, 4}), Text(20022));
    EXPECT_TRUE(field->ModemCalls().isEmpty());
    EXPECT_EQ(Channels(reader->SensorList()), before);

    // A mask needs its four items: a shorter list is a failure shown at once, nothing sent, and
    // no success: the result says what stopped it.
    reader->setAddress(kNBX2);
    EXPECT_EQ(reader->WriteIndexes(nullptr, {1, 2}), QStringLiteral("Subscript out of range"));
    ASSERT_EQ(display.records().size(), 1);
    EXPECT_EQ(display.records().first().procedure, QStringLiteral("WriteIndexes"));
    EXPECT_TRUE(field->ModemCalls().isEmpty());
}

// The editions' own mappings behind the reader, as the program runs them.
class ProgramEditionIndexWriting : public PulseMeterTest
{
protected:
    PulseMeterEditions programEditions;
    testsupport::InstalledSeam<FrameEditions> installedEditions{&programEditions};
};

// A reader never read has no index counts yet and takes its count of inputs from its fields'
// first values: writing one input neither shows a failure nor misses the reading of what the
// module took, in either language.
TEST_F(ProgramEditionIndexWriting, AWriteBeforeAnyReadShowsNoFailureAndKeepsWhatTheModuleTook)
{
    const struct
    {
        QVariantList values;
        const char* input;
    } cases[] = {
        {{5000, -1, -1, -1}, "A"},
        {{-1, 5000, -1, -1}, "B"},
    };
    testsupport::prompts().setDefaultMsgBoxAnswer(platform::vbNo);
    for (const qint32 language : {1033, 1036}) {
        mdlResources::lngLanguageID = language;
        for (const QString* address : {&kNBX2, &kKEPL2}) {
            for (const auto& c : cases) {
                SCOPED_TRACE(QStringLiteral("%1 in %2, input %3")
                                 .arg(*address)
                                 .arg(language)
                                 .arg(QLatin1String(c.input))
                                 .toStdString());
                const QByteArray index = QByteArray("Index") + c.input;
                Hold(*address, index.constData(), QStringLiteral("20"));
                auto reader = Reader(*address);
                EXPECT_EQ(reader->WriteIndexes(nullptr, c.values), QString());
                EXPECT_EQ(Held(*address, index.constData()), QStringLiteral("5000"));
                EXPECT_EQ(Channels(reader->SensorList()), QStringList{QLatin1String(c.input) + "=5000"});
                EXPECT_TRUE(display.shown.isEmpty()) << display.records().first().description.toStdString();
                display.shown.clear();
            }
        }
    }
    mdlResources::lngLanguageID = 1033;
}

} // namespace
} // namespace frametest

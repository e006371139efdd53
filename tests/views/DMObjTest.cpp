/*
 * Exercises the object that shows one module: it is bound to a reader, polls through it, keeps the
 * sensors and message of the reading, and holds the state of the module's counters. Geometry and
 * counter tests need no reading, so they use bare readers; the poll tests use shared readers and
 * look at the stored rows as well. A synchronous poll reports through its return value, a queued
 * one later through GotPollResult. Clock, display, simulated field and the per-family error
 * collections lie outside the object, so tests set or clear them before they count anything.
 */
#include "ViewsFixture.h"

#include "core/clsErreur.h"
#include "core/colErreurs.h"
#include "database/mdlDatabaseFunctionsResults.h"
#include "model/clsMdlOperationMode.h"
#include "model/clsModuleProfile.h"
#include "model/colSensors.h"
#include "platform/Vb.h"
#include "radio/clsCalden.h"
#include "radio/clsDatrix.h"
#include "radio/clsPresko05.h"
#include "radio/clsPresko420.h"
#include "radio/clsRivlo.h"
#include "radio/clsVasko.h"
#include "support/FakeObjectFactory.h"
#include "views/colDMObj.h"

namespace viewstest {
namespace {

using mdlGlobalVars::PollFamily;

// Adds two ways to get a bound object: around a given reader, or around a new reader whose module
// has just the listed meters.
class DMObj : public ViewsTest
{
protected:
    // The default index is 1 because index 0 counts as visible at any scroll position.
    std::shared_ptr<clsDMObj> Bound(const std::shared_ptr<EndModuleReader>& reader, qint32 index = 1)
    {
        auto object = std::make_shared<clsDMObj>();
        object->Init(reader, index);
        return object;
    }
    // The module must be on the reader before Bound, since the counters are expected to reflect
    // its meters as soon as the object is bound.
    template <typename Reader> std::shared_ptr<clsDMObj> WithMeters(const QStringList& meters)
    {
        auto reader = std::make_shared<Reader>();
        reader->setModuleFinal(ModuleWithMeters(meters));
        return Bound(reader);
    }
};

// Indexes start at 0 and the key is "k" plus the index. Positions given to ItemAt start at 1 and
// are independent of the indexes.
TEST_F(DMObj, CollectionHandsOutGrowingIndexesKeyedByThemUntilCleared)
{
    colDMObj objects;
    auto first = objects.AddNew(std::make_shared<clsPresko05>());
    auto second = objects.AddNew(std::make_shared<clsPresko05>());
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->controlIndex(), 0);
    EXPECT_EQ(first->ColKey(), "k0");
    EXPECT_EQ(second->controlIndex(), 1);
    EXPECT_EQ(second->ColKey(), "k1");

    // Failed lookups return nothing and report through err. It is cleared between the calls, so a
    // number left by the previous one cannot pass for a new error.
    vb::Err err;
    EXPECT_FALSE(objects.Item(QStringLiteral("k5"), &err));
    EXPECT_EQ(err.number, vb::errInvalidCall);
    err.clear();
    EXPECT_FALSE(objects.ItemAt(3, &err));
    EXPECT_EQ(err.number, vb::errInvalidCall);
    err.clear();
    EXPECT_FALSE(objects.Remove(QStringLiteral("k5"), &err));
    EXPECT_EQ(err.number, vb::errInvalidCall);
    EXPECT_EQ(objects.Count(), 2);

    // Removing k0 does not free its index: the next object gets 2, not 0, and no key is handed out
    // twice. The positions do close up, so ItemAt(1) is now the object with key k1.
    ASSERT_TRUE(objects.Remove(QStringLiteral("k0")));
    auto third = objects.AddNew(std::make_shared<clsPresko05>());
    EXPECT_EQ(third->controlIndex(), 2);
    EXPECT_EQ(third->ColKey(), "k2");
    EXPECT_EQ(objects.ItemAt(1), second);
    EXPECT_EQ(objects.Item(QStringLiteral("k2")), third);
    EXPECT_EQ(objects.NewEnum(), (QList<DMObjectRef>{second, third}));

    // Only emptying through Clear is shown to restart the numbering, so a key from before it may
    // name another object afterwards.
    objects.Clear();
    EXPECT_EQ(objects.Count(), 0);
    EXPECT_EQ(objects.AddNew(std::make_shared<clsPresko05>())->ColKey(), "k0");
}

TEST_F(DMObj, BandIsVisibleFrom300TwipsAboveTheWindowToItsBottomAndIndexZeroAlways)
{
    // Positions are in twips. visible is about the whole band with its 300 twips of tolerance
    // above the window, topVisible about the band's top edge alone.
    struct Case
    {
        qint32 index;
        double top, height;
        bool visible, topVisible;
    };
    // window from 5000 to 8000
    const Case cases[] = {
        {0, 100, 500, true, false},   // index 0 at any scroll position
        {0, 20000, 500, true, false}, //
        {1, 4300, 500, true, false},  // bottom 200 above the window
        {1, 4100, 500, false, false}, // bottom 400 above
        {1, 4200, 500, true, false},  // bottom exactly 300 above
        {1, 8001, 500, false, false}, // starts 1 below the bottom
        {1, 8000, 500, true, true},   // starts on the bottom
        {1, 5000, 500, true, true},   // starts on the top
        {1, 6000, 500, true, true},   //
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.top);
        auto object = Bound(std::make_shared<clsPresko05>(), c.index);
        object->setTop(c.top);
        object->setHeight(c.height);
        // The arguments are the window's top and height, 5000 + 3000 = 8000. With top 4200 and
        // height 500 the bottom is 4700, which is just 5000 - 300 and still visible; top 4100
        // gives 4600 and is not.
        EXPECT_EQ(object->ControlIsVisible(5000, 3000), c.visible);
        EXPECT_EQ(object->ControlTopIsVisible(5000, 3000), c.topVisible);
    }
}

TEST_F(DMObj, CountersFollowTheFamilyAndThePairedMeters)
{
    // A meter is given as its letter and a paired flag. A and C are paired and B is not, so
    // positions 1 and 3 are set and the fourth, without a meter, stays 0.
    auto pulse = WithMeters<clsRivlo>({"A1", "B0", "C1", "X1"});
    EXPECT_EQ(pulse->CountersVisible(), "1010") << "a letter beyond H is skipped";
    EXPECT_EQ(pulse->CountersChecked(), "0000");

    // Hiding clears the visible digit wherever the checked digit is 1: 1111 with 0110 checked
    // leaves 1001. The checked digits themselves stay, so the selection outlives the hiding.
    pulse->setCountersVisible(QStringLiteral("1111"));
    pulse->setCountersChecked(QStringLiteral("0110"));
    pulse->HideSelectedCounters();
    EXPECT_EQ(pulse->CountersVisible(), "1001");
    EXPECT_EQ(pulse->CountersChecked(), "0110");
    pulse->ShowCounters();
    EXPECT_EQ(pulse->CountersVisible(), "1111");
    // The string is padded or read digit by digit up to four counters: 1 sets the first, x and 2
    // count as 0, and the missing fourth is cleared.
    pulse->setCountersChecked(QStringLiteral("1x2"));
    EXPECT_EQ(pulse->CountersChecked(), "1000") << "only a 1 sets; a missing digit clears";

    // A meter's letter counts in either case and with blanks around it; a longer index is none.
    auto module = ModuleWithMeters({"c1", "d1", "b1"});
    // ItemAt counts from 1, so this changes the meter made as c1, and the next line the one made
    // as b1. With "BB" ignored, C and D remain: 0011.
    module->Materiels->ItemAt(1)->Index = QStringLiteral(" c ");
    module->Materiels->ItemAt(3)->Index = QStringLiteral("BB");
    auto reader = std::make_shared<clsRivlo>();
    reader->setModuleFinal(module);
    EXPECT_EQ(Bound(reader)->CountersVisible(), "0011");

    // This family has eight counters: A and G give positions 1 and 7, and H is known but not
    // paired. The next one has two.
    EXPECT_EQ(WithMeters<clsDatrix>({"A1", "G1", "H0"})->CountersVisible(), "10000010");
    EXPECT_EQ(WithMeters<clsCalden>({"B1"})->CountersVisible(), "01");
    // These families have no counters. Showing or checking them must be harmless and leave the
    // strings empty.
    for (const auto& object :
         {WithMeters<clsPresko05>({"A1"}), WithMeters<clsPresko420>({"A1"}), WithMeters<clsVasko>({"A1"})}) {
        EXPECT_EQ(object->CounterCount(), 0);
        EXPECT_EQ(object->CountersVisible(), QString());
        object->ShowCounters();
        object->setCountersChecked(QStringLiteral("1"));
        EXPECT_EQ(object->CountersChecked(), QString());
    }
    // Covers the whole test: neither the skipped X nor the odd indexes raised an error record.
    EXPECT_TRUE(display.shown.isEmpty());
}

// A letter up to H that the family has no counter for is an error, unlike a letter beyond H, which
// is skipped. What was set before the bad meter stays.
TEST_F(DMObj, AMeterBeyondTheCountersEndsTheScanWithAnErrorRecord)
{
    // With two counters, C is the first meter beyond them and ends the scan, so D adds no second
    // record. That makes one record for this object and one for the pulse meter below.
    auto temperature = WithMeters<clsCalden>({"A1", "C1", "D1"});
    EXPECT_EQ(temperature->CountersVisible(), "10");
    EXPECT_EQ(WithMeters<clsRivlo>({"B1", "E1"})->CountersVisible(), "0100");
    ASSERT_EQ(display.shown.size(), 2) << "E on a pulse meter is beyond its counters";
    const auto record = display.shown[0].value(0);
    EXPECT_EQ(record.number, vb::errSubscript);
    EXPECT_EQ(record.module, "clsDMObj");
    EXPECT_EQ(record.procedure, "CreateCounters");
}

TEST_F(DMObj, ASynchronousPollOfEachFamilyStoresTheReadingsAndTakesTheSensors)
{
    // One reader of each family, so the same expectations run over every kind of answer.
    const std::shared_ptr<EndModuleReader> readers[] = {
        SharedReader<clsPresko05>(kPresko05), SharedReader<clsPresko420>(kPresko420),
        SharedReader<clsCalden>(kCalden),     SharedReader<clsVasko>(kVasko),
        SharedReader<clsDatrix>(kDatrix),     SharedReader<clsRivlo>(kRivlo4)};
    for (const auto& reader : readers) {
        SCOPED_TRACE(reader->ClassName().toStdString());
        auto object = Bound(reader);
        QSignalSpy got(object.get(), &clsDMObj::GotPollResult);
        // More than a minute passes before each poll, so the expected reading time differs from
        // that of the reader before, even in a text that shows only minutes.
        testsupport::clock().advance(61000);
        ASSERT_TRUE(object->Poll(false)) << object->PollMessage().toStdString();
        EXPECT_TRUE(object->Polled());
        EXPECT_EQ(object->PollMessage(), LastReadingNow());
        EXPECT_EQ(object->Sensors(), reader->SensorList());
        EXPECT_GT(StoredCount(reader->ModuleFinal()), 0);
        // Counts the equipment's result rows with a type other than 3; there must be none.
        EXPECT_EQ(
            Scalar(QStringLiteral("SELECT COUNT(*) FROM LISTES_DE_RESULTATS WHERE LRS_ID_EQUIPEMENT = ? "
                                  "AND LRS_TRES_ID <> 3"),
                   {Param(adInteger, reader->ModuleFinal()->lngEquipementId)})
                .toInt(),
            0);
        // A synchronous poll hands its result to the caller, so the signal must stay silent; a
        // listener would otherwise handle the reading twice.
        EXPECT_EQ(got.count(), 0);
    }
    EXPECT_TRUE(display.shown.isEmpty());
}

TEST_F(DMObj, AModuleThatDoesNotAnswerLeavesTheErrorTextAndThePollState)
{
    // The first poll has to succeed: it provides the polled state, the sensors and the one stored
    // reading that the failed poll must leave alone.
    auto reader = SharedReader<clsPresko05>(kPresko05);
    auto object = Bound(reader);
    ASSERT_TRUE(object->Poll(false));
    const auto sensors = object->Sensors();
    field->SetSilent(kPresko05, true);
    EXPECT_FALSE(object->Poll(false));
    EXPECT_FALSE(object->PollMessage().isEmpty());
    EXPECT_NE(object->PollMessage(), LastReadingNow());
    EXPECT_TRUE(object->Polled()) << "an error leaves polled as it was";
    EXPECT_EQ(object->Sensors(), sensors);
    EXPECT_EQ(StoredCount(reader->ModuleFinal()), 1);
}

TEST_F(DMObj, AQueuedPollWaitsForTheAnswerThatComesThroughTheReader)
{
    // The fake factory replaces the family's own before the reader is polled, so no answer comes
    // until the test emits one.
    auto factory = std::make_shared<testsupport::FakeObjectFactory>();
    mdlGlobalVars::objPollFactory(PollFamily::Calden) = factory;
    auto reader = SharedReader<clsCalden>(kCalden);
    auto object = Bound(reader);
    QSignalSpy got(object.get(), &clsDMObj::GotPollResult);

    // True means here that the poll was queued, not that it was answered: the message is the
    // pending text, and there are no sensors yet.
    ASSERT_TRUE(object->Poll(true));
    EXPECT_FALSE(object->Polled());
    EXPECT_EQ(object->PollMessage(), EndModuleReader::kPending);
    EXPECT_EQ(got.count(), 0);
    EXPECT_FALSE(object->Sensors());

    testsupport::clock().advance(5000);
    // Plays the answer on the reader's poll object. It has to travel through the reader to the
    // object, which then takes the sensors, stores them and emits its signal once.
    emit reader->PollObject()->PollingEnd(kCalden,
                                          QStringLiteral("<Temperature Temp0='4.5' Temp1='-2.0' />"));
    EXPECT_EQ(got.count(), 1);
    EXPECT_TRUE(object->Polled());
    EXPECT_EQ(object->PollMessage(), LastReadingNow());
    ASSERT_TRUE(object->Sensors());
    EXPECT_EQ(Channels(object->Sensors()), (QStringList{"A=4.5", "B=-2.0"}));
    // The sensors keep the text as received, -2.0, while the stored value reads back as a number,
    // -2.
    EXPECT_EQ(Stored(reader->ModuleFinal()), (QStringList{"A=4.5", "B=-2"}));

    // an error keeps the sensors of the last success
    const auto sensors = object->Sensors();
    // Reset by hand, so that the check below proves that an answer carrying an error sets polled
    // again.
    object->setPolled(false);
    object->GetPollResult(QStringLiteral("time-out"));
    EXPECT_EQ(got.count(), 2);
    EXPECT_TRUE(object->Polled());
    EXPECT_EQ(object->PollMessage(), "time-out");
    EXPECT_EQ(object->Sensors(), sensors);
}

// A reading is stored whole or not at all: in the first case A is a good 4.5, yet it is dropped
// because B is no number.
TEST_F(DMObj, APolledValueThatIsNoNumberIsAPollingErrorOfTheModuleAndStoresNothing)
{
    struct Case
    {
        PollFamily family;
        QString address;
        QStringList values; // A, B
        const char* channel;
        const char* bad;
    };
    const Case cases[] = {{PollFamily::Calden, kCalden, {"4.5", "N/A"}, "B", "N/A"},
                          {PollFamily::Presko420, kPresko420, {"--", "12.5 mA"}, "A", "--"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address.toStdString());
        std::shared_ptr<EndModuleReader> reader;
        if (c.family == PollFamily::Calden)
            reader = SharedReader<clsCalden>(c.address);
        else
            reader = SharedReader<clsPresko420>(c.address);
        auto object = Bound(reader);
        QSignalSpy got(object.get(), &clsDMObj::GotPollResult);
        // The list is built by hand and set on the reader, which lets the test choose values that
        // a real answer would not easily give.
        auto sensors = std::make_shared<colSensors>();
        for (int i = 0; i < c.values.size(); ++i) {
            auto sensor = std::make_shared<clsSensor>();
            sensor->NameValue(QString(QChar('A' + i)), c.values[i]);
            sensors->Add(sensor);
        }
        reader->setSensorList(sensors);
        // The collection is global to the family, so leftovers of other tests would spoil the
        // count of one; the removal at the end of the loop keeps this error from later tests.
        mdlGlobalVars::colPollErreurs(c.family).RemoveAll();

        object->GetPollResult(QString());
        // Listeners are told even though the reading was refused; polled stays false.
        EXPECT_EQ(got.count(), 1);
        EXPECT_FALSE(object->Polled());
        EXPECT_EQ(StoredCount(reader->ModuleFinal()), 0) << "nothing of the reading is stored";
        EXPECT_TRUE(testsupport::prompts().messages().isEmpty()) << "no box holds the pass";
        const colErreurs& errors = mdlGlobalVars::colPollErreurs(c.family);
        ASSERT_EQ(errors.Count(), 1);
        const QString description = errors.Item(1)->szDescription();
        EXPECT_EQ(errors.Item(1)->lNumErreur(), 123);
        EXPECT_TRUE(description.startsWith(reader->Name() + QStringLiteral(" - ") + c.address))
            << description.toStdString();
        // The text must name the channel and the value as received, so that the user can find the
        // faulty input.
        EXPECT_TRUE(description.contains(QStringLiteral("channel ") + QLatin1String(c.channel) +
                                         QStringLiteral(", value \"") + QLatin1String(c.bad) +
                                         QLatin1Char('"')))
            << description.toStdString();
        mdlGlobalVars::colPollErreurs(c.family).RemoveAll();
    }
}

TEST_F(DMObj, APulseMeterReportingFewerThanFourCountersHidesTheOthersAndSaysSo)
{
    // Address, counters visible after the poll, and how often ShowCountersEvent is expected.
    for (const auto& [address, counters, raised] :
         {std::tuple{kRivlo2, "1100", 1}, std::tuple{kRivlo4, "1111", 0}}) {
        SCOPED_TRACE(address.toStdString());
        auto reader = SharedReader<clsRivlo>(address);
        auto object = Bound(reader);
        // All four are switched on first, so 1100 can only come from the poll. The spy is made
        // after this line and does not see signals that the setter may emit.
        object->setCountersVisible(QStringLiteral("1111"));
        QSignalSpy shown(object.get(), &clsDMObj::ShowCountersEvent);
        ASSERT_TRUE(object->Poll(false)) << object->PollMessage().toStdString();
        EXPECT_EQ(object->CountersVisible(), QLatin1String(counters));
        EXPECT_EQ(shown.count(), raised);
    }
}

} // namespace
} // namespace viewstest

// The SDP event reader on the demo field (the records it makes, what it refuses, the radio-busy
// flag it holds), the two route helpers, and the PC modem's initialisation from its record.
#include "core/mdlResources.h"
#include "drivers/FieldSDPEvents.h"
#include "drivers/Modari.h"
#include "drivers/RadioField.h"
#include "model/clsConcentrateur.h"
#include "model/clsFamilleConcentrateur.h"
#include "model/colConcentrateurs.h"
#include "model/mdlFunctions.h"
#include "radio/clsLorvane.h"
#include "radio/mdlGlobalVars.h"
#include "support/FakeErrorDisplay.h"
#include "support/FakeObjectFactory.h"
#include "support/ForwardingLink.h"
#include "support/RadioFieldSupport.h"
#include "support/TestEnvironment.h"
#include "sync/clsValueObject.h"
#include "sync/mdlSDP.h"

#include <gtest/gtest.h>

namespace {

using drivers::ModemSDPEvent;
using drivers::SDPEventKind;

// Tests the path of SDP events from the driver to the program's records, and the SDP set-up of the
// PC modem. Events wait in the demo field; GetSDPEventData fetches one through gLorvane and the
// WatchingLink, fills a record according to its name and says through a flag whether more wait.
// The radio-busy flag is shared state, which the reader holds during a driver call and then gives
// back. SDPInitialisation goes the other way, from the concentrator collection to the modem. The
// fixtures build field, link, modem object and port in that order.
const QString kModem = QStringLiteral("001B2A0C4D5E");

// The field behind it, with the radio-busy flag noted at every event read.
class WatchingLink : public testsupport::ForwardingLink
{
public:
    using ForwardingLink::ForwardingLink;

    // The flag is noted before the call is passed on, so the list shows its state as the driver is
    // reached. An empty list proves that no read took place.
    bool ReadSDPEvent(ModemSDPEvent& event, bool& more, QString& error) override
    {
        busyWhileReading.append(mdlGlobalVars::blnRadioBusy());
        return ForwardingLink::ReadSDPEvent(event, more, error);
    }
    QList<bool> busyWhileReading;
};

// Name and kind need not match, which lets a test pair a valid name with the wrong object. The XML
// is made from the event as it stands here, so a test that fills other fields later has to set xml
// itself if it compares the text.
ModemSDPEvent Event(const QString& name, SDPEventKind kind)
{
    ModemSDPEvent event;
    event.name = name;
    event.kind = kind;
    event.xml = drivers::SDPEventXml(event);
    return event;
}

class SDPServiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mdlGlobalVars::ResetState();
        field = testsupport::installDemoField();
        ASSERT_TRUE(testsupport::installDriverConfigurations());
        // The link wraps the same field, so tests push events and inspect calls on the field while
        // the program reaches it through the link.
        link = std::make_shared<WatchingLink>(field);
        CreateLorvane(link);
        QString message;
        ASSERT_TRUE(gLorvane().InitPort(1, message)) << message.toStdString();
        // A fixed clock makes the time stamp checkable; day 4 and month 3 differ, so a swapped
        // order would show.
        testsupport::clock().setNow(QDateTime(QDate(2026, 3, 4), QTime(17, 5, 9)));
    }
    void TearDown() override
    {
        mdlGlobalVars::ResetState();
        ReleaseLorvane();
        mdlFunctions::Concentrateurs = nullptr;
    }

    // Every record the reader gives until it gives none, with the flag after each.
    QList<std::shared_ptr<clsValueObject>> ReadAll(QList<bool>* flags = nullptr)
    {
        QList<std::shared_ptr<clsValueObject>> records;
        bool more = true;
        while (more) {
            // Reset on each pass, because the reader leaves the flag alone when the radio is busy;
            // a stale true would then loop for ever.
            more = false;
            auto record = mdlSDP::GetSDPEventData(more);
            if (flags) flags->append(more);
            // A null record does not end the loop: an unknown name gives none while more events
            // may wait.
            if (record) records.append(record);
        }
        return records;
    }

    testsupport::FakeErrorDisplay display;
    std::shared_ptr<drivers::RadioField> field;
    std::shared_ptr<WatchingLink> link;
};

// Five events wait in the demo field. Each read takes one and reports whether others remain, so
// the flag is true four times and false with the fifth.
TEST_F(SDPServiceTest, TheDemoEventsBecomeRecordsOfTheirKindStampedWithTheTime)
{
    QList<bool> flags;
    const auto records = ReadAll(&flags);
    ASSERT_EQ(records.size(), 5);
    EXPECT_EQ(flags, (QList<bool>{true, true, true, true, false}));
    const clsValueObject& pairing = *records.at(0);
    EXPECT_EQ(pairing.EventType, mdlSDP::kSDPPairing);
    EXPECT_EQ(pairing.strTerminalDevice, QStringLiteral("00222A100003"));
    EXPECT_EQ(pairing.strPairingDevice, kModem);
    EXPECT_EQ(pairing.strTerminalClassOfDevice, QStringLiteral("16"));
    EXPECT_EQ(pairing.intProductCode, 12);
    EXPECT_EQ(pairing.strUserFriendlyProductCode, QStringLiteral("Pressure sensor 0-5 V"));
    EXPECT_EQ(pairing.intLinkQoSRssi, 166);
    EXPECT_EQ(pairing.intLinkQoSBi, 2);
    EXPECT_EQ(pairing.intLinkQoSCount, 1);
    EXPECT_EQ(pairing.strRoute, QStringLiteral("00153C000301"));
    EXPECT_EQ(pairing.lngTransactionID, 2121);
    EXPECT_EQ(pairing.strDate, QStringLiteral("04/03/2026 17:05:09"));
    EXPECT_TRUE(pairing.strXML.startsWith(QStringLiteral("<SDPPairing")));
    EXPECT_FALSE(pairing.blnAccepted);
    const clsValueObject& unpairing = *records.at(2);
    EXPECT_EQ(unpairing.strUnpairingDevice, kModem);
    EXPECT_TRUE(unpairing.blnAccepted);
    EXPECT_EQ(unpairing.intReason, 2);
    EXPECT_EQ(records.at(3)->strReason, QStringLiteral("Route of 00232A100004 changed"));
    EXPECT_EQ(records.at(4)->lngError, 7);
    EXPECT_EQ(records.at(4)->strTextError, QStringLiteral("Routing table of the modem full"));
    EXPECT_TRUE(records.at(4)->strTerminalDevice.isEmpty());
    EXPECT_TRUE(display.records().isEmpty());
    // the flag held for every read and free after
    EXPECT_EQ(link->busyWhileReading, QList<bool>(5, true));
    EXPECT_FALSE(mdlGlobalVars::blnRadioBusy());
}

TEST_F(SDPServiceTest, AddressesAndClassesAreUpperCasedWhileTheRestKeepsItsCase)
{
    // Takes the five demo events out first, so that the records below are the pushed ones, counted
    // from index 0.
    ReadAll();
    ModemSDPEvent pairing = Event(mdlSDP::kSDPPairing, SDPEventKind::Pairing);
    pairing.terminalDevice = QStringLiteral("00222a100003");
    pairing.pairingDevice = QStringLiteral("001b2a0c4d5e");
    pairing.terminalClass = QStringLiteral("1a");
    pairing.productName = QStringLiteral("Mixed Case");
    pairing.route = QStringLiteral("00153c000301");
    pairing.xml = QStringLiteral("<SDPPairing><route>00153c000301</route></SDPPairing>");
    ModemSDPEvent search = Event(mdlSDP::kSDPSearch, SDPEventKind::Search);
    search.terminalDevice = QStringLiteral("00162a100001");
    search.rootDevice = QStringLiteral("001b2a0c4d5e");
    search.rootClass = QStringLiteral("0a0b");
    search.status = true;
    ModemSDPEvent unpairing = Event(mdlSDP::kSDPUnpairing, SDPEventKind::Unpairing);
    unpairing.unpairingDevice = QStringLiteral("001b2a0c4d5e");
    // The queue is first in, first out, so the records come back in the order of this list.
    for (const ModemSDPEvent& event : {pairing, search, unpairing})
        ASSERT_TRUE(field->PushSDPEvent(event));
    const auto records = ReadAll();
    ASSERT_EQ(records.size(), 3);
    EXPECT_EQ(records.at(0)->strTerminalDevice, QStringLiteral("00222A100003"));
    EXPECT_EQ(records.at(0)->strPairingDevice, QStringLiteral("001B2A0C4D5E"));
    EXPECT_EQ(records.at(0)->strTerminalClassOfDevice, QStringLiteral("1A"));
    EXPECT_EQ(records.at(0)->strRoute, QStringLiteral("00153c000301"));
    EXPECT_EQ(records.at(0)->strXML, pairing.xml);
    EXPECT_EQ(records.at(0)->strUserFriendlyProductCode, QStringLiteral("Mixed Case"));
    EXPECT_EQ(records.at(1)->strTerminalDevice, QStringLiteral("00162A100001"));
    EXPECT_EQ(records.at(1)->strRootDevice, QStringLiteral("001B2A0C4D5E"));
    EXPECT_EQ(records.at(1)->strClassOfRoutDevice, QStringLiteral("0A0B"));
    EXPECT_TRUE(records.at(1)->blnStatus);
    EXPECT_EQ(records.at(2)->strUnpairingDevice, QStringLiteral("001B2A0C4D5E"));
}

// Only the six names exactly; an unknown one gives nothing even with more waiting, and the read
// goes on with the next one.
TEST_F(SDPServiceTest, ANameThatIsNotExactlyOneOfTheSixGivesNoRecord)
{
    ReadAll();
    // The near misses are a wrong case, a lacking prefix, a trailing blank and an unknown word.
    // Their objects are of kind Pairing, so it is the name alone that stops them.
    const QString names[] = {QStringLiteral("lorvane.sdppairing"), QStringLiteral("SDPPairing"),
                             QStringLiteral("Lorvane.SDPPairing "), QStringLiteral("Lorvane.SDPRoute")};
    for (const QString& name : names)
        ASSERT_TRUE(field->PushSDPEvent(Event(name, SDPEventKind::Pairing)));
    // A valid event at the end keeps the flag true after each of the four refused ones.
    ASSERT_TRUE(field->PushSDPEvent(Event(mdlSDP::kSDPInit, SDPEventKind::Init)));
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        bool more = false;
        EXPECT_FALSE(mdlSDP::GetSDPEventData(more));
        EXPECT_TRUE(more);
    }
    bool more = true;
    const auto init = mdlSDP::GetSDPEventData(more);
    ASSERT_TRUE(init);
    EXPECT_EQ(init->EventType, mdlSDP::kSDPInit);
    EXPECT_FALSE(more);
    // nothing waits: no record, the flag cleared by the driver
    more = true;
    EXPECT_FALSE(mdlSDP::GetSDPEventData(more));
    EXPECT_FALSE(more);
    EXPECT_TRUE(display.records().isEmpty());
}

// In both cases the reader backs out before the driver call and leaves more as it was, so the true
// passed in stays true and the five events stay queued.
TEST_F(SDPServiceTest, NoDriverCallWhileAPollRunsOrTheRadioIsBusy)
{
    auto factory = std::make_shared<testsupport::FakeObjectFactory>();
    factory->polling = true;
    mdlGlobalVars::objPollFactory(mdlGlobalVars::PollFamily::Vasko) = factory;
    bool more = true;
    EXPECT_FALSE(mdlSDP::GetSDPEventData(more));
    EXPECT_TRUE(more);
    EXPECT_FALSE(mdlGlobalVars::blnRadioBusy());
    factory->polling = false;
    mdlGlobalVars::blnRadioBusy() = true;
    EXPECT_FALSE(mdlSDP::GetSDPEventData(more));
    EXPECT_TRUE(more);
    // The flag was set by someone else here, so the reader must not clear it; doing so would open
    // the radio to a second user in the middle of a call.
    EXPECT_TRUE(mdlGlobalVars::blnRadioBusy());
    EXPECT_TRUE(link->busyWhileReading.isEmpty());
    EXPECT_EQ(field->PendingSDPEvents().size(), 5);
}

// A closed port hands out nothing and says nothing, as the alarm timer's read.
TEST_F(SDPServiceTest, AClosedPortGivesNoRecordAndNoMessage)
{
    gLorvane().Port()->ClosePort();
    // Passed in as true, so the false below shows that the flag is written here, unlike in the
    // busy case.
    bool more = true;
    EXPECT_FALSE(mdlSDP::GetSDPEventData(more));
    EXPECT_FALSE(more);
    EXPECT_TRUE(display.records().isEmpty());
    EXPECT_FALSE(mdlGlobalVars::blnRadioBusy());
}

// An event whose object lacks what its name promises fails as a run-time error: one record shown,
// the flag cleared.
TEST_F(SDPServiceTest, AnObjectWithoutTheMembersOfItsNameIsReportedAndTheFlagCleared)
{
    ReadAll();
    // The reader goes by the name and looks for pairing members, which an object of kind Error
    // lacks.
    ASSERT_TRUE(field->PushSDPEvent(Event(mdlSDP::kSDPPairing, SDPEventKind::Error)));
    bool more = false;
    EXPECT_FALSE(mdlSDP::GetSDPEventData(more));
    // The busy flag has to be released on the error path as well; left set, it would block later
    // reads.
    EXPECT_FALSE(mdlGlobalVars::blnRadioBusy());
    ASSERT_EQ(display.records().size(), 1);
    EXPECT_EQ(display.records().at(0).number, 438);
    EXPECT_EQ(display.records().at(0).module, QStringLiteral("mdlSDP"));
    EXPECT_EQ(display.records().at(0).procedure, QStringLiteral("GetSDPEventData"));
}

// The blank goes between blocks, so a route of exactly twelve characters gets none and nothing
// trails. With 38 characters the blocks are 12, 12, 12 and 2, which gives three blanks.
TEST(SDPRoutes, SplitRoutePutsOneBlankAfterEveryTwelveCharacters)
{
    const QString a = QStringLiteral("03160731001D"), b = QStringLiteral("011605318054"),
                  c = QStringLiteral("02610000000D");
    const struct
    {
        QString route, split;
    } rows[] = {
        {QString(), QString()},
        {a, a},
        {a.left(7), a.left(7)},
        {a + b, a + QLatin1Char(' ') + b},
        {a + b + c, a + QLatin1Char(' ') + b + QLatin1Char(' ') + c},
        {a + b + c + QStringLiteral("AB"),
         a + QLatin1Char(' ') + b + QLatin1Char(' ') + c + QStringLiteral(" AB")},
    };
    for (const auto& row : rows)
        EXPECT_EQ(mdlSDP::SplitRoute(row.route), row.split) << row.route.toStdString();
}

// The list begins with an empty text in each case, so the routes start at index 1. Five routes
// give four entries, the empty one and the first three; the other two are dropped.
TEST(SDPRoutes, ParseRouteXMLGivesTheFirstThreeRoutesUpperCasedOrOneEmptyText)
{
    // Eleven fixed characters and one digit make a twelve-character route, so count has to stay
    // below ten.
    const auto routes = [](int count) {
        QString xml;
        for (int i = 1; i <= count; ++i)
            xml += QStringLiteral("<route>0a150000000%1</route>").arg(i);
        return xml;
    };
    const struct
    {
        const char* what;
        QString xml;
        QStringList list;
    } rows[] = {
        {"five routes",
         QStringLiteral("<SDPPairing>%1</SDPPairing>").arg(routes(5)),
         {QString(), QStringLiteral("0A1500000001"), QStringLiteral("0A1500000002"),
          QStringLiteral("0A1500000003")}},
        {"one, nested",
         QStringLiteral("<a><b>%1</b></a>").arg(routes(1)),
         {QString(), QStringLiteral("0A1500000001")}},
        {"none", QStringLiteral("<SDPPairing TerminalDevice=\"00222A100003\"/>"), {QString()}},
        {"no XML",
         QStringLiteral("<SDPUnpairing TransactionID=2121><route>011900000000</route>"),
         {QString()}},
        {"empty", QString(), {QString()}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        bool success = false;
        EXPECT_EQ(mdlSDP::ParseRouteXML(row.xml, success), row.list);
        // Success is reported even for text that is not well-formed, here with an unquoted
        // attribute and no closing tag, so callers cannot tell it from a text without routes.
        EXPECT_TRUE(success);
    }
}

std::shared_ptr<clsConcentrateur> Concentrator(const QString& address, qint16 maxHop, bool initialSearch)
{
    static qint32 id = 100;
    auto c = std::make_shared<clsConcentrateur>();
    // The static counter gives 101, 102 and so on across the tests, so no two records of a run
    // share an id.
    c->lngEquipementId = ++id;
    c->setStrAdresseRadio(address);
    c->blnSdpInitSearch = initialSearch;
    c->intSdpFMinQoS = 6;
    c->intSdpFMaxTry = 2;
    c->intSdpFRssiStep = 5;
    c->intSdpUMinQoS = 7;
    c->intSdpUMaxTry = 3;
    c->intSdpURssiStep = 4;
    c->intSdpMaxHop = maxHop;
    c->intSdpMaxRoutDev = 8;
    c->intSdpChkAlivePer = 720;
    c->strSdpClsDevice = QStringLiteral("14001B2A0C4D5E00");
    return c;
}

// A family of the concentrator kind recognised by byte 2 of the address, as the database gives them.
void AddConcentratorFamily(qint32 id, const char* value)
{
    auto family = mdlFunctions::FamillesConcentrateur()->Add(id, QStringLiteral("F%1").arg(id), QString());
    family->colParams->Add(id * 10 + 1, QStringLiteral("byte"), QStringLiteral("POSOCTET"),
                           QStringLiteral("Entier"), QStringLiteral("2"));
    // The parameter above gives the byte position, counted from 1, and this one the value to find
    // there: byte 2 of 001B2A0C4D5E is 1B.
    family->colParams->Add(id * 10 + 2, QStringLiteral("value"), QStringLiteral("VALOCTET"),
                           QStringLiteral("Texte"), QString::fromLatin1(value));
}

// Adds the global collections and two concentrator families to the reader's fixture, since
// SDPInitialisation tells the modem from other concentrators by its family.
class SDPInitialisationTest : public SDPServiceTest
{
protected:
    void SetUp() override
    {
        SDPServiceTest::SetUp();
        mdlFunctions::CreateGlobalCollections();
        AddConcentratorFamily(1, "1B"); // the PC radio modem
        AddConcentratorFamily(2, "14"); // cellular gateways
        field->ClearModemCalls();
    }
    void TearDown() override
    {
        // In reverse of SetUp: the collections go before the base class takes down the modem
        // object.
        mdlFunctions::ReleaseGlobalCollections();
        SDPServiceTest::TearDown();
    }
    void Add(const std::shared_ptr<clsConcentrateur>& c)
    {
        ASSERT_TRUE(mdlFunctions::Concentrateurs()->Insert(c));
    }
};

// The first concentrator taken for the modem sends its values, after the option 10.
TEST_F(SDPInitialisationTest, TheFirstModemRecordsParametersReachTheModem)
{
    // This address has 14 as byte 2 and belongs to the gateways, so it is passed over. Of the two
    // 1B records after it the first wins, which the hop count 4 instead of 5 proves.
    Add(Concentrator(QStringLiteral("00143A000101"), 1, false));
    Add(Concentrator(kModem, 4, true));
    Add(Concentrator(QStringLiteral("001B2A0C4D5F"), 5, false));
    EXPECT_TRUE(mdlSDP::SDPInitialisation());
    ASSERT_EQ(field->ModemCalls().size(), 2);
    EXPECT_EQ(field->ModemCalls().at(0).operation, QStringLiteral("SetSDPOption"));
    EXPECT_EQ(field->ModemCalls().at(0).arguments, QVariantList{10});
    EXPECT_EQ(field->ModemCalls().at(1).operation, QStringLiteral("SetSDPParameters"));
    // From the fourth argument on come the record's values: 6, 2, 5 from the intSdpF fields, 7, 3,
    // 4 from the intSdpU fields, then 4 hops, 8, 720 and the class text.
    EXPECT_EQ(field->ModemCalls().at(1).arguments, (QVariantList{false, QString(), -1, 6, 2, 5, 7, 3, 4, 4, 8,
                                                                 720, QStringLiteral("14001B2A0C4D5E00")}));
    EXPECT_EQ(field->Held(kModem, QStringLiteral("SDPMaxHop")), QStringLiteral("4"));
    // An accepted set-up queues an SDPInit event behind those already waiting.
    EXPECT_EQ(field->PendingSDPEvents().constLast().name, mdlSDP::kSDPInit);
    EXPECT_TRUE(testsupport::prompts().messages().isEmpty());
    EXPECT_TRUE(display.records().isEmpty());
}

TEST_F(SDPInitialisationTest, ARefusalShowsText2145DirectlyFollowedByTheDriversText)
{
    Add(Concentrator(kModem, 3, false));
    ASSERT_TRUE(
        field->Refuse(kModem, QStringLiteral("SetSDPParameters"), QStringLiteral("SDP service busy")));
    testsupport::prompts().answerMsgBox(platform::vbOK);
    EXPECT_FALSE(mdlSDP::SDPInitialisation());
    EXPECT_EQ(testsupport::prompts().messages(),
              QStringList{QStringLiteral("Modari's SDP initialization failed!  SDP service busy")});
    // Still the five demo events: a refused set-up adds no SDPInit.
    EXPECT_EQ(field->PendingSDPEvents().size(), 5);
}

// A gateway alone does not count as a modem. The search for the record comes before the first
// driver call, so not even option 10 is sent.
TEST_F(SDPInitialisationTest, WithoutAModemRecordNothingIsSentAndAnErrorRecordShows)
{
    Add(Concentrator(QStringLiteral("00143A000101"), 1, false));
    EXPECT_FALSE(mdlSDP::SDPInitialisation());
    EXPECT_TRUE(field->ModemCalls().isEmpty());
    ASSERT_EQ(display.records().size(), 1);
    EXPECT_EQ(display.records().at(0).module, QStringLiteral("mdlSDP"));
    EXPECT_EQ(display.records().at(0).procedure, QStringLiteral("SDPInitialisation"));
}

} // namespace

// The sample SDP events: which draw gives which record, and the fixed-seed sequence.
#include "sync/clsValueObject.h"
#include "sync/mdlSDP.h"
#include "sync/mdlSDPSamples.h"

#include <gtest/gtest.h>

namespace {

// Checks the sample SDP events that mdlSDP makes from one random draw. Draw replaces the random
// source with a fixed number and asks for one event, so a test picks the kind by its number. The
// tests fix the limits between the kinds, the XML and fields of each, and the built-in sequence.
// The random source outlives a single test, so TearDown puts the built-in one back.
class SDPSampleEvents : public ::testing::Test
{
protected:
    // An empty function means the built-in generator, started afresh, which the sequence test
    // relies on.
    void TearDown() override { mdlSDP::SetRandomDraw({}); }
    static std::shared_ptr<clsValueObject> Draw(double value)
    {
        mdlSDP::SetRandomDraw([value] { return value; });
        return mdlSDP::GenerateRandomEvents();
    }
};

TEST_F(SDPSampleEvents, ZeroSevenAndEightGiveNoEventOneToSixTheSixKinds)
{
    const struct
    {
        double draw;
        const char* type; // nullptr: no record
        const char* xml;
        // SDPChange and SDPError expect a number although their XML has none, so this field cannot
        // come from the text.
        qint32 transaction;
    } rows[] = {
        {0.0, nullptr, nullptr, 0},
        {0.11, nullptr, nullptr, 0},
        {1.0 / 9, "Lorvane.SDPInit", "<SDPInit Device=01160430000B Response=True TransactionID=2200 />",
         2200},
        {0.25, "Lorvane.SDPChange", "<SDPChange></SDPChange>", 2200},
        {0.4, "Lorvane.SDPPairing",
         "<SDPPairing TransactionID=\"2121\" TerminalDevice=\"0160000000FE\" PairingDevice=\"036407C0000A\" "
         "TerminalClassOfDevice=\"16\"><route>03160731001D</route><route>011605318054</route>"
         "<route>02610000000D</route></SDPPairing>",
         2121},
        {0.5, "Lorvane.SDPUnpairing",
         "<SDPUnpairing TransactionID=2121 TerminalDevice=036007310013 UnpairingDevice=036407C0000A>"
         "<route>011900000000</route><route>011900000001</route><route>011900000002</route></SDPUnpairing>",
         2121},
        {0.6, "Lorvane.SDPSearch",
         "<SDPSearch TransactionID=2121 Device=036007310013 RootDevice=036407C0000A SearchFailure= "
         "ClassOfRootDevice=14><LinlQoS RSSI=40 Bi= Count= /><route>011900000000</route>"
         "<route>011900000001</route><route>011900000002</route></SDPSearch>",
         2121},
        {0.7, "Lorvane.SDPError", "<SDPError></SDPError>", 2121},
        {0.78, nullptr, nullptr, 0},
        {0.8, nullptr, nullptr, 0},
        {0.999, nullptr, nullptr, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.draw);
        const auto event = Draw(row.draw);
        if (!row.type) {
            EXPECT_EQ(event, nullptr);
            continue;
        }
        ASSERT_NE(event, nullptr);
        EXPECT_EQ(event->EventType, QLatin1String(row.type));
        EXPECT_EQ(event->strXML, QLatin1String(row.xml));
        EXPECT_EQ(event->lngTransactionID, row.transaction);
        // Sample records carry no time stamp, unlike those GetSDPEventData makes.
        EXPECT_TRUE(event->strDate.isEmpty());
        EXPECT_EQ(event->intLinkQoSBi, 0);
        EXPECT_EQ(event->intLinkQoSCount, 0);
    }
}

// Each draw lies just above the lower limit of its kind: 0.12 * 9 = 1.08 for SDPInit, 0.67 * 9 =
// 6.03 for SDPError.
TEST_F(SDPSampleEvents, EachKindCarriesItsValues)
{
    const auto init = Draw(0.12);
    ASSERT_NE(init, nullptr);
    EXPECT_TRUE(init->blnResponse);
    const auto change = Draw(0.23);
    ASSERT_NE(change, nullptr);
    EXPECT_TRUE(change->blnAccepted);
    EXPECT_EQ(change->intReason, 1);
    EXPECT_TRUE(change->strHexData.isEmpty());
    const auto pairing = Draw(0.34);
    ASSERT_NE(pairing, nullptr);
    // The pairing route is the three routes of its XML run together, 36 characters without a
    // separator.
    EXPECT_EQ(
        (QStringList{pairing->strTerminalDevice, pairing->strPairingDevice, pairing->strTerminalClassOfDevice,
                     pairing->strUserFriendlyProductCode, pairing->strRoute}),
        (QStringList{"0160000000FE", "036407C0000A", "16", "product",
                     "03160731001D01160531805402610000000D"}));
    EXPECT_EQ(pairing->intProductCode, 12);
    EXPECT_EQ(pairing->intLinkQoSRssi, 40);
    const auto unpairing = Draw(0.45);
    ASSERT_NE(unpairing, nullptr);
    // Here 03 stands before the three twelve-character routes, and these end in A, B and C where
    // the XML has 0, 1 and 2, so the field is no copy of the text.
    EXPECT_EQ((QStringList{unpairing->strTerminalDevice, unpairing->strUnpairingDevice, unpairing->strRoute}),
              (QStringList{"036007310013", "036407C0000A", "0301190000000A01190000000B01190000000C"}));
    EXPECT_TRUE(unpairing->blnAccepted);
    EXPECT_TRUE(unpairing->strReason.isEmpty());
    const auto search = Draw(0.56);
    ASSERT_NE(search, nullptr);
    EXPECT_EQ((QStringList{search->strTerminalDevice, search->strRootDevice, search->strClassOfRoutDevice,
                           search->strUserFriendlyProductCode, search->strRoute}),
              (QStringList{"036007310013", "036407C0000A", "14", "product",
                           "03011900000000011900000001011900000002"}));
    EXPECT_EQ(search->intLinkQoSRssi, 40);
    const auto error = Draw(0.67);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->lngError, 1);
}

// Never seeded by the program: the same sequence at every start.
TEST_F(SDPSampleEvents, TheGeneratorsSequenceStartsTheSameWayEachTime)
{
    auto kinds = [] {
        QStringList seen;
        for (int i = 0; i < 40; ++i) {
            const auto event = mdlSDP::GenerateRandomEvents();
            seen.append(event ? event->EventType : QStringLiteral("-"));
        }
        return seen;
    };
    mdlSDP::SetRandomDraw({});
    const QStringList first = kinds();
    // Installing the empty function again restarts the sequence; without it the second run would
    // go on from draw 41.
    mdlSDP::SetRandomDraw({});
    EXPECT_EQ(kinds(), first);
    // A generator stuck on one value would also give two equal runs, so the 40 draws must hold
    // both gaps and events.
    EXPECT_GT(first.count(QStringLiteral("-")), 0);
    EXPECT_GT(first.size() - first.count(QStringLiteral("-")), 0);
}

} // namespace

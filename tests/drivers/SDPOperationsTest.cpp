// The modem's self-routing and pairing service: the parameters written into the modem or a device,
// the route search, the events the modem holds (the field file's, the calls' answers, the pushed
// ones) handed out once with the more-events flag, and the members each event object answers.
#include "FieldFixture.h"

#include "drivers/FieldSDPEvents.h"
#include "drivers/ModariSDPEvent.h"
#include "platform/XmlDom.h"

namespace drvtest {
namespace {

using SDPOperationsTest = FieldTest;
using drivers::SDPEventKind;

const QString kBox = QStringLiteral("00543A000103");
const QString kPump = QStringLiteral("00222A100003");
const QString kMeterPlaza = QStringLiteral("00602A100030");

// One full set of arguments for a parameter write, so that a test changes just the field it is
// about. The flag is accepted as -1 or 0 and refused as 1.
struct Parameters
{
    qint16 initialSearch = -1;
    // Passed on by position, in the order in which SetSDPParameters takes them; the last one, 600,
    // is read back as SDPCheckAlivePeriod.
    qint16 values[9] = {6, 2, 5, 7, 3, 4, 3, 8, 600};
    QString deviceClass = QStringLiteral("0102030405060708");
};

// Spreads the set over the driver's positional arguments: the remote flag, the address, the search
// flag, nine numbers and the class make the 13 arguments that the call log is later checked for.
// The result and the error text are the driver's own.
bool Write(Lorvane::Modari& modem, bool remote, const QString& address, const Parameters& p, QString& error)
{
    const qint16* v = p.values;
    return modem.SetSDPParameters(remote, address, p.initialSearch, v[0], v[1], v[2], v[3], v[4], v[5], v[6],
                                  v[7], v[8], p.deviceClass, error);
}

// Every event the modem holds, in the order it hands them out, with the flag after each.
struct Fetched
{
    QString name;
    bool more = false;
    std::shared_ptr<const Lorvane::ModariSDPEvent> event;
};

// Empties the queue, since an event is handed out once; a second call returns just what was queued
// in between. The loop ends at the first false answer, which an empty queue and a closed port both
// give, so tests that care about the difference look at LastError.
QList<Fetched> FetchAll(Lorvane::Modari& modem)
{
    QList<Fetched> all;
    // Reused for each call and copied on append. The last, failing call clears it, but that state
    // never gets into the list.
    Fetched next;
    while (modem.GetSDPEvent(next.name, next.more, next.event))
        all.append(next);
    return all;
}

// The values the object hands out as one line, through the kind's own members.
QString Describe(const Lorvane::ModariSDPEvent& event)
{
    // These start out empty or zero, and the getters' results are ignored below, so a getter that
    // left its outputs alone would show up as blanks or zeros in the line.
    QString route, a, b, c, d;
    qint16 n1 = 0, n2 = 0, n3 = 0, n4 = 0;
    bool f = false;
    qint32 number = 0;
    switch (event.Kind()) {
    case SDPEventKind::Init:
        event.GetResponse(f);
        return QStringLiteral("response %1").arg(f);
    case SDPEventKind::Change:
        event.GetAccepted(f);
        event.GetReason(a, n1);
        return QStringLiteral("accepted %1 reason %2 %3").arg(f).arg(n1).arg(a);
    // The texts a, b and c fill %1 to %3 in one step, so a percent sign inside one of them is not
    // taken for a placeholder. Each later arg then fills the lowest number still open: n1 goes to
    // %4, d to %5 and the three link values to %6 to %8.
    case SDPEventKind::Pairing:
        event.GetPairing(a, b, c, n1, d, n2, n3, n4);
        event.GetRoute(route);
        return QStringLiteral("%1 under %2 class %3 product %4 %5 link %6/%7/%8 route %9")
            .arg(a, b, c)
            .arg(n1)
            .arg(d)
            .arg(n2)
            .arg(n3)
            .arg(n4)
            .arg(route);
    // The output order differs from the pairing's: the flag and the reason number come before the
    // reason text, which is why c is filled in last, together with the route.
    case SDPEventKind::Unpairing:
        event.GetUnpairing(a, b, f, n1, c);
        event.GetRoute(route);
        return QStringLiteral("%1 by %2 accepted %3 reason %4 %5 route %6")
            .arg(a, b)
            .arg(f)
            .arg(n1)
            .arg(c, route);
    // The found flag is printed as 1 or 0. A failed search leaves the root and the class blank,
    // which gives two spaces in a row in the expected text.
    case SDPEventKind::Search:
        event.GetSearchResult(a, f, b, c, n1, n2, n3);
        event.GetRoute(route);
        return QStringLiteral("%1 found %2 under %3 class %4 link %5/%6/%7 route %8")
            .arg(a)
            .arg(f)
            .arg(b, c)
            .arg(n1)
            .arg(n2)
            .arg(n3)
            .arg(route);
    // The error number is read as 32 bits, unlike the 16-bit numbers of the other kinds.
    case SDPEventKind::Error:
        event.GetError(a, number);
        return QStringLiteral("error %1 %2").arg(number).arg(a);
    }
    // Reached just for a kind that has no case above; its empty line then fails the comparison in
    // the calling test.
    return QString();
}

// Collects the text of the route elements at any depth, in document order. Text that does not
// parse gives a marker entry instead of an empty list, so broken XML cannot pass for an event
// without a route.
QStringList RouteElements(const QString& xml)
{
    platform::XmlDocument document;
    QStringList routes;
    if (!document.loadXML(xml)) return {QStringLiteral("not XML")};
    for (const platform::XmlNode& node : document.documentElement().selectNodes(QStringLiteral("//route")))
        routes.append(node.text());
    return routes;
}

TEST_F(SDPOperationsTest, TheDemoFieldsEventsComeOutOnceInFileOrderWithTheMoreEventsFlag)
{
    // The route is expected in two forms. GetRoute joins the relays without a separator, so
    // 00563C00031000653C000311 is two addresses of 12 digits, while the XML has one route element
    // for each of them.
    struct Expected
    {
        const char* name;
        qint32 transaction;
        const char* values;
        QStringList routes;
    };
    const Expected expected[] = {
        {"Lorvane.SDPPairing",
         2121,
         "00222A100003 under 001B2A0C4D5E class 16 product 12 Pressure sensor 0-5 V link 166/2/1 route "
         "00153C000301",
         {QStringLiteral("00153C000301")}},
        {"Lorvane.SDPPairing",
         2122,
         "00602A100030 under 00543A000103 class 16 product 10 Pulse meter link 176/1/2 route "
         "00563C00031000653C000311",
         {QStringLiteral("00563C000310"), QStringLiteral("00653C000311")}},
        {"Lorvane.SDPUnpairing",
         2123,
         "00192A100002 by 001B2A0C4D5E accepted 1 reason 2 No answer to the check-alive requests route ",
         {}},
        {"Lorvane.SDPChange", 2124, "accepted 1 reason 1 Route of 00232A100004 changed", {}},
        {"Lorvane.SDPError", 2125, "error 7 Routing table of the modem full", {}},
    };
    ASSERT_TRUE(Open());
    const QList<Fetched> all = FetchAll(*modem);
    // Has to stop the test on a mismatch, because the loop uses the same index for both lists.
    ASSERT_EQ(all.size(), qsizetype(std::size(expected)));
    for (qsizetype i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(i);
        const Fetched& got = all.at(i);
        EXPECT_EQ(got.name, QLatin1String(expected[i].name));
        // The flag tells whether events remain after this one: with five events it is true for the
        // first four and false for the last.
        EXPECT_EQ(got.more, i + 1 < all.size());
        ASSERT_TRUE(got.event);
        qint32 transaction = 0;
        EXPECT_TRUE(got.event->GetTransactionID(transaction));
        EXPECT_EQ(transaction, expected[i].transaction);
        EXPECT_EQ(Describe(*got.event), QLatin1String(expected[i].values));
        // The data text is filled beforehand to show that GetEventData clears it for an event
        // without data, rather than leaving it as it was.
        QString xml, hex = QStringLiteral("left over");
        EXPECT_TRUE(got.event->GetEventData(xml, hex));
        EXPECT_TRUE(hex.isEmpty());
        // Dropping the first 8 characters removes the prefix "Lorvane.", so the event
        // Lorvane.SDPPairing must have XML that starts with <SDPPairing.
        EXPECT_TRUE(xml.startsWith(QLatin1Char('<') + got.name.mid(8))) << xml.toStdString();
        EXPECT_EQ(RouteElements(xml), expected[i].routes) << xml.toStdString();
    }
    EXPECT_TRUE(field->PendingSDPEvents().isEmpty());
    // none left: no event, no error, the flag cleared
    Fetched none{QStringLiteral("left over"), true, all.first().event};
    // All three outputs hold stale values on entry, so the checks below prove that a call without
    // an event resets them.
    EXPECT_FALSE(modem->GetSDPEvent(none.name, none.more, none.event));
    EXPECT_TRUE(none.name.isEmpty());
    EXPECT_FALSE(none.more);
    EXPECT_FALSE(none.event);
    // An empty LastError is what separates an empty queue from a closed port, as both make the
    // call return false.
    EXPECT_TRUE(modem->LastError().isEmpty());
}

// The failed call must reset its outputs just as an empty queue does, but must not take anything
// from the queue: all five events are still there after the port is opened again.
TEST_F(SDPOperationsTest, AClosedPortHandsOutNoEventAndKeepsThemForLater)
{
    ASSERT_TRUE(Open());
    modem->ClosePort();
    Fetched none{QStringLiteral("left over"), true, nullptr};
    EXPECT_FALSE(modem->GetSDPEvent(none.name, none.more, none.event));
    EXPECT_TRUE(none.name.isEmpty());
    EXPECT_FALSE(none.more);
    EXPECT_FALSE(none.event);
    EXPECT_EQ(modem->LastError(), QStringLiteral("rs232 communication error"));
    EXPECT_EQ(field->PendingSDPEvents().size(), 5);
    ASSERT_TRUE(Open());
    EXPECT_EQ(FetchAll(*modem).size(), 5);
}

// The modem's own parameters: kept by the modem, answered by an SDPInit event after those already
// waiting; the option call comes first as the program sends it.
TEST_F(SDPOperationsTest, TheModemKeepsItsParametersAndAnswersWithAnInitEvent)
{
    ASSERT_TRUE(Open());
    // Empties the call log, so that the option call and the write are entries 0 and 1 below.
    field->ClearModemCalls();
    modem->SetSDPOption(10);
    QString error = QStringLiteral("left over");
    ASSERT_TRUE(Write(*modem, false, QString(), Parameters(), error));
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(field->Held(kModem, QStringLiteral("SDPOption")), QStringLiteral("10"));
    // The names come in the order of the write's arguments from the search flag on, so each one is
    // matched by index with the value sent: one flag, nine numbers and the class make 11 entries.
    const QStringList names = drivers::SDPParameterNames();
    const QStringList held{QStringLiteral("-1"),
                           QStringLiteral("6"),
                           QStringLiteral("2"),
                           QStringLiteral("5"),
                           QStringLiteral("7"),
                           QStringLiteral("3"),
                           QStringLiteral("4"),
                           QStringLiteral("3"),
                           QStringLiteral("8"),
                           QStringLiteral("600"),
                           QStringLiteral("0102030405060708")};
    ASSERT_EQ(names.size(), held.size());
    for (qsizetype i = 0; i < names.size(); ++i)
        EXPECT_EQ(field->Held(kModem, names.at(i)), held.at(i)) << names.at(i).toStdString();
    ASSERT_EQ(field->ModemCalls().size(), 2);
    EXPECT_EQ(field->ModemCalls().at(0).operation, QStringLiteral("SetSDPOption"));
    EXPECT_EQ(field->ModemCalls().at(0).arguments, QVariantList{10});
    const drivers::ModemCall& sent = field->ModemCalls().at(1);
    EXPECT_EQ(sent.operation, QStringLiteral("SetSDPParameters"));
    // The 11 parameters are preceded by the remote flag and the address, so the search flag is
    // found at index 2.
    ASSERT_EQ(sent.arguments.size(), 13);
    EXPECT_EQ(sent.arguments.at(0), QVariant(false));
    EXPECT_EQ(sent.arguments.at(1), QVariant(QString()));
    EXPECT_EQ(sent.arguments.at(2), QVariant(-1));

    const QList<Fetched> all = FetchAll(*modem);
    // The five events of the demo field were never fetched, so the answer to the write is the
    // sixth and has to come out behind them.
    ASSERT_EQ(all.size(), 6);
    EXPECT_EQ(all.last().name, QStringLiteral("Lorvane.SDPInit"));
    EXPECT_FALSE(all.last().more);
    EXPECT_EQ(Describe(*all.last().event), QStringLiteral("response 1"));
    QString xml, hex;
    all.last().event->GetEventData(xml, hex);
    // The event's number is 1 even though the waiting events carry 2121 to 2125: the field numbers
    // its own answers separately from those in its file.
    EXPECT_EQ(xml,
              QStringLiteral("<SDPInit TransactionID=\"1\" Device=\"%1\" Response=\"True\" />").arg(kModem));
}

// The address is sent in lower case and the values are looked up under the constant, so a device
// is found whatever the case of its hexadecimal digits.
TEST_F(SDPOperationsTest, ARemoteDeviceKeepsTheParametersWhenItIsReached)
{
    ASSERT_TRUE(Open());
    Parameters p;
    // Zero is the other accepted flag value, and it differs from the default of -1, so the value
    // read back must come from this write.
    p.initialSearch = 0;
    p.deviceClass = QStringLiteral("17");
    QString error;
    ASSERT_TRUE(Write(*modem, true, kTank.toLower(), p, error)) << error.toStdString();
    EXPECT_EQ(field->Held(kTank, QStringLiteral("SDPInitialSearch")), QStringLiteral("0"));
    EXPECT_EQ(field->Held(kTank, QStringLiteral("SDPCheckAlivePeriod")), QStringLiteral("600"));
    EXPECT_EQ(field->Held(kTank, QStringLiteral("SDPClassOfDevice")), QStringLiteral("17"));
    // no answer event for a device, and the modem keeps nothing
    EXPECT_EQ(field->PendingSDPEvents().size(), 5);
    EXPECT_TRUE(field->Held(kModem, QStringLiteral("SDPMaxHop")).isEmpty());
}

// The cases separate three stages: arguments that are refused for their form, devices that cannot
// be reached, and targets that are reached but refuse. Whichever stage fails, its text must be
// both in the error argument and in LastError, and nothing may be stored.
TEST_F(SDPOperationsTest, BadOrUnreachedParameterWritesFailWithTheDriversTextAndKeepNothing)
{
    struct WriteCase
    {
        const char* what;
        bool remote;
        QString address;
        qint16 initialSearch;
        const char* error;
    };
    // A malformed address and an unknown one fail differently. 00153C00030 has 11 digits and is
    // refused as an address, while 00153C0003FF has the right 12 and fails only because no device
    // answers to it.
    const WriteCase cases[] = {
        {"initial-search flag 1", false, QString(), 1, "invalid parameter value : "},
        {"local with an address", false, kRepeater1, -1, "invalid parameter value : "},
        {"remote without address", true, QString(), -1, "invalid radio address"},
        {"remote bad address", true, QStringLiteral("00153C00030"), -1, "invalid radio address"},
        {"remote unknown device", true, QStringLiteral("00153C0003FF"), -1, "radio communication error"},
        {"remote to the modem", true, kModem, -1, "radio communication error"},
        {"remote silent device", true, kRepeater2, -1, "radio communication error"},
        {"remote behind a silent relay", true, kRivlo4, -1, "radio communication error"},
        {"remote refused", true, kRepeater3, -1, "parameters locked"},
        {"local refused", false, QString(), -1, "SDP service busy"},
    };
    ASSERT_TRUE(Open());
    // One silent repeater serves two cases: it is the target of the first and the relay in front
    // of the target in the second.
    ASSERT_TRUE(field->SetSilent(kRepeater2, true));
    ASSERT_TRUE(
        field->Refuse(kRepeater3, QStringLiteral("SetSDPParameters"), QStringLiteral("parameters locked")));
    // In force for the whole loop, so the two local cases with bad arguments also show that the
    // arguments are checked before the modem's refusal: they report the invalid parameter and not
    // the busy service.
    ASSERT_TRUE(
        field->Refuse(kModem, QStringLiteral("SetSDPParameters"), QStringLiteral("SDP service busy")));
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.what);
        Parameters p;
        p.initialSearch = c.initialSearch;
        QString error;
        EXPECT_FALSE(Write(*modem, c.remote, c.address, p, error));
        EXPECT_EQ(error, QLatin1String(c.error));
        EXPECT_EQ(modem->LastError(), QLatin1String(c.error));
        // A local write is aimed at the modem even when an address comes with it, so that case has
        // to look for leftovers in the modem.
        const QString device = c.remote ? c.address : kModem;
        // The remote case without an address names no device that could be looked up.
        if (!device.isEmpty()) {
            EXPECT_TRUE(field->Held(device, QStringLiteral("SDPMaxHop")).isEmpty());
        }
    }
    // Just the five demo events are left, so a local write that failed queues no SDPInit answer.
    EXPECT_EQ(field->PendingSDPEvents().size(), 5);
    modem->ClosePort();
    QString error;
    // The arguments are well formed and Repeater1 is neither silent nor refusing, which leaves the
    // closed port as the reason for the failure.
    EXPECT_FALSE(Write(*modem, true, kRepeater1, Parameters(), error));
    EXPECT_EQ(error, QStringLiteral("rs232 communication error"));
}

// A search answers at once and its result follows the waiting events: the device's concentrator,
// the class that one keeps, the device's level and relays; a device not reached gives a failed
// search.
TEST_F(SDPOperationsTest, ASearchQueuesTheDevicesRootAndRouteOrAFailure)
{
    ASSERT_TRUE(Open());
    QString error = QStringLiteral("left over");
    // Gives the modem a class to keep, since the search reports the class held by the device's
    // root and not one of the device itself.
    ASSERT_TRUE(Write(*modem, false, QString(), Parameters(), error));
    // Throws away the demo events and the answer to the write, so that the three search results
    // are alone in the queue.
    FetchAll(*modem);
    ASSERT_TRUE(field->SetSilent(kRivlo, true));
    ASSERT_TRUE(modem->StartSDPSearch(true, kTank, error));
    EXPECT_TRUE(error.isEmpty());
    // Starting a search succeeds even for a device that stays silent; the failure is told only by
    // the event.
    ASSERT_TRUE(modem->StartSDPSearch(true, kRivlo, error));
    ASSERT_TRUE(modem->StartSDPSearch(true, QStringLiteral("00162A1000FF"), error));
    const QList<Fetched> all = FetchAll(*modem);
    ASSERT_EQ(all.size(), 3);
    for (const Fetched& got : all)
        EXPECT_EQ(got.name, QStringLiteral("Lorvane.SDPSearch"));
    // The link starts with the device's level, 133; the other two numbers are 0 for a search
    // result.
    EXPECT_EQ(Describe(*all.at(0).event),
              QStringLiteral("%1 found 1 under %2 class 0102030405060708 link 133/0/0 route %3")
                  .arg(kTank, kModem, kRepeater1));
    EXPECT_EQ(Describe(*all.at(1).event),
              QStringLiteral("%1 found 0 under  class  link 0/0/0 route ").arg(kRivlo));
    QString xml, hex;
    all.at(0).event->GetEventData(xml, hex);
    EXPECT_EQ(RouteElements(xml), (QStringList{kRepeater1}));
    EXPECT_TRUE(xml.contains(QStringLiteral("SearchFailure=\"False\""))) << xml.toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("<LinkQoS RSSI=\"133\" Bi=\"0\" Count=\"0\" />")))
        << xml.toStdString();
    qint32 first = 0, last = 0;
    all.first().event->GetTransactionID(first);
    all.last().event->GetTransactionID(last);
    // Each search takes the next transaction number, the failed ones included, so the third is two
    // above the first.
    EXPECT_EQ(last, first + 2);
}

TEST_F(SDPOperationsTest, ARefusedOrMalformedSearchFailsWithTheDriversTextAndQueuesNothing)
{
    struct SearchCase
    {
        const char* what;
        bool remote;
        QString address;
        const char* error;
    };
    // The address is well formed in the last case, so it is the missing remote flag that makes the
    // search fail there.
    const SearchCase cases[] = {
        {"empty address", true, QString(), "invalid radio address"},
        {"short address", true, QStringLiteral("00162A10000"), "invalid radio address"},
        {"not remote", false, kRivlo, "invalid parameter value : "},
    };
    ASSERT_TRUE(Open());
    // Emptied first, so that the check for an empty queue at the end proves that no failed call
    // added an event.
    FetchAll(*modem);
    for (const SearchCase& c : cases) {
        SCOPED_TRACE(c.what);
        QString error;
        EXPECT_FALSE(modem->StartSDPSearch(c.remote, c.address, error));
        EXPECT_EQ(error, QLatin1String(c.error));
    }
    ASSERT_TRUE(field->Refuse(kModem, QStringLiteral("StartSDPSearch"), QString()));
    QString error;
    EXPECT_FALSE(modem->StartSDPSearch(true, kRivlo, error));
    // A refusal set up without a text of its own reaches the caller as the general text for an
    // invalid parameter.
    EXPECT_EQ(error, QStringLiteral("invalid parameter value : "));
    EXPECT_TRUE(field->PendingSDPEvents().isEmpty());
}

// A field file scripts events as they stand: another name, addresses in lower case, an XML text
// that is not XML, hexadecimal data; pushed events come after them. A member the object's kind
// lacks answers false.
TEST_F(SDPOperationsTest, ScriptedAndPushedEventsComeOutAsGiven)
{
    // The first pairing gives its own name and keeps it as written; the second has none and is
    // named after its element with the prefix. The xml attribute replaces the event's text as a
    // whole, and after unescaping it reads <SDPError, which is no complete XML.
    field = testsupport::installField(
        "<RadioField><Modari address='001B2A0C4D5E' port='1' baud='19200'/>"
        "<SDPPairing name='lorvane.sdppairing' TerminalDevice='00222A100003' PairingDevice='001B2A0C4D5E'/>"
        "<SDPPairing TerminalDevice='00222a100003' PairingDevice='001b2a0c4d5e' TerminalClassOfDevice='1a'"
        " ProductName='Mixed Case' route='00153c000301' data='0A1B'/>"
        "<SDPError xml='&lt;SDPError' Error='-5'/>"
        "</RadioField>");
    ASSERT_TRUE(Open());
    drivers::ModemSDPEvent pushed;
    pushed.name = QStringLiteral("SDPInit");
    // The kind is set apart from the name and decides which members answer. The name carries no
    // prefix here and is handed out just so.
    pushed.kind = SDPEventKind::Init;
    ASSERT_TRUE(field->PushSDPEvent(pushed));
    const QList<Fetched> all = FetchAll(*modem);
    ASSERT_EQ(all.size(), 4);
    EXPECT_EQ(all.at(0).name, QStringLiteral("lorvane.sdppairing"));
    EXPECT_EQ(all.at(1).name, QStringLiteral("Lorvane.SDPPairing"));
    // Attributes missing from the element read as zero: no product code and no link values were
    // given, so they show as 0 and 0/0/0. The addresses keep their lower case.
    EXPECT_EQ(Describe(*all.at(1).event),
              QStringLiteral("00222a100003 under 001b2a0c4d5e class 1a product 0 Mixed Case link 0/0/0 route "
                             "00153c000301"));
    QString xml, hex;
    all.at(1).event->GetEventData(xml, hex);
    EXPECT_EQ(hex, QStringLiteral("0A1B"));
    EXPECT_EQ(RouteElements(xml), QStringList{QStringLiteral("00153c000301")});
    all.at(2).event->GetEventData(xml, hex);
    EXPECT_EQ(xml, QStringLiteral("<SDPError"));
    // The error number is still taken from its attribute although the XML text was replaced; the
    // trailing space stands before an absent error text.
    EXPECT_EQ(Describe(*all.at(2).event), QStringLiteral("error -5 "));
    EXPECT_EQ(all.at(3).name, QStringLiteral("SDPInit"));

    // a pairing's object has no search result, no response and no error
    QString a, b, c;
    qint16 n = 0;
    bool f = false;
    qint32 number = 0;
    // The same variable is passed for all three numbers because only the answer matters here, not
    // the values.
    EXPECT_FALSE(all.at(1).event->GetSearchResult(a, f, b, c, n, n, n));
    EXPECT_FALSE(all.at(1).event->GetResponse(f));
    EXPECT_FALSE(all.at(1).event->GetError(a, number));
    EXPECT_FALSE(all.at(3).event->GetRoute(a));
    EXPECT_TRUE(all.at(1).event->GetRoute(a));
}

TEST_F(SDPOperationsTest, AnEventWhoseNumberOrFlagCannotBeReadBreaksTheFile)
{
    struct FileCase
    {
        const char* event;
        const char* reason;
    };
    // Each value breaks one rule: 40000 is above 32767, the largest 16-bit signed number, maybe is
    // no truth value, x is no number, and ABC has three digits and so does not make whole bytes.
    const FileCase cases[] = {
        {"<SDPPairing ProductCode='40000'/>", "invalid ProductCode of an SDPPairing event"},
        {"<SDPSearch Status='maybe'/>", "invalid Status of an SDPSearch event"},
        {"<SDPInit TransactionID='x'/>", "invalid TransactionID of an SDPInit event"},
        {"<SDPChange data='ABC'/>", "invalid data of an SDPChange event"},
    };
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.event);
        field = testsupport::installField(QByteArray("<RadioField><Modari address='001B2A0C4D5E' port='1' "
                                                     "baud='19200'/>") +
                                          c.event + "</RadioField>");
        QString problem;
        // The file is loaded directly instead of through the port, which gives access to the
        // reason text.
        EXPECT_FALSE(field->Load(problem));
        // Only the end is compared, so the text may say more in front of the reason.
        EXPECT_TRUE(problem.endsWith(QLatin1String(c.reason))) << problem.toStdString();
        EXPECT_TRUE(field->PendingSDPEvents().isEmpty());
    }
}

} // namespace
} // namespace drvtest

/*
 * Builds ready-made SDP event records and picks one by a random number. GenerateRandomEvents takes
 * a number from draw, which uses the installed function or else the fixed-seed generator, and
 * turns it into an index into a table of filler functions. Each filler writes the XML text and the
 * event's fields side by side; nothing here parses one from the other, so a change to one does not
 * reach the other. The installed function and the generator's state last for the whole run.
 */
#include "sync/mdlSDPSamples.h"

#include "sync/clsValueObject.h"
#include "sync/mdlSDP.h"

#include <QString>

#include <cmath>
#include <random>

namespace mdlSDP {

namespace {

constexpr int kKinds = 9;
constexpr std::mt19937::result_type kSeed = 1;

const QString kRoutes = QStringLiteral("<route>011900000000</route><route>011900000001</route>"
                                       "<route>011900000002</route>");

RandomDraw& installedDraw()
{
    static RandomDraw draw;
    return draw;
}

// The standard fixes the output of mt19937 for a given seed but leaves the distribution's method
// to the library, so another standard library may give other events from the same seed.
double fixedSeedDraw(bool restart)
{
    static std::mt19937 generator(kSeed);
    static std::uniform_real_distribution<double> uniform(0.0, 1.0);
    if (restart) generator.seed(kSeed);
    return uniform(generator);
}

double draw()
{
    const RandomDraw& installed = installedDraw();
    return installed ? installed() : fixedSeedDraw(false);
}

void init(clsValueObject& e)
{
    e.EventType = kSDPInit;
    e.strXML = QStringLiteral("<SDPInit Device=01160430000B Response=True TransactionID=2200 />");
    e.blnResponse = true;
    e.lngTransactionID = 2200;
}

// The XML element is empty here, so the acceptance, reason and transaction number exist only in
// the fields.
void change(clsValueObject& e)
{
    e.EventType = kSDPChange;
    e.strXML = QStringLiteral("<SDPChange></SDPChange>");
    e.blnAccepted = true;
    e.intReason = 1;
    e.lngTransactionID = 2200;
}

void pairing(clsValueObject& e)
{
    e.EventType = kSDPPairing;
    e.strXML = QStringLiteral("<SDPPairing TransactionID=\"2121\" TerminalDevice=\"0160000000FE\" "
                              "PairingDevice=\"036407C0000A\" TerminalClassOfDevice=\"16\">"
                              "<route>03160731001D</route><route>011605318054</route>"
                              "<route>02610000000D</route></SDPPairing>");
    e.strTerminalDevice = QStringLiteral("0160000000FE");
    e.strPairingDevice = QStringLiteral("036407C0000A");
    e.strTerminalClassOfDevice = QStringLiteral("16");
    // The product code, its friendly text and the signal value have no counterpart in the XML
    // above.
    e.intProductCode = 12;
    e.strUserFriendlyProductCode = QStringLiteral("product");
    e.intLinkQoSRssi = 40;
    e.strRoute = QStringLiteral("03160731001D01160531805402610000000D");
    e.lngTransactionID = 2121;
}

void unpairing(clsValueObject& e)
{
    e.EventType = kSDPUnpairing;
    e.strXML = QStringLiteral("<SDPUnpairing TransactionID=2121 TerminalDevice=036007310013 "
                              "UnpairingDevice=036407C0000A>") +
               kRoutes + QStringLiteral("</SDPUnpairing>");
    e.strTerminalDevice = QStringLiteral("036007310013");
    e.strUnpairingDevice = QStringLiteral("036407C0000A");
    e.blnAccepted = true;
    e.strRoute = QStringLiteral("0301190000000A01190000000B01190000000C");
    e.lngTransactionID = 2121;
}

void search(clsValueObject& e)
{
    e.EventType = kSDPSearch;
    e.strXML = QStringLiteral("<SDPSearch TransactionID=2121 Device=036007310013 RootDevice=036407C0000A "
                              "SearchFailure= ClassOfRootDevice=14><LinlQoS RSSI=40 Bi= Count= />") +
               kRoutes + QStringLiteral("</SDPSearch>");
    // The terminal device comes from the XML's Device attribute, which has a different name here
    // than in the pairing records.
    e.strTerminalDevice = QStringLiteral("036007310013");
    e.strRootDevice = QStringLiteral("036407C0000A");
    e.strClassOfRoutDevice = QStringLiteral("14");
    e.strUserFriendlyProductCode = QStringLiteral("product");
    e.intLinkQoSRssi = 40;
    e.strRoute = QStringLiteral("03011900000000011900000001011900000002");
    e.lngTransactionID = 2121;
}

void error(clsValueObject& e)
{
    e.EventType = kSDPError;
    e.strXML = QStringLiteral("<SDPError></SDPError>");
    e.lngError = 1;
    e.lngTransactionID = 2121;
}

// The record of each kind k, 1 to 6.
void (*const kSamples[])(clsValueObject&) = {init, change, pairing, unpairing, search, error};

} // namespace

void SetRandomDraw(RandomDraw draw)
{
    installedDraw() = std::move(draw);
    if (!installedDraw()) fixedSeedDraw(true);
}

std::shared_ptr<clsValueObject> GenerateRandomEvents()
{
    const double k = std::floor(draw() * kKinds);
    // The test is made on the double, before the conversion to int, and is negated so that NaN
    // from an installed function also ends in null. A draw of 0.5 gives 4.5, so k is 4 and
    // kSamples[3], unpairing, is used; 0.8 gives 7 and no event.
    if (!(k >= 1 && k <= double(std::size(kSamples)))) return nullptr;
    // ProcessPairing calls weak_from_this on its event, which finds an owner only when a
    // shared_ptr holds the object.
    auto event = std::make_shared<clsValueObject>();
    kSamples[int(k) - 1](*event);
    return event;
}

} // namespace mdlSDP

#include "model/mdlFunctions.h"
#include "platform/Vb.h"

#include <QHash>

namespace mdlFunctions {

namespace {

// The names are compared exactly elsewhere (profile payloads, alarm messages): spacing and
// underscores are part of them.
const QHash<qint32, QString>& modelNames()
{
    static const QHash<qint32, QString> kNames = {
        {0x05, QStringLiteral("VyxFlowmeter")},
        {0x06, QStringLiteral("VyxThermeter")},
        {0x12, QStringLiteral("Modari_RS232")},
        {0x14, QStringLiteral("Teloma")},
        {0x15, QStringLiteral("Vocan")},
        {0x16, QStringLiteral("Rivlo")},
        {0x19, QStringLiteral("Calden Dallas")},
        {0x1A, QStringLiteral("Plakon_CP")},
        {0x1B, QStringLiteral("Modari_USB")},
        {0x1C, QStringLiteral("Nodarra")},
        {0x1E, QStringLiteral("Datrix")},
        {0x22, QStringLiteral("Presko 0-5 V")},
        {0x23, QStringLiteral("Presko 4-20 mA")},
        {0x28, QStringLiteral("Calden PT1000")},
        {0x29, QStringLiteral("Calden PT100")},
        {0x2E, QStringLiteral("Plakon_RS232US")},
        {0x2F, QStringLiteral("Plakon_TTLUS")},
        {0x30, QStringLiteral("Rivlo US")},
        {0x31, QStringLiteral("Modari_USBUS")},
        {0x33, QStringLiteral("Calden Dallas US")},
        {0x34, QStringLiteral("Rivlo 4800")},
        {0x36, QStringLiteral("PreskoUS 4-20 mA")},
        {0x37, QStringLiteral("PreskoUS 0-5V")},
        {0x39, QStringLiteral("Zentor")},
        {0x3A, QStringLiteral("Presko Ohm")},
        {0x4B, QStringLiteral("Rivlo Serial Interface")},
        {0x50, QStringLiteral("Rivlo QZV Halvern KEPL")},
        {0x51, QStringLiteral("Rivlo sQZV Halvern KEPL")},
        {0x52, QStringLiteral("Plakon_500mW_Halvern_KEPL")},
        {0x53, QStringLiteral("Plakon_25mW_Halvern_KEPL")},
        {0x54, QStringLiteral("Kubra")},
        {0x55, QStringLiteral("Nodarra")},
        {0x56, QStringLiteral("Vocan KEPL")},
        {0x60, QStringLiteral("Rivlo NBX2")},
        {0x61, QStringLiteral("Vocan NBX2")},
        {0x62, QStringLiteral("Plakon_500mW_NBX2")},
        {0x63, QStringLiteral("Plakon_25mW_NBX2")},
        {0x64, QStringLiteral("Kubra")},
        {0x65, QStringLiteral("Vocan NBX2 25mW")},
        {0x66, QStringLiteral("Vocan II")},
        {0x67, QStringLiteral("Rivlo TM418K")},
        {kTemporaryAddressTypeCode, QStringLiteral("Temporary NBX2 Vocan address")},
    };
    return kNames;
}

// "&H" and the text read as the run time's Val reads it.
qint32 hexVal(const QString& text)
{
    return qint32(vb::Val(QStringLiteral("&H") + text));
}

// What hexVal gives for a text of hexadecimal digits only, read in place: false for any other
// text, which Val reads by its own rules.
bool plainHexVal(QStringView text, qint32& value)
{
    quint32 bits = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const int digit = u >= '0' && u <= '9'   ? u - '0'
                          : u >= 'A' && u <= 'F' ? u - 'A' + 10
                          : u >= 'a' && u <= 'f' ? u - 'a' + 10
                                                 : -1;
        if (digit < 0) return false;
        bits = (bits << 4) | quint32(digit);
    }
    // As the run time reads it: a value that fits 16 bits is a signed Integer.
    value = bits <= 0xFFFF && bits > 0x7FFF ? qint32(bits) - 0x10000 : qint32(bits);
    return true;
}

} // namespace

qint32 GetTypeFromRadioAddress(const QString& address)
{
    // Every module asks for its type many times while the panels are built: an address that
    // starts with six hexadecimal digits, as they all do, is read without copies.
    qint32 prefix = 0;
    qint32 code = 0;
    if (address.size() >= 6 && plainHexVal(QStringView(address).first(6), prefix) &&
        plainHexVal(QStringView(address).sliced(2, 2), code))
        return prefix == kTemporaryAddressTypeCode ? kTemporaryAddressTypeCode : code;
    const QString upper = address.toUpper();
    if (hexVal(upper.left(6)) == kTemporaryAddressTypeCode) return kTemporaryAddressTypeCode;
    return hexVal(upper.mid(2, 2));
}

QString GetModuleTypeName(const QString& address)
{
    return modelNames().value(GetTypeFromRadioAddress(address), QStringLiteral("Unknown Module"));
}

} // namespace mdlFunctions

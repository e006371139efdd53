#include "core/mdlAdressRadioFunctions.h"

#include "core/SharedTexts.h"
#include "core/colErreurs.h"
#include "core/mdlResources.h"
#include "platform/Vb.h"

#include <array>

namespace mdlAdressRadioFunctions {

namespace {

// The records carry the module in which these procedures were first written.
const QString kModule = QStringLiteral("mdlFunctions");
constexpr qint32 kTextTemporaryAddress = 2196; // "%Address% is a temporary address: it has no decimal form."

using ChecksumTable = std::array<quint8, 256>;

// The CRC-8 table of x^8 + x^2 + x + 1, with the two entries the devices use instead of the
// polynomial's own: the displayed checksum must match what the device shows.
constexpr ChecksumTable MakeChecksumTable()
{
    ChecksumTable table{};
    for (int i = 0; i < 256; ++i) {
        unsigned crc = unsigned(i);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x80u) ? ((crc << 1) ^ 0x07u) & 0xFFu : (crc << 1) & 0xFFu;
        table[std::size_t(i)] = quint8(crc);
    }
    table[0x2F] = 0xCB;
    table[0xD7] = 0xCB;
    return table;
}
constexpr ChecksumTable kChecksumTable = MakeChecksumTable();
static_assert(kChecksumTable[0x01] == 0x07 && kChecksumTable[0x04] == 0x1C && kChecksumTable[0xF7] == 0xCB);
static_assert(kChecksumTable[0x2F] == 0xCB && kChecksumTable[0xD7] == 0xCB);

bool IsHexDigits(const QString& text)
{
    if (text.isEmpty()) return false;
    for (const QChar c : text)
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
              (c >= QLatin1Char('A') && c <= QLatin1Char('F')) ||
              (c >= QLatin1Char('a') && c <= QLatin1Char('f'))))
            return false;
    return true;
}

// An unsigned hexadecimal number made of hexadecimal digits only (no blanks, no sign).
bool ReadHex(const QString& text, quint32& value, vb::Err& err)
{
    if (!IsHexDigits(text) || !vb::HexValue(text, value)) {
        err.raise(vb::errTypeMismatch);
        return false;
    }
    return true;
}

// One decimal group of the decimal form as the number it holds.
bool ReadDecimalGroup(const QString& text, qint32& value, vb::Err& err)
{
    if (!vb::CLng(QVariant(text), value, &err)) return false;
    // A negative group would come out as the hexadecimal of its two's complement: no address.
    if (value < 0) {
        err.raise(vb::errInvalidCall);
        return false;
    }
    return true;
}

enum class Outcome { Converted, Empty, WrongLength, Failed };

Outcome DecimalToHex(const QString& address, QString& result, vb::Err& err)
{
    if (address.isEmpty()) return Outcome::Empty;
    if (address.length() != 17) return Outcome::WrongLength;
    // The separators at 6 and 9 are not looked at.
    qint32 group1 = 0, group2 = 0, group3 = 0;
    if (!ReadDecimalGroup(address.mid(0, 5), group1, err) ||
        !ReadDecimalGroup(address.mid(6, 2), group2, err) ||
        !ReadDecimalGroup(address.mid(9, 8), group3, err))
        return Outcome::Failed;
    // A group wider than its digits stays whole: the result is then longer than 12 characters.
    result = vb::Hex(group1).rightJustified(4, QLatin1Char('0')) +
             vb::Hex(group2).rightJustified(2, QLatin1Char('0')) +
             vb::Hex(group3).rightJustified(6, QLatin1Char('0'));
    return Outcome::Converted;
}

Outcome HexToDecimal(const QString& address, QString& result, vb::Err& err)
{
    if (address.isEmpty()) return Outcome::Empty;
    if (address.length() != 12) return Outcome::WrongLength;
    quint32 part1 = 0, part2 = 0, part3 = 0;
    if (!ReadHex(address.mid(0, 4), part1, err) || !ReadHex(address.mid(4, 2), part2, err) ||
        !ReadHex(address.mid(6, 6), part3, err))
        return Outcome::Failed;
    // The middle group of the decimal form has two digits: a third byte above 99 has no decimal form.
    if (part2 > 99) {
        err.raise(vb::errInvalidCall);
        return Outcome::Failed;
    }
    result = QString::number(part1).rightJustified(5, QLatin1Char('0')) + QLatin1Char('-') +
             QString::number(part2).rightJustified(2, QLatin1Char('0')) + QLatin1Char('-') +
             QString::number(part3).rightJustified(8, QLatin1Char('0'));
    return Outcome::Converted;
}

Outcome Convert(const QString& address, qint32 mode, QString& result, vb::Err& err)
{
    switch (mode) {
    case 1:
        return DecimalToHex(address, result, err);
    case 2:
        return HexToDecimal(address, result, err);
    default:
        return Outcome::Empty;
    }
}

// A temporary radio address: its first six digits are 011699.
bool IsTemporaryAddress(const QString& address)
{
    return address.length() == 12 && address.startsWith(QLatin1String("011699"), Qt::CaseInsensitive);
}

} // namespace

bool isValidRadioAddress(const QString& address)
{
    QString converted;
    vb::Err err;
    return Convert(address, address.length() == 12 ? 2 : 1, converted, err) == Outcome::Converted;
}

bool ConvertAdressRadio(const QString& address, qint32 mode, QString& result, colErreurs& errors)
{
    const QString procedure = QStringLiteral("ConvertAdressRadio");
    QString converted;
    vb::Err err;
    switch (Convert(address, mode, converted, err)) {
    case Outcome::Converted:
        result = converted;
        return true;
    case Outcome::Empty:
        return false;
    case Outcome::WrongLength:
        errors.AddBusiness(mdlResources::GetResString(sharedtexts::kInvalidRadioAddress), kModule, procedure);
        return false;
    case Outcome::Failed:
        // A temporary address has no decimal form by design: the user is told so, not the error.
        if (mode == 2 && IsTemporaryAddress(address))
            errors.AddBusiness(mdlResources::GetResString(kTextTemporaryAddress,
                                                          {QStringLiteral("%Address%")}, {address.toUpper()}),
                               kModule, procedure);
        else
            errors.AddRuntime(err, kModule, procedure);
        return false;
    }
    return false;
}

bool GetCRCAdressRadio(const QString& address, qint32 mode, QString& result, colErreurs& errors)
{
    bool ok = true;
    QString text;
    if (address.isEmpty()) {
        text = QStringLiteral("0");
    } else {
        QString hex;
        if (mode == 2) {
            // A decimal address that does not convert leaves hex empty: the checksum shows "0".
            if (!ConvertAdressRadio(address, 1, hex, errors)) ok = false;
        } else {
            hex = address;
        }
        quint32 first = 0;
        vb::Err ignored;
        if (!ReadHex(hex.left(2), first, ignored)) {
            text = QStringLiteral("0");
        } else {
            std::array<quint32, 6> bytes{};
            vb::Err err;
            for (int i = 0; i < 6; ++i) {
                // Each byte must be two digits: a text shorter than 12 characters does not read.
                const QString digits = hex.mid(2 * i, 2);
                if (digits.length() != 2 || !ReadHex(digits, bytes[std::size_t(i)], err)) {
                    if (!err) err.raise(vb::errTypeMismatch);
                    errors.AddRuntime(err, kModule, QStringLiteral("GetCRCAdressRadio"));
                    return false;
                }
            }
            // The last byte is XORed in without a further table step, as the devices compute it.
            quint32 c = bytes[0];
            for (int i = 1; i < 6; ++i)
                c = kChecksumTable[c] ^ bytes[std::size_t(i)];
            text = QString::number(c).rightJustified(3, QLatin1Char('0'));
        }
    }
    if (mode == 1) text = vb::Hex(text.toInt());
    result = text;
    return ok;
}

} // namespace mdlAdressRadioFunctions

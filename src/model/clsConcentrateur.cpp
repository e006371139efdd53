/*
 * Shapes the texts a concentrator record stores and looks up its GPRS settings. The setters trim,
 * cut, pad or reject a text before it reaches its member: ports and strIDTeloma warn through a
 * message box when they lose characters, while access points are cut without one. An unknown mode
 * shows a runtime error and falls back to SMS. The lookups change nothing; they read the
 * CheminsReseaux collection, which may be absent, or a fixed table of keys.
 */
#include "model/clsConcentrateur.h"

#include "core/ErrorDisplay.h"
#include "core/SharedTexts.h"
#include "core/mdlFunctions.h"
#include "core/mdlResources.h"
#include "model/colCheminReseaux.h"
#include "platform/PromptService.h"
#include "platform/Vb.h"

namespace {

struct GprsEntry
{
    const char* key;
    const char* address;
    int length;
    bool needed;
};

// The addresses are not contiguous: 0x128D-0x1296 and 0x12E7-0x12F0 hold no setting.
const GprsEntry kGprsTable[] = {
    {"APN1", "1201", 50, true},  {"APN2", "1233", 50, false}, {"IPA1", "1265", 15, true},
    {"IPP1", "1274", 5, true},   {"IPA2", "1279", 15, false}, {"IPP2", "1288", 5, false},
    {"UID1", "1297", 40, false}, {"PWD1", "12BF", 40, false}, {"UID2", "12F1", 40, false},
    {"PWD2", "1319", 40, false}, {"IDTQ", "1341", 10, true},
};

// These limits equal the lengths of the APN, IPP and IDTQ entries in kGprsTable, so a change to
// one side needs the same change on the other.
constexpr int kAccessPointLength = 50;
constexpr int kPortLength = 5;
constexpr int kIdLength = 10;

void warn(qint32 textId, const QString& data, const QString& smallData)
{
    platform::prompts().MsgBox(
        mdlResources::GetResString(textId, {QStringLiteral("%Data%"), QStringLiteral("%SmallData%")},
                                   {data, smallData}),
        platform::vbExclamation, mdlResources::GetResString(20549));
}

// The value without its outer blanks; a longer one is cut to length after a warning (textId).
QString trimmedTo(const QString& value, int length, qint32 textId)
{
    // Trimming comes before measuring, so outer blanks alone cause no warning.
    const QString trimmed = value.trimmed();
    if (trimmed.size() <= length) return trimmed;
    warn(textId, trimmed, trimmed.left(length));
    return trimmed.left(length);
}

QString formatAddress(const QString& value)
{
    QString trimmed = value.trimmed();
    // A blank address stays empty and is not handed to FormatIPAddress.
    if (trimmed.isEmpty()) return QString();
    return mdlFunctions::FormatIPAddress(trimmed);
}

// An empty coordinate clears it; any other text must be a number.
bool IsClearedCoordinate(const QString& value)
{
    return value.trimmed().isEmpty();
}

} // namespace

clsConcentrateur::clsConcentrateur() = default;

void clsConcentrateur::setStrXGPS(const QString& value)
{
    // Blank text is tested first so that it clears the coordinate instead of falling under the
    // rule for non-numeric text.
    if (IsClearedCoordinate(value))
        m_strXGPS.clear();
    else if (vb::IsNumeric(value))
        m_strXGPS = value;
}

void clsConcentrateur::setStrYGPS(const QString& value)
{
    if (IsClearedCoordinate(value))
        m_strYGPS.clear();
    else if (vb::IsNumeric(value))
        m_strYGPS = value;
}

void clsConcentrateur::setStrAccessPointSS(const QString& value)
{
    m_strAccessPointSS = value.left(kAccessPointLength);
}
void clsConcentrateur::setStrAccessPointSM(const QString& value)
{
    m_strAccessPointSM = value.left(kAccessPointLength);
}
void clsConcentrateur::setStrIPAddressSS(const QString& value)
{
    m_strIPAddressSS = formatAddress(value);
}
void clsConcentrateur::setStrIPAddressSM(const QString& value)
{
    m_strIPAddressSM = formatAddress(value);
}

QString clsConcentrateur::shapePort(const QString& value)
{
    QString port = trimmedTo(value, kPortLength, 20847);
    // "80" becomes "00080", and "123456" has already become "12345" after a warning; an empty port
    // stays empty instead of turning into "00000".
    if (!port.isEmpty() && port.size() < kPortLength)
        port = port.rightJustified(kPortLength, QLatin1Char('0'));
    return port;
}

void clsConcentrateur::setStrIPPortSS(const QString& value)
{
    m_strIPPortSS = shapePort(value);
}
void clsConcentrateur::setStrIPPortSM(const QString& value)
{
    m_strIPPortSM = shapePort(value);
}

void clsConcentrateur::setStrIDTeloma(const QString& value)
{
    m_strIDTeloma = trimmedTo(value, kIdLength, 20848);
}

void clsConcentrateur::setStrMode(const QString& value)
{
    const QString upper = value.toUpper();
    if (upper == QLatin1String("SMS") || upper == QLatin1String("GPRS") || upper == QLatin1String("PZ")) {
        // The comparison ignores case but the text is kept as given: "gprs" stays "gprs", so code
        // that reads the mode must not rely on upper case.
        m_strMode = value;
        return;
    }
    core::ShowRuntimeError(
        vb::makeErr(678, mdlResources::GetResString(20849, {QStringLiteral("%Data%")}, {value})),
        QStringLiteral("clsConcentrateur"), QStringLiteral("strMode"));
    m_strMode = QStringLiteral("SMS");
}

// Tells a missing collection (error 91) apart from a smallest id of 0, which the overload without
// parameters cannot do.
bool clsConcentrateur::MinIntChrId(qint32& id, vb::Err* err) const
{
    if (!CheminsReseaux) {
        if (err) err->raise(vb::errObjectNotSet);
        return false;
    }
    id = CheminsReseaux->MinIntChrId();
    return true;
}

qint32 clsConcentrateur::MinIntChrId() const
{
    return CheminsReseaux ? CheminsReseaux->MinIntChrId() : 0;
}

QVariant clsConcentrateur::ParametersGPRS(const QString& key, quint8 part) const
{
    for (const GprsEntry& e : kGprsTable) {
        if (key.compare(QLatin1String(e.key), Qt::CaseInsensitive) != 0) continue; // a keyed list lookup
        // The type of the answer follows the part: text, qint16, int or bool. For "apn2", part 1
        // gives "1233", part 3 gives 50 and part 4 gives false.
        switch (part) {
        case 1:
            return QString::fromLatin1(e.address);
        case 2:
            return qint16(1);
        case 3:
            return e.length;
        case 4:
            return e.needed;
        default:
            return mdlResources::GetResString(20767);
        }
    }
    // Reached only for an unknown key, since each case above returns; the caller gets a message
    // text here, not an invalid QVariant.
    return mdlResources::GetResString(sharedtexts::kInvalidParameter, {QStringLiteral("%param%")}, {key});
}

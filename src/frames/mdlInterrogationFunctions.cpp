#include "frames/mdlInterrogationFunctions.h"

#include "core/SharedTexts.h"
#include "core/mdlResources.h"
#include "frames/FrameModem.h"

namespace mdlInterrogationFunctions {

namespace {

constexpr qint32 kTextNotAbleToRead = 20943;

// Both devices take their time to measure before they answer.
constexpr qint32 kTimeout = 16000;
constexpr qint32 kAnswerLength = 10;

struct InternalRSSIRequest
{
    const char* frame;
    // The request code with its high bit set, then what follows it in every valid answer.
    const char* answerPrefix;
    qint32 levelAt; // 0-based position of the level's two digits
};

const InternalRSSIRequest kFlowMeter = {"1001A501", "9001A501", 8};
const InternalRSSIRequest kNodarra = {"20", "A01C", 4};

// The leading hexadecimal digits as a number: no digit gives 0.
qint32 leadingHex(const QString& digits)
{
    qint32 value = 0;
    for (const QChar c : digits) {
        const char16_t u = c.toUpper().unicode();
        if (u >= u'0' && u <= u'9')
            value = value * 16 + (u - u'0');
        else if (u >= u'A' && u <= u'F')
            value = value * 16 + (u - u'A' + 10);
        else
            break;
    }
    return value;
}

bool readInternalRSSI(const InternalRSSIRequest& request, const QString& address, const QString& path,
                      QString& rssi, QString& error)
{
    vb::Err failure;
    FrameModem* modem = frames::InstalledModem(failure);
    if (!modem) return false;
    const ModemCall call = modem->RadioExchange(address, QLatin1String(request.frame), path, kTimeout);
    if (!call.succeeded()) return false;
    if (!call.error.isEmpty() || call.answer.isEmpty()) {
        error = call.error;
        return false;
    }
    const QLatin1String prefix(request.answerPrefix);
    if (call.answer.size() == kAnswerLength && call.answer.left(prefix.size()).toUpper() == prefix) {
        rssi = QString::number(leadingHex(call.answer.mid(request.levelAt, 2)));
        return true;
    }
    error = mdlResources::GetResString(kTextNotAbleToRead, {QStringLiteral("%param%")}, {address}) +
            mdlResources::GetResString(sharedtexts::kInvalidAnswer);
    return false;
}

} // namespace

bool GetFlowMeterInternalRSSI(QString& address, QString& path, QString& rssi, QString& error)
{
    return readInternalRSSI(kFlowMeter, address, path, rssi, error);
}

bool GetNodarraInternalRSSI(QString& address, QString& path, QString& rssi, QString& error)
{
    return readInternalRSSI(kNodarra, address, path, rssi, error);
}

} // namespace mdlInterrogationFunctions

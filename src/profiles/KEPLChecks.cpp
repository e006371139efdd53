/*
 * Checks the alarm configuration and words the encoder initialisation report, from plain texts and
 * states. The check turns each input into a text, with an empty text meaning missing or malformed,
 * and collects address messages on the way. Only at the end does one empty value make it fail, so
 * the user sees every address message at once.
 */
#include "profiles/KEPLChecks.h"

#include "core/mdlFunctions.h"
#include "core/mdlResources.h"
#include "profiles/EditorTexts.h"
#include "profiles/ProfileText.h"

namespace profiles {

namespace {

constexpr qint32 kEncoderError = 30232;
const QString kNoEncoder = QStringLiteral("FF");
constexpr int kAddressLength = 12;

// A check box as a request flag: "True", "False", or empty while it is grayed.
QString flagOf(Qt::CheckState state)
{
    if (state == Qt::PartiallyChecked) return QString();
    return state == Qt::Checked ? QStringLiteral("True") : QStringLiteral("False");
}

QString addressOf(const QString& text)
{
    return text.size() == kAddressLength && mdlFunctions::IsHexRadioAddress(text) ? text : QString();
}

QString encoderError(const char* letter)
{
    return mdlResources::GetResString(kEncoderError)
        .replace(QStringLiteral("%Index%"), QLatin1String(letter));
}

} // namespace

bool KEPLAlarmConfigurationValid(const AlarmConfigurationInput& input, QList<CheckMessage>& messages)
{
    QStringList values;
    for (const Qt::CheckState flag : input.flags)
        values.append(flagOf(flag));
    // A hidden box counts as "False", so its state cannot block the write.
    values.append(input.reverseLeakVisible ? flagOf(input.reverseLeak) : QStringLiteral("False"));
    // A count that is not in the list becomes "0", never empty, so it cannot fail the check by
    // itself.
    const QString count =
        input.repeaterCounts.contains(input.repeaterCount) ? input.repeaterCount : QStringLiteral("0");
    values.append(count);
    const int hops = count.toInt();
    for (int i = 0; i < 3; ++i) {
        const QString address = addressOf(input.repeaters[i]);
        values.append(address);
        // With a count of 2, bad addresses for repeaters 1 and 2 each add a message; a blank third
        // adds none, yet its empty value still makes the result false.
        if (address.isEmpty() && hops > i)
            messages.append({mdlResources::GetResString(editortexts::kInvalidRepeater,
                                                        {QStringLiteral("%nr%")}, {QString::number(i + 1)}),
                             platform::vbCritical});
    }
    const QString target = addressOf(input.target);
    values.append(target);
    if (target.isEmpty() && hops > 0)
        messages.append({mdlResources::GetResString(editortexts::kInvalidTarget), platform::vbInformation});
    double number = 0;
    // Only whether the text reads as a number matters; the parsed value is dropped and no range is
    // tested.
    values.append(ReadNumber(input.calls, number) ? input.calls : QString());
    values.append(ReadNumber(input.lags, number) ? input.lags : QString());
    for (const QString& value : values)
        if (value.isEmpty()) return false;
    return true;
}

QString KEPLEncoderInitialisationReport(const QString& statusA, const QString& statusB, double nbCounters)
{
    QString report;
    if (statusA.toUpper() == kNoEncoder) report = encoderError("A");
    // With nbCounters at 0 encoder B is ignored, even when its status is "FF".
    if (nbCounters >= 1 && statusB.toUpper() == kNoEncoder) {
        if (!report.isEmpty()) report += QStringLiteral("\r\n");
        report += encoderError("B");
    }
    return report;
}

} // namespace profiles

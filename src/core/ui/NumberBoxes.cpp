/*
 * Checks the texts of number boxes before a write uses them and words the refusal of one that does
 * not fit. NumberBoxesFit asks NumberFits about each box in turn and stops at the first failure,
 * so one call shows at most one message.
 */
#include "core/ui/NumberBoxes.h"

#include "core/SharedTexts.h"
#include "core/mdlFunctionsPulseWeight.h"
#include "core/mdlResources.h"
#include "platform/PromptService.h"

#include <QLineEdit>
#include <QRegularExpression>

namespace numberboxes {

namespace {

constexpr qint32 kNumberBoxesWholeInRange = 20055;
constexpr qint32 kNumberBoxesNumberInRange = 41910;
constexpr qint32 kNumberBoxesAnyNumber = 41911;

QString numberBoxesBound(double bound)
{
    // At most 15 significant digits, without trailing zeros: 0.5 gives "0.5" and 65535 gives
    // "65535".
    return QString::number(bound, 'g', 15);
}

} // namespace

bool NumberFits(const QString& text, const NumberRule& rule)
{
    if (rule.whole) {
        // Digits only, no blank: the text goes as typed, and the module keeps whole numbers.
        static const QRegularExpression digits(QStringLiteral("^-?[0-9]+$"));
        // At least one digit is needed, so an empty text and a lone "-" fail here.
        if (!digits.match(text).hasMatch()) return false;
        const double value = text.toDouble();
        // With WholeIn(0, 255), "255" fits while "256" and "-1" do not.
        return !rule.bounded || (value >= rule.minimum && value <= rule.maximum);
    }
    bool tooHigh = false;
    // These limits lie just inside the range of a double and stand for "no bounds".
    if (!rule.bounded) return mdlFunctions::CheckValueLimits(text, -1e308, 1e308, tooHigh);
    return mdlFunctions::CheckValueLimits(text, rule.minimum, rule.maximum, tooHigh);
}

QString NumberBoxName(const QList<qint32>& captions)
{
    QStringList parts;
    for (const qint32 id : captions) {
        QString caption = mdlResources::GetResString(id).remove(QLatin1Char('&')).trimmed();
        while (caption.endsWith(QLatin1Char(':')))
            caption = caption.chopped(1).trimmed();
        // "&Flow :" becomes "Flow". A caption with nothing left is skipped, so the name gets no
        // stray comma.
        if (!caption.isEmpty()) parts.append(caption);
    }
    return parts.join(QStringLiteral(", "));
}

QString NumberRefusal(const QString& name, const NumberRule& rule)
{
    if (!rule.bounded)
        return mdlResources::GetResString(kNumberBoxesAnyNumber, {QStringLiteral("%strValue%")}, {name});
    return mdlResources::GetResString(
        rule.whole ? kNumberBoxesWholeInRange : kNumberBoxesNumberInRange,
        {QStringLiteral("%strValue%"), QStringLiteral("%v1%"), QStringLiteral("%v2%")},
        {name, numberBoxesBound(rule.minimum), numberBoxesBound(rule.maximum)});
}

bool NumberBoxesFit(const QList<NumberBox>& boxes)
{
    for (const NumberBox& box : boxes) {
        if (NumberFits(box.box->text(), box.rule)) continue;
        platform::prompts().MsgBox(NumberRefusal(box.name, box.rule), platform::vbExclamation,
                                   mdlResources::GetResString(sharedtexts::kError));
        // The box to mend is where the user types next.
        box.box->setFocus();
        box.box->selectAll();
        return false;
    }
    return true;
}

} // namespace numberboxes

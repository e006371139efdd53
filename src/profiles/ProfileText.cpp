/*
 * Cuts values and numbers out of text and writes driver requests. The two leading-number functions
 * share one scanner, so they agree on what counts as a number, while ReadNumber judges the whole
 * text.
 */
#include "profiles/ProfileText.h"

#include "platform/SystemLocale.h"
#include "platform/Vb.h"

#include <cmath>

namespace profiles {

namespace {

// The run time's 1-based position; 0 when absent.
qint64 position(const QString& text, const QString& what)
{
    // indexOf answers -1 for no match, which becomes 0.
    return text.indexOf(what, 0, Qt::CaseInsensitive) + 1;
}

} // namespace

QString CutBetweenMarkers(const QString& answer, const QString& marker, const QString& next, vb::Err& err)
{
    const qint64 at = position(answer, marker);
    const qint64 start = at + marker.size() + 1;
    // For the answer X='12' Y='3' with markers X= and Y=, at is 1, start is 4 and length is 8 - 6
    // = 2, giving 12. An absent next counts as 0 and so ends in the error.
    const qint64 length = position(answer, next) - (at + marker.size() + 3);
    if (length < 0) {
        err.raise(vb::errInvalidCall);
        return QString();
    }
    if (start > answer.size()) return QString();
    return answer.mid(int(start - 1), int(length));
}

namespace {

// The leading number's text, leading blanks skipped; empty when the text begins with none.
QString leadingNumberText(const QString& text)
{
    int i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    const int begin = i;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+'))) ++i;
    bool point = false;
    while (i < text.size() && (text.at(i).isDigit() || (!point && text.at(i) == QLatin1Char('.')))) {
        point = point || text.at(i) == QLatin1Char('.');
        ++i;
    }
    return text.mid(begin, i - begin);
}

} // namespace

double LeadingNumber(const QString& text)
{
    bool ok = false;
    const double value = leadingNumberText(text).toDouble(&ok);
    return ok ? value : 0;
}

bool HasLeadingNumber(const QString& text)
{
    bool ok = false;
    leadingNumberText(text).toDouble(&ok);
    return ok;
}

bool ReadNumber(const QString& text, double& value)
{
    const QVariant number(text);
    return vb::IsNumeric(number) && vb::CDbl(number, value, nullptr);
}

qint16 RoundToInteger(double value, vb::Err& err)
{
    // In the default rounding mode 2.5 gives 2 and 3.5 gives 4. The range is tested after
    // rounding, so 32767.4 passes and 32767.5 overflows.
    const double rounded = std::nearbyint(value);
    if (rounded < -32768 || rounded > 32767) {
        err.raise(vb::errOverflow);
        return 0;
    }
    return qint16(rounded);
}

QString RequestXml(const QString& root, const QList<std::pair<const char*, QString>>& attributes)
{
    QString xml = QLatin1Char('<') + root;
    for (const auto& [name, value] : attributes)
        xml += QLatin1Char(' ') + QLatin1String(name) + QStringLiteral("='") + value + QLatin1Char('\'');
    return xml + QStringLiteral(" />");
}

} // namespace profiles

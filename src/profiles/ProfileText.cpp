#include "profiles/ProfileText.h"

#include "platform/SystemLocale.h"

#include <QComboBox>
#include <QLineEdit>

#include <cmath>

namespace profiles {

namespace {

// The run time's 1-based position; 0 when absent.
qint64 position(const QString& text, const QString& what)
{
    return text.indexOf(what, 0, Qt::CaseInsensitive) + 1;
}

} // namespace

QString CutBetweenMarkers(const QString& answer, const QString& marker, const QString& next, vb::Err& err)
{
    const qint64 at = position(answer, marker);
    const qint64 start = at + marker.size() + 1;
    const qint64 length = position(answer, next) - (at + marker.size() + 3);
    if (length < 0) {
        err.raise(vb::errInvalidCall);
        return QString();
    }
    if (start > answer.size()) return QString();
    return answer.mid(int(start - 1), int(length));
}

double LeadingNumber(const QString& text)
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
    bool ok = false;
    const double value = text.mid(begin, i - begin).toDouble(&ok);
    return ok ? value : 0;
}

bool ReadNumber(const QString& text, double& value)
{
    QString number = text.trimmed();
    number.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    value = number.toDouble(&ok);
    return ok && !number.isEmpty();
}

qint16 RoundToInteger(double value, vb::Err& err)
{
    const double rounded = std::nearbyint(value);
    if (rounded < -32768 || rounded > 32767) {
        err.raise(vb::errOverflow);
        return 0;
    }
    return qint16(rounded);
}

int NumericEntry(const QComboBox* box, const QString& text)
{
    const double value = LeadingNumber(text);
    for (int i = 0; i < box->count(); ++i)
        if (LeadingNumber(box->itemText(i)) == value) return i;
    return -1;
}

int ExactEntry(const QComboBox* box, const QString& text)
{
    for (int i = 0; i < box->count(); ++i)
        if (box->itemText(i) == text) return i;
    return -1;
}

void SelectEntry(QComboBox* box, int position, vb::Err& err)
{
    if (position < 0 || position >= box->count()) {
        err.raise(vb::errInvalidPropertyValue);
        return;
    }
    box->setCurrentIndex(position);
}

void ApplyRepeaterCount(const QString& countText, QLineEdit* const (&repeaters)[3], vb::Err& err)
{
    double value = 0;
    const qint16 count = ReadNumber(countText, value) ? RoundToInteger(value, err) : 0;
    if (err) return;
    for (int k = 0; k < 3; ++k) {
        repeaters[k]->setEnabled(count >= 1 && count <= 3 && k < count);
        if (repeaters[k]->text().isEmpty()) repeaters[k]->setText(QStringLiteral("000000000000"));
    }
}

} // namespace profiles

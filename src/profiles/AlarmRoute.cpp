#include "profiles/AlarmRoute.h"

#include "profiles/ProfileText.h"

#include <QLineEdit>

namespace profiles {

QString NoRepeaterAddress()
{
    return QStringLiteral("000000000000");
}

void ApplyRepeaterCount(const QString& countText, const QList<QLineEdit*>& repeaters, RouteRule rule,
                        vb::Err& err)
{
    double value = 0;
    const qint16 count = ReadNumber(countText, value) ? RoundToInteger(value, err) : 0;
    if (err) return;
    if (rule == RouteRule::CountsUpToThree && (count < 0 || count > 3)) return;
    for (int k = 0; k < repeaters.size(); ++k) {
        repeaters.at(k)->setEnabled(count >= 1 && count <= 3 && k < count);
        if (repeaters.at(k)->text().isEmpty()) repeaters.at(k)->setText(NoRepeaterAddress());
    }
}

} // namespace profiles

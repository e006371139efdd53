/*
 * Writes the ids as JSON text, for example [3,17]; an empty list gives [], which yields no row.
 */
#include "database/IdsParameter.h"

CommandParameters IdsParameter(const QList<qint32>& ids)
{
    QString text;
    // Only an estimate: longer ids make the text grow.
    text.reserve(ids.size() * 7 + 2);
    text += QLatin1Char('[');
    for (int i = 0; i < ids.size(); ++i) {
        if (i > 0) text += QLatin1Char(',');
        text += QString::number(ids.at(i));
    }
    text += QLatin1Char(']');
    CommandParameter list;
    list.Name = QStringLiteral("IDS");
    list.Type = adChar;
    list.Direction = adParamInput;
    list.Value = text;
    return {list};
}

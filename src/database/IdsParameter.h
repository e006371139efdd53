#pragma once
// Ids bound as one parameter whatever their number: a JSON array text, which a statement reads as
// rows with `IN (SELECT value FROM json_each(?))`.
#include "database/Command.h"

#include <QList>

CommandParameters IdsParameter(const QList<qint32>& ids);

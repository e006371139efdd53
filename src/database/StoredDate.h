#pragma once
// A date read from a DATETIME column, kept as its parts in a snapshot until a QDateTime is asked
// for: a local QDateTime asks the time zone when it is made, which a date shown as text needs not.
#include <QDate>
#include <QMetaType>
#include <QTime>

struct StoredDate
{
    QDate date;
    QTime time;
};
// Two plain values: a QVariant holds it in place rather than on the heap.
Q_DECLARE_TYPEINFO(StoredDate, Q_RELOCATABLE_TYPE);
Q_DECLARE_METATYPE(StoredDate)

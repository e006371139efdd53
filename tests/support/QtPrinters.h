/*
 * Overloads that GoogleTest finds by argument-dependent lookup when it prints a value in a failed
 * assertion.
 */
#pragma once
// Readable failures on Qt types, and on the model's held dates.
#include "model/HeldDate.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <ostream>

// The overloads must sit in the namespace of the Qt types, which a Qt build can set, or the lookup
// would miss them.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
// The bytes of "AZ" print as QByteArray(41 5a), so unprintable bytes stay readable.
inline void PrintTo(const QByteArray& b, std::ostream* os)
{
    *os << "QByteArray(" << b.toHex(' ').toStdString() << ')';
}
inline void PrintTo(const QDateTime& d, std::ostream* os)
{
    *os << (d.isValid() ? d.toString(Qt::ISODateWithMs).toStdString() : std::string("invalid QDateTime"));
}
inline void PrintTo(const QDate& d, std::ostream* os)
{
    *os << d.toString(Qt::ISODate).toStdString();
}
inline void PrintTo(const QVariant& v, std::ostream* os)
{
    // An invalid variant and one holding nullptr would both print as empty text, so each gets a
    // word of its own.
    if (!v.isValid())
        *os << "Empty";
    else if (v.metaType() == QMetaType::fromType<std::nullptr_t>())
        *os << "Null";
    else
        *os << v.typeName() << '(' << v.toString().toStdString() << ')';
}
QT_END_NAMESPACE

inline void PrintTo(const HeldDate& d, std::ostream* os)
{
    QDate date;
    QTime time;
    *os << '"' << d.Text().toStdString() << '"';
    // The held date and time are added only when Parts can give them.
    if (d.Parts(date, time))
        *os << " (held " << date.toString(Qt::ISODate).toStdString() << ' '
            << time.toString(QStringLiteral("HH:mm:ss")).toStdString() << ')';
}

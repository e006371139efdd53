/*
 * Binds typed values to a statement's markers, each typed method passing its ADO type to add,
 * which appends to the command. The first error sticks and turns later calls into no-ops, so a
 * caller can chain values and test once at the end.
 */
#include "database/ParameterList.h"

#include "database/mdlDatabaseFunctions.h"
#include "platform/Vb.h"

#include <QDateTime>

namespace dbwriter {

ParameterList& ParameterList::add(const QString& name, qint32 type, const QVariant& value)
{
    // After an error the list is shorter than the statement's markers, so ok() has to be tested
    // before the statement runs.
    if (m_err.isSet()) return *this;
    mdlDatabaseFunctions::AddCommandParameter(m_command, name, type, adParamInput, value, &m_err);
    return *this;
}

ParameterList& ParameterList::Integer(const QString& name, qint32 value)
{
    return add(name, adInteger, QVariant(value));
}

ParameterList& ParameterList::NullInteger(const QString& name)
{
    // Binds a typed Null, which still takes up its marker and keeps the following values in place.
    return add(name, adInteger, vb::Null());
}

ParameterList& ParameterList::Single(const QString& name, float value)
{
    return add(name, adSingle, QVariant(value));
}

ParameterList& ParameterList::Double(const QString& name, double value)
{
    return add(name, adDouble, QVariant(value));
}

ParameterList& ParameterList::Boolean(const QString& name, bool value)
{
    return add(name, adBoolean, QVariant(value));
}

ParameterList& ParameterList::Text(const QString& name, const QString& value)
{
    return add(name, adChar, QVariant(value));
}

ParameterList& ParameterList::Date(const QString& name, const HeldDate& value)
{
    QDate date;
    QTime time;
    // Made as a date text is read back, so that both store the same instant.
    if (value.Parts(date, time)) return add(name, adDBTimeStamp, QVariant(QDateTime(date, time)));
    return add(name, adDBTimeStamp, QVariant(value.Text()));
}

ParameterList& ParameterList::Fail(const vb::Err& err)
{
    // The first error is kept, and an err that is not set changes nothing.
    if (!m_err.isSet() && err.isSet()) m_err = err;
    return *this;
}

void ParameterList::Clear()
{
    // Both go together: with the error left in place, add would ignore the values of the next
    // statement.
    mdlDatabaseFunctions::ClearCommandParameters(m_command);
    m_err.clear();
}

} // namespace dbwriter

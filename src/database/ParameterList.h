#pragma once
// The values of one statement, in the order of its "?" markers. The first value that cannot be
// bound (a date text that is no date, a Null text) is kept as the list's error and every later
// value is ignored, so that a writer tests once before it runs the statement.
#include "database/Command.h"
#include "model/HeldDate.h"
#include "platform/VbError.h"

#include <QString>

#include <memory>

namespace dbwriter {

class ParameterList
{
public:
    ParameterList& Integer(const QString& name, qint32 value);
    ParameterList& NullInteger(const QString& name);
    ParameterList& Single(const QString& name, float value);
    ParameterList& Double(const QString& name, double value);
    ParameterList& Boolean(const QString& name, bool value);
    ParameterList& Text(const QString& name, const QString& value); // empty binds Null
    // A held date as it is, a text read as a date; an empty text binds Null.
    ParameterList& Date(const QString& name, const HeldDate& value);
    // Fails the list with err (a member that could not be read) when err is set.
    ParameterList& Fail(const vb::Err& err);

    bool ok() const { return !m_err.isSet(); }
    const vb::Err& error() const { return m_err; }
    const CommandParameters* parameters() const { return &m_command.Parameters; }
    void Clear();

private:
    ParameterList& add(const QString& name, qint32 type, const QVariant& value);
    Command m_command;
    vb::Err m_err;
};

// The id of a reference that the statement needs; an unset one fails the list with error 91.
template <typename T, typename Member>
qint32 ReferenceId(ParameterList& parameters, const std::shared_ptr<T>& reference, Member member)
{
    if (reference) return (*reference).*member;
    parameters.Fail(vb::makeErr(vb::errObjectNotSet));
    return 0;
}

} // namespace dbwriter

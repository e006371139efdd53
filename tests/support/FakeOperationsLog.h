#pragma once
// What the fakes of the main window's operation slices share: every call listed in order, whatever
// its slice, and the names of the calls that are to fail.
#include "core/colErreurs.h"
#include "model/mdlFunctions.h"
#include "platform/VbError.h"

#include <QSet>
#include <QStringList>

namespace testsupport {

class FakeOperationsLog
{
public:
    QStringList calls;
    QSet<QString> failing;

    // Lists the call and gives the answer.
    bool log(const char* call, bool answer)
    {
        calls.append(QString::fromLatin1(call));
        return answer;
    }
    // Lists the call; when it is to fail, adds a record and gives true.
    bool fails(const char* call, colErreurs& errors)
    {
        const QString name = QString::fromLatin1(call);
        calls.append(name);
        if (!failing.contains(name)) return false;
        errors.Add(0, QStringLiteral("unreadable rows"), QStringLiteral("FakeMainWindowOperations"), name,
                   NowText());
        return true;
    }
    // Lists an unloading; one that is to fail gives its error.
    bool unload(const char* call, vb::Err* err)
    {
        const QString name = QString::fromLatin1(call);
        calls.append(name);
        if (!failing.contains(name)) return true;
        if (err) *err = vb::makeErr(vb::errObjectNotSet, QStringLiteral("window gone"));
        return false;
    }
};

} // namespace testsupport

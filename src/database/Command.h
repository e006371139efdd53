#pragma once
// The values of one statement, collected on a parameter command that is never executed itself:
// AddCommandParameter appends them and the executor binds them by position, the first to the
// first "?" marker. The name is a label only.
#include <QList>
#include <QString>
#include <QVariant>

// The ADO data types in use, with their numbers, and the one direction.
enum AdoDataType : qint32 {
    adInteger = 3,
    adSingle = 4,
    adDouble = 5,
    adBoolean = 11,
    adChar = 129,
    adDBTimeStamp = 135,
};
enum AdoParameterDirection : qint32 { adParamInput = 1 };

struct CommandParameter
{
    QString Name;
    qint32 Type = adChar;
    qint32 Direction = adParamInput;
    qint32 Size = 0;
    QVariant Value; // as bound: Null for an empty text or date
};

using CommandParameters = QList<CommandParameter>;

class Command
{
public:
    CommandParameters Parameters;
};

/*
 * Finds the wording for an error number in two steps: an exact match against the whole numbers,
 * then a split into argument and kind. Adding a text means adding a table row; the function itself
 * stays as it is.
 */
#include "drivers/DriverErrorText.h"

#include <QHash>

namespace mdlVyxCom {

namespace {

struct NumberText
{
    quint32 number;
    const char* text;
};

// Whole numbers with a text of their own.
constexpr NumberText kStandard[] = {
    {0x0, "Ok"},
    {0x8000FFFF, "unexpected error E_UNEXPECTED"},
    {0x80000002, "unsufficient memory E_OUTOFMEMORY"},
    {0x80004001, "function not implemented E_NOTIMPL"},
    {0x80070057, "invalid argument E_INVALIDARG"},
};

// The kinds, bits 8 to 23 of the number; the low byte names the argument.
constexpr NumberText kKinds[] = {
    {0x100, "null parameter"},
    {0x200, "invalid parameter length"},
    {0x300, "invalid hexadecimal value"},
    {0x400, "dimensions of the array are not correct"},
    {0x500, "mismatched rows and cols in the array"},
    {0x600, "sulvan communication error "},
    {0x800, "sulvan parameter not defined"},
    {0xB00, "lorvane sensor not defined"},
    {0xC00, "RS232 communication error with the plakon"},
    {0xD00, "date not initialized"},
};

} // namespace

QString DriverErrorText(quint32 number)
{
    // This has to run before the split: 0x80000002 would otherwise read as "Param 2: unknown
    // error".
    for (const NumberText& entry : kStandard)
        if (entry.number == number) return QString::fromLatin1(entry.text);
    const quint32 argument = number & 0xFF;
    const QString prefix = argument ? QStringLiteral("Param %1: ").arg(argument) : QString();
    // The mask drops the top byte, so 0x203 and 0x80000203 both give "Param 3: invalid parameter
    // length".
    const quint32 kind = number & 0xFFFF00;
    for (const NumberText& entry : kKinds)
        if (entry.number == kind) return prefix + QString::fromLatin1(entry.text);
    // An unlisted kind still names its argument: 0x702 gives "Param 2: unknown error".
    return prefix + QStringLiteral("unknown error");
}

} // namespace mdlVyxCom

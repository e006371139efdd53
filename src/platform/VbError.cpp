/*
 * Builds run-time errors as plain values. Both raise overloads overwrite all three fields of an
 * Err, so nothing of an earlier error survives, and the makeErr pair wraps them for code that
 * wants a fresh value. The overload without a text takes its description from errorDescription,
 * which keeps no state.
 */
#include "platform/VbError.h"

namespace vb {

QString errorDescription(int number)
{
    switch (number) {
    case errInvalidCall:
        return QStringLiteral("Invalid procedure call or argument");
    case errOverflow:
        return QStringLiteral("Overflow");
    case errSubscript:
        return QStringLiteral("Subscript out of range");
    case errTypeMismatch:
        return QStringLiteral("Type mismatch");
    case errDiskFull:
        return QStringLiteral("Disk full");
    case errFileNotFound:
        return QStringLiteral("File not found");
    // 70 has no enumerator in ErrNumber, hence the bare number.
    case 70:
        return QStringLiteral("Permission denied");
    case errPathFileAccess:
        return QStringLiteral("Path/File access error");
    case errObjectNotSet:
        return QStringLiteral("Object variable or With block variable not set");
    case errInvalidUseOfNull:
        return QStringLiteral("Invalid use of Null");
    case errDuplicateKey:
        return QStringLiteral("This key is already associated with an element of this collection");
    case errCannotCreateObject:
        return QStringLiteral("ActiveX component can't create object");
    case errNoSuchMember:
        return QStringLiteral("Object doesn't support this property or method");
    case errInvalidPropertyValue:
        return QStringLiteral("Invalid property value");
    case errInvalidPropertyIndex:
        return QStringLiteral("Invalid property array index");
    case errDialogCancelled:
        return QStringLiteral("Cancel was selected.");
    case errElementNotFound:
    case errIndexOutOfBounds:
        return QStringLiteral("Index out of bounds");
    case errControlElementNotFound:
        return QStringLiteral("Element not found");
    case errKeyNotUnique:
        return QStringLiteral("Key is not unique in collection");
    // Any number without a case lands here, 0 included, so raise(0) leaves this text in an Err
    // whose isSet() is false.
    default:
        return QStringLiteral("Application-defined or object-defined error");
    }
}

void Err::raise(int n)
{
    number = n;
    description = errorDescription(n);
    // A reused Err would otherwise keep the engine code of its previous error; a caller that has
    // one must set it after raise, not before.
    engineCode = 0;
}

void Err::raise(int n, const QString& text)
{
    // The text is taken as given, even when empty; errorDescription is not consulted.
    number = n;
    description = text;
    engineCode = 0;
}

Err makeErr(int number)
{
    Err e;
    e.raise(number);
    return e;
}

Err makeErr(int number, const QString& text)
{
    Err e;
    e.raise(number, text);
    return e;
}

} // namespace vb

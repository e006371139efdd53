#include "platform/ControlErrors.h"

namespace vb {

namespace {

QString describe(int number)
{
    switch (number) {
    case errInvalidPropertyValue:
        return QStringLiteral("Invalid property value");
    case errIndexOutOfBounds:
        return QStringLiteral("Index out of bounds");
    case errControlElementNotFound:
        return QStringLiteral("Element not found");
    case errKeyNotUnique:
        return QStringLiteral("Key is not unique in collection");
    default:
        return errorDescription(number);
    }
}

} // namespace

bool raiseControlError(Err* err, int number)
{
    if (err) err->raise(number, describe(number));
    return false;
}

} // namespace vb

/*
 * Converts between QVariants and the engine's storage forms. Types the switch does not list, dates
 * among them, travel as text, so a round trip does not restore their original type.
 */
#include "database/StoredValue.h"

StoredValue StoredValue::FromBound(const QVariant& bound)
{
    // Tested before the type, since a null QVariant can still carry one: a typed null integer
    // would otherwise be stored as 0.
    if (!bound.isValid() || bound.isNull()) return Null();
    switch (bound.userType()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
        return Integer(bound.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return Real(bound.toDouble());
    case QMetaType::QByteArray: {
        StoredValue v;
        v.type = Type::Blob;
        v.bytes = bound.toByteArray();
        return v;
    }
    default:
        return Text(bound.toString().toUtf8());
    }
}

QVariant StoredValue::ToVariant() const
{
    switch (type) {
    case Type::Integer:
        return qlonglong(integer);
    case Type::Real:
        return real;
    case Type::Text:
        return QString::fromUtf8(bytes);
    case Type::Blob:
        return bytes;
    case Type::Null:
        break;
    }
    return QVariant();
}

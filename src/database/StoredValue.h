#pragma once
// A value in the form the engine stores it, bound as it is: what the storage conversion gives for
// its column, without a QVariant between the reader and the statement.
#include <QByteArray>
#include <QVariant>

struct StoredValue
{
    enum class Type { Null, Integer, Real, Text, Blob };
    Type type = Type::Null;
    qint64 integer = 0;
    double real = 0;
    QByteArray bytes; // the text in UTF-8, or the blob

    static StoredValue Null() { return {}; }
    static StoredValue Integer(qint64 n)
    {
        StoredValue v;
        v.type = Type::Integer;
        v.integer = n;
        return v;
    }
    static StoredValue Real(double d)
    {
        StoredValue v;
        v.type = Type::Real;
        v.real = d;
        return v;
    }
    static StoredValue Text(const QByteArray& utf8)
    {
        StoredValue v;
        v.type = Type::Text;
        v.bytes = utf8;
        return v;
    }
    // What a bound value is to the engine: Null and invalid values Null, Booleans and integers
    // integers, floating point reals, bytes a blob, anything else its text.
    static StoredValue FromBound(const QVariant& bound);
    // The value as the storage conversion would have left it, for the observers and messages.
    QVariant ToVariant() const;
};

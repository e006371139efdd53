#pragma once
// The current row of a query as the loaders read it, whether from a snapshot kept whole or straight
// from the engine while its statement stands on the row. Fields are found by position from 0.
#include "platform/VbError.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>

// What a field holds for a text member: a text, a stored date, Null, or anything else.
enum class TextField { Text, Date, Null, Other };

class RowSource
{
public:
    virtual ~RowSource() = default;

    virtual int FieldCount() const = 0;
    virtual QString FieldName(int index) const = 0;
    // Every field's name in order where the source holds them as a list, else nothing.
    virtual const QStringList* FieldNames() const { return nullptr; }
    // The value where the source keeps it, or made in scratch (a date as QDateTime); nothing, with
    // the error raised, for a missing field or when there is no current row.
    virtual const QVariant* FieldRef(int index, QVariant& scratch, vb::Err* err = nullptr) const = 0;
    // What the field holds for a text member, read once: a text that is no date into text, a
    // stored date into its parts (no QDateTime made). Other is anything else, a missing field
    // too (nothing raised), which FieldRef then gives.
    virtual TextField ReadText(int index, QString& text, QDate& date, QTime& time) const = 0;
    // A number stored as one, read without a QVariant where the source can: a whole number FieldRef
    // would give as one (a Boolean, real or date column's reads as another kind), any number as a Double,
    // a whole number as a flag. False for anything else, a missing field and Null too (nothing
    // raised), which FieldRef then gives.
    virtual bool ReadWhole(int, qint64&) const { return false; }
    virtual bool ReadReal(int, double&) const { return false; }
    virtual bool ReadFlag(int, bool&) const { return false; }
    // The field is there and Null, known without a QVariant where the source can; false otherwise
    // (FieldRef then tells).
    virtual bool IsNullField(int) const { return false; }
};

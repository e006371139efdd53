#pragma once
// The current row of a query as the loaders read it, whether from a snapshot kept whole or straight
// from the engine while its statement stands on the row. Fields are found by position from 0.
#include "platform/VbError.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <QVariant>

class RowSource
{
public:
    virtual ~RowSource() = default;

    virtual int FieldCount() const = 0;
    virtual QString FieldName(int index) const = 0;
    // The value where the source keeps it, or made in scratch (a date as QDateTime); nothing, with
    // the error raised, for a missing field or when there is no current row.
    virtual const QVariant* FieldRef(int index, QVariant& scratch, vb::Err* err = nullptr) const = 0;
    // The parts of the stored date at that position, without making a QDateTime; false (and
    // nothing raised) when there is no such date there.
    virtual bool DateParts(int index, QDate& date, QTime& time) const = 0;
    // The field's text when it holds a text that is no date, without a QVariant in between; false
    // (and nothing raised) for anything else, which FieldRef then gives.
    virtual bool PlainText(int index, QString& text) const = 0;
};

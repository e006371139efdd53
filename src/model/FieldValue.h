#pragma once
// The normal value of a frame field: a QVariant holding Empty, Null, a Boolean, an unsigned 8-bit,
// signed 16-bit or signed 32-bit integer, a Double, a date-time, a text, or a collection of such
// values. A collection is keyed by position as text ("1" first) or, for the per-sensor items of a
// sensor array, holds its items without keys.
#include "platform/KeyedList.h"

#include <QMetaType>
#include <QVariant>

#include <memory>

using FieldValueList = platform::KeyedList<QVariant>;
using FieldValueListRef = std::shared_ptr<FieldValueList>;
Q_DECLARE_METATYPE(FieldValueListRef)

namespace fieldvalue {

inline QVariant FromList(const FieldValueListRef& list)
{
    return QVariant::fromValue(list);
}
// The collection a value holds, or null when it holds none.
inline FieldValueListRef ToList(const QVariant& value)
{
    return value.canConvert<FieldValueListRef>() &&
                   value.metaType() == QMetaType::fromType<FieldValueListRef>()
               ? value.value<FieldValueListRef>()
               : nullptr;
}

} // namespace fieldvalue

/*
 * Creates a sensor with its own empty result and field collections, and fills its name, value and
 * buckets without checking their content.
 */
#include "model/clsSensor.h"

#include "model/colFields.h"

clsSensor::clsSensor()
    : LoggedResultates(std::make_shared<ResultCollection>()), Fields(std::make_shared<colFields>())
{
}

void clsSensor::NameValue(const QString& name, const QString& value)
{
    Name = name;
    Value = value;
}

bool clsSensor::setBucketsValues(const QList<qint32>& values, vb::Err* err)
{
    for (int i = 0; i < kBucketCount; ++i) {
        // Three values overwrite buckets 0 to 2, then raise the error, and buckets 3 to 6 keep
        // their earlier values; an eighth value is ignored.
        if (i >= values.size()) {
            if (err) err->raise(vb::errSubscript);
            return false;
        }
        m_buckets[size_t(i)] = values.at(i);
    }
    return true;
}

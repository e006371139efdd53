#pragma once
#include "model/KeyedCollection.h"
#include "model/clsSensor.h"

// The channels of one device reader, keyed by Name. Adding shows its own failure (a missing
// sensor, an empty Name or Value, a Name already held) and leaves the list as it was; a missing
// name or position gives nothing.
class colSensors : public KeyedCollection<clsSensor>
{
public:
    colSensors() : KeyedCollection({KeyRule::ExactKey, false, false}) {}

    // The sensor, or nothing after the failure was shown.
    SensorRef Add(const SensorRef& sensor);
    // The same checks and appending, its records naming "Insert".
    void Insert(const SensorRef& sensor);

    void Remove(const QString& key) { KeyedCollection::Remove(key); }
    void RemoveAt(int position) { KeyedCollection::RemoveAt(position); }

private:
    bool append(const SensorRef& sensor, const QString& procedure);
};

#pragma once
// One measurement channel of an end module (a pulse input, a temperature probe, a sensor input, a
// tank level) as a device reader fills it: plain texts without checks, time-of-use buckets, the
// decoded frame fields of the channel and the results loaded for it.
#include "model/clsResult.h"
#include "platform/VbError.h"

#include <QList>
#include <QString>

#include <array>
#include <memory>

class colFields;

class clsSensor
{
public:
    static constexpr int kBucketCount = 7;
    using Buckets = std::array<qint32, kBucketCount>;

    clsSensor();

    QString Name;  // also its key in colSensors; "A" to "D" for the inputs of pulse and sensor modules
    QString Value; // as the reader produced it, units or signs included
    QString AlarmLowLevelSensor;
    QString AlarmHighLevelSensor;
    QString HighLevelSensorDetected;
    QString LowLevelSensorDetected;
    QString ParameterASensor;
    QString ParameterBSensor;
    QString HighLevelSensor;
    QString LowLevelSensor;
    QString BeyondTimeHighLevelSensor;
    QString BeyondTimeLowLevelSensor;
    QString TimeBetweenMeasuresH;
    QString TimeBetweenMeasuresL;
    quint8 BucketsNumber = 0;
    // Results loaded from the database for this channel; never missing.
    std::shared_ptr<ResultCollection> LoggedResultates;
    // The decoded frame fields of the channel; never missing.
    std::shared_ptr<colFields> Fields;

    void NameValue(const QString& name, const QString& value);

    // A copy of the seven bucket values.
    Buckets BucketsValues() const { return m_buckets; }
    // Copies elements 0 to 6; a shorter array is error 9 after the elements it has were copied.
    bool setBucketsValues(const QList<qint32>& values, vb::Err* err = nullptr);

private:
    Buckets m_buckets{};
};

using SensorRef = std::shared_ptr<clsSensor>;

#pragma once
// What the result store reads of a family reader after a reading: its class name, its channels
// and the end module they belong to. The readers of the radio layer implement it.
#include <QString>

#include <memory>

class clsModuleFinal;
class colSensors;

class DeviceReading
{
public:
    virtual ~DeviceReading();
    // The reader's class name, as "clsRivlo" or "clsDatrix".
    virtual QString ClassName() const = 0;
    virtual std::shared_ptr<colSensors> SensorList() const = 0;
    virtual std::shared_ptr<clsModuleFinal> ModuleFinal() const = 0;
};

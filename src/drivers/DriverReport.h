#pragma once
// Calls upward from the drivers: a problem of the radio link that no operation's error text can
// carry (the field file that does not load when the port opens) becomes one error record. The
// program installs a sink that adds it to a fresh error list and shows it; tests install fakes.
// Without a sink the record is written to standard error.
#include "platform/Seam.h"

#include <QString>

namespace drivers {

class DriverReport
{
public:
    virtual ~DriverReport();
    virtual void AddRecord(qint32 number, const QString& description, const QString& module,
                           const QString& procedure) = 0;
};
using DriverReportSeam = platform::Seam<DriverReport>;

void Report(qint32 number, const QString& description, const QString& module, const QString& procedure);

} // namespace drivers

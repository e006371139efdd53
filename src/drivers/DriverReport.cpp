/*
 * Routes a problem record to whichever sink the seam holds at the moment of the call, with one
 * line on standard error as the fallback.
 */
#include "drivers/DriverReport.h"

#include <cstdio>

namespace drivers {

DriverReport::~DriverReport() = default;

void Report(qint32 number, const QString& description, const QString& module, const QString& procedure)
{
    if (DriverReport* sink = DriverReportSeam::get()) {
        sink->AddRecord(number, description, module, procedure);
        return;
    }
    std::fprintf(stderr, "no driver report installed: %d %s (%s.%s)\n", number, qPrintable(description),
                 qPrintable(module), qPrintable(procedure));
}

} // namespace drivers

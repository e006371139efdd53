#pragma once
// The drivers' reports: each record in a fresh error list, shown in the error window.
#include "drivers/DriverReport.h"

class DriverReportWindow final : public drivers::DriverReport
{
public:
    void AddRecord(qint32 number, const QString& description, const QString& module,
                   const QString& procedure) override;
};

/*
 * Stamps one driver report with NowText() and shows it alone, so earlier reports do not reappear
 * with it.
 */
#include "app/DriverReportWindow.h"

#include "core/ErrorDisplay.h"
#include "core/colErreurs.h"

void DriverReportWindow::AddRecord(qint32 number, const QString& description, const QString& module,
                                   const QString& procedure)
{
    colErreurs errors;
    errors.Add(number, description, module, procedure, NowText());
    core::ShowErrors(errors);
}

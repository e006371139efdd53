#include "app/DriverReportWindow.h"

#include "core/colErreurs.h"
#include "core/ui/mdlScreenFunctions.h"

void DriverReportWindow::AddRecord(qint32 number, const QString& description, const QString& module,
                                   const QString& procedure)
{
    colErreurs errors;
    errors.Add(number, description, module, procedure, NowText());
    mdlScreenFunctions::DisplayErrors(errors);
}

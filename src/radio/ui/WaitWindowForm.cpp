/*
 * Answers a wait request with a frmTimer that lives for one call.
 */
#include "radio/ui/WaitWindowForm.h"

#include "radio/ui/frmTimer.h"

bool WaitWindowForm::Display(qint32 seconds)
{
    frmTimer window;
    return window.Display(seconds);
}

/*
 * Gives each new header a zero date and its own empty result collection.
 */
#include "model/clsResultList.h"

#include "core/mdlDate.h"

clsResultList::clsResultList()
    : LRS_DATE_CRE(mdlDate::ZeroDate()), Results(std::make_shared<ResultCollection>())
{
}

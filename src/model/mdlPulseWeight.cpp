/*
 * Searches and extends the pulse-weight list held by mdlFunctions, and writes each addition to the
 * database as well. Both functions get the list through valueList, but PulseWeightExists leaves a
 * missing list to its caller while PulseWeightAdd shows the error itself. PulseWeightAdd does not
 * look for an equal value, so a caller that wants no duplicates asks PulseWeightExists first.
 */
#include "model/mdlPulseWeight.h"

#include "core/ErrorDisplay.h"
#include "core/colErreurs.h"
#include "model/PulseWeightDatabase.h"
#include "model/PulseWeightProfileForm.h"
#include "model/colPulseWeightValues.h"
#include "model/mdlFunctions.h"
#include "platform/Vb.h"

#include <limits>

PulseWeightDatabase::~PulseWeightDatabase() = default;
PulseWeightProfileForm::~PulseWeightProfileForm() = default;

namespace mdlPulseWeight {

QString strPulseMeterCommand;
PulseWeightProfileForm* objActiveProfileForm = nullptr;

namespace {

const QString kModule = QStringLiteral("mdlPulseWeight");

std::shared_ptr<colPulseWeightValues> valueList(vb::Err* err)
{
    std::shared_ptr<colPulseWeightValues> list = mdlFunctions::PulseWeightValues();
    if (!list && err) err->raise(vb::errObjectNotSet);
    return list;
}

} // namespace

bool PulseWeightExists(double dblValue, bool blnOnlyType1, vb::Err* err)
{
    const auto list = valueList(err);
    if (!list) return false;
    for (const auto& item : list->NewEnum()) {
        if (blnOnlyType1 && item->PWType != 1) continue;
        // No tolerance: a computed 0.1 + 0.2 does not match a stored 0.3.
        if (item->Value == dblValue) return true;
    }
    return false;
}

bool PulseWeightAdd(double dblValue)
{
    const QString procedure = QStringLiteral("PulseWeightAdd");
    vb::Err err;
    const auto list = valueList(&err);
    if (!list) {
        core::ShowRuntimeError(err, kModule, procedure);
        return false;
    }
    // Starting from 0 gives an empty list the id 1. Ids 1, 2 and 7 give 8: gaps are not filled.
    qint32 highest = 0;
    for (const auto& item : list->NewEnum())
        highest = qMax(highest, item->ID);
    // The id is counted in 16 bits.
    if (highest >= std::numeric_limits<qint16>::max()) {
        // A highest id of 32766 still gives 32767; from 32767 on the addition stops here, before
        // the list or the table is touched.
        core::ShowRuntimeError(vb::makeErr(vb::errOverflow), kModule, procedure);
        return false;
    }
    auto value = std::make_shared<clsPulseWeightValue>();
    value->ID = highest + 1;
    value->Value = dblValue;
    value->PWType = 0;
    list->Add(value);

    // Looked up only after the list has grown: without a database the answer is False, yet the
    // value can already be found in the list.
    PulseWeightDatabase* database = PulseWeightDatabaseSeam::get();
    if (!database) {
        core::ShowRuntimeError(
            vb::makeErr(vb::errObjectNotSet,
                        QStringLiteral("No database is installed for the pulse-weight values")),
            kModule, procedure);
        return false;
    }
    // Each value travels as its text, the Double in the system's number format.
    const QList<TextParameter> parameters = {
        {QStringLiteral("POI_ID"), QString::number(value->ID)},
        {QStringLiteral("POI_VALEUR"), vb::CStr(dblValue)},
        {QStringLiteral("POI_TYPE"), QString::number(value->PWType)},
    };
    colErreurs errors;
    return database->ExecuteQueryString(
        QStringLiteral("INSERT INTO POIDS_IMPULSION (POI_ID, POI_VALEUR, POI_TYPE) VALUES (?,?,?)"),
        parameters, errors);
}

} // namespace mdlPulseWeight

/*
 * Checks and stores sensors through one shared routine, which shows a failure itself, so callers
 * get no error object.
 */
#include "model/colSensors.h"

#include "core/ErrorDisplay.h"
#include "core/SharedTexts.h"
#include "core/colErreurs.h"
#include "core/mdlResources.h"

namespace {

constexpr qint32 kNullSensor = 20015;

} // namespace

bool colSensors::append(const SensorRef& sensor, const QString& procedure)
{
    vb::Err err;
    // The null test must come first, since the next branch reads through the pointer.
    if (!sensor)
        err.raise(vb::errObjectNotSet, mdlResources::GetResString(kNullSensor));
    else if (sensor->Name.isEmpty() || sensor->Value.isEmpty())
        err.raise(vb::errInvalidCall, mdlResources::GetResString(sharedtexts::kMissingNameOrValue));
    else
        InsertWithKey(sensor, sensor->Name, &err);
    // err covers both the checks above and a refusal by the list, such as a Name already held.
    if (!err) return true;
    core::ShowRuntimeError(err, QStringLiteral("colSensors"), procedure);
    return false;
}

SensorRef colSensors::Add(const SensorRef& sensor)
{
    return append(sensor, QStringLiteral("Add")) ? sensor : nullptr;
}

void colSensors::Insert(const SensorRef& sensor)
{
    // The result is dropped: the user has already been shown the failure, but the caller cannot
    // tell.
    append(sensor, QStringLiteral("Insert"));
}

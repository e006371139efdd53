#include "radio/DriverFailureText.h"

#include "core/mdlResources.h"

namespace radio {

namespace {

struct DriverFailure
{
    const char* driverText;
    qint32 text;
};

// A device that does not answer, unknown to the radio or out of its reach.
constexpr DriverFailure kDriverFailures[] = {
    {"radio communication error", 20022},
};

} // namespace

QString ShownDriverFailure(const QString& error)
{
    for (const DriverFailure& failure : kDriverFailures)
        if (error == QLatin1String(failure.driverText)) return mdlResources::GetResString(failure.text);
    return error;
}

} // namespace radio

/*
 * Ties the general FamilyReader to the temperature driver: the row names the driver call, the
 * parser of its answer and the settings the base class works with, and the constructor passes it
 * on.
 */
#include "radio/clsCalden.h"

#include "drivers/Calden.h"
#include "radio/clsLorvane.h"

namespace {

// False means there was no driver to ask; how the exchange itself went comes back in success and
// error.
bool read(const QString& address, const QString& path, QString& xml, QString& error, bool& success)
{
    const auto driver = gLorvane().Therm();
    if (!driver) return false;
    driver->GetTemperature(address, path, xml, error, success);
    return true;
}

const FamilyReaderRow kRow = {"clsCalden",
                              mdlGlobalVars::PollFamily::Calden,
                              asyncCalden,
                              read,
                              "<Temperature Accuracy='0' />",
                              ReaderAnswerParsers::ParseTemperatureAnswer,
                              /*withThresholds*/ true,
                              /*resetBeforeNameCheck*/ true,
                              /*beforeNameCheck*/ 5,
                              /*afterNameCheck*/ 5,
                              /*afterExchange*/ 0,
                              /*fillAfterParse*/ true,
                              /*failureInMessageBox*/ false};

} // namespace

clsCalden::clsCalden() : FamilyReader(kRow) {}

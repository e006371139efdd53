#include "radio/clsPresko420.h"

#include "drivers/Presko.h"
#include "radio/clsLorvane.h"

namespace {

bool read(const QString& address, const QString& path, QString& xml, QString& error, bool& success)
{
    const auto driver = gLorvane().Sense();
    if (!driver) return false;
    driver->GetValue(address, path, xml, error, success);
    return true;
}

const FamilyReaderRow kRow = {"clsPresko420",
                              mdlGlobalVars::PollFamily::Presko420,
                              asyncPresko420,
                              read,
                              "",
                              ReaderAnswerParsers::ParseSensorAnswer,
                              /*withThresholds*/ true,
                              /*resetBeforeNameCheck*/ false,
                              /*beforeNameCheck*/ 0,
                              /*afterNameCheck*/ 5,
                              /*afterExchange*/ 0,
                              /*fillAfterParse*/ false,
                              /*failureInMessageBox*/ true};

} // namespace

clsPresko420::clsPresko420() : FamilyReader(kRow) {}

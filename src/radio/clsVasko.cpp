/*
 * Plugs the tank driver into the shared FamilyReader: a constant row pairs the driver call with
 * ParseTankAnswer and the reader's settings, and the constructor passes that row to the base.
 */
#include "radio/clsVasko.h"

#include "drivers/Vasko.h"
#include "radio/clsLorvane.h"

namespace {

// False means only that there was no driver to ask; a failed exchange still returns true, its
// outcome being in success and error.
bool read(const QString& address, const QString& path, QString& xml, QString& error, bool& success)
{
    const auto driver = gLorvane().Tank();
    if (!driver) return false;
    driver->GetValue(address, path, xml, error, success);
    return true;
}

const FamilyReaderRow kRow = {"clsVasko",
                              mdlGlobalVars::PollFamily::Vasko,
                              asyncVasko,
                              read,
                              "",
                              ReaderAnswerParsers::ParseTankAnswer,
                              /*withThresholds*/ true,
                              /*resetBeforeNameCheck*/ false,
                              /*beforeNameCheck*/ 5,
                              /*afterNameCheck*/ 0,
                              /*afterExchange*/ 5,
                              /*fillAfterParse*/ true,
                              /*failureInMessageBox*/ false};

} // namespace

clsVasko::clsVasko() : FamilyReader(kRow) {}

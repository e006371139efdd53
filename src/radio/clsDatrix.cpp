/*
 * Reads a data logger's inputs through the general FamilyReader and writes its four outputs
 * directly through the driver. Reading is described by a constant row that pairs the driver call
 * with the data-logger parser. Writing builds one XML request for all four outputs and sends it in
 * a single exchange along the module's repeater path.
 */
#include "radio/clsDatrix.h"

#include "drivers/Datrix.h"
#include "platform/VbError.h"
#include "radio/clsLorvane.h"

#include <cstdlib>

namespace {

// The return value only tells whether a driver was there; the outcome of the exchange is in
// success.
bool clsDatrixRead(const QString& address, const QString& path, QString& xml, QString& error, bool& success)
{
    const auto driver = gLorvane().Log();
    if (!driver) return false;
    driver->GetValue(address, path, xml, error, success);
    return true;
}

const FamilyReaderRow kClsDatrixRow = {"clsDatrix",
                                       mdlGlobalVars::PollFamily::Datrix,
                                       asyncDatrix,
                                       clsDatrixRead,
                                       "",
                                       ReaderAnswerParsers::ParseDataLoggerAnswer,
                                       /*withThresholds*/ false,
                                       /*resetBeforeNameCheck*/ false,
                                       /*beforeNameCheck*/ 5,
                                       /*afterNameCheck*/ 5,
                                       /*afterExchange*/ 0,
                                       /*fillAfterParse*/ true,
                                       /*failureInMessageBox*/ false};

// Every output goes out with type 0 and level 1; only its state varies.
QString output(int number, qint32 state)
{
    // The state is widened to 64 bits before std::abs, because the lowest 32-bit value has no
    // positive counterpart in 32 bits. Number 2 with state -1 gives " Input2='1' Type2='0'
    // Level2='1'"; the leading blank separates the attributes.
    const QString n = QString::number(number);
    return QStringLiteral(" Input") + n + QStringLiteral("='") + QString::number(std::abs(qint64(state))) +
           QStringLiteral("' Type") + n + QStringLiteral("='0' Level") + n + QStringLiteral("='1'");
}

} // namespace

clsDatrix::clsDatrix() : FamilyReader(kClsDatrixRow) {}

QString clsDatrix::OutputRequest(qint32 output1, qint32 output2, qint32 output3, qint32 output4)
{
    return QStringLiteral("<Output") + output(1, output1) + output(2, output2) + output(3, output3) +
           output(4, output4) + QStringLiteral(" />");
}

bool clsDatrix::WriteOutputToEquipment(qint32 output1, qint32 output2, qint32 output3, qint32 output4,
                                       QString& strError)
{
    QString request = OutputRequest(output1, output2, output3, output4);
    // Cleared first, so that a text left from an earlier call is not taken for this one's failure.
    strError.clear();
    bool success = false;
    const auto driver = gLorvane().Log();
    // No driver before the port was ever searched: the caller gets the failure as its error text.
    if (!driver) {
        strError = vb::errorDescription(vb::errObjectNotSet);
        return false;
    }
    // The driver's answer is not used.
    driver->SetOutput(address(), CheminRepeteurs(), request, strError, success);
    return success;
}

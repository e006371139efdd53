/*
 * Fetches a gateway's error table from the driver and turns it into labelled lines of text.
 * ReadErrorTable guards the pointer and hands over to read, which makes the driver call and pairs
 * the returned values with kLabels by position. Run-time errors travel in err and are recorded by
 * ReadErrorTable, while read records a driver failure itself, so one failure gives one entry.
 */
#include "radio/mdlVyxComErrorTable.h"

#include "core/colErreurs.h"
#include "core/mdlResources.h"
#include "drivers/Teloma.h"
#include "model/clsConcentrateur.h"
#include "radio/DriverFailureText.h"
#include "radio/mdlVyxComShared.h"

namespace mdlVyxCom {

namespace {

constexpr qint32 kTextHeading = 8003;
constexpr qint32 kNumberDriverFailure = 666;
constexpr qint32 kLabelWidth = 22;

const QString kErrorTableProcedure = QStringLiteral("ReadErrorTable");

// The first sixteen go in pairs: a counter and the type of its last error.
constexpr const char* kLabels[] = {
    "CPTERR_IWM_STORE",     "TYPE_ERR_IWM_STORE",   "CPTERR_IWM_PROC",        "TYPE_ERR_IWM_PROC",
    "CPTERR_ACTION_PROC",   "TYPE_ERR_ACTION_PROC", "CPTERR_OWM_PROC",        "TYPE_ERR_OWM_PROC",
    "CPTERR_XMIT_PROC",     "TYPE_ERR_XMIT_PROC",   "CPTERR_INIT_PROC",       "TYPE_ERR_INIT_PROC",
    "CPTERR_WRITE_LRVN",    "TYPE_ERR_WRITE_LRVN",  "CPTERR_READ_LRVN",       "TYPE_ERR_READ_LRVN",
    "CPTERR_SMS_IN",        "CPTERR_SMS_OUT",       "CPTERR_TAB_ERRORS",      "SYSTEM_STATUTS_E2P",
    "SYSTEM_RESET_COUNTER", "COUNTER_IT_FRAME",     "LAST_PROCESSED_OPCOUNT", "LAST_PROCESSED_ID",
    "CTR_MDLS_NOT_REACHED", "CTR_ALARMS_GENERATED", "RST_TAB_DEBUG_WORD",     "CPT_MOD_INT_TRIES",
    "CPT_MOD_INTERROGATED",
};
// Counted from the array, so the loop and the label range follow it; the assertion stops the build
// when a label is added or dropped by mistake.
constexpr qint32 kPositions = qint32(sizeof(kLabels) / sizeof(kLabels[0]));
static_assert(kPositions == 29, "the gateway's table has 29 values");

bool read(const clsConcentrateur& concentrator, QString& text, colErreurs& errors, vb::Err& err)
{
    const auto cell = shared::Cell(err);
    if (err) return false;
    QStringList values;
    QString error;
    bool ok = false;
    cell->GetErrorTable(concentrator.strAdresseRadio(), values, error, ok, &err);
    if (err) return false;
    // The driver refused without a run-time error: err stays clear, so ReadErrorTable adds no
    // second record.
    if (!ok) {
        errors.Add(kNumberDriverFailure, radio::ShownDriverFailure(error), shared::kModule,
                   kErrorTableProcedure, NowText());
        return false;
    }
    // First change to text: a call that failed earlier leaves the caller's text as it was.
    text = mdlResources::GetResString(kTextHeading) + shared::kCrLf + shared::kCrLf;
    for (qint32 position = 0; position < kPositions; ++position) {
        // With 20 values, the lines of positions 0 to 19 are already in text when position 20
        // raises the error.
        if (position >= values.size()) {
            err.raise(vb::errSubscript);
            return false;
        }
        text += ErrorTableLabel(position) + values.at(position) + shared::kCrLf;
    }
    return true;
}

} // namespace

QString ErrorTableLabel(qint32 position)
{
    if (position < 0 || position >= kPositions) return QString();
    // Padding never cuts a label. The longest, LAST_PROCESSED_OPCOUNT, has exactly 22 characters;
    // a longer one would push its value out of the column.
    return QString::fromLatin1(kLabels[position]).leftJustified(kLabelWidth, QLatin1Char(' ')) +
           QStringLiteral(": ");
}

bool ReadErrorTable(const std::shared_ptr<clsConcentrateur>& concentrator, QString& text, colErreurs& errors)
{
    shared::Hourglass hourglass;
    vb::Err err;
    if (!concentrator) err.raise(vb::errObjectNotSet);
    // The test of err comes first, so a null concentrator is never dereferenced.
    if (!err && read(*concentrator, text, errors, err)) return true;
    if (err) errors.AddRuntime(err, shared::kModule, kErrorTableProcedure);
    return false;
}

} // namespace mdlVyxCom

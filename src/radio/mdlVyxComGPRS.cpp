#include "radio/mdlVyxComGPRS.h"

#include "core/ErrorDisplay.h"
#include "core/SharedTexts.h"
#include "core/colErreurs.h"
#include "core/mdlFunctions.h"
#include "core/mdlResources.h"
#include "drivers/Teloma.h"
#include "model/ProgressDisplay.h"
#include "model/clsConcentrateur.h"
#include "platform/PromptService.h"
#include "radio/DriverFailureText.h"
#include "radio/RadioTexts.h"
#include "radio/clsLorvane.h"
#include "radio/mdlVyxComShared.h"

#include <initializer_list>

namespace mdlVyxCom {

namespace {

using shared::kCrLf;

constexpr qint32 kNumberReadFailure = 666;
constexpr qint32 kNumberWriteFailure = 1;
constexpr qint32 kSupportedMajor = 2;
const QString kMask = QStringLiteral("****");

// One value of the GPRS area, in the order the write sends them.
struct GprsValue
{
    const char* key;
    QString (*field)(const clsConcentrateur&);
    qint32 label;
    qint32 set;           // 1 the service server, 2 the maintenance server
    bool terminated;      // written with the CR terminator
    bool zeroWhenEmpty;   // an empty value written as zero bytes over the whole field
    bool blankWhenFiller; // read as empty when the field holds only "00" or "FF"
    bool masked;
    qint32 emptyMessage; // 0: may be empty; else the text that stops the write
};

const GprsValue kValues[] = {
    {"APN1", [](const clsConcentrateur& c) { return c.strAccessPointSS(); }, 20855, 1, true, false, false,
     false, 20861},
    {"IPA1", [](const clsConcentrateur& c) { return c.strIPAddressSS(); }, 20856, 1, false, false, false,
     false, 20862},
    {"IPP1", [](const clsConcentrateur& c) { return c.strIPPortSS(); }, 20857, 1, false, false, false, false,
     20863},
    {"UID1", [](const clsConcentrateur& c) { return c.strUserIDSS; }, 20858, 1, true, false, true, false, 0},
    {"PWD1", [](const clsConcentrateur& c) { return c.strPasswordSS; }, 20859, 1, true, false, true, true, 0},
    {"IDTQ", [](const clsConcentrateur& c) { return c.strIDTeloma(); }, 20860, 1, true, false, false, false,
     20864},
    {"APN2", [](const clsConcentrateur& c) { return c.strAccessPointSM(); }, 20855, 2, true, false, true,
     false, 0},
    {"IPA2", [](const clsConcentrateur& c) { return c.strIPAddressSM(); }, 20856, 2, false, true, true, false,
     0},
    {"IPP2", [](const clsConcentrateur& c) { return c.strIPPortSM(); }, 20857, 2, false, true, true, false,
     0},
    {"UID2", [](const clsConcentrateur& c) { return c.strUserIDSM; }, 20858, 2, true, false, true, false, 0},
    {"PWD2", [](const clsConcentrateur& c) { return c.strPasswordSM; }, 20859, 2, true, false, true, true, 0},
};

// The checks of the mandatory values go in this order, the gateway prompt last.
constexpr const char* kMandatory[] = {"APN1", "IPA1", "IPP1", "IDTQ"};

// The read fetches the area in three blocks of neighbouring fields, in address order.
const std::initializer_list<const char*> kBlocks[] = {
    {"APN1", "APN2", "IPA1", "IPP1", "IPA2", "IPP2"},
    {"UID1", "PWD1"},
    {"UID2", "PWD2", "IDTQ"},
};

const GprsValue& valueOf(const char* key)
{
    for (const GprsValue& value : kValues)
        if (qstrcmp(value.key, key) == 0) return value;
    Q_UNREACHABLE();
}

struct Place
{
    QString start;
    qint32 e2prom = 0;
    qint32 length = 0;
};

Place placeOf(const clsConcentrateur& concentrator, const char* key)
{
    const QString name = QString::fromLatin1(key);
    return {concentrator.ParametersGPRS(name, 1).toString(), concentrator.ParametersGPRS(name, 2).toInt(),
            concentrator.ParametersGPRS(name, 3).toInt()};
}

// The line of a value in the parameter text: its label, the set's number (the prompt has none) and
// the value, a password only as asterisks.
QString line(const GprsValue& value, const QString& decoded)
{
    const QString set =
        qstrcmp(value.key, "IDTQ") == 0 ? QStringLiteral(" : ") : QStringLiteral(" %1 : ").arg(value.set);
    const QString shown = value.masked ? (decoded.isEmpty() ? QString() : kMask) : decoded;
    return mdlResources::GetResString(value.label) + set + shown + kCrLf;
}

// The hexadecimal text written for a value. A value must not run into the next field: one that
// fills its field goes without its terminator, a longer one is cut to the field.
QString encode(const GprsValue& value, const QString& text, qint32 length)
{
    if (text.isEmpty() && value.zeroWhenEmpty) return QString(2 * length, QLatin1Char('0'));
    const QString hexa = mdlFunctions::ConvertTextToHexa(text, value.terminated);
    return hexa.left(2 * length);
}

void showOwnList(colErreurs& errors)
{
    core::ShowErrors(errors);
}

// Reads the blocks into the two set texts; false at the first failed read.
bool readBlocks(const clsConcentrateur& concentrator, QString sets[2], ProgressTreatment& progress,
                QString& error, vb::Err& err)
{
    for (const auto& block : kBlocks) {
        const Place first = placeOf(concentrator, *block.begin());
        qint32 length = 0;
        for (const char* key : block)
            length += placeOf(concentrator, key).length;
        const auto cell = shared::Cell(err);
        if (err) return false;
        QString data;
        bool ok = false;
        cell->ReadEEPROM(concentrator.strAdresseRadio(), first.e2prom, first.start, length, data, error, ok,
                         &err);
        if (err) return false;
        progress.IncTreatment();
        if (!ok) return false;
        qint32 offset = 0;
        for (const char* key : block) {
            const GprsValue& value = valueOf(key);
            const qint32 digits = 2 * placeOf(concentrator, key).length;
            sets[value.set - 1] +=
                line(value, mdlFunctions::ConvertHexaToText(data.mid(offset, digits), value.blankWhenFiller));
            offset += digits;
        }
    }
    return true;
}

// The values written in order; false at the first failed write.
bool writeValues(const clsConcentrateur& concentrator, ProgressTreatment& progress, QString& error,
                 vb::Err& err)
{
    for (const GprsValue& value : kValues) {
        const Place place = placeOf(concentrator, value.key);
        const QString data = encode(value, value.field(concentrator), place.length);
        const auto cell = shared::Cell(err);
        if (err) return false;
        bool ok = false;
        cell->WriteEEPROM(concentrator.strAdresseRadio(), place.e2prom, place.start, qint32(data.size() / 2),
                          data, error, ok, &err);
        if (err) return false;
        progress.IncTreatment();
        if (!ok) return false;
    }
    return error.isEmpty();
}

// Leading blanks skipped, then the decimal digits up to the first other character.
qint32 leadingNumber(const QString& text)
{
    qint32 i = 0;
    while (i < text.size() && text.at(i) == QLatin1Char(' '))
        ++i;
    qint32 number = 0;
    for (; i < text.size() && text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9'); ++i)
        number = number * 10 + text.at(i).digitValue();
    return number;
}

} // namespace

bool IsGPRSSupported(const std::shared_ptr<clsConcentrateur>& concentrator, QString& error, vb::Err* err)
{
    error.clear();
    if (!concentrator) {
        if (err) err->raise(vb::errObjectNotSet);
        return false;
    }
    if (concentrator->strFirmware.trimmed().isEmpty())
        concentrator->strFirmware = gLorvane().GetTelomaFirmware(concentrator->strAdresseRadio(), error, err);
    if (concentrator->strFirmware.trimmed().isEmpty()) return false;
    return leadingNumber(concentrator->strFirmware.left(2)) == kSupportedMajor;
}

bool ReadParametersGPRS(const std::shared_ptr<clsConcentrateur>& concentrator, QString& text,
                        ProgressTreatment& progress)
{
    colErreurs errors;
    vb::Err err;
    QString error;
    QString sets[2];
    if (!concentrator) err.raise(vb::errObjectNotSet);
    if (!err && readBlocks(*concentrator, sets, progress, error, err)) {
        text = mdlResources::GetResString(radiotexts::kModeParameters, {QStringLiteral("%Mode%")},
                                          {QStringLiteral("GPRS")}) +
               kCrLf + kCrLf + sets[0] + kCrLf + sets[1];
        return true;
    }
    if (err)
        errors.AddRuntime(err, shared::kModule, QStringLiteral("ReadParametersGPRS"));
    else if (!error.isEmpty())
        errors.Add(kNumberReadFailure, radio::ShownDriverFailure(error), shared::kModule,
                   QStringLiteral("ReadParametersGPRS"), NowText());
    if (errors.Count() > 0) showOwnList(errors);
    return false;
}

bool WriteParametersGPRS(const std::shared_ptr<clsConcentrateur>& concentrator, ProgressTreatment& progress)
{
    colErreurs errors;
    vb::Err err;
    if (!concentrator) err.raise(vb::errObjectNotSet);
    if (!err) {
        for (const char* key : kMandatory) {
            const GprsValue& value = valueOf(key);
            if (!value.field(*concentrator).isEmpty()) continue;
            platform::prompts().MsgBox(mdlResources::GetResString(value.emptyMessage), platform::vbCritical,
                                       mdlResources::GetResString(sharedtexts::kError));
            return false;
        }
    }
    QString error;
    if (!err && writeValues(*concentrator, progress, error, err)) return true;
    if (err)
        errors.AddRuntime(err, shared::kModule, QStringLiteral("WriteParametersGPRS"));
    else if (!error.isEmpty())
        errors.Add(kNumberWriteFailure, radio::ShownDriverFailure(error), shared::kModule,
                   QStringLiteral("WriteParametersGPRS"), NowText());
    if (errors.Count() > 0) showOwnList(errors);
    return false;
}

} // namespace mdlVyxCom

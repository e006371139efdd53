/*
 * Keeps the settings table and moves a setting's text into the program's globals in two steps:
 * Convert parses the text into one member of a Value, and Store copies one member into the row's
 * global. The two choose that member separately, Convert by the row's Type and Store by the type
 * of its global, so each row has to pair them consistently. ApplyDefaults runs both steps over the
 * whole table.
 */
#include "model/ProgramSettings.h"

#include "core/mdlConversionFunctions.h"
#include "model/mdlFunctions.h"
#include "platform/Vb.h"

#include <QVariant>

#include <cstdlib>
#include <cstring>

namespace programsettings {

namespace {

using namespace mdlFunctions;

// Rows are looked up by name alone, so a name must be unique across all sections. A row with {} as
// its global makes Store return false. Colour defaults have red in the low byte: 33023 is
// 0x0080FF, that is red 255, green 128 and blue 0.
const std::vector<Setting> kTable = {
    {"Settings", "POSVERTICALBAR", Type::Int32, "5000", AtStart::ReadAndWriteBack, {}},
    {"Settings", "POSHORIZONTALBAR", Type::Int32, "4000", AtStart::ReadAndWriteBack, {}},
    {"Settings", "VyxComCOMPort", Type::Int16, "1", AtStart::ReadAndWriteBack, &VyxComCOMPort},
    {"Settings", "VyxComNbRetry", Type::Int16, "4", AtStart::ReadAndWriteBack, &VyxComNbRetry},
    {"Settings", "VyxComLog", Type::Boolean, "0", AtStart::ReadAndWriteBack, &VyxComLog},
    {"Settings", "VyxComCallInterval", Type::Int16, "2000", AtStart::ReadAndWriteBack, &VyxComCallInterval},
    {"Settings", "RSSISeuil", Type::Int16, "76", AtStart::ReadAndWriteBack, &RSSISeuil},
    {"Settings", "CriticalRSSIColor", Type::Colour, "192", AtStart::ReadAndWriteBack, &CriticalRSSIColor},
    {"Settings", "CorrectRSSIColor", Type::Colour, "49152", AtStart::ReadAndWriteBack, &CorrectRSSIColor},
    {"Settings", "LowRSSIColor", Type::Colour, "33023", AtStart::ReadAndWriteBack, &LowRSSIColor},
    {"Settings", "SelectedColor", Type::Colour, "65535", AtStart::ReadAndWriteBack, &SelectedColor},
    {"Settings", "DisplayDecimalAdress", Type::Boolean, "False", AtStart::ReadAndWriteBack,
     &DisplayDecimalAdress},
    {"Settings", "NumeroGSM", Type::Text, "SMS", AtStart::ReadAndWriteBack, &NumeroGSM},
    {"Settings", "RunWithLogFile", Type::Boolean, "False", AtStart::ReadAndWriteBack, &RunWithLogFile},
    {"SynchronizationSettings", "ForceSynchronization", Type::Boolean, "0", AtStart::ReadAndWriteBack,
     &ForceSynchronization},
    {"SynchronizationSettings", "MinRSSIMasterToSlave", Type::Int16, "7", AtStart::ReadAndWriteBack,
     &MinRSSIMasterToSlave},
    {"SynchronizationSettings", "MinRSSISlaveToMaster", Type::Int16, "7", AtStart::ReadAndWriteBack,
     &MinRSSISlaveToMaster},
    {"SDPSettings", "MaxHop", Type::Int16, "3", AtStart::ReadAndWriteBack, &MaxHop},
    {"SDPSettings", "InitialLevel", Type::Int16, "1", AtStart::ReadAndWriteBack, &InitialLevel},
    {"SDPSettings", "MaxRoutedDevices", Type::Int16, "8", AtStart::ReadAndWriteBack, &MaxRoutedDevices},
    {"SDPSettings", "FMinQoS", Type::Hex16, "6", AtStart::ReadAndWriteBack, &FMinQoS},
    {"SDPSettings", "FMaxTry", Type::Int16, "2", AtStart::ReadAndWriteBack, &FMaxTry},
    {"SDPSettings", "FRssiStep", Type::Hex16, "5", AtStart::ReadAndWriteBack, &FRssiStep},
    {"SDPSettings", "UMinQoS", Type::Hex16, "6", AtStart::ReadAndWriteBack, &UMinQoS},
    {"SDPSettings", "UMaxTry", Type::Int16, "2", AtStart::ReadAndWriteBack, &UMaxTry},
    {"SDPSettings", "URssiStep", Type::Hex16, "5", AtStart::ReadAndWriteBack, &URssiStep},
    {"Settings", "UseRepeaters", Type::Boolean, "True", AtStart::Read, &UseRepeaters},
    {"Settings", "DisplayZentors", Type::Boolean, "False", AtStart::Read, &DisplayZentors},
    {"Settings", "EncodingExport", Type::Text, "ISO-8859-1", AtStart::NotRead, {}},
};

// True only for a non-empty run of digits and letters A to F: a sign, a space or a 0x prefix is
// refused.
bool isHexDigits(const QString& text)
{
    if (text.isEmpty()) return false;
    for (const QChar c : text)
        if (!c.isDigit() && !QStringLiteral("abcdefABCDEF").contains(c)) return false;
    return true;
}

} // namespace

const std::vector<Setting>& All()
{
    return kTable;
}

const Setting& Get(const char* name)
{
    // Compares characters, not pointers, and returns a reference into the constant table, which
    // stays valid while the program runs.
    for (const Setting& setting : kTable)
        if (std::strcmp(setting.name, name) == 0) return setting;
    std::abort();
}

bool Convert(const Setting& setting, const QString& text, Value& value, vb::Err* err)
{
    switch (setting.type) {
    case Type::Int16:
        return vb::CInt(text, value.int16, err);
    case Type::Int32:
    case Type::Colour:
        return vb::CLng(text, value.int32, err);
    case Type::Boolean:
        return vb::CBool(text, value.boolean, err);
    case Type::Text:
        value.text = text;
        return true;
    case Type::Hex16:
        // Letters beyond F would count nothing in the base conversion: refuse them here.
        if (!isHexDigits(text)) {
            if (err) *err = vb::makeErr(vb::errTypeMismatch);
            return false;
        }
        // The digits become decimal text first, then a 16-bit number: 1F gives 31, and 7FFF
        // (32767) is the largest value that fits, 8000 being an overflow.
        return vb::CInt(mdlConversionFunctions::ConvertBase(text, 16, 10), value.int16, err);
    }
    return false;
}

bool Setting::Store(const Value& value) const
{
    // The variant holds one alternative, so at most one branch matches and their order is free. A
    // global whose type did not suit the row's Type would receive a member that Convert had left
    // at its default.
    if (auto* number = GlobalOf<qint16>())
        *number = value.int16;
    else if (auto* flag = GlobalOf<bool>())
        *flag = value.boolean;
    else if (auto* colour = GlobalOf<quint32>())
        *colour = quint32(value.int32);
    else if (auto* text = GlobalOf<QString>())
        *text = value.text;
    else if (auto* setOnly = std::get_if<SetOnlyProperty<qint16>*>(&global))
        **setOnly = value.int16;
    else
        return false;
    return true;
}

void ApplyDefaults()
{
    // Each row gets a fresh Value, so nothing carries over from the row before. A default that
    // fails to convert leaves its global untouched, and a row without a global is passed over.
    for (const Setting& setting : kTable) {
        Value value;
        if (Convert(setting, setting.Default(), value, nullptr)) setting.Store(value);
    }
}

} // namespace programsettings

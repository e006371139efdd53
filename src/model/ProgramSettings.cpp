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

const std::vector<Setting> kTable = {
    {"Settings", "POSVERTICALBAR", Type::Int32, "5000", AtStart::ReadAndWriteBack, nullptr},
    {"Settings", "POSHORIZONTALBAR", Type::Int32, "4000", AtStart::ReadAndWriteBack, nullptr},
    {"Settings", "VyxComCOMPort", Type::Int16, "1", AtStart::ReadAndWriteBack,
     [](const Value& v) { VyxComCOMPort = v.int16; }},
    {"Settings", "VyxComNbRetry", Type::Int16, "4", AtStart::ReadAndWriteBack,
     [](const Value& v) { VyxComNbRetry = v.int16; }},
    {"Settings", "VyxComLog", Type::Boolean, "0", AtStart::ReadAndWriteBack,
     [](const Value& v) { VyxComLog = v.boolean; }},
    {"Settings", "VyxComCallInterval", Type::Int16, "2000", AtStart::ReadAndWriteBack,
     [](const Value& v) { VyxComCallInterval = v.int16; }},
    {"Settings", "RSSISeuil", Type::Int16, "76", AtStart::ReadAndWriteBack,
     [](const Value& v) { RSSISeuil = v.int16; }},
    {"Settings", "CriticalRSSIColor", Type::Colour, "192", AtStart::ReadAndWriteBack,
     [](const Value& v) { CriticalRSSIColor = quint32(v.int32); }},
    {"Settings", "CorrectRSSIColor", Type::Colour, "49152", AtStart::ReadAndWriteBack,
     [](const Value& v) { CorrectRSSIColor = quint32(v.int32); }},
    {"Settings", "LowRSSIColor", Type::Colour, "33023", AtStart::ReadAndWriteBack,
     [](const Value& v) { LowRSSIColor = quint32(v.int32); }},
    {"Settings", "SelectedColor", Type::Colour, "65535", AtStart::ReadAndWriteBack,
     [](const Value& v) { SelectedColor = quint32(v.int32); }},
    {"Settings", "DisplayDecimalAdress", Type::Boolean, "False", AtStart::ReadAndWriteBack,
     [](const Value& v) { DisplayDecimalAdress = v.boolean; }},
    {"Settings", "NumeroGSM", Type::Text, "SMS", AtStart::ReadAndWriteBack,
     [](const Value& v) { NumeroGSM = v.text; }},
    {"Settings", "RunWithLogFile", Type::Boolean, "False", AtStart::ReadAndWriteBack,
     [](const Value& v) { RunWithLogFile = v.boolean; }},
    {"SynchronizationSettings", "ForceSynchronization", Type::Boolean, "0", AtStart::ReadAndWriteBack,
     [](const Value& v) { ForceSynchronization = v.boolean; }},
    {"SynchronizationSettings", "MinRSSIMasterToSlave", Type::Int16, "7", AtStart::ReadAndWriteBack,
     [](const Value& v) { MinRSSIMasterToSlave = v.int16; }},
    {"SynchronizationSettings", "MinRSSISlaveToMaster", Type::Int16, "7", AtStart::ReadAndWriteBack,
     [](const Value& v) { MinRSSISlaveToMaster = v.int16; }},
    {"SDPSettings", "MaxHop", Type::Int16, "3", AtStart::ReadAndWriteBack,
     [](const Value& v) { MaxHop = v.int16; }},
    {"SDPSettings", "InitialLevel", Type::Int16, "1", AtStart::ReadAndWriteBack,
     [](const Value& v) { InitialLevel = v.int16; }},
    {"SDPSettings", "MaxRoutedDevices", Type::Int16, "8", AtStart::ReadAndWriteBack,
     [](const Value& v) { MaxRoutedDevices = v.int16; }},
    {"SDPSettings", "FMinQoS", Type::Hex16, "6", AtStart::ReadAndWriteBack,
     [](const Value& v) { FMinQoS = v.int16; }},
    {"SDPSettings", "FMaxTry", Type::Int16, "2", AtStart::ReadAndWriteBack,
     [](const Value& v) { FMaxTry = v.int16; }},
    {"SDPSettings", "FRssiStep", Type::Hex16, "5", AtStart::ReadAndWriteBack,
     [](const Value& v) { FRssiStep = v.int16; }},
    {"SDPSettings", "UMinQoS", Type::Hex16, "6", AtStart::ReadAndWriteBack,
     [](const Value& v) { UMinQoS = v.int16; }},
    {"SDPSettings", "UMaxTry", Type::Int16, "2", AtStart::ReadAndWriteBack,
     [](const Value& v) { UMaxTry = v.int16; }},
    {"SDPSettings", "URssiStep", Type::Hex16, "5", AtStart::ReadAndWriteBack,
     [](const Value& v) { URssiStep = v.int16; }},
    {"Settings", "UseRepeaters", Type::Boolean, "True", AtStart::Read,
     [](const Value& v) { UseRepeaters = v.boolean; }},
    {"Settings", "DisplayZentors", Type::Boolean, "False", AtStart::Read,
     [](const Value& v) { DisplayZentors = v.boolean; }},
    {"Settings", "EncodingExport", Type::Text, "ISO-8859-1", AtStart::NotRead, nullptr},
};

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
        return vb::CInt(mdlConversionFunctions::ConvertBase(text, 16, 10), value.int16, err);
    }
    return false;
}

void ApplyDefaults()
{
    for (const Setting& setting : kTable) {
        Value value;
        if (setting.store && Convert(setting, setting.Default(), value, nullptr)) setting.store(value);
    }
}

} // namespace programsettings

#include "mainwindow/StartupSettings.h"

#include "core/mdlConversionFunctions.h"
#include "core/mdlRegistryFunctions.h"
#include "mainwindow/frmParameters.h"
#include "model/mdlFunctions.h"
#include "platform/Vb.h"

#include <QVariant>

namespace startupsettings {

namespace {

enum class Kind { Int16, Int32, Colour, Boolean, Text, Hex16 };

// The converted value, one member per kind.
struct Value
{
    qint16 int16 = 0;
    qint32 int32 = 0;
    bool boolean = false;
    QString text;
};

using Store = void (*)(frmParameters* frm, const Value& value);

struct Setting
{
    const char* section;
    const char* name;
    Kind kind;
    const char* defaultText;
    bool writeBack; // false: read with the default, never written here
    Store store;
};

const Setting kSettings[] = {
    {"Settings", "POSVERTICALBAR", Kind::Int32, "5000", true,
     [](frmParameters* frm, const Value& v) { frm->setPosVerticalBar(v.int32); }},
    {"Settings", "POSHORIZONTALBAR", Kind::Int32, "4000", true,
     [](frmParameters* frm, const Value& v) { frm->setPosHorizontalBar(v.int32); }},
    {"Settings", "VyxComCOMPort", Kind::Int16, "1", true,
     [](frmParameters*, const Value& v) { mdlFunctions::VyxComCOMPort = v.int16; }},
    {"Settings", "VyxComNbRetry", Kind::Int16, "4", true,
     [](frmParameters*, const Value& v) { mdlFunctions::VyxComNbRetry = v.int16; }},
    {"Settings", "VyxComLog", Kind::Boolean, "0", true,
     [](frmParameters*, const Value& v) { mdlFunctions::VyxComLog = v.boolean; }},
    {"Settings", "VyxComCallInterval", Kind::Int16, "2000", true,
     [](frmParameters*, const Value& v) { mdlFunctions::VyxComCallInterval = v.int16; }},
    {"Settings", "RSSISeuil", Kind::Int16, "76", true,
     [](frmParameters*, const Value& v) { mdlFunctions::RSSISeuil = v.int16; }},
    {"Settings", "CriticalRSSIColor", Kind::Colour, "192", true,
     [](frmParameters*, const Value& v) { mdlFunctions::CriticalRSSIColor = quint32(v.int32); }},
    {"Settings", "CorrectRSSIColor", Kind::Colour, "49152", true,
     [](frmParameters*, const Value& v) { mdlFunctions::CorrectRSSIColor = quint32(v.int32); }},
    {"Settings", "LowRSSIColor", Kind::Colour, "33023", true,
     [](frmParameters*, const Value& v) { mdlFunctions::LowRSSIColor = quint32(v.int32); }},
    {"Settings", "SelectedColor", Kind::Colour, "65535", true,
     [](frmParameters*, const Value& v) { mdlFunctions::SelectedColor = quint32(v.int32); }},
    {"Settings", "DisplayDecimalAdress", Kind::Boolean, "False", true,
     [](frmParameters*, const Value& v) { mdlFunctions::DisplayDecimalAdress = v.boolean; }},
    {"Settings", "NumeroGSM", Kind::Text, "SMS", true,
     [](frmParameters*, const Value& v) { mdlFunctions::NumeroGSM = v.text; }},
    {"Settings", "RunWithLogFile", Kind::Boolean, "False", true,
     [](frmParameters*, const Value& v) { mdlFunctions::RunWithLogFile = v.boolean; }},
    {"SynchronizationSettings", "ForceSynchronization", Kind::Boolean, "0", true,
     [](frmParameters*, const Value& v) { mdlFunctions::ForceSynchronization = v.boolean; }},
    {"SynchronizationSettings", "MinRSSIMasterToSlave", Kind::Int16, "7", true,
     [](frmParameters*, const Value& v) { mdlFunctions::MinRSSIMasterToSlave = v.int16; }},
    {"SynchronizationSettings", "MinRSSISlaveToMaster", Kind::Int16, "7", true,
     [](frmParameters*, const Value& v) { mdlFunctions::MinRSSISlaveToMaster = v.int16; }},
    {"SDPSettings", "MaxHop", Kind::Int16, "3", true,
     [](frmParameters*, const Value& v) { mdlFunctions::MaxHop = v.int16; }},
    {"SDPSettings", "InitialLevel", Kind::Int16, "1", true,
     [](frmParameters*, const Value& v) { mdlFunctions::InitialLevel = v.int16; }},
    {"SDPSettings", "MaxRoutedDevices", Kind::Int16, "8", true,
     [](frmParameters*, const Value& v) { mdlFunctions::MaxRoutedDevices = v.int16; }},
    {"SDPSettings", "FMinQoS", Kind::Hex16, "6", true,
     [](frmParameters*, const Value& v) { mdlFunctions::FMinQoS = v.int16; }},
    {"SDPSettings", "FMaxTry", Kind::Int16, "2", true,
     [](frmParameters*, const Value& v) { mdlFunctions::FMaxTry = v.int16; }},
    {"SDPSettings", "FRssiStep", Kind::Hex16, "5", true,
     [](frmParameters*, const Value& v) { mdlFunctions::FRssiStep = v.int16; }},
    {"SDPSettings", "UMinQoS", Kind::Hex16, "6", true,
     [](frmParameters*, const Value& v) { mdlFunctions::UMinQoS = v.int16; }},
    {"SDPSettings", "UMaxTry", Kind::Int16, "2", true,
     [](frmParameters*, const Value& v) { mdlFunctions::UMaxTry = v.int16; }},
    {"SDPSettings", "URssiStep", Kind::Hex16, "5", true,
     [](frmParameters*, const Value& v) { mdlFunctions::URssiStep = v.int16; }},
    {"Settings", "UseRepeaters", Kind::Boolean, "True", false,
     [](frmParameters*, const Value& v) { mdlFunctions::UseRepeaters = v.boolean; }},
    {"Settings", "DisplayZentors", Kind::Boolean, "False", false,
     [](frmParameters*, const Value& v) { mdlFunctions::DisplayZentors = v.boolean; }},
};

bool isHexDigits(const QString& text)
{
    if (text.isEmpty()) return false;
    for (const QChar c : text)
        if (!c.isDigit() && !QStringLiteral("abcdefABCDEF").contains(c)) return false;
    return true;
}

bool convert(Kind kind, const QString& text, Value& value, vb::Err* err)
{
    switch (kind) {
    case Kind::Int16:
        return vb::CInt(text, value.int16, err);
    case Kind::Int32:
    case Kind::Colour:
        return vb::CLng(text, value.int32, err);
    case Kind::Boolean:
        return vb::CBool(text, value.boolean, err);
    case Kind::Text:
        value.text = text;
        return true;
    case Kind::Hex16:
        // Letters beyond F would count nothing in the base conversion: refuse them here.
        if (!isHexDigits(text)) {
            if (err) *err = vb::makeErr(vb::errTypeMismatch);
            return false;
        }
        return vb::CInt(mdlConversionFunctions::ConvertBase(text, 16, 10), value.int16, err);
    }
    return false;
}

} // namespace

bool ReadAll(frmParameters* frm, vb::Err* err, QStringList* read)
{
    for (const Setting& setting : kSettings) {
        const QString section = QString::fromLatin1(setting.section);
        const QString name = QString::fromLatin1(setting.name);
        const QString defaultText = QString::fromLatin1(setting.defaultText);
        QString text = mdlRegistryFunctions::GetSetting(name, section, QString());
        if (text.isEmpty()) {
            text = defaultText;
            if (setting.writeBack) mdlRegistryFunctions::SaveSetting(name, defaultText, section);
        }
        Value value;
        if (!convert(setting.kind, text, value, err)) return false;
        setting.store(frm, value);
        if (read) read->append(name);
    }
    return true;
}

} // namespace startupsettings

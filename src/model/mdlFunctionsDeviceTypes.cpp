#include "model/mdlFunctionsDeviceTypes.h"

#include "model/mdlFunctions.h"
#include "platform/Vb.h"

#include <QHash>

namespace mdlFunctions {

namespace {

// What a model does in the radio network besides its kind.
enum Role : quint8 {
    kNoRole = 0,
    kRelaysAsEndModule = 1, // stored as an end module, it relays for other devices
    kPairableModule = 2,    // an end module of the model can be paired
    kPairableRepeater = 4,  // a repeater of the model can be paired
    kModeSwitchable = 8,    // a repeater of the model switches between its repeater modes
};

struct DeviceType
{
    qint32 code;
    const char* name;
    quint8 roles;
    ModelFamily family = ModelFamily::None;
    DataPanel panel = DataPanel::None;
};

// The names are compared exactly elsewhere (profile payloads, alarm messages): spacing and
// underscores are part of them.
constexpr DeviceType kDeviceTypes[] = {
    {kVyxFlowmeterType, "VyxFlowmeter", kNoRole, ModelFamily::PulseMeter, DataPanel::PulseMeters},
    {0x06, "VyxThermeter", kNoRole, ModelFamily::Temperature, DataPanel::Temperature},
    {0x12, "Modari_RS232", kNoRole},
    {0x14, "Teloma", kNoRole},
    {0x15, "Vocan", kNoRole},
    {0x16, "Rivlo", kNoRole, ModelFamily::PulseMeter, DataPanel::PulseMeters},
    {0x19, "Calden Dallas", kNoRole, ModelFamily::Temperature, DataPanel::Temperature},
    {0x1A, "Plakon_CP", kNoRole},
    {0x1B, "Modari_USB", kNoRole},
    {0x1C, "Nodarra", kNoRole},
    {0x1E, "Datrix", kNoRole, ModelFamily::DataLogger, DataPanel::DataLoggers},
    {0x22, "Presko 0-5 V", kNoRole, ModelFamily::Sensor, DataPanel::Voltage},
    {0x23, "Presko 4-20 mA", kNoRole, ModelFamily::Sensor, DataPanel::Current},
    {0x28, "Calden PT1000", kNoRole, ModelFamily::Temperature, DataPanel::Temperature},
    {0x29, "Calden PT100", kNoRole, ModelFamily::Temperature, DataPanel::Temperature},
    {0x2E, "Plakon_RS232US", kNoRole},
    {0x2F, "Plakon_TTLUS", kNoRole},
    {0x30, "Rivlo US", kNoRole, ModelFamily::PulseMeter, DataPanel::PulseMeters},
    {0x31, "Modari_USBUS", kNoRole},
    {0x33, "Calden Dallas US", kNoRole, ModelFamily::Temperature, DataPanel::Temperature},
    {kRivlo4800Type, "Rivlo 4800", kNoRole, ModelFamily::PulseMeter, DataPanel::PulseMeters},
    {0x36, "PreskoUS 4-20 mA", kNoRole, ModelFamily::Sensor, DataPanel::Current},
    {0x37, "PreskoUS 0-5V", kNoRole, ModelFamily::Sensor, DataPanel::Voltage},
    {0x39, "Zentor", kNoRole},
    {0x3A, "Presko Ohm", kNoRole, ModelFamily::Sensor, DataPanel::Tank},
    {0x4B, "Rivlo Serial Interface", kNoRole, ModelFamily::PulseMeter, DataPanel::PulseMeters},
    {0x50, "Rivlo QZV Halvern KEPL", kRelaysAsEndModule, ModelFamily::None, DataPanel::PulseMeters},
    {0x51, "Rivlo sQZV Halvern KEPL", kRelaysAsEndModule, ModelFamily::None, DataPanel::PulseMeters},
    {0x52, "Plakon_500mW_Halvern_KEPL", kNoRole},
    {0x53, "Plakon_25mW_Halvern_KEPL", kNoRole},
    {0x54, "Kubra", kNoRole},
    {0x55, "Nodarra", kNoRole},
    {0x56, "Vocan KEPL", kNoRole},
    {0x60, "Rivlo NBX2", kRelaysAsEndModule | kPairableModule, ModelFamily::None, DataPanel::PulseMeters},
    {0x61, "Vocan NBX2", kModeSwitchable},
    {0x62, "Plakon_500mW_NBX2", kNoRole},
    {0x63, "Plakon_25mW_NBX2", kNoRole},
    {0x64, "Kubra", kNoRole},
    {0x65, "Vocan NBX2 25mW", kModeSwitchable},
    {0x66, "Vocan II", kRelaysAsEndModule | kPairableRepeater},
    {kRivloTM418KType, "Rivlo TM418K", kNoRole, ModelFamily::None, DataPanel::PulseMeters},
    {kTemporaryAddressTypeCode, "Temporary NBX2 Vocan address", kRelaysAsEndModule},
};

const QHash<qint32, const DeviceType*>& deviceTypes()
{
    static const QHash<qint32, const DeviceType*> kByCode = [] {
        QHash<qint32, const DeviceType*> byCode;
        for (const DeviceType& type : kDeviceTypes)
            byCode.insert(type.code, &type);
        return byCode;
    }();
    return kByCode;
}

bool hasRole(qint32 code, Role role)
{
    const DeviceType* type = deviceTypes().value(code);
    return type && (type->roles & role) != 0;
}

// "&H" and the text read as the run time's Val reads it.
qint32 hexVal(const QString& text)
{
    return qint32(vb::Val(QStringLiteral("&H") + text));
}

// What hexVal gives for a text of hexadecimal digits only, read in place: false for any other
// text, which Val reads by its own rules.
bool plainHexVal(QStringView text, qint32& value)
{
    quint32 bits = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const int digit = u >= '0' && u <= '9'   ? u - '0'
                          : u >= 'A' && u <= 'F' ? u - 'A' + 10
                          : u >= 'a' && u <= 'f' ? u - 'a' + 10
                                                 : -1;
        if (digit < 0) return false;
        bits = (bits << 4) | quint32(digit);
    }
    // As the run time reads it: a value that fits 16 bits is a signed Integer.
    value = bits <= 0xFFFF && bits > 0x7FFF ? qint32(bits) - 0x10000 : qint32(bits);
    return true;
}

} // namespace

qint32 GetTypeFromRadioAddress(const QString& address)
{
    // Every module asks for its type many times while the panels are built: an address that
    // starts with six hexadecimal digits, as they all do, is read without copies.
    qint32 prefix = 0;
    qint32 code = 0;
    if (address.size() >= 6 && plainHexVal(QStringView(address).first(6), prefix) &&
        plainHexVal(QStringView(address).sliced(2, 2), code))
        return prefix == kTemporaryAddressTypeCode ? kTemporaryAddressTypeCode : code;
    const QString upper = address.toUpper();
    if (hexVal(upper.left(6)) == kTemporaryAddressTypeCode) return kTemporaryAddressTypeCode;
    return hexVal(upper.mid(2, 2));
}

QString GetModuleTypeName(const QString& address)
{
    const DeviceType* type = deviceTypes().value(GetTypeFromRadioAddress(address));
    return type ? QString::fromLatin1(type->name) : QStringLiteral("Unknown Module");
}

bool RelaysAsEndModule(qint32 code)
{
    return hasRole(code, kRelaysAsEndModule);
}

bool PairableAsModule(qint32 code)
{
    return hasRole(code, kPairableModule);
}

bool PairableAsRepeater(qint32 code)
{
    return hasRole(code, kPairableRepeater);
}

bool RepeaterModeSwitchable(qint32 code)
{
    return hasRole(code, kModeSwitchable);
}

ModelFamily ModelFamilyOf(qint32 code)
{
    const DeviceType* type = deviceTypes().value(code);
    return type ? type->family : ModelFamily::None;
}

DataPanel DataPanelOf(qint32 code)
{
    const DeviceType* type = deviceTypes().value(code);
    return type ? type->panel : DataPanel::None;
}

} // namespace mdlFunctions

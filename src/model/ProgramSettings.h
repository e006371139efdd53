#pragma once
// The program's registry settings, listed once: section, name, type, default and the global
// setting that holds the value. The start-up reads them in this order (writing back a missing
// value's default where it does), the options window takes their sections, defaults and globals
// from here, and tests start from the defaults.
#include "model/GlobalProperty.h"
#include "platform/VbError.h"

#include <QString>

#include <variant>
#include <vector>

namespace programsettings {

enum class Type {
    Int16,   // a 16-bit number
    Int32,   // a 32-bit number
    Colour,  // a COLORREF as decimal text
    Boolean, // "True"/"False" or a number
    Text,    // kept as it is
    Hex16,   // hexadecimal digits, a 16-bit value
};

enum class AtStart {
    ReadAndWriteBack, // a missing or empty value takes the default, written back at once
    Read,             // read with the default, never written by the start-up
    NotRead,          // written and read by the windows that use it only
};

// The converted value, one member per type.
struct Value
{
    qint16 int16 = 0;
    qint32 int32 = 0;
    bool boolean = false;
    QString text;
};

// The global setting of a row, by its type (a colour's is quint32, a hexadecimal number's
// qint16; one that nothing reads is set only); none for what the main window keeps itself (the
// splitter positions) or what no global holds.
using Global = std::variant<std::monostate, GlobalProperty<qint16>*, GlobalProperty<bool>*,
                            GlobalProperty<quint32>*, GlobalProperty<QString>*, SetOnlyProperty<qint16>*>;

struct Setting
{
    const char* section;
    const char* name;
    Type type;
    const char* defaultText; // as the start-up writes it back
    AtStart atStart;
    Global global;

    QString Section() const { return QString::fromLatin1(section); }
    QString Name() const { return QString::fromLatin1(name); }
    QString Default() const { return QString::fromLatin1(defaultText); }
    // Puts the converted value into the row's global; false when it has none.
    bool Store(const Value& value) const;
    // The row's global when it holds a T; null otherwise.
    template <typename T> GlobalProperty<T>* GlobalOf() const
    {
        GlobalProperty<T>* const* held = std::get_if<GlobalProperty<T>*>(&global);
        return held ? *held : nullptr;
    }
};

// Every setting, in the start-up's reading order.
const std::vector<Setting>& All();
// The setting of that name (exact letter case); a name missing from the table is a programming
// fault and aborts.
const Setting& Get(const char* name);

// The text as the setting's type reads it; false with err (13 or 6) when it does not convert.
bool Convert(const Setting& setting, const QString& text, Value& value, vb::Err* err);

// Every global setting the table names set to its default, as a start from an empty registry
// leaves it.
void ApplyDefaults();

} // namespace programsettings

// The settings table: each row's global is of the kind its type converts to, and the start-up's
// store puts the converted value into it.
#include "model/ProgramSettings.h"
#include "model/mdlFunctions.h"

#include <gtest/gtest.h>

namespace {

using programsettings::Type;

// The rows that hold no global: the main window's splitter positions and the export encoding.
const QStringList kWithoutGlobal = {QStringLiteral("POSVERTICALBAR"), QStringLiteral("POSHORIZONTALBAR"),
                                    QStringLiteral("EncodingExport")};

// The kind is told from which alternative the row's variant holds: GlobalOf gives something false
// when the global is of another kind than the one asked for.
bool holdsItsType(const programsettings::Setting& setting)
{
    switch (setting.type) {
    case Type::Int16:
    case Type::Hex16:
        // A 16-bit row may be bound to a plain global or to a property that can only be set, so
        // either one counts as a match.
        return setting.GlobalOf<qint16>() || std::holds_alternative<SetOnlyProperty<qint16>*>(setting.global);
    case Type::Boolean:
        return setting.GlobalOf<bool>();
    case Type::Colour:
        return setting.GlobalOf<quint32>();
    case Type::Text:
        return setting.GlobalOf<QString>();
    // No kind of global is accepted for a 32-bit row, so such a row passes the test below only if
    // its name is in kWithoutGlobal.
    case Type::Int32:
        return false;
    }
    return false;
}

TEST(ProgramSettings, EachRowHoldsAGlobalOfItsType)
{
    for (const programsettings::Setting& setting : programsettings::All()) {
        SCOPED_TRACE(setting.name);
        if (kWithoutGlobal.contains(setting.Name())) {
            EXPECT_TRUE(std::holds_alternative<std::monostate>(setting.global));
            continue;
        }
        EXPECT_TRUE(holdsItsType(setting));
    }
}

TEST(ProgramSettings, StoreConvertsIntoTheRowsGlobal)
{
    const struct
    {
        const char* name;
        const char* text;
    } rows[] = {{"MaxHop", "5"},
                {"FMinQoS", "0A"},
                {"UseRepeaters", "False"},
                {"LowRSSIColor", "255"},
                {"NumeroGSM", "GPRS"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const programsettings::Setting& setting = programsettings::Get(row.name);
        programsettings::Value value;
        // Convert and Store are two steps: the text becomes a typed value first, and the row then
        // copies it into its global.
        ASSERT_TRUE(programsettings::Convert(setting, QString::fromLatin1(row.text), value, nullptr));
        EXPECT_TRUE(setting.Store(value));
    }
    EXPECT_EQ(mdlFunctions::MaxHop(), 5);
    // The text of this row is hexadecimal, so "0A" arrives as 10, while "255" in the colour row is
    // decimal.
    EXPECT_EQ(mdlFunctions::FMinQoS(), 10);
    EXPECT_FALSE(mdlFunctions::UseRepeaters());
    EXPECT_EQ(mdlFunctions::LowRSSIColor(), 255u);
    EXPECT_EQ(mdlFunctions::NumeroGSM(), QStringLiteral("GPRS"));
    programsettings::Value none;
    // A row without a global has nowhere to put a value, and Store reports that by returning
    // false.
    EXPECT_FALSE(programsettings::Get("POSVERTICALBAR").Store(none));
    // The defaults must overwrite what the loop stored: MaxHop goes from 5 to 3 and NumeroGSM from
    // GPRS to SMS.
    programsettings::ApplyDefaults();
    EXPECT_EQ(mdlFunctions::MaxHop(), 3);
    EXPECT_EQ(mdlFunctions::NumeroGSM(), QStringLiteral("SMS"));
}

} // namespace

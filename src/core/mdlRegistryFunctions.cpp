#include "core/mdlRegistryFunctions.h"

#include "core/colErreurs.h"
#include "core/mdlMain.h"
#include "platform/ProgramFolder.h"
#include "platform/Registry.h"

#include <optional>

using platform::RegRoot;
using platform::RegType;
using platform::RegValue;
namespace Registry = platform::Registry;

namespace mdlRegistryFunctions {

namespace {

const QString kMdlRegistryFunctionModule = QStringLiteral("mdlRegistryFunction");
const QString kDataSourcesKey = QStringLiteral("SOFTWARE\\ODBC\\ODBC.INI\\ODBC Data Sources");
const QString kDataSourceRoot = QStringLiteral("SOFTWARE\\ODBC\\ODBC.INI\\");
const QString kDriverName = QStringLiteral("Microsoft Access Driver (*.mdb)");
// The driver file of the machines the program was written for. Nothing here loads it (the
// connection resolves the entry by its "DBQ"), so the text stays as every installation wrote it.
const QString kDriverFile = QStringLiteral("C:\\WINNT\\System32\\odbcjt32.dll");

// A string value as its text, a number as its decimal text; nothing for any other value.
std::optional<QString> ReadValueText(RegRoot root, const QString& path, const QString& name)
{
    const std::optional<RegValue> value = Registry::QueryValue(root, path, name);
    if (!value) return std::nullopt;
    switch (value->type) {
    case RegType::String:
    case RegType::ExpandString:
        return value->text;
    case RegType::Dword:
        return QString::number(value->dword);
    }
    return std::nullopt;
}

QString SectionKey(const QString& section)
{
    return SettingsKey() + QLatin1Char('\\') + section;
}

// The registry stand-in reports its failures by its results: the only fault that can still
// interrupt these procedures is an allocation failure.
vb::Err OutOfMemory()
{
    return vb::makeErr(7, QStringLiteral("Out of memory"));
}

} // namespace

QString SettingsKey()
{
    return QStringLiteral("Software\\Quellis-Systems\\Orvalis Monitor ") + mdlMain::GetVersion(false);
}

QString GetSetting(const QString& name, const QString& section, const QString& defaultText)
{
    const QString text =
        ReadValueText(RegRoot::HKEY_CURRENT_USER, SectionKey(section), name).value_or(QString());
    return text.isEmpty() ? defaultText : text;
}

bool SaveSetting(const QString& name, const QString& value, const QString& section)
{
    const QString path = SectionKey(section);
    if (Registry::SetString(RegRoot::HKEY_CURRENT_USER, path, name, value)) return true;
    // As a rule the section's key does not exist yet.
    Registry::CreateKey(RegRoot::HKEY_CURRENT_USER, path);
    return Registry::SetString(RegRoot::HKEY_CURRENT_USER, path, name, value);
}

bool DataSourceExists(const QString& dataSourceName)
{
    const std::optional<RegValue> value =
        Registry::QueryValue(RegRoot::HKEY_LOCAL_MACHINE, kDataSourcesKey, dataSourceName);
    return value && value->type != RegType::Dword && !value->text.isEmpty();
}

bool CheckDataSource(const QString& dataSourceName, colErreurs& errors)
{
    try {
        if (DataSourceExists(dataSourceName)) return true;
        const QString databasePath = platform::nativePath(
            mdlMain::GetInstallFolder() + QStringLiteral("\\Database\\") + mdlMain::GetDataSourceName(true));
        return WriteDataSource(dataSourceName, databasePath, errors);
    } catch (...) {
        errors.AddRuntime(OutOfMemory(), kMdlRegistryFunctionModule, QStringLiteral("CheckDataSource"));
    }
    return false;
}

bool WriteDataSource(const QString& dataSourceName, const QString& databasePath, colErreurs& errors)
{
    constexpr RegRoot hklm = RegRoot::HKEY_LOCAL_MACHINE;
    try {
        // Every step stands on its own: one that cannot be written is skipped and the rest goes on.
        Registry::CreateKey(hklm, QStringLiteral("SOFTWARE\\ODBC"));
        Registry::CreateKey(hklm, QStringLiteral("SOFTWARE\\ODBC\\ODBC.INI"));
        Registry::CreateKey(hklm, kDataSourcesKey);
        Registry::SetString(hklm, kDataSourcesKey, dataSourceName, kDriverName);

        const QString own = kDataSourceRoot + dataSourceName;
        Registry::CreateKey(hklm, own);
        Registry::SetString(hklm, own, QStringLiteral("Driver"), kDriverFile);
        Registry::SetString(hklm, own, QStringLiteral("DBQ"), databasePath);
        Registry::SetString(hklm, own, QStringLiteral("Description"),
                            QStringLiteral("Source de données par défaut"));
        Registry::SetDword(hklm, own, QStringLiteral("DriverId"), 25);
        Registry::SetString(hklm, own, QStringLiteral("FIL"), QStringLiteral("MS Access;"));
        Registry::SetDword(hklm, own, QStringLiteral("SafeTransactions"), 0);
        Registry::SetString(hklm, own, QStringLiteral("UID"), QString());

        const QString engines = own + QStringLiteral("\\Engines");
        const QString jet = engines + QStringLiteral("\\Jet");
        Registry::CreateKey(hklm, engines);
        Registry::CreateKey(hklm, jet);
        Registry::SetString(hklm, jet, QStringLiteral("ImplicitCommitSync"), QString());
        Registry::SetDword(hklm, jet, QStringLiteral("MaxBufferSize"), 2048);
        Registry::SetDword(hklm, jet, QStringLiteral("PageTimeout"), 5);
        Registry::SetDword(hklm, jet, QStringLiteral("Threads"), 3);
        Registry::SetString(hklm, jet, QStringLiteral("UserCommitSync"), QStringLiteral("Yes"));
        return true;
    } catch (...) {
        errors.AddRuntime(OutOfMemory(), kMdlRegistryFunctionModule, QStringLiteral("WriteDataSource"));
    }
    return false;
}

} // namespace mdlRegistryFunctions

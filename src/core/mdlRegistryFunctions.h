#pragma once
// The user's settings under one key per program version, and the database's data-source entry.
#include <QString>

class colErreurs;

namespace mdlRegistryFunctions {

// "Software\Quellis-Systems\Orvalis Monitor" behind which stand a blank and the version.
QString SettingsKey();

// Never fails: a missing, unreadable or empty value gives defaultText. A number gives its decimal text.
QString GetSetting(const QString& name, const QString& section, const QString& defaultText);
// Writes value as a string value, creating the section's key when the first write fails.
bool SaveSetting(const QString& name, const QString& value, const QString& section);

// True when the data source is listed or was written now.
bool CheckDataSource(const QString& dataSourceName, colErreurs& errors);
// Writes the whole entry; a key or value that cannot be written is skipped.
[[nodiscard]] bool WriteDataSource(const QString& dataSourceName, const QString& databasePath,
                                   colErreurs& errors);
// True when "ODBC Data Sources" lists the name with a non-empty text.
bool DataSourceExists(const QString& dataSourceName);

} // namespace mdlRegistryFunctions

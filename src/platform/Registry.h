#pragma once
// The registry stand-in: two roots, each one file in the folder named by the environment variable
// ORVALIS_REGISTRY_DIR (default: the user's configuration folder). Key paths use "\" separators;
// key and value names compare without letter case. Every call reads the file afresh, because
// another process may have written it; writes are atomic and serialised with a lock file.
#include <QString>
#include <QStringList>

#include <optional>

namespace platform {

enum class RegRoot { HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE };
enum class RegType { String, ExpandString, Dword };

struct RegValue
{
    RegType type = RegType::String;
    QString text;       // String and ExpandString
    quint32 dword = 0;  // Dword
};

namespace Registry {

QString folder();                 // where the root files live
QString rootFile(RegRoot root);   // the file of one root
// A stable tag of the registry folder, used to name per-installation sockets.
QString folderTag();

bool KeyExists(RegRoot root, const QString& path);
// Creates the key and every missing key above it.
bool CreateKey(RegRoot root, const QString& path);
// Deletes a key with its subkeys and values; false when it does not exist.
bool DeleteKey(RegRoot root, const QString& path);
// Set fails when the key does not exist (as an opened-key write would).
bool SetString(RegRoot root, const QString& path, const QString& name, const QString& value);
bool SetDword(RegRoot root, const QString& path, const QString& name, quint32 value);
bool SetValue(RegRoot root, const QString& path, const QString& name, const RegValue& value);
std::optional<RegValue> QueryValue(RegRoot root, const QString& path, const QString& name);
bool DeleteValue(RegRoot root, const QString& path, const QString& name);
QStringList SubKeys(RegRoot root, const QString& path);
QStringList ValueNames(RegRoot root, const QString& path);

} // namespace Registry
} // namespace platform

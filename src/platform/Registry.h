#pragma once
// The registry stand-in: two roots, each one file in the folder named by the environment variable
// ORVALIS_REGISTRY_DIR (default: the user's configuration folder). Key paths use "\" separators;
// key and value names compare without letter case and keep the case they were first written
// with. Every call reads the file afresh, because another process may have written it; writes
// are atomic and serialised with a lock file. A root file that cannot be read or parsed reads as
// an empty root and refuses every write, so that it is never overwritten.
#include <QString>
#include <QStringList>

#include <optional>

namespace platform {

enum class RegRoot { HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE };
enum class RegType { String, ExpandString, Dword };

struct RegValue
{
    RegType type = RegType::String;
    QString text;      // String and ExpandString
    quint32 dword = 0; // Dword
};

namespace Registry {

QString folder();               // where the root files live (absolute)
QString rootFile(RegRoot root); // the file of one root
// A stable tag of the registry folder, used to name per-installation sockets.
QString folderTag();

// Paths may begin or end with "\"; an empty path is the root itself; an empty name between two
// separators makes the path invalid (every call then fails).
bool KeyExists(RegRoot root, const QString& path);
// Creates the key and every missing key above it; true also when it exists already.
bool CreateKey(RegRoot root, const QString& path);
// Deletes a key with its subkeys and values; false when it does not exist.
bool DeleteKey(RegRoot root, const QString& path);
// Set fails when the key does not exist (as an opened-key write would). An empty name is the
// key's default value.
bool SetString(RegRoot root, const QString& path, const QString& name, const QString& value);
bool SetDword(RegRoot root, const QString& path, const QString& name, quint32 value);
bool SetValue(RegRoot root, const QString& path, const QString& name, const RegValue& value);
// Nothing for a missing key or value, and for a value of a type other than the three above.
std::optional<RegValue> QueryValue(RegRoot root, const QString& path, const QString& name);
bool DeleteValue(RegRoot root, const QString& path, const QString& name);
// Names in the order they were created; empty for a missing key.
QStringList SubKeys(RegRoot root, const QString& path);
QStringList ValueNames(RegRoot root, const QString& path);

} // namespace Registry
} // namespace platform

#include "platform/Registry.h"

#include "platform/FileWriteLock.h"
#include "platform/WholeFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QMutex>
#include <QStandardPaths>
#include <QStringView>
#include <QTemporaryFile>

#include <cstdio>

namespace platform {
namespace Registry {

namespace {

// Far beyond any settings tree: a larger file is not read.
const qint64 kMaxRootFileBytes = 16 * 1024 * 1024;

const QLatin1String kRoot("root");
const QLatin1String kKeys("keys");
const QLatin1String kValues("values");
const QLatin1String kName("name");
const QLatin1String kType("type");
const QLatin1String kData("data");
const QLatin1String kSz("REG_SZ");
const QLatin1String kExpandSz("REG_EXPAND_SZ");
const QLatin1String kDword("REG_DWORD");

enum class ValueType { Sz, ExpandSz, Dword, Other };

ValueType valueType(const QJsonValue& type)
{
    const QString name = type.toString();
    if (name == kSz) return ValueType::Sz;
    if (name == kExpandSz) return ValueType::ExpandSz;
    if (name == kDword) return ValueType::Dword;
    return ValueType::Other;
}

bool sameName(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString rootName(RegRoot root)
{
    return root == RegRoot::HKEY_LOCAL_MACHINE ? QStringLiteral("HKEY_LOCAL_MACHINE")
                                               : QStringLiteral("HKEY_CURRENT_USER");
}

std::optional<QStringList> splitPath(const QString& path)
{
    QString p = path;
    while (p.startsWith(QLatin1Char('\\')))
        p.remove(0, 1);
    while (p.endsWith(QLatin1Char('\\')))
        p.chop(1);
    if (p.isEmpty()) return QStringList();
    const QStringList parts = p.split(QLatin1Char('\\'));
    for (const QString& part : parts)
        if (part.isEmpty()) return std::nullopt;
    return parts;
}

bool validData(ValueType type, const QJsonValue& data)
{
    switch (type) {
    case ValueType::Sz:
    case ValueType::ExpandSz:
        return data.isString();
    case ValueType::Dword: {
        if (!data.isDouble()) return false;
        const double d = data.toDouble();
        return d >= 0 && d <= 4294967295.0 && d == static_cast<double>(static_cast<quint32>(d));
    }
    case ValueType::Other:
        break;
    }
    return true;
}

bool validValue(const QJsonValue& v)
{
    if (!v.isObject()) return false;
    const QJsonObject o = v.toObject();
    const QJsonValue type = o.value(kType);
    return o.value(kName).isString() && type.isString() && validData(valueType(type), o.value(kData));
}

// Whether the tree below object has the shape every call relies on. Checked on the parsed
// document itself: a file of many values is read without a copy of each of them.
bool validKey(const QJsonObject& object, bool isRoot)
{
    if (!isRoot) {
        const QJsonValue name = object.value(kName);
        if (!name.isString() || name.toString().isEmpty()) return false;
    }
    const QJsonValue values = object.value(kValues);
    if (!values.isUndefined()) {
        if (!values.isArray()) return false;
        for (const QJsonValue& v : values.toArray())
            if (!validValue(v)) return false;
    }
    const QJsonValue keys = object.value(kKeys);
    if (!keys.isUndefined()) {
        if (!keys.isArray()) return false;
        for (const QJsonValue& k : keys.toArray())
            if (!k.isObject() || !validKey(k.toObject(), false)) return false;
    }
    return true;
}

// The index of the first object of the list whose name is name without letter case, or -1.
qsizetype indexOfName(const QJsonArray& list, QStringView name)
{
    for (qsizetype i = 0; i < list.size(); ++i)
        if (sameName(list.at(i).toObject().value(kName).toString(), name)) return i;
    return -1;
}

// A list written back into its key; an empty one is left out, as it was never written.
void setList(QJsonObject& key, QLatin1String field, const QJsonArray& list)
{
    if (list.isEmpty())
        key.remove(field);
    else
        key.insert(field, list);
}

// The last root parsed, with the file and the bytes it was parsed from. The file is still read on
// every call, but one read again unchanged (as by a reader polling a value while others write)
// is not parsed and checked again: the tree depends on the bytes alone.
struct ParsedRoot
{
    QString file;
    QByteArray bytes;
    QJsonObject tree;
};

QMutex parsedMutex;
ParsedRoot lastParsed;

bool parsedBefore(const QString& file, const QByteArray& bytes, QJsonObject& tree)
{
    const QMutexLocker locker(&parsedMutex);
    if (lastParsed.file != file || lastParsed.bytes != bytes) return false;
    tree = lastParsed.tree;
    return true;
}

void rememberParsed(const QString& file, const QByteArray& bytes, const QJsonObject& tree)
{
    const QMutexLocker locker(&parsedMutex);
    lastParsed = ParsedRoot{file, bytes, tree};
}

enum class FileState { Missing, Loaded, Broken };

FileState load(const QString& file, QJsonObject& root)
{
    root = QJsonObject();
    // Opened straight away, not looked for first: only "no such file" means the root is missing.
    QByteArray bytes;
    const FileReadResult read = readWholeFile(file, kMaxRootFileBytes, bytes);
    if (read.status == FileReadStatus::Missing) return FileState::Missing;
    if (!read.ok()) return FileState::Broken;
    // An empty file holds nothing that a write could destroy.
    if (bytes.trimmed().isEmpty()) return FileState::Missing;
    if (parsedBefore(file, bytes, root)) return FileState::Loaded;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject() || !validKey(doc.object(), true))
        return FileState::Broken;
    root = doc.object();
    rememberParsed(file, bytes, root);
    return FileState::Loaded;
}

QJsonObject readRoot(RegRoot root)
{
    QJsonObject tree;
    load(rootFile(root), tree); // a broken file reads as an empty root
    return tree;
}

// Moves key down the path; false when a key on it is missing.
bool descend(QJsonObject& key, const QStringList& parts)
{
    for (const QString& part : parts) {
        const QJsonArray keys = key.value(kKeys).toArray();
        const qsizetype i = indexOfName(keys, part);
        if (i < 0) return false;
        key = keys.at(i).toObject();
    }
    return true;
}

enum class Change { Failed, None, Made };

// Removes the entry of the key's list (its subkeys or its values) named name.
Change removeNamed(QJsonObject& key, QLatin1String field, const QString& name)
{
    QJsonArray list = key.value(field).toArray();
    const qsizetype i = indexOfName(list, name);
    if (i < 0) return Change::Failed;
    list.removeAt(i);
    setList(key, field, list);
    return Change::Made;
}

// Applies edit to the key at parts[depth...] below key and writes the changed keys back up the
// path; every other part of the tree stays the value it was parsed as.
template <typename F> Change editKey(QJsonObject& key, const QStringList& parts, qsizetype depth, F& edit)
{
    if (depth == parts.size()) return edit(key);
    QJsonArray keys = key.value(kKeys).toArray();
    const qsizetype i = indexOfName(keys, parts[depth]);
    if (i < 0) return Change::Failed;
    QJsonObject child = keys.at(i).toObject();
    const Change result = editKey(child, parts, depth + 1, edit);
    if (result == Change::Made) {
        keys.replace(i, child);
        key.insert(kKeys, keys);
    }
    return result;
}

// Creates the keys of parts[depth...] below key that are missing.
Change createPath(QJsonObject& key, const QStringList& parts, qsizetype depth)
{
    if (depth == parts.size()) return Change::None;
    QJsonArray keys = key.value(kKeys).toArray();
    const qsizetype i = indexOfName(keys, parts[depth]);
    QJsonObject child;
    if (i >= 0)
        child = keys.at(i).toObject();
    else
        child.insert(kName, parts[depth]);
    if (createPath(child, parts, depth + 1) == Change::None && i >= 0) return Change::None;
    if (i >= 0)
        keys.replace(i, child);
    else
        keys.append(child);
    key.insert(kKeys, keys);
    return Change::Made;
}

// Read-modify-write of one root under its lock; change edits the tree it is given.
template <typename F> bool modify(RegRoot root, F change)
{
    if (!QDir().mkpath(folder())) return false;
    const QString file = rootFile(root);
    const FileWriteLock lock(file);
    if (!lock.isLocked()) return false;
    QJsonObject tree;
    if (load(file, tree) == FileState::Broken) return false;
    const Change result = change(tree);
    if (result == Change::Failed) return false;
    if (result == Change::None) return true;
    tree.insert(kRoot, rootName(root));
    const QByteArray bytes = QJsonDocument(tree).toJson(QJsonDocument::Indented);
    // Written beside the file and renamed over it: readers see the old or the new tree, never a
    // torn one. No fsync: settings are not worth a disk flush on every write.
    QTemporaryFile out(file + QLatin1String(".XXXXXX"));
    if (!out.open()) return false;
    if (out.write(bytes) != bytes.size() || !out.flush()) return false;
    out.close();
    if (std::rename(QFile::encodeName(out.fileName()).constData(), QFile::encodeName(file).constData()) != 0)
        return false;
    out.setAutoRemove(false);
    return true;
}

// The names of one list of the key at path; empty for a missing key.
QStringList names(RegRoot root, const QString& path, QLatin1String field)
{
    QStringList names;
    const std::optional<QStringList> parts = splitPath(path);
    if (!parts) return names;
    QJsonObject key = readRoot(root);
    if (!descend(key, *parts)) return names;
    for (const QJsonValue& v : key.value(field).toArray())
        names.append(v.toObject().value(kName).toString());
    return names;
}

} // namespace

QString folder()
{
    const QByteArray overridden = qgetenv("ORVALIS_REGISTRY_DIR");
    // Not AppConfigLocation itself: that follows the running executable's name, and the polling
    // server must find the same files as the main program.
    const QString dir = !overridden.isEmpty()
                            ? QString::fromLocal8Bit(overridden)
                            : QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                                  QLatin1String("/OrvalisMonitor/registry");
    return QDir::cleanPath(QDir(dir).absolutePath());
}

QString rootFile(RegRoot root)
{
    return folder() + QLatin1Char('/') + rootName(root) + QLatin1String(".json");
}

QString folderTag()
{
    return QString::fromLatin1(
        QCryptographicHash::hash(folder().toUtf8(), QCryptographicHash::Sha1).toHex().left(12));
}

bool KeyExists(RegRoot root, const QString& path)
{
    const std::optional<QStringList> parts = splitPath(path);
    if (!parts) return false;
    QJsonObject key = readRoot(root);
    return descend(key, *parts);
}

bool CreateKey(RegRoot root, const QString& path)
{
    const std::optional<QStringList> parts = splitPath(path);
    if (!parts) return false;
    return modify(root, [&](QJsonObject& tree) { return createPath(tree, *parts, 0); });
}

bool DeleteKey(RegRoot root, const QString& path)
{
    const std::optional<QStringList> parts = splitPath(path);
    if (!parts || parts->isEmpty()) return false; // a root cannot be deleted
    const QStringList above = parts->mid(0, parts->size() - 1);
    const QString name = parts->last();
    auto remove = [&](QJsonObject& parent) { return removeNamed(parent, kKeys, name); };
    return modify(root, [&](QJsonObject& tree) { return editKey(tree, above, 0, remove); });
}

bool SetValue(RegRoot root, const QString& path, const QString& name, const RegValue& value)
{
    const std::optional<QStringList> parts = splitPath(path);
    if (!parts) return false;
    QLatin1String type = kSz;
    QJsonValue data;
    switch (value.type) {
    case RegType::String:
        data = value.text;
        break;
    case RegType::ExpandString:
        type = kExpandSz;
        data = value.text;
        break;
    case RegType::Dword:
        type = kDword;
        data = static_cast<qint64>(value.dword);
        break;
    }
    auto set = [&](QJsonObject& key) {
        QJsonArray values = key.value(kValues).toArray();
        const qsizetype i = indexOfName(values, name);
        // The name keeps the case it was first written with.
        QJsonObject stored = i >= 0 ? values.at(i).toObject()
                                    : QJsonObject{{kName, name.isNull() ? QStringLiteral("") : name}};
        stored.insert(kType, type);
        stored.insert(kData, data);
        if (i >= 0)
            values.replace(i, stored);
        else
            values.append(stored);
        key.insert(kValues, values);
        return Change::Made;
    };
    return modify(root, [&](QJsonObject& tree) { return editKey(tree, *parts, 0, set); });
}

bool SetString(RegRoot root, const QString& path, const QString& name, const QString& value)
{
    RegValue v;
    v.type = RegType::String;
    v.text = value;
    return SetValue(root, path, name, v);
}

bool SetDword(RegRoot root, const QString& path, const QString& name, quint32 value)
{
    RegValue v;
    v.type = RegType::Dword;
    v.dword = value;
    return SetValue(root, path, name, v);
}

std::optional<RegValue> QueryValue(RegRoot root, const QString& path, const QString& name)
{
    const std::optional<QStringList> parts = splitPath(path);
    if (!parts) return std::nullopt;
    QJsonObject key = readRoot(root);
    if (!descend(key, *parts)) return std::nullopt;
    const QJsonArray values = key.value(kValues).toArray();
    const qsizetype i = indexOfName(values, name);
    if (i < 0) return std::nullopt;
    const QJsonObject v = values.at(i).toObject();
    const QJsonValue data = v.value(kData);
    RegValue result;
    switch (valueType(v.value(kType))) {
    case ValueType::Sz:
        result.type = RegType::String;
        result.text = data.toString();
        break;
    case ValueType::ExpandSz:
        result.type = RegType::ExpandString;
        result.text = data.toString();
        break;
    case ValueType::Dword:
        result.type = RegType::Dword;
        result.dword = static_cast<quint32>(data.toDouble());
        break;
    case ValueType::Other:
        return std::nullopt;
    }
    return result;
}

bool DeleteValue(RegRoot root, const QString& path, const QString& name)
{
    const std::optional<QStringList> parts = splitPath(path);
    if (!parts) return false;
    auto remove = [&](QJsonObject& key) { return removeNamed(key, kValues, name); };
    return modify(root, [&](QJsonObject& tree) { return editKey(tree, *parts, 0, remove); });
}

QStringList SubKeys(RegRoot root, const QString& path)
{
    return names(root, path, kKeys);
}

QStringList ValueNames(RegRoot root, const QString& path)
{
    return names(root, path, kValues);
}

} // namespace Registry
} // namespace platform

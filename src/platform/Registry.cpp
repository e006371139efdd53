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
#include <QStandardPaths>
#include <QTemporaryFile>

#include <cstdio>
#include <vector>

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

struct Value
{
    QString name;
    QString type; // kept as written, so a type this stand-in does not know survives a rewrite
    QJsonValue data;
};

struct Key
{
    QString name;
    std::vector<Value> values;
    std::vector<Key> keys;
};

bool sameName(const QString& a, const QString& b)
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

bool validData(const QString& type, const QJsonValue& data)
{
    if (type == kSz || type == kExpandSz) return data.isString();
    if (type == kDword) {
        if (!data.isDouble()) return false;
        const double d = data.toDouble();
        return d >= 0 && d <= 4294967295.0 && d == static_cast<double>(static_cast<quint32>(d));
    }
    return true;
}

bool parseKey(const QJsonObject& object, Key& key, bool isRoot)
{
    if (!isRoot) {
        const QJsonValue name = object.value(kName);
        if (!name.isString() || name.toString().isEmpty()) return false;
        key.name = name.toString();
    }
    const QJsonValue values = object.value(kValues);
    if (!values.isUndefined()) {
        if (!values.isArray()) return false;
        for (const QJsonValue& v : values.toArray()) {
            if (!v.isObject()) return false;
            const QJsonObject o = v.toObject();
            if (!o.value(kName).isString() || !o.value(kType).isString()) return false;
            Value value{o.value(kName).toString(), o.value(kType).toString(), o.value(kData)};
            if (!validData(value.type, value.data)) return false;
            key.values.push_back(value);
        }
    }
    const QJsonValue keys = object.value(kKeys);
    if (!keys.isUndefined()) {
        if (!keys.isArray()) return false;
        for (const QJsonValue& k : keys.toArray()) {
            if (!k.isObject()) return false;
            Key child;
            if (!parseKey(k.toObject(), child, false)) return false;
            key.keys.push_back(std::move(child));
        }
    }
    return true;
}

QJsonObject toJson(const Key& key)
{
    QJsonObject object;
    if (!key.name.isEmpty()) object.insert(kName, key.name);
    if (!key.values.empty()) {
        QJsonArray values;
        for (const Value& v : key.values) {
            QJsonObject o;
            o.insert(kName, v.name);
            o.insert(kType, v.type);
            if (!v.data.isUndefined()) o.insert(kData, v.data);
            values.append(o);
        }
        object.insert(kValues, values);
    }
    if (!key.keys.empty()) {
        QJsonArray keys;
        for (const Key& k : key.keys)
            keys.append(toJson(k));
        object.insert(kKeys, keys);
    }
    return object;
}

enum class FileState { Missing, Loaded, Broken };

FileState load(const QString& file, Key& root)
{
    root = Key();
    // Opened straight away, not looked for first: only "no such file" means the root is missing.
    QByteArray bytes;
    const FileReadResult read = readWholeFile(file, kMaxRootFileBytes, bytes);
    if (read.status == FileReadStatus::Missing) return FileState::Missing;
    if (!read.ok()) return FileState::Broken;
    // An empty file holds nothing that a write could destroy.
    if (bytes.trimmed().isEmpty()) return FileState::Missing;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject() || !parseKey(doc.object(), root, true)) {
        root = Key();
        return FileState::Broken;
    }
    return FileState::Loaded;
}

Key readRoot(RegRoot root)
{
    Key key;
    load(rootFile(root), key); // a broken file reads as an empty root
    return key;
}

Key* child(Key& key, const QString& name)
{
    for (Key& k : key.keys)
        if (sameName(k.name, name)) return &k;
    return nullptr;
}

// K is Key or const Key.
template <typename K> K* find(K& root, const QStringList& parts)
{
    K* key = &root;
    for (const QString& part : parts) {
        K* next = nullptr;
        for (K& k : key->keys) {
            if (sameName(k.name, part)) {
                next = &k;
                break;
            }
        }
        if (!next) return nullptr;
        key = next;
    }
    return key;
}

Value* findValue(Key& key, const QString& name)
{
    for (Value& v : key.values)
        if (sameName(v.name, name)) return &v;
    return nullptr;
}

enum class Change { Failed, None, Made };

// Read-modify-write of one root under its lock; change edits the tree it is given.
template <typename F> bool modify(RegRoot root, F change)
{
    if (!QDir().mkpath(folder())) return false;
    const QString file = rootFile(root);
    const FileWriteLock lock(file);
    if (!lock.isLocked()) return false;
    Key tree;
    if (load(file, tree) == FileState::Broken) return false;
    const Change result = change(tree);
    if (result == Change::Failed) return false;
    if (result == Change::None) return true;
    QJsonObject object = toJson(tree);
    object.insert(kRoot, rootName(root));
    const QByteArray bytes = QJsonDocument(object).toJson(QJsonDocument::Indented);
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
    const Key tree = readRoot(root);
    return find(tree, *parts) != nullptr;
}

bool CreateKey(RegRoot root, const QString& path)
{
    const std::optional<QStringList> parts = splitPath(path);
    if (!parts) return false;
    return modify(root, [&](Key& tree) {
        Change result = Change::None;
        Key* key = &tree;
        for (const QString& part : *parts) {
            Key* next = child(*key, part);
            if (!next) {
                key->keys.push_back(Key{part, {}, {}});
                next = &key->keys.back();
                result = Change::Made;
            }
            key = next;
        }
        return result;
    });
}

bool DeleteKey(RegRoot root, const QString& path)
{
    const std::optional<QStringList> parts = splitPath(path);
    if (!parts || parts->isEmpty()) return false; // a root cannot be deleted
    const QStringList above = parts->mid(0, parts->size() - 1);
    const QString name = parts->last();
    return modify(root, [&](Key& tree) {
        Key* parent = find(tree, above);
        if (!parent) return Change::Failed;
        for (auto it = parent->keys.begin(); it != parent->keys.end(); ++it) {
            if (sameName(it->name, name)) {
                parent->keys.erase(it);
                return Change::Made;
            }
        }
        return Change::Failed;
    });
}

bool SetValue(RegRoot root, const QString& path, const QString& name, const RegValue& value)
{
    const std::optional<QStringList> parts = splitPath(path);
    if (!parts) return false;
    Value stored;
    switch (value.type) {
    case RegType::String:
        stored.type = kSz;
        stored.data = value.text;
        break;
    case RegType::ExpandString:
        stored.type = kExpandSz;
        stored.data = value.text;
        break;
    case RegType::Dword:
        stored.type = kDword;
        stored.data = static_cast<qint64>(value.dword);
        break;
    }
    return modify(root, [&](Key& tree) {
        Key* key = find(tree, *parts);
        if (!key) return Change::Failed;
        if (Value* existing = findValue(*key, name)) {
            // The name keeps the case it was first written with.
            existing->type = stored.type;
            existing->data = stored.data;
        } else {
            stored.name = name.isNull() ? QStringLiteral("") : name;
            key->values.push_back(stored);
        }
        return Change::Made;
    });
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
    Key tree = readRoot(root);
    Key* key = find(tree, *parts);
    if (!key) return std::nullopt;
    const Value* v = findValue(*key, name);
    if (!v) return std::nullopt;
    RegValue result;
    if (v->type == kSz || v->type == kExpandSz) {
        result.type = v->type == kSz ? RegType::String : RegType::ExpandString;
        result.text = v->data.toString();
    } else if (v->type == kDword) {
        result.type = RegType::Dword;
        result.dword = static_cast<quint32>(v->data.toDouble());
    } else {
        return std::nullopt;
    }
    return result;
}

bool DeleteValue(RegRoot root, const QString& path, const QString& name)
{
    const std::optional<QStringList> parts = splitPath(path);
    if (!parts) return false;
    return modify(root, [&](Key& tree) {
        Key* key = find(tree, *parts);
        if (!key) return Change::Failed;
        for (auto it = key->values.begin(); it != key->values.end(); ++it) {
            if (sameName(it->name, name)) {
                key->values.erase(it);
                return Change::Made;
            }
        }
        return Change::Failed;
    });
}

QStringList SubKeys(RegRoot root, const QString& path)
{
    QStringList names;
    const std::optional<QStringList> parts = splitPath(path);
    if (!parts) return names;
    const Key tree = readRoot(root);
    if (const Key* key = find(tree, *parts))
        for (const Key& k : key->keys)
            names.append(k.name);
    return names;
}

QStringList ValueNames(RegRoot root, const QString& path)
{
    QStringList names;
    const std::optional<QStringList> parts = splitPath(path);
    if (!parts) return names;
    const Key tree = readRoot(root);
    if (const Key* key = find(tree, *parts))
        for (const Value& v : key->values)
            names.append(v.name);
    return names;
}

} // namespace Registry
} // namespace platform

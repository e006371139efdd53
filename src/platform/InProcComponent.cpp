/*
 * Finds a component library through the registry and calls the functions it exports. CreateObject
 * reads the path that RegisterClass stored, then goes through ResolveEntryPoint and loadLibrary to
 * the factory and its creator. RegisterServer takes the same route from a given path to a register
 * function. Both share one process-wide table of loaded libraries.
 */
#include "platform/InProcComponent.h"

#include "platform/Registry.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLibrary>

namespace platform {

ComObject::~ComObject() = default;

namespace InProcComponent {

namespace {

// Loaded components stay loaded for the life of the process: objects and creators they handed
// out may outlive any caller, as with an in-process server that is never freed. The table is
// never freed either: the libraries stay reachable until the process ends.
QHash<QString, QLibrary*>& loadedLibraries()
{
    static auto* libraries = new QHash<QString, QLibrary*>;
    return *libraries;
}

QLibrary* loadLibrary(const QString& libraryPath, QString* why)
{
    const QFileInfo info(libraryPath);
    if (!info.isFile()) {
        if (why) *why = QStringLiteral("The module \"%1\" was not found").arg(libraryPath);
        return nullptr;
    }
    // The canonical path resolves links and "..", so different spellings of one file share a table
    // entry and a single load.
    const QString path = info.canonicalFilePath();
    QHash<QString, QLibrary*>& libraries = loadedLibraries();
    if (QLibrary* loaded = libraries.value(path)) return loaded;

    auto* library = new QLibrary(path);
    library->setLoadHints(QLibrary::PreventUnloadHint);
    if (!library->load()) {
        if (why) *why = library->errorString();
        delete library;
        return nullptr;
    }
    // Only a successful load is stored, so a library that failed is tried afresh at the next call.
    libraries.insert(path, library);
    return library;
}

} // namespace

QString ClassKey(const QString& progID)
{
    return QStringLiteral("SOFTWARE\\Classes\\") + progID;
}

bool RegisterClass(const QString& progID, const QString& libraryPath)
{
    if (progID.isEmpty() || libraryPath.isEmpty()) return false;
    const QString key = ClassKey(progID);
    if (!Registry::CreateKey(RegRoot::HKEY_LOCAL_MACHINE, key)) return false;
    // An absolute path keeps the entry valid whatever the working directory is at creation;
    // CreateObject turns the separators back.
    const QString path = QDir::toNativeSeparators(QFileInfo(libraryPath).absoluteFilePath());
    return Registry::SetString(RegRoot::HKEY_LOCAL_MACHINE, key, QLatin1String(kServerValue), path);
}

bool UnregisterClass(const QString& progID)
{
    if (progID.isEmpty()) return false;
    const QString key = ClassKey(progID);
    // Removing an entry that is not there leaves the machine as asked.
    if (!Registry::KeyExists(RegRoot::HKEY_LOCAL_MACHINE, key)) return true;
    return Registry::DeleteKey(RegRoot::HKEY_LOCAL_MACHINE, key);
}

void* ResolveEntryPoint(const QString& libraryPath, const char* symbol, QString* why)
{
    QLibrary* library = loadLibrary(libraryPath, why);
    if (!library) return nullptr;
    QFunctionPointer entry = library->resolve(symbol);
    if (!entry) {
        if (why)
            *why = QStringLiteral("The module \"%1\" has no entry point %2")
                       .arg(libraryPath, QLatin1String(symbol));
        return nullptr;
    }
    return reinterpret_cast<void*>(entry);
}

std::unique_ptr<ComObject> CreateObject(const QString& progID, vb::Err* err)
{
    // Every failure ends here with the same error number and null; the detailed cause is kept only
    // by RegisterServer, which passes why.
    auto fail = [err]() {
        if (err) err->raise(vb::errCannotCreateObject);
        return std::unique_ptr<ComObject>();
    };
    if (progID.isEmpty()) return fail();
    const std::optional<RegValue> server =
        Registry::QueryValue(RegRoot::HKEY_LOCAL_MACHINE, ClassKey(progID), QLatin1String(kServerValue));
    // A number cannot name a library, so a Dword value counts as unregistered, just like a missing
    // or empty one.
    if (!server || server->type == RegType::Dword || server->text.isEmpty()) return fail();

    auto getClassObject = reinterpret_cast<DllGetClassObjectFunction>(
        ResolveEntryPoint(QDir::fromNativeSeparators(server->text), "DllGetClassObject"));
    if (!getClassObject) return fail();
    // The factory gets a pointer to UTF-8 bytes that live only until this function returns, so it
    // must copy what it keeps.
    const QByteArray id = progID.toUtf8();
    ComCreateFunction create = getClassObject(id.constData());
    if (!create) return fail();
    // Ownership is taken at once; a creator that returns null is one more failure.
    std::unique_ptr<ComObject> object(create());
    if (!object) return fail();
    return object;
}

bool RegisterServer(const QString& libraryPath, bool unregister, vb::Err* err)
{
    const char* symbol = unregister ? "DllUnregisterServer" : "DllRegisterServer";
    QString why;
    auto entry = reinterpret_cast<DllRegisterServerFunction>(ResolveEntryPoint(libraryPath, symbol, &why));
    if (!entry) {
        if (err) err->raise(vb::errCannotCreateObject, why);
        return false;
    }
    const int result = entry();
    // Any code but 0 is a failure, S_FALSE included. The cast to quint32 prints the bits unsigned
    // and padded to eight digits: E_FAIL reads 0x80004005 and S_FALSE 0x00000001.
    if (result != S_OK) {
        if (err)
            err->raise(vb::errCannotCreateObject, QStringLiteral("%1 in \"%2\" failed with code 0x%3")
                                                      .arg(QLatin1String(symbol), libraryPath)
                                                      .arg(quint32(result), 8, 16, QLatin1Char('0')));
        return false;
    }
    return true;
}

} // namespace InProcComponent
} // namespace platform

#pragma once
// In-process components created by ProgID. A component is a shared library that exports
//   int DllRegisterServer()                          writes its class entries (0 on success)
//   int DllUnregisterServer()                        removes them (0 on success)
//   ComCreateFunction DllGetClassObject(const char*) the creator of the class of a ProgID, or null
//   int DllCanUnloadNow()                            0 when none of its objects is alive, else 1
// all `extern "C"`. Its register function writes, under HKEY_LOCAL_MACHINE, the key
// "SOFTWARE\Classes\<ProgID>" with the string value "InprocServer32" naming the library file;
// creation resolves the ProgID through that entry, loads the library once (it is never unloaded)
// and asks its factory for the object.
#include "platform/VbError.h"

#include <QString>

#include <memory>

namespace platform {

// The root of every object a component hands out; the caller owns it and casts it to the
// interface it expects.
class ComObject
{
public:
    virtual ~ComObject();
};

using ComCreateFunction = ComObject* (*)();
using DllGetClassObjectFunction = ComCreateFunction (*)(const char* progID);
using DllRegisterServerFunction = int (*)();
using DllCanUnloadNowFunction = int (*)();

namespace InProcComponent {

constexpr int S_OK = 0;
constexpr int S_FALSE = 1;
constexpr int E_FAIL = int(0x80004005);

// The key of a ProgID's class entry under HKEY_LOCAL_MACHINE, and the value that names the library.
QString ClassKey(const QString& progID);
constexpr const char* kServerValue = "InprocServer32";

// Writes or removes the class entry of one ProgID (what a component's register functions call).
bool RegisterClass(const QString& progID, const QString& libraryPath);
bool UnregisterClass(const QString& progID);

// Creates the object of a ProgID. A ProgID that is empty or not registered, a library that is
// missing or fails to load, lacks the factory or does not know the ProgID: error 429, null.
std::unique_ptr<ComObject> CreateObject(const QString& progID, vb::Err* err = nullptr);

// Loads a component and calls its DllRegisterServer (or DllUnregisterServer). False, with a
// description of the cause in err, when the library cannot be loaded, lacks the entry point or
// the entry point reports a failure.
bool RegisterServer(const QString& libraryPath, bool unregister = false, vb::Err* err = nullptr);

// Resolves an entry point of a component, loading it once; null when it cannot be had.
void* ResolveEntryPoint(const QString& libraryPath, const char* symbol, QString* why = nullptr);

} // namespace InProcComponent
} // namespace platform

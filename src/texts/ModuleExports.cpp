// The entry points of a language module: registration of its class, the class factory, the
// unload query and the version block.
#include "clsResourcesLanguage.h"

#include "platform/InProcComponent.h"

#include <QFileInfo>
#include <QString>

#include <dlfcn.h>

#define ZRM_EXPORT __attribute__((visibility("default")))

namespace {

platform::ComObject* createObject()
{
    return new ZRM_CLASS();
}

// This module's own file, as the loader found it.
QString modulePath()
{
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(&createObject), &info) || !info.dli_fname) return QString();
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).canonicalFilePath();
}

// Name and value pairs, ended by two nulls.
const char* const kVersionBlock[] = {
    "FileVersion",
    ZRM_VERSION_TEXT,
    "ProductVersion",
    ZRM_VERSION_TEXT,
    "FileVersionNumber",
    ZRM_VERSION_NUMBER,
    "ProductVersionNumber",
    ZRM_VERSION_NUMBER,
    "FileDescription",
    ZRM_FILE_DESCRIPTION,
    "ProductName",
    ZRM_PRODUCT_NAME,
    "InternalName",
    ZRM_INTERNAL_NAME,
    "OriginalFilename",
    ZRM_FILE_NAME,
    "OLESelfRegister",
    "",
    // US English with the Unicode code page.
    "Translation",
    "0409 04B0",
    nullptr,
    nullptr,
};

} // namespace

extern "C" {

ZRM_EXPORT int DllRegisterServer()
{
    const QString path = modulePath();
    if (path.isEmpty()) return platform::InProcComponent::E_FAIL;
    return platform::InProcComponent::RegisterClass(QStringLiteral(ZRM_PROGID), path)
               ? platform::InProcComponent::S_OK
               : platform::InProcComponent::E_FAIL;
}

ZRM_EXPORT int DllUnregisterServer()
{
    return platform::InProcComponent::UnregisterClass(QStringLiteral(ZRM_PROGID))
               ? platform::InProcComponent::S_OK
               : platform::InProcComponent::E_FAIL;
}

ZRM_EXPORT platform::ComCreateFunction DllGetClassObject(const char* progID)
{
    if (!progID || QString::fromUtf8(progID).compare(QStringLiteral(ZRM_PROGID), Qt::CaseInsensitive) != 0)
        return nullptr;
    return &createObject;
}

ZRM_EXPORT int DllCanUnloadNow()
{
    return ZRM_CLASS::liveObjects() == 0 ? platform::InProcComponent::S_OK
                                         : platform::InProcComponent::S_FALSE;
}

ZRM_EXPORT const char* const* DllVersionInfo()
{
    return kVersionBlock;
}

} // extern "C"

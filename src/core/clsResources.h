#pragma once
// What a language module's object offers: the numbered texts and the named binary resources of
// one language. Both language modules implement it; the main program reaches it only through an
// object created by ProgID (mdlResources), never by linking a module.
#include "platform/InProcComponent.h"

#include <QString>
#include <QVariant>

class clsResources : public platform::ComObject
{
public:
    // Plain storage, 0 in a new object; the holder writes the language it chose and reads it back.
    virtual qint32 LanguageID() const = 0;
    virtual void setLanguageID(qint32 languageID) = 0;
    // The text of that id, or "##########" when the module has none (ids of 0 and below included).
    virtual QString GetResString(qint32 Index) const = 0;
    // The bytes (QByteArray) of the resource Index of type Format, or Empty when there is none.
    virtual QVariant GetResData(const QString& Index, const QString& Format) const = 0;
};

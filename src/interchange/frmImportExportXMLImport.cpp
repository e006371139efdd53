// frmImportExportXML: the XML import, run by XmlImport with the window's input blocked.
#include "interchange/frmImportExportXML.h"

#include "interchange/XmlImport.h"
#include "platform/ui/WindowInputBlock.h"

bool frmImportExportXML::CheckDocType(const QByteArray& bytes)
{
    return XmlImport::CheckDocType(bytes);
}

bool frmImportExportXML::ImportXMLData(const QString& path, WriteLock& lock, colErreurs& errors)
{
    const WindowInputBlock block;
    m_notImported.clear();
    XmlImport import(errors);
    if (!import.Run(path, lock)) return false;
    import.WriteBackDocType();
    m_notImported = import.NotImported();
    return true;
}

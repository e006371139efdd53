// frmImportExportXML: the XML import, run by XmlImport with the window's input blocked.
#include "interchange/frmImportExportXML.h"

#include "core/ErrorDisplay.h"
#include "database/mdlDatabaseFunctions.h"
#include "interchange/XmlImport.h"
#include "platform/ui/WindowInputBlock.h"

bool frmImportExportXML::CheckDocType(const QByteArray& bytes)
{
    return XmlImport::CheckDocType(bytes);
}

bool frmImportExportXML::ImportXMLData(const QString& path, colErreurs& errors)
{
    const WindowInputBlock block;
    m_notImported.clear();
    XmlImport import(errors);
    if (import.Run(path)) {
        import.WriteBackDocType();
        m_notImported = import.NotImported();
        return true;
    }
    // The list is shown once the window's lock is let go of.
    mdlDatabaseFunctions::RollBackTransaction(errors);
    core::ShowErrors(errors);
    return false;
}

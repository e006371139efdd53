#pragma once
// The XML interchange of the database. The module's parts: the table mapping and the DTD
// (mdlImportExportXMLElements.cpp), the export (mdlImportExportXMLExport.cpp), and the look-ups,
// the DTD's place and the dates of the last import and export (mdlImportExportXML.cpp). The import
// itself belongs to the window frmImportExportXML.
#include "platform/VbError.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>

class colErreurs;
class colXMLElements;

namespace platform {
class XmlDocument;
class XmlNode;
} // namespace platform

namespace mdlImportExportXML {

// --- Mapping and DTD ---

// Fills the collection with the descriptors of the 30 interchanged tables, in the file's order.
// A failure (a table element name already held) adds a record; the descriptors added before stay.
bool InitXMLElements(colXMLElements& elements, colErreurs& errors);
// The program's own interchange DTD: 355 declarations, CR LF after each.
bool XMLDtdText(QByteArray& text, vb::Err& err);
// Writes the program's DTD to the path, replacing a file there only once the whole text is
// written. An empty path writes nothing and records text 5020; a file that cannot be written is
// recorded with the system's reason, and the earlier file stays as it was.
bool WriteXMLDtd(const QString& path, colErreurs& errors);
// The installation's DTD: the installation folder, "OrvalisMonitor", the version, ".dtd".
QString GetDtdPath();
// The same as a file URI, blanks and other characters escaped, as a document type names it.
QString GetDtdUri();

// --- Export ---

// The whole interchange file at the path, in that encoding ("ISO-8859-1" or "GB2312", written
// into line 1 as given). The document is built in memory and written in one piece, replacing the
// file there only once it is written whole. A file larger than the import reads is refused before
// anything is written. A table whose query fails is left out and makes the result false; an empty
// path (text 5020) or any other failure leaves the file at the path as it was.
bool WriteXMLData(const QString& path, colErreurs& errors, const QString& encoding);

// Whether one element of the list (a QStringList, or nothing) equals the text.
bool IsValueInArray(const QVariant& values, const QString& value);
// The first element child of the document of that name (letter case counting): the root, never
// the document type that bears the same name. Nothing for an empty name.
platform::XmlNode GetDomDocumentNode(const QString& name, const platform::XmlDocument& document,
                                     colErreurs& errors);
// The first child of any kind of that name (letter case counting); nothing for an empty name.
platform::XmlNode GetXMLNodeChildByNodeName(const QString& name, const platform::XmlNode& node,
                                            colErreurs& errors);

// --- Last import and export, kept in the user's settings ("Settings" section) as date keys and
// held in memory once read ---

// The last import in the user's date format. Never recorded: now, recorded at once.
QString LastImportDate();
void SetLastImportDate(const QDateTime& date);
// The last export in the user's date format; empty when there is none (never exported, or an
// import since, which stores the zero date).
QString LastExportDate();
void SetLastExportDate(const QDateTime& date);

// Forgets the held dates: the next reads go to the settings again.
void ResetHeldDates();

} // namespace mdlImportExportXML

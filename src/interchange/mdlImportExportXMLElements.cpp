// mdlImportExportXML: the mapping of the interchanged tables and the interchange DTD.
#include "interchange/mdlImportExportXML.h"

#include "core/colErreurs.h"
#include "core/mdlMain.h"
#include "core/mdlResources.h"
#include "database/InterchangeTables.h"
#include "interchange/InterchangeTexts.h"
#include "model/clsXMLElement.h"
#include "model/colXMLElements.h"
#include "platform/VbError.h"
#include "platform/WholeFile.h"

#include <QFile>
#include <QSaveFile>
#include <QStringList>
#include <QUrl>

namespace mdlImportExportXML {

namespace {

const QString kMdlImportExportXMLModule = QStringLiteral("mdlImportExportXML");

// Empty parts are dropped, so an empty list gives no names at all instead of one empty name.
// Blanks around a comma would stay in the name.
QStringList Names(const char* list)
{
    return QString::fromLatin1(list).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

using InterchangeTables::Table;

// The columns come in a fixed order, attributes before children: attributes "A,B" and children "C"
// on table T give "SELECT A, B, C FROM T". The names go in unquoted, and a table not marked kAll
// needs at least one, or the statement has no columns.
QString QueryOf(const Table& table)
{
    const QString from = QStringLiteral(" FROM ") + QLatin1String(table.databaseTable);
    if (table.columns == InterchangeTables::kAll) return QStringLiteral("SELECT *") + from;
    const QStringList columns = Names(table.attributes) + Names(table.children);
    return QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + from;
}

// Stops at the first name the list refuses, with the reason in err for the caller to record; the
// names added before it stay.
bool AddNames(XmlNameList& list, const char* names, vb::Err& err)
{
    for (const QString& name : Names(names))
        if (!list.Add(name, name, 0, &err)) return false;
    return true;
}

// The DTD is kept with the program (data/interchange): its lines as stored, without line ends.
bool DtdLines(QStringList& lines, vb::Err& err)
{
    QFile resource(QStringLiteral(":/interchange/interchange.dtd"));
    if (!resource.open(QIODevice::ReadOnly)) {
        err.raise(vb::errFileNotFound, QStringLiteral("The interchange DTD is missing from the program."));
        return false;
    }
    lines = QString::fromLatin1(resource.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The CR goes here because XMLDtdText puts CR LF after each line; a stored CR LF would
    // otherwise come out as CR CR LF.
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    return true;
}

} // namespace

bool InitXMLElements(colXMLElements& elements, colErreurs& errors)
{
    vb::Err err;
    for (const Table& table : InterchangeTables::ExportOrder()) {
        const colXMLElements::Ptr element = elements.Add(QueryOf(table), QLatin1String(table.tableElement),
                                                         QLatin1String(table.rowElement), &err);
        // The descriptor is already in the collection when its names are added, so a failure here
        // leaves it there with part of its names.
        if (!element || !AddNames(*element->colAttributes, table.attributes, err) ||
            !AddNames(*element->colElements, table.children, err)) {
            errors.AddRuntime(err, kMdlImportExportXMLModule, QStringLiteral("InitXMLElements"));
            return false;
        }
    }
    return true;
}

bool XMLDtdText(QByteArray& text, vb::Err& err)
{
    QStringList lines;
    if (!DtdLines(lines, err)) return false;
    // Cleared only once the lines are read, so a failure leaves the caller's text untouched.
    text.clear();
    for (const QString& line : lines)
        text += line.toLatin1() + "\r\n";
    return true;
}

bool WriteXMLDtd(const QString& path, colErreurs& errors)
{
    const QString procedure = QStringLiteral("WriteXMLDtd");
    if (path.isEmpty()) {
        errors.Add(0, mdlResources::GetResString(interchangetexts::kInvalidPath), kMdlImportExportXMLModule,
                   procedure, NowText());
        return false;
    }
    vb::Err err;
    QByteArray text;
    if (!XMLDtdText(text, err)) {
        errors.AddRuntime(err, kMdlImportExportXMLModule, procedure);
        return false;
    }
    // Written whole or not at all: an earlier DTD stays as it was when the disk is full.
    QSaveFile file(path);
    // With the fallback, a folder that takes no temporary file would have the earlier DTD
    // overwritten in place; without it, open fails instead.
    file.setDirectWriteFallback(false);
    QString reason;
    // The order matters: commit, which puts the new file in place of the old, is reached only
    // after every byte is written.
    if (file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && platform::writeAll(file, text, reason) &&
        file.commit())
        return true;
    // A failed open or commit leaves reason empty, so the file's own error text serves. It is read
    // before cancelWriting, which sets an error text of its own.
    if (reason.isEmpty()) reason = file.errorString();
    file.cancelWriting();
    err.raise(vb::errPathFileAccess, vb::errorDescription(vb::errPathFileAccess) + QStringLiteral(" '") +
                                         path + QStringLiteral("': ") + reason);
    errors.AddRuntime(err, kMdlImportExportXMLModule, procedure);
    return false;
}

QString GetDtdPath()
{
    return mdlMain::GetInstallFolder() + QStringLiteral("/OrvalisMonitor") + mdlMain::GetVersion(false) +
           QStringLiteral(".dtd");
}

} // namespace mdlImportExportXML

namespace mdlImportExportXML {

QString GetDtdUri()
{
    return QString::fromLatin1(QUrl::fromLocalFile(GetDtdPath()).toEncoded());
}

} // namespace mdlImportExportXML

// frmImportExportXML: the XML import. The file is checked whole before anything changes: the DTD
// in place, the document type line, then parsing, entities, the internal subset and validity.
// Then the database file is copied to its backup, and the emptying, every insert and the two
// corrections run in one transaction, committed only when all of it succeeded: a failure rolls
// the database back, and the backup is copied back as well.
#include "interchange/frmImportExportXML.h"

#include "core/ErrorDisplay.h"
#include "core/colErreurs.h"
#include "core/mdlResources.h"
#include "database/BulkOperations.h"
#include "database/mdlDatabaseFunctions.h"
#include "database/mdlDatabaseFunctionsAccessLevels.h"
#include "database/mdlDatabaseFunctionsEncoderMeters.h"
#include "database/mdlFunctionsDatabase.h"
#include "interchange/WindowInputBlock.h"
#include "interchange/mdlImportExportXML.h"
#include "model/ProgressDisplay.h"
#include "model/clsXMLElement.h"
#include "model/colXMLElements.h"
#include "platform/AnsiText.h"
#include "platform/SystemLocale.h"
#include "platform/VbError.h"
#include "platform/WholeFile.h"
#include "platform/XmlDom.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

const QString kModule = QStringLiteral("frmImportExportXML");
const QString kRoot = QStringLiteral("QUELLIS");
constexpr qint32 kTextInvalidPath = 5020;
constexpr qint32 kTextInvalidDomNode = 2016;
constexpr qint32 kTextImportXML = 10008;
constexpr int kFileAccessError = 75;
constexpr int kPermissionDenied = 70;
// The first of the parser's validity error numbers: a file that does not match the DTD.
constexpr int kValidityError = 500;
// Positions in the document type test are 16-bit: a document type line further on is not seen.
constexpr int kLastPosition = 32767;

const QByteArray kDocTypeStart = QByteArrayLiteral("<!DOCTYPE QUELLIS SYSTEM ");
const QByteArray kDocTypeMarker = QByteArrayLiteral("<!DOCTYPE QUELLIS SYSTEM");
const QByteArray kDocTypeEnd = QByteArrayLiteral(".dtd\">");

// The tables in the order they are filled (each table after those it refers to), with the
// database table each row goes to. The columns are the descriptor's, attributes first.
struct ImportTable
{
    const char* tableElement;
    const char* databaseTable;
};
const ImportTable kImportOrder[] = {
    {"TOURNEES", "TOURNEES"},
    {"TYPES_EQUIPEMENT", "TYPES_EQUIPEMENT"},
    {"SECTEURS", "SECTEURS"},
    {"COMMUNES", "COMMUNES"},
    {"EMPLACEMENTS", "EMPLACEMENTS"},
    {"FAMS_CONCENTRATEURS", "FAM_CONCENTRATEURS"},
    {"PARAMS_FAM_CONCENTRATEURS", "PARAM_FAM_CONCENTRATEURS"},
    {"FAMS_NODARRAS", "FAM_NODARRAS"},
    {"PARAMS_FAM_NODARRAS", "PARAM_FAM_NODARRAS"},
    {"FAMS_REPETEURS", "FAM_REPETEURS"},
    {"PARAMS_FAM_REPETEURS", "PARAM_FAM_REPETEURS"},
    {"FAMS_MOD_FINAUX", "FAM_MOD_FINAUX"},
    {"PARAMS_FAM_MOD_FINAUX", "PARAM_FAM_MOD_FINAUX"},
    {"STATUTS_EQUIPEMENT", "STATUTS_EQUIPEMENT"},
    {"STATUTS_MATERIEL", "STATUTS_MATERIEL"},
    {"CIVILITES", "CIVILITES"},
    {"TYPES_ENERGIE", "TYPES_ENERGIE"},
    {"MODELES_MATERIEL", "MODELES_MATERIEL"},
    {"ACCESS_LEVELS", "ACCESS_LEVELS"},
    {"EQUIPEMENTS", "EQUIPEMENTS"},
    {"HISTORIQUES", "HISTORIQUES"},
    {"CONCENTRATEURS", "CONCENTRATEURS"},
    {"NODARRAS", "NODARRAS"},
    {"ZENTORS", "ZENTORS"},
    {"MODULES_FINAUX", "MODULES_FINAUX"},
    {"MATERIELS", "MATERIELS"},
    {"REPETEURS", "REPETEURS"},
    {"CHEMINS_RESEAUX", "CHEMIN_RESEAU"},
    {"CHEMINS_REPETEURS", "CHEMIN_REPETEUR"},
    {"POIDS_IMPULSIONS", "POIDS_IMPULSION"},
};

QString InsertStatement(const QString& databaseTable, const clsXMLElement& element)
{
    const QStringList columns = element.colAttributes->values() + element.colElements->values();
    QStringList markers;
    for (int i = 0; i < columns.size(); ++i)
        markers.append(QStringLiteral("?"));
    return QStringLiteral("INSERT INTO ") + databaseTable + QStringLiteral(" (") +
           columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
           markers.join(QStringLiteral(", ")) + QLatin1Char(')');
}

QByteArray DocTypeLine()
{
    return kDocTypeStart + '"' +
           platform::toCodePage(mdlImportExportXML::GetDtdPath(), platform::ansiCodePage()) + "\">";
}

// The first line without its line end, and everything after that line end.
void SplitFirstLine(const QByteArray& bytes, QByteArray& line1, QByteArray& rest)
{
    int end = 0;
    while (end < bytes.size() && bytes.at(end) != '\r' && bytes.at(end) != '\n')
        ++end;
    line1 = bytes.left(end);
    int next = end;
    if (next < bytes.size() && bytes.at(next) == '\r') ++next;
    if (next < bytes.size() && bytes.at(next) == '\n' && (next == end || bytes.at(end) == '\r')) ++next;
    rest = bytes.mid(next);
}

// The old document type line goes from the rest: the text from the first "<!DOCTYPE QUELLIS
// SYSTEM" to the end of the first ".dtd">", each occurrence of it. A ".dtd">" before the
// document type makes no text to remove (an invalid call).
bool RemoveOldDocType(QByteArray& rest, vb::Err& err)
{
    const int start = rest.indexOf(kDocTypeMarker);
    const int end = rest.indexOf(kDocTypeEnd);
    if (start < 0 || end < 0) return true;
    const int length = end + int(kDocTypeEnd.size()) - start;
    if (length <= 0) {
        err.raise(vb::errInvalidCall,
                  QStringLiteral("The document type line of the file cannot be replaced"));
        return false;
    }
    rest.replace(rest.mid(start, length), QByteArray());
    return true;
}

// The file rewritten whole or not at all: line 1, the document type line, the rest, as bytes.
bool RewriteWithDocType(const QString& path, const QByteArray& line1, const QByteArray& rest, vb::Err& err)
{
    // The file's own permission counts, whoever runs the program (the superuser writes anything).
    const QFileInfo info(path);
    if (!info.isWritable() || !info.permissions().testFlag(QFileDevice::WriteOwner)) {
        err.raise(kPermissionDenied, QStringLiteral("Permission denied '") + path + QLatin1Char('\''));
        return false;
    }
    QSaveFile file(path);
    file.setDirectWriteFallback(false);
    const QByteArray head = line1 + "\r\n" + DocTypeLine() + "\r\n";
    const bool ok = file.open(QIODevice::WriteOnly) && file.write(head) == head.size() &&
                    file.write(rest) == rest.size() && file.commit();
    if (!ok) {
        file.cancelWriting();
        err.raise(kFileAccessError, QStringLiteral("Path/File access error '") + path +
                                        QStringLiteral("': ") + file.errorString());
    }
    return ok;
}

class Import
{
public:
    Import(frmImportExportXML& window, colErreurs& errors) : m_window(window), m_errors(errors) {}

    // Everything until the commit; backupMade tells the caller whether to copy the backup back.
    bool Run(const QString& path, bool& backupMade, const std::function<bool(const QString&)>& checkDocType);
    QString DatabaseFile() const { return m_database + QStringLiteral(".mdb"); }
    QString BackupFile() const { return m_database + QStringLiteral(".bak"); }

private:
    bool Record(const vb::Err& err)
    {
        m_errors.AddRuntime(err, kModule, QStringLiteral("ImportXMLData"));
        return false;
    }
    bool InvalidPath()
    {
        m_errors.Add(0, mdlResources::GetResString(kTextInvalidPath), kModule,
                     QStringLiteral("ImportXMLData"), NowText());
        return false;
    }
    bool CheckFile(const QString& path, platform::XmlDocument& document,
                   const std::function<bool(const QString&)>& checkDocType);
    bool Fill(const platform::XmlDocument& document);

    frmImportExportXML& m_window;
    colErreurs& m_errors;
    QString m_database;
};

bool Import::Run(const QString& path, bool& backupMade,
                 const std::function<bool(const QString&)>& checkDocType)
{
    backupMade = false;
    platform::XmlDocument document;
    if (!CheckFile(path, document, checkDocType)) return false;

    vb::Err err;
    m_database = mdlDatabaseFunctions::GetDatabaseName(&err);
    if (err) return Record(err);
    if (!mdlFunctions::CopyFile(DatabaseFile(), BackupFile(), m_errors)) return false;
    backupMade = true;

    // No file copy may run while the transaction is open: a copy closes the connection.
    if (!mdlDatabaseFunctions::BeginTransaction(m_errors)) return false;
    if (Fill(document) && mdlDatabaseFunctions::CommitTransaction(m_errors)) return true;
    mdlDatabaseFunctions::RollBackTransaction(m_errors);
    return false;
}

// Nothing changes before the file passed every test.
bool Import::CheckFile(const QString& path, platform::XmlDocument& document,
                       const std::function<bool(const QString&)>& checkDocType)
{
    if (path.isEmpty() || !QFileInfo(path).isFile()) return InvalidPath();
    QByteArray bytes;
    const platform::FileReadResult read = platform::readWholeFile(path, platform::kMaxXmlFileBytes, bytes);
    vb::Err err;
    if (!read.ok()) {
        err.raise(kFileAccessError,
                  QStringLiteral("Path/File access error '") + path + QStringLiteral("': ") + read.reason);
        return Record(err);
    }
    QByteArray line1;
    QByteArray rest;
    SplitFirstLine(bytes, line1, rest);

    const QString dtd = mdlImportExportXML::GetDtdPath();
    if (!QFileInfo::exists(dtd) && !mdlImportExportXML::WriteXMLDtd(dtd, m_errors)) return false;
    if (!checkDocType(path) && (!RemoveOldDocType(rest, err) || !RewriteWithDocType(path, line1, rest, err)))
        return Record(err);

    // Parsed as the declaration encodes it; entities are kept as references, never expanded.
    if (!document.load(path, platform::XmlEntities::Allowed)) {
        err.raise(document.parseError().errorCode, document.parseError().reason);
        return Record(err);
    }
    if (document.usesGeneralEntities()) {
        err.raise(kValidityError, QStringLiteral("The file declares or references entities, which an "
                                                 "interchange file never holds."));
        return Record(err);
    }
    // Declarations there would change what the installation's DTD admits (an attribute's default).
    if (document.hasInternalSubsetDeclarations()) {
        err.raise(kValidityError,
                  QStringLiteral("The document type of the file declares elements, attributes "
                                 "or entities of its own."));
        return Record(err);
    }
    QString message;
    if (!document.validateAgainstDtd(dtd, message)) {
        err.raise(kValidityError, message);
        return Record(err);
    }
    return true;
}

bool Import::Fill(const platform::XmlDocument& document)
{
    if (!mdlDatabaseFunctions::DeleteAllTablesContent(m_errors)) return false;
    const platform::XmlNode root = mdlImportExportXML::GetDomDocumentNode(kRoot, document, m_errors);
    if (!root) {
        m_errors.Add(0, mdlResources::GetResString(kTextInvalidDomNode), kModule,
                     QStringLiteral("ImportXMLData"), NowText());
        return false;
    }
    if (!m_window.InsertGlobalXMLDomNode(root, m_errors)) return false;
    // Their own failures are recorded; they do not stop the import.
    mdlDatabaseFunctions::SetEncoderMaterialsPulseWeight(m_errors);
    mdlDatabaseFunctions::SetDefaultAccessLevel(m_errors);
    return true;
}

} // namespace

bool frmImportExportXML::ImportXMLData(const QString& path, colErreurs& errors)
{
    const WindowInputBlock block;
    Import import(*this, errors);
    bool backupMade = false;
    if (import.Run(path, backupMade, [this](const QString& file) { return CheckDocType(file); })) return true;
    // The database is as it was once the transaction rolled back; the backup goes back over it
    // too. Shown after the copy, so that a failed restore is shown with the rest.
    if (backupMade) mdlFunctions::CopyFile(import.BackupFile(), import.DatabaseFile(), errors);
    core::ShowErrors(errors);
    return false;
}

bool frmImportExportXML::CheckDocType(const QString& path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) return false;
    // Only what the 16-bit positions reach matters.
    const QString text = platform::fromCodePage(file.read(kLastPosition + 8), platform::ansiCodePage());
    const QString start = QString::fromLatin1(kDocTypeStart);
    const int startAt = text.indexOf(start);
    if (startAt < 0) return false;
    const int quote = startAt + int(start.size());
    const int end = text.indexOf(QStringLiteral(".dtd"));
    if (quote + 1 > kLastPosition || end < 0 || end + 5 > kLastPosition) return false;
    const int length = end + 4 - quote - 1;
    if (length < 0) return false;
    return text.mid(quote + 1, length) == mdlImportExportXML::GetDtdPath();
}

bool frmImportExportXML::InsertGlobalXMLDomNode(const platform::XmlNode& root, colErreurs& errors)
{
    const std::unique_ptr<ProgressTreatment> progress = NewProgressTreatment();
    const QString name = mdlResources::GetResString(kTextImportXML);
    progress->StartTreatment(name);
    colXMLElements descriptors;
    const bool described = mdlImportExportXML::InitXMLElements(descriptors, errors);
    bool result = described;
    // Every table is tried, whatever failed before it.
    for (const ImportTable& table : kImportOrder) {
        if (!described) break;
        const QString tableElement = QLatin1String(table.tableElement);
        progress->ChangeTreatmentName(name + QStringLiteral(" ( Table : ") + tableElement +
                                      QStringLiteral(" )"));
        const platform::XmlNode node =
            mdlImportExportXML::GetXMLNodeChildByNodeName(tableElement, root, errors);
        if (!node) continue;
        vb::Err err;
        const colXMLElements::Ptr element = descriptors.Item(tableElement, &err);
        if (!element) {
            errors.AddRuntime(err, kModule, QStringLiteral("InsertGlobalXMLDomNode"));
            result = false;
            continue;
        }
        if (!mdlDatabaseFunctions::InsertXMLDomNodeIntoDatabase(
                progress.get(), InsertStatement(QLatin1String(table.databaseTable), *element), node,
                element.get(), errors))
            result = false;
    }
    progress->EndTreatment();
    return result;
}

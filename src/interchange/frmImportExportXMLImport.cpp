// frmImportExportXML: the XML import. The file is read once and checked whole before anything
// changes: the installation's DTD made the program's own, the document type put into the bytes
// read, then parsing, entities, the internal subset and validity against the program's DTD. Then
// the database file is copied to its backup, and the emptying, every insert, the two corrections
// and the checks of what the loaders need run in one transaction, committed only when all of it
// succeeded: a failure rolls back what this import wrote, and nothing else. The backup is never
// copied back over the database file: that would also discard what another program committed
// meanwhile. The user's file gets its document type written back only after the import succeeded.
#include "interchange/frmImportExportXML.h"

#include "core/ErrorDisplay.h"
#include "core/colErreurs.h"
#include "core/mdlResources.h"
#include "database/BulkOperations.h"
#include "database/mdlDatabaseFunctions.h"
#include "database/mdlDatabaseFunctionsAccessLevels.h"
#include "database/mdlDatabaseFunctionsEncoderMeters.h"
#include "database/mdlFunctionsDatabase.h"
#include "interchange/ImportChecks.h"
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
#include <QMap>
#include <QSaveFile>
#include <QSet>

namespace {

const QString kModule = QStringLiteral("frmImportExportXML");
const QString kRoot = QStringLiteral("QUELLIS");
constexpr qint32 kTextInvalidPath = 5020;
constexpr qint32 kTextInvalidDomNode = 2016;
constexpr qint32 kTextImportXML = 10008;
// "row" and "rows", "value" and "values": the one, then the many.
constexpr qint32 kTextRow = 10021;
constexpr qint32 kTextValue = 10023;
constexpr qint32 kTextColumnOfTable = 10025;
constexpr int kFileAccessError = 75;
// The first of the parser's validity error numbers: a file that does not match the DTD.
constexpr int kValidityError = 500;

const QByteArray kDocTypeOpen = QByteArrayLiteral("<!DOCTYPE");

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

// The document type that names the installation's DTD as a URI, with the internal subset the file
// had (empty: none).
QByteArray DocTypeLine(const QByteArray& subset)
{
    QByteArray line = "<!DOCTYPE QUELLIS SYSTEM \"" + mdlImportExportXML::GetDtdUri().toLatin1() + '"';
    if (!subset.isNull()) line += " [" + subset + ']';
    return line + '>';
}

// Where the markup construct that starts at "from" ends (just after its closing text); -1 when it
// does not end.
int EndOf(const QByteArray& bytes, int from, const char* closing)
{
    const int at = bytes.indexOf(closing, from);
    return at < 0 ? -1 : at + int(qstrlen(closing));
}

// The document type declaration in the prolog: where it starts and ends, and its internal subset
// (null when it has none). False when the prolog holds none.
bool FindDocType(const QByteArray& bytes, int from, int& start, int& end, QByteArray& subset)
{
    int pos = from;
    while (pos >= 0 && pos < bytes.size()) {
        const char c = bytes.at(pos);
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            ++pos;
        } else if (bytes.mid(pos, 4) == "<!--") {
            pos = EndOf(bytes, pos + 4, "-->");
        } else if (bytes.mid(pos, 2) == "<?") {
            pos = EndOf(bytes, pos + 2, "?>");
        } else if (bytes.mid(pos, kDocTypeOpen.size()) == kDocTypeOpen) {
            // Up to the ">" outside quotes and outside the internal subset.
            start = pos;
            char quote = 0;
            int subsetStart = -1;
            for (int i = pos + int(kDocTypeOpen.size()); i < bytes.size(); ++i) {
                const char d = bytes.at(i);
                if (quote) {
                    if (d == quote) quote = 0;
                } else if (d == '"' || d == '\'') {
                    quote = d;
                } else if (d == '[' && subsetStart < 0) {
                    subsetStart = i + 1;
                } else if (d == ']' && subsetStart >= 0) {
                    subset = bytes.mid(subsetStart, i - subsetStart);
                    if (subset.isNull()) subset = QByteArray("");
                    subsetStart = -2;
                } else if (d == '>' && subsetStart < 0) {
                    end = i + 1;
                    return true;
                }
            }
            return false;
        } else {
            return false;
        }
    }
    return false;
}

// Where the prolog's content starts: after a byte-order mark and the XML declaration. -1 when the
// declaration does not end (not well-formed: the parser says so).
int PrologStart(const QByteArray& bytes, int& begin)
{
    // A byte-order mark stays first.
    begin = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    if (bytes.mid(begin, 5) != "<?xml") return begin;
    return EndOf(bytes, begin + 5, "?>");
}

// The bytes with the document type that names this installation's DTD: after the XML declaration
// (or first when there is none), in place of the document type the file had.
QByteArray WithDocType(const QByteArray& bytes)
{
    int begin = 0;
    const int declarationEnd = PrologStart(bytes, begin);
    if (declarationEnd < 0) return bytes;
    int start = -1;
    int end = -1;
    QByteArray subset;
    QByteArray rest = bytes.mid(declarationEnd);
    if (FindDocType(bytes, declarationEnd, start, end, subset))
        rest = bytes.mid(declarationEnd, start - declarationEnd) + bytes.mid(end);
    if (declarationEnd == begin) return bytes.left(begin) + DocTypeLine(subset) + "\r\n" + rest;
    return bytes.left(declarationEnd) + "\r\n" + DocTypeLine(subset) + rest;
}

// The devices' EQP_NEXT values: the file format has the child, the database no column for it.
int NextValues(const platform::XmlNode& root)
{
    int values = 0;
    for (const platform::XmlNode& table : root.childNodes()) {
        if (table.nodeName() != QLatin1String("EQUIPEMENTS")) continue;
        for (const platform::XmlNode& row : table.childNodes())
            for (const platform::XmlNode& child : row.childNodes())
                if (child.nodeName() == QLatin1String("EQP_NEXT") && !child.text().isEmpty()) ++values;
    }
    return values;
}

// The table elements under the root that the import does not carry, with their rows, and the
// devices' EQP_NEXT values.
QString PassedOver(const platform::XmlNode& root)
{
    QSet<QString> carried;
    for (const ImportTable& table : kImportOrder)
        carried.insert(QLatin1String(table.tableElement));
    QMap<QString, int> rows;
    QStringList order;
    for (const platform::XmlNode& child : root.childNodes()) {
        if (child.nodeType() != platform::XmlNodeType::Element || carried.contains(child.nodeName()))
            continue;
        int count = 0;
        for (const platform::XmlNode& row : child.childNodes())
            if (row.nodeType() == platform::XmlNodeType::Element) ++count;
        if (!rows.contains(child.nodeName())) order.append(child.nodeName());
        rows[child.nodeName()] += count;
    }
    const auto counted = [](const QString& what, int count, qint32 one) {
        return QStringLiteral("%1 (%2 %3)")
            .arg(what)
            .arg(count)
            .arg(mdlResources::GetResString(one + (count != 1)));
    };
    QStringList parts;
    for (const QString& name : order)
        parts.append(counted(name, rows.value(name), kTextRow));
    if (const int next = NextValues(root))
        parts.append(counted(mdlResources::GetResString(kTextColumnOfTable)
                                 .replace(QStringLiteral("%Column%"), QStringLiteral("EQP_NEXT"))
                                 .replace(QStringLiteral("%Table%"), QStringLiteral("EQUIPEMENTS")),
                             next, kTextValue));
    return parts.join(QStringLiteral(", "));
}

class Import
{
public:
    Import(frmImportExportXML& window, colErreurs& errors) : m_window(window), m_errors(errors) {}

    // Everything until the commit. A failure leaves the database as it was before the import.
    bool Run(const QString& path);
    QString DatabaseFile() const { return m_database + QStringLiteral(".mdb"); }
    QString BackupFile() const { return m_database + QStringLiteral(".bak"); }
    // The tables of the file that the import does not carry, with their rows; empty when none.
    const QString& NotImported() const { return m_notImported; }
    // After the import succeeded: the user's file with the document type it was read with, when
    // that differs from the file. A file that cannot be written (read-only, a full disk) stays as
    // it was.
    void WriteBackDocType(const QString& path) const;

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
    bool InstallDtd(QByteArray& dtd);
    void Undo();
    bool CheckFile(const QString& path, platform::XmlDocument& document);
    bool Fill(const platform::XmlDocument& document);

    frmImportExportXML& m_window;
    colErreurs& m_errors;
    QString m_database;
    QByteArray m_read;   // the file as read
    QByteArray m_parsed; // the same with the installation's document type
    QString m_notImported;
};

bool Import::Run(const QString& path)
{
    platform::XmlDocument document;
    if (!CheckFile(path, document)) return false;

    vb::Err err;
    m_database = mdlDatabaseFunctions::GetDatabaseName(&err);
    if (err) return Record(err);
    // The write lock (the window's, joined) is held from before the backup to the commit or the
    // rollback: the backup is the state the import replaces, and no other program commits between.
    if (!mdlDatabaseFunctions::BeginWriteTransaction(&err)) return Record(err);
    if (mdlFunctions::CopyFile(DatabaseFile(), BackupFile(), m_errors) && Fill(document) &&
        mdlDatabaseFunctions::CommitTransaction(m_errors))
        return true;
    Undo();
    return false;
}

// The rollback undoes this import's writes. When the engine refuses it, the connection is closed:
// the engine then undoes the open transaction itself, and the next opening finds it undone.
void Import::Undo()
{
    if (mdlDatabaseFunctions::RollBackTransaction(m_errors)) return;
    colErreurs ignored;
    mdlDatabaseFunctions::CloseDatabaseConnection(ignored);
    mdlDatabaseFunctions::OpenDatabaseConnection(m_errors);
}

// The installation's copy of the DTD is the program's own: written when it is missing or differs
// (a cut-off or older copy), so that other validators of the file find the right one.
bool Import::InstallDtd(QByteArray& dtd)
{
    vb::Err err;
    if (!mdlImportExportXML::XMLDtdText(dtd, err)) return Record(err);
    const QString path = mdlImportExportXML::GetDtdPath();
    QFile installed(path);
    if (installed.open(QIODevice::ReadOnly) && installed.size() == dtd.size() && installed.readAll() == dtd)
        return true;
    installed.close();
    return mdlImportExportXML::WriteXMLDtd(path, m_errors);
}

// Nothing changes before the file passed every test; the file itself is only read.
bool Import::CheckFile(const QString& path, platform::XmlDocument& document)
{
    if (path.isEmpty() || !QFileInfo(path).isFile()) return InvalidPath();
    const platform::FileReadResult read = platform::readWholeFile(path, platform::xmlFileBound(), m_read);
    vb::Err err;
    if (!read.ok()) {
        err.raise(kFileAccessError,
                  QStringLiteral("Path/File access error '") + path + QStringLiteral("': ") + read.reason);
        return Record(err);
    }
    QByteArray dtd;
    if (!InstallDtd(dtd)) return false;
    m_parsed = frmImportExportXML::CheckDocType(m_read) ? m_read : WithDocType(m_read);

    // Parsed as the declaration encodes it; entities are kept as references, never expanded.
    if (!document.loadBytes(m_parsed, platform::XmlEntities::Allowed)) {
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
    if (!document.validateAgainstDtdText(dtd, message)) {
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
    // Nothing is committed that the program could not load again.
    if (!ImportChecks::CheckImportedDatabase(m_errors)) return false;
    m_notImported = PassedOver(root);
    return true;
}

void Import::WriteBackDocType(const QString& path) const
{
    // A file the document type would push past the import's bound stays as it was, readable again.
    if (m_parsed == m_read || m_parsed.size() > platform::xmlFileBound()) return;
    // The file's own permission counts, whoever runs the program (the superuser writes anything).
    if (!platform::ownerMayWrite(path)) return;
    QSaveFile file(path);
    file.setDirectWriteFallback(false);
    QString reason;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) ||
        !platform::writeAll(file, m_parsed, reason) || !file.commit())
        file.cancelWriting();
}

} // namespace

bool frmImportExportXML::CheckDocType(const QByteArray& bytes)
{
    int begin = 0;
    const int declarationEnd = PrologStart(bytes, begin);
    int start = -1;
    int end = -1;
    QByteArray subset;
    return declarationEnd >= 0 && FindDocType(bytes, declarationEnd, start, end, subset) &&
           bytes.mid(start, end - start) == DocTypeLine(subset);
}

bool frmImportExportXML::ImportXMLData(const QString& path, colErreurs& errors)
{
    const WindowInputBlock block;
    m_notImported.clear();
    Import import(*this, errors);
    if (import.Run(path)) {
        import.WriteBackDocType(path);
        m_notImported = import.NotImported();
        return true;
    }
    core::ShowErrors(errors);
    return false;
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

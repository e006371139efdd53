// The import reads the file's bytes twice, never as a tree: one reading validates them whole
// against the installation's DTD (with the document type that names it put into the prolog read),
// refusing entities and an internal subset that declares anything; beside it, on its own thread,
// the database is copied aside and a second reading of the same bytes fills it, one row at a time,
// in one transaction. Nothing goes further before the validation's verdict: a file it refuses is
// refused with its words alone, the copy is dropped and the rows are rolled back; else the copy
// becomes the backup. The transaction is committed only when all of it succeeded: a failure rolls
// back what this import wrote, and nothing else. The backup is never copied back over the database
// file: that would also discard what another program committed meanwhile. The user's file gets its
// document type written back only after the import succeeded.
#include "interchange/XmlImport.h"

#include "core/colErreurs.h"
#include "core/mdlResources.h"
#include "database/EngineFailure.h"
#include "database/InterchangeEmptying.h"
#include "database/InterchangeTables.h"
#include "database/StartupLoadCheck.h"
#include "database/WriteLock.h"
#include "database/XmlRowBinder.h"
#include "database/mdlDatabaseFunctions.h"
#include "database/mdlDatabaseFunctionsAccessLevels.h"
#include "database/mdlDatabaseFunctionsEncoderMeters.h"
#include "database/mdlFunctionsDatabase.h"
#include "interchange/ImportChecks.h"
#include "interchange/ImportValidation.h"
#include "interchange/InterchangeTexts.h"
#include "interchange/mdlImportExportXML.h"
#include "model/ProgressDisplay.h"
#include "model/clsXMLElement.h"
#include "model/colXMLElements.h"
#include "platform/AnsiText.h"
#include "platform/VbError.h"
#include "platform/WholeFile.h"
#include "platform/XmlDom.h"
#include "platform/XmlEncoding.h"
#include "platform/XmlProlog.h"
#include "platform/XmlTableReader.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QSaveFile>
#include <QSet>
#include <QStringDecoder>

#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

namespace {

const QString kWindow = QStringLiteral("frmImportExportXML");
const QString kProcedure = QStringLiteral("ImportXMLData");
// "row" and "rows", "value" and "values": the one, then the many.
constexpr qint32 kTextRow = 10021;
constexpr qint32 kTextValue = 10023;
constexpr qint32 kTextColumnOfTable = 10025;
constexpr qint32 kTextRefusedAtRow = 10027;    // "Line %Line%, %Row%: %Reason%"
constexpr qint32 kTextRefusedAtLine = 10028;   // "Line %Line%: %Reason%"
constexpr qint32 kTextUtf8UnderLatin1 = 10029; // "... line %Line% holds UTF-8 text ..."
constexpr qint32 kTextUnreadEncoding = 10030;  // "The file is encoded in %Encoding% ..."
constexpr qint32 kTextFileAccess = 41505;      // "Path/File access error '%Path%': %Reason%"
constexpr qint32 kTextEntities = 41506;
constexpr qint32 kTextSubsetDeclarations = 41507;
constexpr qint32 kTextTablesApart = 41508;
constexpr qint32 kTextEmptyFile = 41509;
constexpr qint32 kTextNoDocumentElement = 41510; // "The file ends at line %Line% before ..."
constexpr qint32 kTextByteOutsideEncoding = 41511;
constexpr qint32 kTextUnmarkedWide = 41512;
constexpr qint32 kTextTooLong = 41513;
constexpr qint32 kTextDiskFull = 41514;
constexpr qint32 kTextHeldByReader = 41515;
constexpr qint32 kTextNotLoadable = 41428;
constexpr qint32 kTextSubsetComment = 41434;
constexpr qint32 kTextSubsetInstructionName = 41435;
// The longest text, comment or attribute value the parser takes without its huge option.
constexpr int kParserTextLimit = 10000000;
// The first of the parser's validity error numbers: a file that does not match the DTD.
constexpr int kValidityError = 500;
// The last import's backup, beside the new one until the file is known valid.
const QString kKeptBackupSuffix = QStringLiteral(".bak.kept");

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

// The prolog the parser reads in place of the file's: with the document type that names this
// installation's DTD after the XML declaration (or first when there is none), in place of the
// document type the file had. The file's bytes from restFrom on follow it; a byte-order mark is
// left out. Line shift: the lines the new prolog has more than the file's.
struct Prolog
{
    QByteArray head;
    qsizetype restFrom = 0;
    int lineShift = 0;
};

// The subset with its comments and processing instructions left out, each replaced by the line
// breaks it held: the parser is handed only the declarations (which the import refuses) and the
// blanks, and counts the lines of the file. Null stays null.
QByteArray WithoutCommentsAndInstructions(const QByteArray& subset)
{
    if (subset.isNull()) return subset;
    QByteArray kept("");
    platform::eachXmlSubsetCommentAndInstruction(
        subset,
        [&](qsizetype pos, qsizetype end, bool) {
            kept += QByteArray(subset.mid(pos, end - pos).count('\n'), '\n');
            return true;
        },
        &kept);
    return kept;
}

bool HasCommentOrInstruction(const QByteArray& subset)
{
    return WithoutCommentsAndInstructions(subset) != subset;
}

Prolog WithDocType(const QByteArray& bytes, bool forParser)
{
    qsizetype begin = 0;
    const qsizetype declarationEnd = platform::xmlPrologStart(bytes, begin);
    if (declarationEnd < 0) return {QByteArray(), begin, 0};
    platform::XmlDocType docType;
    Prolog prolog;
    QByteArray between;
    if (platform::findXmlDocType(bytes, declarationEnd, docType)) {
        between = bytes.mid(declarationEnd, docType.start - declarationEnd);
        prolog.restFrom = docType.end;
    } else {
        prolog.restFrom = declarationEnd;
    }
    QByteArray subset = forParser ? WithoutCommentsAndInstructions(docType.subset) : docType.subset;
    const QByteArray declaration = bytes.mid(begin, declarationEnd - begin);
    if (declarationEnd == begin)
        prolog.head = DocTypeLine(subset) + "\r\n" + between;
    else
        prolog.head = declaration + "\r\n" + DocTypeLine(subset) + between;
    prolog.lineShift = int(prolog.head.count('\n') - bytes.mid(begin, prolog.restFrom - begin).count('\n'));
    return prolog;
}

// The document type of the prolog: where it stands and its internal subset; false without one.
bool PrologDocType(const QByteArray& bytes, platform::XmlDocType& docType)
{
    qsizetype begin = 0;
    const qsizetype declarationEnd = platform::xmlPrologStart(bytes, begin);
    return declarationEnd >= 0 && platform::findXmlDocType(bytes, declarationEnd, docType);
}

bool HasSubsetCommentOrInstruction(const QByteArray& bytes)
{
    platform::XmlDocType docType;
    return PrologDocType(bytes, docType) && HasCommentOrInstruction(docType.subset);
}

bool NamesThisDtd(const QByteArray& bytes)
{
    platform::XmlDocType docType;
    return PrologDocType(bytes, docType) &&
           bytes.mid(docType.start, docType.end - docType.start) == DocTypeLine(docType.subset);
}

// The first line where UTF-8 sequences of accented letters (C2 or C3, then 80 to BF) stand in
// bytes declared ISO-8859-1; 0 when none does. Such pairs are rare in ISO-8859-1 text ("Ã©").
int FirstUtf8Line(const QByteArray& bytes)
{
    const char* const begin = bytes.constData();
    const char* const end = begin + bytes.size();
    for (const char* p = begin; p + 1 < end; ++p) {
        const uchar c = uchar(*p);
        if ((c != 0xC2 && c != 0xC3) || (uchar(p[1]) & 0xC0) != 0x80) continue;
        return int(QByteArray::fromRawData(begin, p - begin).count('\n')) + 1;
    }
    return 0;
}

QString EncodingOf(platform::ByteOrderMark mark)
{
    return mark == platform::ByteOrderMark::Utf32LE ? QStringLiteral("UTF-32 LE")
                                                    : QStringLiteral("UTF-32 BE");
}

// What a table passes over: its rows, and the devices' EQP_NEXT values.
struct PassedOverCounts
{
    QStringList order; // the tables the import does not carry, in the file's order
    QHash<QString, int> rows;
    int nextValues = 0;

    QString Text() const
    {
        const auto counted = [](const QString& what, int count, qint32 one) {
            return QStringLiteral("%1 (%2 %3)")
                .arg(what)
                .arg(count)
                .arg(mdlResources::GetResString(one + (count != 1)));
        };
        QStringList parts;
        for (const QString& name : order)
            parts.append(counted(name, rows.value(name), kTextRow));
        if (nextValues)
            parts.append(counted(mdlResources::GetResString(kTextColumnOfTable)
                                     .replace(QStringLiteral("%Column%"), QStringLiteral("EQP_NEXT"))
                                     .replace(QStringLiteral("%Table%"), QStringLiteral("EQUIPEMENTS")),
                                 nextValues, kTextValue));
        return parts.join(QStringLiteral(", "));
    }
};

int NextValuesOf(const platform::XmlRow& row)
{
    int values = 0;
    for (const platform::XmlRowField& child : row.children)
        if (child.name == QLatin1String("EQP_NEXT") && !child.text.isEmpty()) ++values;
    return values;
}

// The line of the byte at that offset.
int LineAt(const QByteArray& bytes, qsizetype at)
{
    return int(QByteArray::fromRawData(bytes.constData(), qMin(at, bytes.size())).count('\n')) + 1;
}

// UTF-16 or UTF-32 without its byte-order mark, told by the zero bytes of the first character
// ("<"); null for any other file.
const char* UnmarkedWideEncoding(const QByteArray& bytes)
{
    if (bytes.startsWith(QByteArray("<\0\0\0", 4))) return "UTF-32 LE";
    if (bytes.startsWith(QByteArray("\0\0\0<", 4))) return "UTF-32 BE";
    if (bytes.startsWith(QByteArray("<\0", 2))) return "UTF-16 LE";
    if (bytes.startsWith(QByteArray("\0<", 2))) return "UTF-16 BE";
    return nullptr;
}

bool IsAsciiName(const QByteArray& name)
{
    return name == "US-ASCII" || name == "ASCII" || name == "US_ASCII" || name == "ANSI_X3.4-1968";
}

// Encodings whose bytes below 0x80 do not always stand for ASCII characters (shifting encodings,
// and multi-byte ones whose second bytes can be brackets): their text could spell markup, so that
// they are read as UTF-8 made from them.
bool SpellsMarkupInText(const QByteArray& name)
{
    static const char* const kNames[] = {"SHIFT_JIS", "SHIFT-JIS",  "SJIS",      "CP932", "WINDOWS-31J",
                                         "BIG5",      "BIG5-HKSCS", "CP950",     "GBK",   "CP936",
                                         "GB18030",   "UTF-7",      "HZ-GB-2312"};
    if (name.startsWith("ISO-2022-")) return true;
    for (const char* known : kNames)
        if (name == known) return true;
    return false;
}

QString ByteText(uchar byte)
{
    return QStringLiteral("0x%1")
        .arg(uint(byte), 2, 16, QLatin1Char('0'))
        .toUpper()
        .replace(QLatin1String("0X"), QLatin1String("0x"));
}

// The parser's own words for a text, comment or attribute value past its bound. libxml2 gives
// that bound no code of its own (it reports it under the codes of an unfinished comment, value or
// of an internal error, which other faults share): only its words tell it.
bool IsLengthBound(const QString& reason)
{
    return reason.contains(QLatin1String("Huge input lookup"), Qt::CaseInsensitive) ||
           reason.contains(QLatin1String("huge text node"), Qt::CaseInsensitive) ||
           reason.contains(QLatin1String("too long"), Qt::CaseInsensitive) ||
           reason.contains(QLatin1String("too big"), Qt::CaseInsensitive);
}

} // namespace

XmlImport::XmlImport(colErreurs& errors) : m_errors(errors) {}
// The validation's thread may still write the file aside: it ends before the members go.
XmlImport::~XmlImport()
{
    if (m_validation) m_validation->Join();
}

bool XmlImport::Record(int number, const QString& description)
{
    vb::Err err;
    err.raise(number, description);
    m_errors.AddRuntime(err, kWindow, kProcedure);
    return false;
}

bool XmlImport::InvalidPath()
{
    m_errors.Add(0, mdlResources::GetResString(interchangetexts::kInvalidPath), kWindow, kProcedure,
                 NowText());
    return false;
}

bool XmlImport::Run(const QString& path)
{
    WriteLock lock;
    return Run(path, lock);
}

bool XmlImport::Run(const QString& path, WriteLock& lock)
{
    m_path = path;
    // From here on the validation reads beside: every way out awaits its verdict.
    if (!CheckFile(path)) return false;

    vb::Err err;
    m_database = mdlDatabaseFunctions::GetDatabaseName(&err);
    if (err) {
        m_errors.AddRuntime(err, kWindow, kProcedure);
        Validated();
        return false;
    }
    // The write lock is held from before the backup to the commit or the rollback: the backup is
    // the state the import replaces, and no other program commits between.
    const int recordsBefore = m_errors.Count();
    if (!lock.Held() && !lock.Take(&err)) {
        m_errors.AddRuntime(err, kWindow, kProcedure);
        if (Validated()) NameEngineCause(recordsBefore);
        return false;
    }
    if (Backup() && Fill() && lock.CommitUnlessJoined(m_errors)) return true;
    lock.RollBack(m_errors);
    if (Validated()) NameEngineCause(recordsBefore);
    return false;
}

// The database as it is now into the backup. The last import's backup is kept aside until the
// validation's verdict: a file it refuses leaves that backup as it was.
bool XmlImport::Backup()
{
    const QString backup = m_database + QStringLiteral(".bak");
    const QString kept = m_database + kKeptBackupSuffix;
    if (QFileInfo::exists(backup) &&
        std::rename(QFile::encodeName(backup).constData(), QFile::encodeName(kept).constData()) == 0)
        m_keptBackup = kept;
    m_backedUp = mdlFunctions::CopyFile(m_database + QStringLiteral(".mdb"), backup, m_errors);
    if (!m_backedUp) SettleBackup(false);
    return m_backedUp;
}

// The new backup stays and the last one goes, or the last one is put back.
void XmlImport::SettleBackup(bool keepNew)
{
    const QString backup = m_database + QStringLiteral(".bak");
    if (keepNew)
        QFile::remove(m_keptBackup);
    else if (!m_keptBackup.isEmpty())
        std::rename(QFile::encodeName(m_keptBackup).constData(), QFile::encodeName(backup).constData());
    else if (m_backedUp)
        QFile::remove(backup);
    m_keptBackup.clear();
    m_backedUp = false;
}

// Waits for the validating reading. A file it refused, or whose tables it met elsewhere than the
// scan found them, is refused with its words alone: what was recorded since it began (the rows'
// refusals, a held lock) goes, and the last backup is put back. Once known, the same verdict again.
bool XmlImport::Validated()
{
    if (m_verdict != Verdict::Pending) return m_verdict == Verdict::Passed;
    m_validation->Join();
    const bool valid = m_validation->Error().errorCode == 0 && TablesAgree();
    m_verdict = valid ? Verdict::Passed : Verdict::Refused;
    SettleBackup(valid);
    if (valid) return true;
    while (m_errors.Count() > m_recordsBeforeValidation)
        m_errors.Remove(m_errors.Count());
    if (m_validation->Error().errorCode == 0)
        return Record(kValidityError, mdlResources::GetResString(kTextTablesApart));
    return Refuse(m_validation->Error(), m_validation->Refusal());
}

// The rows read are those validated: the validation met the tables the scan found, with as many
// rows.
bool XmlImport::TablesAgree() const
{
    if (!m_scanned || m_validation->Tables() != m_tables) return false;
    for (const auto& [start, end] : m_ranges)
        if (end <= start) return false;
    return true;
}

// The engine's bare words for a full disk or another writer holding the database are followed by
// what they mean for this import: which database, which folder, and that nothing was imported. The
// engine's codes tell them apart.
void XmlImport::NameEngineCause(int recordsBefore)
{
    using mdlDatabaseFunctions::EngineFailure;
    const bool full = mdlDatabaseFunctions::HasEngineFailure(m_errors, recordsBefore, EngineFailure::Full);
    const bool locked = mdlDatabaseFunctions::HasEngineFailure(m_errors, recordsBefore, EngineFailure::Busy);
    const QString file = QFileInfo(m_database + QStringLiteral(".mdb")).absoluteFilePath();
    if (full)
        Record(vb::errDiskFull, mdlResources::GetResString(
                                    kTextDiskFull, {QStringLiteral("%Database%"), QStringLiteral("%Folder%")},
                                    {file, QFileInfo(file).absolutePath()}));
    else if (locked)
        Record(kValidityError,
               mdlResources::GetResString(kTextHeldByReader, {QStringLiteral("%Database%")}, {file}));
}

// The installation's copy of the DTD is the program's own: written when it is missing or differs
// (a cut-off or older copy), so that the reading, and other validators of the file, find the
// right one.
bool XmlImport::InstallDtd()
{
    vb::Err err;
    QByteArray dtd;
    if (!mdlImportExportXML::XMLDtdText(dtd, err)) {
        m_errors.AddRuntime(err, kWindow, kProcedure);
        return false;
    }
    const QString path = mdlImportExportXML::GetDtdPath();
    QFile installed(path);
    if (installed.open(QIODevice::ReadOnly) && installed.size() == dtd.size() && installed.readAll() == dtd)
        return true;
    installed.close();
    return mdlImportExportXML::WriteXMLDtd(path, m_errors);
}

// The byte-order mark decides first: UTF-16 is read as UTF-8 text made from it, UTF-8 as it is,
// whatever the declaration names. Without a mark, bytes declared ISO-8859-1 are read as
// windows-1252, the code page such files are written in, unless they hold UTF-8 text.
bool XmlImport::Decode()
{
    using platform::ByteOrderMark;
    const ByteOrderMark mark = platform::byteOrderMark(m_read);
    switch (mark) {
    case ByteOrderMark::Utf32LE:
    case ByteOrderMark::Utf32BE:
        return Record(kValidityError,
                      mdlResources::GetResString(kTextUnreadEncoding, {QStringLiteral("%Encoding%")},
                                                 {EncodingOf(mark)}));
    case ByteOrderMark::Utf16LE:
    case ByteOrderMark::Utf16BE:
        if (!platform::utf16ToUtf8(m_read, m_decoded))
            return Record(kValidityError,
                          mdlResources::GetResString(kTextUnreadEncoding, {QStringLiteral("%Encoding%")},
                                                     {QStringLiteral("UTF-16")}));
        m_decoding = int(platform::XmlStreamDecoding::Utf8);
        return true;
    case ByteOrderMark::Utf8:
        m_decoding = int(platform::XmlStreamDecoding::Utf8);
        return true;
    case ByteOrderMark::None:
        break;
    }
    if (const char* wide = UnmarkedWideEncoding(m_read))
        return Record(kValidityError,
                      mdlResources::GetResString(kTextUnmarkedWide, {QStringLiteral("%Encoding%")},
                                                 {QLatin1String(wide)}));
    const QByteArray declared = platform::xmlDeclaredEncoding(m_read);
    if (IsAsciiName(declared)) {
        for (qsizetype i = 0; i < m_read.size(); ++i)
            if (uchar(m_read.at(i)) >= 0x80) return ByteOutsideEncoding(declared, i);
    }
    if (SpellsMarkupInText(declared)) {
        qsizetype failedAt = -1;
        if (!platform::encodedToUtf8(m_read, declared, m_decoded, failedAt)) {
            if (failedAt < 0)
                return Record(kValidityError,
                              mdlResources::GetResString(kTextUnreadEncoding, {QStringLiteral("%Encoding%")},
                                                         {QString::fromLatin1(declared)}));
            return ByteOutsideEncoding(declared, failedAt);
        }
        m_decoding = int(platform::XmlStreamDecoding::Utf8);
        return true;
    }
    if (!platform::xmlDeclaresLatin1(m_read)) {
        m_decoding = int(platform::XmlStreamDecoding::AsDeclared);
        return true;
    }
    if (const int line = FirstUtf8Line(m_read))
        return Record(kValidityError,
                      mdlResources::GetResString(kTextUtf8UnderLatin1, {QStringLiteral("%Line%")},
                                                 {QString::number(line)}));
    m_decoding = int(platform::XmlStreamDecoding::Windows1252);
    return true;
}

// The parser is handed the subset without its comments and processing instructions (a lone quote
// there trips its reading of the document type): they are held to the parser's rules here, so that
// a file is not imported, nor rewritten, with markup the parser would refuse.
bool XmlImport::CheckSubsetMarkup(const QByteArray& text)
{
    qsizetype begin = 0;
    const qsizetype declarationEnd = platform::xmlPrologStart(text, begin);
    platform::XmlDocType docType;
    if (declarationEnd < 0 || !platform::findXmlDocType(text, declarationEnd, docType)) return true;
    const QByteArray& subset = docType.subset;
    const qsizetype subsetAt = docType.subsetAt;
    QString reason;
    qsizetype at = -1;
    platform::eachXmlSubsetCommentAndInstruction(
        subset, [&](qsizetype pos, qsizetype markupEnd, bool comment) {
            if (comment) {
                // "--" nowhere in it, and no "-" just before its end.
                const QByteArray body = subset.mid(pos + 4, markupEnd - pos - 4 - 3);
                if (!body.contains("--") && !body.endsWith('-')) return true;
                reason = mdlResources::GetResString(kTextSubsetComment);
            } else {
                // Its target: the name up to the first blank or its end.
                const QByteArray content = subset.mid(pos + 2, markupEnd - pos - 2 - 2);
                qsizetype nameEnd = 0;
                while (nameEnd < content.size() && !std::strchr(" \t\r\n", content.at(nameEnd)))
                    ++nameEnd;
                const QByteArray name = content.left(nameEnd);
                if (!name.isEmpty() && name.compare("xml", Qt::CaseInsensitive) != 0) return true;
                reason = mdlResources::GetResString(kTextSubsetInstructionName, {QStringLiteral("%Name%")},
                                                    {QString::fromUtf8(name)});
            }
            at = subsetAt + pos;
            return false;
        });
    if (at < 0) return true;
    return Record(kValidityError,
                  mdlResources::GetResString(kTextRefusedAtLine,
                                             {QStringLiteral("%Line%"), QStringLiteral("%Reason%")},
                                             {QString::number(LineAt(text, at)), reason}));
}

bool XmlImport::ByteOutsideEncoding(const QByteArray& encoding, qsizetype at)
{
    const uchar byte = at < m_read.size() ? uchar(m_read.at(at)) : 0;
    return Record(kValidityError,
                  mdlResources::GetResString(
                      kTextByteOutsideEncoding,
                      {QStringLiteral("%Encoding%"), QStringLiteral("%Line%"), QStringLiteral("%Byte%")},
                      {QString::fromLatin1(encoding), QString::number(LineAt(m_read, at)), ByteText(byte)}));
}

// Names the line of the user's file, and the row, where the reading failed.
QString XmlImport::Where(const platform::XmlParseError& error) const
{
    const int line = qMax(1, error.line - m_lineShift);
    if (error.node.isEmpty())
        return mdlResources::GetResString(kTextRefusedAtLine,
                                          {QStringLiteral("%Line%"), QStringLiteral("%Reason%")},
                                          {QString::number(line), error.reason});
    return mdlResources::GetResString(
        kTextRefusedAtRow, {QStringLiteral("%Line%"), QStringLiteral("%Row%"), QStringLiteral("%Reason%")},
        {QString::number(line), error.node, error.reason});
}

const QByteArray& XmlImport::Text() const
{
    return m_decoded.isEmpty() ? m_read : m_decoded;
}

// Nothing changes before the file passed every test; the file itself is only read.
bool XmlImport::CheckFile(const QString& path)
{
    if (path.isEmpty() || !QFileInfo(path).isFile()) return InvalidPath();
    const platform::FileReadResult read = platform::readWholeFile(path, platform::xmlFileBound(), m_read);
    if (!read.ok())
        return Record(vb::errPathFileAccess,
                      mdlResources::GetResString(kTextFileAccess,
                                                 {QStringLiteral("%Path%"), QStringLiteral("%Reason%")},
                                                 {path, read.reason}));
    if (m_read.trimmed().isEmpty()) return Record(kValidityError, mdlResources::GetResString(kTextEmptyFile));
    if (!InstallDtd() || !Decode()) return false;
    const QByteArray& text = Text();
    m_rewritten = !NamesThisDtd(text);
    // A comment or an instruction of the subset may hold a lone quote, which the parser's own
    // reading of the document type does not always get past: it reads the subset without them.
    if (m_rewritten || HasSubsetCommentOrInstruction(text)) {
        if (!CheckSubsetMarkup(text)) return false;
        const Prolog prolog = WithDocType(text, true);
        m_parsedHead = prolog.head;
        m_restFrom = prolog.restFrom;
        m_lineShift = prolog.lineShift;
        if (m_rewritten) m_head = WithDocType(text, false).head;
    } else {
        qsizetype begin = 0;
        platform::xmlPrologStart(text, begin);
        m_restFrom = begin;
    }

    if (platform::xmlNothingButProlog(text, m_restFrom)) {
        // The line of the file's last character that is not a blank.
        qsizetype last = text.size() - 1;
        while (last > 0 && std::strchr(" \t\r\n", text.at(last)))
            --last;
        return Record(kValidityError,
                      mdlResources::GetResString(kTextNoDocumentElement, {QStringLiteral("%Line%")},
                                                 {QString::number(LineAt(text, last))}));
    }
    m_recordsBeforeValidation = m_errors.Count();
    m_verdict = Verdict::Pending;
    m_validation = std::make_unique<ImportValidation>();
    // A valid file is written aside with its document type beside the rows, from the same bytes.
    m_validation->Start(m_parsedHead, text, m_restFrom, platform::XmlStreamDecoding(m_decoding),
                        [this] { PrepareWriteBack(); });
    // The tables in the file's order with their rows, where a scan of the markup finds them: the
    // rows are read from there while the validating reading goes on beside.
    std::vector<platform::XmlTableRange> ranges;
    m_scanned = platform::findXmlTables(text, m_restFrom, ranges);
    m_tables.clear();
    m_ranges.clear();
    for (const platform::XmlTableRange& range : ranges) {
        m_tables.push_back({range.name, range.rows});
        m_ranges.push_back({range.start, range.end});
    }
    // Markup that does not close leaves no table to read: the verdict is awaited at once.
    return m_scanned || Validated();
}

// The refusal of the validating reading, by its cause.
bool XmlImport::Refuse(const platform::XmlParseError& error, platform::XmlStreamRefusal refusal)
{
    switch (refusal) {
    case platform::XmlStreamRefusal::Entities:
        return Record(kValidityError, mdlResources::GetResString(kTextEntities));
    case platform::XmlStreamRefusal::SubsetDeclarations:
        // Declarations there would change what the installation's DTD admits (an attribute's default).
        return Record(kValidityError, mdlResources::GetResString(kTextSubsetDeclarations));
    case platform::XmlStreamRefusal::None:
        break;
    }
    // The parser converts the bytes a block at a time and says the block's first line: the byte
    // itself is found, and its own line said.
    const platform::XmlFailure failure = platform::xmlFailureOf(error);
    if (failure == platform::XmlFailure::Conversion &&
        m_decoding == int(platform::XmlStreamDecoding::AsDeclared)) {
        const QByteArray declared = platform::xmlDeclaredEncoding(m_read);
        QByteArray converted;
        qsizetype failedAt = -1;
        if (!declared.isEmpty() && !platform::encodedToUtf8(m_read, declared, converted, failedAt) &&
            failedAt >= 0)
            return ByteOutsideEncoding(declared, failedAt);
    }
    if (failure == platform::XmlFailure::Conversion &&
        m_decoding == int(platform::XmlStreamDecoding::Windows1252)) {
        const qsizetype at = platform::firstUndefinedIn1252(m_read);
        if (at >= 0) return ByteOutsideEncoding(platform::xmlDeclaredEncoding(m_read), at);
    }
    // The parser's own words for these are English in every language.
    if (failure == platform::XmlFailure::EntityLoop)
        return Record(kValidityError, mdlResources::GetResString(kTextEntities));
    if (failure == platform::XmlFailure::UnsupportedEncoding)
        return Record(kValidityError, mdlResources::GetResString(
                                          kTextUnreadEncoding, {QStringLiteral("%Encoding%")},
                                          {QString::fromLatin1(platform::xmlDeclaredEncoding(m_read))}));
    if (IsLengthBound(error.reason))
        return Record(error.errorCode,
                      mdlResources::GetResString(kTextTooLong,
                                                 {QStringLiteral("%Line%"), QStringLiteral("%Limit%")},
                                                 {QString::number(qMax(1, error.line - m_lineShift)),
                                                  QString::number(kParserTextLimit)}));
    return Record(error.errorCode, Where(error));
}

// The second reading: each table the import carries, in the import order, read on its own from
// where the scan found it (the first element of its name), its rows through its own INSERT; then,
// once the validation has passed the file, the two corrections and the checks of what the loaders
// need. Every table is tried, whatever failed before it.
bool XmlImport::Fill()
{
    if (!mdlDatabaseFunctions::DeleteAllTablesContent(m_errors)) return false;
    colXMLElements descriptors;
    if (!mdlImportExportXML::InitXMLElements(descriptors, m_errors)) return false;
    const std::unique_ptr<ProgressTreatment> progress = NewProgressTreatment();
    const QString name = mdlResources::GetResString(interchangetexts::kImportXml);
    progress->StartTreatment(name);
    // The declaration names the encoding the parser reads the table in.
    const QByteArray& text = Text();
    qsizetype begin = 0;
    const qsizetype declarationEnd = qMax(platform::xmlPrologStart(text, begin), begin);
    const QByteArray head = text.mid(begin, declarationEnd - begin) + "<QUELLIS>";
    int nextValues = 0;
    bool result = true;
    for (const InterchangeTables::Table* table : InterchangeTables::ImportOrder()) {
        const QString tableElement = QLatin1String(table->tableElement);
        size_t index = 0;
        while (index < m_tables.size() && m_tables[index].first != tableElement)
            ++index;
        if (index == m_tables.size()) continue;
        progress->ChangeTreatmentName(name + QStringLiteral(" ( Table : ") + tableElement +
                                      QStringLiteral(" )"));
        vb::Err err;
        const colXMLElements::Ptr element = descriptors.Item(tableElement, &err);
        if (!element) {
            m_errors.AddRuntime(err, kWindow, QStringLiteral("InsertGlobalXMLDomNode"));
            result = false;
            continue;
        }
        if (m_tables[index].second == 0) continue;
        mdlDatabaseFunctions::XmlRowInserter inserter;
        if (!inserter.Prepare(InsertStatement(QLatin1String(table->databaseTable), *element), element.get(),
                              m_errors)) {
            result = false;
            continue;
        }
        progress->InitPrgBar(m_tables[index].second);
        // Each row's values go from the parser to the table's one statement; no tree is made.
        const bool devices = tableElement == QLatin1String("EQUIPEMENTS");
        platform::XmlRowReader reader;
        const bool read =
            reader.readAhead(head, text, m_ranges[index].first, m_ranges[index].second, "</QUELLIS>",
                             platform::XmlStreamDecoding(m_decoding), [&](const platform::XmlRow& row) {
                                 progress->IncTreatment();
                                 if (devices) nextValues += NextValuesOf(row);
                                 if (inserter.Stopped()) return;
                                 if (!inserter.Insert(row, m_errors)) result = false;
                             });
        if (!read) {
            Record(reader.parseError().errorCode, Where(reader.parseError()));
            result = false;
        }
    }
    progress->EndTreatment();
    // The file's verdict comes before the rows' own refusals.
    if (!Validated() || !result) return false;
    // The program's loads hold the imported network beside the one it shows: the file's bytes are
    // not held with them.
    ReleaseText();
    // Their own failures are recorded; they do not stop the import.
    mdlDatabaseFunctions::SetEncoderMaterialsPulseWeight(m_errors);
    mdlDatabaseFunctions::SetDefaultAccessLevel(m_errors);
    // Nothing is committed that the program could not load again: the checks name the value that
    // fails, and the program's own loads, run over the rows before the commit, catch what they miss.
    if (!ImportChecks::CheckImportedDatabase(m_errors)) return false;
    if (!mdlDatabaseFunctions::LoadsAsAtStart(m_errors))
        return Record(kValidityError, mdlResources::GetResString(kTextNotLoadable));
    m_notImported = PassedOver(nextValues);
    return true;
}

// The table elements the import does not carry, with their rows, and the devices' EQP_NEXT values.
QString XmlImport::PassedOver(int nextValues) const
{
    QSet<QString> carried;
    for (const InterchangeTables::Table* table : InterchangeTables::ImportOrder())
        carried.insert(QLatin1String(table->tableElement));
    PassedOverCounts passed;
    for (const auto& [table, rows] : m_tables) {
        if (carried.contains(table)) continue;
        if (!passed.rows.contains(table)) passed.order.append(table);
        passed.rows[table] += rows;
    }
    passed.nextValues = nextValues;
    return passed.Text();
}

void XmlImport::PrepareWriteBack()
{
    m_writeBack.reset();
    if (!m_rewritten) return;
    // The file as it is read: its mark, the new prolog, the rest; a UTF-16 file in its own encoding.
    // The rest is written from the bytes read, not copied: it may be hundreds of megabytes.
    const platform::ByteOrderMark mark = platform::byteOrderMark(m_read);
    const bool utf16 = mark == platform::ByteOrderMark::Utf16LE || mark == platform::ByteOrderMark::Utf16BE;
    // A file read as UTF-8 made from its own encoding keeps its bytes after a prolog that was
    // ASCII in both; another is left as it was, and is read the same way again.
    const bool transcoded = !utf16 && !m_decoded.isEmpty();
    if (transcoded && m_read.left(m_restFrom) != m_decoded.left(m_restFrom)) return;
    const QByteArray& text = transcoded ? m_read : Text();
    const QByteArray rest = QByteArray::fromRawData(text.constData() + m_restFrom, text.size() - m_restFrom);
    QByteArray head;
    QByteArray encodedRest;
    if (utf16) {
        QStringEncoder encoder(mark == platform::ByteOrderMark::Utf16LE ? QStringConverter::Utf16LE
                                                                        : QStringConverter::Utf16BE,
                               QStringConverter::Flag::WriteBom);
        head = encoder.encode(QString::fromUtf8(m_head));
        encodedRest = encoder.encode(QString::fromUtf8(rest));
    } else {
        head = (mark == platform::ByteOrderMark::Utf8 ? QByteArray("\xEF\xBB\xBF") : QByteArray()) + m_head;
    }
    const QByteArray& tail = encodedRest.isNull() ? rest : encodedRest;
    // A file the document type would push past the import's bound stays as it was, readable again.
    if (head.size() + tail.size() > platform::xmlFileBound()) return;
    // The file's own permission counts, whoever runs the program (the superuser writes anything).
    if (!platform::ownerMayWrite(m_path)) return;
    // Written beside the file, put in its place only after the commit; dropped (and the copy
    // removed) when the import fails.
    auto file = std::make_unique<QSaveFile>(m_path);
    // Written on the validation's thread, committed or dropped on the program's.
    if (QCoreApplication::instance()) file->moveToThread(QCoreApplication::instance()->thread());
    file->setDirectWriteFallback(false);
    QString reason;
    if (!file->open(QIODevice::WriteOnly | QIODevice::Unbuffered) ||
        !platform::writeAll(*file, head, reason) || !platform::writeAll(*file, tail, reason)) {
        file->cancelWriting();
        return;
    }
    m_writeBack = std::move(file);
}

void XmlImport::ReleaseText()
{
    m_read = QByteArray();
    m_decoded = QByteArray();
    m_parsedHead = QByteArray();
}

void XmlImport::WriteBackDocType()
{
    if (!m_writeBack) return;
    if (!m_writeBack->commit()) m_writeBack->cancelWriting();
    m_writeBack.reset();
}

bool XmlImport::CheckDocType(const QByteArray& bytes)
{
    return NamesThisDtd(bytes);
}

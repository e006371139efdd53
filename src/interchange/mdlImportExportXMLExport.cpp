// mdlImportExportXML: the export of the database into an interchange file.
#include "interchange/mdlImportExportXML.h"

#include "core/colErreurs.h"
#include "core/mdlResources.h"
#include "database/DatabaseConnection.h"
#include "database/DateTextColumns.h"
#include "database/InterchangeTables.h"
#include "database/Recordset.h"
#include "database/mdlDatabaseFunctions.h"
#include "database/mdlDatabaseFunctionsEncoderMeters.h"
#include "interchange/InterchangeTexts.h"
#include "model/ProgressDisplay.h"
#include "model/clsXMLElement.h"
#include "model/colXMLElements.h"
#include "platform/Vb.h"
#include "platform/VbError.h"
#include "platform/WholeFile.h"
#include "platform/XmlDom.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>

#include <vector>

namespace mdlImportExportXML {

namespace {

const QString kMdlImportExportXMLExportModule = QStringLiteral("mdlImportExportXML");
const QString kMdlImportExportXMLExportProcedure = QStringLiteral("WriteXMLData");
const QString kRoot = QStringLiteral("QUELLIS");
const QString kMeterTable = QStringLiteral("MATERIELS");
constexpr qint32 kTextNotOneSector = 41400;
constexpr int kBadFileName = 52;
constexpr int kPathNotFound = 76;

// What a column's value becomes beside its plain text form.
enum class Special { None, EmptyMinusOne, EncoderPulseWeight, DateText };

struct Column
{
    QString name;
    QByteArray tag; // the name as the markup writes it
    int field = -1; // position in the record set
    Special special = Special::None;
};

// "dd/MM/yyyy HH:mm:ss" without the locale's formatter; years outside 1 to 9999 and invalid
// values through it.
QString DateTimeText(const QDateTime& when)
{
    const QDate date = when.date();
    const QTime time = when.time();
    if (!date.isValid() || !time.isValid() || date.year() < 1 || date.year() > 9999)
        return when.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    char text[20];
    const auto two = [&text](int at, int value) {
        text[at] = char('0' + value / 10);
        text[at + 1] = char('0' + value % 10);
    };
    two(0, date.day());
    text[2] = '/';
    two(3, date.month());
    text[5] = '/';
    two(6, date.year() / 100);
    two(8, date.year() % 100);
    text[10] = ' ';
    two(11, time.hour());
    text[13] = ':';
    two(14, time.minute());
    text[16] = ':';
    two(17, time.second());
    text[19] = '\0';
    return QString::fromLatin1(text, 19);
}

// The text of a value as the file holds it: Null empty, a Yes/No "1" or "0", a date and time
// day first ("05/03/2008 14:07:09"), anything else its text form. The tests come in that order.
QString ValueText(const QVariant& value)
{
    if (vb::IsNull(value)) return QString();
    if (value.typeId() == QMetaType::Bool) return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    if (value.typeId() == QMetaType::QDateTime) return DateTimeText(value.toDateTime());
    return vb::CStr(value);
}

// The descriptor's columns found in the record set; a column the query does not give is error 3265.
bool FindColumns(const Recordset& rs, const XmlNameList& names, bool meters, bool attributes,
                 std::vector<Column>& columns, vb::Err& err)
{
    columns.clear();
    for (const QString& name : names.values()) {
        Column column;
        column.name = name;
        column.tag = name.toLatin1();
        for (int i = 0; i < rs.FieldCount() && column.field < 0; ++i)
            if (rs.FieldName(i).compare(name, Qt::CaseInsensitive) == 0) column.field = i;
        if (column.field < 0) {
            rs.Fields(name, &err);
            return false;
        }
        if (meters && attributes &&
            (name == QLatin1String("MTS_TEN_ID") || name == QLatin1String("MTS_EUD_ID")))
            column.special = Special::EmptyMinusOne;
        if (meters && !attributes && name == QLatin1String("MTS_POIDS_IMPULSION"))
            column.special = Special::EncoderPulseWeight;
        if (!attributes && DateTextColumns::IsDateTextColumn(name)) column.special = Special::DateText;
        columns.push_back(column);
    }
    return true;
}

// The file as it is written: markup gathers in memory and goes to the file, encoded, in large
// pieces, so that memory stays bounded by a piece whatever the network's size. The file replaces
// the earlier one only when it is whole and within the import's bound.
class ExportFile
{
public:
    explicit ExportFile(const QString& path) : m_file(path) { m_file.setDirectWriteFallback(false); }

    bool Open(const QString& encoding, vb::Err& err);
    // The markup written so far goes to the file once it makes a piece (always with force).
    bool Flush(bool force, vb::Err& err);
    bool Commit(vb::Err& err);
    void Cancel() { m_file.cancelWriting(); }
    platform::XmlMarkupWriter& Markup() { return m_markup; }

private:
    bool Write(const QByteArray& bytes, vb::Err& err);
    static bool EncodingError(const QString& encoding, vb::Err& err)
    {
        err.raise(vb::errPathFileAccess,
                  QStringLiteral("The encoding '") + encoding + QStringLiteral("' cannot be written"));
        return false;
    }
    bool AccessError(QString reason, vb::Err& err)
    {
        if (reason.isEmpty()) reason = m_file.errorString();
        err.raise(vb::errPathFileAccess, vb::errorDescription(vb::errPathFileAccess) + QStringLiteral(" '") +
                                             m_file.fileName() + QStringLiteral("': ") + reason);
        return false;
    }

    static constexpr qsizetype kPiece = 1024 * 1024;
    QSaveFile m_file;
    QByteArray m_encoding;
    QByteArray m_encoded;
    platform::XmlMarkupWriter m_markup;
    qint64 m_size = 0;
    bool m_byteOrderMark = false;
};

bool ExportFile::Open(const QString& encoding, vb::Err& err)
{
    const QFileInfo target(m_file.fileName());
    if (target.fileName().trimmed().isEmpty()) {
        err.raise(kBadFileName,
                  QStringLiteral("Bad file name or number '") + m_file.fileName() + QLatin1Char('\''));
        return false;
    }
    if (!target.absoluteDir().exists()) {
        err.raise(kPathNotFound, QStringLiteral("Path not found '") + m_file.fileName() + QLatin1Char('\''));
        return false;
    }
    m_encoding = encoding.toLatin1();
    const QString line1 =
        QStringLiteral("<?xml version='1.0' encoding='") + encoding + QStringLiteral("'?>\r\n");
    QByteArray head;
    if (!platform::encodeXmlText(line1.toUtf8(), m_encoding, head)) return EncodingError(encoding, err);
    // An encoder that starts its text with a byte-order mark does so for every piece: the file
    // keeps the first one only.
    m_byteOrderMark = head.startsWith("\xFF\xFE");
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return AccessError(QString(), err);
    return Write(head, err);
}

bool ExportFile::Write(const QByteArray& bytes, vb::Err& err)
{
    m_size += bytes.size();
    QString reason;
    return platform::writeAll(m_file, bytes, reason) || AccessError(reason, err);
}

bool ExportFile::Flush(bool force, vb::Err& err)
{
    QByteArray& markup = m_markup.utf8();
    if (markup.isEmpty() || (!force && markup.size() < kPiece)) return true;
    // Each piece ends after a whole value: no character is cut.
    if (!platform::encodeXmlText(markup, m_encoding, m_encoded))
        return EncodingError(QString::fromLatin1(m_encoding), err);
    markup.clear();
    if (m_byteOrderMark && m_encoded.startsWith("\xFF\xFE")) m_encoded.remove(0, 2);
    return Write(m_encoded, err);
}

bool ExportFile::Commit(vb::Err& err)
{
    if (!Flush(true, err)) return false;
    // A file the import could not read again is never written.
    if (m_size > platform::xmlFileBound()) {
        err.raise(vb::errPathFileAccess,
                  QStringLiteral("The network is too large to export: its file would hold %1 bytes, more "
                                 "than the %2 bytes an import reads. Nothing was written to '")
                          .arg(m_size)
                          .arg(platform::xmlFileBound()) +
                      m_file.fileName() + QLatin1Char('\''));
        return false;
    }
    return m_file.commit() || AccessError(QString(), err);
}

class Exporter
{
public:
    Exporter(colErreurs& errors, ProgressTreatment& progress) : m_errors(errors), m_progress(progress) {}

    bool Run(const QString& path, const QString& encoding);

private:
    bool Fail(const vb::Err& err)
    {
        m_errors.AddRuntime(err, kMdlImportExportXMLExportModule, kMdlImportExportXMLExportProcedure);
        return false;
    }
    bool TakeSnapshot();
    bool OneSector();
    bool WriteTables(const colXMLElements& elements, bool& result, vb::Err& err);
    bool ExportTable(const clsXMLElement& element, bool& tableRead, vb::Err& err);
    bool ExportRow(const Recordset& rs, const QByteArray& rowName, vb::Err& err);

    colErreurs& m_errors;
    ProgressTreatment& m_progress;
    // What the file is written from: one state of the database, while other programs commit.
    DatabaseConnection m_snapshot{QStringLiteral("export")};
    std::unique_ptr<ExportFile> m_file;
    std::vector<Column> m_attributes;
    std::vector<Column> m_children;
    // The encoder meters' ids as texts: looked up for every meter row, so a set and not the list.
    QSet<QString> m_encoderMeters;
    int m_meterIdField = -1;
};

bool Exporter::Run(const QString& path, const QString& encoding)
{
    if (path.isEmpty()) {
        m_errors.Add(0, mdlResources::GetResString(interchangetexts::kInvalidPath),
                     kMdlImportExportXMLExportModule, kMdlImportExportXMLExportProcedure, NowText());
        return false;
    }
    colXMLElements elements;
    if (!InitXMLElements(elements, m_errors)) return false;
    if (!TakeSnapshot() || !OneSector()) return false;
    m_file = std::make_unique<ExportFile>(path);
    vb::Err err;
    bool result = true;
    // Written whole or not at all: an earlier export stays as it was when anything fails.
    if (m_file->Open(encoding, err) && WriteTables(elements, result, err) && m_file->Commit(err))
        return result;
    m_file->Cancel();
    return Fail(err);
}

// Every table is read from one copy of the tables it writes, taken at once: the tables written
// apart by another program come out as one state. A read transaction over the whole export would
// do the same, but it would keep the other program from committing for as long as the export runs;
// a copy of the whole database would hold its stored results too, which the file never does.
bool Exporter::TakeSnapshot()
{
    QStringList tables;
    for (const InterchangeTables::Table& table : InterchangeTables::ExportOrder())
        if (!tables.contains(QLatin1String(table.databaseTable)))
            tables.append(QLatin1String(table.databaseTable));
    vb::Err err;
    return mdlDatabaseFunctions::SnapshotTables(m_snapshot, tables, &err) || Fail(err);
}

// The file holds exactly one sector, as its document type says: a database with another count
// would give a file its own import refuses, so nothing is written.
bool Exporter::OneSector()
{
    Recordset rs;
    if (!mdlDatabaseFunctions::XMLGetDatabaseValues(QStringLiteral("SELECT COUNT(*) FROM SECTEURS"), rs,
                                                    m_errors, &m_snapshot))
        return false;
    const QString count = vb::CStr(rs.Fields(0));
    if (count == QLatin1String("1")) return true;
    m_errors.Add(0, mdlResources::GetResString(kTextNotOneSector).replace(QStringLiteral("%Count%"), count),
                 kMdlImportExportXMLExportModule, kMdlImportExportXMLExportProcedure, NowText());
    return false;
}

bool Exporter::WriteTables(const colXMLElements& elements, bool& result, vb::Err& err)
{
    platform::XmlMarkupWriter& markup = m_file->Markup();
    const QByteArray root = kRoot.toLatin1();
    markup.startTag(root);
    markup.endStartTag(false);
    const QString exportName = mdlResources::GetResString(interchangetexts::kExportXml);
    for (const colXMLElements::Ptr& element : elements.NewEnum()) {
        m_progress.ChangeTreatmentName(exportName + QStringLiteral(" ( Table : ") +
                                       element->strTableElementName + QStringLiteral(" )"));
        bool tableRead = true;
        if (!ExportTable(*element, tableRead, err)) return false;
        if (!tableRead) result = false;
    }
    markup.endTag(root);
    return true;
}

// A table whose query fails is left out (tableRead false, its record already in the list); a
// failure while writing its rows stops the export.
bool Exporter::ExportTable(const clsXMLElement& element, bool& tableRead, vb::Err& err)
{
    Recordset rs;
    if (!mdlDatabaseFunctions::XMLGetDatabaseValues(element.strQueryString, rs, m_errors, &m_snapshot)) {
        tableRead = false;
        return true;
    }
    const bool meters = element.strTableElementName == kMeterTable;
    m_encoderMeters.clear();
    if (meters) {
        const QVariant ids = mdlDatabaseFunctions::GetEncoderMaterialsIDs(m_errors, &m_snapshot);
        if (ids.typeId() == QMetaType::QStringList)
            for (const QString& id : *static_cast<const QStringList*>(ids.constData()))
                m_encoderMeters.insert(id);
    }
    if (!rs.IsOpen()) return true;
    platform::XmlMarkupWriter& markup = m_file->Markup();
    const QByteArray table = element.strTableElementName.toLatin1();
    markup.startTag(table);
    markup.endStartTag(rs.RecordCount() == 0);
    if (rs.RecordCount() == 0) return true;
    if (!FindColumns(rs, *element.colAttributes, meters, true, m_attributes, err) ||
        !FindColumns(rs, *element.colElements, meters, false, m_children, err))
        return false;
    m_meterIdField = -1;
    if (meters) {
        for (int i = 0; i < rs.FieldCount(); ++i)
            if (rs.FieldName(i).compare(QLatin1String("MTS_ID"), Qt::CaseInsensitive) == 0)
                m_meterIdField = i;
    }
    const QByteArray rowName = element.strRowElementName.toLatin1();
    m_progress.InitPrgBar(rs.RecordCount());
    for (; !rs.Eof(); rs.MoveNext()) {
        m_progress.IncTreatment();
        if (!ExportRow(rs, rowName, err) || !m_file->Flush(false, err)) return false;
    }
    markup.endTag(table);
    return true;
}

bool Exporter::ExportRow(const Recordset& rs, const QByteArray& rowName, vb::Err& err)
{
    platform::XmlMarkupWriter& markup = m_file->Markup();
    markup.startTag(rowName);
    QVariant scratch;
    for (const Column& column : m_attributes) {
        const QVariant* value = rs.FieldRef(column.field, scratch, &err);
        if (!value) return false;
        QString text = ValueText(*value);
        if (column.special == Special::EmptyMinusOne && text == QLatin1String("-1")) text.clear();
        markup.attribute(column.tag, text);
    }
    // Every row holds every child column.
    markup.endStartTag(m_children.empty());
    for (const Column& column : m_children) {
        const QVariant* value = rs.FieldRef(column.field, scratch, &err);
        if (!value) return false;
        QString text = ValueText(*value);
        if (column.special == Special::EncoderPulseWeight && !vb::IsNull(*value) && m_meterIdField >= 0) {
            QVariant idScratch;
            const QVariant* id = rs.FieldRef(m_meterIdField, idScratch, &err);
            if (!id) return false;
            if (m_encoderMeters.contains(vb::CStr(*id))) text = QStringLiteral("1");
        }
        // A row that an earlier build stored in the locale's general form is written in the stored
        // form, which every locale's import reads alike.
        if (column.special == Special::DateText) text = DateTextColumns::ToStored(text);
        markup.textElement(column.tag, text);
    }
    if (!m_children.empty()) markup.endTag(rowName);
    return true;
}

} // namespace

bool WriteXMLData(const QString& path, colErreurs& errors, const QString& encoding)
{
    const std::unique_ptr<ProgressTreatment> progress = NewProgressTreatment();
    progress->StartTreatment(mdlResources::GetResString(interchangetexts::kExportXml));
    const bool result = Exporter(errors, *progress).Run(path, encoding);
    progress->EndTreatment();
    return result;
}

} // namespace mdlImportExportXML

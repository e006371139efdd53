#pragma once
// The XML import of a whole database, apart from its window: the file is read once and checked
// whole, while beside that check the database is copied aside and filled from a second reading of
// the same bytes, in one transaction that nothing passes before the check's verdict. Neither
// reading holds the file as a tree.
#include <QByteArray>
#include <QString>

#include <memory>
#include <utility>
#include <vector>

class ImportValidation;
class QSaveFile;
class WriteLock;
class colErreurs;

namespace platform {
struct XmlParseError;
enum class XmlStreamRefusal;
} // namespace platform

class XmlImport
{
public:
    explicit XmlImport(colErreurs& errors);
    ~XmlImport();
    XmlImport(const XmlImport&) = delete;
    XmlImport& operator=(const XmlImport&) = delete;

    // Everything until the commit, under the caller's lock (taken here when it is not held yet),
    // which the import commits. A failure rolls the lock back: the database is as it was before.
    bool Run(const QString& path, WriteLock& lock);
    // The same under a lock of its own.
    bool Run(const QString& path);
    // The tables of the file that the import does not carry, with their rows; empty when none.
    const QString& NotImported() const { return m_notImported; }
    // After the import succeeded: the user's file with the document type it was read with, when
    // that differs from the file. A file that cannot be written (read-only, a full disk) stays as
    // it was.
    void WriteBackDocType();

    // True when the document type in the prolog of the file's bytes as read names exactly this
    // installation's DTD (the internal subset aside).
    static bool CheckDocType(const QByteArray& bytes);

private:
    bool Record(int number, const QString& description);
    bool InvalidPath();
    bool InstallDtd();
    bool Decode();
    // The refusal of a byte that is not of the declared encoding, with its line.
    bool ByteOutsideEncoding(const QByteArray& encoding, qsizetype at);
    bool CheckSubsetMarkup(const QByteArray& text);
    // After a failed fill or commit: what the engine's words for a full disk or a held lock mean.
    void NameEngineCause(int recordsBefore);
    // The checks of the file before anything is written; the validating reading is then under way.
    bool CheckFile(const QString& path);
    bool Refuse(const platform::XmlParseError& error, platform::XmlStreamRefusal refusal);
    bool Validated();
    bool TablesAgree() const;
    bool Backup();
    void SettleBackup(bool keepNew);
    bool Fill();
    QString PassedOver(int nextValues) const;
    // Once the file is known valid (on the validation's thread, while the rows are filled): the
    // user's file as WriteBackDocType leaves it is written aside. The bytes of both readings are
    // let go of before the checks that load the imported rows.
    void PrepareWriteBack();
    void ReleaseText();
    // The text the parser reads after the prolog: the file's bytes, or m_decoded.
    const QByteArray& Text() const;
    // The refusal with the line of the user's file and the row where the reading failed.
    QString Where(const platform::XmlParseError& error) const;

    colErreurs& m_errors;
    QString m_path;
    QString m_database;
    QByteArray m_read;       // the file as read
    QByteArray m_decoded;    // a UTF-16 file, or one whose text could spell markup, as UTF-8; else empty
    QByteArray m_head;       // the prolog written back, with the installation's document type
    QByteArray m_parsedHead; // the prolog the parser reads: the same, its subset without comments
                             // and instructions; empty when the parser reads the file's own
    qsizetype m_restFrom = 0;
    int m_lineShift = 0;      // the lines the new prolog has more than the file's
    int m_decoding = 0;       // platform::XmlStreamDecoding
    bool m_rewritten = false; // the prolog read is not the file's
    // The table elements in the file's order with their rows, and where each lies in Text(), as
    // the scan of the markup found them (m_scanned: it found their ends).
    std::vector<std::pair<QString, int>> m_tables;
    std::vector<std::pair<qsizetype, qsizetype>> m_ranges;
    bool m_scanned = false;
    std::unique_ptr<ImportValidation> m_validation;
    enum class Verdict { Pending, Passed, Refused };
    Verdict m_verdict = Verdict::Pending;
    int m_recordsBeforeValidation = 0;
    QString m_keptBackup; // the last import's backup, until the verdict
    bool m_backedUp = false;
    QString m_notImported;
    // The file with its document type, written aside: put in the file's place after the commit.
    std::unique_ptr<QSaveFile> m_writeBack;
};

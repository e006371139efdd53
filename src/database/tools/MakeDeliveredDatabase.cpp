// Builds the delivered database file from SQL scripts: orvalis_makedb SCRIPT... OUTPUT.
// The file is written beside the output under a temporary name and renamed when complete, so an
// interrupted build never leaves a half-made database behind.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include <cstdio>

namespace {

// The statements of a script: each ends with ";" outside quotes; "--" comments are dropped.
QStringList SplitStatements(const QString& script)
{
    // Reads one character at a time with quote as the only state: null outside quotes, otherwise
    // the character that closes the text. For "a; -- b;" followed by a new line and "c" it gives
    // "a" and "c", as the semicolon in the comment is never looked at.
    QStringList statements;
    QString current;
    QChar quote;
    for (int i = 0; i < script.size(); ++i) {
        const QChar c = script.at(i);
        if (!quote.isNull()) {
            current += c;
            // A doubled quote needs no special case: in 'it''s' the second quote closes the text
            // and the third opens it again, with nothing between them to split on.
            if (c == quote) quote = QChar();
            continue;
        }
        if (c == QLatin1Char('-') && i + 1 < script.size() && script.at(i + 1) == QLatin1Char('-')) {
            while (i < script.size() && script.at(i) != QLatin1Char('\n'))
                ++i;
            // Stands in for the line end that the loop's own step skips, so the words before and
            // after a comment stay apart.
            current += QLatin1Char('\n');
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) quote = c;
        if (c == QLatin1Char(';')) {
            if (!current.trimmed().isEmpty()) statements.append(current.trimmed());
            current.clear();
            continue;
        }
        current += c;
    }
    // The last statement may lack its semicolon.
    if (!current.trimmed().isEmpty()) statements.append(current.trimmed());
    return statements;
}

// Returns false in every case, so a caller can report and fail in one expression.
bool Fail(const QString& text)
{
    std::fprintf(stderr, "orvalis_makedb: %s\n", qPrintable(text));
    return false;
}

bool Build(const QStringList& scripts, const QString& output)
{
    const QString temporary = output + QStringLiteral(".part");
    QFile::remove(temporary);
    // SQLite creates a missing database file but not its folder.
    if (!QDir().mkpath(QFileInfo(output).absolutePath()))
        return Fail(QStringLiteral("cannot create the folder"));
    bool ok = true;
    {
        // The block ends the lives of db and q before removeDatabase, which needs a connection
        // that is no longer in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("makedb"));
        db.setDatabaseName(temporary);
        if (!db.open()) return Fail(db.lastError().text());
        QSqlQuery q(db);
        // The journal mode is set first because SQLite can't change it inside a transaction. All
        // scripts then run in one transaction.
        ok = q.exec(QStringLiteral("PRAGMA journal_mode=DELETE")) && db.transaction();
        for (int s = 0; ok && s < scripts.size(); ++s) {
            QFile file(scripts.at(s));
            if (!file.open(QIODevice::ReadOnly)) {
                ok = Fail(QStringLiteral("cannot read ") + scripts.at(s));
                break;
            }
            for (const QString& statement : SplitStatements(QString::fromUtf8(file.readAll()))) {
                if (!q.exec(statement)) {
                    ok = Fail(scripts.at(s) + QStringLiteral(": ") + q.lastError().text() +
                              QStringLiteral("\n  ") + statement.left(200));
                    // Leaves only the statement loop; the script loop stops through ok in its
                    // condition.
                    break;
                }
            }
        }
        if (ok && !db.commit()) ok = Fail(db.lastError().text());
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("makedb"));
    if (!ok) {
        QFile::remove(temporary);
        return false;
    }
    // QFile::rename doesn't replace an existing file, so the old output has to go first.
    QFile::remove(output);
    if (!QFile::rename(temporary, output)) return Fail(QStringLiteral("cannot write ") + output);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments().mid(1);
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: orvalis_makedb SCRIPT... OUTPUT\n");
        return 2;
    }
    // With the arguments a.sql b.sql out.db, this takes out.db and leaves the two scripts in their
    // order.
    const QString output = args.takeLast();
    return Build(args, output) ? 0 : 1;
}

// The user's SQL script: read whole, checked whole, then run line by line in one transaction.
#include "database/SqlScriptFile.h"

#include "core/ErrorDisplay.h"
#include "core/colErreurs.h"
#include "core/mdlMain.h"
#include "database/JetSql.h"
#include "database/mdlDatabaseFunctions.h"
#include "platform/AnsiText.h"
#include "platform/ProgramFolder.h"
#include "platform/PromptService.h"
#include "platform/SystemLocale.h"
#include "platform/Vb.h"

#include <QFileInfo>

namespace mdlDatabaseFunctions {

namespace {

const QString kScriptModule = QStringLiteral("mdlDatabaseFunctions");

void RecordScriptFailure(colErreurs& errors, const vb::Err& err, const QString& procedure)
{
    errors.AddRuntime(err, kScriptModule, procedure);
}

// One statement a line; how the line ends (CR LF, LF or CR) does not matter.
QStringList ScriptLines(const QString& text)
{
    QString normalised = text;
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalised.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = normalised.split(QLatin1Char('\n'));
    // A final line end closes the last line; it opens no empty one.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

// The tests apply to the line as read: a marker after leading blanks makes no comment.
bool IsSkippedLine(const QString& line)
{
    return line.startsWith(QLatin1String("//")) || line.startsWith(QLatin1Char('#')) ||
           line.trimmed().isEmpty();
}

// Statements that would end the script's one transaction, start another one beside it or reach
// another database file.
const char* const kRefusedScriptKeywords[] = {"BEGIN",     "COMMIT",  "END",    "ROLLBACK",
                                              "SAVEPOINT", "RELEASE", "ATTACH", "DETACH"};

bool IsRefusedScriptLine(const QString& line)
{
    const QString keyword = JetSql::LeadingKeyword(line);
    for (const char* refused : kRefusedScriptKeywords)
        if (keyword == QLatin1String(refused)) return true;
    return false;
}

// The whole script is read before anything runs: one refused line refuses it all.
bool CheckScriptLines(const QStringList& lines, vb::Err& err)
{
    for (int i = 0; i < lines.size(); ++i) {
        if (IsSkippedLine(lines.at(i)) || !IsRefusedScriptLine(lines.at(i))) continue;
        err.raise(
            vb::errInvalidCall,
            QStringLiteral("A script may not begin, commit, roll back or save a transaction, nor attach "
                           "or detach a database (line %1: %2)")
                .arg(i + 1)
                .arg(lines.at(i).trimmed()));
        return false;
    }
    return true;
}

} // namespace

bool ImportSQLFile()
{
    const QString procedure = QStringLiteral("ImportSQLFile");
    colErreurs errors;
    auto fail = [&](const vb::Err& err) {
        if (err.isSet()) RecordScriptFailure(errors, err, procedure);
        core::ShowErrors(errors);
        return false;
    };

    QString path;
    if (!platform::prompts().InputBox(QStringLiteral("Introduce SQL Path:"), mdlMain::GetAppTitle(),
                                      QString(), path))
        path.clear();
    vb::Err err;
    if (path.isEmpty()) {
        err.raise(vb::errInvalidCall);
        return fail(err);
    }
    const QString nativePath = QFileInfo(platform::nativePath(path)).absoluteFilePath();
    QString text;
    if (!QFileInfo(nativePath).isFile() ||
        !platform::readAnsiFile(nativePath, text, platform::ansiCodePage())) {
        err.raise(vb::errFileNotFound, vb::errorDescription(vb::errFileNotFound) + QStringLiteral(" '") +
                                           path + QLatin1Char('\''));
        return fail(err);
    }

    const QStringList lines = ScriptLines(text);
    if (!CheckScriptLines(lines, err)) return fail(err);
    // A script whose transaction could not begin has run nothing: that is no success.
    if (!BeginTransaction(errors)) return fail(err);
    for (const QString& line : lines) {
        if (IsSkippedLine(line)) continue;
        if (!ExecuteQueryString(line, errors)) {
            RollBackTransaction(errors);
            return fail(err);
        }
    }
    // Nor is one whose changes could not be committed.
    if (!CommitTransaction(errors)) {
        RollBackTransaction(errors);
        return fail(err);
    }
    return true;
}

} // namespace mdlDatabaseFunctions

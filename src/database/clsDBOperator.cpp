/*
 * Answers small look-ups on one table with statements that put checked names in the text and
 * values behind markers. Count, ReadRowByCol and ReadValuesHeld follow one path: OpenDB takes the
 * file's name from the shared connection, IsPlainName vets the table and column, the statement
 * runs, and CloseDB releases the connection before the result is returned. The shared connection
 * must therefore be open first, or OpenDB fails. Results gather in locals, so nothing depends on
 * the connection once it is closed.
 */
#include "database/clsDBOperator.h"

#include "core/SharedTexts.h"
#include "core/mdlResources.h"
#include "database/DatabaseConnection.h"
#include "database/Recordset.h"
#include "database/mdlDatabaseFunctions.h"
#include "platform/PromptService.h"

namespace {

constexpr qint32 kTextErrorManagement = 12029;
constexpr qint32 kTextNotOpen = 11030;
constexpr qint32 kTextNotOpened = 11033;

void ShowCritical(const QString& text)
{
    platform::prompts().MsgBox(text, platform::vbCritical, mdlResources::GetResString(sharedtexts::kError));
}

// Table and column names come from the program's own callers; anything but a plain name is
// refused rather than written into the statement.
bool IsPlainName(const QString& name)
{
    // The empty test comes first because at(0) needs a character. A digit cannot lead: T_1 passes,
    // while 1T, a name with a space or one with a dot is refused.
    if (name.isEmpty() || !(name.at(0).isLetter() || name.at(0) == QLatin1Char('_'))) return false;
    for (const QChar c : name)
        if (!(c.isLetterOrNumber() || c == QLatin1Char('_'))) return false;
    return true;
}

// The value that a literal stands for: the text inside its quotes, a doubled quote as one.
QString LiteralValue(const QString& literal)
{
    const QString v = literal.trimmed();
    for (const QChar quote : {QLatin1Char('\''), QLatin1Char('"')}) {
        // The size test keeps a lone quote from counting as both its opening and its closing one.
        // 'O''Brien' loses its outer quotes and gives O'Brien; 12 has none and comes back as it
        // is, only trimmed.
        if (v.size() >= 2 && v.startsWith(quote) && v.endsWith(quote)) {
            QString inner = v.mid(1, v.size() - 2);
            inner.replace(QString(2, quote), QString(quote));
            return inner;
        }
    }
    return v;
}

} // namespace

// Defined here and not in the header, which only forward-declares DatabaseConnection: unique_ptr
// needs the complete type to delete it.
clsDBOperator::clsDBOperator() = default;

clsDBOperator::~clsDBOperator()
{
    CloseDB();
}

bool clsDBOperator::OpenDB()
{
    vb::Err err;
    // The name comes without its .mdb ending, which is added again for Open. An error here skips
    // Open and reaches the same message below.
    const QString name = mdlDatabaseFunctions::GetDatabaseName(&err);
    m_connection = std::make_unique<DatabaseConnection>(QStringLiteral("clsDBOperator"));
    // Only reads run here, also while the shared connection holds a transaction: no write probe.
    if (!err && m_connection->Open(name + QStringLiteral(".mdb"), false, &err)) {
        m_open = true;
        return true;
    }
    ShowCritical(mdlResources::GetResString(kTextErrorManagement) + err.description);
    m_connection.reset();
    m_open = false;
    return false;
}

void clsDBOperator::CloseDB()
{
    if (m_connection) m_connection->Close();
    m_connection.reset();
    m_open = false;
}

qint32 clsDBOperator::Count(const QString& value, const QString& table, const QString& column)
{
    if (!OpenDB()) {
        ShowCritical(mdlResources::GetResString(kTextNotOpen));
        return kCountFailed;
    }
    // Stays at kCountFailed unless a row is read, so a refused name, a failed statement and an
    // empty result all end in the message below.
    qint32 count = kCountFailed;
    vb::Err err;
    if (IsPlainName(table) && IsPlainName(column)) {
        QString sql = QStringLiteral("select count(") + column + QStringLiteral(") from ") + table;
        CommandParameters parameters;
        // An empty value means no condition, so it cannot be used to count empty texts. The value
        // is bound as given: quotes around it are not removed, unlike in ReadRowByCol.
        if (!value.isEmpty()) {
            sql += QStringLiteral(" where ") + column + QStringLiteral("=?");
            CommandParameter p;
            p.Name = column;
            p.Value = value;
            p.Size = int(value.size());
            parameters.append(p);
        }
        Recordset rs;
        if (m_connection->Execute(sql, &parameters, &rs, nullptr, &err) && !rs.Eof())
            count = rs.Fields(0).toInt();
    } else {
        err.raise(vb::errInvalidCall);
    }
    CloseDB();
    // A count that could not be made is told apart from an empty table, and said.
    if (count == kCountFailed)
        ShowCritical(mdlResources::GetResString(kTextErrorManagement) +
                     (err ? err.description : vb::errorDescription(vb::errInvalidCall)));
    return count;
}

bool clsDBOperator::ReadRowByCol(const QString& value, const QString& table, const QString& column,
                                 QList<QVariantList>& rows)
{
    if (!OpenDB()) {
        ShowCritical(mdlResources::GetResString(kTextNotOpened));
        return false;
    }
    // A refused name leaves this false without running anything. Unlike in Count, neither that nor
    // a failed read shows a message; the caller only gets false.
    bool ok = false;
    if (IsPlainName(table) && IsPlainName(column)) {
        CommandParameters parameters;
        CommandParameter p;
        p.Name = column;
        p.Value = LiteralValue(value);
        parameters.append(p);
        Recordset rs;
        vb::Err err;
        ok = m_connection->Execute(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE ") +
                                       column + QStringLiteral("=?"),
                                   &parameters, &rs, nullptr, &err);
        // A failed read leaves the caller's rows alone.
        if (ok) rows = rs.RecordCount() > 0 ? rs.GetRows() : QList<QVariantList>();
    }
    CloseDB();
    return ok;
}

bool clsDBOperator::ReadValuesHeld(const QString& table, const QString& column,
                                   const QVariantList& candidates, QVariantList& held)
{
    if (!OpenDB()) {
        ShowCritical(mdlResources::GetResString(kTextNotOpened));
        return false;
    }
    bool ok = IsPlainName(table) && IsPlainName(column);
    QVariantList found;
    // Below the smallest limit of bound values a statement.
    constexpr qsizetype kChunk = 500;
    for (qsizetype start = 0; ok && start < candidates.size(); start += kChunk) {
        // The last chunk takes what remains: 1200 candidates run as 500, 500 and 200. With no
        // candidates the loop never runs, and the call succeeds with an empty list.
        const qsizetype n = qMin(kChunk, candidates.size() - start);
        CommandParameters parameters;
        parameters.reserve(n);
        QString marks;
        for (qsizetype i = 0; i < n; ++i) {
            CommandParameter p;
            p.Name = column;
            p.Value = candidates.at(start + i);
            parameters.append(p);
            marks += i == 0 ? QStringLiteral("?") : QStringLiteral(",?");
        }
        Recordset rs;
        vb::Err err;
        ok = m_connection->Execute(QStringLiteral("SELECT DISTINCT ") + column + QStringLiteral(" FROM ") +
                                       table + QStringLiteral(" WHERE ") + column + QStringLiteral(" IN (") +
                                       marks + QLatin1Char(')'),
                                   &parameters, &rs, nullptr, &err);
        for (; ok && !rs.Eof(); rs.MoveNext())
            found.append(rs.Fields(0));
    }
    CloseDB();
    // Assigned only once every chunk has succeeded: a failure in the third drops what the first
    // two found.
    if (ok) held = found;
    return ok;
}

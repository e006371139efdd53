/*
 * Keeps each query reported by the DatabaseConnection observer in a list, and turns that list into
 * text only when the script is written. Start installs the observer and Stop removes it; the
 * observer points back at the recorder, so the destructor calls Stop. WriteScript passes each kept
 * statement through Inline, which has Literal spell the values, and writes them in recorded order.
 */
#include "StatementRecorder.h"

#include "database/DatabaseConnection.h"

#include <QDateTime>
#include <QFile>
#include <QVariant>

namespace {

QString Literal(const QVariant& value)
{
    if (!value.isValid() || value.isNull()) return QStringLiteral("NULL");
    switch (value.userType()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return value.toString();
    case QMetaType::Double:
    case QMetaType::Float:
        // 17 digits bring the very same double back.
        return QString::number(value.toDouble(), 'g', 17);
    case QMetaType::QByteArray:
        return QStringLiteral("X'") + QString::fromLatin1(value.toByteArray().toHex()) + QLatin1Char('\'');
    case QMetaType::QDateTime:
        return QLatin1Char('\'') + value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) +
               QLatin1Char('\'');
    default:
        break;
    }
    // Doubling keeps a quote inside the literal: O'Brien becomes 'O''Brien'.
    QString text = value.toString();
    text.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

// The statement with its "?" markers replaced, in order, by the values; a "?" inside a quoted
// literal or name is no marker.
QString Inline(const QString& sql, const QVariantList& values)
{
    QString out;
    out.reserve(sql.size() + 16 * values.size());
    QChar quote;
    int next = 0;
    for (const QChar c : sql) {
        // A doubled quote needs no case of its own: in 'it''s ?' the second quote ends the literal
        // and the third opens it again, so the ? is still copied as text.
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
            out += c;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
            // Once the values run out, a further ? is copied as it stands, so the index never
            // passes the list's end.
            out += c;
        } else if (c == QLatin1Char('?') && next < values.size()) {
            out += Literal(values.at(next++));
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

StatementRecorder::~StatementRecorder()
{
    Stop();
}

void StatementRecorder::Start()
{
    m_statements.clear();
    m_recording = true;
    DatabaseConnection::SetStatementObserver(
        [this](const QString& sql, const QVariantList& values, bool query) {
            if (query) m_statements.append({sql, values});
        });
}

void StatementRecorder::Stop()
{
    // Without a Start before it, this leaves alone an observer set elsewhere.
    if (!m_recording) return;
    DatabaseConnection::SetStatementObserver(nullptr);
    m_recording = false;
}

bool StatementRecorder::WriteScript(const QString& path, QString& error) const
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        error = QStringLiteral("cannot write ") + path;
        return false;
    }
    for (const Statement& statement : m_statements) {
        QString trimmed = Inline(statement.sql, statement.values).trimmed();
        // The shell needs the semicolon to end a statement; one already there is not doubled.
        if (!trimmed.endsWith(QLatin1Char(';'))) trimmed += QLatin1Char(';');
        const QByteArray line = trimmed.toUtf8() + '\n';
        if (file.write(line) != line.size()) {
            error = QStringLiteral("cannot write ") + path;
            return false;
        }
    }
    return true;
}

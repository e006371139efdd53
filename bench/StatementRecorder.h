#pragma once
// Records the queries that run on every database connection while it is on, as the engine ran
// them with their bound values, and writes them out as one script for the sqlite3 shell with each
// bound value written in as a literal, so that the shell runs the very same statements.
#include <QList>
#include <QString>
#include <QVariantList>

class StatementRecorder
{
public:
    StatementRecorder() = default;
    ~StatementRecorder();
    StatementRecorder(const StatementRecorder&) = delete;
    StatementRecorder& operator=(const StatementRecorder&) = delete;

    // Recording replaces whatever was recorded before; action statements are not kept.
    void Start();
    void Stop();

    struct Statement
    {
        QString sql;         // with its "?" markers
        QVariantList values; // bound to the markers in order
    };
    const QList<Statement>& Statements() const { return m_statements; }
    int Count() const { return int(m_statements.size()); }
    bool WriteScript(const QString& path, QString& error) const;

private:
    QList<Statement> m_statements;
    bool m_recording = false;
};

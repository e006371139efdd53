#pragma once
// The import's validating reading of its file on a thread of its own, beside the filling of the
// rows from the same bytes: the tables it met in the file's order with their rows, and how it
// ended. The file's verdict is known at the join, before anything is committed.
#include "platform/XmlDom.h"
#include "platform/XmlTableReader.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <thread>
#include <utility>
#include <vector>

class ImportValidation
{
public:
    ImportValidation() = default;
    ~ImportValidation();
    ImportValidation(const ImportValidation&) = delete;
    ImportValidation& operator=(const ImportValidation&) = delete;

    // Reads head, then bytes from restFrom on, validating them against the DTD the document type
    // names; then, on the same thread, onValid when the reading passed. The bytes must stay as
    // they are until the join.
    void Start(const QByteArray& head, const QByteArray& bytes, qsizetype restFrom,
               platform::XmlStreamDecoding decoding, const std::function<void()>& onValid);
    // Waits for the reading's end; at once when it has ended.
    void Join();

    // After the join.
    const std::vector<std::pair<QString, int>>& Tables() const { return m_tables; }
    const platform::XmlParseError& Error() const { return m_error; }
    platform::XmlStreamRefusal Refusal() const { return m_refusal; }

private:
    void Read(const QByteArray& head, const QByteArray& bytes, qsizetype restFrom,
              platform::XmlStreamDecoding decoding);

    std::thread m_thread;
    std::vector<std::pair<QString, int>> m_tables;
    platform::XmlParseError m_error;
    platform::XmlStreamRefusal m_refusal = platform::XmlStreamRefusal::None;
};

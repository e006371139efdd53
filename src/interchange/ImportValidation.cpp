/*
 * Runs a validating read on a worker thread, which fills the tables, error and refusal that
 * callers read after joining.
 */
#include "interchange/ImportValidation.h"

ImportValidation::~ImportValidation()
{
    Join();
}

void ImportValidation::Start(const QByteArray& head, const QByteArray& bytes, qsizetype restFrom,
                             platform::XmlStreamDecoding decoding, const std::function<void()>& onValid)
{
    // Assigning over a still joinable std::thread would terminate the program, so an earlier
    // reading ends first.
    Join();
    m_thread = std::thread([this, head, &bytes, restFrom, decoding, onValid] {
        Read(head, bytes, restFrom, decoding);
        if (m_error.errorCode == 0 && onValid) onValid();
    });
}

void ImportValidation::Join()
{
    if (m_thread.joinable()) m_thread.join();
}

void ImportValidation::Read(const QByteArray& head, const QByteArray& bytes, qsizetype restFrom,
                            platform::XmlStreamDecoding decoding)
{
    platform::XmlTableReader reader(true);
    m_tables.clear();
    if (reader.open(head, bytes, restFrom, decoding))
        while (reader.next()) {
            // A level 1 element opens a table and deeper ones add to its count: one followed by
            // three gives {name, 3}.
            if (reader.level() == 1)
                m_tables.push_back({reader.name(), 0});
            else if (!m_tables.empty())
                ++m_tables.back().second;
        }
    m_error = reader.parseError();
    m_refusal = reader.refusal();
}

#pragma once
// A polling-server log that fails on purpose: the first failures appends fail with the error set,
// the later ones reach the file. Every attempt is recorded. Installed for its own lifetime.
#include "InstalledSeam.h"

#include "pollserver/server/mdlError.h"

#include <QFile>
#include <QList>

namespace testsupport {

class FakeLogWriter : public PollHost::LogWriter
{
public:
    explicit FakeLogWriter(int failures) : failures(failures) {}
    FakeLogWriter(const FakeLogWriter&) = delete;
    FakeLogWriter& operator=(const FakeLogWriter&) = delete;

    bool Append(const QString& path, const QByteArray& line, vb::Err& err) override
    {
        attempts.append(line);
        if (attempts.size() <= failures) {
            err = failure;
            return false;
        }
        QFile file(path);
        return file.open(QIODevice::WriteOnly | QIODevice::Append) && file.write(line) == line.size();
    }

    int failures;
    vb::Err failure = vb::makeErr(70, QStringLiteral("Permission denied"));
    QList<QByteArray> attempts;

private:
    InstalledSeam<PollHost::LogWriter> m_installed{this};
};

} // namespace testsupport

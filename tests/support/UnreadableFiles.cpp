/*
 * Fills a folder with file-system entries that are awkward to read whole and returns each with a
 * description and its path. A step that fails is recorded as a gtest expectation, and the list is
 * returned all the same.
 */
#include "UnreadableFiles.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace testsupport {

QList<UnreadableFile> unreadableFiles(const QString& folder, qint64 maxBytes)
{
    EXPECT_TRUE(QDir().mkpath(folder));
    const QString zero = folder + QStringLiteral("/zero");
    const QString fifo = folder + QStringLiteral("/fifo");
    const QString dir = folder + QStringLiteral("/folder");
    const QString large = folder + QStringLiteral("/large");
    // Neither the link nor the FIFO can be made over an existing name, so a second call on the
    // same folder fails these expectations.
    EXPECT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));
    EXPECT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_TRUE(QDir().mkpath(dir));
    // Sparse: the size without the disk space.
    QFile file(large);
    // With maxBytes 1024 the file is 1025 bytes long, the smallest size over the bound.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.resize(maxBytes + 1));
    return {{QStringLiteral("a link to /dev/zero"), zero},
            {QStringLiteral("a FIFO"), fifo},
            {QStringLiteral("a folder"), dir},
            {QStringLiteral("a file over the bound"), large},
            {QStringLiteral("/dev/zero"), QStringLiteral("/dev/zero")}};
}

} // namespace testsupport

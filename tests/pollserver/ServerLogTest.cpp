/*
 * Checks what mdlError::ErrorLog leaves on disk: the exact bytes of a line, the size limit that
 * deletes the file and the attempts made when writing fails. The tests read the file back and take
 * the expected time from the test clock, so whole lines can be compared. While a FakeLogWriter is
 * in scope, the given number of writes fails and the bytes of the attempts are kept.
 */
#include "support/FakeLogWriter.h"
#include "support/TestEnvironment.h"

#include "platform/Vb.h"
#include "pollserver/server/mdlError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace PollHost;

namespace {

QStringList logLines()
{
    QFile file(mdlError::LogPath());
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

QString now()
{
    return vb::FormatGeneralDate(testsupport::clock().Now());
}

// A log file of this size (its bytes are not read).
void layLog(qint64 size)
{
    QFile file(mdlError::LogPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize(size));
}

} // namespace

TEST(ServerLog, EachLineGivesTheTimeTheSourceTheNumberAndTheDescription)
{
    EXPECT_EQ(mdlError::LogPath(), testsupport::programFolder() + QStringLiteral("/PollHost.log"));
    mdlError::ErrorLog(QStringLiteral("clsPoll"), QStringLiteral("Poll"), 91,
                       QStringLiteral("Object variable or With block variable not set"));
    // 61000 milliseconds are one minute and one second, which takes the second line from 8:03:09
    // to 8:04:10.
    testsupport::clock().advance(61000);
    mdlError::ErrorLog(QStringLiteral("clsObjectFactory"), QStringLiteral("SetModule"), -2147023170,
                       QStringLiteral("Température"));
    QFile file(mdlError::LogPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The accented letter must be the single Latin-1 byte E9; UTF-8 would give two. The hex escape
    // ends by itself, as r is no hex digit.
    EXPECT_EQ(bytes,
              QStringLiteral(
                  "7/5/2009 8:03:09 AM: clsPoll.Poll - 91: Object variable or With block variable not set\r\n"
                  "7/5/2009 8:04:10 AM: clsObjectFactory.SetModule - -2147023170: Temp")
                      .toLatin1() +
                  QByteArray("\xE9rature\r\n"))
        << "plain 8-bit text";
}

TEST(ServerLog, AFileBeyondTenMebibytesIsDeletedBeforeTheNextLine)
{
    struct Case
    {
        qint64 size;
        bool kept;
        bool readOnly;
    };
    // The limit itself is still kept: a file of kMaxLogSize grows by the line, but with one byte
    // more just the new line remains.
    const Case cases[] = {{mdlError::kMaxLogSize, true, false},
                          {mdlError::kMaxLogSize + 1, false, false},
                          {mdlError::kMaxLogSize + 1, false, true}};
    for (const Case& c : cases) {
        QFile::remove(mdlError::LogPath());
        layLog(c.size);
        // Deleting needs write permission on the folder and not on the file, so a read-only log
        // has to give way too.
        if (c.readOnly) QFile::setPermissions(mdlError::LogPath(), QFileDevice::ReadOwner);
        mdlError::ErrorLog(QStringLiteral("clsPoll"), QStringLiteral("Poll"), 91, QStringLiteral("x"));
        const QString line = now() + QStringLiteral(": clsPoll.Poll - 91: x\r\n");
        EXPECT_EQ(QFileInfo(mdlError::LogPath()).size(), (c.kept ? c.size : 0) + line.size()) << c.size;
    }
}

TEST(ServerLog, FourFailedWritesGiveOneLineOfTheLogsOwnFailure)
{
    testsupport::FakeLogWriter writer(4);
    mdlError::ErrorLog(QStringLiteral("clsPoll"), QStringLiteral("Poll"), 91, QStringLiteral("not set"));
    // Four tries carry the same line; the fifth is the report with number 70, and it alone reaches
    // the file.
    ASSERT_EQ(writer.attempts.size(), 5);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(writer.attempts[i],
                  (now() + QStringLiteral(": clsPoll.Poll - 91: not set\r\n")).toLatin1());
    EXPECT_EQ(logLines(),
              QStringList({now() + QStringLiteral(": mdlError.ErrorLog - 70: Permission denied")}));
}

TEST(ServerLog, AFifthFailedWriteIsSilent)
{
    testsupport::FakeLogWriter writer(5);
    mdlError::ErrorLog(QStringLiteral("clsPoll"), QStringLiteral("Poll"), 91, QStringLiteral("not set"));
    // The fifth attempt is the report itself, so its failure has nowhere left to be reported.
    EXPECT_EQ(writer.attempts.size(), 5) << "nothing is tried after the fifth";
    EXPECT_FALSE(QFileInfo::exists(mdlError::LogPath()));
}

TEST(ServerLog, FewerFailuresThanFourStillWriteTheLine)
{
    // Three failures are the last count that still gets the line through, on the fourth try. The
    // file is removed for each round, since the comparison takes in the whole log.
    for (const int failures : {0, 1, 3}) {
        QFile::remove(mdlError::LogPath());
        testsupport::FakeLogWriter writer(failures);
        mdlError::ErrorLog(QStringLiteral("clsPoll"), QStringLiteral("Poll"), 438, QStringLiteral("no"));
        EXPECT_EQ(writer.attempts.size(), failures + 1);
        EXPECT_EQ(logLines(), QStringList({now() + QStringLiteral(": clsPoll.Poll - 438: no")})) << failures;
    }
}

TEST(ServerLog, ALogThatCannotBeOpenedIsGivenUpWithoutHarm)
{
    // the log's name taken by a folder: every open fails, the report of it too
    ASSERT_TRUE(QDir().mkpath(mdlError::LogPath()));
    mdlError::ErrorLog(QStringLiteral("clsPoll"), QStringLiteral("Poll"), 91, QStringLiteral("x"));
    EXPECT_TRUE(QFileInfo(mdlError::LogPath()).isDir());
    EXPECT_TRUE(QDir(mdlError::LogPath()).isEmpty());
}

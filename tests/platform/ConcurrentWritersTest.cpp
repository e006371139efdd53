// Writers in two other processes change one file while this process reads it: no write may be
// lost, and no read may miss a value written before the writers started.
#include "platform/IniFile.h"
#include "platform/Registry.h"
#include "support/TestEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QSet>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace Registry = platform::Registry;
using platform::RegRoot;

namespace {

const int kWritesEach = 1000;
const int kReads = 6000;
// Bounds the test, not a claim about speed: the writers take seconds.
const int kProcessTimeoutMs = 600000;

const QString kKey = QStringLiteral("Software\\Test");
const QString kSection = QStringLiteral("S");

struct Writers
{
    std::vector<std::unique_ptr<QProcess>> processes;

    // Both started before this returns, so that the reads that follow overlap their writes.
    void start(const QString& kind, const QString& place, const QString& where)
    {
        const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/platform_writer");
        for (const QString& prefix : {QStringLiteral("a"), QStringLiteral("b")}) {
            auto p = std::make_unique<QProcess>();
            p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            p->start(program, {kind, place, where, prefix, QString::number(kWritesEach)});
            ASSERT_TRUE(p->waitForStarted(kProcessTimeoutMs)) << program.toStdString();
            processes.push_back(std::move(p));
        }
    }

    void finish()
    {
        for (auto& p : processes) {
            ASSERT_TRUE(p->waitForFinished(kProcessTimeoutMs));
            EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(p->exitCode(), 0) << "a writer reported failed writes";
        }
    }

    ~Writers()
    {
        for (auto& p : processes)
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished();
            }
    }
};

// How many of kReads reads did not give the value written before the writers started.
int missedReads(const std::function<QString()>& read)
{
    int missed = 0;
    for (int i = 0; i < kReads; ++i)
        if (read() != QStringLiteral("kept")) ++missed;
    return missed;
}

QSet<QString> writtenNames()
{
    QSet<QString> names;
    for (const char* prefix : {"a", "b"})
        for (int i = 0; i < kWritesEach; ++i)
            names.insert(QLatin1String(prefix) + QString::number(i));
    return names;
}

TEST(ConcurrentWriters, RegistryLosesNoWriteAndNeverReadsAsMissing)
{
    ASSERT_TRUE(Registry::CreateKey(RegRoot::HKEY_CURRENT_USER, kKey));
    ASSERT_TRUE(Registry::SetString(RegRoot::HKEY_CURRENT_USER, kKey, QStringLiteral("before"),
                                    QStringLiteral("kept")));
    auto value = [](const QString& name) {
        const auto v = Registry::QueryValue(RegRoot::HKEY_CURRENT_USER, kKey, name);
        return v ? v->text : QString();
    };
    Writers writers;
    writers.start(QStringLiteral("registry"), Registry::folder(), kKey);
    EXPECT_EQ(missedReads([&] { return value(QStringLiteral("before")); }), 0);
    writers.finish();
    // Every name once, in one read of the root; a few values read back too.
    const QStringList names = Registry::ValueNames(RegRoot::HKEY_CURRENT_USER, kKey);
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()), writtenNames() << QStringLiteral("before"));
    EXPECT_EQ(names.size(), 2 * kWritesEach + 1);
    for (const QString& name : {QStringLiteral("a0"), QStringLiteral("b500"), QStringLiteral("a999")})
        EXPECT_EQ(value(name), name.mid(1));
    EXPECT_EQ(QDir(Registry::folder()).entryList(QDir::Files | QDir::Hidden),
              QStringList{"HKEY_CURRENT_USER.json"});
}

TEST(ConcurrentWriters, IniFileLosesNoWriteAndNeverReadsAsMissing)
{
    const QString file = testsupport::tempDir() + QStringLiteral("/ini/shared.ini");
    testsupport::writeFile(file, "[S]\r\nbefore=kept\r\n");
    auto value = [&](const QString& key) {
        const platform::ProfileStringResult r =
            platform::GetPrivateProfileString(kSection, key, QString(), 255, file);
        EXPECT_TRUE(r.error.isEmpty()) << r.error.toStdString();
        return r.text;
    };
    Writers writers;
    writers.start(QStringLiteral("ini"), file, kSection);
    EXPECT_EQ(missedReads([&] { return value(QStringLiteral("before")); }), 0);
    writers.finish();
    int lost = 0;
    for (const QString& name : writtenNames())
        if (value(name) != name.mid(1)) ++lost;
    EXPECT_EQ(lost, 0) << "values lost of " << 2 * kWritesEach;
    EXPECT_EQ(QDir(testsupport::tempDir() + QStringLiteral("/ini")).entryList(QDir::Files | QDir::Hidden),
              QStringList{"shared.ini"});
}

} // namespace

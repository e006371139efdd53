// The built program in a real window: on a virtual X display of its own (Xvfb), on a folder laid
// out by the run script. Once its main window is there, a picture of the screen goes to the
// artifact folder; then the desktop's request to end (SIGTERM) ends it normally and its shut-down
// writes the language id.
#include "ProgramRun.h"

#include "support/TestArtifacts.h"
#include "support/TestEnvironment.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <csignal>

namespace {

using apptest::kProgramBound;

// Xvfb on the first free display; ended with the object.
class VirtualDisplay
{
public:
    ~VirtualDisplay()
    {
        if (m_server.state() == QProcess::NotRunning) return;
        m_server.terminate();
        if (!m_server.waitForFinished(kProgramBound)) m_server.kill();
        m_server.waitForFinished(kProgramBound);
    }

    // The server writes the number of the display it found free once it listens on it.
    bool Start(const QString& server, QString& error)
    {
        m_server.start(server, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                QStringLiteral("0"), QStringLiteral("1280x1024x24"),
                                QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        const QDeadlineTimer deadline(kProgramBound);
        QByteArray out;
        while (!out.contains('\n') && !deadline.hasExpired() && m_server.state() != QProcess::NotRunning) {
            m_server.waitForReadyRead(100);
            out += m_server.readAllStandardOutput();
        }
        bool number = false;
        out.trimmed().toInt(&number);
        if (!number) {
            error = QStringLiteral("Xvfb gave no display: ") +
                    QString::fromLocal8Bit(m_server.readAllStandardError());
            return false;
        }
        name = QLatin1Char(':') + QString::fromLatin1(out.trimmed());
        return true;
    }

    QString name;

private:
    QProcess m_server;
};

QProcessEnvironment onDisplay(QProcessEnvironment environment, const QString& display)
{
    environment.insert(QStringLiteral("DISPLAY"), display);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    return environment;
}

// Runs a helper to its end within the bound; its exit code, -1 when it did not end normally.
int runHelper(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment,
              QByteArray* errorOutput = nullptr)
{
    QProcess helper;
    helper.setProcessEnvironment(environment);
    helper.start(program, arguments);
    const bool ended = helper.waitForFinished(kProgramBound);
    if (!ended) {
        helper.kill();
        helper.waitForFinished(kProgramBound);
    }
    if (errorOutput) *errorOutput = helper.readAllStandardError();
    return ended && helper.exitStatus() == QProcess::NormalExit ? helper.exitCode() : -1;
}

// xdotool's search waits until a window of that title exists, then until it is mapped (the
// start-up shows it last). A search that meets a window closing under it (the splash) fails with
// an X error: it is asked again.
bool waitForMainWindow(const QString& xdotool, const QProcessEnvironment& environment, QProcess& program,
                       QByteArray& errors)
{
    const QString title = QStringLiteral("^Default Sector - Orvalis Monitor$");
    const QDeadlineTimer deadline(kProgramBound);
    for (const bool mapped : {false, true}) {
        QStringList arguments = {QStringLiteral("search")};
        arguments << (mapped ? QStringLiteral("--onlyvisible") : QStringLiteral("--sync"));
        arguments << QStringLiteral("--name") << title;
        while (runHelper(xdotool, arguments, environment, &errors) != 0) {
            if (deadline.hasExpired() || program.waitForFinished(200)) return false;
        }
    }
    return true;
}

bool isOneColour(const QImage& image)
{
    if (image.isNull()) return true;
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != first) return false;
    return true;
}

TEST(WindowRunTest, ShowsTheMainWindowOnARealDisplayAndEndsOnTheRequestToEnd)
{
    const QString server = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (server.isEmpty()) GTEST_SKIP() << "Xvfb is not installed (scripts/setup installs it)";
    const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    ASSERT_FALSE(xdotool.isEmpty()) << "xdotool is not installed (scripts/setup)";
    VirtualDisplay display;
    QString error;
    ASSERT_TRUE(display.Start(server, error)) << error.toStdString();
    ASSERT_TRUE(apptest::prepareRunFolder());
    const QProcessEnvironment environment = onDisplay(apptest::runEnvironment(), display.name);

    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(apptest::programPath(), {});
    ASSERT_TRUE(program.waitForStarted(kProgramBound));
    QByteArray searchErrors;
    ASSERT_TRUE(waitForMainWindow(xdotool, environment, program, searchErrors))
        << "no main window: " << searchErrors.toStdString() << program.readAllStandardError().toStdString();
    EXPECT_FALSE(testsupport::readFile(apptest::runSettingsFile()).contains("LanguageID"))
        << "only the shut-down writes it";

    // The window is mapped before it paints: the screen is taken again until it shows something.
    const QString picture = testsupport::artifactFolder() + QStringLiteral("/RealMainWindow.png");
    QImage screen;
    const QDeadlineTimer deadline(kProgramBound);
    do {
        QFile::remove(picture);
        QByteArray grabErrors;
        ASSERT_EQ(runHelper(QStringLiteral(ORVALIS_SCREENGRAB), {picture}, environment, &grabErrors), 0)
            << grabErrors.toStdString();
        screen.load(picture);
    } while (isOneColour(screen) && !deadline.hasExpired() && !program.waitForFinished(200));
    EXPECT_FALSE(screen.isNull());
    EXPECT_FALSE(isOneColour(screen)) << "the screen shows one colour";

    ASSERT_EQ(program.state(), QProcess::Running) << program.readAllStandardError().toStdString();
    ::kill(pid_t(program.processId()), SIGTERM);
    ASSERT_TRUE(program.waitForFinished(kProgramBound)) << "the program did not end";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << program.readAllStandardError().toStdString();
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_TRUE(testsupport::readFile(apptest::runSettingsFile()).contains("LanguageID"))
        << "the shut-down did not run";
}

} // namespace

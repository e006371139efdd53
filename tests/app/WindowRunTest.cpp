// The built program in a real window: on a virtual X display of its own (Xvfb), on the demo
// network of a folder laid out by the run script, walked as a newcomer would with xdotool. No
// error window appears while it starts (the field's alarms come in alarm windows, which are closed
// as they come); the first gateway is selected and the main window taken, then Data Management:
// "Show devices", the first pulse meter selected by a click on its view and queried, the panel
// taken after the read, then "Report graph" and its window taken. The pictures go to the artifact
// folder, and to ORVALIS_SCREENSHOT_DIR when set (scripts/screenshots: the README's). The
// desktop's request to end (SIGTERM) then ends it normally and its shut-down writes the language
// id; the reading the query stored is the index the field gave at its instant. The delivered
// database starts so too, with no error window and no alarm window. Under a window manager
// (openbox, started and stopped by the test) the main window's frame fills the work area at three
// screen sizes, at a scale factor of 1.5 and with the manager started after the window shows.
// Chosen in French on a system left in English, the
// program under the window manager shows the first gateway's properties, which are taken. On a
// screen of 1280 x 720 the results graph and the real-time graph, shown before the manager frames
// them, fit the work area, and Esc closes them.
#include "ProgramRun.h"

#include "support/BuildPaths.h"
#include "support/TestArtifacts.h"
#include "support/TestEnvironment.h"

#include "core/mdlRegistryFunctions.h"
#include "drivers/RadioField.h"

#include <QDeadlineTimer>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSize>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>

namespace {

using apptest::kProgramBound;

// Where the clicks go in the main window (1280 x 1024 on the virtual display): the first gateway
// of the network tree, and the check box of the first pulse meter's view in Data Management.
constexpr int kGatewayX = 164;
constexpr int kGatewayY = 171;
constexpr int kFirstViewX = 72;
constexpr int kFirstViewY = 281;
// In the graph window: the "From" date (its month, the day one Tab further), and "Refresh"; the
// days of readings stored.
constexpr int kFromDayX = 66;
constexpr int kFromDayY = 42;
constexpr int kRefreshX = 457;
constexpr int kRefreshY = 70;
constexpr int kStoredDays = 4;
// In Data Management at 1280 x 720 under the window manager: the pulse meters' "Start query" and
// "Real-time graph" buttons.
constexpr int kStartQueryX = 110;
constexpr int kStartQueryY = 159;
constexpr int kRealTimeGraphX = 390;
constexpr int kRealTimeGraphY = 159;
// How long a window's picture may keep changing before it is taken anyway (a blinking caret may
// never let it settle). Every wait for a condition has the program's bound.
constexpr int kSettleBound = 10000;
constexpr int kManagerAttempts = 3;
// The first pulse meter of the demo network, as its panel lists it.
const QString kFirstPulseMeter = QStringLiteral("00162A100001");
const QString kStoredForm = QStringLiteral("yyyy-MM-dd HH:mm:ss");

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
    bool Start(const QString& server, QString& error, const QSize& size = QSize(1280, 1024))
    {
        const QString screen = QStringLiteral("%1x%2x24").arg(size.width()).arg(size.height());
        m_server.start(server,
                       {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                        QStringLiteral("0"), screen, QStringLiteral("-nolisten"), QStringLiteral("tcp")});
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

// A window manager on the display, ended with the object: openbox, with its own settings and
// none of the user's.
class WindowManager
{
public:
    ~WindowManager() { Stop(); }

    // Ended; the windows it framed are left on the display, unframed.
    void Stop()
    {
        if (m_manager.state() == QProcess::NotRunning) return;
        m_manager.terminate();
        if (!m_manager.waitForFinished(kProgramBound)) m_manager.kill();
        m_manager.waitForFinished(kProgramBound);
    }

    // Started, and running once the display names it as its window manager and has its work
    // area.
    bool Start(const QString& manager, const QProcessEnvironment& environment, QString& error);

private:
    bool TakesDisplay(const QString& manager, const QProcessEnvironment& environment, QString& error);

    QProcess m_manager;
};

QProcessEnvironment onDisplay(QProcessEnvironment environment, const QString& display)
{
    environment.insert(QStringLiteral("DISPLAY"), display);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    return environment;
}

// Runs a helper to its end within the bound; its exit code, -1 when it did not end normally.
int runHelper(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment,
              QByteArray* errorOutput = nullptr, QByteArray* output = nullptr)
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
    if (output) *output = helper.readAllStandardOutput();
    return ended && helper.exitStatus() == QProcess::NormalExit ? helper.exitCode() : -1;
}

bool WindowManager::Start(const QString& manager, const QProcessEnvironment& environment, QString& error)
{
    QProcessEnvironment own = environment;
    own.insert(QStringLiteral("HOME"), testsupport::tempDir());
    own.insert(QStringLiteral("XDG_CONFIG_HOME"), testsupport::tempDir() + QStringLiteral("/config"));
    m_manager.setProcessEnvironment(own);
    // A manager started on a display that has only just opened may end at once, saying nothing: it
    // is started again, a few times.
    for (int attempt = 0; attempt < kManagerAttempts; ++attempt) {
        if (TakesDisplay(manager, environment, error)) return true;
        if (m_manager.state() != QProcess::NotRunning) return false;
    }
    return false;
}

bool WindowManager::TakesDisplay(const QString& manager, const QProcessEnvironment& environment,
                                 QString& error)
{
    m_manager.start(manager, {});
    if (!m_manager.waitForStarted(kProgramBound)) {
        error = QStringLiteral("the window manager did not start");
        return false;
    }
    const QDeadlineTimer deadline(kProgramBound);
    QByteArray answer;
    while (!deadline.hasExpired() && m_manager.state() == QProcess::Running) {
        answer.clear();
        // The manager names itself first and sets the work area after.
        if (runHelper(QStringLiteral("xprop"),
                      {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK"),
                       QStringLiteral("_NET_WORKAREA")},
                      environment, nullptr, &answer) == 0 &&
            answer.contains("window id") && answer.contains("_NET_WORKAREA(CARDINAL)"))
            return true;
        m_manager.waitForFinished(100);
    }
    QString ended;
    if (m_manager.state() == QProcess::NotRunning)
        ended = m_manager.exitStatus() == QProcess::NormalExit
                    ? QStringLiteral(" (it ended with code %1)").arg(m_manager.exitCode())
                    : QStringLiteral(" (it crashed)");
    error = QStringLiteral("the window manager did not take the display") + ended + QStringLiteral(": ") +
            QString::fromLocal8Bit(m_manager.readAllStandardError());
    return false;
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

struct Window
{
    QString id;
    QString title;
};

// The windows mapped on the display, with their titles.
QList<Window> visibleWindows(const QString& xdotool, const QProcessEnvironment& environment)
{
    QList<Window> windows;
    QByteArray ids;
    runHelper(xdotool,
              {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
               QStringLiteral(".")},
              environment, nullptr, &ids);
    for (const QByteArray& id : ids.split('\n')) {
        if (id.trimmed().isEmpty()) continue;
        QByteArray title;
        runHelper(xdotool, {QStringLiteral("getwindowname"), QString::fromLatin1(id.trimmed())}, environment,
                  nullptr, &title);
        windows.append({QString::fromLatin1(id.trimmed()), QString::fromUtf8(title).trimmed()});
    }
    return windows;
}

// The error window's titles: "Error", or "3 errors..." for several.
bool isErrorWindow(const QString& title)
{
    static const QRegularExpression error(QStringLiteral("^(Error|\\d+ errors\\.\\.\\.)$"),
                                          QRegularExpression::CaseInsensitiveOption);
    return error.match(title.trimmed()).hasMatch();
}

int xdo(const QString& xdotool, const QProcessEnvironment& environment, const QStringList& arguments)
{
    return runHelper(xdotool, arguments, environment);
}

// The whole screen, as the display shows it.
QImage screenPicture(const QProcessEnvironment& environment)
{
    const QString file = testsupport::tempDir() + QStringLiteral("/screen.png");
    QFile::remove(file);
    runHelper(testsupport::screenGrabPath(), {file}, environment);
    return QImage(file);
}

// The numbers after the "=" of an xprop answer ("NAME(CARDINAL) = 1, 1, 20, 5").
QList<int> propertyNumbers(const QByteArray& answer)
{
    QList<int> numbers;
    const qsizetype equals = answer.indexOf('=');
    if (equals < 0) return numbers;
    for (const QByteArray& part : answer.mid(equals + 1).split(','))
        numbers.append(part.trimmed().toInt());
    return numbers;
}

// The work area the window manager gives (its first desktop's); empty when it gives none.
QRect workArea(const QProcessEnvironment& environment)
{
    QByteArray answer;
    runHelper(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_WORKAREA")},
              environment, nullptr, &answer);
    const QList<int> numbers = propertyNumbers(answer);
    return numbers.size() >= 4 ? QRect(numbers[0], numbers[1], numbers[2], numbers[3]) : QRect();
}

// The window's client area where xwininfo places it; empty when it cannot be had.
QRect clientOf(const QProcessEnvironment& environment, const QString& id)
{
    QByteArray info;
    if (runHelper(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id}, environment, nullptr, &info) != 0)
        return QRect();
    QHash<QByteArray, int> values;
    for (const QByteArray& line : info.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0) values.insert(line.left(colon).trimmed(), line.mid(colon + 1).trimmed().toInt());
    }
    if (!values.contains("Width")) return QRect();
    return QRect(values.value("Absolute upper-left X"), values.value("Absolute upper-left Y"),
                 values.value("Width"), values.value("Height"));
}

// The window's frame, title bar included: its client area grown by the frame the window manager
// says it drew around it (left, right, top, bottom). Empty when either cannot be had.
QRect frameOf(const QProcessEnvironment& environment, const QString& id)
{
    QByteArray extents;
    const QRect client = clientOf(environment, id);
    if (!client.isValid() ||
        runHelper(QStringLiteral("xprop"), {QStringLiteral("-id"), id, QStringLiteral("_NET_FRAME_EXTENTS")},
                  environment, nullptr, &extents) != 0)
        return QRect();
    const QList<int> frame = propertyNumbers(extents);
    if (frame.size() != 4) return QRect();
    return client.adjusted(-frame[0], -frame[2], frame[1], frame[3]);
}

// The window's client area on the screen's origin, once it comes there within the bound.
bool atOrigin(const QProcessEnvironment& environment, const QString& id)
{
    const QDeadlineTimer deadline(kProgramBound);
    while (!deadline.hasExpired()) {
        const QRect client = clientOf(environment, id);
        if (client.isValid() && client.topLeft() == QPoint(0, 0)) return true;
        QThread::msleep(100);
    }
    return false;
}

// Each edge of the frame on the work area's, within the pixels a scaled size may round to.
bool fills(const QRect& frame, const QRect& area, int slack)
{
    return frame.isValid() && qAbs(frame.left() - area.left()) <= slack &&
           qAbs(frame.top() - area.top()) <= slack && qAbs(frame.right() - area.right()) <= slack &&
           qAbs(frame.bottom() - area.bottom()) <= slack;
}

// The screen cut to the window, or the whole screen when its place cannot be had.
QImage windowPicture(const QString& xdotool, const QProcessEnvironment& environment, const QString& id)
{
    const QString file = testsupport::tempDir() + QStringLiteral("/screen.png");
    QFile::remove(file);
    runHelper(testsupport::screenGrabPath(), {file}, environment);
    const QImage screen(file);
    QByteArray shell;
    runHelper(xdotool, {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), id}, environment,
              nullptr, &shell);
    QHash<QString, int> geometry;
    for (const QByteArray& line : shell.split('\n')) {
        const QList<QByteArray> pair = line.split('=');
        if (pair.size() == 2) geometry.insert(QString::fromLatin1(pair.at(0)), pair.at(1).trimmed().toInt());
    }
    const QRect place(geometry.value(QStringLiteral("X")), geometry.value(QStringLiteral("Y")),
                      geometry.value(QStringLiteral("WIDTH")), geometry.value(QStringLiteral("HEIGHT")));
    return place.isValid() && screen.rect().contains(place) ? screen.copy(place) : screen;
}

// The window's picture once two taken a moment apart agree, starting from last; when the bound
// passes first (a blinking caret may never let two agree), the last one taken.
QImage settledPicture(const QString& xdotool, const QProcessEnvironment& environment, const QString& id,
                      QImage last = QImage())
{
    if (last.isNull()) last = windowPicture(xdotool, environment, id);
    const QDeadlineTimer deadline(kSettleBound);
    while (!deadline.hasExpired()) {
        QThread::msleep(250);
        QImage next = windowPicture(xdotool, environment, id);
        if (next == last) return next;
        last = std::move(next);
    }
    return last;
}

// The window's settled picture after the action has changed what it shows (or after the bound,
// when nothing changes).
QImage pictureAfter(const QString& xdotool, const QProcessEnvironment& environment, const QString& id,
                    const std::function<void()>& action)
{
    const QImage before = windowPicture(xdotool, environment, id);
    action();
    const QDeadlineTimer deadline(kProgramBound);
    QImage now = windowPicture(xdotool, environment, id);
    while (now == before && !deadline.hasExpired()) {
        QThread::msleep(100);
        now = windowPicture(xdotool, environment, id);
    }
    return settledPicture(xdotool, environment, id, now);
}

enum class Readme { Shows, DoesNotShow };

// Into the artifact folder, and into the README's folder when one is given and the README shows
// the picture.
void savePicture(const QImage& picture, const QString& name, Readme readme = Readme::Shows)
{
    EXPECT_FALSE(isOneColour(picture)) << name.toStdString() << " shows one colour";
    EXPECT_TRUE(
        picture.save(testsupport::artifactFolder() + QLatin1Char('/') + name + QStringLiteral(".png")));
    const QString docs = qEnvironmentVariable("ORVALIS_SCREENSHOT_DIR");
    if (!docs.isEmpty() && readme == Readme::Shows) {
        QDir().mkpath(docs);
        EXPECT_TRUE(picture.save(docs + QLatin1Char('/') + name + QStringLiteral(".png")));
    }
}

// The window of that title once it is mapped; empty when none comes within the bound.
QString waitForWindow(const QString& xdotool, const QProcessEnvironment& environment, const QString& title)
{
    const QDeadlineTimer deadline(kProgramBound);
    while (!deadline.hasExpired()) {
        for (const Window& window : visibleWindows(xdotool, environment))
            if (window.title == title) return window.id;
        QThread::msleep(300);
    }
    return QString();
}

struct StartWatch
{
    QStringList errorWindows;
    int alarms = 0;
};

// The windows the first 15 seconds of a run show, and after them until the alarms awaited have come
// (a loaded machine may start slowly), within the program's bound: the error windows by title, and
// the alarm windows, each closed with Enter as it comes.
StartWatch watchTheStart(const QString& xdotool, const QProcessEnvironment& environment, QProcess& program,
                         int alarmsAwaited = 0)
{
    StartWatch seen;
    const QDeadlineTimer watch(15000);
    const QDeadlineTimer bound(kProgramBound);
    while ((!watch.hasExpired() || (seen.alarms < alarmsAwaited && !bound.hasExpired())) &&
           program.state() == QProcess::Running) {
        for (const Window& window : visibleWindows(xdotool, environment)) {
            if (isErrorWindow(window.title)) seen.errorWindows.append(window.title);
            // The alarm window's title in English and in French.
            if (window.title == QLatin1String("Event") ||
                window.title == QString::fromUtf8("\u00c9v\u00e9nement")) {
                ++seen.alarms;
                xdo(xdotool, environment,
                    {QStringLiteral("windowfocus"), QStringLiteral("--sync"), window.id});
                xdo(xdotool, environment,
                    {QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("Return")});
            }
        }
        program.waitForFinished(300);
    }
    return seen;
}

// The desktop's request to end, and the normal end it gives.
void endOnRequest(QProcess& program)
{
    ASSERT_EQ(program.state(), QProcess::Running) << program.readAllStandardError().toStdString();
    ::kill(pid_t(program.processId()), SIGTERM);
    ASSERT_TRUE(program.waitForFinished(kProgramBound)) << "the program did not end";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << program.readAllStandardError().toStdString();
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
}

struct Reading
{
    QDateTime when;
    QString value;
};

// The newest reading of a meter in the database file.
Reading lastReading(const QString& file, const QString& address, const QString& input)
{
    const QString connection = QStringLiteral("window-run-check");
    Reading reading;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(file);
        EXPECT_TRUE(db.open());
        QSqlQuery query(db);
        EXPECT_TRUE(query.exec(
            QStringLiteral(
                "SELECT LRS_DATE_CRE, RES_VALEUR FROM RESULTATS INNER JOIN LISTES_DE_RESULTATS ON "
                "RES_LRS_ID = LRS_ID INNER JOIN EQUIPEMENTS ON LRS_ID_EQUIPEMENT = EQP_ID WHERE "
                "EQP_ADRESSE_RADIO = '%1' AND LRS_INDEX_MATERIEL = '%2' ORDER BY LRS_DATE_CRE DESC "
                "LIMIT 1")
                .arg(address, input)));
        if (query.next())
            reading = {QDateTime::fromString(query.value(0).toString(), kStoredForm),
                       query.value(1).toString()};
    }
    QSqlDatabase::removeDatabase(connection);
    return reading;
}

// The program started on a virtual display of its own, from a folder laid out by the run script,
// until its main window is mapped.
class WindowRunTest : public ::testing::Test
{
protected:
    void Launch(bool delivered)
    {
        const QString server = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (server.isEmpty()) GTEST_SKIP() << "Xvfb is not installed (scripts/setup installs it)";
        xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
        ASSERT_FALSE(xdotool.isEmpty()) << "xdotool is not installed (scripts/setup)";
        QString error;
        ASSERT_TRUE(display.Start(server, error)) << error.toStdString();
        ASSERT_TRUE(apptest::prepareRunFolder(delivered));
        environment = onDisplay(apptest::runEnvironment(), display.name);
        StartProgram();
    }
    // The program started in the environment until its main window is mapped.
    void StartProgram()
    {
        program.setProcessEnvironment(environment);
        program.start(apptest::programPath(), {});
        ASSERT_TRUE(program.waitForStarted(kProgramBound));
        QByteArray searchErrors;
        ASSERT_TRUE(waitForMainWindow(xdotool, environment, program, searchErrors))
            << "no main window: " << searchErrors.toStdString()
            << program.readAllStandardError().toStdString();
    }
    // The main window's id among the windows shown; empty when none.
    QString MainWindowId() const
    {
        for (const Window& window : visibleWindows(xdotool, environment))
            if (window.title == QLatin1String("Default Sector - Orvalis Monitor")) return window.id;
        return QString();
    }
    bool Launched() const { return !IsSkipped() && !HasFailure(); }
    // The virtual display's server (none: the test is skipped), xdotool and the window manager.
    void FindWindowManagerTools(QString& server, QString& manager)
    {
        server = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (server.isEmpty()) GTEST_SKIP() << "Xvfb is not installed (scripts/setup installs it)";
        xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
        manager = QStandardPaths::findExecutable(QStringLiteral("openbox"));
        ASSERT_FALSE(xdotool.isEmpty()) << "xdotool is not installed (scripts/setup)";
        ASSERT_FALSE(manager.isEmpty()) << "openbox is not installed (scripts/setup)";
    }
    // Those tools with the two that read where the manager put a window's frame.
    void FindFrameTools(QString& server, QString& manager)
    {
        FindWindowManagerTools(server, manager);
        if (!Launched()) return;
        for (const char* tool : {"xwininfo", "xprop"})
            ASSERT_FALSE(QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
                << tool << " is not installed (scripts/setup)";
    }

    QString xdotool;
    VirtualDisplay display;
    QProcessEnvironment environment;
    QProcess program;
};

TEST_F(WindowRunTest, ANewcomerOpensTheDemoNetworkAndItsPulseMetersAndEndsOnTheRequestToEnd)
{
    Launch(false);
    if (!Launched()) return;
    EXPECT_FALSE(testsupport::readFile(apptest::runSettingsFile()).contains("LanguageID"))
        << "only the shut-down writes it";
    const QString main = MainWindowId();
    ASSERT_FALSE(main.isEmpty());

    // The first 15 seconds: no error window; the field's alarms come one by one in alarm windows,
    // each closed as it comes.
    const StartWatch start = watchTheStart(xdotool, environment, program, 1);
    EXPECT_TRUE(start.errorWindows.isEmpty()) << start.errorWindows.join(QStringLiteral(", ")).toStdString();
    EXPECT_GE(start.alarms, 1) << "no alarm window";
    ASSERT_EQ(program.state(), QProcess::Running) << program.readAllStandardError().toStdString();
    // The first gateway selected: its end modules in the list.
    const QImage gateway = pictureAfter(xdotool, environment, main, [&] {
        xdo(xdotool, environment,
            {QStringLiteral("mousemove"), QStringLiteral("--window"), main, QString::number(kGatewayX),
             QString::number(kGatewayY), QStringLiteral("click"), QStringLiteral("1")});
    });
    savePicture(gateway, QStringLiteral("first-steps-main-window"));

    // Data Management (the fourth mode), "Show devices", the first pulse meter selected by a click
    // on its view and queried.
    xdo(xdotool, environment, {QStringLiteral("windowfocus"), QStringLiteral("--sync"), main});
    pictureAfter(xdotool, environment, main, [&] {
        for (int i = 0; i < 3; ++i)
            xdo(xdotool, environment, {QStringLiteral("key"), QStringLiteral("ctrl+Tab")});
    });
    pictureAfter(xdotool, environment, main, [&] {
        xdo(xdotool, environment, {QStringLiteral("key"), QStringLiteral("alt+d")});
    });
    // The first pulse meter selected by a click on its view's check box.
    pictureAfter(xdotool, environment, main, [&] {
        xdo(xdotool, environment,
            {QStringLiteral("mousemove"), QStringLiteral("--window"), main, QString::number(kFirstViewX),
             QString::number(kFirstViewY), QStringLiteral("click"), QStringLiteral("1")});
    });
    // "Query selected end-point(s)": the module read from the field, its index shown.
    const QDateTime queried = QDateTime::currentDateTime().addSecs(-1);
    xdo(xdotool, environment, {QStringLiteral("key"), QStringLiteral("alt+q")});
    // The read is over once its reading is stored (or the bound passes: the checks below say why).
    const QDeadlineTimer readBound(kProgramBound);
    while (!readBound.hasExpired() &&
           !(lastReading(apptest::runDatabaseFile(), kFirstPulseMeter, QStringLiteral("A")).when >=
             queried.addSecs(-1)))
        QThread::msleep(250);
    const QImage queriedPicture = settledPicture(xdotool, environment, main);
    for (const Window& window : visibleWindows(xdotool, environment))
        EXPECT_FALSE(isErrorWindow(window.title)) << window.title.toStdString();
    savePicture(queriedPicture, QStringLiteral("first-steps-data-management"));

    // "Report graph": the selected meter's curves over the stored days.
    xdo(xdotool, environment, {QStringLiteral("key"), QStringLiteral("alt+g")});
    const QString graph = waitForWindow(xdotool, environment, QStringLiteral("Graph"));
    ASSERT_FALSE(graph.isEmpty()) << "no graph window";
    // It opens on the day of today: the day of its start moved back over the stored days, then
    // "Refresh".
    settledPicture(xdotool, environment, graph);
    xdo(xdotool, environment,
        {QStringLiteral("mousemove"), QStringLiteral("--window"), graph, QString::number(kFromDayX),
         QString::number(kFromDayY), QStringLiteral("click"), QStringLiteral("1")});
    xdo(xdotool, environment, {QStringLiteral("key"), QStringLiteral("Tab")});
    for (int day = 0; day < kStoredDays; ++day)
        xdo(xdotool, environment, {QStringLiteral("key"), QStringLiteral("Down")});
    const QImage refreshed = pictureAfter(xdotool, environment, graph, [&] {
        xdo(xdotool, environment,
            {QStringLiteral("mousemove"), QStringLiteral("--window"), graph, QString::number(kRefreshX),
             QString::number(kRefreshY), QStringLiteral("click"), QStringLiteral("1")});
    });
    savePicture(refreshed, QStringLiteral("first-steps-results-graph"));
    for (const Window& window : visibleWindows(xdotool, environment))
        EXPECT_FALSE(isErrorWindow(window.title)) << window.title.toStdString();

    endOnRequest(program);
    if (HasFatalFailure()) return;
    EXPECT_TRUE(testsupport::readFile(apptest::runSettingsFile()).contains("LanguageID"))
        << "the shut-down did not run";

    // The query stored the index the field gave then (it grows by one every minute or two: on a
    // loaded machine the read and the stored time can lie a second or two apart either way).
    const Reading stored = lastReading(apptest::runDatabaseFile(), kFirstPulseMeter, QStringLiteral("A"));
    ASSERT_TRUE(stored.when.isValid()) << "no reading stored";
    EXPECT_GE(stored.when, queried.addSecs(-1)) << "no reading of the query";
    drivers::RadioField field;
    field.SetFile(testsupport::sourceDir() + QStringLiteral("/data/field/demo-field.xml"));
    QString problem;
    ASSERT_TRUE(field.Load(problem)) << problem.toStdString();
    QStringList given;
    for (int second = -2; second <= 2; ++second) {
        testsupport::clock().setNow(stored.when.addSecs(second));
        given.append(field.Held(kFirstPulseMeter, QStringLiteral("IndexA")));
    }
    EXPECT_TRUE(given.contains(stored.value)) << stored.value.toStdString() << " stored, the field gave "
                                              << given.join(QStringLiteral(" or ")).toStdString();
}

// The delivered database, as a first installation has it: it holds none of the field's end
// modules, and the start shows neither an error window nor an alarm window.
TEST_F(WindowRunTest, ANewcomerStartsTheDeliveredDatabaseWithoutAnErrorWindow)
{
    Launch(true);
    if (!Launched()) return;
    const StartWatch start = watchTheStart(xdotool, environment, program);
    EXPECT_TRUE(start.errorWindows.isEmpty()) << start.errorWindows.join(QStringLiteral(", ")).toStdString();
    EXPECT_EQ(start.alarms, 0);
    for (const Window& window : visibleWindows(xdotool, environment))
        if (window.title == QLatin1String("Default Sector - Orvalis Monitor"))
            savePicture(windowPicture(xdotool, environment, window.id),
                        QStringLiteral("delivered-first-start"));
    endOnRequest(program);
}

// Under a window manager, which draws its frame around the window only once it shows it, the main
// window's frame, title bar included, fills the work area at each screen size, at a scale factor
// of 1.5 within the pixel that a scaled size rounds to, and with a manager started only once the
// window is shown. The delivered database starts without alarm windows.
TEST_F(WindowRunTest, UnderAWindowManagerTheMainWindowsFrameFillsTheWorkArea)
{
    QString server;
    QString manager;
    FindFrameTools(server, manager);
    if (!Launched()) return;
    ASSERT_TRUE(apptest::prepareRunFolder(true));
    struct Screen
    {
        QSize size;
        const char* scale; // QT_SCALE_FACTOR; none when empty
        int slack;         // the pixels an edge may lie off
        bool lateFrame;    // the manager started only once the window is shown
    };
    const Screen screens[] = {
        {{1600, 1000}, "", 0, false},    {{1280, 800}, "", 0, false}, {{1024, 768}, "", 0, false},
        {{1600, 1000}, "1.5", 2, false}, {{1280, 800}, "", 0, true},
    };
    for (const Screen& screen : screens) {
        const QString name =
            QStringLiteral("work-area-%1x%2%3")
                .arg(screen.size.width())
                .arg(screen.size.height())
                .arg(*screen.scale ? QStringLiteral("-scale-") + QLatin1String(screen.scale) : QString())
                .append(screen.lateFrame ? QStringLiteral("-late-frame") : QString());
        SCOPED_TRACE(name.toStdString());
        VirtualDisplay display;
        QString error;
        ASSERT_TRUE(display.Start(server, error, screen.size)) << error.toStdString();
        QProcessEnvironment environment = onDisplay(apptest::runEnvironment(), display.name);
        environment.remove(QStringLiteral("QT_SCALE_FACTOR"));
        if (*screen.scale) environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QLatin1String(screen.scale));
        WindowManager windowManager;
        if (!screen.lateFrame) {
            ASSERT_TRUE(windowManager.Start(manager, environment, error)) << error.toStdString();
        }

        QProcess started;
        started.setProcessEnvironment(environment);
        started.start(apptest::programPath(), {});
        ASSERT_TRUE(started.waitForStarted(kProgramBound));
        QByteArray searchErrors;
        ASSERT_TRUE(waitForMainWindow(xdotool, environment, started, searchErrors))
            << "no main window: " << searchErrors.toStdString()
            << started.readAllStandardError().toStdString();
        QString main;
        for (const Window& window : visibleWindows(xdotool, environment))
            if (window.title == QLatin1String("Default Sector - Orvalis Monitor")) main = window.id;
        ASSERT_FALSE(main.isEmpty());
        if (screen.lateFrame) {
            ASSERT_TRUE(windowManager.Start(manager, environment, error)) << error.toStdString();
        }
        const QRect area = workArea(environment);
        ASSERT_TRUE(area.isValid());
        // The frame is fitted once the window manager has framed the window: until then it may
        // still have its first size.
        QRect frame = frameOf(environment, main);
        const QDeadlineTimer deadline(kProgramBound);
        while (!fills(frame, area, screen.slack) && !deadline.hasExpired()) {
            QThread::msleep(100);
            frame = frameOf(environment, main);
        }
        EXPECT_TRUE(fills(frame, area, screen.slack))
            << "frame " << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height()
            << " on the work area " << area.width() << "x" << area.height();
        savePicture(screenPicture(environment), name, Readme::DoesNotShow);
        for (const Window& window : visibleWindows(xdotool, environment))
            EXPECT_FALSE(isErrorWindow(window.title)) << window.title.toStdString();
        endOnRequest(started);
        if (HasFatalFailure()) return;
    }
}

// The French module chosen on a system whose locale names no language: under the window manager the
// main window, the first gateway selected, is taken with its property list; the offscreen French
// walk checks the forms of its texts.
TEST_F(WindowRunTest, InFrenchOnAnEnglishSystemTheFirstGatewaysPropertiesAreTaken)
{
    QString server;
    QString manager;
    FindWindowManagerTools(server, manager);
    if (!Launched()) return;
    ASSERT_TRUE(apptest::prepareRunFolder(false));
    {
        // The program's own settings writer, on the run folder's registry.
        const QByteArray kept = qgetenv("ORVALIS_REGISTRY_DIR");
        qputenv("ORVALIS_REGISTRY_DIR", (apptest::runFolder() + QStringLiteral("/registry")).toLocal8Bit());
        const bool saved = mdlRegistryFunctions::SaveSetting(
            QStringLiteral("LanguageID"), QStringLiteral("1036"), QStringLiteral("Settings"));
        qputenv("ORVALIS_REGISTRY_DIR", kept);
        ASSERT_TRUE(saved);
    }
    QString error;
    ASSERT_TRUE(display.Start(server, error)) << error.toStdString();
    environment = onDisplay(apptest::runEnvironment(), display.name);
    environment.remove(QStringLiteral("LC_ALL"));
    environment.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    WindowManager windowManager;
    ASSERT_TRUE(windowManager.Start(manager, environment, error)) << error.toStdString();
    StartProgram();
    if (HasFatalFailure()) return;
    const StartWatch start = watchTheStart(xdotool, environment, program, 1);
    EXPECT_TRUE(start.errorWindows.isEmpty()) << start.errorWindows.join(QStringLiteral(", ")).toStdString();
    EXPECT_GE(start.alarms, 1) << "no alarm window in French";
    const QString main = MainWindowId();
    ASSERT_FALSE(main.isEmpty());
    const QImage gateway = pictureAfter(xdotool, environment, main, [&] {
        xdo(xdotool, environment,
            {QStringLiteral("mousemove"), QStringLiteral("--window"), main, QString::number(kGatewayX),
             QString::number(kGatewayY), QStringLiteral("click"), QStringLiteral("1")});
    });
    savePicture(gateway, QStringLiteral("french-first-gateway"), Readme::DoesNotShow);
    endOnRequest(program);
}

// On a screen of 1280 x 720 under the window manager, the windows designed for 1024 x 768 fit the
// work area, frame included, with the frame come late: the results graph of the first pulse meter,
// which Esc closes, and the real-time graph of the pulse meters' periodic query. The main window
// fills the work area again once framed again.
TEST_F(WindowRunTest, OnA1280x720ScreenTheGraphWindowsFitTheWorkArea)
{
    QString server;
    QString manager;
    FindFrameTools(server, manager);
    if (!Launched()) return;
    ASSERT_TRUE(apptest::prepareRunFolder(false));
    QString error;
    ASSERT_TRUE(display.Start(server, error, QSize(1280, 720))) << error.toStdString();
    environment = onDisplay(apptest::runEnvironment(), display.name);
    WindowManager windowManager;
    ASSERT_TRUE(windowManager.Start(manager, environment, error)) << error.toStdString();
    const QRect area = workArea(environment);
    ASSERT_TRUE(area.isValid());
    StartProgram();
    if (HasFatalFailure()) return;
    const StartWatch start = watchTheStart(xdotool, environment, program);
    EXPECT_TRUE(start.errorWindows.isEmpty()) << start.errorWindows.join(QStringLiteral(", ")).toStdString();
    const QString main = MainWindowId();
    ASSERT_FALSE(main.isEmpty());
    // Framed, the window within the work area; the frame is drawn once the window is shown.
    const auto framedWithin = [&](const QString& id) {
        QRect frame = frameOf(environment, id);
        const QDeadlineTimer deadline(kProgramBound);
        while (!(frame.isValid() && area.contains(frame)) && !deadline.hasExpired()) {
            QThread::msleep(100);
            frame = frameOf(environment, id);
        }
        return frame;
    };
    const auto closed = [&](const QString& title) {
        const QDeadlineTimer deadline(kProgramBound);
        while (!deadline.hasExpired()) {
            bool shown = false;
            for (const Window& window : visibleWindows(xdotool, environment))
                shown = shown || window.title == title;
            if (!shown) return true;
            QThread::msleep(200);
        }
        return false;
    };

    // The window framed within the work area, its picture kept, then closed by Esc.
    const auto fitsAndEscCloses = [&](const QString& window, const QString& title, const QString& picture) {
        const QRect frame = framedWithin(window);
        EXPECT_TRUE(area.contains(frame))
            << title.toStdString() << ": frame " << frame.x() << "," << frame.y() << " " << frame.width()
            << "x" << frame.height() << " on the work area " << area.width() << "x" << area.height();
        savePicture(screenPicture(environment), picture, Readme::DoesNotShow);
        xdo(xdotool, environment, {QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
        xdo(xdotool, environment,
            {QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("Escape")});
        EXPECT_TRUE(closed(title)) << "Esc left " << title.toStdString() << " open";
    };

    // Data Management, "Show devices", the first pulse meter selected by a click on its view.
    xdo(xdotool, environment, {QStringLiteral("windowfocus"), QStringLiteral("--sync"), main});
    pictureAfter(xdotool, environment, main, [&] {
        for (int i = 0; i < 3; ++i)
            xdo(xdotool, environment, {QStringLiteral("key"), QStringLiteral("ctrl+Tab")});
    });
    pictureAfter(xdotool, environment, main, [&] {
        xdo(xdotool, environment, {QStringLiteral("key"), QStringLiteral("alt+d")});
    });
    const QImage selected = pictureAfter(xdotool, environment, main, [&] {
        xdo(xdotool, environment,
            {QStringLiteral("mousemove"), QStringLiteral("--window"), main, QString::number(kFirstViewX),
             QString::number(kFirstViewY), QStringLiteral("click"), QStringLiteral("1")});
    });
    savePicture(selected, QStringLiteral("small-screen-data-management"), Readme::DoesNotShow);

    // The window opened with the window manager ended, which is started again only once the window
    // is shown: its frame comes late, as from a manager slow to frame it. The unframed main window
    // is moved to the screen's origin first and the clicks aimed once it is there.
    const auto openedBeforeItsFrame = [&](const QString& title, const std::function<void()>& open) {
        windowManager.Stop();
        xdo(xdotool, environment,
            {QStringLiteral("windowmove"), main, QStringLiteral("0"), QStringLiteral("0")});
        EXPECT_TRUE(atOrigin(environment, main)) << "the unframed main window is not on the origin";
        open();
        const QString id = waitForWindow(xdotool, environment, title);
        if (!id.isEmpty()) {
            EXPECT_TRUE(windowManager.Start(manager, environment, error)) << error.toStdString();
        }
        return id;
    };
    // Framed again, the main window fills the work area once more.
    const auto mainFramedAgain = [&] {
        QRect frame = frameOf(environment, main);
        const QDeadlineTimer deadline(kProgramBound);
        while (!fills(frame, area, 0) && !deadline.hasExpired()) {
            QThread::msleep(100);
            frame = frameOf(environment, main);
        }
        EXPECT_TRUE(fills(frame, area, 0)) << "main window: frame " << frame.x() << "," << frame.y() << " "
                                           << frame.width() << "x" << frame.height();
    };

    // "Report graph": framed within the work area; Esc closes it.
    const QString graph = openedBeforeItsFrame(QStringLiteral("Graph"), [&] {
        xdo(xdotool, environment, {QStringLiteral("windowfocus"), QStringLiteral("--sync"), main});
        xdo(xdotool, environment, {QStringLiteral("key"), QStringLiteral("alt+g")});
    });
    ASSERT_FALSE(graph.isEmpty()) << "no graph window";
    fitsAndEscCloses(graph, QStringLiteral("Graph"), QStringLiteral("small-screen-results-graph"));
    mainFramedAgain();

    // The pulse meters' periodic query started, then its real-time graph.
    xdo(xdotool, environment, {QStringLiteral("windowfocus"), QStringLiteral("--sync"), main});
    pictureAfter(xdotool, environment, main, [&] {
        xdo(xdotool, environment,
            {QStringLiteral("mousemove"), QStringLiteral("--window"), main, QString::number(kStartQueryX),
             QString::number(kStartQueryY), QStringLiteral("click"), QStringLiteral("1")});
    });
    const QString live = openedBeforeItsFrame(QStringLiteral("Real-time graph"), [&] {
        const QImage polling = pictureAfter(xdotool, environment, main, [&] {
            xdo(xdotool, environment,
                {QStringLiteral("mousemove"), QStringLiteral("--window"), main,
                 QString::number(kRealTimeGraphX), QString::number(kRealTimeGraphY), QStringLiteral("click"),
                 QStringLiteral("1")});
        });
        savePicture(polling, QStringLiteral("small-screen-periodic-query"), Readme::DoesNotShow);
    });
    ASSERT_FALSE(live.isEmpty()) << "no real-time graph window";
    fitsAndEscCloses(live, QStringLiteral("Real-time graph"), QStringLiteral("small-screen-real-time-graph"));
    for (const Window& window : visibleWindows(xdotool, environment))
        EXPECT_FALSE(isErrorWindow(window.title)) << window.title.toStdString();
    endOnRequest(program);
}

} // namespace

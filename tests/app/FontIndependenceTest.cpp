// The main window drawn the same whatever other fonts the machine holds: the program's picture of
// its main window, made in a child run of this test executable, is pixel for pixel the same when
// fontconfig is pointed at an extra folder whose fonts claim the faces the windows are designed
// with ("MS Sans Serif", "Courier New") and are preferred for the generic families, as an extra
// font package could.
#include "AppFixture.h"

#include "support/RadioFieldSupport.h"
#include "support/TestArtifacts.h"
#include "support/TestEnvironment.h"

#include "core/mdlMain.h"
#include "mainwindow/frmParameters.h"
#include "mainwindow/mdlMainStartup.h"
#include "platform/SystemLocale.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QImage>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

const char kPictureVariable[] = "ORVALIS_MAIN_WINDOW_PICTURE";
constexpr int kChildBound = 120000;

// The picture of the main window on the demo network; where the parent asks, or in the artifact
// folder. Beside it, the font families the run had.
class MainWindowPicture : public apptest::AppFixture
{
};

TEST_F(MainWindowPicture, IsDrawnWithTheInstalledFamilies)
{
    platform::pinLocale(QStringLiteral("en_US"));
    frmParameters* frm = startOnDemoField();
    ASSERT_NE(frm, nullptr);
    frm->show();
    QApplication::processEvents();
    const QImage picture = frm->grab().toImage();
    const QString asked = qEnvironmentVariable(kPictureVariable);
    const QString path =
        asked.isEmpty() ? testsupport::artifactFolder() + QStringLiteral("/MainWindowPicture.png") : asked;
    ASSERT_TRUE(picture.save(path, "PNG")) << path.toStdString();
    QFile families(path + QStringLiteral(".families"));
    ASSERT_TRUE(families.open(QIODevice::WriteOnly));
    families.write(QFontDatabase::families().join(QLatin1Char('\n')).toUtf8());
}

// An extra font folder: the serif face renamed to the designed faces and preferred for the generic
// families, behind the machine's own configuration.
QString extraFontConfiguration(const QString& folder)
{
    QDir().mkpath(folder + QStringLiteral("/fonts"));
    const QString serif = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf");
    const QStringList claimed = {QStringLiteral("MS Sans Serif"), QStringLiteral("Courier New"),
                                 QStringLiteral("Courier")};
    QString edits;
    for (int i = 0; i < claimed.size(); ++i) {
        const QString file = folder + QStringLiteral("/fonts/Extra%1.ttf").arg(i);
        if (!QFile::copy(serif, file)) return QString();
        edits += QStringLiteral("<match target=\"scan\"><test name=\"file\"><string>%1</string></test>"
                                "<edit name=\"family\" mode=\"assign\" binding=\"same\"><string>%2</string>"
                                "</edit></match>\n")
                     .arg(file, claimed.at(i));
    }
    const QString configuration =
        QStringLiteral(
            "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
            "<include ignore_missing=\"no\">/etc/fonts/fonts.conf</include>\n"
            "<dir>%1/fonts</dir>\n<cachedir>%1/cache</cachedir>\n%2"
            "<alias binding=\"strong\"><family>sans-serif</family><prefer><family>MS Sans Serif</family>"
            "</prefer></alias>\n"
            "<alias binding=\"strong\"><family>monospace</family><prefer><family>Courier New</family>"
            "</prefer></alias>\n</fontconfig>\n")
            .arg(folder, edits);
    const QString path = folder + QStringLiteral("/fonts.conf");
    testsupport::writeFile(path, configuration.toUtf8());
    return path;
}

// Runs the picture test in a child of this executable; its picture, or a null image.
QImage childPicture(const QString& path, const QString& fontConfiguration)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QLatin1String(kPictureVariable), path);
    if (!fontConfiguration.isEmpty())
        environment.insert(QStringLiteral("FONTCONFIG_FILE"), fontConfiguration);
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=MainWindowPicture.IsDrawnWithTheInstalledFamilies")});
    const bool ended = child.waitForFinished(kChildBound);
    if (!ended) child.kill();
    EXPECT_TRUE(ended && child.exitCode() == 0) << child.readAllStandardOutput().toStdString();
    return QImage(path);
}

TEST(FontIndependence, TheMainWindowIsTheSameWithAnExtraFontFolder)
{
    const QString plain = testsupport::tempDir() + QStringLiteral("/plain.png");
    const QString extra = testsupport::tempDir() + QStringLiteral("/extra.png");
    const QString configuration = extraFontConfiguration(testsupport::tempDir() + QStringLiteral("/extra"));
    ASSERT_FALSE(configuration.isEmpty());

    const QImage withoutExtra = childPicture(plain, QString());
    const QImage withExtra = childPicture(extra, configuration);
    ASSERT_FALSE(withoutExtra.isNull());
    ASSERT_FALSE(withExtra.isNull());
    // The extra folder did reach the child: it knew a family of the designed face's name.
    const QStringList extraFamilies =
        QString::fromUtf8(testsupport::readFile(extra + QStringLiteral(".families")))
            .split(QLatin1Char('\n'));
    const QStringList plainFamilies =
        QString::fromUtf8(testsupport::readFile(plain + QStringLiteral(".families")))
            .split(QLatin1Char('\n'));
    EXPECT_TRUE(extraFamilies.contains(QStringLiteral("MS Sans Serif")));
    EXPECT_FALSE(plainFamilies.contains(QStringLiteral("MS Sans Serif")));
    withExtra.save(testsupport::artifactFolder() + QStringLiteral("/MainWindowWithExtraFonts.png"));
    ASSERT_EQ(withoutExtra.size(), withExtra.size());
    EXPECT_TRUE(withoutExtra == withExtra) << "the extra fonts changed the main window's picture";
}

} // namespace

// The about window as the splash screen and as the about window: the version text, the picture
// from the installation folder, and every way it closes.
#include "support/InstalledSeam.h"
#include "support/TestEnvironment.h"

#include "core/ErrorDisplay.h"
#include "core/colErreurs.h"
#include "core/mdlMain.h"
#include "core/mdlResources.h"
#include "core/ui/ErrorWindowDisplay.h"
#include "core/ui/frmApropos.h"
#include "core/ui/frmDisplayErrors.h"
#include "core/ui/mdlScreenFunctions.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Windows closed by these tests are destroyed through a deferred delete, and with no event loop
// running in the test body nothing would carry it out. The null receiver covers every object with
// such an event pending, so the caller needs no pointer to the window. Call it before expecting a
// QPointer to a closed window to be null.
void releaseClosedWindows()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The picture as the installation delivers it.
bool installPicture()
{
    const QString source = testsupport::sourceDir() + QStringLiteral("/data/Splash-Screen.jpg");
    QDir().mkpath(mdlMain::GetInstallFolder());
    // QFile::copy refuses to overwrite, so a picture left by an earlier test has to go first. The
    // result is ignored because the file may not exist yet.
    QFile::remove(frmApropos::PicturePath());
    return QFile::copy(source, frmApropos::PicturePath());
}

// Gives each test registered language modules and the real picture on disk. The window is reached
// through a static instance that would outlive a test, so TearDown unloads it even when the test
// stopped at a failed assertion.
class AboutWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mdlResources::ResetState();
        // A failed ASSERT here skips the test body, but TearDown still runs, so it must cope with
        // no window having been opened.
        ASSERT_TRUE(testsupport::registerLanguageModules());
        ASSERT_TRUE(installPicture());
    }
    void TearDown() override
    {
        frmApropos::UnloadInstance();
        releaseClosedWindows();
        mdlResources::ResetState();
    }
};

TEST_F(AboutWindowTest, SplashShowsTheVersionOverThePictureOnTop)
{
    vb::Err err;
    ASSERT_TRUE(frmApropos::ShowSplash(&err)) << err.description.toStdString();
    frmApropos* splash = frmApropos::Instance();
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->isVisible());
    EXPECT_FALSE(splash->isModal());
    EXPECT_EQ(splash->parentWidget(), nullptr) << "shown without owner";
    // The divisions give 767 by 363 pixels, which keeps the sample points below, up to (700, 340),
    // inside the window.
    EXPECT_EQ(splash->size(), QSize(11505 / 15, 5445 / 15));
    EXPECT_TRUE(splash->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(splash->windowFlags() & Qt::FramelessWindowHint);

    EXPECT_EQ(splash->lblVersion->text(), mdlMain::GetVersion(true));
    EXPECT_EQ(splash->lblVersion->text(), QStringLiteral("version 4.5.3"));
    // The label starts at (142, 264).
    EXPECT_EQ(splash->lblVersion->pos(), QPoint(2130 / 15, 3960 / 15));

    // The window shows the delivered picture where the label leaves it.
    const QImage shown = splash->grab().toImage();
    const QImage picture(frmApropos::PicturePath());
    ASSERT_FALSE(picture.isNull());
    // Colours are compared at equal coordinates in both images, so the picture must be drawn
    // unscaled from the window's top left corner.
    for (const QPoint& point : {QPoint(20, 20), QPoint(600, 120), QPoint(700, 340)})
        EXPECT_EQ(shown.pixelColor(point), picture.pixelColor(point)) << point.x() << "," << point.y();
}

// Covers three states: window open, window closed but not yet deleted, and window gone. The
// instance is cleared at the first call, while the QPointer stays set until the deferred delete
// runs.
TEST_F(AboutWindowTest, UnloadSplashClosesItOnceAndThenDoesNothing)
{
    ASSERT_TRUE(frmApropos::ShowSplash());
    QPointer<frmApropos> splash = frmApropos::Instance();
    mdlScreenFunctions::UnloadSplash();
    EXPECT_EQ(frmApropos::Instance(), nullptr);
    ASSERT_FALSE(splash.isNull());
    EXPECT_FALSE(splash->isVisible());
    mdlScreenFunctions::UnloadSplash();
    releaseClosedWindows();
    EXPECT_TRUE(splash.isNull());
    mdlScreenFunctions::UnloadSplash();
}

TEST_F(AboutWindowTest, AClickOrAKeyClosesTheSplashOnceItsHandlerHasReturned)
{
    // The lambdas capture nothing, so they convert to plain function pointers.
    struct Case
    {
        const char* what;
        void (*act)(QWidget*);
    };
    const Case cases[] = {
        {"click", [](QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(300, 100)); }},
        {"key", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Space); }},
        {"escape", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); }},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(frmApropos::ShowSplash());
        QPointer<frmApropos> splash = frmApropos::Instance();
        c.act(splash.data());
        EXPECT_EQ(frmApropos::Instance(), nullptr) << c.what;
        // The input reaches the window's handler before act returns. A window deleted directly in
        // that handler would already have nulled the QPointer here.
        ASSERT_FALSE(splash.isNull()) << c.what << ": not deleted inside its own handler";
        EXPECT_FALSE(splash->isVisible()) << c.what;
        releaseClosedWindows();
        EXPECT_TRUE(splash.isNull()) << c.what;
    }
}

TEST_F(AboutWindowTest, TheErrorWindowClosesTheSplashWhenItLoads)
{
    // Declared before the seam, so it is destroyed after it and stays valid for as long as it is
    // installed.
    ErrorWindowDisplay display;
    testsupport::InstalledSeam<ErrorDisplay> installed(&display);
    ASSERT_TRUE(frmApropos::ShowSplash());
    // Starts as true so that the test also fails if the callback never runs.
    bool splashOpenWithTheError = true;
    testsupport::prompts().answerModal([&](QWidget* window) {
        splashOpenWithTheError = frmApropos::Instance() != nullptr;
        // Clicking the button dismisses the error window from inside the callback.
        if (auto* frm = qobject_cast<frmDisplayErrors*>(window)) frm->cmdCancel->click();
        return 0;
    });
    colErreurs errors;
    errors.AddBusiness(QStringLiteral("The database is not open"), QStringLiteral("frmParameters"),
                       QStringLiteral("OpenWindow"));
    core::ShowErrors(errors);
    EXPECT_FALSE(splashOpenWithTheError);
    // The main window's start-up closes it once more: nothing happens.
    mdlScreenFunctions::UnloadSplash();
}

TEST_F(AboutWindowTest, APictureThatCannotBeLoadedFailsTheLoadingAndShowsNothing)
{
    struct Case
    {
        const char* what;
        bool present;
        QByteArray content;
        int number;
    };
    // An absent file must report 53, and a file that exists but holds no image must report 481.
    const Case cases[] = {
        {"missing", false, {}, 53},
        {"not a picture", true, "not a JPEG file", 481},
    };
    for (const Case& c : cases) {
        // SetUp has already installed a good picture, which would make the "missing" case load
        // successfully.
        QFile::remove(frmApropos::PicturePath());
        if (c.present) testsupport::writeFile(frmApropos::PicturePath(), c.content);
        vb::Err err;
        EXPECT_FALSE(frmApropos::ShowSplash(&err)) << c.what;
        EXPECT_EQ(err.number, c.number) << c.what;
        EXPECT_EQ(frmApropos::Instance(), nullptr) << c.what;
        // A fresh object, so the number checked below cannot be left over from ShowSplash.
        vb::Err aboutErr;
        EXPECT_FALSE(frmApropos::ShowAbout(&aboutErr)) << c.what;
        EXPECT_EQ(aboutErr.number, c.number) << c.what;
        EXPECT_TRUE(testsupport::prompts().shown().isEmpty()) << "no window was opened";
    }
}

TEST_F(AboutWindowTest, AboutWindowIsModalAndReleasedAfterTheUserClosesIt)
{
    QPointer<frmApropos> shown;
    testsupport::prompts().answerModal([&](QWidget* window) {
        shown = qobject_cast<frmApropos*>(window);
        if (!shown) return 0;
        EXPECT_EQ(shown->lblVersion->text(), QStringLiteral("version 4.5.3"));
        EXPECT_EQ(frmApropos::Instance(), shown.data());
        // Without this the visibility check after the click would pass even if the click did
        // nothing.
        shown->show();
        QTest::mouseClick(shown.data(), Qt::LeftButton);
        EXPECT_FALSE(shown->isVisible());
        return shown->result();
    });
    vb::Err err;
    EXPECT_TRUE(frmApropos::ShowAbout(&err)) << err.description.toStdString();
    ASSERT_EQ(testsupport::prompts().shown().size(), 1);
    // Also catches a window of another type, for which the callback returns early and leaves the
    // QPointer null, letting the next check pass for the wrong reason.
    EXPECT_EQ(testsupport::prompts().shown().first().text, QStringLiteral("frmApropos"));
    // No releaseClosedWindows call comes before this: ShowAbout itself must have destroyed the
    // window by the time it returns.
    EXPECT_TRUE(shown.isNull());
    EXPECT_EQ(frmApropos::Instance(), nullptr);
}

// No language module is registered in a fresh environment.
TEST(AboutWindowWithoutTextModule, OpensWithTheBareVersionAfterOneMessagePerLookup)
{
    mdlResources::ResetState();
    ASSERT_TRUE(installPicture());
    // Set before ShowSplash because the message boxes appear while the window loads.
    testsupport::prompts().setDefaultMsgBoxAnswer(platform::vbOK);
    ASSERT_TRUE(frmApropos::ShowSplash());
    ASSERT_NE(frmApropos::Instance(), nullptr);
    // The word before the number comes from the language module. Without it "version 4.5.3"
    // shrinks to " 4.5.3", with the separating space kept.
    EXPECT_EQ(frmApropos::Instance()->lblVersion->text(), QStringLiteral(" 4.5.3"));
    // The window's caption, the label's design caption, the version label.
    EXPECT_EQ(testsupport::prompts().messages().size(), 3);
    // This test has no fixture, so it repeats the cleanup itself: close, delete, then reset the
    // resources.
    mdlScreenFunctions::UnloadSplash();
    releaseClosedWindows();
    mdlResources::ResetState();
}

} // namespace

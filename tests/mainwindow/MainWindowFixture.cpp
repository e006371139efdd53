/*
 * Builds a fresh main window for each test and offers helpers that fill its controls, give it an
 * exact client area and save a picture of it. The window is built after the language texts are
 * settled and destroyed before they go. SetUpControls and ShowWithClientArea check with ASSERT_
 * macros, which leave only the helper itself, so a caller that must stop too wraps the call in
 * ASSERT_NO_FATAL_FAILURE.
 */
#include "MainWindowFixture.h"

#include "core/mdlResources.h"
#include "core/ui/mdlScreenFunctions.h"
#include "mainwindow/mdlScreenFunctionsMainWindow.h"
#include "platform/OrderedDictionary.h"

#include <QCoreApplication>
#include <QMenuBar>

#include <ostream>

namespace mainwindowtest {

Place PlaceOf(const QWidget* control)
{
    const controlgeometry::Rect r = controlgeometry::Of(control);
    return {r.Left, r.Top, r.Width, r.Height};
}

void PrintTo(const Place& place, std::ostream* os)
{
    *os << "(" << place.left << ", " << place.top << ") " << place.width << " x " << place.height;
}

void MainWindowTest::SetUp()
{
    if (registerTexts)
        texts = std::make_unique<testsupport::RegisteredTexts>();
    else
        mdlResources::ResetState();
    frm = std::make_unique<frmParameters>();
}

void MainWindowTest::TearDown()
{
    // The window goes first, so the registered texts are still there while it is destroyed.
    frm.reset();
    texts.reset();
}

void MainWindowTest::ShowWithClientArea(int widthTwips, int heightTwips)
{
    // Whole pixels only: 9600 x 7200 twips give 640 x 480. A size that is no multiple of 15 is cut
    // here and then fails the exact checks at the end.
    const int width = widthTwips / 15;
    const int height = heightTwips / 15;
    frm->show();
    // The menu bar takes its height above the client area.
    for (int attempt = 0; attempt < 3; ++attempt) {
        // The menu bar's height can change once events are processed, so it is read again at each
        // attempt until the central widget fits exactly.
        frm->resize(width, height + frm->menuBar()->height());
        QCoreApplication::processEvents();
        if (frm->centralWidget()->size() == QSize(width, height)) break;
    }
    ASSERT_EQ(frm->ScaleWidth(), float(widthTwips));
    ASSERT_EQ(frm->ScaleHeight(), float(heightTwips));
}

bool MainWindowTest::SaveShot(QWidget* window, const QString& name)
{
    window->show();
    QCoreApplication::processEvents();
    const QString path =
        QCoreApplication::applicationDirPath() + QLatin1Char('/') + name + QStringLiteral(".png");
    const bool saved = window->grab().save(path);
    EXPECT_TRUE(saved) << "cannot save " << path.toStdString();
    return saved;
}

void MainWindowTest::UseLanguage(qint32 languageId)
{
    mdlResources::lngLanguageID = languageId;
}

void MainWindowTest::SetUpControls()
{
    platform::OrderedDictionary captions;
    platform::OrderedDictionary toolTips;
    vb::Err err;
    ASSERT_TRUE(mdlScreenFunctions::TranslateForm(frm.get(), captions, toolTips, &err))
        << err.description.toStdString();
    colErreurs errors;
    ASSERT_TRUE(mdlScreenFunctions::InitControlDisplayText(frm.get(), errors))
        << errors.GetString().toStdString();
    ASSERT_TRUE(mdlScreenFunctions::InitControlProperties(frm.get(), errors))
        << errors.GetString().toStdString();
    ASSERT_TRUE(mdlScreenFunctions::InitToolBars(frm.get(), errors)) << errors.GetString().toStdString();
}

} // namespace mainwindowtest

#pragma once
// The main window tests: a window constructed offscreen, the texts of the built language
// modules, the main window's operations as a fake, and a client area of a chosen size in twips.
#include "support/FakeMainWindowOperations.h"
#include "support/RegisteredTexts.h"
#include "support/TestEnvironment.h"

#include "core/colErreurs.h"
#include "mainwindow/ControlGeometry.h"
#include "mainwindow/frmParameters.h"

#include <gtest/gtest.h>

#include <memory>

namespace mainwindowtest {

// A control's place as the pass left it, for comparisons and messages.
struct Place
{
    float left, top, width, height;
    bool operator==(const Place& o) const
    {
        return left == o.left && top == o.top && width == o.width && height == o.height;
    }
};
Place PlaceOf(const QWidget* control);
void PrintTo(const Place& place, std::ostream* os);

class MainWindowTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Shows the window with a client area of that size (twips, 15 a pixel).
    void ShowWithClientArea(int widthTwips, int heightTwips);
    // Lets the window paint and saves it as name.png beside the test executable.
    bool SaveShot(QWidget* window, const QString& name);
    // The user's language: the next text looked up comes from that module.
    static void UseLanguage(qint32 languageId);

    // The set-up a start-up does before the layout: the translator, the texts, the properties and
    // the toolbars (each must succeed).
    void SetUpControls();

    // Set false by a fixture that runs with no language module registered.
    bool registerTexts = true;
    std::unique_ptr<testsupport::RegisteredTexts> texts;
    testsupport::FakeMainWindowOperations ops;
    std::unique_ptr<frmParameters> frm;
};

} // namespace mainwindowtest

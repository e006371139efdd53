// The main window's grids after a language switch on the demo network: every grid the switch
// translates shows the columns a start in that language shows, as wide, in French and back in
// English.
#include "AppFixture.h"

#include "support/TestEnvironment.h"

#include "core/mdlResources.h"
#include "mainwindow/frmParameters.h"
#include "mainwindow/mdlMainStartup.h"
#include "platform/PromptService.h"
#include "platform/ui/FlexGrid.h"

#include <QAction>
#include <QApplication>
#include <QPointer>

#include <gtest/gtest.h>

namespace {

// The grids a switch translates; the two hub grids keep the headers they were laid out with.
const char* const kSwitchedGrids[] = {
    "msgConcentrateurs",    "msgRepeteurs",      "msgFlowMeters", "msgFlowMetersAffectes",
    "msgRepeteursAffectes", "msgInfoEquipement", "msgTester"};

class LanguageSwitchGridsProgramTest : public apptest::AppFixture
{
protected:
    // Each grid's shown columns, "header: width" in column order; a zero-width column is hidden.
    static QMap<QString, QStringList> ShownColumns(frmParameters* frm)
    {
        QMap<QString, QStringList> shown;
        for (const char* name : kSwitchedGrids) {
            auto* grid = frm->findChild<platform::FlexGrid*>(QLatin1String(name));
            if (!grid) {
                ADD_FAILURE() << name << " is missing";
                continue;
            }
            QStringList& columns = shown[QLatin1String(name)];
            for (int c = 0; c < grid->Cols(); ++c)
                if (grid->ColWidth(c) > 0)
                    columns << QStringLiteral("%1: %2").arg(grid->TextMatrix(0, c)).arg(grid->ColWidth(c));
        }
        return shown;
    }

    frmParameters* Start()
    {
        testsupport::prompts().setDefaultMsgBoxAnswer(platform::vbOK);
        mdlMain::Main();
        frmParameters* frm = mdlMain::MainWindow();
        EXPECT_NE(frm, nullptr) << "the start-up ended";
        QApplication::processEvents();
        return frm;
    }

    // The program closed, which keeps its language for the next start, and started again.
    frmParameters* Restart(QPointer<frmParameters> frm)
    {
        frm->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(frm) << "the window is still loaded";
        restart();
        return Start();
    }

    static void Choose(QAction* item)
    {
        testsupport::prompts().answerMsgBox(platform::vbYes);
        item->trigger();
        QApplication::processEvents();
    }

    static void ExpectSame(const QMap<QString, QStringList>& switched,
                           const QMap<QString, QStringList>& started)
    {
        for (const char* name : kSwitchedGrids) {
            SCOPED_TRACE(name);
            EXPECT_EQ(switched.value(QLatin1String(name)).join(" | ").toStdString(),
                      started.value(QLatin1String(name)).join(" | ").toStdString());
        }
    }
};

TEST_F(LanguageSwitchGridsProgramTest, AfterASwitchEveryGridShowsTheColumnsOfAStartInThatLanguage)
{
    writeDemoNetwork();
    ASSERT_FALSE(HasFatalFailure());
    installSeams();
    frmParameters* frm = Start();
    ASSERT_NE(frm, nullptr);

    Choose(frm->mnuToolsFrench);
    ASSERT_EQ(mdlResources::lngLanguageID, 1036);
    const QMap<QString, QStringList> french = ShownColumns(frm);
    frm = Restart(frm);
    ASSERT_NE(frm, nullptr);
    ASSERT_EQ(mdlResources::lngLanguageID, 1036);
    {
        SCOPED_TRACE("French");
        ExpectSame(french, ShownColumns(frm));
    }

    Choose(frm->mnuToolsEnglish);
    ASSERT_EQ(mdlResources::lngLanguageID, 1033);
    const QMap<QString, QStringList> english = ShownColumns(frm);
    frm = Restart(frm);
    ASSERT_NE(frm, nullptr);
    {
        SCOPED_TRACE("English");
        ExpectSame(english, ShownColumns(frm));
    }
    EXPECT_TRUE(display->shown.isEmpty()) << display->descriptions().value(0).join("; ").toStdString();
}

} // namespace

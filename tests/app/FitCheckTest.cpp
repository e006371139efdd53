// The fit check of the program's windows: the main window in its five modes and on every tab, the
// options and about windows, and the property windows that the toolbars' "new" buttons open, each
// in English and in French, on the demo field's network with the delivered fonts. Every text cut
// by its control and every grid header wider than its column is listed (in the artifact folder);
// the check fails on any entry that is not accepted with its reason, and on an accepted one whose
// tool tip does not hold the whole text.
#include "AppFixture.h"

#include "support/RadioFieldSupport.h"
#include "support/TestArtifacts.h"
#include "support/TestEnvironment.h"
#include "support/TextFit.h"

#include "core/mdlMain.h"
#include "core/mdlResources.h"
#include "mainwindow/frmAbout.h"
#include "mainwindow/frmOptions.h"
#include "mainwindow/frmParameters.h"
#include "mainwindow/mdlMainStartup.h"
#include "platform/SystemLocale.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TabbedDialog.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/Twips.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMap>
#include <QTabBar>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

using testsupport::AcceptedCut;
using testsupport::CutText;

// What the check accepts, with the reason: nothing.
const QList<AcceptedCut> kAccepted = {};

class FitCheck : public apptest::AppFixture
{
protected:
    void SetUp() override
    {
        platform::pinLocale(QStringLiteral("en_US"));
        apptest::AppFixture::SetUp();
        if (HasFatalFailure()) return;
        frm = startOnDemoField();
        ASSERT_NE(frm, nullptr);
    }

    void collect(QWidget* window, const QString& name)
    {
        QApplication::processEvents();
        for (const CutText& cut : testsupport::cutTexts(window, name))
            found.insert(cut.where, cut);
    }

    // Every tab of every tab control shown in the window, one after the other.
    void walkTabs(QWidget* window, const QString& name, const QWidget* skip = nullptr, bool pictures = false)
    {
        collect(window, name);
        for (QTabBar* bar : window->findChildren<QTabBar*>()) {
            if (bar == skip || !bar->isVisibleTo(window)) continue;
            const int kept = bar->currentIndex();
            for (int i = 0; i < bar->count(); ++i) {
                if (!bar->isTabEnabled(i)) continue;
                select(bar, i);
                collect(window, name);
                if (pictures)
                    testsupport::saveArtifact(window, QStringLiteral("FitCheck-%1-%2-tab%3-%4")
                                                          .arg(name, bar->objectName())
                                                          .arg(i + 1)
                                                          .arg(language));
            }
            select(bar, kept);
        }
    }

    static void select(QTabBar* bar, int index)
    {
        if (auto* strip = qobject_cast<platform::TabStrip*>(bar))
            strip->SetSelectedItem(index + 1);
        else if (auto* dialog = qobject_cast<QTabWidget*>(bar->parentWidget()))
            dialog->setCurrentIndex(index);
        else
            bar->setCurrentIndex(index);
        QApplication::processEvents();
    }

    void walkMainWindow()
    {
        for (int mode = 1; mode <= frm->tabModeChoice->TabCount(); ++mode) {
            frm->tabModeChoice->SetSelectedItem(mode);
            QApplication::processEvents();
            walkTabs(frm, QStringLiteral("frmParameters"), frm->tabModeChoice);
            testsupport::saveArtifact(
                frm, QStringLiteral("FitCheck-frmParameters-mode%1-%2").arg(mode).arg(language));
        }
        frm->tabModeChoice->SetSelectedItem(1);
        QApplication::processEvents();
    }

    void walkDialog(const QString& name, const std::function<void()>& open)
    {
        bool opened = false;
        testsupport::prompts().answerModal([&](QWidget* window) {
            opened = true;
            window->show();
            testsupport::saveArtifact(window, QStringLiteral("FitCheck-%1-%2").arg(name, language));
            walkTabs(window, name, nullptr, true);
            window->close();
            return 0;
        });
        open();
        if (!opened) {
            testsupport::prompts().clear();
            ADD_FAILURE() << name.toStdString() << " did not open";
        }
    }

    static void doubleClickTopLeft(platform::FlexGrid* grid)
    {
        const QPoint at(twips::ToPixels(grid->ColWidth(0) + grid->ColWidth(1) / 2),
                        twips::ToPixels(grid->RowHeight(0) / 2));
        QWindow* window = grid->window()->windowHandle();
        const QPoint inWindow = grid->viewport()->mapTo(grid->window(), at);
        QTest::mouseMove(window, inWindow + QPoint(1, 1));
        QTest::mouseMove(window, inWindow);
        QTest::mouseDClick(window, Qt::LeftButton, Qt::NoModifier, inWindow);
        QApplication::processEvents();
    }

    void press(platform::Toolbar* toolbar, const char* key)
    {
        platform::ToolbarButton* button = toolbar->Button(QLatin1String(key));
        ASSERT_NE(button, nullptr) << key;
        button->Action()->trigger();
        QApplication::processEvents();
    }

    void walkAll()
    {
        walkMainWindow();
        walkDialog(QStringLiteral("frmOptions"), [] { frmOptions::ShowModal(); });
        walkDialog(QStringLiteral("frmAbout"), [this] { frmAbout::ShowModal(frm); });
        frm->tabEquipmentChoice->SetSelectedItem(1);
        walkDialog(QStringLiteral("frmConcentrateur"),
                   [this] { press(frm->tlbConcentrateurs, "cmdNewConcentrateurs"); });
        walkDialog(QStringLiteral("frmModuleFinal"), [this] { press(frm->tlbFlowMeter, "cmdNewFlowMeter"); });
        walkDialog(QStringLiteral("frmNodarra"), [this] { press(frm->tlbNodarras, "cmdNewNodarra"); });
        walkDialog(QStringLiteral("frmRepeteur"), [this] { press(frm->tlbRepeteurs, "cmdNewRepeteur"); });
        // The column chooser: a double click on the top left cell of the end-point list.
        frm->tabModeChoice->SetSelectedItem(1);
        QApplication::processEvents();
        walkDialog(QStringLiteral("frmFlexGridColumns"),
                   [this] { doubleClickTopLeft(frm->msgFlowMetersAffectes); });
    }

    // The check in the language in force; the entries are kept in the artifact folder.
    void check()
    {
        found.clear();
        walkAll();
        const QList<CutText> all = found.values();
        QFile record(testsupport::artifactFolder() + QStringLiteral("/FitCheck-%1.txt").arg(language));
        if (record.open(QIODevice::WriteOnly | QIODevice::Truncate))
            record.write(testsupport::describeCuts(all).toUtf8());
        const QStringList problems = testsupport::unacceptedCuts(all, kAccepted);
        EXPECT_TRUE(problems.isEmpty()) << language.toStdString() << ":\n"
                                        << problems.join(QLatin1Char('\n')).toStdString();
    }

    void choose(QAction* item)
    {
        testsupport::prompts().answerMsgBox(platform::vbYes);
        item->trigger();
        QApplication::processEvents();
    }

    frmParameters* frm = nullptr;
    QMap<QString, CutText> found;
    QString language = QStringLiteral("English");
};

TEST_F(FitCheck, EveryTextFitsItsControlInEnglishAndInFrench)
{
    check();
    choose(frm->mnuToolsFrench);
    ASSERT_EQ(mdlResources::lngLanguageID, 1036);
    language = QStringLiteral("French");
    check();
    EXPECT_TRUE(display->shown.isEmpty()) << display->descriptions().value(0).join("; ").toStdString();
}

} // namespace

// The fit check of the program's windows: the main window in its five modes and on every tab, the
// options and about windows, the property windows that the toolbars' "new" buttons open, the radio
// address editor, the column chooser and filter, and the windows of the commands (association and
// dissociation, import and export, E2PROM read and write, repeater mode, the synchronization
// wizard, the SDP routing monitor, configuration, device search and synchronization windows),
// each in English and in French, on the demo field's network with the delivered fonts.
// Every text cut by its control and every grid header wider than its column is listed (in the
// artifact folder); the check fails on any entry that is not accepted with its reason, and on an
// accepted one whose tool tip does not hold the whole text.
#include "AppFixture.h"

#include "support/RadioFieldSupport.h"
#include "support/TestArtifacts.h"
#include "support/TestEnvironment.h"
#include "support/TextFit.h"
#include "support/UserInput.h"

#include "core/mdlMain.h"
#include "core/mdlResources.h"
#include "dialogs/frmRepeaterMode.h"
#include "drivers/ModariSDPEvent.h"
#include "drivers/RadioField.h"
#include "interchange/frmImportExportXML.h"
#include "mainwindow/frmAbout.h"
#include "mainwindow/frmOptions.h"
#include "mainwindow/frmParameters.h"
#include "mainwindow/mdlMainStartup.h"
#include "model/clsFlexGrid.h"
#include "model/clsFlexGridColumn.h"
#include "model/colFlexGridColumns.h"
#include "model/colFlexGrids.h"
#include "model/mdlCollectionsFunctions.h"
#include "model/mdlFunctions.h"
#include "network/DeviceChoiceDialog.h"
#include "network/frmParametersTree.h"
#include "platform/SystemLocale.h"
#include "platform/VbTimer.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ImageCombo.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TabbedDialog.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/TreeView.h"
#include "platform/ui/Twips.h"
#include "sync/frmSDPRoutingMonitor.h"
#include "sync/frmSDPSearch.h"
#include "sync/frmSynchronizationSDP.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QMap>
#include <QPushButton>
#include <QTabBar>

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
        sdpEvents = field->PendingSDPEvents();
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

    // more: what else the user shows in the window, walked after its tabs.
    void walkDialog(const QString& name, const std::function<void()>& open,
                    const std::function<void(QWidget*)>& more = {})
    {
        bool opened = false;
        testsupport::prompts().answerModal([&](QWidget* window) {
            opened = true;
            window->show();
            testsupport::saveArtifact(window, QStringLiteral("FitCheck-%1-%2").arg(name, language));
            walkTabs(window, name, nullptr, true);
            if (more) more(window);
            window->close();
            return 0;
        });
        open();
        if (!opened) {
            testsupport::prompts().clear();
            ADD_FAILURE() << name.toStdString() << " did not open";
        }
    }

    // A window that stays open beside the main window: found once the command ran, walked, closed.
    void walkModeless(const QString& name, const std::function<void()>& open,
                      const std::function<QWidget*()>& find)
    {
        open();
        QWidget* window = find();
        if (!window) {
            ADD_FAILURE() << name.toStdString() << " did not open";
            return;
        }
        testsupport::saveArtifact(window, QStringLiteral("FitCheck-%1-%2").arg(name, language));
        walkTabs(window, name, nullptr, true);
        window->close();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static void doubleClickTopLeft(platform::FlexGrid* grid) { testsupport::clickCell(grid, 0, 1, true); }

    // The row of the device of that name, clicked once: it is marked.
    static void mark(platform::FlexGrid* grid, const QString& name)
    {
        const auto descriptor = mdlFunctions::FlexGrids()->Item(grid->objectName());
        const auto column = descriptor ? descriptor->colColumns->Item(QStringLiteral("EQP_NOM")) : nullptr;
        ASSERT_NE(column, nullptr) << grid->objectName().toStdString();
        const int col = column->intPosColumn;
        for (int r = grid->FixedRows(); r < grid->Rows(); ++r)
            if (grid->TextMatrix(r, col) == name) return testsupport::clickCell(grid, r, col);
        ADD_FAILURE() << name.toStdString() << " is not listed in " << grid->objectName().toStdString();
    }

    // The tab of that key chosen, as a click on it does.
    static void showTab(platform::TabStrip* strip, const char* key)
    {
        for (int i = 1; i <= strip->TabCount(); ++i)
            if (strip->TabKey(i) == QLatin1String(key)) {
                strip->SetSelectedItem(i);
                QApplication::processEvents();
                return;
            }
        ADD_FAILURE() << key << " is no tab of " << strip->objectName().toStdString();
    }

    // The node of the device of that name made the tree's active node, as a click on it does.
    void activate(const char* name)
    {
        const QString id = apptest::scalar(
            QStringLiteral("SELECT EQP_ID FROM EQUIPEMENTS WHERE EQP_NOM = '%1'").arg(QLatin1String(name)));
        const platform::TreeNode node =
            frm->treEquipements->Node(mdlCollectionsFunctions::MakeCollectionKey(id.toInt()));
        ASSERT_TRUE(node) << name;
        frmParametersTree::Of(frm)->treEquipements_NodeClick(node);
        QApplication::processEvents();
    }

    // A device choice dialog's end-module list, chosen in its type combo.
    void showEndModules(QWidget* window, const QString& name)
    {
        auto* dialog = qobject_cast<DeviceChoiceDialog*>(window);
        ASSERT_NE(dialog, nullptr) << name.toStdString();
        dialog->cmbEquipementType->setCurrentIndex(
            dialog->cmbEquipementType->ItemIndex(DeviceChoiceDialog::kModulesFinaux) - 1);
        emit dialog->cmbEquipementType->activated(dialog->cmbEquipementType->currentIndex());
        QApplication::processEvents();
        EXPECT_TRUE(dialog->msgFlowMetersGrid->isVisible()) << name.toStdString();
        collect(window, name);
        testsupport::saveArtifact(window, QStringLiteral("FitCheck-%1-endpoints-%2").arg(name, language));
    }

    // The windows of the network page's commands, of the lists' commands and of the concentrator list.
    void walkCommandWindows()
    {
        frm->tabModeChoice->SetSelectedItem(1);
        QApplication::processEvents();
        activate("Gateway North");
        walkDialog(
            QStringLiteral("frmAddRepeteur"), [this] { press(frm->tlbModeNetwork, "cmdAffecRep"); },
            [this](QWidget* window) { showEndModules(window, QStringLiteral("frmAddRepeteur")); });
        walkDialog(
            QStringLiteral("frmRemoveEquipement"), [this] { press(frm->tlbModeNetwork, "cmdDesaffectEqp"); },
            [this](QWidget* window) { showEndModules(window, QStringLiteral("frmRemoveEquipement")); });
        walkModeless(
            QStringLiteral("frmImportExportXML"), [this] { press(frm->tlbModeNetwork, "cmdImportExport"); },
            []() -> QWidget* {
                for (QWidget* window : QApplication::topLevelWidgets())
                    if (qobject_cast<frmImportExportXML*>(window) && window->isVisible()) return window;
                return nullptr;
            });

        showTab(frm->tabModeChoice, "fraModeUpdate");
        showTab(frm->tabEquipmentChoice, "fraConcentrateurs");
        mark(frm->msgConcentrateurs, QStringLiteral("Gateway North"));
        walkDialog(QStringLiteral("frmReadE2Prom"),
                   [this] { press(frm->tlbConcentrateurs, "cmdReadE2prom"); });
        walkDialog(QStringLiteral("frmWriteE2Prom"),
                   [this] { press(frm->tlbConcentrateurs, "cmdWriteE2Prom"); });
        mark(frm->msgConcentrateurs, QStringLiteral("Gateway North"));

        showTab(frm->tabEquipmentChoice, "fraRepeteurs");
        frm->cmbRepConcentrateursList->setCurrentIndex(
            frm->cmbRepConcentrateursList->findText("Gateway South"));
        emit frm->cmbRepConcentrateursList->activated(frm->cmbRepConcentrateursList->currentIndex());
        QApplication::processEvents();
        mark(frm->msgRepeteurs, QStringLiteral("Repeater Tower"));
        walkModeless(
            QStringLiteral("frmRepeaterMode"), [this] { press(frm->tlbRepeteurs, "cmdRepeaterMode"); },
            [this]() -> QWidget* {
                for (frmRepeaterMode* window : frm->findChildren<frmRepeaterMode*>())
                    if (window->isVisible()) return window;
                return nullptr;
            });
        walkDialog(QStringLiteral("frmSDPConfiguration"), [this] { press(frm->tlbRepeteurs, "cmdSDP"); });
        mark(frm->msgRepeteurs, QStringLiteral("Repeater Tower"));
        frm->tabModeChoice->SetSelectedItem(1);
        QApplication::processEvents();
        walkSynchronizationWizard();
        walkSDPWindows();
    }

    // The synchronization wizard in its SDP and manual modes on a repeater of the box concentrator,
    // its node made active.
    void walkSynchronizationWizard()
    {
        activate("Box Plaza");
        frm->treEquipements->expandAll();
        activate("Repeater Arcade");
        walkDialog(
            QStringLiteral("frmSynchronizationWizard-SDP"),
            [this] { press(frm->tlbModeNetwork, "cmdSynchronize"); },
            [](QWidget* window) {
                // the address page's frame within its page, its boxes clear of the frame's right edge
                auto* frame = window->findChild<QWidget*>(QStringLiteral("fraSynchro"));
                ASSERT_NE(frame, nullptr);
                EXPECT_TRUE(frame->parentWidget()->rect().contains(frame->geometry()))
                    << "the frame within its page";
                const QRect inside = frame->rect().adjusted(0, 0, -twips::ToPixels(120), 0);
                for (QWidget* box : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                    EXPECT_TRUE(inside.contains(box->geometry())) << box->objectName().toStdString();
            });
        walkDialog(QStringLiteral("frmSynchronizationWizard-manual"),
                   [this] { press(frm->tlbModeNetwork, "cmdManualSynchronize"); });
    }

    // The SDP routing monitor with the field's events listed, then the device search and SDP
    // synchronization windows, which no command opens.
    void walkSDPWindows()
    {
        if (field->PendingSDPEvents().isEmpty()) // the French walk gets the English walk's rows
            for (const drivers::ModemSDPEvent& event : sdpEvents)
                field->PushSDPEvent(event);
        walkModeless(
            QStringLiteral("frmSDPRoutingMonitor"),
            [this] { press(frm->tlbModeNetwork, "cmdSDPActivation"); },
            []() -> QWidget* {
                for (QWidget* window : QApplication::topLevelWidgets())
                    if (auto* monitor = qobject_cast<frmSDPRoutingMonitor*>(window);
                        monitor && monitor->isVisible()) {
                        monitor->tmrSDPEvents->Tick();
                        QApplication::processEvents();
                        EXPECT_GT(monitor->msfgRoutingMonitor->Rows(), 2) << "the field's events listed";
                        return monitor;
                    }
                return nullptr;
            });
        frmSDPSearch search;
        search.show();
        testsupport::saveArtifact(&search, QStringLiteral("FitCheck-frmSDPSearch-%1").arg(language));
        collect(&search, QStringLiteral("frmSDPSearch"));
        search.close();
        walkDialog(QStringLiteral("frmSynchronizationSDP"), [] {
            frmSynchronizationSDP window;
            bool result = false;
            window.Display(QStringLiteral("Repeater Arcade"), QStringLiteral("00653C000311"), result);
        });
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
        // The radio address editor from the end-module window's "...." button.
        walkDialog(
            QStringLiteral("frmModuleFinal"), [this] { press(frm->tlbFlowMeter, "cmdNewFlowMeter"); },
            [this](QWidget* window) {
                auto* button = window->findChild<QPushButton*>(QStringLiteral("cmdEditAdressRadio"));
                ASSERT_NE(button, nullptr);
                walkDialog(QStringLiteral("frmUpdateAdressRadio"), [button] { button->click(); });
            });
        walkDialog(QStringLiteral("frmNodarra"), [this] { press(frm->tlbNodarras, "cmdNewNodarra"); });
        walkDialog(QStringLiteral("frmRepeteur"), [this] { press(frm->tlbRepeteurs, "cmdNewRepeteur"); });
        // The column chooser: a double click on the top left cell of the end-point list.
        frm->tabModeChoice->SetSelectedItem(1);
        QApplication::processEvents();
        walkDialog(QStringLiteral("frmFlexGridColumns"),
                   [this] { doubleClickTopLeft(frm->msgFlowMetersAffectes); });
        // The column filter: a double click on a column's filter cell.
        walkDialog(QStringLiteral("frmColumnFilter"),
                   [this] { testsupport::clickCell(frm->msgFlowMetersAffectes, 1, 2, true); });
        walkCommandWindows();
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
    QList<drivers::ModemSDPEvent> sdpEvents;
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

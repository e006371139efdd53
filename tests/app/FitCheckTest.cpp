// The fit check of the program's windows: the main window in its five modes and on every tab with
// a gateway active, Data Management with every family's views read, the options and about
// windows, the property windows that the toolbars' "new" buttons open and the end-module window of
// a stored module, the radio address editor, the column chooser and filter, the port and modem
// settings windows, every page of the eight profile editors opened from their Profile buttons, and
// the windows of the commands (association and dissociation, import and export, E2PROM read and
// write, repeater mode, the synchronization wizard and its power-mode window, the SDP routing
// monitor, configuration, device search and synchronization windows) and the results graph, each
// in English and in French, on the demo field's network with the delivered fonts. Every page of
// every tab control is shown, at every depth.
// Every editable list met must be the program's one editable list.
// Every text cut by its control and every grid header wider than its column is listed (in the
// artifact folder); the check fails on any entry that is not accepted with its reason, and on an
// accepted one whose tool tip does not hold the whole text.
// The same walk in French on an English system finds no US date or time, no "True"/"False" and no
// caption of the English module alone in any window, every list's cells, the error details and the
// tester's rows included.
#include "AppFixture.h"

#include "support/RadioFieldSupport.h"
#include "support/TestArtifacts.h"
#include "support/TestEnvironment.h"
#include "support/TextFit.h"
#include "support/UserInput.h"

#include "core/colErreurs.h"
#include "core/mdlMain.h"
#include "core/mdlResources.h"
#include "core/ui/ErrorWindowDisplay.h"
#include "core/ui/frmDisplayErrors.h"
#include "database/mdlDatabaseFunctions.h"
#include "dialogs/frmModuleFinal.h"
#include "dialogs/frmRepeaterMode.h"
#include "drivers/ModariSDPEvent.h"
#include "drivers/RadioField.h"
#include "grids/frmParametersDataManagement.h"
#include "interchange/frmImportExportXML.h"
#include "mainwindow/DataManagementFamilies.h"
#include "mainwindow/frmAbout.h"
#include "mainwindow/frmOptions.h"
#include "mainwindow/frmParameters.h"
#include "mainwindow/mdlMainStartup.h"
#include "mainwindow/mdlTester.h"
#include "model/clsFlexGrid.h"
#include "model/clsFlexGridColumn.h"
#include "model/colFlexGridColumns.h"
#include "model/colFlexGrids.h"
#include "model/mdlCollectionsFunctions.h"
#include "model/mdlFunctions.h"
#include "network/DeviceChoiceDialog.h"
#include "platform/Clock.h"
#include "platform/SystemLocale.h"
#include "platform/Vb.h"
#include "platform/VbTimer.h"
#include "platform/ui/EditableList.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ImageCombo.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TabbedDialog.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/TreeView.h"
#include "platform/ui/Twips.h"
#include "radio/ui/frmConnection.h"
#include "sync/frmSDPRoutingMonitor.h"
#include "sync/frmSDPSearch.h"
#include "sync/frmSYnchronizationMode.h"
#include "sync/frmSynchronizationSDP.h"
#include "views/DeviceView.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QStatusBar>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

namespace {

using testsupport::AcceptedCut;
using testsupport::CutText;

// What the check accepts, with the reason: nothing.
const QList<AcceptedCut> kAccepted = {};

// The windows whose captions are fixed English texts of their own, not the language module's.
const QStringList kEnglishWindows = {QStringLiteral("frmAbout")};

QMap<qint32, QString> textTable(const QStringList& files)
{
    QMap<qint32, QString> texts;
    for (const QString& file : files) {
        QFile table(testsupport::sourceDir() + QStringLiteral("/data/texts/") + file);
        if (!table.open(QIODevice::ReadOnly)) ADD_FAILURE() << file.toStdString() << " cannot be read";
        for (const QByteArray& line : table.readAll().split('\n')) {
            const int tab = line.indexOf('\t');
            if (tab > 0) texts.insert(line.left(tab).toInt(), QString::fromUtf8(line.mid(tab + 1)).trimmed());
        }
    }
    return texts;
}

// The English module's texts that the French one does not share: one of them shown in a French
// window is a caption left in English. Texts without a letter pair (numbers, units, "OK"-like
// marks) say nothing about the language.
QSet<QString> englishOnlyTexts()
{
    const QMap<qint32, QString> english = textTable({QStringLiteral("english.txt")});
    const QMap<qint32, QString> french =
        textTable({QStringLiteral("french_a.txt"), QStringLiteral("french_b.txt")});
    const QStringList frenchTexts = french.values();
    const QSet<QString> shared(frenchTexts.begin(), frenchTexts.end());
    static const QRegularExpression word(QStringLiteral("[A-Za-z]{3}"));
    QSet<QString> only;
    for (auto it = english.begin(); it != english.end(); ++it)
        if (it.value().contains(word) && it.value() != french.value(it.key()) && !shared.contains(it.value()))
            only.insert(it.value());
    return only;
}

// What a window shows: its title, captions, boxes, lists, tab labels, grid cells, list views' headers
// and rows, and menus.
QList<QPair<QString, QString>> shownTexts(QWidget* window, const QString& name)
{
    QList<QPair<QString, QString>> shown{{name + QStringLiteral("/title"), window->windowTitle()}};
    const auto add = [&](const QObject* where, const QString& text) {
        shown.append({name + QLatin1Char('/') + where->objectName(), text});
    };
    for (const QLabel* label : window->findChildren<QLabel*>())
        if (label->isVisibleTo(window)) add(label, label->text());
    for (const QAbstractButton* button : window->findChildren<QAbstractButton*>())
        if (button->isVisibleTo(window)) add(button, button->text());
    for (const QGroupBox* frame : window->findChildren<QGroupBox*>())
        if (frame->isVisibleTo(window)) add(frame, frame->title());
    for (const QLineEdit* box : window->findChildren<QLineEdit*>())
        if (box->isVisibleTo(window)) add(box, box->text());
    for (const QTextEdit* box : window->findChildren<QTextEdit*>())
        if (box->isVisibleTo(window)) add(box, box->toPlainText());
    for (const QComboBox* list : window->findChildren<QComboBox*>())
        if (list->isVisibleTo(window))
            for (int i = 0; i < list->count(); ++i)
                add(list, list->itemText(i));
    for (const QTabBar* bar : window->findChildren<QTabBar*>())
        if (bar->isVisibleTo(window))
            for (int i = 0; i < bar->count(); ++i)
                add(bar, bar->tabText(i));
    for (const platform::FlexGrid* grid : window->findChildren<platform::FlexGrid*>())
        if (grid->isVisibleTo(window))
            for (int r = 0; r < grid->Rows(); ++r)
                for (int c = 0; c < grid->Cols(); ++c)
                    shown.append({name + QLatin1Char('/') + grid->objectName() +
                                      QStringLiteral("#%1,%2").arg(r).arg(c),
                                  grid->TextMatrix(r, c)});
    for (const QTreeWidget* list : window->findChildren<QTreeWidget*>())
        if (list->isVisibleTo(window)) {
            const QTreeWidgetItem* header = list->headerItem();
            for (int c = 0; header && c < header->columnCount(); ++c)
                add(list, header->text(c));
            for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(list)); *it; ++it)
                for (int c = 0; c < (*it)->columnCount(); ++c)
                    shown.append({name + QLatin1Char('/') + list->objectName() +
                                      QStringLiteral("#%1,%2").arg(list->indexOfTopLevelItem(*it)).arg(c),
                                  (*it)->text(c)});
        }
    for (const QMenu* menu : window->findChildren<QMenu*>())
        for (const QAction* item : menu->actions())
            add(menu, item->text());
    // A status line shows its text whole in its tool tip when it scrolls it.
    for (const QStatusBar* status : window->findChildren<QStatusBar*>())
        if (status->isVisibleTo(window)) {
            add(status, status->currentMessage());
            add(status, status->toolTip());
        }
    return shown;
}

// The faults of a French window's text: a US date or time, a date in another form than the
// language's, an English Boolean, an English caption, a title that ends in a blank.
QString formFault(const QString& where, const QString& text, const QSet<QString>& englishOnly)
{
    static const QRegularExpression usTime(QStringLiteral("\\b\\d{1,2}:\\d{2}(:\\d{2})? ?[AP]M\\b"));
    // Month first (a day above 12 in the second field) or a day without its leading zero.
    static const QRegularExpression usDate(
        QStringLiteral("\\b(\\d{1,2}/(1[3-9]|2\\d|3[01])|[1-9]/\\d{1,2})/\\d{4}\\b"));
    static const QRegularExpression boolean(QStringLiteral("\\b(True|False)\\b"));
    // A date and time without its seconds, or a year of two digits: not the language's one form of a
    // date and time or of a date alone.
    static const QRegularExpression otherDate(
        QStringLiteral("\\b\\d{2}/\\d{2}/\\d{4} \\d{2}:\\d{2}(?!:\\d)|\\b\\d{1,2}/\\d{1,2}/\\d{2}\\b"));
    // An event's XML as the modem sent it is the radio's text, not the program's.
    if (text.startsWith(QLatin1Char('<'))) return QString();
    if (text.contains(usTime) || text.contains(usDate)) return QStringLiteral("a US date or time");
    if (text.contains(otherDate)) return QStringLiteral("a date in another form");
    if (text.contains(boolean)) return QStringLiteral("an English Boolean");
    const QString caption = QString(text).remove(QLatin1Char('&')).trimmed();
    if (englishOnly.contains(caption)) return QStringLiteral("an English caption");
    if (where.endsWith(QLatin1String("/title")) && text.endsWith(QLatin1Char(' ')))
        return QStringLiteral("a title ending in a blank");
    return QString();
}

class FitCheck : public apptest::AppFixture
{
protected:
    void SetUp() override
    {
        platform::pinLocale(QStringLiteral("en_US"));
        apptest::AppFixture::SetUp();
        if (HasFatalFailure()) return;
        if (startInFrench) apptest::store("LanguageID", "1036");
        field = drivers::RadioField::Instance();
        writeDemoNetwork();
        ASSERT_NO_FATAL_FAILURE(dateEveryListsDates());
        frm = startProgram();
        ASSERT_NE(frm, nullptr);
        frm->resize(1280, 1000);
        frm->show();
        QApplication::processEvents();
        display->shown.clear();
        sdpEvents = field->PendingSDPEvents();
    }

    // Every date a device list shows holds an afternoon's date and time, as the program stores
    // them (the hubs' scheduled start, the last change and configuration): a list that shows one in
    // the system's forms is seen.
    static void dateEveryListsDates()
    {
        colErreurs errors;
        ASSERT_TRUE(mdlDatabaseFunctions::OpenDatabaseConnection(errors)) << errors.GetString().toStdString();
        const QString when = QDateTime(testsupport::clock().Now().date().addDays(-1), QTime(15, 47))
                                 .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        const char* const dated[][2] = {{"NODARRAS", "NQZ_START_LECTURE_DATE"},
                                        {"NODARRAS", "NQZ_DATE_CONF_MAJ"},
                                        {"EQUIPEMENTS", "EQP_DATE_MODIF"},
                                        {"MODULES_FINAUX", "MFX_DATE_CONF_MAJ"},
                                        {"CONCENTRATEURS", "CCR_DATE_MAJ"}};
        for (const auto& [table, column] : dated) {
            qint32 changed = 0;
            EXPECT_TRUE(mdlDatabaseFunctions::ExecuteQueryString(
                QStringLiteral("UPDATE %1 SET %2 = '%3'")
                    .arg(QLatin1String(table), QLatin1String(column), when),
                errors, nullptr, nullptr, &changed))
                << errors.GetString().toStdString();
            EXPECT_GT(changed, 0) << column;
        }
        ASSERT_TRUE(mdlDatabaseFunctions::CloseDatabaseConnection(errors));
        mdlDatabaseFunctions::ResetState();
    }

    void collect(QWidget* window, const QString& name)
    {
        QApplication::processEvents();
        for (const QComboBox* list : window->findChildren<QComboBox*>())
            if (list->isEditable() && !platform::IsEditableList(list))
                listsBuiltOtherwise.insert(name + QLatin1Char('/') + list->objectName());
        for (const CutText& cut : testsupport::cutTexts(window, name))
            found.insert(cut.where, cut);
        if (!checkForms || kEnglishWindows.contains(name)) return;
        for (const auto& [where, text] : shownTexts(window, name)) {
            const QString fault = formFault(where, text, englishOnly);
            if (!fault.isEmpty())
                formFaults.insert(where, where + QStringLiteral(": ") + fault + QStringLiteral(": \"") +
                                             text + QLatin1Char('"'));
        }
    }

    // Every page of every tab control of the window, at every depth: each tab bar shown is walked
    // tab by tab, and under each tab the bars that tab brought into view, in turn.
    void walkTabs(QWidget* window, const QString& name, const QWidget* skip = nullptr, bool pictures = false)
    {
        collect(window, name);
        QSet<const QTabBar*> walked;
        walkBars(window, name, skip, pictures, walked, name);
    }

    // walked: the bars an outer level walks; a bar shown under one of its tabs is walked here.
    // path: the picture's name so far, the outer bars' tabs included.
    void walkBars(QWidget* window, const QString& name, const QWidget* skip, bool pictures,
                  QSet<const QTabBar*>& walked, const QString& path)
    {
        QList<QTabBar*> shown;
        for (QTabBar* bar : window->findChildren<QTabBar*>())
            if (bar != skip && !walked.contains(bar) && bar->isVisibleTo(window)) shown.append(bar);
        for (QTabBar* bar : shown)
            walked.insert(bar);
        for (QTabBar* bar : shown) {
            const int kept = bar->currentIndex();
            for (int i = 0; i < bar->count(); ++i) {
                if (!bar->isTabEnabled(i)) continue;
                select(bar, i);
                collect(window, name);
                const QString page = QStringLiteral("%1-%2-tab%3").arg(path, bar->objectName()).arg(i + 1);
                if (pictures)
                    testsupport::saveArtifact(window, QStringLiteral("FitCheck-%1-%2").arg(page, language));
                QSet<const QTabBar*> inner = walked;
                walkBars(window, name, skip, pictures, inner, page);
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
        frm->tabModeChoice->SetSelectedItem(1);
        QApplication::processEvents();
        activate("Gateway North");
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

    // A click on the node of the device of that name, which makes it the tree's active node.
    void activate(const char* name) { clickTreeNode(frm, name); }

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

    // A push button of the main window clicked, as the user does.
    void click(const char* name)
    {
        auto* button = qobject_cast<QPushButton*>(frm->Control(QLatin1String(name)));
        ASSERT_NE(button, nullptr) << name;
        ASSERT_TRUE(button->isVisible() && button->isEnabled()) << name;
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
    }

    void showPanel(int panel)
    {
        showTab(frm->tabModeChoice, "fraDataManagement");
        const QString key = (frm->*dmfamilies::Panel(panel).frame)->objectName();
        showTab(frm->tabModuleFinal, qPrintable(key));
    }

    // Each family's panel with its views shown and every module queried: its values and the
    // status line of the last reading.
    void walkDataManagement()
    {
        for (int panel = 0; panel < dmfamilies::kPanelCount; ++panel) {
            const dmfamilies::Family& family = dmfamilies::Panel(panel);
            showPanel(panel);
            if (family.paired == dmfamilies::PairedMeters::WithCounters) click("btnRZQ_ShowCounter");
            click(family.selectAll);
            click(family.pollNow);
            if (panel == 0) walkGraph(family);
            click(family.deselectAll);
            const QString name = QStringLiteral("frmParameters-%1").arg(QLatin1String(family.typeKey));
            collect(frm, QStringLiteral("frmParameters"));
            testsupport::saveArtifact(frm, QStringLiteral("FitCheck-%1-%2").arg(name, language));
        }
    }

    // The results graph of the panel's selected modules.
    void walkGraph(const dmfamilies::Family& family)
    {
        walkModeless(
            QStringLiteral("frmGraph"), [&] { click(family.reportGraph); },
            []() -> QWidget* {
                for (QWidget* window : QApplication::topLevelWidgets())
                    if (window->isVisible() && window->inherits("frmGraph")) return window;
                return nullptr;
            });
    }

    // The module's view alone in its panel (its name typed in the filter box, then Enter), and
    // its Profile button clicked.
    void walkEditor(int panel, const char* address, const char* editor)
    {
        const dmfamilies::Family& family = dmfamilies::Panel(panel);
        showPanel(panel);
        filterPanels(panel, apptest::scalar(QStringLiteral("SELECT EQP_NOM FROM EQUIPEMENTS WHERE "
                                                           "EQP_ADRESSE_RADIO = '%1'")
                                                .arg(QLatin1String(address))));
        frmParametersDataManagement* panels = frmParametersDataManagement::Of(frm);
        ASSERT_NE(panels, nullptr);
        DeviceView* view = nullptr;
        for (const DMObjectRef& object : panels->Objects(panel)->NewEnum())
            if (object->AdresseRadio() == QLatin1String(address) && object->HasControl())
                view = qobject_cast<DeviceView*>(panels->View(panel, object->controlIndex())->Widget());
        if (!view) {
            ADD_FAILURE() << address << " is not shown in " << family.typeKey;
        } else {
            walkDialog(QLatin1String(editor),
                       [view] { QTest::mouseClick(view->ProfileButton(), Qt::LeftButton); });
        }
        filterPanels(panel, QString());
    }

    void filterPanels(int panel, const QString& pattern)
    {
        auto* box = qobject_cast<QLineEdit*>(frm->Control(QLatin1String(dmfamilies::Panel(panel).filterBox)));
        ASSERT_NE(box, nullptr);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Delete);
        if (!pattern.isEmpty()) QTest::keyClicks(box, pattern);
        QTest::keyClick(box, Qt::Key_Return);
        QApplication::processEvents();
    }

    // The eight profile editors, each on a module of its edition.
    void walkEditors()
    {
        const struct
        {
            mdlGlobalVars::PollFamily family;
            const char* address;
            const char* editor;
        } editors[] = {
            {mdlGlobalVars::PollFamily::Calden, "00192A100002", "frmCQZProfile"},
            {mdlGlobalVars::PollFamily::Datrix, "001E2A100005", "frmDQXProfile"},
            {mdlGlobalVars::PollFamily::Presko05, "00222A100003", "frmPZQ05Profile"},
            {mdlGlobalVars::PollFamily::Presko420, "00232A100004", "frmPZQ420Profile"},
            {mdlGlobalVars::PollFamily::Vasko, "003A2A100006", "frmVQKProfile"},
            {mdlGlobalVars::PollFamily::Rivlo, "00162A100001", "frmRZQProfile"},
            {mdlGlobalVars::PollFamily::Rivlo, "00512A10000F", "frmRZQProfileKEPL"},
            {mdlGlobalVars::PollFamily::Rivlo, "00602A100013", "frmRZQProfileNBX2"},
        };
        for (const auto& e : editors)
            walkEditor(int(e.family), e.address, e.editor);
    }

    // The port window from the network toolbar, its modem settings window from "Settings...".
    void walkPortWindows()
    {
        showTab(frm->tabModeChoice, "fraModeNetwork");
        walkDialog(
            QStringLiteral("frmConnection"), [this] { press(frm->tlbModeNetwork, "cmdOpenCom"); },
            [this](QWidget* window) {
                auto* connection = qobject_cast<frmConnection*>(window);
                ASSERT_NE(connection, nullptr);
                walkDialog(QStringLiteral("frmOpenCom"),
                           [connection] { QTest::mouseClick(connection->btnPortSettings, Qt::LeftButton); });
            });
    }

    // The end-module window of a stored pulse meter, its devices tab showing its meters' dates,
    // from the end-module list's properties button.
    void walkStoredEndModule()
    {
        showTab(frm->tabModeChoice, "fraModeUpdate");
        showTab(frm->tabEquipmentChoice, "fraFlowMeter");
        frm->cmbFlowConcentrateursList->setCurrentIndex(
            frm->cmbFlowConcentrateursList->findText("Gateway North"));
        emit frm->cmbFlowConcentrateursList->activated(frm->cmbFlowConcentrateursList->currentIndex());
        QApplication::processEvents();
        mark(frm->msgFlowMeters, QStringLiteral("Meter Plant"));
        walkDialog(QStringLiteral("frmModuleFinal-stored"),
                   [this] { press(frm->tlbFlowMeter, "cmdProperties"); });
    }

    // Every device list filled with its rows, every row read: the update mode's lists, their gateway
    // list set to the entry that lists the most devices, and the network mode's lists of the
    // devices under each gateway, one kind after the other.
    void walkDeviceLists()
    {
        showTab(frm->tabModeChoice, "fraModeUpdate");
        const struct
        {
            const char* tab;
            platform::ImageCombo* gateways;
            platform::FlexGrid* list;
        } lists[] = {{"fraFlowMeter", frm->cmbFlowConcentrateursList, frm->msgFlowMeters},
                     {"fraRepeteurs", frm->cmbRepConcentrateursList, frm->msgRepeteurs},
                     {"fraNodarras", frm->cmbHubsConcentrateursList, frm->msgNodarras},
                     {"fraConcentrateurs", nullptr, frm->msgConcentrateurs}};
        const auto rows = [](const platform::FlexGrid* list) { return list->Rows() - list->FixedRows(); };
        for (const auto& l : lists) {
            // No tab offers the hub list: its frame is shown over the others.
            const bool hubs = l.list == frm->msgNodarras;
            if (hubs) {
                for (QGroupBox* other : {frm->fraConcentrateurs, frm->fraRepeteurs, frm->fraFlowMeter})
                    other->hide();
                frm->fraNodarras->show();
                frm->fraNodarras->raise();
            } else {
                showTab(frm->tabEquipmentChoice, l.tab);
            }
            const auto choose = [&](int index) {
                l.gateways->setCurrentIndex(index);
                emit l.gateways->activated(index);
                QApplication::processEvents();
                return rows(l.list);
            };
            const int before = l.gateways ? l.gateways->currentIndex() : -1;
            int most = 0;
            for (int i = 0; l.gateways && i < l.gateways->count(); ++i)
                if (choose(i) > choose(most)) most = i;
            if (l.gateways) choose(most);
            EXPECT_GT(rows(l.list), 0) << l.tab << " lists no device";
            collect(frm, QStringLiteral("frmParameters-") + QLatin1String(l.tab));
            // the gateway the later walks create their devices under
            if (l.gateways) choose(before);
            if (hubs) frm->fraNodarras->hide();
        }
        showTab(frm->tabEquipmentChoice, "fraFlowMeter");
        showTab(frm->tabModeChoice, "fraModeNetwork");
        QMap<QString, int> shown;
        for (const char* gateway : {"Gateway North", "Gateway South"}) {
            activate(gateway);
            for (int kind = 0; kind < frm->cmbEquipmentType->count(); ++kind) {
                frm->cmbEquipmentType->setCurrentIndex(kind);
                emit frm->cmbEquipmentType->activated(kind);
                QApplication::processEvents();
                for (const platform::FlexGrid* list :
                     {frm->msgFlowMetersAffectes, frm->msgRepeteursAffectes, frm->msgNodarrasAffectes})
                    if (list->isVisibleTo(frm))
                        shown[list->objectName()] = qMax(shown.value(list->objectName()), rows(list));
                collect(frm, QStringLiteral("frmParameters-") + QLatin1String(gateway));
            }
        }
        // The kind list offers no hubs: the relay hubs under the root hub are filled all the same,
        // and read as the list would show them.
        activate("Root hub");
        frm->msgNodarrasAffectes->setVisible(true);
        shown[frm->msgNodarrasAffectes->objectName()] = rows(frm->msgNodarrasAffectes);
        collect(frm, QStringLiteral("frmParameters-Root hub"));
        frm->msgNodarrasAffectes->setVisible(false);
        for (const platform::FlexGrid* list :
             {frm->msgFlowMetersAffectes, frm->msgRepeteursAffectes, frm->msgNodarrasAffectes})
            EXPECT_GT(shown.value(list->objectName()), 0)
                << list->objectName().toStdString() << " lists no device";
        frm->cmbEquipmentType->setCurrentIndex(0);
        emit frm->cmbEquipmentType->activated(0);
        activate("Gateway North");
        showTab(frm->tabModeChoice, "fraModeUpdate");
        showTab(frm->tabEquipmentChoice, "fraFlowMeter");
    }

    // The power-mode question of a repeater's synchronization.
    void walkPowerMode()
    {
        walkDialog(QStringLiteral("frmSYnchronizationMode"), [this] {
            frmSYnchronizationMode dialog;
            dialog.Display(QStringLiteral("00653C000311"), false, frm);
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
        walkPowerMode();
        walkPortWindows();
        walkStoredEndModule();
        walkDeviceLists();
        walkDataManagement();
        walkEditors();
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
        // Every editable list of the program is its one editable list.
        EXPECT_TRUE(listsBuiltOtherwise.isEmpty())
            << QStringList(listsBuiltOtherwise.values()).join(QStringLiteral(", ")).toStdString();
    }

    void choose(QAction* item)
    {
        testsupport::prompts().answerMsgBox(platform::vbYes);
        item->trigger();
        QApplication::processEvents();
    }

    // The error window of a record made now, its details shown.
    void walkErrorDetails()
    {
        walkDialog(
            QStringLiteral("frmDisplayErrors"),
            [] {
                colErreurs errors;
                errors.Add(13, QStringLiteral("Type mismatch"), QStringLiteral("mdlMain"),
                           QStringLiteral("Main"), vb::FormatGeneralDate(platform::clock().Now()));
                ErrorWindowDisplay().DisplayErrors(errors);
            },
            [this](QWidget* window) {
                auto* errors = qobject_cast<frmDisplayErrors*>(window);
                ASSERT_NE(errors, nullptr);
                errors->CmdDetails->click();
                collect(window, QStringLiteral("frmDisplayErrors"));
                testsupport::saveArtifact(window, QStringLiteral("FrenchForms-frmDisplayErrors-details"));
            });
    }

    frmParameters* frm = nullptr;
    bool startInFrench = false;
    bool checkForms = false;
    QSet<QString> englishOnly;
    QMap<QString, QString> formFaults;
    QMap<QString, CutText> found;
    QSet<QString> listsBuiltOtherwise;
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

// The user's first day in French on a system left in English: every window walked, with a frame in
// the tester's list and an error's details shown, speaks French and writes dates as France does.
class FrenchForms : public FitCheck
{
protected:
    FrenchForms() { startInFrench = true; }
};

TEST_F(FrenchForms, FrenchWindowsOnAnEnglishSystemShowFrenchFormsOnly)
{
    ASSERT_EQ(mdlResources::lngLanguageID, 1036);
    language = QStringLiteral("French");
    checkForms = true;
    englishOnly = englishOnlyTexts();
    ASSERT_TRUE(englishOnly.contains(QStringLiteral("Created on"))) << "the English table was read";
    colErreurs errors;
    ASSERT_TRUE(mdlTester::DisplayFrame(frm->msgTester, QStringLiteral("0102A3"), 1, errors));
    walkAll();
    walkErrorDetails();
    const QString shown = platform::clock().Now().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    QStringList testerRow;
    for (int c = 0; c < frm->msgTester->Cols(); ++c)
        testerRow << frm->msgTester->TextMatrix(2, c);
    EXPECT_TRUE(testerRow.contains(shown.left(10))) << testerRow.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(formFaults.isEmpty())
        << QStringList(formFaults.values()).join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(display->shown.isEmpty()) << display->descriptions().value(0).join("; ").toStdString();
}

// Each kind of cut the check finds, on a small window holding one control that shows it, and
// nothing on the same control given room.
TEST(FitCheckKinds, EachKindOfCutIsFoundAndNothingWhereTheTextFits)
{
    const QString date = QStringLiteral("12/18/2026 4:42:18 AM");
    const struct
    {
        const char* what;
        std::function<void(QWidget*, bool)> build; // the window, and whether the text is cut
        const char* where;
    } cases[] = {
        {"a date box",
         [&](QWidget* window, bool cut) {
             auto* box = new QLineEdit(date, window);
             box->setObjectName(QStringLiteral("txtDate"));
             box->setGeometry(0, 0, cut ? 90 : 200, 24);
         },
         "w/txtDate"},
        {"a scrolled status line",
         [&](QWidget* window, bool cut) {
             auto* bar = new QStatusBar(window);
             bar->setObjectName(QStringLiteral("sbStatus"));
             bar->setSizeGripEnabled(false);
             bar->setGeometry(0, 0, cut ? 150 : 400, 24);
             const QString text = QStringLiteral("Last reading at:") + date;
             bar->setProperty("Tag", text);
             bar->showMessage(cut ? text.left(20) : text);
         },
         "w/sbStatus"},
        {"a list's shown text",
         [](QWidget* window, bool cut) {
             auto* list = new QComboBox(window);
             list->setObjectName(QStringLiteral("cmbProfile"));
             list->addItem(QStringLiteral("Entr\u00e9es impulsions"));
             list->setGeometry(0, 0, cut ? 80 : 250, 24);
         },
         "w/cmbProfile"},
        {"a filter cell",
         [](QWidget* window, bool cut) {
             auto* grid = new platform::FlexGrid(window);
             grid->setObjectName(QStringLiteral("msgList"));
             grid->setGeometry(0, 0, 300, 100);
             grid->SetCols(2);
             grid->SetRows(3);
             grid->SetFixedRows(2);
             grid->SetTextMatrix(0, 1, QStringLiteral("N"));
             grid->SetTextMatrix(1, 1, QStringLiteral("Filtrer par :..."));
             grid->SetColWidth(1, cut ? 600 : 2400);
         },
         "w/msgListrow1#1"},
    };
    for (const auto& c : cases) {
        for (const bool cut : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (cut ? " cut" : " with room"));
            QWidget window;
            window.resize(500, 200);
            c.build(&window, cut);
            window.show();
            QApplication::processEvents();
            QStringList where;
            for (const CutText& found : testsupport::cutTexts(&window, QStringLiteral("w")))
                where << found.where;
            EXPECT_EQ(where, cut ? QStringList{QLatin1String(c.where)} : QStringList());
        }
    }
}

} // namespace

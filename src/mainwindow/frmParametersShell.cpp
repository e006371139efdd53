// frmParameters: the image lists, the menus and the timers of the design.
#include "mainwindow/ImageListKeys.h"
#include "mainwindow/frmParameters.h"
#include "mainwindow/frmParametersDesign.h"
#include "platform/VbTimer.h"
#include "platform/ui/ImageList.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>

namespace {

// The pictures are stored with the program (data/mainwindow, drawn by tools/).
template <typename Keys> void fill(platform::ImageList* list, const Keys& keys, const QString& folder)
{
    // A key is both the picture's name in the list and its file name, so renaming a key means
    // renaming its file in the folder. QPixmap reports no error for a file it can't find: the
    // entry is then added with an empty picture.
    for (const char* key : keys) {
        const QString name = QString::fromLatin1(key);
        list->Add(name, QPixmap(QStringLiteral(":/mainwindow/") + folder + QLatin1Char('/') + name +
                                QStringLiteral(".png")));
    }
}

// Both lists get the same keys in the same order, so a button finds its normal and its greyed
// picture under one key. Each key therefore needs a file in both folders.
template <typename Keys>
void fillPair(platform::ImageList* normal, platform::ImageList* greyed, const Keys& keys)
{
    fill(normal, keys, QStringLiteral("toolbar"));
    fill(greyed, keys, QStringLiteral("toolbar-inactive"));
}

// The action belongs to the menu and does nothing yet; connectMenus and connectLanguageHandlers
// attach the handlers later.
QAction* action(QMenu* menu, const QString& name, const QString& caption)
{
    QAction* item = menu->addAction(caption);
    item->setObjectName(name);
    return item;
}

QAction* separator(QMenu* menu, const QString& name)
{
    QAction* item = menu->addSeparator();
    item->setObjectName(name);
    return item;
}

// The menu is attached to whichever of bar and parentMenu is given; with both null it stays a free
// popup. Qt's addMenu does not take ownership of an existing menu, so the owner is what deletes
// it.
QMenu* submenu(QWidget* owner, QMenuBar* bar, QMenu* parentMenu, const QString& name, const QString& caption)
{
    auto* menu = new QMenu(caption, owner);
    menu->setObjectName(name);
    if (bar) bar->addMenu(menu);
    if (parentMenu) parentMenu->addMenu(menu);
    return menu;
}

} // namespace

// Has to run before buildNetworkPage, which takes its list pointers from here. The window is the
// parent of each list and deletes it.
void frmParameters::buildImageLists()
{
    using namespace imagelistkeys;
    auto make = [this](const QString& name) {
        auto* list = new platform::ImageList(this);
        list->setObjectName(name);
        return list;
    };
    ImgTreeViewIcones = make(QStringLiteral("ImgTreeViewIcones"));
    fill(ImgTreeViewIcones, kTreeKeys, QStringLiteral("tree"));
    ilstLQBModes = make(QStringLiteral("ilstLQBModes"));
    fill(ilstLQBModes, kModeKeys, QStringLiteral("modes"));
    ilstNetworkMode = make(QStringLiteral("ilstNetworkMode"));
    ilstInactiveNetworkMode = make(QStringLiteral("ilstInactiveNetworkMode"));
    fillPair(ilstNetworkMode, ilstInactiveNetworkMode, kNetworkKeys);
    ilstConcentrator = make(QStringLiteral("ilstConcentrator"));
    ilstInactConcentrator = make(QStringLiteral("ilstInactConcentrator"));
    fillPair(ilstConcentrator, ilstInactConcentrator, kConcentratorKeys);
    // Both lists carry the same object name, so a search by name can't tell them apart: index 0
    // holds the normal pictures, index 1 the greyed ones.
    ilstRepeaters = {make(QStringLiteral("ilstRepeaters")), make(QStringLiteral("ilstRepeaters"))};
    fillPair(ilstRepeaters.at(0), ilstRepeaters.at(1), kRepeaterKeys);
    ilstModules = make(QStringLiteral("ilstModules"));
    ilstInactivModules = make(QStringLiteral("ilstInactivModules"));
    fillPair(ilstModules, ilstInactivModules, kModuleKeys);
    ilsActiveNQZImages = make(QStringLiteral("ilsActiveNQZImages"));
    ilsInactiveNQZImages = make(QStringLiteral("ilsInactiveNQZImages"));
    fillPair(ilsActiveNQZImages, ilsInactiveNQZImages, kHubKeys);
    // This one has no greyed counterpart, although its pictures come from the toolbar folder.
    ilstStatisticMode = make(QStringLiteral("ilstStatisticMode"));
    fill(ilstStatisticMode, kStatisticKeys, QStringLiteral("toolbar"));
}

// Must run before the menu handlers are connected, since they use the actions made here. The
// calls' order is the order on screen.
void frmParameters::buildMenus()
{
    QMenuBar* bar = menuBar();
    mnuFile = submenu(this, bar, nullptr, QStringLiteral("mnuFile"), design::Id(461));
    mnuFileImport = action(mnuFile, QStringLiteral("mnuFileImport"), design::Id(462));
    mnuFileExport = action(mnuFile, QStringLiteral("mnuFileExport"), design::Id(463));
    mnuFileExportTSV = action(mnuFile, QStringLiteral("mnuFileExportTSV"), design::Id(464));

    mnuTools = submenu(this, bar, nullptr, QStringLiteral("mnuTools"), design::Id(457));
    mnuSettings = action(mnuTools, QStringLiteral("mnuSettings"), design::Id(458));
    mnuTools1 = separator(mnuTools, QStringLiteral("mnuTools1"));
    // Given no bar but a parent menu, it becomes an entry of Tools, below the separator just
    // added.
    mnuToolsLanguage = submenu(this, nullptr, mnuTools, QStringLiteral("mnuToolsLanguage"), design::Id(482));
    // Fixed texts instead of ids: each language is named in its own words, whichever one the
    // window is shown in.
    mnuToolsEnglish = action(mnuToolsLanguage, QStringLiteral("mnuToolsEnglish"), QStringLiteral("English"));
    mnuToolsFrench = action(mnuToolsLanguage, QStringLiteral("mnuToolsFrench"), QStringLiteral("Français"));
    // No action group ties the two marks, so a click toggles just the one chosen; switchLanguage
    // calls SetLanguageMenuChecks to put them right, even when the user then declines the change.
    mnuToolsEnglish->setCheckable(true);
    mnuToolsFrench->setCheckable(true);

    mnuHelp = submenu(this, bar, nullptr, QStringLiteral("mnuHelp"), design::Id(459));
    mnuHelpHelp = action(mnuHelp, QStringLiteral("mnuHelpHelp"), design::Id(459));
    mnuHelp1 = separator(mnuHelp, QStringLiteral("mnuHelp1"));
    mnuHelpAbout = action(mnuHelp, QStringLiteral("mnuHelpAbout"), design::Id(460));

    // Not on the menu bar: the tester grid opens it.
    mnuTester = submenu(this, nullptr, nullptr, QStringLiteral("mnuTester"), QString());
    mnuTesterCopyCurrent = action(mnuTester, QStringLiteral("mnuTesterCopyCurrent"), QString());
    mnuTesterCopyAll = action(mnuTester, QStringLiteral("mnuTesterCopyAll"), QString());
}

void frmParameters::buildTimers()
{
    auto make = [this](const QString& name, int interval, bool enabled) {
        auto* timer = new platform::VbTimer(this);
        timer->setObjectName(name);
        // The interval goes in before the enabling, so that a timer created enabled never starts
        // on an interval other than its own.
        timer->setInterval(interval);
        timer->setEnabled(enabled);
        return timer;
    };
    // The alarm timer waits for the end of the start-up; the poll timers are armed by their panel.
    tmrAlarme = make(QStringLiteral("tmrAlarme"), 233, false);
    connect(tmrAlarme, &platform::VbTimer::Timer, this, &frmParameters::tmrAlarme_Timer);
    // The reverse of tmrAlarme: these are enabled but have an interval of 0, while tmrAlarme has
    // its interval of 233 and waits to be enabled.
    tmrRZPeriodicPoll = make(QStringLiteral("tmrRZPeriodicPoll"), 0, true);
    tmrDQXPeriodicPoll = make(QStringLiteral("tmrDQXPeriodicPoll"), 0, true);
    tmrPZ05PeriodicPolling = make(QStringLiteral("tmrPZ05PeriodicPolling"), 0, true);
    tmrPZ420PeriodicPoll = make(QStringLiteral("tmrPZ420PeriodicPoll"), 0, true);
    Timer2 = make(QStringLiteral("Timer2"), 0, true);
    tmrVQAPeriodicPolling = make(QStringLiteral("tmrVQAPeriodicPolling"), 0, true);
}

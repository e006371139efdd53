#pragma once
// The end-module property window and the repeater-mode window on the equipment lists' main window
// (the lists' fixture), with the program's own table of operations installed over the lists'
// stand-ins, so that the lists' commands open the real windows. The frame descriptions lie in the
// program folder for the repeater's command, which reaches the field through the program's own
// frame modem and reads the repeater's path from the database.
#include "ListsFixture.h"

#include "app/AppSeams.h"
#include "database/DatabaseCheminRepeteurs.h"
#include "mainwindow/MainWindowOperations.h"
#include "support/InstalledSeam.h"

#include <QStringList>

#include <functional>
#include <memory>

class FrameModem;
class frmModuleFinal;
class frmRepeaterMode;

namespace dialogstest {

class DeviceWindowsTest : public liststest::ListsTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The end-module window of the module of that name listed under the filter item, or of a new
    // module for an empty name; driver runs while it is open and shown. False when none opened.
    bool OpenModule(const QString& item, const QString& name, std::function<void(frmModuleFinal&)> driver);
    // The address typed into the editor the address button opens, then OK.
    static void EnterAddress(frmModuleFinal& form, const QString& address);
    // OK, the message boxes that come answered in turn (the others accepted).
    static void Ok(frmModuleFinal& form, std::initializer_list<int> answers = {});
    static void ShowTab(frmModuleFinal& form, int tab);

    // A meter of the module listed under the filter item, stored and in memory; an empty valve
    // for none.
    void AddMeter(const QString& item, const QString& module, const QString& letter, const QString& reference,
                  const QString& valve = QString());
    // The module of that name listed under the filter item, its parent's paths loaded.
    std::shared_ptr<clsModuleFinal> Listed(const QString& item, const QString& module);
    qint64 StoredMeters(const QString& module, const QString& reference = QString());

    // The repeater-mode window for the repeater of that name listed under the filter item.
    frmRepeaterMode* OpenRepeaterMode(const QString& item, const QString& name);
    frmRepeaterMode* RepeaterModeWindow() const;

    // The message boxes shown, each as its text.
    static QStringList Boxes();
    static QString Text(qint32 id);

    MainWindowOperations program = appseams::ProgramOperations();

private:
    std::unique_ptr<testsupport::InstalledSeam<MainWindowOperations>> m_program;
    DatabaseCheminRepeteurs m_paths;
    std::unique_ptr<testsupport::InstalledSeam<CheminRepeteursSource>> m_installedPaths;
    FrameModem* m_previousModem = nullptr;
};

} // namespace dialogstest

#pragma once
// The synchronization wizard's fixture in the running program on the demo field's box-model
// concentrator: the program started on the demo field, the tree clicks, the relay grid's marks and
// the toolbar keys that open the wizard, and what the field received.
#include "AppFixture.h"

#include "support/AddressEditorInput.h"
#include "support/RadioFieldSupport.h"
#include "support/TestArtifacts.h"
#include "support/TestEnvironment.h"
#include "support/TextFit.h"
#include "support/UserInput.h"

#include "core/colErreurs.h"
#include "core/mdlMain.h"
#include "core/mdlResources.h"
#include "database/Recordset.h"
#include "database/mdlDatabaseFunctions.h"
#include "drivers/RadioField.h"
#include "grids/core/mdlFunctionsGridSelection.h"
#include "mainwindow/SynchronizationOperations.h"
#include "mainwindow/frmParameters.h"
#include "mainwindow/mdlMainStartup.h"
#include "mainwindow/mdlScreenFunctionsMainWindow.h"
#include "model/clsFlexGrid.h"
#include "model/clsFlexGridColumn.h"
#include "model/clsMateriel.h"
#include "model/clsModuleFinal.h"
#include "model/clsRepeteur.h"
#include "model/colFlexGridColumns.h"
#include "model/colFlexGrids.h"
#include "model/colMateriels.h"
#include "model/colModulesFinaux.h"
#include "model/colRepeteurs.h"
#include "model/mdlCollectionsFunctions.h"
#include "model/mdlFunctions.h"
#include "platform/PromptService.h"
#include "platform/SystemLocale.h"
#include "platform/VbTimer.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/TabbedDialog.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/TreeView.h"
#include "radio/mdlVyxCom.h"
#include "sync/frmSYnchronizationMode.h"
#include "sync/frmSynchronizationWizard.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace synctest {

const QString kBox = QStringLiteral("00543A000103");
const QString kPlaza = QStringLiteral("00563C000310");   // level 1, synchronized
const QString kArcade = QStringLiteral("00653C000311");  // level 2 behind Plaza
const QString kBelfry = QStringLiteral("00613C000312");  // level 3, type 97
const QString kOrchard = QStringLiteral("00663C000313"); // level 2, weak, type 102
const QString kGateReal = QStringLiteral("00653C000314");
const QString kGateTemporary = QStringLiteral("011699000314");
const QString kMeterPlaza = QStringLiteral("00602A100030");

inline QString text(qint32 id, const QString& address = QString())
{
    return mdlResources::GetResString(id, {QStringLiteral("%address%")}, {address});
}

class SynchronizationProgram : public apptest::AppFixture
{
protected:
    void SetUp() override
    {
        platform::pinLocale(QStringLiteral("en_US"));
        apptest::AppFixture::SetUp();
        if (HasFatalFailure()) return;
        writeDemoField([this] { MoreNetwork(); });
        if (HasFatalFailure()) return;
        field = testsupport::installDemoField();
        ASSERT_TRUE(testsupport::installEditionFiles());
        installSeams();
        mdlMain::Main();
        frm = mdlMain::MainWindow();
        ASSERT_NE(frm, nullptr) << "the start-up ended";
        ASSERT_TRUE(mdlVyxCom::IsComOpen());
        frm->resize(1280, 1000);
        frm->show();
        QApplication::processEvents();
        display->shown.clear();
        testsupport::prompts().clear();
    }
    void TearDown() override
    {
        mdlFunctions::ForceSynchronization = false;
        mdlFunctions::MinRSSISlaveToMaster = 7;
        mdlFunctions::MaxRoutedDevices = 8;
        apptest::AppFixture::TearDown();
    }

    // What a fixture adds to the demo field's network in the database.
    virtual void MoreNetwork() {}
    static void Exec(const QString& sql)
    {
        colErreurs errors;
        ASSERT_TRUE(mdlDatabaseFunctions::ExecuteQueryString(sql, errors))
            << errors.GetString().toStdString();
    }

    qint32 Id(const QString& name)
    {
        colErreurs errors;
        Recordset rs;
        EXPECT_TRUE(mdlDatabaseFunctions::ExecuteQueryString(
            QStringLiteral("SELECT EQP_ID FROM EQUIPEMENTS WHERE EQP_NOM = '%1'").arg(name), errors, &rs));
        return rs.Eof() ? 0 : rs.Fields(0).toInt();
    }
    QString StoredAddress(const QString& name)
    {
        return apptest::scalar(
            QStringLiteral("SELECT EQP_ADRESSE_RADIO FROM EQUIPEMENTS WHERE EQP_NOM = '%1'").arg(name));
    }
    void Click(const QString& name)
    {
        const platform::TreeNode node =
            frm->treEquipements->Node(mdlCollectionsFunctions::MakeCollectionKey(Id(name)));
        ASSERT_TRUE(node) << name.toStdString();
        testsupport::clickNode(node);
    }
    // The text of the device's node in the network tree; "<no node>" when it has none.
    QString NodeText(const QString& name)
    {
        const platform::TreeNode node =
            frm->treEquipements->Node(mdlCollectionsFunctions::MakeCollectionKey(Id(name)));
        return node ? node.Text() : QStringLiteral("<no node>");
    }
    // The box concentrator's branch opened, then the node of that device made active.
    void Activate(const QString& name)
    {
        ASSERT_NO_FATAL_FAILURE(Click(QStringLiteral("Box Plaza")));
        frm->treEquipements->expandAll();
        ASSERT_NO_FATAL_FAILURE(Click(name));
    }
    // The rows of those repeaters marked in the network page's relay grid, which gives the work
    // list in the grid's order; the network keys follow the marks, as after a click.
    void MarkRelays(const QStringList& names)
    {
        // The device-type choice of the network page shows the repeaters' grid.
        QComboBox* type = frm->findChild<QComboBox*>(QStringLiteral("cmbEquipmentType"));
        ASSERT_NE(type, nullptr);
        const int repeaters = type->findText(text(10111));
        ASSERT_GE(repeaters, 0);
        type->setCurrentIndex(repeaters);
        emit type->activated(repeaters);
        QApplication::processEvents();
        ASSERT_NO_FATAL_FAILURE(Click(QStringLiteral("Box Plaza")));
        platform::FlexGrid* grid = frm->msgRepeteursAffectes;
        const auto descriptor = mdlFunctions::FlexGrids()->Item(grid->objectName());
        ASSERT_NE(descriptor, nullptr);
        const auto nameColumn = descriptor->colColumns->Item(QStringLiteral("EQP_NOM"));
        ASSERT_NE(nameColumn, nullptr);
        colErreurs errors;
        ASSERT_TRUE(mdlFunctions::FlexGridClearBackColor(grid, errors)) << "the marks of a former run go";
        int marked = 0;
        for (int r = grid->FixedRows(); r < grid->Rows(); ++r) {
            if (!names.contains(grid->TextMatrix(r, nameColumn->intPosColumn))) continue;
            ASSERT_TRUE(
                mdlFunctions::FlexGridChangeRowBackColor(grid, r, mdlFunctions::SelectedColor(), errors));
            ++marked;
        }
        ASSERT_EQ(marked, names.size()) << "listed in the relay grid";
        vb::Err err;
        ASSERT_TRUE(mdlFunctions::FlexGridSaveSelection(grid, &err)) << err.description.toStdString();
        ASSERT_TRUE(mdlScreenFunctions::InitBtnModeNetworkState(frm, errors))
            << errors.GetString().toStdString();
    }
    // The key pressed; the wizard, shown modally, is driven by drive before Close is pressed in it.
    // Returns the result lines.
    QStringList Run(const char* key, const std::function<void(frmSynchronizationWizard&)>& drive = {})
    {
        QStringList lines;
        bool opened = false;
        testsupport::prompts().answerModal([&](QWidget* window) {
            auto* wizard = qobject_cast<frmSynchronizationWizard*>(window);
            EXPECT_NE(wizard, nullptr) << "the wizard opens";
            if (!wizard) return 0;
            opened = true;
            wizard->show();
            QApplication::processEvents();
            if (drive) drive(*wizard);
            lines = wizard->ResultLines();
            if (wizard->isVisible()) QTest::mouseClick(wizard->cmdCancel, Qt::LeftButton);
            return 0;
        });
        platform::ToolbarButton* button = frm->tlbModeNetwork->Button(QLatin1String(key));
        EXPECT_NE(button, nullptr) << key;
        if (!button) return lines;
        EXPECT_TRUE(button->Enabled()) << key;
        button->Action()->trigger();
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(opened) << key;
        if (!opened) testsupport::prompts().clear();
        return lines;
    }
    // The wizard opened by the main window's operation in that mode for those devices, as no key
    // does; drive acts in it before Close is pressed. Returns the result lines.
    QStringList Open(qint32 mode, const std::shared_ptr<SynchDevices>& devices,
                     const std::function<void(frmSynchronizationWizard&)>& drive)
    {
        QStringList lines;
        testsupport::prompts().answerModal([&](QWidget* window) {
            auto& wizard = static_cast<frmSynchronizationWizard&>(*window);
            drive(wizard);
            lines = wizard.ResultLines();
            if (!wizard.Closed()) QTest::mouseClick(wizard.cmdCancel, Qt::LeftButton);
            return 0;
        });
        colErreurs errors;
        EXPECT_TRUE(
            SynchronizationOperationsOf().SynchronizationWizardOpenWindow(frm, mode, devices, errors));
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(LoadedWizard(), nullptr) << "Close unloads it through the main window";
        return lines;
    }
    std::shared_ptr<SynchDevices> Repeaters(const QStringList& names)
    {
        auto devices = std::make_shared<SynchDevices>();
        for (const QString& name : names)
            devices->Add(
                mdlFunctions::Repeteurs()->Item(mdlCollectionsFunctions::MakeCollectionKey(Id(name))));
        return devices;
    }
    static void Start(frmSynchronizationWizard& wizard) { wizard.tmrStart->Tick(); }
    // On the temporary-address page: the real address typed in the address editor the button
    // opens.
    static void TypeTheRealAddress(frmSynchronizationWizard& wizard, const QString& address)
    {
        testsupport::typeAddressThrough(wizard.cmdEditAdressRadio, address);
    }
    static frmSynchronizationWizard* LoadedWizard()
    {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* wizard = qobject_cast<frmSynchronizationWizard*>(widget)) return wizard;
        return nullptr;
    }
    // The frames sent to the device, as their first two bytes.
    QStringList CommandsTo(const QString& address) const
    {
        QStringList sent;
        for (const auto& call : field->ModemCalls())
            if (call.arguments.size() >= 2 && call.arguments.at(0).toString() == address)
                sent.append(call.arguments.at(1).toString().left(4));
        return sent;
    }
    QString Held(const QString& address, const char* name) const
    {
        return field->Held(address, QLatin1String(name));
    }
    void Expect(const QStringList& lines, const QStringList& expected) const
    {
        EXPECT_EQ(lines, expected) << lines.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(display->shown.isEmpty()) << display->descriptions().value(0).join("; ").toStdString();
    }

    std::shared_ptr<drivers::RadioField> field;
    frmParameters* frm = nullptr;
};

} // namespace synctest

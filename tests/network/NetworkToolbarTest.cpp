// The network toolbar's dispatch and the tree's double click: which window each opens for which
// node, what the guards refuse, the synchronization keys with the work list the wizard gets, the
// port window and what follows it, and a node dropped on the toolbar.
#include "ListsFixture.h"

#include "model/colRepeteurs.h"
#include "model/mdlCollectionsFunctions.h"
#include "network/frmRepeteur.h"
#include "platform/KeyedList.h"
#include "platform/PromptService.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/TreeView.h"
#include "platform/ui/Twips.h"
#include "radio/mdlGlobalVars.h"
#include "radio/mdlVyxCom.h"
#include "radio/ui/frmConnection.h"
#include "support/FakeObjectFactory.h"
#include "sync/frmSDPRoutingMonitor.h"
#include "sync/frmSynchronizationWizard.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace liststest {
namespace {

class NetworkToolbar : public ListsTest
{
protected:
    platform::TreeNode NodeOf(const QString& name) const
    {
        return frm->treEquipements->Node(
            mdlCollectionsFunctions::MakeCollectionKey(const_cast<NetworkToolbar*>(this)->Id(name)));
    }
    void Activate(const QString& name)
    {
        colErreurs errors;
        tree->NodeClick(NodeOf(name), errors);
        ASSERT_EQ(errors.Count(), 0) << errors.GetString().toStdString();
    }
    // A user's double click on the node: its first click makes it the active node.
    void DoubleClick(const platform::TreeNode& node)
    {
        platform::TreeView* view = frm->treEquipements;
        view->scrollToItem(node.Item());
        const QPoint at = view->visualItemRect(node.Item()).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QApplication::processEvents();
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QApplication::processEvents();
    }
    // The pointer last pressed at the node (or nowhere), then the double-click event alone.
    void DoubleClickEvent(const platform::TreeNode& node)
    {
        if (node) {
            const QRect rect = frm->treEquipements->visualItemRect(node.Item());
            tree->TreeMouseX = float(twips::FromPixels(rect.center().x()));
            tree->TreeMouseY = float(twips::FromPixels(rect.center().y()));
        } else {
            tree->TreeMouseX = tree->TreeMouseY = float(twips::FromPixels(frm->treEquipements->height() - 2));
        }
        toolbar->treEquipements_DblClick();
    }
    // The toolbar's click on the button of that key, enabled or not.
    void Click(const char* key)
    {
        platform::ToolbarButton* button = frm->tlbModeNetwork->Button(QLatin1String(key));
        ASSERT_NE(button, nullptr) << key;
        toolbar->tlbModeNetwork_ButtonClick(button);
    }
};

TEST_F(NetworkToolbar, ADoubleClickOpensTheWindowOfTheActiveNodesDevice)
{
    Activate(QStringLiteral("Gateway North"));
    DoubleClick(NodeOf(QStringLiteral("Gateway North")));
    DoubleClick(NodeOf(QStringLiteral("Meter School")));
    Activate(QStringLiteral("Root hub"));
    DoubleClick(NodeOf(QStringLiteral("Root hub")));
    DoubleClick(NodeOf(QStringLiteral("Relay hub")));
    // The modem's root has no window.
    DoubleClick(NodeOf(QStringLiteral("PC modem")));
    EXPECT_EQ(operations.calls, QStringList({"Concentrateur Gateway North", "ModuleFinal ? Meter School",
                                             "Nodarra Root hub", "Nodarra Relay hub"}));

    // The active repeater: its property window.
    Activate(QStringLiteral("Gateway North"));
    QString opened;
    testsupport::prompts().answerModal([&opened](QWidget* window) {
        auto& form = static_cast<frmRepeteur&>(*window);
        opened = form.txtNom->text();
        QTest::mouseClick(form.cmdCancel, Qt::LeftButton);
        return 0;
    });
    DoubleClick(NodeOf(QStringLiteral("Repeater Bridge")));
    EXPECT_EQ(opened, QStringLiteral("Repeater Bridge"));

    // "Edit equipment" does the same at the pointer's last place.
    operations.calls.clear();
    Activate(QStringLiteral("Meter School"));
    DoubleClickEvent(NodeOf(QStringLiteral("Meter School")));
    Click("cmdEditEquipement");
    EXPECT_EQ(operations.calls, QStringList({"ModuleFinal ? Meter School", "ModuleFinal ? Meter School"}));
    EXPECT_EQ(Shown(), QStringList());
}

TEST_F(NetworkToolbar, ADoubleClickBesideTheActiveNodeOpensNothing)
{
    Activate(QStringLiteral("Gateway North"));
    Activate(QStringLiteral("Meter School"));
    DoubleClickEvent(NodeOf(QStringLiteral("Boiler room"))); // not the active node
    DoubleClickEvent(platform::TreeNode());                  // empty space
    EXPECT_EQ(operations.calls, QStringList());
    EXPECT_EQ(Shown(), QStringList());

    // A repeater whose key is gone from its collection.
    Activate(QStringLiteral("Repeater Bridge"));
    const auto bridge = Repeater(QStringLiteral("Repeater Bridge"));
    mdlFunctions::Repeteurs()->Remove(QString::number(bridge->lngEquipementId));
    DoubleClickEvent(NodeOf(QStringLiteral("Repeater Bridge")));
    mdlFunctions::Repeteurs()->Insert(bridge);
    EXPECT_EQ(Shown(), QStringList({"0 Invalid object ! (treEquipements_DblClick)"}));
}

TEST_F(NetworkToolbar, WhatTheGuardsRefuse)
{
    // No active node: "Read RSSI via device" does nothing and says nothing.
    mdlFunctions::ActiveNode = nullptr;
    field->ClearModemCalls();
    progress.treatments.clear();
    Click("cmdRSSIEquipement");
    Click("cmdRSSIConcentrateur");
    EXPECT_EQ(field->ModemCalls().size(), 0);
    EXPECT_EQ(progress.Names().filter(QStringLiteral("Read RSSI")), QStringList());

    // While a family polls, "Communication" shows text 20940 alone.
    Activate(QStringLiteral("Gateway North"));
    mdlGlobalVars::objPollFactory(mdlGlobalVars::PollFamily::Calden) =
        std::make_shared<testsupport::FakeObjectFactory>();
    testsupport::prompts().answerMsgBox(platform::vbOK);
    Click("cmdOpenCom");
    testsupport::prompts().answerMsgBox(platform::vbOK);
    Click("cmdImportExport");
    EXPECT_EQ(testsupport::prompts().messages(),
              QStringList(2, QStringLiteral("Please stop periodic polling before this operation.")));
    EXPECT_EQ(operations.calls, QStringList());
    EXPECT_EQ(Shown(), QStringList());
    mdlGlobalVars::ResetState();
    Click("cmdImportExport");
    EXPECT_EQ(operations.calls, QStringList({"ImportExport 0"}));
}

TEST_F(NetworkToolbar, TheSynchronizationKeysOpenTheWizardForTheWorkList)
{
    const char* const keys[] = {"cmdManualSynchronize", "cmdSynchronizeStatus", "cmdDesynchronizeOnly",
                                "cmdSynchronize", "cmdDesynchronize"};
    // A concentrator without marked row: an empty work list, no wizard.
    Activate(QStringLiteral("Gateway North"));
    for (const char* key : keys)
        Click(key);
    EXPECT_EQ(operations.calls, QStringList());
    EXPECT_EQ(Shown(), QStringList());

    // Repeater Bridge (0x56) can be synchronized: each key hands it over in its mode, and the
    // wizard, under a gateway that is no box model, says so and sends nothing.
    Activate(QStringLiteral("Repeater Bridge"));
    QStringList lines;
    for (const char* key : keys) {
        testsupport::prompts().answerModal([&lines](QWidget* window) {
            auto& wizard = static_cast<frmSynchronizationWizard&>(*window);
            lines += wizard.ResultLines();
            QTest::mouseClick(wizard.cmdCancel, Qt::LeftButton);
            return 0;
        });
        Click(key);
    }
    Click("cmdSDPActivation");
    EXPECT_EQ(operations.calls, QStringList({"Wizard 1 1", "Wizard 2 1", "Wizard 4 1", "Wizard 0 1",
                                             "Wizard 5 1", "SDPActivation"}));
    EXPECT_EQ(lines, QStringList(5, QStringLiteral("No Kubra present in the network.")));
    EXPECT_EQ(testsupport::prompts().pendingAnswers(), 0);
    // The SDP activation initialises the modem and shows the routing monitor, modeless.
    EXPECT_EQ(Shown(), QStringList());
    frmSDPRoutingMonitor* monitor = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<frmSDPRoutingMonitor*>(widget)) monitor = found;
    ASSERT_NE(monitor, nullptr);
    EXPECT_TRUE(monitor->isVisible());
    EXPECT_FALSE(monitor->isModal());
    monitor->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(NetworkToolbar, AfterThePortWindowTheListToolbarsFollowThePort)
{
    ShowEndModules();
    ChooseFilter(frm->cmbFlowConcentrateursList, QStringLiteral("Gateway North"));
    ClickRows(frm->msgFlowMeters, {QStringLiteral("Meter Plant")});
    ASSERT_TRUE(Enabled(frm->tlbFlowMeter, "cmdAddConfiguration"));
    // The user closes the port in the window.
    testsupport::prompts().answerModal([](QWidget* window) {
        auto& connection = static_cast<frmConnection&>(*window);
        connection.ClosePort();
        return 0;
    });
    Click("cmdOpenCom");
    EXPECT_EQ(testsupport::prompts().pendingAnswers(), 0);
    EXPECT_FALSE(mdlVyxCom::IsComOpen());
    EXPECT_FALSE(Enabled(frm->tlbFlowMeter, "cmdAddConfiguration")) << "the radio commands need the port";
    EXPECT_EQ(Shown(), QStringList());
}

TEST_F(NetworkToolbar, ANodeDroppedOnTheToolbarOnlyEndsTheDrag)
{
    Activate(QStringLiteral("Gateway North"));
    const QStringList before = Children(Id(QStringLiteral("Gateway North")));
    frm->DragAndDropInProcess = true;
    toolbar->tlbModeNetwork_DragDrop();
    EXPECT_FALSE(frm->DragAndDropInProcess);
    EXPECT_EQ(Children(Id(QStringLiteral("Gateway North"))), before);
    EXPECT_EQ(Shown(), QStringList());
}

} // namespace
} // namespace liststest

/*
 * Puts a frmParameters window with the network tree on screen and lets tests work it with mouse
 * events. SetUp stores extra devices and paths, shows the window and calls Reload, which fills the
 * tree from the database. Tests then click or drag and can check both sides, with StoredPaths for
 * the database and FullOutline for the tree. The active node and the start-up flag are globals, so
 * TearDown resets them.
 */
#include "TreeWindowFixture.h"

#include "support/UserInput.h"

#include "database/mdlDatabaseFunctionsNetwork.h"
#include "mainwindow/mdlAnalyseNetwork.h"
#include "mainwindow/mdlMainStartup.h"
#include "model/clsConcentrateur.h"
#include "model/clsNodarraDB.h"
#include "model/colConcentrateurs.h"
#include "model/colNodarrasBD.h"
#include "network/mdlTreeViewFonctions.h"
#include "network/mdlTreeViewFonctionsBuild.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/Twips.h"
#include "radio/mdlGlobalVars.h"

#include <QApplication>
#include <QGroupBox>
#include <QMap>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>

namespace treetest {

using platform::TreeNode;

void TreeWindowTest::SetUp()
{
    NetworkTreeTest::SetUp();
    r5 = AddRepeater(QStringLiteral("031500000005"), QStringLiteral("R5"));
    r6 = AddRepeater(QStringLiteral("031500000006"), QStringLiteral("R6"));
    r7 = AddRepeater(QStringLiteral("031500000007"), QStringLiteral("R7"));
    m5 = AddModule(QStringLiteral("036000000005"), QStringLiteral("M5"));
    // The box gets two paths: R5, R6 and the end module M5, then R7 alone, where the empty
    // QVariant means no end module. Both must be stored before Reload reads the network.
    pb1 = AddPath(box, m5);
    AddHop(pb1, r5, 1);
    AddHop(pb1, r6, 2);
    pb2 = AddPath(box, QVariant());
    AddHop(pb2, r7, 1);

    // The window keeps the places given here: its resize lays nothing out while the start-up flag
    // is set.
    mdlMain::blnStartingUp = true;
    frm = std::make_unique<frmParameters>();
    // The two buttons the active node enables; the rest of the toolbar is the shell's.
    frm->tlbModeNetwork->AddButton(0, QStringLiteral("cmdAffecRep"));
    frm->tlbModeNetwork->AddButton(0, QStringLiteral("cmdDesaffectEqp"));
    frm->treEquipements->SetImageLookup(PlainTreeImages());
    frm->resize(900, 700);
    frm->fraModeNetwork->setGeometry(0, 0, 900, 700);
    frm->fraModeNetwork->setVisible(true);
    // These are twips, 1440 to the inch, while the form above is placed in pixels.
    twips::Move(frm->treEquipements, 100, 1180, 4900, 7500);
    frm->treEquipements->setVisible(true);
    handlers = frmParametersTree::Attach(frm.get());
    frm->blnDMReloadPending = false;
    mdlAnalyseNetwork::ResetState();
    frm->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frm.get()));
    Reload();
}

void TreeWindowTest::TearDown()
{
    mdlGlobalVars::ResetState();
    mdlAnalyseNetwork::ResetState();
    // The active node refers to a node of the window's tree, so it is cleared before the window
    // goes. The start-up flag is lifted only once the window is gone.
    mdlFunctions::ActiveNode = nullptr;
    frm.reset();
    mdlMain::blnStartingUp = false;
    NetworkTreeTest::TearDown();
}

void TreeWindowTest::Reload()
{
    // The active node is let go before Clear removes the node it refers to. The tree is then
    // filled with a depth of 1; FullOutline asks for 10 when a test needs every branch.
    mdlFunctions::ActiveNode = nullptr;
    Tree().Clear();
    LoadNetwork();
    colErreurs errors;
    ASSERT_TRUE(mdlTreeViewFonctions::TreeViewAddConcentrateur(Tree(), mdlFunctions::UnassignedConcentrator(),
                                                               1, errors));
    for (const auto& concentrator : mdlFunctions::Concentrateurs()->NewEnum()) {
        ASSERT_TRUE(mdlTreeViewFonctions::TreeViewAddConcentrateur(Tree(), concentrator, 1, errors));
    }
    for (const auto& hub : mdlFunctions::Nodarras()->NewEnum()) {
        // A hub that ends a path is shown where its path puts it.
        const QVariant ends =
            Scalar(QStringLiteral("SELECT COUNT(*) FROM CHEMIN_RESEAU WHERE CHR_MFX_EQP_ID=?"),
                   {Param(adInteger, hub->lngEquipementId())});
        if (ends.toInt() > 0) continue;
        ASSERT_TRUE(mdlTreeViewFonctions::TreeViewAddNodarra(Tree(), hub, 1, errors));
    }
    ASSERT_EQ(errors.Count(), 0) << errors.GetString().toStdString();
}

// Calls the click handler directly, without a mouse event, whereas Click goes through the shared
// input helper.
void TreeWindowTest::ClickFirstRoot()
{
    colErreurs errors;
    handlers->NodeClick(Tree().FirstRoot(), errors);
}

void TreeWindowTest::Click(qint32 id)
{
    testsupport::clickNode(Tree().Node(Key(id)));
}

void TreeWindowTest::ShowEverything()
{
    // Called for its side effect of filling the tree; the text is not used. Processing events
    // afterwards lets the expanded rows be laid out before At asks for their places.
    FullOutline();
    Tree().expandAll();
    QApplication::processEvents();
}

qint32 TreeWindowTest::Id(const QString& name)
{
    if (name == QLatin1String("Unassigned")) return 0;
    const QVariant id =
        Scalar(QStringLiteral("SELECT EQP_ID FROM EQUIPEMENTS WHERE EQP_NOM=?"), {Param(adChar, name)});
    // A missing name fails the test but does not stop it, so the caller still goes on with the id
    // returned here.
    EXPECT_FALSE(vb::IsNull(id)) << name.toStdString();
    return id.toInt();
}

TreeNode TreeWindowTest::Active() const
{
    return Tree().NodeOf(mdlFunctions::ActiveNode());
}

QPoint TreeWindowTest::At(const TreeNode& node) const
{
    // visualItemRect counts from the viewport as it is scrolled now, so the scrolling comes first
    // and the point holds only until the view scrolls again.
    Tree().scrollToItem(node.Item());
    return Tree().visualItemRect(node.Item()).center();
}

namespace {

// Item views take mouse events on the viewport, not on the tree widget. The button is the one that
// caused the event, and held tells which are down after it: a press has left in both, a move only
// in held, a release only in button. sendEvent delivers at once and takes no ownership, so a local
// event is enough.
void Send(QWidget* viewport, QEvent::Type type, const QPoint& at, Qt::MouseButton button,
          Qt::MouseButtons held)
{
    QMouseEvent event(type, QPointF(at), QPointF(viewport->mapToGlobal(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
}

} // namespace

void TreeWindowTest::Press(const QPoint& at)
{
    Send(Tree().viewport(), QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
}

void TreeWindowTest::MoveTo(const QPoint& at)
{
    Send(Tree().viewport(), QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton);
}

void TreeWindowTest::Release(const QPoint& at)
{
    Send(Tree().viewport(), QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}

void TreeWindowTest::Drag(qint32 source, qint32 target)
{
    const QPoint from = At(Node(source));
    const QPoint to = At(Node(target));
    Press(from);
    // Two moves stay within 4 pixels of the press, then one jumps to the target, so no node in
    // between gets an event.
    MoveTo(from + QPoint(2, 0));
    MoveTo(from + QPoint(4, 0));
    MoveTo(to);
    Release(to);
}

// Gives one line for each path in order of its id, so a test can compare the whole list. The line
// of pb1 is the box's name and a colon, then R5 R6 > M5 and the stored RSSI in brackets; that of
// pb2, with no end module, stops after R7.
QStringList TreeWindowTest::StoredPaths()
{
    QMap<qint32, QString> names;
    for (Recordset rs = Query(QStringLiteral("SELECT EQP_ID, EQP_NOM FROM EQUIPEMENTS")); !rs.Eof();
         rs.MoveNext())
        names.insert(rs.Fields(0).toInt(), rs.Fields(1).toString());
    QStringList lines;
    Recordset paths = Query(QStringLiteral(
        "SELECT CHR_ID, CHR_CCR_EQP_ID, CHR_MFX_EQP_ID, CHR_RSSI_MF FROM CHEMIN_RESEAU ORDER BY CHR_ID"));
    for (; !paths.Eof(); paths.MoveNext()) {
        QString line = names.value(paths.Fields(1).toInt()) + QLatin1Char(':');
        Recordset hops = Query(
            QStringLiteral("SELECT CRP_EQP_ID FROM CHEMIN_REPETEUR WHERE CRP_CHR_ID=? ORDER BY CRP_NIVEAU"),
            {Param(adInteger, paths.Fields(0))});
        for (; !hops.Eof(); hops.MoveNext())
            line += QLatin1Char(' ') + names.value(hops.Fields(0).toInt());
        if (!vb::IsNull(paths.Fields(2)))
            line += QStringLiteral(" > ") + names.value(paths.Fields(2).toInt()) +
                    QStringLiteral(" (%1)").arg(paths.Fields(3).toDouble());
        lines << line;
    }
    return lines;
}

QString TreeWindowTest::FullOutline()
{
    colErreurs errors;
    // The tree is rebuilt while its roots are being walked. That works because a known key is
    // refreshed in place, so root keeps its node and Next still leads on.
    for (TreeNode root = Tree().FirstRoot(); root; root = root.Next()) {
        const QString key = root.Key();
        if (root.Tag() == QLatin1String(mdlTreeViewFonctions::kTagConcentrateur)) {
            std::shared_ptr<clsConcentrateur> concentrator = mdlFunctions::Concentrateurs()->Item(key);
            // The Unassigned folder has the concentrator tag too but is not in the collection, so
            // a miss is taken to mean the folder.
            if (!concentrator) concentrator = mdlFunctions::UnassignedConcentrator();
            mdlDatabaseFunctions::GetAllCheminsReseaux(concentrator, errors);
            mdlTreeViewFonctions::TreeViewAddConcentrateur(Tree(), concentrator, 10, errors);
        } else if (const auto hub = mdlFunctions::Nodarras()->Item(key)) {
            mdlDatabaseFunctions::GetAllCheminsReseaux(hub, errors);
            mdlTreeViewFonctions::TreeViewAddNodarra(Tree(), hub, 10, errors);
        }
    }
    EXPECT_EQ(errors.Count(), 0) << errors.GetString().toStdString();
    return Outline(Tree());
}

} // namespace treetest

// Moving tree nodes between roots: the path and hop rows each move rewrites, the device records it
// changes, the moves the drop rule refuses, and a move whose writes fail half-way.
#include "TreeWindowFixture.h"

#include "mainwindow/mdlAnalyseNetwork.h"

#include "core/colErreurs.h"
#include "database/DatabaseConnection.h"
#include "model/ColCheminRepeteurs.h"
#include "model/clsConcentrateur.h"
#include "model/clsModuleFinal.h"
#include "model/clsRepeteur.h"
#include "model/colCheminReseaux.h"
#include "model/colConcentrateurs.h"
#include "model/colModulesFinaux.h"
#include "model/colRepeteurs.h"
#include "network/mdlTreeViewFonctionsMove.h"
#include "network/mdlTreeViewFonctionsNavigation.h"
#include "platform/Vb.h"
#include "support/TestEnvironment.h"

namespace treetest {

using platform::TreeNode;
namespace tvf = mdlTreeViewFonctions;

class PathRewriting : public TreeWindowTest
{
protected:
    bool Move(qint32 source, qint32 target, colErreurs& errors)
    {
        return tvf::TreeViewMoveNode(&Tree(), Node(source), &Tree(), Node(target), frm->treTmpEquipement,
                                     errors);
    }
    bool Move(qint32 source, qint32 target)
    {
        colErreurs errors;
        const bool moved = Move(source, target, errors);
        EXPECT_EQ(errors.Count(), 0) << errors.GetString().toStdString();
        return moved;
    }
    // Every node of the built tree by its full path and Tag, in no particular order.
    QStringList Shape()
    {
        FullOutline();
        QStringList lines;
        std::function<void(const TreeNode&)> walk = [&](const TreeNode& first) {
            for (TreeNode node = first; node; node = node.Next()) {
                lines << node.FullPath() + QStringLiteral(" [") + node.Tag() + QLatin1Char(']');
                walk(node.Child());
            }
        };
        walk(Tree().FirstRoot());
        lines.sort();
        return lines;
    }
    QString Text(const char* sql, qint32 id)
    {
        const QVariant value = Scalar(QLatin1String(sql), {Param(adInteger, id)});
        return vb::IsNull(value) ? QString() : value.toString();
    }
};

namespace {

// The stored paths after the edits: "-line" leaves, "+line" comes last, "old=>new" changes in place.
QStringList Edited(QStringList lines, const QStringList& edits)
{
    for (const QString& edit : edits) {
        if (edit.startsWith(QLatin1Char('-'))) {
            EXPECT_TRUE(lines.removeOne(edit.mid(1))) << edit.toStdString();
        } else if (edit.startsWith(QLatin1Char('+'))) {
            lines.append(edit.mid(1));
        } else {
            const int index = lines.indexOf(edit.section(QStringLiteral("=>"), 0, 0));
            EXPECT_GE(index, 0) << edit.toStdString();
            if (index >= 0) lines[index] = edit.section(QStringLiteral("=>"), 1);
        }
    }
    return lines;
}

} // namespace

// Each move by what it rewrites; after a reload the stored rows give the tree the move left.
TEST_F(PathRewriting, EachMoveRewritesThePathsItsEdgeCaseNames)
{
    const QStringList before = {
        QStringLiteral("Gateway: > M0 (0)"),       QStringLiteral("Gateway: R1 > M1 (0)"),
        QStringLiteral("Gateway: R1 R2 > M2 (0)"), QStringLiteral("Gateway: R1 R2 R3 > M3 (0)"),
        QStringLiteral("Gateway: R1 > H (0)"),     QStringLiteral("Gateway: R1 > VM (0)"),
        QStringLiteral("H: R4 > HM1 (0)"),         QStringLiteral("H: > HM2 (0)"),
        QStringLiteral("Box: R5 R6 > M5 (0)"),     QStringLiteral("Box: R7"),
    };
    const struct
    {
        const char* name;
        qint32 source;
        qint32 target;
        QStringList edits;
    } cases[] = {
        {"the only child of a relay: the relay's path is one hop shorter",
         r6,
         0,
         {QStringLiteral("Box: R5 R6 > M5 (0)=>Box: R5")}},
        {"one of two children: its whole path goes",
         m2,
         box,
         {QStringLiteral("-Gateway: R1 R2 > M2 (0)"), QStringLiteral("+Box: > M2 (0)")}},
        {"a relay's only end module: the path keeps no end equipment",
         m3,
         0,
         {QStringLiteral("Gateway: R1 R2 R3 > M3 (0)=>Gateway: R1 R2 R3")}},
        {"a repeater dropped on a concentrator: a path of its own",
         freeRepeater,
         box,
         {QStringLiteral("+Box: Spare relay")}},
        {"an end module dropped on a childless relay: the end of the path there",
         freeModule,
         r7,
         {QStringLiteral("Box: R7=>Box: R7 > Spare meter (0)")}},
        {"a repeater dropped on an end module: a path through that module",
         freeRepeater,
         m0,
         {QStringLiteral("+Gateway: M0 Spare relay")}},
        {"a repeater carrying a module dropped on a repeater at level 3",
         r6,
         r2,
         {QStringLiteral("Box: R5 R6 > M5 (0)=>Box: R5"), QStringLiteral("+Gateway: R1 R2 R6 > M5 (0)")}},
        {"a device dropped on a relay of a hub's network: a path of that hub",
         freeModule,
         r4,
         {QStringLiteral("+H: R4 > Spare meter (0)")}},
        {"a hub that ended a path, moved to Unassigned: a root with its own network",
         hub,
         0,
         {QStringLiteral("-Gateway: R1 > H (0)"), QStringLiteral("-H: R4 > HM1 (0)"),
          QStringLiteral("-H: > HM2 (0)"), QStringLiteral("+H: R4 > HM1 (0)"),
          QStringLiteral("+H: > HM2 (0)")}},
        {"a branch dropped below Unassigned: no path row for it",
         r2,
         freeModule,
         {QStringLiteral("-Gateway: R1 R2 > M2 (0)"), QStringLiteral("-Gateway: R1 R2 R3 > M3 (0)")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShowEverything();
        ASSERT_EQ(StoredPaths(), before);
        EXPECT_TRUE(Move(c.source, c.target));
        EXPECT_EQ(StoredPaths(), Edited(before, c.edits));
        const QStringList moved = Shape();
        Reload();
        EXPECT_EQ(Shape(), moved);
        EXPECT_TRUE(display.shown.isEmpty())
            << display.descriptions().value(0).join(QLatin1Char('|')).toStdString();

        // Back to the fixture's network for the next case.
        Exec(QStringLiteral("DELETE FROM CHEMIN_REPETEUR"));
        Exec(QStringLiteral("DELETE FROM CHEMIN_RESEAU"));
        Exec(QStringLiteral("DELETE FROM sqlite_sequence WHERE name='CHEMIN_RESEAU'"));
        const auto path = [this](qint32 parent, qint32 end, const QList<qint32>& hops) {
            const qint32 id = AddPath(parent, end ? QVariant(end) : QVariant());
            for (int i = 0; i < hops.size(); ++i)
                AddHop(id, hops.at(i), i + 1);
        };
        path(gateway, m0, {});
        path(gateway, m1, {r1});
        path(gateway, m2, {r1, r2});
        path(gateway, m3, {r1, r2, r3});
        path(gateway, hub, {r1});
        path(gateway, vm, {r1});
        path(hub, hm1, {r4});
        path(hub, hm2, {});
        path(box, m5, {r5, r6});
        path(box, 0, {r7});
        Reload();
    }
}

// The moved hub is a root of its own, and the dropped branch lands at level 5 below its root.
TEST_F(PathRewriting, MovedNodesLandWhereTheirNewPathsPutThem)
{
    ShowEverything();
    EXPECT_TRUE(Move(r6, r2));
    ASSERT_TRUE(Node(m5));
    EXPECT_EQ(tvf::TreeViewGetNodeLevel(Node(m5), true), 5);
    EXPECT_EQ(Node(m5).Parent(), Node(r6));
    EXPECT_EQ(Node(r6).Parent(), Node(r2));
    EXPECT_TRUE(Move(hub, 0));
    EXPECT_FALSE(Node(hub).Parent());
    EXPECT_EQ(Node(hm1).Parent(), Node(r4));
    EXPECT_EQ(Node(r4).Parent(), Node(hub));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM CHEMIN_RESEAU WHERE CHR_MFX_EQP_ID=?"),
                     {Param(adInteger, hub)})
                  .toInt(),
              0);
    // The path the end module left keeps no end RSSI.
    Exec(QStringLiteral("UPDATE CHEMIN_RESEAU SET CHR_RSSI_MF=55, CHR_RSSI_MAJ_MF=1 WHERE CHR_ID=?"),
         {Param(adInteger, p3)});
    Reload();
    ShowEverything();
    EXPECT_TRUE(Move(m3, 0));
    EXPECT_EQ(
        Scalar(QStringLiteral("SELECT CHR_RSSI_MF FROM CHEMIN_RESEAU WHERE CHR_ID=?"), {Param(adInteger, p3)})
            .toDouble(),
        0.0);
    const auto path = mdlFunctions::Concentrateurs()->ItemById(gateway)->CheminsReseaux->Item(Key(p3));
    ASSERT_TRUE(path);
    EXPECT_FALSE(path->GetEquipementFinalReal());
    EXPECT_EQ(path->sinRSSIMf, 0);
    EXPECT_FALSE(path->blnRSSIMajMf);
    EXPECT_TRUE(path->strDateRSSIMajMf.isEmpty());
}

// A path under "Unassigned" lives in memory with a temporary id that may be a stored path's id:
// moving its device on deletes no row.
TEST_F(PathRewriting, ADeviceMovedOnFromUnassignedLeavesTheStoredPathsAlone)
{
    ShowEverything();
    EXPECT_TRUE(Move(m2, 0));
    const auto moved = mdlFunctions::UnassignedConcentrator()->CheminsReseaux;
    ASSERT_TRUE(moved);
    const QStringList stored = StoredPaths();
    ASSERT_TRUE(stored.contains(QStringLiteral("Gateway: > M0 (0)")));
    EXPECT_TRUE(Move(m2, box));
    EXPECT_EQ(StoredPaths(), QStringList(stored) << QStringLiteral("Box: > M2 (0)"));
    // A repeater from "Unassigned" onto the childless R7: a new last hop of its path.
    EXPECT_TRUE(Move(freeRepeater, r7));
    QStringList expected = QStringList(stored) << QStringLiteral("Box: > M2 (0)");
    expected.replace(expected.indexOf(QStringLiteral("Box: R7")), QStringLiteral("Box: R7 Spare relay"));
    EXPECT_EQ(StoredPaths(), expected);
}

// A moved repeater loses its identifier; a detach alone clears an end module's identifier only
// below a root, while a whole move leaves every moved end module without one.
TEST_F(PathRewriting, DeviceIdentifiersAreClearedAsTheMoveSays)
{
    const auto set = [this](const char* table, const char* key, const char* column, qint32 id) {
        Exec(QStringLiteral("UPDATE %1 SET %2='00AB' WHERE %3=?")
                 .arg(QLatin1String(table), QLatin1String(column), QLatin1String(key)),
             {Param(adInteger, id)});
    };
    for (qint32 id : {m0, m2, m3})
        set("MODULES_FINAUX", "MFX_EQP_ID", "MFX_ID_EQUIPEMENT", id);
    for (qint32 id : {r2, r3, r6})
        set("REPETEURS", "RPT_EQP_ID", "RPT_ID_EQUIPEMENT", id);
    Reload();
    ShowEverything();

    const struct
    {
        const char* name;
        qint32 module;
        bool cleared;
    } detaches[] = {
        {"directly below the root", m0, true},
        {"below a relay", m3, false},
    };
    for (const auto& d : detaches) {
        SCOPED_TRACE(d.name);
        colErreurs errors;
        EXPECT_TRUE(tvf::TreeViewMoveNodeFromSource(&Tree(), Node(d.module), errors));
        EXPECT_EQ(errors.Count(), 0);
        EXPECT_FALSE(Node(d.module));
        EXPECT_EQ(mdlFunctions::ModulesFinaux()->ItemById(d.module)->strIdEquipement.isEmpty(), d.cleared);
        EXPECT_EQ(Text("SELECT MFX_ID_EQUIPEMENT FROM MODULES_FINAUX WHERE MFX_EQP_ID=?", d.module).isEmpty(),
                  d.cleared);
    }

    // The detached module back at the end of its path, to move with its branch.
    Exec(QStringLiteral("UPDATE CHEMIN_RESEAU SET CHR_MFX_EQP_ID=? WHERE CHR_ID=?"),
         {Param(adInteger, m3), Param(adInteger, p3)});
    Reload();
    ShowEverything();
    EXPECT_TRUE(Move(r2, box));
    for (qint32 id : {m2, m3}) {
        EXPECT_TRUE(mdlFunctions::ModulesFinaux()->ItemById(id)->strIdEquipement.isEmpty()) << id;
        EXPECT_TRUE(Text("SELECT MFX_ID_EQUIPEMENT FROM MODULES_FINAUX WHERE MFX_EQP_ID=?", id).isEmpty())
            << id;
    }
    EXPECT_TRUE(Move(r6, r2));
    for (qint32 id : {r2, r3, r6}) {
        EXPECT_TRUE(mdlFunctions::Repeteurs()->ItemById(id)->strIdEquipement.isEmpty()) << id;
        EXPECT_TRUE(Text("SELECT RPT_ID_EQUIPEMENT FROM REPETEURS WHERE RPT_EQP_ID=?", id).isEmpty()) << id;
    }
}

// A moved end module is unpaired unless it goes onto the PC modem, and its configuration is
// marked as to be written again from the moment of the move.
TEST_F(PathRewriting, AMovedEndModuleIsUnpairedExceptOnTheModem)
{
    testsupport::clock().setNow(QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)));
    const struct
    {
        const char* name;
        qint32 target;
        bool paired;
    } cases[] = {
        {"onto a concentrator", box, false},
        {"onto the PC modem", modem, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Exec(QStringLiteral("UPDATE MODULES_FINAUX SET MFX_APERE=1, MFX_DATE_APERAGE='2025-01-01 10:00:00', "
                            "MFX_CONF_MAJ=1, MFX_DATE_CONF_MAJ='2025-01-01 10:00:00' WHERE MFX_EQP_ID=?"),
             {Param(adInteger, m1)});
        Reload();
        ShowEverything();
        EXPECT_TRUE(Move(m1, c.target));
        const auto module = mdlFunctions::ModulesFinaux()->ItemById(m1);
        EXPECT_EQ(module->blnApere, c.paired);
        EXPECT_TRUE(module->strDateApere.isEmpty());
        EXPECT_FALSE(module->blnConfMaj);
        EXPECT_EQ(module->strDateConfMaj, vb::FormatGeneralDate(testsupport::clock().Now()));
        const auto stored = [this](const char* column) {
            return Scalar(
                QStringLiteral("SELECT %1 FROM MODULES_FINAUX WHERE MFX_EQP_ID=?").arg(QLatin1String(column)),
                {Param(adInteger, m1)});
        };
        EXPECT_EQ(stored("MFX_APERE").toBool(), c.paired);
        EXPECT_TRUE(Text("SELECT MFX_DATE_APERAGE FROM MODULES_FINAUX WHERE MFX_EQP_ID=?", m1).isEmpty());
        EXPECT_FALSE(stored("MFX_CONF_MAJ").toBool());
        EXPECT_EQ(stored("MFX_DATE_CONF_MAJ").toDateTime(), QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)));
    }
}

// Drops the rule refuses change nothing and mark nothing; a drop on itself is not even a refusal.
TEST_F(PathRewriting, RefusedMovesChangeNothingAndSetNoFlag)
{
    const struct
    {
        const char* name;
        qint32 source;
        qint32 target;
        bool refused; // text 2008
    } cases[] = {
        {"on itself", r2, r2, false},
        {"on its parent", r2, r1, true},
        {"on its own child", r2, m2, true},
        {"on a node deeper in its subtree", r2, m3, true},
        {"one level too deep: its module would land at level 6", r6, r3, true},
        {"a concentrator", gateway, box, true},
    };
    ShowEverything();
    const QStringList snapshot = FullSnapshot();
    const QString outline = Outline(Tree());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        colErreurs errors;
        EXPECT_EQ(Move(c.source, c.target, errors), !c.refused);
        ASSERT_EQ(errors.Count(), c.refused ? 1 : 0);
        if (c.refused) {
            EXPECT_EQ(errors.NewEnum().first()->szDescription(),
                      QStringLiteral("Unable to combine the items selected for this site "));
            EXPECT_EQ(errors.NewEnum().first()->szFonction(), QStringLiteral("TreeViewMoveNode"));
        }
        EXPECT_FALSE(mdlAnalyseNetwork::NetworkChanged);
        EXPECT_FALSE(frm->blnDMReloadPending);
        EXPECT_EQ(FullSnapshot(), snapshot);
        EXPECT_EQ(Outline(Tree()), outline);
    }
}

// A hop write refused in the middle of a move: the error is told, the flags were set before
// anything was copied, and every row, path and node is as before the move.
TEST_F(PathRewriting, AMoveThatFailsHalfWayLeavesEveryRowAsBeforeAndSaysWhy)
{
    ShowEverything();
    const QStringList before = StoredPaths();
    FailOn(QStringLiteral("no_new_hops"), QStringLiteral("BEFORE INSERT"), QStringLiteral("CHEMIN_REPETEUR"));
    bool markedBeforeFirstStatement = false;
    bool seen = false;
    DatabaseConnection::SetStatementObserver([&](const QString&, const QVariantList&, bool) {
        if (seen) return;
        seen = true;
        markedBeforeFirstStatement = mdlAnalyseNetwork::NetworkChanged && frm->blnDMReloadPending;
    });
    colErreurs errors;
    EXPECT_FALSE(Move(r2, box, errors));
    DatabaseConnection::SetStatementObserver(nullptr);
    EXPECT_TRUE(seen);
    EXPECT_TRUE(markedBeforeFirstStatement);
    EXPECT_TRUE(mdlAnalyseNetwork::NetworkChanged);
    EXPECT_TRUE(frm->blnDMReloadPending);
    ASSERT_GE(errors.Count(), 1);
    EXPECT_TRUE(errors.GetString().contains(QLatin1String("refused by the test")))
        << errors.GetString().toStdString();

    EXPECT_EQ(StoredPaths(), before);
    EXPECT_TRUE(StoredPaths().contains(QStringLiteral("Gateway: R1 R2 R3 > M3 (0)")));
    for (qint32 id : {r2, r3, m2, m3})
        EXPECT_TRUE(Node(id)) << id;
    EXPECT_EQ(Node(r2).Parent(), Node(r1));
    StopFailing(QStringLiteral("no_new_hops"));
    Reload();
    ShowEverything();
    for (qint32 id : {r2, r3, m2, m3}) {
        ASSERT_TRUE(Node(id)) << id;
        EXPECT_NE(Node(id).Parent(), Tree().FirstRoot()) << id;
    }
    EXPECT_EQ(Node(r2).Parent(), Node(r1));
}

} // namespace treetest

namespace treetest {

// Each write of a move refused in turn: the move stops where the write failed and says why, and
// every device stays where it was, in the tree and in the stored rows.
TEST_F(PathRewriting, EachFailingWriteStopsTheMoveWhereItIs)
{
    const struct
    {
        const char* name;
        const char* event;
        const char* table;
        qint32 source;
        qint32 target;
        int shownAtOnce;            // lists shown by the move itself (a failed identifier store)
        QList<qint32> goneFromTree; // nodes the move removed before it failed
        QList<qint32> stillThere;   // nodes it left
        QList<qint32> unassigned;   // devices below "Unassigned" after a reload
    } cases[] = {
        {"a path's removal", "BEFORE DELETE", "CHEMIN_RESEAU", m2, box, 0, {}, {m2}, {}},
        {"a new hop on the target",
         "BEFORE INSERT",
         "CHEMIN_REPETEUR",
         r2,
         box,
         0,
         {},
         {r1, r2, r3, m2, m3},
         {}},
        {"a repeater's identifier", "BEFORE UPDATE", "REPETEURS", r6, 0, 1, {}, {m5, r6, r5}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Reload();
        ShowEverything();
        display.shown.clear();
        mdlAnalyseNetwork::NetworkChanged = frm->blnDMReloadPending = false;
        const QStringList before = StoredPaths();
        FailOn(QStringLiteral("refused"), QLatin1String(c.event), QLatin1String(c.table));
        colErreurs errors;
        EXPECT_FALSE(Move(c.source, c.target, errors));
        EXPECT_EQ(StoredPaths(), before);
        EXPECT_TRUE(mdlAnalyseNetwork::NetworkChanged && frm->blnDMReloadPending);
        EXPECT_EQ(display.shown.size(), c.shownAtOnce);
        const QString told = errors.GetString() + display.descriptions().value(0).join(QLatin1Char('|'));
        EXPECT_TRUE(told.contains(QLatin1String("refused by the test"))) << told.toStdString();
        for (qint32 id : c.goneFromTree)
            EXPECT_FALSE(Node(id)) << id;
        for (qint32 id : c.stillThere)
            EXPECT_TRUE(Node(id)) << id;
        StopFailing(QStringLiteral("refused"));
        Reload();
        ShowEverything();
        for (qint32 id : {c.source, r1, r5, m1, m5, r2, m2})
            ASSERT_TRUE(Node(id)) << id;
        for (qint32 id : c.unassigned)
            EXPECT_EQ(Node(id).Parent(), Tree().FirstRoot()) << id;
        if (c.unassigned.isEmpty()) {
            EXPECT_NE(Node(c.source).Parent(), Tree().FirstRoot());
        }
    }
}

} // namespace treetest

namespace treetest {

// A repeater below a concentrator carrying two end modules: the first module's path goes, the
// second leaves its path, then that path, ending at the repeater, goes with it; all of it is
// written before the first row of the target's paths.
TEST_F(PathRewriting, ARepeaterCarryingTwoModulesLeavesItsPathsBeforeAnythingIsAttached)
{
    ShowEverything();
    EXPECT_TRUE(Move(freeModule, r7));
    EXPECT_TRUE(Move(m0, r7));
    QStringList before = StoredPaths();
    ASSERT_TRUE(before.contains(QStringLiteral("Box: R7 > Spare meter (0)")));
    ASSERT_TRUE(before.contains(QStringLiteral("Box: R7 > M0 (0)")));
    QStringList writes;
    DatabaseConnection::SetStatementObserver([&](const QString& sql, const QVariantList&, bool query) {
        if (!query) writes << sql.section(QLatin1Char(' '), 0, 0).toUpper();
    });
    EXPECT_TRUE(Move(r7, gateway));
    DatabaseConnection::SetStatementObserver(nullptr);
    const int firstInsert = writes.indexOf(QStringLiteral("INSERT"));
    ASSERT_GE(firstInsert, 0);
    EXPECT_EQ(writes.lastIndexOf(QStringLiteral("DELETE")) < firstInsert, true)
        << writes.join(' ').toStdString();
    before.removeOne(QStringLiteral("Box: R7 > Spare meter (0)"));
    before.removeOne(QStringLiteral("Box: R7 > M0 (0)"));
    EXPECT_EQ(StoredPaths(), QStringList(before) << QStringLiteral("Gateway: R7 > Spare meter (0)")
                                                 << QStringLiteral("Gateway: R7 > M0 (0)"));
    EXPECT_EQ(Node(freeModule).Parent(), Node(r7));
    EXPECT_EQ(Node(m0).Parent(), Node(r7));
    EXPECT_EQ(Node(r7).Parent(), Node(gateway));
}

} // namespace treetest

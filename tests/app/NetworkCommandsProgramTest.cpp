// The network commands in the program on the demo field's network, with the places users meet
// in the field added to it: the root hub at the end of a path of Gateway North (its own network
// below it), a relay hub on a path of Gateway South, under Gateway South two relays where one is a
// hop of the other's module path as well as of its own path (drawn before that path, so its node
// carries the module), and a relay of Gateway South alone whose move is made to fail. Each test is
// worked through the main window as a user works it: nodes clicked, rows marked, toolbar buttons
// pressed, nodes dragged.
#include "AppFixture.h"

#include "support/RadioFieldSupport.h"
#include "support/TestArtifacts.h"
#include "support/TestEnvironment.h"
#include "support/UserInput.h"

#include "core/colErreurs.h"
#include "core/mdlMain.h"
#include "core/mdlResources.h"
#include "database/Command.h"
#include "database/Recordset.h"
#include "database/mdlDatabaseFunctions.h"
#include "drivers/RadioField.h"
#include "mainwindow/frmParameters.h"
#include "mainwindow/mdlMainStartup.h"
#include "model/clsFlexGrid.h"
#include "model/clsFlexGridColumn.h"
#include "model/clsModuleFinal.h"
#include "model/clsNodarraDB.h"
#include "model/clsRepeteur.h"
#include "model/colFlexGridColumns.h"
#include "model/colFlexGrids.h"
#include "model/colModulesFinaux.h"
#include "model/colNodarrasBD.h"
#include "model/colRepeteurs.h"
#include "model/mdlCollectionsFunctions.h"
#include "model/mdlFunctions.h"
#include "network/frmParametersNetworkToolbar.h"
#include "network/frmParametersTree.h"
#include "platform/PromptService.h"
#include "platform/SystemLocale.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/TreeView.h"

#include <QApplication>
#include <QComboBox>
#include <QMouseEvent>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QString kRootHub = QStringLiteral("001C3B000201");
const QString kSpareRelayHub = QStringLiteral("00553B0002A0");
const QString kWest = QStringLiteral("00563C0003A1"); // the relay moved
const QString kEast = QStringLiteral("00563C0003A2"); // the relay shown once, at its own path's place
const QString kShared = QStringLiteral("00622A1000A3");
const QString kPier = QStringLiteral("00563C0003A4"); // the relay whose move fails
constexpr qint32 kTextConcentratorOnly = 30008;

CommandParameters bound(const QVariantList& values)
{
    Command command;
    for (const QVariant& value : values)
        mdlDatabaseFunctions::AddCommandParameter(command, QStringLiteral("P"),
                                                  value.typeId() == QMetaType::QString ? adChar : adInteger,
                                                  adParamInput, value);
    return command.Parameters;
}

class NetworkCommandsProgram : public apptest::AppFixture
{
protected:
    void SetUp() override
    {
        platform::pinLocale(QStringLiteral("en_US"));
        apptest::AppFixture::SetUp();
        if (HasFatalFailure()) return;
        frm = startOnDemoField([this] { AddNetwork(); });
        ASSERT_NE(frm, nullptr);
    }

    // --- The network added to the demo field's ---

    void Exec(const QString& sql, const QVariantList& values = {})
    {
        colErreurs errors;
        const CommandParameters parameters = bound(values);
        ASSERT_TRUE(mdlDatabaseFunctions::ExecuteQueryString(sql, errors, nullptr, &parameters))
            << errors.GetString().toStdString();
    }
    // A statement the program's connection does not run (a trigger's body), through a connection
    // of its own to the program's database.
    void Beside(const QString& sql)
    {
        {
            QSqlDatabase side =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("beside"));
            side.setDatabaseName(mdlMain::GetInstallFolder() + QStringLiteral("/Database/") +
                                 mdlMain::GetDataSourceName(true));
            ASSERT_TRUE(side.open());
            QSqlQuery query(side);
            EXPECT_TRUE(query.exec(sql)) << query.lastError().text().toStdString();
            query.finish();
            side.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("beside"));
    }
    QVariant Scalar(const QString& sql, const QVariantList& values = {})
    {
        colErreurs errors;
        Recordset rs;
        const CommandParameters parameters = bound(values);
        EXPECT_TRUE(mdlDatabaseFunctions::ExecuteQueryString(sql, errors, &rs, &parameters))
            << errors.GetString().toStdString();
        return rs.Eof() ? QVariant() : rs.Fields(0);
    }
    qint32 Id(const QString& name)
    {
        return Scalar(QStringLiteral("SELECT EQP_ID FROM EQUIPEMENTS WHERE EQP_NOM = ?"), {name}).toInt();
    }
    qint32 AddDevice(qint32 kind, const QString& address, const QString& name, const QString& like)
    {
        Exec(QStringLiteral("INSERT INTO EQUIPEMENTS (EQP_SCT_ID, EQP_TEQ_ID, EQP_COM_ID, EQP_STA_ID, "
                            "EQP_TRN_ID, EQP_ADRESSE_RADIO, EQP_NOM) VALUES (1, ?, 1, 1, 1, ?, ?)"),
             {kind, address, name});
        const qint32 id = Id(name);
        const qint32 family = Id(like);
        if (kind == 2)
            Exec(QStringLiteral("INSERT INTO MODULES_FINAUX (MFX_EQP_ID, MFX_FMF_ID, MFX_EPL_ID, "
                                "MFX_ACCESS_LEVEL_ID) SELECT ?, MFX_FMF_ID, 1, 2 FROM MODULES_FINAUX "
                                "WHERE MFX_EQP_ID = ?"),
                 {id, family});
        else if (kind == 3)
            Exec(QStringLiteral("INSERT INTO REPETEURS (RPT_EQP_ID, RPT_FMR_ID) SELECT ?, RPT_FMR_ID FROM "
                                "REPETEURS WHERE RPT_EQP_ID = ?"),
                 {id, family});
        else
            Exec(QStringLiteral("INSERT INTO NODARRAS (NQZ_EQP_ID, NQZ_FMN_ID, NQZ_ROLE) SELECT ?, "
                                "NQZ_FMN_ID, 0 FROM NODARRAS WHERE NQZ_EQP_ID = ?"),
                 {id, family});
        return id;
    }
    // A path of the parent through the relays (first hop first), ending at end (0: at the last relay).
    void AddPath(qint32 parent, const QList<qint32>& relays, qint32 end)
    {
        Exec(QStringLiteral("INSERT INTO CHEMIN_RESEAU (CHR_CCR_EQP_ID, CHR_MFX_EQP_ID, CHR_RSSI_MF) "
                            "VALUES (?, ?, 0)"),
             {parent, end ? QVariant(end) : QVariant()});
        const qint32 path = Scalar(QStringLiteral("SELECT MAX(CHR_ID) FROM CHEMIN_RESEAU")).toInt();
        for (int level = 0; level < relays.size(); ++level)
            Exec(QStringLiteral("INSERT INTO CHEMIN_REPETEUR (CRP_EQP_ID, CRP_CHR_ID, CRP_NIVEAU, CRP_RSSI) "
                                "VALUES (?, ?, ?, 0)"),
                 {relays.at(level), path, level + 1});
    }
    void AddNetwork()
    {
        const qint32 north = Id(QStringLiteral("Gateway North"));
        const qint32 south = Id(QStringLiteral("Gateway South"));
        AddPath(north, {}, Id(QStringLiteral("Root hub")));
        AddPath(south, {AddDevice(4, kSpareRelayHub, QStringLiteral("Spare relay hub"), "Relay hub")}, 0);
        const qint32 west = AddDevice(3, kWest, QStringLiteral("Relay West"), "Repeater Bridge");
        const qint32 east = AddDevice(3, kEast, QStringLiteral("Relay East"), "Repeater Bridge");
        const qint32 shared = AddDevice(2, kShared, QStringLiteral("Meter Shared"), "Meter Harbour");
        // East's own path first: its node stands at its place and carries the module of West's
        // path through it; West's own path comes last.
        AddPath(south, {east}, 0);
        AddPath(south, {west, east}, shared);
        AddPath(south, {west}, 0);
        // A relay of Gateway South alone, with the identifier its gateway gave it.
        const qint32 pier = AddDevice(3, kPier, QStringLiteral("Relay Pier"), "Repeater Bridge");
        AddPath(south, {pier}, 0);
        Exec(QStringLiteral("UPDATE REPETEURS SET RPT_ID_EQUIPEMENT = '0042' WHERE RPT_EQP_ID = ?"), {pier});
    }

    // --- What a user does ---

    platform::TreeView& Tree() const { return *frm->treEquipements; }
    platform::TreeNode Node(qint32 id) const
    {
        return Tree().Node(mdlCollectionsFunctions::MakeCollectionKey(id));
    }
    // The network page shown, the roots built as far as a user expands them.
    void ShowNetwork()
    {
        ASSERT_TRUE(Tree().isVisible()) << "the start-up shows the network page";
        for (const char* root : {"Gateway North", "Gateway South"})
            Click(Id(QLatin1String(root)));
        Tree().expandAll();
        QApplication::processEvents();
    }
    void Click(qint32 id)
    {
        const platform::TreeNode node = Node(id);
        ASSERT_TRUE(node) << id;
        testsupport::clickNode(node);
        QApplication::processEvents();
    }
    void Press(const char* key)
    {
        platform::ToolbarButton* button = frm->tlbModeNetwork->Button(QLatin1String(key));
        ASSERT_NE(button, nullptr) << key;
        ASSERT_TRUE(button->Enabled()) << key;
        button->Action()->trigger();
        QApplication::processEvents();
    }
    // The row of the end module of that name in the end-point list, clicked once.
    void Mark(const QString& name)
    {
        platform::FlexGrid* grid = frm->msgFlowMetersAffectes;
        const int col = Column(grid, QStringLiteral("EQP_NOM"));
        int row = -1;
        for (int r = grid->FixedRows(); r < grid->Rows(); ++r)
            if (grid->TextMatrix(r, col) == name) row = r;
        ASSERT_GE(row, 0) << name.toStdString() << " is listed";
        testsupport::clickCell(grid, row, col);
    }
    static int Column(platform::FlexGrid* grid, const QString& name)
    {
        const auto descriptor = mdlFunctions::FlexGrids()->Item(grid->objectName());
        const auto column = descriptor ? descriptor->colColumns->Item(name) : nullptr;
        EXPECT_NE(column, nullptr) << name.toStdString();
        return column ? column->intPosColumn : -1;
    }
    void Send(QEvent::Type type, const QPoint& at, Qt::MouseButton button, Qt::MouseButtons held)
    {
        QWidget* viewport = Tree().viewport();
        QMouseEvent event(type, QPointF(at), QPointF(viewport->mapToGlobal(at)), button, held,
                          Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
        QApplication::processEvents();
    }
    QPoint At(qint32 id)
    {
        const platform::TreeNode node = Node(id);
        EXPECT_TRUE(node) << id;
        Tree().scrollToItem(node.Item());
        return Tree().visualItemRect(node.Item()).center();
    }
    // Pressed on the node, moved a little to start the drag, moved over the target and released.
    void Drag(qint32 source, qint32 target)
    {
        const QPoint from = At(source);
        Send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        Send(QEvent::MouseMove, from + QPoint(2, 0), Qt::NoButton, Qt::LeftButton);
        Send(QEvent::MouseMove, from + QPoint(4, 0), Qt::NoButton, Qt::LeftButton);
        const QPoint to = At(target);
        Send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        Send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    }

    // --- What is shown and stored ---

    // The names of the nodes below a node.
    QStringList Children(qint32 id) const
    {
        QStringList names;
        const platform::TreeNode node = Node(id);
        for (platform::TreeNode child = node ? node.Child() : platform::TreeNode(); child;
             child = child.Next())
            names.append(child.Text().section(QLatin1String(" ("), 0, 0));
        return names;
    }
    QStringList Shown() const
    {
        QStringList lines;
        for (const testsupport::ShownError& record : display->records())
            lines.append(QStringLiteral("%1 %2").arg(record.number).arg(record.description));
        return lines;
    }
    // Every row of the network's tables, one text each.
    QStringList Rows()
    {
        QStringList rows;
        for (const char* table :
             {"EQUIPEMENTS", "REPETEURS", "MODULES_FINAUX", "NODARRAS", "CHEMIN_RESEAU", "CHEMIN_REPETEUR"}) {
            colErreurs errors;
            Recordset rs;
            EXPECT_TRUE(mdlDatabaseFunctions::ExecuteQueryString(
                QStringLiteral("SELECT * FROM %1 ORDER BY 1, 2").arg(QLatin1String(table)), errors, &rs));
            for (; !rs.Eof(); rs.MoveNext()) {
                QStringList values;
                for (int i = 0; i < rs.FieldCount(); ++i)
                    values.append(rs.Fields(i).toString());
                rows.append(QLatin1String(table) + QLatin1Char(' ') + values.join(QLatin1Char('|')));
            }
        }
        return rows;
    }
    // The stored paths of a parent: "hop hop > end", names for ids, in row order.
    QStringList Paths(qint32 parent)
    {
        QStringList paths;
        colErreurs errors;
        Recordset rs;
        const CommandParameters parameters = bound({parent});
        EXPECT_TRUE(mdlDatabaseFunctions::ExecuteQueryString(
            QStringLiteral("SELECT CHR_ID, (SELECT EQP_NOM FROM EQUIPEMENTS WHERE EQP_ID = CHR_MFX_EQP_ID) "
                           "FROM CHEMIN_RESEAU WHERE CHR_CCR_EQP_ID = ? ORDER BY CHR_ID"),
            errors, &rs, &parameters));
        for (; !rs.Eof(); rs.MoveNext()) {
            const QString hops =
                Scalar(QStringLiteral("SELECT GROUP_CONCAT(EQP_NOM, ' ') FROM (SELECT EQP_NOM FROM "
                                      "CHEMIN_REPETEUR JOIN EQUIPEMENTS ON EQP_ID = CRP_EQP_ID WHERE "
                                      "CRP_CHR_ID = ? ORDER BY CRP_NIVEAU)"),
                       {rs.Fields(0).toInt()})
                    .toString();
            paths.append(hops + QStringLiteral(" > ") + rs.Fields(1).toString());
        }
        return paths;
    }

    // The network shown without an error window, the hub at the end of a path of Gateway North.
    void Begin()
    {
        ShowNetwork();
        ASSERT_TRUE(Shown().isEmpty()) << Shown().join('\n').toStdString();
        north = Id(QStringLiteral("Gateway North"));
        south = Id(QStringLiteral("Gateway South"));
        hub = Id(QStringLiteral("Root hub"));
        ASSERT_EQ(Node(hub).Parent(), Node(north)) << "the hub ends a path of the gateway";
        toolbar = frmParametersNetworkToolbar::Of(frm);
        ASSERT_NE(toolbar, nullptr);
    }

    frmParameters* frm = nullptr;
    qint32 north = 0;
    qint32 south = 0;
    qint32 hub = 0;
    frmParametersNetworkToolbar* toolbar = nullptr;
};

TEST_F(NetworkCommandsProgram, MarkedRowsThroughTheEndHub)
{
    Begin();
    if (HasFatalFailure()) return;
    // The hub holds the level it last heard the module with, apart from the live one.
    ASSERT_TRUE(field->SetHeardLevel(kRootHub, kHarbour, 96));
    Click(hub);
    Mark(QStringLiteral("Meter Harbour"));
    const QStringList before = Rows();
    Press("cmdRSSIConcentrateur");
    EXPECT_EQ(Shown(), QStringList());
    const auto module = mdlFunctions::ModulesFinaux()->Item(
        mdlCollectionsFunctions::MakeCollectionKey(Id(QStringLiteral("Meter Harbour"))));
    ASSERT_TRUE(module);
    EXPECT_EQ(module->sinRSSI, 96) << "the level the hub holds, not the live one";
    EXPECT_EQ(Rows(), before) << "levels read with a root hub active stay in memory";
    testsupport::saveArtifact(frm, QStringLiteral("NetworkCommands-MarkedRowsThroughTheEndHub"));
}

TEST_F(NetworkCommandsProgram, TheEndHubItself)
{
    Begin();
    if (HasFatalFailure()) return;
    Click(hub);
    const QStringList before = Rows();
    const auto device = mdlFunctions::Nodarras()->Item(mdlCollectionsFunctions::MakeCollectionKey(hub));
    ASSERT_TRUE(device);
    Press("cmdRSSIEquipement");
    EXPECT_EQ(Shown(), QStringList());
    EXPECT_FALSE(device->blnIntRSSIMaj) << "a hub's family keeps no internal level";
    EXPECT_EQ(Tree().NodeOf(mdlFunctions::ActiveNode()), Node(hub));
    EXPECT_EQ(Rows(), before) << "a hub read from the tree is not stored";
    testsupport::saveArtifact(frm, QStringLiteral("NetworkCommands-TheEndHubItself"));
}

TEST_F(NetworkCommandsProgram, PairingUnderTheEndHub)
{
    Begin();
    if (HasFatalFailure()) return;
    Click(hub);
    Mark(QStringLiteral("Meter Harbour"));
    EXPECT_FALSE(frm->tlbModeNetwork->Button(QStringLiteral("cmdApereEquipements"))->Enabled())
        << "a hub network pairs nothing";
    const QStringList before = Rows();
    testsupport::prompts().answerMsgBox(platform::vbOK);
    colErreurs errors;
    EXPECT_TRUE(toolbar->cmdApereEquipement(errors));
    EXPECT_EQ(errors.Count(), 0);
    EXPECT_EQ(testsupport::prompts().messages(),
              QStringList{mdlResources::GetResString(kTextConcentratorOnly)});
    EXPECT_EQ(Rows(), before);
    testsupport::saveArtifact(frm, QStringLiteral("NetworkCommands-PairingUnderTheEndHub"));
}

TEST_F(NetworkCommandsProgram, PairingOnARelayHubWithoutMarkedRows)
{
    Begin();
    if (HasFatalFailure()) return;
    Click(Id(QStringLiteral("Spare relay hub")));
    ASSERT_EQ(Tree().NodeOf(mdlFunctions::ActiveNode()).Tag(), QStringLiteral("NODARRAREP"));
    const QStringList before = Rows();
    // Any message box would fail the test: none is expected.
    Press("cmdApereEquipements");
    EXPECT_EQ(Shown(), QStringList());
    EXPECT_EQ(testsupport::prompts().messages(), QStringList());
    EXPECT_EQ(Rows(), before);
    testsupport::saveArtifact(frm, QStringLiteral("NetworkCommands-PairingOnARelayHubWithoutMarkedRows"));
}

TEST_F(NetworkCommandsProgram, AMoveWhoseDeleteFails)
{
    Begin();
    if (HasFatalFailure()) return;
    const qint32 pier = Id(QStringLiteral("Relay Pier"));
    ASSERT_EQ(Node(pier).Parent(), Node(south));
    Beside(QStringLiteral("CREATE TRIGGER keep_paths BEFORE DELETE ON CHEMIN_RESEAU BEGIN "
                          "SELECT RAISE(ABORT, 'paths are kept by the test'); END"));
    const QStringList before = Rows();
    Drag(pier, north);
    EXPECT_EQ(Rows(), before) << "every row as before";
    const QStringList shown = Shown();
    EXPECT_FALSE(shown.filter(QStringLiteral("paths are kept by the test")).isEmpty())
        << shown.join('\n').toStdString();
    const auto repeater = mdlFunctions::Repeteurs()->Item(mdlCollectionsFunctions::MakeCollectionKey(pier));
    ASSERT_TRUE(repeater);
    EXPECT_EQ(repeater->strIdEquipement, QStringLiteral("0042")) << "the repeater keeps its identifier";
    EXPECT_EQ(Node(pier).Parent(), Node(south)) << "the node stays where it was";
    EXPECT_FALSE(Children(north).contains(QStringLiteral("Relay Pier")));
    Exec(QStringLiteral("DROP TRIGGER keep_paths"));
    // The network in memory is the stored one: the next move goes through.
    display->shown.clear();
    Drag(pier, north);
    EXPECT_EQ(Shown(), QStringList());
    EXPECT_EQ(Node(pier).Parent(), Node(north));
    EXPECT_TRUE(Paths(north).contains(QStringLiteral("Relay Pier > ")));
    testsupport::saveArtifact(frm, QStringLiteral("NetworkCommands-AMoveWhoseDeleteFails"));
}

TEST_F(NetworkCommandsProgram, MovingTheRelayOfAnotherRelaysPath)
{
    Begin();
    if (HasFatalFailure()) return;
    const qint32 west = Id(QStringLiteral("Relay West"));
    const qint32 east = Id(QStringLiteral("Relay East"));
    ASSERT_EQ(Node(east).Parent(), Node(south));
    ASSERT_EQ(Children(east), QStringList{QStringLiteral("Meter Shared")});
    ASSERT_EQ(Children(west), QStringList());
    Drag(west, 0);
    EXPECT_EQ(Shown(), QStringList());
    const QStringList paths = Paths(south);
    EXPECT_FALSE(paths.contains(QStringLiteral("Relay West > "))) << "its own path is gone";
    EXPECT_TRUE(paths.contains(QStringLiteral("Relay East > ")));
    EXPECT_TRUE(paths.contains(QStringLiteral("Relay West Relay East > Meter Shared")))
        << paths.join('\n').toStdString();
    Click(south);
    EXPECT_EQ(Children(east), QStringList{QStringLiteral("Meter Shared")})
        << "the module that was not moved stays";
    EXPECT_FALSE(Children(0).contains(QStringLiteral("Meter Shared")));
    testsupport::saveArtifact(frm, QStringLiteral("NetworkCommands-MovingTheRelayOfAnotherRelaysPath"));
}

} // namespace

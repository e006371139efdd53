// The SDP service in the running program on the delivered database (the PC modem stored at the
// first start) and the demo field: the activation key initialises the modem and shows the one
// routing monitor, which lists the field's events; Confirm applies the selected pairings and
// unpairings and reloads the model, Export Txt writes the selected rows and GO starts a search.
#include "AppFixture.h"
#include "SDPConfigurationDriving.h"

#include "support/FakeApplicationEnd.h"
#include "support/FakeMemoryReload.h"
#include "support/FakeObjectFactory.h"
#include "support/FakeProgressDisplay.h"
#include "support/RadioFieldSupport.h"
#include "support/TestArtifacts.h"
#include "support/TestEnvironment.h"
#include "support/UserInput.h"

#include "core/colErreurs.h"
#include "core/mdlMain.h"
#include "core/mdlResources.h"
#include "database/Recordset.h"
#include "database/mdlDatabaseFunctions.h"
#include "drivers/FieldSDPEvents.h"
#include "drivers/RadioField.h"
#include "grids/core/mdlScreenFunctionsGrids.h"
#include "mainwindow/frmParameters.h"
#include "mainwindow/mdlMainStartup.h"
#include "model/clsConcentrateur.h"
#include "model/colConcentrateurs.h"
#include "model/mdlCollectionsFunctions.h"
#include "model/mdlFunctions.h"
#include "network/frmParametersTree.h"
#include "platform/PromptService.h"
#include "platform/Vb.h"
#include "platform/VbTimer.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/TreeView.h"
#include "platform/ui/Twips.h"
#include "radio/mdlGlobalVars.h"
#include "sync/clsValueObject.h"
#include "sync/frmSDPConfiguration.h"
#include "sync/frmSDPRoutingMonitor.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// Device addresses of twelve digits, in the upper case the monitor shows. The first start stores
// the modem, confirming the field's first event stores the pump and Mill, and
// PairTheDevicesToMisuse stores the relay hub. No test stores the box, which serves as an unknown
// parent.
const QString kModem = QStringLiteral("001B2A0C4D5E");
const QString kPump = QStringLiteral("00222A100003");
const QString kMill = QStringLiteral("00153C000301");
const QString kBox = QStringLiteral("00543A000103");
const QString kRelayHub = QStringLiteral("00553B000202");

// Takes the expected text from the program's own resources, so the tests check which message
// appears and do not depend on its wording.
QString text(qint32 id)
{
    return mdlResources::GetResString(id);
}

// The device's path as stored: its parent, then its relays in level order; "" for none.
QString StoredPath(const QString& address)
{
    // A CHEMIN_RESEAU row joins an end module (CHR_MFX_EQP_ID) to its parent (CHR_CCR_EQP_ID). The
    // relays between them are CHEMIN_REPETEUR rows, put in order by CRP_NIVEAU.
    const QString parent = apptest::scalar(
        QStringLiteral("SELECT p.EQP_ADRESSE_RADIO FROM CHEMIN_RESEAU c JOIN EQUIPEMENTS m ON m.EQP_ID = "
                       "c.CHR_MFX_EQP_ID JOIN EQUIPEMENTS p ON p.EQP_ID = c.CHR_CCR_EQP_ID WHERE "
                       "m.EQP_ADRESSE_RADIO = '%1'")
            .arg(address));
    if (parent == QLatin1String("<none>")) return QString();
    const QString relays = apptest::scalar(
        QStringLiteral(
            "SELECT group_concat(a, ' ') FROM (SELECT r.EQP_ADRESSE_RADIO AS a FROM CHEMIN_REPETEUR h "
            "JOIN EQUIPEMENTS r ON r.EQP_ID = h.CRP_EQP_ID JOIN CHEMIN_RESEAU c ON c.CHR_ID = "
            "h.CRP_CHR_ID JOIN EQUIPEMENTS m ON m.EQP_ID = c.CHR_MFX_EQP_ID WHERE "
            "m.EQP_ADRESSE_RADIO = '%1' ORDER BY h.CRP_NIVEAU)")
            .arg(address));
    // group_concat over no relays yields no text, so a module directly under the modem gives the
    // parent alone. The pump through Mill gives "001B2A0C4D5E 00153C000301".
    return relays.isEmpty() ? parent : parent + QLatin1Char(' ') + relays;
}

// Gives 0 for an address that is not stored, since toInt cannot read the helper's answer for no
// row as a number.
qint32 Id(const QString& address)
{
    return apptest::scalar(
               QStringLiteral("SELECT EQP_ID FROM EQUIPEMENTS WHERE EQP_ADRESSE_RADIO = '%1'").arg(address))
        .toInt();
}

// Kept as text: "0" means not stored and "1" stored once, so a device registered twice would show
// as "2" instead of passing as present.
QString Count(const QString& address)
{
    return apptest::scalar(
        QStringLiteral("SELECT COUNT(*) FROM EQUIPEMENTS WHERE EQP_ADRESSE_RADIO = '%1'").arg(address));
}

// The relay's own paths (no end module, the relay their last hop), each as its parent and its
// hops in level order.
QStringList OwnPaths(const QString& relay)
{
    // Refers to c, the path of the outer query, and is put into it twice: once to list the hops in
    // level order, once to pick the hop of the highest level. That last hop must be the relay
    // itself, so paths that merely pass through it are left out.
    const QString hops = QStringLiteral(
        "FROM CHEMIN_REPETEUR h JOIN EQUIPEMENTS r ON r.EQP_ID = h.CRP_EQP_ID WHERE h.CRP_CHR_ID = c.CHR_ID");
    colErreurs errors;
    Recordset rs;
    QStringList paths;
    // The two-argument arg() fills both places of %1 in a single pass. IFNULL accepts NULL as well
    // as 0 as the sign of a path without an end module.
    if (!mdlDatabaseFunctions::ExecuteQueryString(
            QStringLiteral(
                "SELECT p.EQP_ADRESSE_RADIO || ' ' || (SELECT group_concat(a, ' ') FROM (SELECT "
                "r.EQP_ADRESSE_RADIO AS a %1 ORDER BY h.CRP_NIVEAU)) FROM CHEMIN_RESEAU c JOIN "
                "EQUIPEMENTS p ON p.EQP_ID = c.CHR_CCR_EQP_ID WHERE IFNULL(c.CHR_MFX_EQP_ID, 0) = 0 "
                "AND (SELECT r.EQP_ADRESSE_RADIO %1 ORDER BY h.CRP_NIVEAU DESC LIMIT 1) = '%2' "
                "ORDER BY c.CHR_ID")
                .arg(hops, relay),
            errors, &rs))
        return {QStringLiteral("unreadable")};
    // With no path the loop ends at once and the list is empty, which a test can tell from the
    // single "unreadable" entry of a failed query.
    for (bool more = rs.MoveFirst(); more && !rs.Eof(); more = rs.MoveNext())
        paths.append(vb::CStr(rs.Fields(0)));
    return paths;
}

// The one message of a refused event.
QString Refusal(const clsValueObject& record, const QString& reason)
{
    // Type, device and date are read from the monitor's record, because the event builders below
    // set no date and the monitor may have changed the case of the address.
    return mdlResources::GetResString(2170,
                                      {QStringLiteral("%Event%"), QStringLiteral("%Device%"),
                                       QStringLiteral("%Date%"), QStringLiteral("%Reason%")},
                                      {record.EventType, record.strTerminalDevice, record.strDate, reason});
}

// Runs the whole program on the demo field for each test. A test pushes events into the field,
// calls the monitor's timer by hand instead of waiting for it, and then compares the grid, the
// prompts, the displayed errors, the modem calls and the database.
class SDPProgram : public apptest::AppFixture
{
protected:
    void SetUp() override
    {
        apptest::AppFixture::SetUp();
        if (HasFatalFailure()) return;
        // The field and the test doubles must be in place before Main(), because the start-up
        // itself already stores the modem.
        field = testsupport::installDemoField();
        installSeams();
        mdlMain::Main();
        frm = mdlMain::MainWindow();
        ASSERT_NE(frm, nullptr) << "the start-up ended";
        frm->resize(1280, 1000);
        QApplication::processEvents();
        // What the start-up displayed, asked and sent is dropped, so a test can compare complete
        // lists. The activation test, for instance, expects exactly two modem calls.
        display->shown.clear();
        testsupport::prompts().clear();
        field->ClearModemCalls();
    }
    void TearDown() override
    {
        // The monitor is a top-level window of its own, so it is closed here before the base class
        // takes the program down.
        if (frmSDPRoutingMonitor* monitor = Monitor()) monitor->close();
        // The closed monitor is deleted through a deferred-delete event, which processEvents does
        // not deliver at this level. Sending it explicitly makes the deletion happen before the
        // program goes.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        apptest::AppFixture::TearDown();
    }

    // Triggers the button's action directly. A missing button is a fatal failure that leaves this
    // method alone, so the caller runs on and has to check the outcome itself.
    void Press(const char* key)
    {
        platform::ToolbarButton* button = frm->tlbModeNetwork->Button(QLatin1String(key));
        ASSERT_NE(button, nullptr) << key;
        button->Action()->trigger();
        QApplication::processEvents();
    }
    // Searches all top-level widgets, hidden ones included, so a second window opened by mistake
    // is noticed. With two the last one found is returned and the expectation fails; nullptr means
    // that no monitor exists.
    static frmSDPRoutingMonitor* Monitor()
    {
        frmSDPRoutingMonitor* found = nullptr;
        int count = 0;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* monitor = qobject_cast<frmSDPRoutingMonitor*>(widget)) {
                found = monitor;
                ++count;
            }
        EXPECT_LE(count, 1) << "one monitor";
        return found;
    }
    // The monitor opened and its first tick run.
    frmSDPRoutingMonitor* Open()
    {
        Press("cmdSDPActivation");
        frmSDPRoutingMonitor* monitor = Monitor();
        EXPECT_NE(monitor, nullptr);
        if (!monitor) return nullptr;
        monitor->resize(1400, 520);
        QApplication::processEvents();
        // Calling Tick() runs the timer's handler now, so the pending events become rows without a
        // wait for the interval.
        monitor->tmrSDPEvents->Tick();
        QApplication::processEvents();
        return monitor;
    }
    // A user's click in the cell of the grid, its row scrolled into view first.
    static void ClickCell(platform::FlexGrid* grid, int row, int col)
    {
        // Scrolled only when needed, because the sums below start from the top row the grid has
        // after this step.
        if (!grid->RowIsVisible(row)) grid->SetTopRow(row);
        QApplication::processEvents();
        int x = 0, y = 0;
        // Adds the widths from column 0 on, which fits a grid that is not scrolled sideways.
        for (int c = 0; c < col; ++c)
            x += grid->ColWidth(c);
        for (int r = 0; r < grid->FixedRows(); ++r)
            y += grid->RowHeight(r);
        // The heading stays on top, and below it come the rows from the top row to the wanted one.
        // With top row 3, row 5 lies below the heading and the heights of rows 3 and 4.
        for (int r = grid->TopRow(); r < row; ++r)
            y += grid->RowHeight(r);
        // The grid measures in twips and the mouse in pixels. Half the cell's width and height are
        // added first, so the click lands in its middle.
        const QPoint at(twips::ToPixels(x + grid->ColWidth(col) / 2),
                        twips::ToPixels(y + grid->RowHeight(row) / 2));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QApplication::processEvents();
    }
    static QStringList Column(frmSDPRoutingMonitor& monitor, int col)
    {
        QStringList texts;
        // Row 0 holds the headings, so entry 0 of the list belongs to row 1.
        for (int row = 1; row < monitor.msfgRoutingMonitor->Rows(); ++row)
            texts.append(monitor.msfgRoutingMonitor->TextMatrix(row, col));
        return texts;
    }
    void Confirm(frmSDPRoutingMonitor& monitor, int answers)
    {
        // Answers are queued before the click, because the boxes come up while the click is being
        // handled. Pass 0 when a default answer is set or when no box may appear.
        for (int i = 0; i < answers; ++i)
            testsupport::prompts().answerMsgBox(platform::vbOK);
        QTest::mouseClick(monitor.cmdValidate, Qt::LeftButton);
        QApplication::processEvents();
    }
    // The pump paired under the modem through Repeater Mill (the field's first event) and the relay
    // hub under the modem, so that a stored end module, repeater and relay hub are there to be
    // misused; every row is left unselected.
    void PairTheDevicesToMisuse(frmSDPRoutingMonitor& monitor);
    // The monitor opened tall enough for every row, the devices to misuse paired.
    frmSDPRoutingMonitor* OpenWithDevicesToMisuse()
    {
        frmSDPRoutingMonitor* monitor = Open();
        if (!monitor) return nullptr;
        // Taller than Open() makes it, since the tests that use this add many more rows to click.
        monitor->resize(1400, 1100);
        QApplication::processEvents();
        PairTheDevicesToMisuse(*monitor);
        // An ASSERT in PairTheDevicesToMisuse returns from that method alone. The failure is
        // turned into nullptr here, which the tests assert on before they go on.
        if (HasFatalFailure()) return nullptr;
        testsupport::prompts().clear();
        return monitor;
    }
    // Keeps the order in which the modem was called, so at(0) is the earliest call of that
    // operation.
    QList<drivers::ModemCall> CallsOf(const QString& operation) const
    {
        QList<drivers::ModemCall> calls;
        for (const drivers::ModemCall& call : field->ModemCalls())
            if (call.operation == operation) calls.append(call);
        return calls;
    }

    frmParameters* frm = nullptr;
};

// The rows after the first tick: five events waiting in the demo field, then the modem's answer to
// the initialisation. Other tests count on these places: rows 1 and 2 are pairings, row 3 the
// unpairing, and rows 4 to 6 cannot be selected.
const QStringList kDemoTypes{QStringLiteral("Lorvane.SDPPairing"),   QStringLiteral("Lorvane.SDPPairing"),
                             QStringLiteral("Lorvane.SDPUnpairing"), QStringLiteral("Lorvane.SDPChange"),
                             QStringLiteral("Lorvane.SDPError"),     QStringLiteral("Lorvane.SDPInit")};

TEST_F(SDPProgram, ActivationSendsTheModemRecordAndShowsTheOneMonitorModelessWithTheFieldsEvents)
{
    // the modem record the first start stored, with an initial search asked for
    std::shared_ptr<clsConcentrateur> modem;
    // Looks the modem up in the model the program itself works with, so the two values changed
    // below are the ones the activation sends.
    for (const auto& c : mdlFunctions::Concentrateurs()->NewEnum())
        if (c->strAdresseRadio() == kModem) modem = c;
    ASSERT_NE(modem, nullptr) << "the modem stored at the first start";
    modem->blnSdpInitSearch = true;
    modem->intSdpMaxHop = 4;
    // Switched off first, so that finding it on after the activation proves the activation did it.
    frm->tmrAlarme->setEnabled(false);

    frmSDPRoutingMonitor* monitor = Open();
    ASSERT_NE(monitor, nullptr);
    EXPECT_TRUE(monitor->isVisible());
    EXPECT_FALSE(monitor->isModal());
    EXPECT_TRUE(frm->tmrAlarme->Enabled());
    // The option goes out before the parameters, and nothing else is sent.
    ASSERT_EQ(field->ModemCalls().size(), 2);
    EXPECT_EQ(field->ModemCalls().at(0).operation, QStringLiteral("SetSDPOption"));
    EXPECT_EQ(field->ModemCalls().at(0).arguments, QVariantList{10});
    // The -1 is the initial search set to true above and the 4 is the hop count set there. The
    // remaining limits must be passed on unchanged from the modem's record.
    const QVariantList expected{false,
                                QString(),
                                -1,
                                modem->intSdpFMinQoS,
                                modem->intSdpFMaxTry,
                                modem->intSdpFRssiStep,
                                modem->intSdpUMinQoS,
                                modem->intSdpUMaxTry,
                                modem->intSdpURssiStep,
                                4,
                                modem->intSdpMaxRoutDev,
                                modem->intSdpChkAlivePer,
                                modem->strSdpClsDevice};
    EXPECT_EQ(field->ModemCalls().at(1).arguments, expected);
    EXPECT_EQ(field->Held(kModem, QStringLiteral("SDPInitialSearch")), QStringLiteral("-1"));

    // the field's events, then the modem's answer, in one tick
    EXPECT_EQ(Column(*monitor, frmSDPRoutingMonitor::colEventType), kDemoTypes);
    // The two pairings and the unpairing name a terminal device; the change, the error and the
    // initialisation leave the cell empty.
    EXPECT_EQ(Column(*monitor, frmSDPRoutingMonitor::colTerminalDevice),
              (QStringList{kPump, QStringLiteral("00602A100030"), QStringLiteral("00192A100002"), QString(),
                           QString(), QString()}));
    EXPECT_EQ(monitor->msfgRoutingMonitor->TextMatrix(2, frmSDPRoutingMonitor::colRoute),
              QStringLiteral("00563C000310 00653C000311"));
    EXPECT_EQ(monitor->msfgRoutingMonitor->TextMatrix(0, frmSDPRoutingMonitor::colSelected), text(2131));
    EXPECT_EQ(monitor->windowTitle(), text(2162));
    // Record() counts like the grid, from 1, and each listed event must have its record, because
    // Confirm and the export work from it.
    for (int row = 1; row <= 6; ++row)
        ASSERT_NE(monitor->Record(row), nullptr) << row;
    EXPECT_TRUE(testsupport::saveArtifact(monitor, QStringLiteral("sdp-routing-monitor")));

    // a second press initialises again and only brings the same window forward
    Press("cmdSDPActivation");
    EXPECT_EQ(Monitor(), monitor);
    EXPECT_TRUE(monitor->isVisible());
    // One call from the opening and one from this press: the window is reused, but the modem is
    // initialised again.
    EXPECT_EQ(CallsOf(QStringLiteral("SetSDPParameters")).size(), 2);
    monitor->tmrSDPEvents->Tick();
    // The heading, the six rows from before and the answer to the second initialisation: 1 + 6 + 1
    // = 8.
    EXPECT_EQ(monitor->msfgRoutingMonitor->Rows(), 8);
    EXPECT_TRUE(display->shown.isEmpty());
    EXPECT_TRUE(testsupport::prompts().messages().isEmpty());

    // Cancel closes it and switches the alarm timer on again; the next opening starts empty
    frm->tmrAlarme->setEnabled(false);
    QTest::mouseClick(monitor->cmdCancel, Qt::LeftButton);
    // Without this the closed window would still be among the top-level widgets and Monitor()
    // would find it.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Monitor(), nullptr);
    EXPECT_TRUE(frm->tmrAlarme->Enabled());
    monitor = Open();
    ASSERT_NE(monitor, nullptr);
    // The first monitor already took the demo events out of the field, so the new one lists
    // nothing but the answer to its own initialisation.
    EXPECT_EQ(Column(*monitor, frmSDPRoutingMonitor::colEventType),
              QStringList{QStringLiteral("Lorvane.SDPInit")});
}

TEST_F(SDPProgram, ARefusalOrAPeriodicPollShowsItsTextAndNoMonitor)
{
    // Makes the demo modem reject the parameters with this text, which the message must carry
    // after text 2145.
    ASSERT_TRUE(
        field->Refuse(kModem, QStringLiteral("SetSDPParameters"), QStringLiteral("SDP service busy")));
    testsupport::prompts().answerMsgBox(platform::vbOK);
    Press("cmdSDPActivation");
    EXPECT_EQ(testsupport::prompts().messages(),
              QStringList{text(2145) + QStringLiteral("SDP service busy")});
    EXPECT_EQ(Monitor(), nullptr);

    testsupport::prompts().clear();
    field->ClearModemCalls();
    // With this factory in place a periodic poll counts as running. The activation must stop
    // before it reaches the modem, which is why the call list was emptied first and is expected to
    // stay empty.
    mdlGlobalVars::objPollFactory(mdlGlobalVars::PollFamily::Rivlo) =
        std::make_shared<testsupport::FakeObjectFactory>();
    testsupport::prompts().answerMsgBox(platform::vbOK);
    Press("cmdSDPActivation");
    EXPECT_EQ(testsupport::prompts().messages(), QStringList{text(20940)});
    EXPECT_TRUE(field->ModemCalls().isEmpty());
    EXPECT_EQ(Monitor(), nullptr);
    // The factory is global state, so the fake is taken out again before another test starts.
    mdlGlobalVars::ResetState();
    EXPECT_TRUE(display->shown.isEmpty());
}

// Only pairing, search and unpairing rows select, each click on the first cell toggling.
TEST_F(SDPProgram, TheFirstCellOfASelectableRowTogglesItsSelection)
{
    frmSDPRoutingMonitor* monitor = Open();
    ASSERT_NE(monitor, nullptr);
    platform::FlexGrid* grid = monitor->msfgRoutingMonitor;
    ClickCell(grid, 1, 0);
    EXPECT_TRUE(monitor->IsSelected(1));
    EXPECT_EQ(monitor->SelectedCount(), 1);
    ClickCell(grid, 1, 0);
    EXPECT_FALSE(monitor->IsSelected(1));
    EXPECT_EQ(monitor->SelectedCount(), 0);
    // Each click falls on the same first cell that worked for row 1, so it is the kind of event
    // that keeps these rows unselected.
    for (int row : {4, 5, 6}) { // change, error, init
        ClickCell(grid, row, 0);
        EXPECT_FALSE(monitor->IsSelected(row)) << row;
    }
    ClickCell(grid, 3, 1); // another column of an unpairing row
    EXPECT_EQ(monitor->SelectedCount(), 0);
    // The same row does react in its first cell, so it was the column that made the click before
    // it do nothing.
    ClickCell(grid, 3, 0);
    EXPECT_EQ(monitor->SelectedCount(), 1);
}

TEST_F(SDPProgram, ConfirmRegistersThePairingAndUnpairingAndReportsAParentNotStored)
{
    frmSDPRoutingMonitor* monitor = Open();
    ASSERT_NE(monitor, nullptr);
    platform::FlexGrid* grid = monitor->msfgRoutingMonitor;
    // nothing selected: text 2124 and nothing else
    Confirm(*monitor, 1);
    EXPECT_EQ(testsupport::prompts().messages(), QStringList{text(2124)});
    testsupport::prompts().clear();

    // the pump under the modem through Repeater Mill: both registered, the model reloaded
    ClickCell(grid, 1, 0);
    // Proves the pump unknown beforehand, so the path found afterwards can come from this Confirm
    // alone.
    ASSERT_EQ(Count(kPump), QStringLiteral("0"));
    Confirm(*monitor, 1);
    EXPECT_EQ(testsupport::prompts().messages(), QStringList{text(2132)});
    EXPECT_EQ(StoredPath(kPump), kModem + QLatin1Char(' ') + kMill);
    EXPECT_EQ(Count(kMill), QStringLiteral("1"));
    // the new relay is stored with its own path from the event, directly under the modem
    EXPECT_EQ(OwnPaths(kMill), QStringList{kModem + QLatin1Char(' ') + kMill});
    // the model reloaded: the modem's branch in the tree shows both
    const platform::TreeNode modemNode =
        frm->treEquipements->Node(mdlCollectionsFunctions::MakeCollectionKey(Id(kModem)));
    // The tree is keyed by the database id of a device, and an unknown id gives an empty node.
    ASSERT_TRUE(modemNode);
    testsupport::clickNode(modemNode);
    frm->treEquipements->expandAll();
    QApplication::processEvents();
    // The ids are read only now, because both devices received theirs during the Confirm.
    for (const QString& address : {kPump, kMill})
        EXPECT_TRUE(frm->treEquipements->Node(mdlCollectionsFunctions::MakeCollectionKey(Id(address))))
            << address.toStdString();
    // The heading and six events. Confirm leaves the rows and their selection as they are, so the
    // next step must click row 1 once more to take it out.
    EXPECT_EQ(grid->Rows(), 7) << "the rows stay";
    EXPECT_TRUE(monitor->IsSelected(1));
    testsupport::prompts().clear();

    // Meter Plaza under Box Plaza, which the database does not hold: text 2102, nothing stored
    ClickCell(grid, 1, 0);
    ClickCell(grid, 2, 0);
    Confirm(*monitor, 1);
    EXPECT_EQ(
        testsupport::prompts().messages(),
        QStringList{Refusal(*monitor->Record(2),
                            mdlResources::GetResString(2102, {QStringLiteral("%PairingDevice%")}, {kBox}))});
    // The refusal is the whole message list: no success text follows, and the meter was not stored
    // without its parent either.
    EXPECT_EQ(Count(QStringLiteral("00602A100030")), QStringLiteral("0"));
    testsupport::prompts().clear();

    // the pump unpaired and the unpairing accepted: its path goes, it hangs under "Unassigned"
    drivers::ModemSDPEvent unpairing;
    unpairing.name = QStringLiteral("Lorvane.SDPUnpairing");
    unpairing.kind = drivers::SDPEventKind::Unpairing;
    unpairing.terminalDevice = kPump;
    unpairing.unpairingDevice = kModem;
    // An unpairing that is not accepted is refused with text 2178, so the flag is needed for the
    // path to go.
    unpairing.accepted = true;
    // Made last, since the XML is derived from the fields set above it.
    unpairing.xml = drivers::SDPEventXml(unpairing);
    ASSERT_TRUE(field->PushSDPEvent(unpairing));
    monitor->tmrSDPEvents->Tick();
    // Row 2 is still selected from the refused Confirm and is clicked off. The new event is row 7,
    // below the six first ones, and the count of 1 confirms that it alone will be applied.
    ClickCell(grid, 2, 0);
    ClickCell(grid, 7, 0);
    EXPECT_EQ(monitor->SelectedCount(), 1);
    Confirm(*monitor, 1);
    EXPECT_EQ(testsupport::prompts().messages(), QStringList{text(2132)});
    EXPECT_EQ(StoredPath(kPump), QString());
    // Unpairing takes away the path but keeps the device's own record.
    EXPECT_EQ(Count(kPump), QStringLiteral("1"));
    EXPECT_TRUE(display->shown.isEmpty());
}

// Every row of every table of the database as text, table by table in key order.
QStringList StoredRows()
{
    // Covers whatever tables the database has instead of a fixed list, so a refused event that
    // left a trace anywhere would show up when two snapshots are compared.
    QStringList tables;
    {
        colErreurs errors;
        Recordset rs;
        if (!mdlDatabaseFunctions::ExecuteQueryString(
                QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"), errors,
                &rs))
            return {QStringLiteral("no table list")};
        for (bool more = rs.MoveFirst(); more && !rs.Eof(); more = rs.MoveNext())
            tables.append(vb::CStr(rs.Fields(0)));
    }
    QStringList rows;
    for (const QString& name : tables) {
        colErreurs errors;
        Recordset rs;
        // A table name cannot be bound as a query parameter, so it is put into the text. The fixed
        // sort order keeps two snapshots of unchanged data equal.
        if (!mdlDatabaseFunctions::ExecuteQueryString(
                QStringLiteral("SELECT * FROM %1 ORDER BY 1, 2").arg(name), errors, &rs)) {
            // A table that cannot be read gives a line of its own and the rest are still read, so
            // one failure does not hide the others.
            rows.append(name + QStringLiteral(": unreadable"));
            continue;
        }
        for (bool more = rs.MoveFirst(); more && !rs.Eof(); more = rs.MoveNext()) {
            QStringList fields;
            for (int i = 0; i < rs.FieldCount(); ++i)
                fields.append(vb::CStr(rs.Fields(i)));
            // The leading table name keeps equal values of two tables apart and shows in a failed
            // comparison where the change lies.
            rows.append(name + QLatin1Char(':') + fields.join(QLatin1Char('|')));
        }
    }
    return rows;
}

// The route is the relays' addresses written one after another without a separator, twelve digits
// each, so kMill + kMill names two relays. An empty route pairs the terminal directly under its
// parent.
drivers::ModemSDPEvent PairingEvent(const QString& terminal, const QString& parent, const QString& route)
{
    drivers::ModemSDPEvent event;
    event.name = QStringLiteral("Lorvane.SDPPairing");
    event.kind = drivers::SDPEventKind::Pairing;
    event.terminalDevice = terminal;
    event.pairingDevice = parent;
    event.route = route;
    // Derived from the fields, so it has to follow them. A field changed afterwards would no
    // longer match the XML, which one of the refused events uses on purpose.
    event.xml = drivers::SDPEventXml(event);
    return event;
}

// The unpairing device is fixed to the modem, so a test varies just the terminal and whether the
// unpairing was accepted.
drivers::ModemSDPEvent UnpairingEvent(const QString& terminal, bool accepted)
{
    drivers::ModemSDPEvent event;
    event.name = QStringLiteral("Lorvane.SDPUnpairing");
    event.kind = drivers::SDPEventKind::Unpairing;
    event.terminalDevice = terminal;
    event.unpairingDevice = kModem;
    event.accepted = accepted;
    event.xml = drivers::SDPEventXml(event);
    return event;
}

// For the texts whose one placeholder is the address. The empty default fits an event that names
// no device where one is needed.
QString Reason(qint32 id, const QString& address = QString())
{
    return mdlResources::GetResString(id, {QStringLiteral("%Address%")}, {address});
}

// One event the monitor must refuse: the reason its message gives.
struct RefusedEvent
{
    // Goes into the trace of a failing case. It points to a string literal, so copies of the list
    // can share it.
    const char* what;
    drivers::ModemSDPEvent event;
    // The complete text expected inside the refusal message, with its placeholders already filled.
    QString reason;
};

// Each entry breaks one rule, so the reason it must be refused for is known. The list relies on
// PairTheDevicesToMisuse having run: the pump must be stored as an end module, Mill as a repeater
// and the hub as a relay hub, or other reasons would apply.
QList<RefusedEvent> RefusedEvents()
{
    const QString church = QStringLiteral("00162A100001");
    // With Mill these make up the route of four relays, 4 x 12 = 48 digits, which the message must
    // count as 4.
    const QString relay2 = QStringLiteral("00563C000302"), relay3 = QStringLiteral("00613C000303"),
                  relay4 = QStringLiteral("00563C000310");
    drivers::ModemSDPEvent otherXml = PairingEvent(church, kModem, kMill);
    // Replaces the matching XML by one that names relay 2, while the event's own route stays Mill.
    // The expected message gives the XML's route first and the event's second.
    otherXml.xml = QStringLiteral("<SDPPairing TransactionID=\"7\"><route>00563C000302</route></SDPPairing>");
    drivers::ModemSDPEvent search;
    // Complete as a search result, with a terminal and a root device but no pairing device. It can
    // be selected in the monitor, yet Confirm finds the parent's address empty and refuses it.
    search.name = QStringLiteral("Lorvane.SDPSearch");
    search.kind = drivers::SDPEventKind::Search;
    search.terminalDevice = church;
    search.rootDevice = kModem;
    search.status = true;
    search.xml = drivers::SDPEventXml(search);
    return {
        {"an 11-digit terminal", PairingEvent(QStringLiteral("00162A10000"), kModem, QString()),
         Reason(2171, QStringLiteral("00162A10000"))},
        {"a 13-digit terminal", PairingEvent(QStringLiteral("00162A1000011"), kModem, QString()),
         Reason(2171, QStringLiteral("00162A1000011"))},
        {"a cut relay", PairingEvent(church, kModem, QStringLiteral("00153C")),
         Reason(2171, QStringLiteral("00153C"))},
        {"a terminal of no family", PairingEvent(QStringLiteral("00EE2A100001"), kModem, QString()),
         Reason(2172, QStringLiteral("00EE2A100001"))},
        {"a parent not stored", PairingEvent(church, kBox, QString()),
         mdlResources::GetResString(2102, {QStringLiteral("%PairingDevice%")}, {kBox})},
        {"a parent that is an end module", PairingEvent(church, kPump, QString()), Reason(2173, kPump)},
        {"a parent that is a relay hub", PairingEvent(church, kRelayHub, QString()), Reason(2173, kRelayHub)},
        {"a relay that is an end module", PairingEvent(church, kModem, kPump), Reason(2174, kPump)},
        {"a route through the terminal itself", PairingEvent(church, kModem, kMill + church),
         Reason(2175, church)},
        {"the same relay twice", PairingEvent(church, kModem, kMill + kMill), Reason(2175, kMill)},
        {"a repeater paired under itself", PairingEvent(kMill, kMill, QString()), Reason(2175, kMill)},
        {"a route of four relays", PairingEvent(church, kModem, kMill + relay2 + relay3 + relay4),
         mdlResources::GetResString(2176, {QStringLiteral("%Count%")}, {QStringLiteral("4")})},
        {"an XML route that differs from the route", otherXml,
         mdlResources::GetResString(2177, {QStringLiteral("%XmlRoute%"), QStringLiteral("%Route%")},
                                    {relay2, kMill})},
        {"a search result, which names no pairing device", search, Reason(2171)},
        {"an unpairing not accepted", UnpairingEvent(kPump, false), mdlResources::GetResString(2178)},
        {"an unpairing of a repeater", UnpairingEvent(kMill, true), Reason(2179, kMill)},
    };
}

// Defined down here because it needs PairingEvent, which comes after the class.
void SDPProgram::PairTheDevicesToMisuse(frmSDPRoutingMonitor& monitor)
{
    platform::FlexGrid* grid = monitor.msfgRoutingMonitor;
    ASSERT_TRUE(field->PushSDPEvent(PairingEvent(kRelayHub, kModem, QString())));
    monitor.tmrSDPEvents->Tick();
    // New events are appended, so the hub's pairing is the last row after the tick.
    const int hubRow = grid->Rows() - 1;
    ClickCell(grid, 1, 0);
    ClickCell(grid, hubRow, 0);
    Confirm(monitor, 1);
    // One success text stands for both pairings; a refusal of either would show here.
    ASSERT_EQ(testsupport::prompts().messages(), QStringList{text(2132)});
    ASSERT_EQ(StoredPath(kPump), kModem + QLatin1Char(' ') + kMill);
    ASSERT_EQ(Count(kRelayHub), QStringLiteral("1"));
    // A second click on each row takes it out again, so a later Confirm in the test applies
    // nothing but the rows that test selects.
    ClickCell(grid, 1, 0);
    ClickCell(grid, hubRow, 0);
    ASSERT_EQ(monitor.SelectedCount(), 0);
}

// Each event that Confirm must refuse gets one message naming it and the reason; nothing is stored
// and no path changes.
TEST_F(SDPProgram, ConfirmRefusesEachFalseEventWholeWithOneMessage)
{
    frmSDPRoutingMonitor* monitor = OpenWithDevicesToMisuse();
    ASSERT_NE(monitor, nullptr);
    platform::FlexGrid* grid = monitor->msfgRoutingMonitor;
    // Answers whatever boxes appear, so an unexpected second message ends up in the compared list.
    testsupport::prompts().setDefaultMsgBoxAnswer(platform::vbOK);

    for (const RefusedEvent& refused : RefusedEvents()) {
        SCOPED_TRACE(refused.what);
        ASSERT_TRUE(field->PushSDPEvent(refused.event));
        monitor->tmrSDPEvents->Tick();
        const int row = grid->Rows() - 1;
        // Keeps the record for building the expected message, with the type, address and date the
        // monitor took from the event.
        const std::shared_ptr<clsValueObject> record = monitor->Record(row);
        ASSERT_NE(record, nullptr);
        ClickCell(grid, row, 0);
        ASSERT_EQ(monitor->SelectedCount(), 1);
        // Taken directly before the Confirm, so a difference can come from nothing else.
        const QStringList before = StoredRows();
        Confirm(*monitor, 0);
        EXPECT_EQ(StoredRows(), before) << "nothing stored, no path changed";
        // Comparing the entire list also rules out a success text beside the refusal.
        EXPECT_EQ(testsupport::prompts().messages(), QStringList{Refusal(*record, refused.reason)});
        testsupport::prompts().clear();
        // Clicked off again, or the next round's Confirm would apply this event a second time and
        // give two messages.
        ClickCell(grid, row, 0);
    }
    // The default belongs to the shared prompt service and must not outlive the test.
    testsupport::prompts().setDefaultMsgBoxAnswer(0);
    EXPECT_TRUE(display->shown.isEmpty()) << display->descriptions().value(0).join("; ").toStdString();
    EXPECT_TRUE(testsupport::saveArtifact(monitor, QStringLiteral("sdp-routing-monitor-refused-events")));
}

// A Confirm of many events shows the program's progress window, a step an event, while the window
// takes no input; then one list of every refusal, and the good events are stored.
TEST_F(SDPProgram, ManyEventsConfirmedShowTheirProgressAndOneListOfEveryRefusal)
{
    frmSDPRoutingMonitor* monitor = OpenWithDevicesToMisuse();
    ASSERT_NE(monitor, nullptr);
    platform::FlexGrid* grid = monitor->msfgRoutingMonitor;
    // Rows are appended, so the present row count is the number of the first new row: the heading,
    // six demo rows and the hub's pairing make it 8.
    const int first = grid->Rows();
    const QList<RefusedEvent> refused = RefusedEvents();
    for (const RefusedEvent& event : refused)
        ASSERT_TRUE(field->PushSDPEvent(event.event));
    const QStringList good{QStringLiteral("00162A100101"), QStringLiteral("00162A100102"),
                           QStringLiteral("00162A100103")};
    for (const QString& module : good)
        ASSERT_TRUE(field->PushSDPEvent(PairingEvent(module, kModem, QString())));
    monitor->tmrSDPEvents->Tick();
    // Sixteen refused events and three good ones arrive in the one tick, in the order they were
    // pushed: rows 8 to 23 and 24 to 26.
    ASSERT_EQ(grid->Rows(), first + refused.size() + good.size());
    for (int row = first; row < grid->Rows(); ++row)
        ClickCell(grid, row, 0);
    ASSERT_EQ(monitor->SelectedCount(), refused.size() + good.size());

    // Stands in for the end of the program, so a failed reload would be counted instead of ending
    // the test run.
    testsupport::FakeApplicationEnd end;
    testsupport::FakeProgressDisplay progress;
    // The first flag turns false as soon as a step finds the window disabled and stays false. Both
    // are judged after the Confirm, since the steps run inside it.
    bool enabledMeanwhile = true, closedMeanwhile = false;
    // Runs within the Confirm, at each step of the progress window, which is the one moment when
    // the state of the window during the work can be seen.
    progress.onStep = [&] {
        // The reload after the events has progress windows of its own: no input there either.
        enabledMeanwhile = enabledMeanwhile && monitor->isEnabled();
        // The click and the close are tried at the first step of a treatment and not repeated for
        // every event after it.
        if (progress.treatments.last()->steps != 1) return;
        // a second Confirm and a close while the events are applied do nothing
        QTest::mouseClick(monitor->cmdValidate, Qt::LeftButton);
        monitor->close();
        QApplication::processEvents();
        closedMeanwhile = !monitor->isVisible();
    };
    // No answers are queued, because many refusals go into the error list and no message box may
    // appear.
    Confirm(*monitor, 0);
    EXPECT_EQ(end.ends, 0) << display->descriptions().value(0).join("; ").toStdString();
    EXPECT_TRUE(testsupport::prompts().messages().isEmpty()) << "no message box a refusal, no 2132";
    ASSERT_EQ(display->shown.size(), 1) << "one list for the Confirm";
    QStringList expected;
    // The refused events were pushed first and in list order, so number i stands in row first + i,
    // and the displayed list must keep that order.
    for (int i = 0; i < refused.size(); ++i)
        expected.append(Refusal(*monitor->Record(first + i), refused.at(i).reason));
    QStringList listed;
    for (const auto& record : display->shown.first()) {
        listed.append(record.description);
        EXPECT_EQ(record.module, QStringLiteral("frmSDPRoutingMonitor"));
    }
    EXPECT_EQ(listed, expected);
    ASSERT_FALSE(progress.treatments.isEmpty());
    // The first treatment belongs to the events themselves; those after it come from the reload.
    const testsupport::Treatment& shown = *progress.treatments.first();
    EXPECT_EQ(shown.name, text(2195));
    // A single range of 16 + 3 = 19, with as many steps below: a refused event counts as a step
    // like a stored one.
    EXPECT_EQ(shown.ranges, QList<qint32>{qint32(refused.size() + good.size())});
    EXPECT_EQ(shown.steps, refused.size() + good.size());
    EXPECT_TRUE(shown.ended);
    EXPECT_FALSE(enabledMeanwhile) << "no input while the events are applied";
    EXPECT_FALSE(closedMeanwhile);
    EXPECT_TRUE(monitor->isEnabled()) << "input again after the Confirm";
    // Refusals in the same Confirm do not hold the good events back. Paired without a route, each
    // module has the modem alone as its path.
    for (const QString& module : good)
        EXPECT_EQ(StoredPath(module), kModem) << module.toStdString();
}

// Good pairings still store: a new module through a stored relay, and the stored relay paired
// through a new repeater. Only the paths the events name change: the pump keeps its own path
// through Repeater Mill while Mill gets a path of its own. The relay was registered in an earlier
// run: a run refuses a second, different report of a device it registered itself.
TEST_F(SDPProgram, AGoodPairingStoresItsDeviceAndChangesNoOtherPath)
{
    const QString church = QStringLiteral("00162A100001"), relay2 = QStringLiteral("00563C000302");
    frmSDPRoutingMonitor* monitor = Open();
    ASSERT_NE(monitor, nullptr);
    ClickCell(monitor->msfgRoutingMonitor, 1, 0);
    Confirm(*monitor, 1);
    ASSERT_EQ(StoredPath(kPump), kModem + QLatin1Char(' ') + kMill);
    // a later run of the program, whose list of devices registered since its start is empty
    monitor->close();
    // The old window must really be gone before the restart, or Monitor() could still find it in
    // the second run.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    testsupport::prompts().clear();
    // The database carries over into the second run, so Mill and the pump are still stored while
    // the list of devices registered in this run starts empty.
    restart();
    mdlMain::Main();
    // Fetched again, because the pointer held so far belongs to the window of the first run.
    frm = mdlMain::MainWindow();
    ASSERT_NE(frm, nullptr);
    frm->resize(1280, 1000);
    QApplication::processEvents();
    monitor = Open();
    ASSERT_NE(monitor, nullptr);
    platform::FlexGrid* grid = monitor->msfgRoutingMonitor;
    testsupport::prompts().clear();

    // The church module is paired through Mill before Mill itself moves behind relay 2. If Mill's
    // move spread to other devices, this new path would change as well as the pump's.
    ASSERT_TRUE(field->PushSDPEvent(PairingEvent(church, kModem, kMill)));
    ASSERT_TRUE(field->PushSDPEvent(PairingEvent(kMill, kModem, relay2)));
    monitor->tmrSDPEvents->Tick();
    // The two events are the last two rows whatever the monitor listed before them, so the rows
    // are counted from the end.
    const int last = grid->Rows() - 1;
    ClickCell(grid, last - 1, 0);
    ClickCell(grid, last, 0);
    Confirm(*monitor, 1);
    EXPECT_EQ(testsupport::prompts().messages(), QStringList{text(2132)});
    // Both paths name Mill alone and not relay 2: a path holds the relays its own event gave.
    EXPECT_EQ(StoredPath(church), kModem + QLatin1Char(' ') + kMill);
    EXPECT_EQ(StoredPath(kPump), kModem + QLatin1Char(' ') + kMill);
    // Mill's own path: no end module, relay 2 at level 1 and Mill itself at level 2
    EXPECT_EQ(
        apptest::scalar(
            QStringLiteral(
                "SELECT group_concat(a, ' ') FROM (SELECT r.EQP_ADRESSE_RADIO AS a FROM CHEMIN_REPETEUR h "
                "JOIN EQUIPEMENTS r ON r.EQP_ID = h.CRP_EQP_ID JOIN CHEMIN_RESEAU c ON c.CHR_ID = "
                "h.CRP_CHR_ID WHERE IFNULL(c.CHR_MFX_EQP_ID, 0) = 0 AND c.CHR_ID IN (SELECT CRP_CHR_ID FROM "
                "CHEMIN_REPETEUR WHERE CRP_EQP_ID = %1) ORDER BY h.CRP_NIVEAU)")
                .arg(Id(kMill))),
        relay2 + QLatin1Char(' ') + kMill);
    EXPECT_EQ(Count(relay2), QStringLiteral("1"));
    // the new relay with its own path from the event; Mill's own path replaced, not doubled
    EXPECT_EQ(OwnPaths(relay2), QStringList{kModem + QLatin1Char(' ') + relay2});
    // Exactly one entry is expected. The direct path under the modem from the first run would make
    // a second one if it had been kept.
    EXPECT_EQ(OwnPaths(kMill), QStringList{kModem + QLatin1Char(' ') + relay2 + QLatin1Char(' ') + kMill});
    EXPECT_TRUE(display->shown.isEmpty()) << display->descriptions().value(0).join("; ").toStdString();
}

TEST_F(SDPProgram, AFailedReloadEndsTheProgramAfterText2017)
{
    frmSDPRoutingMonitor* monitor = Open();
    ASSERT_NE(monitor, nullptr);
    // Takes the place of the model's reload and makes it fail, while the fake end below counts the
    // call that would stop the program.
    testsupport::FakeMemoryReload reload;
    reload.fail = true;
    testsupport::FakeApplicationEnd end;
    ClickCell(monitor->msfgRoutingMonitor, 2, 0); // the unknown parent: the reload runs all the same
    Confirm(*monitor, 1);
    EXPECT_EQ(end.ends, 1);
    const auto records = display->records();
    ASSERT_FALSE(records.isEmpty());
    // Looks at the last record alone, so errors noted before it do not matter; text 2017 has to be
    // the final word before the end.
    EXPECT_EQ(records.last().description, text(2017));
    EXPECT_EQ(records.last().module, QStringLiteral("frmSDPRoutingMonitor"));
    EXPECT_EQ(records.last().procedure, QStringLiteral("cmdValidate_Click"));
    EXPECT_FALSE(testsupport::prompts().messages().contains(text(2132)));
}

TEST_F(SDPProgram, ExportWritesALineOfThirteenFieldsPerSelectedRow)
{
    frmSDPRoutingMonitor* monitor = Open();
    ASSERT_NE(monitor, nullptr);
    // With nothing selected the first export asks for no file name and just gives text 2124.
    testsupport::prompts().answerMsgBox(platform::vbOK);
    QTest::mouseClick(monitor->cmdExportTXT, Qt::LeftButton);
    EXPECT_EQ(testsupport::prompts().messages(), QStringList{text(2124)});
    testsupport::prompts().clear();

    ClickCell(monitor->msfgRoutingMonitor, 1, 0);
    ClickCell(monitor->msfgRoutingMonitor, 2, 0);
    ClickCell(monitor->msfgRoutingMonitor, 4, 0); // a change: never exported
    EXPECT_TRUE(testsupport::saveArtifact(monitor, QStringLiteral("sdp-routing-monitor-selected")));
    const QString file = testsupport::tempDir() + QStringLiteral("/events.txt");
    // Both answers are queued ahead, since the file dialog and the closing message come up within
    // the one click.
    testsupport::prompts().answerSaveFile(file);
    testsupport::prompts().answerMsgBox(platform::vbOK);
    QTest::mouseClick(monitor->cmdExportTXT, Qt::LeftButton);
    EXPECT_EQ(testsupport::prompts().messages(), QStringList{text(2116) + file});
    const QStringList lines = QString::fromLatin1(testsupport::readFile(file)).split(QStringLiteral("\r\n"));
    // Each line ends with a line break, so two exported rows split into three parts, the last one
    // empty. The selected change adds no line.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines.last().isEmpty());
    for (int i = 0; i < 2; ++i) {
        const QStringList fields = lines.at(i).split(QLatin1Char('\t'));
        ASSERT_EQ(fields.size(), 13) << i;
        EXPECT_EQ(fields.at(1), QStringLiteral("Lorvane.SDPPairing"));
        // The XML is the last field, and line i belongs to row i + 1 because the export follows
        // the order of the grid.
        EXPECT_EQ(fields.at(12), monitor->Record(i + 1)->strXML);
    }
    // Field 10 is the route; the second row's two relays are separated by a blank as in the grid.
    EXPECT_EQ(lines.at(1).split(QLatin1Char('\t')).at(10), QStringLiteral("00563C000310 00653C000311"));
    testsupport::prompts().clear();

    // cancelled: nothing written, nothing said
    QFile::remove(file);
    // The earlier export was removed first, so a file found after this click could come only from
    // the cancelled one.
    testsupport::prompts().answerSaveFile(QString());
    QTest::mouseClick(monitor->cmdExportTXT, Qt::LeftButton);
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_TRUE(testsupport::prompts().messages().isEmpty());

    // a file that cannot be created: text 2138 with its name
    const QString nowhere = testsupport::tempDir() + QStringLiteral("/no/such/folder/events.txt");
    testsupport::prompts().answerSaveFile(nowhere);
    testsupport::prompts().answerMsgBox(platform::vbOK);
    QTest::mouseClick(monitor->cmdExportTXT, Qt::LeftButton);
    EXPECT_EQ(testsupport::prompts().messages(), QStringList{text(2138) + nowhere});
    EXPECT_TRUE(display->shown.isEmpty());
}

TEST_F(SDPProgram, GoSendsTheTrimmedUpperCasedAddressAndTheResultArrivesAsARow)
{
    frmSDPRoutingMonitor* monitor = Open();
    ASSERT_NE(monitor, nullptr);
    // Blanks around the address and a lower-case letter: the modem must receive it as
    // 00222A100003.
    monitor->tbxAddress->setText(QStringLiteral("  00222a100003 "));
    QTest::mouseClick(monitor->Command1, Qt::LeftButton);
    ASSERT_EQ(CallsOf(QStringLiteral("StartSDPSearch")).size(), 1);
    EXPECT_EQ(CallsOf(QStringLiteral("StartSDPSearch")).at(0).arguments, (QVariantList{true, kPump}));
    // The outcome of the search order is shown in the frame's title and not in a message box.
    EXPECT_EQ(monitor->Frame1->title(), text(20050));
    // The search itself is answered by an event, so its result needs a tick before it becomes a
    // row.
    monitor->tmrSDPEvents->Tick();
    const int last = monitor->msfgRoutingMonitor->Rows() - 1;
    EXPECT_EQ(monitor->msfgRoutingMonitor->TextMatrix(last, frmSDPRoutingMonitor::colEventType),
              QStringLiteral("Lorvane.SDPSearch"));
    EXPECT_EQ(monitor->msfgRoutingMonitor->TextMatrix(last, frmSDPRoutingMonitor::colTerminalDevice), kPump);
    EXPECT_EQ(monitor->msfgRoutingMonitor->TextMatrix(last, frmSDPRoutingMonitor::colRootDevice), kModem);
    EXPECT_EQ(monitor->msfgRoutingMonitor->TextMatrix(last, frmSDPRoutingMonitor::colRoute), kMill);

    // an empty box is sent as it is; a refused search shows the driver's text
    monitor->tbxAddress->setText(QStringLiteral("   "));
    QTest::mouseClick(monitor->Command1, Qt::LeftButton);
    // The blanks are trimmed to nothing and the call still goes out, as the second in the list; it
    // is the driver that rejects the address.
    EXPECT_EQ(CallsOf(QStringLiteral("StartSDPSearch")).at(1).arguments, (QVariantList{true, QString()}));
    EXPECT_EQ(monitor->Frame1->title(), text(11034) + QStringLiteral(" invalid radio address"));
    // Sets up a rejection with a text of its own, to show that the title takes over the driver's
    // words after text 11034.
    ASSERT_TRUE(field->Refuse(kModem, QStringLiteral("StartSDPSearch"), QStringLiteral("search table full")));
    monitor->tbxAddress->setText(kPump);
    QTest::mouseClick(monitor->Command1, Qt::LeftButton);
    EXPECT_EQ(monitor->Frame1->title(), text(11034) + QStringLiteral(" search table full"));
    EXPECT_TRUE(testsupport::saveArtifact(monitor, QStringLiteral("sdp-routing-monitor-search")));
    EXPECT_TRUE(display->shown.isEmpty());
}

// Twenty events in one go appear in one tick in the driver's order; addresses are upper-cased, the
// route and the XML keep their case. A name the reader does not know gives no row.
// Five thousand events in one tick: each new row widens the columns to its own texts, so the
// columns end as wide as sizing over every row makes them, and the first row's spread is kept
// only until a later row sizes them again.
TEST_F(SDPProgram, ManyEventsSizeTheColumnsAsSizingOverEveryRowDoes)
{
    frmSDPRoutingMonitor* monitor = Open();
    ASSERT_NE(monitor, nullptr);
    constexpr int kEvents = 5000;
    for (int i = 0; i < kEvents; ++i) {
        // a longer address text every 997 events, so that later rows widen their column
        const QString terminal = QStringLiteral("0016%1").arg(i, 8, 10, QLatin1Char('0'));
        // The route is doubled for events 5, 1002, 1999, 2996, 3993 and 4990, which makes that
        // column grow after many narrower rows. Nothing is confirmed here, so the repeated relay
        // is not refused.
        drivers::ModemSDPEvent event = PairingEvent(terminal, kModem, i % 997 == 5 ? kMill + kMill : kMill);
        ASSERT_TRUE(field->PushSDPEvent(event));
    }
    platform::FlexGrid* grid = monitor->msfgRoutingMonitor;
    const int before = grid->Rows();
    QElapsedTimer took;
    took.start();
    monitor->tmrSDPEvents->Tick();
    // Printed for information below; no limit is set on it, so a slow machine does not fail the
    // test.
    const qint64 elapsed = took.elapsed();
    ASSERT_EQ(grid->Rows(), before + kEvents);
    // The widths the tick left behind have to be read before SizeColumns replaces them.
    QList<int> shown;
    for (int col = 0; col < grid->Cols(); ++col)
        shown.append(grid->ColWidth(col));
    // Measures the finished grid anew over its rows, as the reference for the widths reached row
    // by row.
    mdlScreenFunctions::SizeColumns(grid, false, 0, 1);
    QList<int> sized;
    for (int col = 0; col < grid->Cols(); ++col)
        sized.append(grid->ColWidth(col));
    EXPECT_EQ(shown, sized);
    std::printf("[ figures  ] %d events added in one tick: %lld ms\n", kEvents,
                static_cast<long long>(elapsed));
    EXPECT_TRUE(display->shown.isEmpty());
}

TEST_F(SDPProgram, TwentyEventsAppearInOneTickInTheDriversOrder)
{
    frmSDPRoutingMonitor* monitor = Open();
    ASSERT_NE(monitor, nullptr);
    // The number of events already listed, without the heading. It is the list index of the first
    // new event, whose grid row is before + 1.
    const int before = monitor->msfgRoutingMonitor->Rows() - 1;
    // Writes its addresses in lower case on purpose, to show which values the monitor changes and
    // which it leaves. The name is a parameter so that the same event can be sent under names the
    // reader must ignore.
    const auto pairing = [](const QString& name, int i) {
        drivers::ModemSDPEvent event;
        event.name = name;
        event.kind = drivers::SDPEventKind::Pairing;
        event.terminalDevice = QStringLiteral("00162a1000%1").arg(i, 2, 10, QLatin1Char('0'));
        event.pairingDevice = kModem.toLower();
        event.route = QStringLiteral("00153c000301");
        event.xml = drivers::SDPEventXml(event);
        return event;
    };
    QStringList expected;
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(field->PushSDPEvent(pairing(QStringLiteral("Lorvane.SDPPairing"), i)));
        expected.append(QStringLiteral("00162A1000%1").arg(i, 2, 10, QLatin1Char('0')));
    }
    monitor->tmrSDPEvents->Tick();
    // mid() skips the earlier events, so a wrong order, a missing row or an extra one each fails
    // the comparison.
    EXPECT_EQ(Column(*monitor, frmSDPRoutingMonitor::colTerminalDevice).mid(before), expected);
    for (int k = 0; k < expected.size(); ++k) {
        const auto record = monitor->Record(before + 1 + k);
        ASSERT_NE(record, nullptr) << k;
        EXPECT_EQ(record->strTerminalDevice, expected.at(k));
        EXPECT_EQ(record->strPairingDevice, kModem);
        // Unlike the terminal and pairing addresses, the route and the XML keep the lower case of
        // the event.
        EXPECT_EQ(record->strRoute, QStringLiteral("00153c000301"));
        EXPECT_TRUE(record->strXML.contains(QStringLiteral("00162a1000"))) << k;
    }
    // The one tick took all twenty out of the field and left none for a later one.
    EXPECT_TRUE(field->PendingSDPEvents().isEmpty());

    // names differing in letter case or without the prefix are dropped, tick after tick
    for (const QString& name : {QStringLiteral("lorvane.SDPPairing"), QStringLiteral("SDPPairing"),
                                QStringLiteral("Lorvane.SDPPairing")})
        ASSERT_TRUE(field->PushSDPEvent(pairing(name, 30)));
    // Two ignored names precede a good one, so the reader must pass over them and go on. The
    // further ticks show that nothing is listed twice.
    for (int tick = 0; tick < 3; ++tick)
        monitor->tmrSDPEvents->Tick();
    // The twenty events and the one with the exact name: 21 new rows.
    EXPECT_EQ(monitor->msfgRoutingMonitor->Rows() - 1, before + 21);
    EXPECT_TRUE(display->shown.isEmpty());
}

// The whole service as a user goes through it: the demo pairing confirmed in the monitor registers
// the pump under the modem through Repeater Mill, and that relay, marked in the repeater list, is
// configured over the radio from "cmdSDP".
TEST_F(SDPProgram, APairedRelayIsConfiguredFromTheRepeaterList)
{
    frmSDPRoutingMonitor* monitor = Open();
    ASSERT_NE(monitor, nullptr);
    // Makes sure that row 1 is the pump's pairing before it is confirmed, since the rest of the
    // test builds on its route through Mill.
    ASSERT_EQ(monitor->msfgRoutingMonitor->TextMatrix(1, frmSDPRoutingMonitor::colTerminalDevice), kPump);
    ClickCell(monitor->msfgRoutingMonitor, 1, 0);
    Confirm(*monitor, 1);
    ASSERT_EQ(testsupport::prompts().messages(), QStringList{text(2132)});
    ASSERT_EQ(StoredPath(kPump), kModem + QLatin1Char(' ') + kMill);
    monitor->close();
    QApplication::processEvents();
    // The Confirm's message and modem calls are dropped, so the lists below hold the
    // configuration's part alone.
    testsupport::prompts().clear();
    field->ClearModemCalls();

    // The repeater list is filtered and searched by name, while the test knows addresses, so both
    // names are read from the database.
    const QString modemName = apptest::scalar(
        QStringLiteral("SELECT EQP_NOM FROM EQUIPEMENTS WHERE EQP_ADRESSE_RADIO = '%1'").arg(kModem));
    const QString millName = apptest::scalar(
        QStringLiteral("SELECT EQP_NOM FROM EQUIPEMENTS WHERE EQP_ADRESSE_RADIO = '%1'").arg(kMill));
    // Shows that the device does not hold 2 yet, so finding 2 afterwards proves that the value was
    // sent.
    ASSERT_NE(field->Held(kMill, QStringLiteral("SDPMaxHop")), QStringLiteral("2"));
    ASSERT_NO_FATAL_FAILURE(apptest::ShowRepeaters(*frm, modemName));
    ASSERT_NO_FATAL_FAILURE(apptest::ClickRepeater(*frm, millName));
    // Set after the Confirm, whose single answer was counted; the configuration brings up two
    // boxes from within the driven window.
    testsupport::prompts().setDefaultMsgBoxAnswer(platform::vbOK);
    EXPECT_TRUE(apptest::PressSDP(*frm, [](frmSDPConfiguration& form) {
        EXPECT_TRUE(testsupport::saveArtifact(&form, QStringLiteral("sdp-configuration-paired-relay")));
        testsupport::retype(form.tbxMaxHop, QStringLiteral("2"));
        QTest::mouseClick(form.cmdSetSDPInitialisation, Qt::LeftButton);
        EXPECT_FALSE(form.isVisible());
    }));
    testsupport::prompts().setDefaultMsgBoxAnswer(0);
    EXPECT_EQ(testsupport::prompts().messages(),
              (QStringList{QStringLiteral("Values written to 1 device(s) memory!"),
                           QStringLiteral("Values saved in database!")}));
    // The same value is looked for in the device and then in the database, since the two are
    // written separately and each has its own message.
    EXPECT_EQ(field->Held(kMill, QStringLiteral("SDPMaxHop")), QStringLiteral("2"));
    EXPECT_EQ(apptest::scalar(QStringLiteral("SELECT EQP_SDP_MAX_HOP || ' ' || EQP_SDP_MAJ FROM EQUIPEMENTS "
                                             "WHERE EQP_ADRESSE_RADIO = '%1'")
                                  .arg(kMill)),
              QStringLiteral("2 1"));
    EXPECT_TRUE(display->shown.isEmpty()) << display->descriptions().value(0).join("; ").toStdString();
}

} // namespace

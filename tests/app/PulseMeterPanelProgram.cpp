/*
 * Finds a pulse meter's object in the Data Management panel, scrolls until it has a view, ticks it
 * for polling and runs one polling pass through the window's own buttons. SetUp fetches the panels
 * that the lookups work on, so it must succeed first. A test goes from address to object to view.
 * The polling factory lives in a global kept per family, which TearDown empties.
 */
#include "PulseMeterPanelProgram.h"

#include "support/EventLoopWait.h"
#include "support/TestEnvironment.h"

#include "drivers/RadioField.h"
#include "grids/frmParametersDataManagement.h"
#include "mainwindow/DataManagementFamilies.h"
#include "mainwindow/frmParameters.h"
#include "platform/VbTimer.h"
#include "pollserver/client/PollServerClient.h"
#include "pollserver/client/RemoteObjectFactory.h"
#include "radio/mdlGlobalVars.h"
#include "views/uclRivlogui.h"
#include "views/uclScroller.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace apptest {

void PulseMeterPanelProgram::SetUp()
{
    DemoNetworkProgram::SetUp();
    if (HasFatalFailure()) return;
    field = drivers::RadioField::Instance();
    ASSERT_TRUE(field);
    panels = showDataManagement(frm);
    ASSERT_NE(panels, nullptr);
}

void PulseMeterPanelProgram::TearDown()
{
    // The global reference is dropped first, then the servers get time to end before the fixture
    // is taken down.
    mdlGlobalVars::objPollFactory(dmfamilies::Panel(kPulseMeterPanel).family).reset();
    EXPECT_TRUE(testsupport::WaitUntil([] { return pollclient::RunningServers() == 0; }));
    AppFixture::TearDown();
}

DMObjectRef PulseMeterPanelProgram::ObjectOf(const QString& address) const
{
    DMObjectRef object;
    for (const DMObjectRef& candidate : panels->Objects(kPulseMeterPanel)->NewEnum())
        if (candidate->AdresseRadio() == address) object = candidate;
    return object;
}

uclRivlogui* PulseMeterPanelProgram::ScrolledTo(const DMObjectRef& object)
{
    auto* scroller = qobject_cast<uclScroller*>(panels->Scroller(kPulseMeterPanel)->Widget());
    if (!scroller) return nullptr;
    QScrollBar* bar = scroller->vscScroller();
    // The object's offset is added to the bar's present value and leaves it 300 twips below the
    // top: with the bar at 50, Top 3300 and 15 twips per unit, the bar goes to 50 + 200 = 250.
    bar->setValue(bar->value() + int(std::lround((object->Top() - 300) / scroller->TwipsPerUnit())));
    scroller->findChild<platform::VbTimer*>(QStringLiteral("tmrScroll"))->Tick();
    QApplication::processEvents();
    if (!object->HasControl()) return nullptr;
    DMView* view = panels->View(kPulseMeterPanel, object->controlIndex());
    return view ? qobject_cast<uclRivlogui*>(view->Widget()) : nullptr;
}

void PulseMeterPanelProgram::TickForPolling(uclRivlogui* view)
{
    const dmfamilies::Family& family = dmfamilies::Panel(kPulseMeterPanel);
    // A click toggles, so a box already ticked would be cleared and fail the next line.
    QTest::mouseClick(view->NameBox(), Qt::LeftButton, {}, QPoint(6, view->NameBox()->height() / 2));
    ASSERT_TRUE(view->NameBox()->isChecked());
    for (const char* name : {family.periodCombo, family.unitCombo}) {
        auto* list = qobject_cast<QComboBox*>(frm->Control(QLatin1String(name)));
        ASSERT_NE(list, nullptr);
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Home);
    }
}

// Null when the family has no factory or one of another type. A caller that keeps the pointer
// keeps the factory alive past TearDown's reset.
std::shared_ptr<pollclient::RemoteObjectFactory> PulseMeterPanelProgram::Factory() const
{
    return std::dynamic_pointer_cast<pollclient::RemoteObjectFactory>(
        mdlGlobalVars::objPollFactory(dmfamilies::Panel(kPulseMeterPanel).family));
}

// False when Start leaves no factory or the wait runs out. The count must be exactly 1, so this
// suits a factory's first pass.
bool PulseMeterPanelProgram::PollPass()
{
    const dmfamilies::Family& family = dmfamilies::Panel(kPulseMeterPanel);
    clickButton(frm, family.startPoll);
    if (!Factory()) return false;
    testsupport::clock().advance(1000);
    const bool done =
        testsupport::WaitUntil([&] { return Factory()->PassesEnded() == 1 && !Factory()->Polling(); });
    // Lets the answer reach the views before Stop, which is clicked even when the wait failed.
    QApplication::processEvents();
    clickButton(frm, family.stopPoll);
    return done;
}

} // namespace apptest

// A pulse-meter view shows a reading the same whether periodic polling brought it through the
// polling server or the user queried the module: a KEPL pulse, a KEPL encoder and an NBX2 module
// of the demo network, each polled for one pass, then queried at the same instant; every control
// of its view (indexes, pulse weights, odometers, units, the controls the frame engine binds, the
// status) is compared, one row a control.
#include "PulseMeterPanelProgram.h"

#include "support/EventLoopWait.h"
#include "support/TestArtifacts.h"
#include "support/TestEnvironment.h"

#include "drivers/RadioField.h"
#include "grids/frmParametersDataManagement.h"
#include "mainwindow/DataManagementFamilies.h"
#include "mainwindow/frmParameters.h"
#include "platform/VbTimer.h"
#include "platform/ui/Odometer.h"
#include "platform/ui/TabStrip.h"
#include "pollserver/client/PollServerClient.h"
#include "pollserver/client/RemoteObjectFactory.h"
#include "radio/mdlGlobalVars.h"
#include "views/uclRivlogui.h"
#include "views/uclScroller.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Every control of the view that shows a value, by its name (its place among the view's children
// when it has none) and whether it is hidden; its status first.
QStringList Shown(uclRivlogui* view)
{
    QStringList rows{QStringLiteral("status = ") + view->GetStatus()};
    const QList<QWidget*> widgets = view->findChildren<QWidget*>();
    for (int i = 0; i < widgets.size(); ++i) {
        QWidget* widget = widgets[i];
        QString value;
        if (auto* edit = qobject_cast<QLineEdit*>(widget))
            value = edit->text();
        else if (auto* list = qobject_cast<QComboBox*>(widget))
            value = list->currentText();
        else if (auto* label = qobject_cast<QLabel*>(widget))
            value = label->text();
        else if (auto* odometer = qobject_cast<platform::Odometer*>(widget))
            value = odometer->Text();
        else if (auto* box = qobject_cast<QCheckBox*>(widget))
            value = box->isChecked() ? QStringLiteral("ticked") : QStringLiteral("clear");
        else
            continue;
        const QString name = widget->objectName().isEmpty()
                                 ? QStringLiteral("#%1 %2").arg(i).arg(widget->metaObject()->className())
                                 : widget->objectName();
        rows.append(name + (widget->isHidden() ? QStringLiteral(" (hidden)") : QString()) +
                    QStringLiteral(" = ") + value);
    }
    return rows;
}

struct Compared
{
    const char* what;
    const char* address;
};

class PolledAndQueriedViews : public apptest::PulseMeterPanelProgram,
                              public ::testing::WithParamInterface<Compared>
{
protected:
    void Click(const char* name) { clickButton(frm, name); }
};

} // namespace

TEST_P(PolledAndQueriedViews, APolledViewShowsWhatAQueryOfTheModuleShows)
{
    const QString address = QLatin1String(GetParam().address);
    const dmfamilies::Family& family = dmfamilies::Panel(kPulseMeterPanel);
    const DMObjectRef object = ObjectOf(address);
    ASSERT_TRUE(object);
    uclRivlogui* view = ScrolledTo(object);
    ASSERT_NE(view, nullptr);
    TickForPolling(view);
    if (HasFatalFailure()) return;

    // The module counts on meanwhile: what the view showed before cannot pass for either reading.
    const QString before = view->IndexBox(0)->text();
    ASSERT_TRUE(field->SetHeld(address, QStringLiteral("IndexA"), QStringLiteral("4242")));

    // One pass of periodic polling.
    ASSERT_TRUE(PollPass());
    ASSERT_EQ(ScrolledTo(object), view) << "the view stays the module's";
    const QStringList polled = Shown(view);
    testsupport::saveArtifact(view, QStringLiteral("PolledAndQueriedViews-polled-%1").arg(GetParam().what));

    // The user's query at the same instant.
    Click(family.pollNow);
    const QStringList queried = Shown(view);
    testsupport::saveArtifact(view, QStringLiteral("PolledAndQueriedViews-queried-%1").arg(GetParam().what));
    EXPECT_TRUE(display->shown.isEmpty()) << display->descriptions().value(0).join("; ").toStdString();

    ASSERT_EQ(polled.size(), queried.size());
    QStringList differences;
    for (int i = 0; i < polled.size(); ++i)
        if (polled[i] != queried[i])
            differences.append(QStringLiteral("polled %1 | queried %2").arg(polled[i], queried[i]));
    EXPECT_TRUE(differences.isEmpty()) << differences.join(QStringLiteral("\n")).toStdString();
    // the reading is there to compare: a status of its time and an index shown
    EXPECT_TRUE(view->GetStatus().startsWith(QStringLiteral("Last reading at:")))
        << view->GetStatus().toStdString();
    EXPECT_NE(view->IndexBox(0)->text(), before);
    EXPECT_FALSE(view->IndexBox(0)->text().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Modules, PolledAndQueriedViews,
                         ::testing::Values(Compared{"KeplPulse", "00512A10000F"},
                                           Compared{"KeplEncoder", "00512A100016"},
                                           Compared{"Nbx2", "00602A100013"}),
                         [](const ::testing::TestParamInfo<Compared>& info) {
                             return std::string(info.param.what);
                         });

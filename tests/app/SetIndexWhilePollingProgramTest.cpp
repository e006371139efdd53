// The "Set index" key of a pulse-meter view while its panel polls the same module, on a plain, an
// NBX2 and a KEPL pulse module of the demo network: each write sends exactly the indexes the
// question named, taken when the user said yes, whatever a poll put in the boxes meanwhile; the
// stored lists hold what the module took, and the view shows it. The panel's views are read-only
// while it polls, so the pass that comes while the question stands is started and stopped from
// behind the question, where a user's click cannot reach but a timer's pass can.
#include "PulseMeterPanelProgram.h"

#include "support/EventLoopWait.h"
#include "support/TestArtifacts.h"
#include "support/TestEnvironment.h"

#include "core/mdlLanguageForms.h"
#include "core/mdlResources.h"
#include "drivers/RadioField.h"
#include "grids/frmParametersDataManagement.h"
#include "mainwindow/DataManagementFamilies.h"
#include "mainwindow/frmParameters.h"
#include "platform/PromptService.h"
#include "platform/Vb.h"
#include "platform/VbTimer.h"
#include "platform/ui/TabStrip.h"
#include "pollserver/client/PollServerClient.h"
#include "pollserver/client/RemoteObjectFactory.h"
#include "pollserver/client/ServerProcess.h"
#include "radio/mdlGlobalVars.h"
#include "views/uclRivlogui.h"
#include "views/uclScroller.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace {

const QString kSetIndexStoredForm = QStringLiteral("yyyy-MM-dd HH:mm:ss");
constexpr qint32 kSetIndexAlarmTitle = 20067;

struct IndexedModule
{
    const char* what;
    const char* address;
    bool french = false;
};

// One confirmed write: the indexes typed into A and B (empty: not typed), and what the module
// counts on to meanwhile, which a poll brings into the boxes while the question is open.
struct IndexWrite
{
    const char* a;
    const char* b;
    bool pollWhileAsked;
};

const IndexWrite kIndexWrites[] = {
    {"5000", "6000", false}, {"7000", "", true}, {"", "123", true}, {"8000", "9000", false}};

class SetIndexWhilePolling : public apptest::PulseMeterPanelProgram,
                             public ::testing::WithParamInterface<IndexedModule>
{
protected:
    static void Type(QLineEdit* box, const QString& index)
    {
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, index);
    }
    // The input's reading stored at that instant; "<none>" without one.
    static QString Stored(const QString& address, const char* input, const QDateTime& instant)
    {
        return apptest::scalar(
            QStringLiteral("SELECT RES_VALEUR FROM RESULTATS INNER JOIN LISTES_DE_RESULTATS ON RES_LRS_ID = "
                           "LRS_ID INNER JOIN EQUIPEMENTS ON LRS_ID_EQUIPEMENT = EQP_ID WHERE "
                           "EQP_ADRESSE_RADIO = '%1' AND LRS_INDEX_MATERIEL = '%2' AND LRS_DATE_CRE = '%3'")
                .arg(address, QLatin1String(input), instant.toString(kSetIndexStoredForm)));
    }
    // A count as a number's text, whatever zeros lead it; "<none>" and nothing as they are.
    static QString Number(const QString& text)
    {
        return text.isEmpty() || !text.at(0).isDigit() ? text : vb::CStr(vb::Val(text));
    }
    QString Held(const QString& address, const char* name) const
    {
        return Number(field->Held(address, QLatin1String(name)));
    }
    // The questions asked, without the field's alarm windows that come meanwhile.
    static QStringList Questions()
    {
        QStringList asked;
        for (const testsupport::ShownPrompt& prompt : testsupport::prompts().shown())
            if (prompt.title != mdlResources::GetResString(kSetIndexAlarmTitle)) asked.append(prompt.text);
        return asked;
    }
};

} // namespace

TEST_P(SetIndexWhilePolling, EachWriteSendsAndStoresWhatTheUserConfirmed)
{
    const QString address = QLatin1String(GetParam().address);
    if (GetParam().french) {
        testsupport::prompts().answerMsgBox(platform::vbYes);
        frm->mnuToolsFrench->trigger();
        ASSERT_EQ(mdlResources::lngLanguageID, 1036);
        testsupport::prompts().clear();
    }
    const DMObjectRef object = ObjectOf(address);
    ASSERT_TRUE(object);
    uclRivlogui* view = ScrolledTo(object);
    ASSERT_NE(view, nullptr);
    // The module ticked for the panel's polling, a period of one second, polling started.
    TickForPolling(view);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(PollPass()) << "the first pass";
    ASSERT_EQ(ScrolledTo(object), view);
    ASSERT_EQ(view->IndexBox(0)->text(), Held(address, "IndexA")) << "the poll shows the module's count";

    qint32 counted = 19424;
    for (const IndexWrite& write : kIndexWrites) {
        SCOPED_TRACE(std::string(write.a) + "/" + write.b);
        const QString heldA = Held(address, "IndexA"), heldB = Held(address, "IndexB");
        if (*write.a) Type(view->IndexBox(0), QLatin1String(write.a));
        if (*write.b) Type(view->IndexBox(1), QLatin1String(write.b));
        testsupport::prompts().clear();
        testsupport::clock().advance(1000);
        // The module counts on; a pass while the question stands puts its counts in the boxes.
        QString polledA, polledB;
        testsupport::prompts().answerMsgBox([&] {
            if (!write.pollWhileAsked) return platform::vbYes;
            counted += 11;
            EXPECT_TRUE(field->SetHeld(address, QStringLiteral("IndexA"), QString::number(counted)));
            EXPECT_TRUE(field->SetHeld(address, QStringLiteral("IndexB"), QString::number(counted + 1)));
            EXPECT_TRUE(PollPass()) << "a pass while asked";
            polledA = view->IndexBox(0)->text();
            polledB = view->IndexBox(1)->text();
            // the user says yes a second later: the pass's stored lists keep their own time
            testsupport::clock().advance(1000);
            return platform::vbYes;
        });
        QTest::mouseClick(view->WriteButton(), Qt::LeftButton);
        QApplication::processEvents();
        const QDateTime written = testsupport::clock().Now();
        ASSERT_EQ(testsupport::prompts().pendingAnswers(), 0) << "the question was asked";
        const QStringList asked = Questions();
        ASSERT_FALSE(asked.isEmpty());
        for (const auto& [letter, typed] : {std::pair{"A", write.a}, std::pair{"B", write.b}}) {
            const QString line =
                mdlResources::GetResString(41761, {QStringLiteral("%Input%"), QStringLiteral("%Index%")},
                                           {QLatin1String(letter), QLatin1String(typed)});
            EXPECT_EQ(asked.last().contains(line), *typed != 0) << asked.last().toStdString();
        }
        if (write.pollWhileAsked) {
            EXPECT_EQ(Number(polledA), QString::number(counted)) << "the poll reached the box";
            EXPECT_EQ(Number(polledB), QString::number(counted + 1)) << "the poll reached the box";
        }
        // the module counts from what was confirmed; an input not typed keeps its own count
        const QString expectA = *write.a               ? QLatin1String(write.a)
                                : write.pollWhileAsked ? QString::number(counted)
                                                       : heldA;
        const QString expectB = *write.b               ? QLatin1String(write.b)
                                : write.pollWhileAsked ? QString::number(counted + 1)
                                                       : heldB;
        EXPECT_EQ(Held(address, "IndexA"), expectA) << view->GetStatus().toStdString();
        EXPECT_EQ(Held(address, "IndexB"), expectB) << view->GetStatus().toStdString();
        // the stored lists: what the module took, only for the inputs written
        EXPECT_EQ(Number(Stored(address, "A", written)), *write.a ? expectA : QStringLiteral("<none>"));
        EXPECT_EQ(Number(Stored(address, "B", written)), *write.b ? expectB : QStringLiteral("<none>"));
        // the view shows what the module counts
        EXPECT_EQ(Number(view->IndexBox(0)->text()), expectA);
        EXPECT_EQ(Number(view->IndexBox(1)->text()), expectB);
        EXPECT_EQ(view->GetStatus(), mdlResources::GetResString(20086) + mdlLanguageForms::DateText(written));
    }
    testsupport::saveArtifact(view, QStringLiteral("SetIndexWhilePolling-%1").arg(GetParam().what));
    EXPECT_TRUE(display->shown.isEmpty()) << display->descriptions().value(0).join("; ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Modules, SetIndexWhilePolling,
                         ::testing::Values(IndexedModule{"Plain", "00342A10000A"},
                                           IndexedModule{"Nbx2", "00602A100013"},
                                           IndexedModule{"KeplPulse", "00512A10000F"},
                                           IndexedModule{"Nbx2InFrench", "00602A100013", true}),
                         [](const ::testing::TestParamInfo<IndexedModule>& info) {
                             return std::string(info.param.what);
                         });

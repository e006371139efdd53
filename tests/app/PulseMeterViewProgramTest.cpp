// The pulse-meter views of Data Management as a user meets them on the demo network, with the
// program's wiring and the simulated field: the "Set index" key asks before it writes and writes
// only the indexes typed; a one-input module keeps no reading of an input it lacks; encoder inputs
// show their volume; a module the field does not know fails in the language's words.
#include "AppFixture.h"

#include "support/RadioFieldSupport.h"
#include "support/TestArtifacts.h"
#include "support/TestEnvironment.h"

#include "core/mdlResources.h"
#include "drivers/RadioField.h"
#include "grids/frmParametersDataManagement.h"
#include "mainwindow/frmParameters.h"
#include "model/clsPulseWeight.h"
#include "model/colMdlPulseWeight.h"
#include "platform/PromptService.h"
#include "platform/Vb.h"
#include "platform/VbTimer.h"
#include "platform/ui/Odometer.h"
#include "platform/ui/TabStrip.h"
#include "radio/clsRivlo.h"
#include "views/uclRivlogui.h"
#include "views/uclScroller.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr qint32 kPulseMeterViewEvent = 20067;
const QString kMeterSchool = QStringLiteral("00052A100007"); // plain, one input
const QString kMeterFarm = QStringLiteral("00342A10000A");   // plain, two inputs
const QString kEncoderMill = QStringLiteral("00512A100016"); // KEPL encoders, two inputs
const QString kEncoderDock = QStringLiteral("00502A100017"); // KEPL encoder, one input
const QString kPulseMeterViewStoredForm = QStringLiteral("yyyy-MM-dd HH:mm:ss");

class PulseMeterViewProgramTest : public apptest::AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        if (HasFatalFailure()) return;
        writeDemoNetwork();
    }
    // The program started (in French when asked), Data Management shown with its devices.
    void Start(bool french = false)
    {
        frm = startProgram();
        ASSERT_NE(frm, nullptr);
        field = drivers::RadioField::Instance();
        ASSERT_TRUE(field);
        if (french) {
            testsupport::prompts().answerMsgBox(platform::vbYes);
            frm->mnuToolsFrench->trigger();
            ASSERT_EQ(mdlResources::lngLanguageID, 1036);
        }
        panels = showDataManagement(frm);
        ASSERT_NE(panels, nullptr);
        auto* show = qobject_cast<QPushButton*>(frm->Control(QStringLiteral("btnRZQ_ShowCounter")));
        ASSERT_NE(show, nullptr);
        QTest::mouseClick(show, Qt::LeftButton);
        QApplication::processEvents();
        testsupport::prompts().clear();
    }
    // The module's view, its panel scrolled to it as the user does.
    uclRivlogui* View(const QString& address) const
    {
        for (const DMObjectRef& object : panels->Objects(kPulseMeterPanel)->NewEnum()) {
            if (object->AdresseRadio().compare(address, Qt::CaseInsensitive) != 0) continue;
            auto* scroller = qobject_cast<uclScroller*>(panels->Scroller(kPulseMeterPanel)->Widget());
            if (!object->HasControl() && scroller) {
                QScrollBar* bar = scroller->vscScroller();
                bar->setValue(bar->value() +
                              int(std::lround((object->Top() - 300) / scroller->TwipsPerUnit())));
                scroller->findChild<platform::VbTimer*>(QStringLiteral("tmrScroll"))->Tick();
                QApplication::processEvents();
            }
            if (!object->HasControl()) return nullptr;
            DMView* view = panels->View(kPulseMeterPanel, object->controlIndex());
            return view ? qobject_cast<uclRivlogui*>(view->Widget()) : nullptr;
        }
        return nullptr;
    }
    // The input's reading stored at that instant; "<none>" without one.
    static QString Stored(const QString& address, const char* input, const QDateTime& instant)
    {
        return apptest::scalar(
            QStringLiteral("SELECT RES_VALEUR FROM RESULTATS INNER JOIN LISTES_DE_RESULTATS ON RES_LRS_ID = "
                           "LRS_ID INNER JOIN EQUIPEMENTS ON LRS_ID_EQUIPEMENT = EQP_ID WHERE "
                           "EQP_ADRESSE_RADIO = '%1' AND LRS_INDEX_MATERIEL = '%2' AND LRS_DATE_CRE = '%3'")
                .arg(address, QLatin1String(input), instant.toString(kPulseMeterViewStoredForm)));
    }
    // The result lists ever stored for the module's input.
    static int Lists(const QString& address, const char* input)
    {
        return apptest::scalar(
                   QStringLiteral("SELECT COUNT(*) FROM LISTES_DE_RESULTATS INNER JOIN EQUIPEMENTS ON "
                                  "LRS_ID_EQUIPEMENT = EQP_ID WHERE EQP_ADRESSE_RADIO = '%1' AND "
                                  "LRS_INDEX_MATERIEL = '%2'")
                       .arg(address, QLatin1String(input)))
            .toInt();
    }
    // The readings ever stored for the module.
    static int Results(const QString& address)
    {
        return apptest::scalar(
                   QStringLiteral("SELECT COUNT(*) FROM RESULTATS INNER JOIN LISTES_DE_RESULTATS ON "
                                  "RES_LRS_ID = LRS_ID INNER JOIN EQUIPEMENTS ON LRS_ID_EQUIPEMENT = "
                                  "EQP_ID WHERE EQP_ADRESSE_RADIO = '%1'")
                       .arg(address))
            .toInt();
    }
    static void Type(QLineEdit* box, const QString& index)
    {
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, index);
    }
    static void Click(QPushButton* key)
    {
        ASSERT_TRUE(key->isVisible() && key->isEnabled());
        QTest::mouseClick(key, Qt::LeftButton);
        QApplication::processEvents();
    }
    // What the program asked or said, without the field's alarm windows that come meanwhile.
    static QList<testsupport::ShownPrompt> Asked()
    {
        QList<testsupport::ShownPrompt> asked;
        for (const testsupport::ShownPrompt& prompt : testsupport::prompts().shown())
            if (prompt.title != mdlResources::GetResString(kPulseMeterViewEvent)) asked.append(prompt);
        return asked;
    }
    QString Held(const QString& address, const char* name) const
    {
        return field->Held(address, QLatin1String(name));
    }

    // Keys typed at a user's pace into an index box of the farm's module, in the language asked.
    void TypeAtAUsersPace(bool french)
    {
        ASSERT_NO_FATAL_FAILURE(Start(french));
        uclRivlogui* farm = View(kMeterFarm);
        ASSERT_NE(farm, nullptr);
        const struct
        {
            const char* typed;
            const char* kept;
        } rows[] = {{"1.5", "15"}, {"-300", "300"}, {"1,5", "15"}, {"4x2", "42"}};
        for (const auto& row : rows) {
            SCOPED_TRACE(row.typed);
            QLineEdit* box = farm->IndexBox(1);
            box->setFocus();
            box->selectAll();
            QTest::keyClick(box, Qt::Key_Backspace);
            if (farm->IndexNote()) farm->IndexNote()->hide();
            testsupport::prompts().clear();
            // A key every 0.12 s, the program's clock going on with the keys.
            for (const QChar c : QString::fromLatin1(row.typed)) {
                QTest::keyClick(box, c.toLatin1(), Qt::NoModifier, 120);
                testsupport::clock().advance(120);
            }
            EXPECT_EQ(box->text(), QLatin1String(row.kept));
            EXPECT_TRUE(Asked().isEmpty()) << Asked().value(0).text.toStdString();
            ASSERT_TRUE(farm->IndexNote() && farm->IndexNote()->isVisible());
            EXPECT_TRUE(farm->IndexNote()->text().startsWith(uclRivlogui::IndexBoxName(1)))
                << farm->IndexNote()->text().toStdString();
        }
        noted = farm->IndexNote()->text();
        // The Set key still refuses in a window what it cannot write.
        QLineEdit* box = farm->IndexBox(0);
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        testsupport::prompts().answerMsgBox(platform::vbOK);
        Click(farm->WriteButton());
        ASSERT_EQ(Asked().size(), 1);
        EXPECT_TRUE(Asked().first().text.startsWith(uclRivlogui::IndexBoxName(0)))
            << Asked().first().text.toStdString();
        EXPECT_TRUE(display->shown.isEmpty()) << display->descriptions().value(0).join("; ").toStdString();
    }

    QString noted;
    frmParameters* frm = nullptr;
    frmParametersDataManagement* panels = nullptr;
};

TEST_F(PulseMeterViewProgramTest, TheSetIndexKeyAsksFirstAndWritesOnlyTheIndexesTyped)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    uclRivlogui* farm = View(kMeterFarm);
    ASSERT_NE(farm, nullptr);
    Click(farm->PollButton());
    ASSERT_EQ(vb::Val(farm->IndexBox(0)->text()), vb::Val(Held(kMeterFarm, "IndexA")));
    const QString heldA = Held(kMeterFarm, "IndexA"), heldB = Held(kMeterFarm, "IndexB");
    const int resultsBefore = Results(kMeterFarm);
    testsupport::prompts().clear();

    // a stray click with nothing typed: said so, nothing written
    testsupport::prompts().answerMsgBox(platform::vbOK);
    Click(farm->WriteButton());
    ASSERT_EQ(Asked().size(), 1);
    EXPECT_EQ(Asked().last().text, mdlResources::GetResString(41762));
    EXPECT_EQ(Held(kMeterFarm, "IndexA"), heldA);
    EXPECT_EQ(Held(kMeterFarm, "IndexB"), heldB);

    // typed into A, then No: the question names the module and the index; nothing written
    Type(farm->IndexBox(0), QStringLiteral("5000"));
    testsupport::clock().advance(1000);
    testsupport::prompts().answerMsgBox(platform::vbNo);
    Click(farm->WriteButton());
    ASSERT_EQ(Asked().size(), 2);
    const testsupport::ShownPrompt question = Asked().last();
    EXPECT_EQ(question.style, platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2);
    EXPECT_TRUE(question.text.contains(QStringLiteral("Meter Farm (") + kMeterFarm + QLatin1Char(')')))
        << question.text.toStdString();
    EXPECT_TRUE(question.text.contains(QStringLiteral("\nInput A: 5000\n"))) << question.text.toStdString();
    EXPECT_FALSE(question.text.contains(QStringLiteral("Input B"))) << "B was not typed";
    EXPECT_EQ(Held(kMeterFarm, "IndexA"), heldA);
    EXPECT_EQ(Held(kMeterFarm, "IndexB"), heldB);
    EXPECT_EQ(Results(kMeterFarm), resultsBefore);

    // Yes: A written, B left as the module counts it; the stored readings are what was written
    testsupport::prompts().answerMsgBox(platform::vbYes);
    Click(farm->WriteButton());
    const QDateTime written = testsupport::clock().Now();
    EXPECT_EQ(Held(kMeterFarm, "IndexA"), QStringLiteral("5000"));
    EXPECT_EQ(Held(kMeterFarm, "IndexB"), heldB);
    EXPECT_EQ(Stored(kMeterFarm, "A", written), QStringLiteral("5000"));
    EXPECT_EQ(Stored(kMeterFarm, "B", written), QStringLiteral("<none>")) << "no reading for B, not written";
    EXPECT_EQ(farm->IndexBox(0)->text(), QStringLiteral("5000"));
    EXPECT_EQ(farm->GetStatus(), mdlResources::GetResString(20086) + vb::FormatGeneralDate(written));
    testsupport::saveArtifact(farm, QStringLiteral("PulseMeterView-IndexWritten"));

    // a one-input module: A written, no list B ever
    uclRivlogui* school = View(kMeterSchool);
    ASSERT_NE(school, nullptr);
    Type(school->IndexBox(0), QStringLiteral("777"));
    testsupport::clock().advance(1000);
    testsupport::prompts().answerMsgBox(platform::vbYes);
    Click(school->WriteButton());
    const QDateTime schoolWritten = testsupport::clock().Now();
    EXPECT_TRUE(Asked().last().text.contains(QStringLiteral("Meter School")));
    EXPECT_EQ(Held(kMeterSchool, "IndexA"), QStringLiteral("777")) << school->GetStatus().toStdString();
    EXPECT_EQ(Stored(kMeterSchool, "A", schoolWritten), QStringLiteral("777"));
    EXPECT_EQ(Lists(kMeterSchool, "B"), 0);
    EXPECT_EQ(school->GetStatus(), mdlResources::GetResString(20086) + vb::FormatGeneralDate(schoolWritten));
    EXPECT_EQ(testsupport::prompts().pendingAnswers(), 0);
    EXPECT_TRUE(display->shown.isEmpty()) << display->descriptions().value(0).join("; ").toStdString();
}

// The demo network's days of readings and a query of the one-input module: readings of A only.
TEST_F(PulseMeterViewProgramTest, AOneInputModuleKeepsNoReadingOfAnInputItLacks)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_GT(Lists(kMeterSchool, "A"), 1) << "the demo network's readings";
    EXPECT_EQ(Lists(kMeterSchool, "B"), 0) << "the demo network's readings";
    uclRivlogui* school = View(kMeterSchool);
    ASSERT_NE(school, nullptr);
    testsupport::clock().advance(3600 * 1000);
    Click(school->PollButton());
    const QDateTime queried = testsupport::clock().Now();
    EXPECT_EQ(vb::Val(Stored(kMeterSchool, "A", queried)), vb::Val(Held(kMeterSchool, "IndexA")));
    EXPECT_EQ(Lists(kMeterSchool, "B"), 0);
    EXPECT_EQ(school->CountersVisible(), QStringLiteral("1000"));
    EXPECT_TRUE(display->shown.isEmpty()) << display->descriptions().value(0).join("; ").toStdString();
}

// Keys typed at a user's pace into an index box: a key that is no digit is said by a note under the
// box, in the language, and the keys after it still reach the box; the Set key keeps its refusal
// window for what it cannot write.
TEST_F(PulseMeterViewProgramTest, AKeyRefusedAsItIsTypedTakesNoneOfTheKeysAfterIt)
{
    TypeAtAUsersPace(false);
    EXPECT_EQ(noted, QStringLiteral(
                         "Set index, Input B must be a whole number between 0 and 4294967294 (inclusive)"));
}

TEST_F(PulseMeterViewProgramTest, AKeyRefusedAsItIsTypedIsNotedInFrench)
{
    TypeAtAUsersPace(true);
    EXPECT_FALSE(noted.startsWith(QStringLiteral("Set index"))) << noted.toStdString();
    mdlResources::lngLanguageID = 1033;
}

// An encoder's index counts 10^(unit - 6) m³: its odometer shows that volume, its weight box the
// factor.
TEST_F(PulseMeterViewProgramTest, EncoderInputsShowTheirVolume)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    const struct
    {
        const QString* address;
        int inputs;
    } cases[] = {{&kEncoderMill, 2}, {&kEncoderDock, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address->toStdString());
        uclRivlogui* view = View(*c.address);
        ASSERT_NE(view, nullptr);
        Click(view->PollButton());
        const auto weights = view->Rivlo()->PulseWeights();
        ASSERT_GE(weights->Count(), c.inputs);
        for (int i = 0; i < c.inputs; ++i) {
            SCOPED_TRACE(i);
            const PulseWeightRef weight = weights->ItemAt(i + 1);
            const double factor = std::pow(10.0, int(weight->Unit) - 6);
            EXPECT_DOUBLE_EQ(weight->ValueToShow(), factor);
            const QString letter(QChar('A' + i));
            EXPECT_EQ(view->IndexBox(i)->text(), Held(*c.address, ("Index" + letter).toLatin1().constData()));
            EXPECT_GT(view->OdometerAt(i)->Value(), 0);
            EXPECT_DOUBLE_EQ(view->OdometerAt(i)->Value(), vb::Val(view->IndexBox(i)->text()) * factor);
            EXPECT_EQ(view->PulseWeightBox(i)->text(), QStringLiteral("x ") + vb::CStr(factor));
            EXPECT_EQ(view->OdometerAt(i)->Decimals(), 3);
        }
        testsupport::saveArtifact(view, QStringLiteral("PulseMeterView-Encoder-") + *c.address);
    }
    EXPECT_TRUE(display->shown.isEmpty()) << display->descriptions().value(0).join("; ").toStdString();
}

// A module the field does not know, queried and written in a French window: the failure in French.
TEST_F(PulseMeterViewProgramTest, AQueryOrWriteOfAModuleTheFieldDoesNotKnowFailsInTheLanguagesWords)
{
    ASSERT_NO_FATAL_FAILURE(Start(true));
    ASSERT_TRUE(field->RemoveDevice(kMeterFarm));
    uclRivlogui* farm = View(kMeterFarm);
    ASSERT_NE(farm, nullptr);
    Click(farm->PollButton());
    const QString status = farm->GetStatus();
    EXPECT_EQ(status, QStringLiteral("L'équipement ne répond pas ou la liaison est faible"));
    EXPECT_FALSE(status.contains(QStringLiteral("radio communication error")));
    testsupport::saveArtifact(farm, QStringLiteral("PulseMeterView-UnknownModuleFrench"));
    // an index written to it: the same words
    Type(farm->IndexBox(0), QStringLiteral("5000"));
    testsupport::prompts().answerMsgBox(platform::vbYes);
    Click(farm->WriteButton());
    EXPECT_EQ(testsupport::prompts().pendingAnswers(), 0) << "the question was asked";
    EXPECT_EQ(farm->GetStatus(), QStringLiteral("L'équipement ne répond pas ou la liaison est faible"));
    EXPECT_TRUE(display->shown.isEmpty()) << display->descriptions().value(0).join("; ").toStdString();
}

} // namespace

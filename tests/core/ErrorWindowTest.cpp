// The error window driven as a user would: through the error display that core code uses, folded
// and unfolded, closed with the mouse and the keyboard, in both languages and without a text module.
#include "support/InstalledSeam.h"
#include "support/TestEnvironment.h"

#include "core/ErrorDisplay.h"
#include "core/colErreurs.h"
#include "core/mdlRegistryFunctions.h"
#include "core/mdlResources.h"
#include "core/ui/ErrorWindowDisplay.h"
#include "core/ui/frmDisplayErrors.h"
#include "core/ui/mdlScreenFunctions.h"
#include "platform/ui/Twips.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The fifth of July, month first as in the US form. An English window must show it unchanged.
const QString kWhen = QStringLiteral("7/5/2009 8:03:09 AM");
// The record's time in a French window on this English system: in the forms of France.
const QString kWhenInFrench = QStringLiteral("05/07/2009 08:03:09");

// The error window behind the display that core code shows its lists through, for a scope.
class InstalledErrorWindow
{
private:
    // Declared before the seam because the seam is built with this object's address. Members are
    // destroyed in reverse order, so the seam goes first and the display is still there while it
    // does.
    ErrorWindowDisplay m_display;
    testsupport::InstalledSeam<ErrorDisplay> m_installed{&m_display};
};

// Gives each test registered language modules and an installed error window. The texts are English
// unless a test stores another language id.
class ErrorWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Drops the language state of an earlier test. Should the registration below fail, the
        // assertion ends SetUp and gtest skips the test body.
        mdlResources::ResetState();
        ASSERT_TRUE(testsupport::registerLanguageModules());
    }
    void TearDown() override { mdlResources::ResetState(); }

    // The next modal window is the error window; check reads it, then the user quits it.
    static void expectErrorWindow(std::function<void(frmDisplayErrors&)> check)
    {
        // Has to be set up before the window is opened: the opening call is modal, so the checks
        // can run only from inside it. The check is captured by copy because the handler is called
        // after this function has returned.
        testsupport::prompts().answerModal([check](QWidget* window) {
            auto* frm = qobject_cast<frmDisplayErrors*>(window);
            EXPECT_NE(frm, nullptr) << "the modal window is the error window";
            // The wrong kind of window has already been reported above; this keeps the check from
            // reading through a null pointer.
            if (!frm) return 0;
            check(*frm);
            frm->cmdCancel->click(); // the user quits (again, when the check did already)
            return frm->result();
        });
    }

    static QStringList detailLines(const frmDisplayErrors& frm)
    {
        // The text ends in a newline, so the last element of the list is an empty string. Expected
        // lists have to include it.
        return frm.txtDetails->toPlainText().split(QLatin1Char('\n'));
    }

    // gtest builds a new fixture object for each test, so the display is in place before SetUp
    // runs and stays until after TearDown.
    InstalledErrorWindow m_installed;
};

TEST_F(ErrorWindowTest, OneRecordShowsItsDescriptionAndOneDetailBlock)
{
    colErreurs errors;
    errors.Add(13, QStringLiteral("Type mismatch"), QStringLiteral("mdlMain"), QStringLiteral("Main"), kWhen);
    // Shows that the handler ran. Without it, a window that never opened would skip the checks
    // inside unnoticed.
    bool checked = false;
    expectErrorWindow([&](frmDisplayErrors& frm) {
        checked = true;
        EXPECT_EQ(frm.windowTitle(), QStringLiteral("Error"));
        EXPECT_EQ(frm.lblErrors->text(), QStringLiteral("Type mismatch"));
        EXPECT_EQ(frm.cmdCancel->text(), QStringLiteral("Quit"));
        EXPECT_TRUE(frm.cmdCancel->isDefault());
        EXPECT_EQ(frm.CmdDetails->text(), QStringLiteral("Details >>"));
        // The trailing blanks belong to the format: eight after the time and four after the
        // procedure name.
        EXPECT_EQ(detailLines(frm),
                  (QStringList{QStringLiteral("####### Error 1 #######"),
                               QStringLiteral("Hour:") + kWhen + QStringLiteral("        "),
                               QStringLiteral("Module:mdlMain.Main    "), QStringLiteral("Code:13"),
                               QStringLiteral("Message:Type mismatch"), QString()}));
    });
    EXPECT_TRUE(core::ShowErrors(errors));
    EXPECT_TRUE(checked);
    // One window and no message box besides: a missing text would have added an entry of its own.
    ASSERT_EQ(testsupport::prompts().shown().size(), 1);
    EXPECT_EQ(testsupport::prompts().shown().first().text, QStringLiteral("frmDisplayErrors"));
    EXPECT_EQ(errors.Count(), 1) << "the list is only read";
}

TEST_F(ErrorWindowTest, ThreeRecordsShowTheCountAndThreeBlocksTwoEmptyLinesApart)
{
    struct Record
    {
        qint32 number;
        const char* description;
        const char* module;
        const char* procedure;
    };
    // The numbers cover zero, a positive and a negative value, as each is written in its own Code
    // line.
    const QList<Record> records = {
        {0, "The database is not open", "mdlDatabaseFunctions", "OpenDatabase"},
        {91, "Object variable or With block variable not set", "frmParameters", "OpenWindow"},
        {-2147217900, "Syntax error", "clsDBOperator", "Count"}};
    colErreurs errors;
    QString expected;
    for (int i = 0; i < records.size(); ++i) {
        const Record& r = records.at(i);
        errors.Add(r.number, QLatin1String(r.description), QLatin1String(r.module),
                   QLatin1String(r.procedure), kWhen);
        // A block already ends in a newline, so two more leave two empty lines before the next
        // heading.
        if (!expected.isEmpty()) expected += QStringLiteral("\n\n");
        expected += QStringLiteral("####### Error %1 #######\n").arg(i + 1) + QStringLiteral("Hour:") +
                    kWhen + QStringLiteral("        \nModule:") + QLatin1String(r.module) + QLatin1Char('.') +
                    QLatin1String(r.procedure) + QStringLiteral("    \nCode:") + QString::number(r.number) +
                    QStringLiteral("\nMessage:") + QLatin1String(r.description) + QLatin1Char('\n');
    }
    expectErrorWindow([&](frmDisplayErrors& frm) {
        // With more than one record the caption gives the count, while the label still shows the
        // first description alone.
        EXPECT_EQ(frm.windowTitle(), QStringLiteral("3 errors..."));
        EXPECT_EQ(frm.lblErrors->text(), QStringLiteral("The database is not open"));
        EXPECT_EQ(frm.txtDetails->toPlainText(), expected);
    });
    mdlScreenFunctions::DisplayErrors(errors);
}

TEST_F(ErrorWindowTest, OpensFoldedAndTheDetailsButtonFoldsAndUnfolds)
{
    colErreurs errors;
    errors.AddBusiness(QStringLiteral("Not connected"), QStringLiteral("frmConnection"),
                       QStringLiteral("ClosePort"));
    expectErrorWindow([](frmDisplayErrors& frm) {
        // The design laid out: the label, Quit right-aligned under it, Details to its left.
        EXPECT_EQ(frm.lblErrors->geometry(), QRect(8, 12, 381, 45));
        // Positions are in twips, 15 to a pixel: the label at pixel 12 with height 45 is at 180
        // with height 675. Quit comes 180 below it, at 675 + 180 + 180 = 1035.
        EXPECT_EQ(twips::Top(frm.cmdCancel), 675 + 180 + 180);
        // The right edge of Quit meets that of the label, 120 + 5715 = 5835 twips, or pixel 8 +
        // 381.
        EXPECT_EQ(twips::Left(frm.cmdCancel) + twips::Width(frm.cmdCancel), 120 + 5715);
        EXPECT_EQ(twips::Left(frm.CmdDetails), twips::Left(frm.cmdCancel) - 1335 - 120);
        // The details start 180 below Quit, which is 375 high: 1035 + 375 + 180 = 1590.
        EXPECT_EQ(twips::Top(frm.txtDetails), twips::Top(frm.cmdCancel) + 375 + 180);
        EXPECT_EQ(frm.txtDetails->width(), frm.lblErrors->width());

        // Comes to 1950 twips folded and 5085 unfolded.
        const int folded = 675 + 180 + 375 + 720;
        const int unfolded = 675 + 180 + 2955 + 375 + 900;
        // Asks for the whole details box to lie inside the window, so a box that is partly cut off
        // does not count as shown.
        const auto detailsShow = [&] { return frm.rect().contains(frm.txtDetails->geometry()); };
        EXPECT_EQ(frm.FormHeight(), folded);
        // The details start at 1590, which is less than the folded 1950, so FormHeight must count
        // more than the client area that rect() gives.
        EXPECT_FALSE(frm.rect().intersects(frm.txtDetails->geometry()))
            << "folded, the details lie below the window";

        // The window must be on screen before the clicks; otherwise the check that Quit hides it
        // would hold without any click.
        frm.show();
        QTest::mouseClick(frm.CmdDetails, Qt::LeftButton);
        EXPECT_EQ(frm.FormHeight(), unfolded);
        EXPECT_TRUE(detailsShow());
        EXPECT_EQ(frm.CmdDetails->text(), QStringLiteral("Details >>")) << "the caption does not change";

        QTest::mouseClick(frm.CmdDetails, Qt::LeftButton);
        EXPECT_EQ(frm.FormHeight(), folded);
        EXPECT_FALSE(detailsShow());

        QTest::mouseClick(frm.cmdCancel, Qt::LeftButton);
        EXPECT_FALSE(frm.isVisible());
    });
    mdlScreenFunctions::DisplayErrors(errors);
}

TEST_F(ErrorWindowTest, EscapeAndEnterPressQuitAndTheWindowIsReleasedAfterwards)
{
    // Both keys must end in a click on Quit. QDialog can close on Escape without touching a
    // button, so the closed window alone would not prove it.
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
        colErreurs errors;
        errors.AddBusiness(QStringLiteral("Error"), QStringLiteral("mdlMain"), QStringLiteral("Main"));
        // A QPointer turns null when its object is destroyed, which is how the test sees that the
        // window was released.
        QPointer<frmDisplayErrors> opened;
        bool quitClicked = false;
        testsupport::prompts().answerModal([&](QWidget* window) {
            opened = qobject_cast<frmDisplayErrors*>(window);
            if (!opened) return 0;
            // Connected before the key is sent, so that the click it causes is not missed.
            QObject::connect(opened->cmdCancel, &QPushButton::clicked, [&] { quitClicked = true; });
            opened->show();
            QTest::keyClick(opened.data(), key);
            EXPECT_FALSE(opened->isVisible()) << key;
            return opened->result();
        });
        mdlScreenFunctions::DisplayErrors(errors);
        EXPECT_TRUE(quitClicked) << key;
        EXPECT_TRUE(opened.isNull()) << "released once closed";
    }
}

TEST_F(ErrorWindowTest, EmptyListOpensNoWindow)
{
    colErreurs errors;
    // No answer is set up beforehand, since no window is expected.
    mdlScreenFunctions::DisplayErrors(errors);
    EXPECT_TRUE(testsupport::prompts().shown().isEmpty());
}

TEST_F(ErrorWindowTest, LongDescriptionMakesTheLabelTallerAndMovesTheRestDown)
{
    colErreurs errors;
    // Twelve copies make 396 characters, too many for the label's designed height of 675.
    errors.AddBusiness(QStringLiteral("The concentrator did not answer. ").repeated(12),
                       QStringLiteral("mdlVyxCom"), QStringLiteral("ReadParameters"));
    expectErrorWindow([](frmDisplayErrors& frm) {
        // The height depends on how the text wraps in the font at hand, so it is read from the
        // label and the other positions are worked out from it.
        const int labelHeight = twips::Height(frm.lblErrors);
        EXPECT_GT(labelHeight, 675);
        EXPECT_EQ(twips::Top(frm.cmdCancel), 180 + labelHeight + 180);
        // The same sum as in the ordinary layout, with the real label height in place of 675; a
        // label of 675 would give 1950 again.
        EXPECT_EQ(frm.FormHeight(), labelHeight + 180 + 375 + 720);
        EXPECT_FALSE(frm.rect().intersects(frm.txtDetails->geometry()));
        frm.CmdDetails->click();
        EXPECT_TRUE(frm.rect().contains(frm.txtDetails->geometry()));
        frm.CmdDetails->click();
        // Folding again must use the grown label and not fall back to the designed height.
        EXPECT_EQ(frm.FormHeight(), labelHeight + 180 + 375 + 720);
    });
    mdlScreenFunctions::DisplayErrors(errors);
}

TEST_F(ErrorWindowTest, FrenchTextsAreUsedAsTheModuleGivesThem)
{
    // 1036 is the locale id of French. The state is reset after the setting is stored, so that a
    // language chosen before does not stay in use.
    ASSERT_TRUE(mdlRegistryFunctions::SaveSetting(QStringLiteral("LanguageID"), QStringLiteral("1036"),
                                                  QStringLiteral("Settings")));
    mdlResources::ResetState();
    colErreurs errors;
    errors.Add(5, QStringLiteral("Appel incorrect"), QStringLiteral("mdlTime"),
               QStringLiteral("NextTimeStep"), kWhen);
    // The second record is what brings up the plural caption with its count.
    errors.Add(6, QStringLiteral("Dépassement"), QStringLiteral("mdlTime"), QStringLiteral("NextTimeStep"),
               kWhen);
    expectErrorWindow([](frmDisplayErrors& frm) {
        EXPECT_EQ(frm.windowTitle(), QStringLiteral("2 erreurs..."));
        EXPECT_EQ(frm.cmdCancel->text(), QStringLiteral("Quitter"));
        EXPECT_EQ(frm.CmdDetails->text(), QStringLiteral("Détails >>"));
        const QStringList lines = detailLines(frm);
        // Ends the check early when lines are missing, as at() must not be called past the end.
        ASSERT_GE(lines.size(), 5);
        EXPECT_EQ(lines.at(0), QStringLiteral("####### Erreur 1 #######"));
        // The French labels carry their own padding: the values line up in the fixed-width font.
        EXPECT_EQ(lines.at(1), QStringLiteral("Heure :   ") + kWhenInFrench + QStringLiteral("        "));
        EXPECT_EQ(lines.at(2), QStringLiteral("Module :  mdlTime.NextTimeStep    "));
        EXPECT_EQ(lines.at(3), QStringLiteral("Code :    5"));
        EXPECT_EQ(lines.at(4), QStringLiteral("Message : Appel incorrect"));
        // Each label is padded to ten characters: "Heure :" has seven and three blanks, "Message
        // :" has nine and one. The values therefore start at index 10.
        const QString values[] = {kWhenInFrench, QStringLiteral("mdlTime"), QStringLiteral("5"),
                                  QStringLiteral("Appel incorrect")};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(lines.at(i + 1).indexOf(values[i]), 10) << lines.at(i + 1).toStdString();
    });
    mdlScreenFunctions::DisplayErrors(errors);
}

// No language module is registered in a fresh environment.
TEST(ErrorWindowWithoutTextModule, OpensWithEmptyCaptionsAfterOneMessagePerLookup)
{
    mdlResources::ResetState();
    InstalledErrorWindow installed;
    // A failed lookup shows a message box, and several come up before the window does. The default
    // answer lets each of them return.
    testsupport::prompts().setDefaultMsgBoxAnswer(platform::vbOK);
    colErreurs errors;
    errors.Add(53, QStringLiteral("File not found"), QStringLiteral("frmApropos"),
               QStringLiteral("Form_Load"), kWhen);
    bool opened = false;
    testsupport::prompts().answerModal([&](QWidget* window) {
        auto* frm = qobject_cast<frmDisplayErrors*>(window);
        opened = frm != nullptr;
        if (!frm) return 0;
        EXPECT_EQ(frm->windowTitle(), QString());
        EXPECT_EQ(frm->cmdCancel->text(), QString());
        EXPECT_EQ(frm->CmdDetails->text(), QString());
        EXPECT_EQ(frm->lblErrors->text(), QStringLiteral("File not found"));
        // Empty labels leave their surroundings in place: the heading has two blanks where the
        // word would stand, and the other lines begin with the value itself.
        EXPECT_TRUE(frm->txtDetails->toPlainText().startsWith(
            QStringLiteral("#######  1 #######\n") + kWhen +
            QStringLiteral("        \nfrmApropos.Form_Load    \n53\n")));
        frm->cmdCancel->click();
        return frm->result();
    });
    mdlScreenFunctions::DisplayErrors(errors);
    EXPECT_TRUE(opened);
    // Loading: the window's caption and Details; filling: the caption, Quit, and five per record.
    const QStringList messages = testsupport::prompts().messages();
    // The five per record match the labels of a detail block: error, hour, module, code and
    // message. The total is 9, so a failed lookup is repeated and reported each time.
    EXPECT_EQ(messages.size(), 2 + 2 + 5);
    for (const QString& message : messages)
        EXPECT_TRUE(message.endsWith(QStringLiteral("ResourceName : ZRMEnglish453.clsResourcesEnglish")))
            << message.toStdString();
    // This test has no fixture, hence no TearDown to drop the language state for the tests that
    // follow.
    mdlResources::ResetState();
}

} // namespace

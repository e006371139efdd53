// The power-mode dialog: Enter takes the default button, each mode button chooses and the three
// ways out (Esc, Cancel, the close box) cancel.
#include "support/FakePromptService.h"
#include "support/TestArtifacts.h"
#include "support/TestEnvironment.h"
#include "sync/frmSYnchronizationMode.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

namespace {

// Each row opens a fresh dialog, performs one act on it and checks both the result of Display and
// the mode left in the dialog.
TEST(PowerModeDialog, EnterTakesTheDefaultAndEveryWayOutCancels)
{
    using Act = std::function<void(frmSYnchronizationMode&)>;
    // In the rows, result 1 goes with a chosen mode and 2 with a way out; mode is true for 500 mW.
    // The Cancel row starts with 500 mW as the default and still expects false, so a cancelled
    // dialog does not hand back its default.
    const struct
    {
        const char* what;
        bool default500mW;
        Act act;
        qint16 result;
        bool mode;
    } rows[] = {
        {"Enter, 25 mW the default", false,
         [](frmSYnchronizationMode& d) { QTest::keyClick(&d, Qt::Key_Return); }, 1, false},
        {"Enter, 500 mW the default", true,
         [](frmSYnchronizationMode& d) { QTest::keyClick(&d, Qt::Key_Return); }, 1, true},
        {"500 mW", false, [](frmSYnchronizationMode& d) { QTest::mouseClick(d.btn500, Qt::LeftButton); }, 1,
         true},
        {"25 mW", true, [](frmSYnchronizationMode& d) { QTest::mouseClick(d.btn25, Qt::LeftButton); }, 1,
         false},
        {"Esc", false, [](frmSYnchronizationMode& d) { QTest::keyClick(&d, Qt::Key_Escape); }, 2, false},
        {"Cancel", true, [](frmSYnchronizationMode& d) { QTest::mouseClick(d.btnCancel, Qt::LeftButton); }, 2,
         false},
        {"the close box", false, [](frmSYnchronizationMode& d) { d.close(); }, 2, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        frmSYnchronizationMode dialog;
        bool shown = false;
        // Registered before Display, which runs it in place of the modal wait. Without the shown
        // flag a dialog that never opened would skip the checks inside unnoticed.
        testsupport::prompts().answerModal([&](QWidget* window) {
            auto& form = static_cast<frmSYnchronizationMode&>(*window);
            form.show();
            shown = true;
            EXPECT_EQ(form.txtAddress->text(), QStringLiteral("00613C000312"));
            row.act(form);
            // The act itself must close the dialog; nothing else in this handler does.
            EXPECT_FALSE(form.isVisible());
            // The rows expect 1 or 2 from Display, so the result has to come from the dialog's own
            // buttons and not from this 0.
            return 0;
        });
        EXPECT_EQ(dialog.Display(QStringLiteral("00613C000312"), row.default500mW, nullptr), row.result);
        EXPECT_TRUE(shown);
        EXPECT_EQ(dialog.mode(), row.mode);
    }
}

TEST(PowerModeDialog, ItsCaptionsComeFromTheTexts)
{
    // The captions are read without Display, so they must be in place once the dialog is
    // constructed.
    frmSYnchronizationMode dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Synchronization Mode"));
    EXPECT_EQ(dialog.lblMsg->text(), QStringLiteral("Repeater"));
    EXPECT_EQ(dialog.btn25->text(), QStringLiteral("Mode 25mW"));
    EXPECT_EQ(dialog.btn500->text(), QStringLiteral("Mode 500mW"));
    EXPECT_EQ(dialog.btnCancel->text(), QStringLiteral("Cancel"));
    // The address is filled in by hand for the saved picture, since Display is not called here.
    dialog.txtAddress->setText(QStringLiteral("00613C000312"));
    ASSERT_TRUE(testsupport::saveArtifact(&dialog, QStringLiteral("frmSYnchronizationMode")));
}

} // namespace

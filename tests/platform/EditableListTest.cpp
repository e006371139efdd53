// The program's editable list keeps a typed text as typed, where Qt's default list completes it
// from its entries and adds it on Enter; and the message boxes are wide enough for their titles.
#include "platform/ui/EditableList.h"
#include "platform/ui/QtPromptService.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

TEST(EditableList, KeepsWhatIsTypedAndAddsNoEntry)
{
    const struct
    {
        const char* keys;
        Qt::Key finish;
        const char* kept;
    } rows[] = {{"1", Qt::Key_Tab, "1"}, {"1", Qt::Key_Return, "1"},   {"2", Qt::Key_Return, "2"},
                {"x", Qt::Key_Tab, "x"}, {"05", Qt::Key_Return, "05"}, {"", Qt::Key_Return, ""}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.keys);
        QWidget window;
        QComboBox* box = platform::MakeEditableList(new QComboBox(&window));
        auto* next = new QLineEdit(&window);
        next->move(0, 40);
        box->addItems({QStringLiteral("00"), QStringLiteral("10"), QStringLiteral("23")});
        window.show();
        window.activateWindow();
        box->setFocus();
        QApplication::processEvents();
        EXPECT_TRUE(platform::IsEditableList(box));
        QTest::keyClick(box->lineEdit(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box->lineEdit(), Qt::Key_Delete);
        QTest::keyClicks(box->lineEdit(), QString::fromLatin1(row.keys));
        QTest::keyClick(box->lineEdit(), row.finish);
        QApplication::processEvents();
        EXPECT_EQ(box->currentText(), QString::fromLatin1(row.kept));
        EXPECT_EQ(box->count(), 3);
    }
    QComboBox plain;
    EXPECT_FALSE(platform::IsEditableList(&plain));
}

// Qt gives the title 50 pixels beside it, in the plain face: a window manager's bold title with its
// icon and three boxes needs more.
TEST(MessageBoxTitle, TheBoxIsWideEnoughForItsWholeTitle)
{
    constexpr int kIconAndBoxes = 120;
    const QString title =
        QStringLiteral("Default Sector - A Rather Long Program Name Monitor, Its Version And "
                       "The Name Of The Network It Shows");
    int width = 0;
    int needed = 0;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        QFont font = box->font();
        font.setBold(true);
        needed = QFontMetrics(font).horizontalAdvance(title);
        width = box->width();
        box->button(QMessageBox::Ok)->click();
    });
    platform::QtPromptService prompts;
    prompts.MsgBox(QStringLiteral("Ok."), 0, title);
    EXPECT_GE(width, needed + kIconAndBoxes);
}

} // namespace

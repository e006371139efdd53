// The radio address editor as a user types into it: the dashes of the decimal form, the checksums
// shown once an address is complete, what a paste keeps, and what OK accepts or refuses (a table
// of bad addresses, each with its message, the editor left open and nothing given back).
#include "ListsFixture.h"

#include "core/mdlAdressRadioFunctions.h"
#include "network/frmUpdateAdressRadio.h"
#include "platform/PromptService.h"
#include "support/TestArtifacts.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace liststest {
namespace {

// A Vocan repeater's address in its two forms.
const QString kVocan = QStringLiteral("00153C00A0B7");
// Each group is a slice of the hexadecimal form written in decimal: 0015 is 21, 3C is 60 and
// 00A0B7 is 41143, padded with zeros to 5, 2 and 8 digits. That makes 15 digits, or 17 characters
// with the dashes.
const QString kVocanDecimal = QStringLiteral("00021-60-00041143");
const QString kModem = QStringLiteral("001B2A0C4D5E");

// Gets the expected checksum from the application's own function, with mode 1 for the hexadecimal
// form and 2 for the decimal one. The tests therefore check that the editor shows this value, not
// that the value itself is right. A refused address fails the running test.
QString checksum(const QString& address, qint32 mode)
{
    colErreurs errors;
    QString crc;
    EXPECT_TRUE(mdlAdressRadioFunctions::GetCRCAdressRadio(address, mode, crc, errors));
    return crc;
}

// What the user does in the open editor.
struct Entry
{
    enum Kind { TypeHexa, TypeDecimal, PasteHexa } kind;
    QString text;
};

// Typing sends one key event per character, so the editor's handling of single keys runs for each;
// a paste arrives as a whole.
void enter(frmUpdateAdressRadio& editor, const Entry& entry)
{
    switch (entry.kind) {
    case Entry::TypeHexa:
        QTest::keyClicks(editor.txtAdressRadioHexa, entry.text);
        break;
    case Entry::TypeDecimal:
        QTest::keyClicks(editor.txtAdressRadioDeci, entry.text);
        break;
    case Entry::PasteHexa:
        // The text must be on the prompt service's clipboard before Ctrl+V is sent.
        platform::prompts().SetClipboardText(entry.text);
        QTest::keyClick(editor.txtAdressRadioHexa, Qt::Key_V, Qt::ControlModifier);
        break;
    }
}

class AddressEditor : public ListsTest
{
protected:
    // Opens an editor for a repeater's address; driver runs while it is open and shown.
    bool Edit(const QString& address, std::function<void(frmUpdateAdressRadio&)> driver)
    {
        // The driver is queued before the editor is opened, because ChangeAdressRadio doesn't
        // return until the modal answer has run.
        testsupport::prompts().answerModal([driver](QWidget* window) {
            auto& editor = static_cast<frmUpdateAdressRadio&>(*window);
            // The window has to be visible for the driver, since the tests use isVisible() to tell
            // whether a button closed it.
            editor.show();
            driver(editor);
            return 0;
        });
        QString current = address;
        qint32 kind = 3;
        colErreurs errors;
        frmUpdateAdressRadio editor;
        // Writes its outcome to the fixture's members, which the tests read once Edit has
        // returned. They aren't reset here, so within one test they carry over from one Edit to
        // the next.
        const bool shown = editor.ChangeAdressRadio(current, kind, newAddress, changed, errors);
        EXPECT_EQ(errors.Count(), 0) << errors.GetString().toStdString();
        return shown;
    }

    // The outcome of the last Edit: the address given back and whether it counts as changed.
    QString newAddress;
    bool changed = false;
};

TEST_F(AddressEditor, WhatTheUserTypesOrPastesIsShapedAndItsChecksumShown)
{
    // What is entered, then the text expected in both boxes and both checksum labels. An empty
    // string means that the box or label must be empty.
    struct Case
    {
        const char* what;
        QList<Entry> entries;
        QString hexa, decimal, hexaCrc, decimalCrc;
    };
    // Typing and pasting are shaped differently. Typed "0015-3cxz" loses the dash, x and z and is
    // upper-cased to 00153C, with no checksum as it has only 6 of 12 digits. A paste loses dashes
    // and blanks but keeps its letter case, and its checksum still equals that of the upper-case
    // form.
    const Case cases[] = {
        {"15 digits get their dashes and the checksum once complete",
         {{Entry::TypeDecimal, QStringLiteral("000216000041143")}},
         QString(),
         kVocanDecimal,
         QString(),
         checksum(kVocanDecimal, 2)},
        {"an incomplete decimal address shows no checksum",
         {{Entry::TypeDecimal, QStringLiteral("0002160")}},
         QString(),
         QStringLiteral("00021-60"),
         QString(),
         QString()},
        {"letters are dropped from the decimal form",
         {{Entry::TypeDecimal, QStringLiteral("12ab3")}},
         QString(),
         QStringLiteral("123"),
         QString(),
         QString()},
        {"typed hexadecimal digits are upper-cased, other keys dropped",
         {{Entry::TypeHexa, QStringLiteral("00153c00a0b7")}},
         kVocan,
         QString(),
         checksum(kVocan, 1),
         QString()},
        {"a typed dash goes",
         {{Entry::TypeHexa, QStringLiteral("0015-3cxz")}},
         QStringLiteral("00153C"),
         QString(),
         QString(),
         QString()},
        // A paste leaves the decimal box and its checksum as they were.
        {"a paste loses its dashes and blanks",
         {{Entry::PasteHexa, QStringLiteral("0015-3C 00")}},
         QStringLiteral("00153C00"),
         QString(),
         QString(),
         QStringLiteral("0")},
        {"a lower-case paste stays as pasted",
         {{Entry::PasteHexa, QStringLiteral("00153c00a0b7")}},
         QStringLiteral("00153c00a0b7"),
         QString(),
         checksum(kVocan, 1),
         QStringLiteral("0")},
        {"typing in one box empties the other",
         {{Entry::TypeHexa, kVocan}, {Entry::TypeDecimal, QStringLiteral("1")}},
         QString(),
         QStringLiteral("1"),
         QString(),
         QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Capturing the row by reference works because the driver runs inside Edit, while the row
        // still exists.
        ASSERT_TRUE(Edit(QString(), [&c](frmUpdateAdressRadio& editor) {
            // The editor opens on the empty address with the checksum 0 in both forms.
            EXPECT_EQ(editor.lblCRCHexa->text(), QStringLiteral("0"));
            EXPECT_EQ(editor.lblCRCDeci->text(), QStringLiteral("0"));
            for (const Entry& entry : c.entries)
                enter(editor, entry);
            EXPECT_EQ(editor.txtAdressRadioHexa->text(), c.hexa);
            EXPECT_EQ(editor.txtAdressRadioDeci->text(), c.decimal);
            EXPECT_EQ(editor.lblCRCHexa->text(), c.hexaCrc);
            EXPECT_EQ(editor.lblCRCDeci->text(), c.decimalCrc);
            // Cancel ends each entry, so even a complete address must leave changed false.
            QTest::mouseClick(editor.cmdCancel, Qt::LeftButton);
        }));
        EXPECT_FALSE(changed);
    }
    // Checked once after the loop: none of the entries, complete or not, may have brought up an
    // error.
    EXPECT_EQ(Shown(), QStringList());
}

TEST_F(AddressEditor, OkGivesTheAddressInUpperCase)
{
    struct Case
    {
        const char* what;
        Entry entry;
    };
    // Three ways to enter the same address, with and without dashes and in lower case; each must
    // come back as the upper-case hexadecimal form.
    const Case cases[] = {
        {"decimal digits", {Entry::TypeDecimal, QStringLiteral("000216000041143")}},
        {"the decimal form", {Entry::TypeDecimal, kVocanDecimal}},
        {"a lower-case paste", {Entry::PasteHexa, QStringLiteral("00153c00a0b7")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts as true so that the check after Edit fails if the driver never got as far as OK.
        bool open = true;
        // Opens on an address other than the one entered, so that OK has a real change to report.
        ASSERT_TRUE(Edit(QStringLiteral("00153C000301"), [&](frmUpdateAdressRadio& editor) {
            // The user first empties the box the editor opened with.
            (c.entry.kind == Entry::TypeDecimal ? editor.txtAdressRadioDeci : editor.txtAdressRadioHexa)
                ->clear();
            enter(editor, c.entry);
            // Of the rows only the one with 15 bare digits meets this, as the dashed form has 17
            // characters, so the picture is saved once.
            if (c.entry.kind == Entry::TypeDecimal && c.entry.text.size() == 15)
                ASSERT_TRUE(testsupport::saveArtifact(&editor, QStringLiteral("frmUpdateAdressRadio")));
            QTest::mouseClick(editor.cmdOK, Qt::LeftButton);
            open = editor.isVisible();
        }));
        EXPECT_FALSE(open);
        EXPECT_TRUE(changed);
        EXPECT_EQ(newAddress, kVocan);
    }
}

TEST_F(AddressEditor, OkWithoutChangeOrCancelGivesNothing)
{
    // Pointers to members let one body press OK in the first round and Cancel in the second; with
    // nothing edited both must have the same outcome.
    for (QPushButton* frmUpdateAdressRadio::*button :
         {&frmUpdateAdressRadio::cmdOK, &frmUpdateAdressRadio::cmdCancel}) {
        ASSERT_TRUE(Edit(kVocan, [button](frmUpdateAdressRadio& editor) {
            // Given an address, the editor opens with both forms filled in, unlike typing, which
            // empties the other box.
            EXPECT_EQ(editor.txtAdressRadioHexa->text(), kVocan);
            EXPECT_EQ(editor.txtAdressRadioDeci->text(), kVocanDecimal);
            EXPECT_EQ(editor.lblCRCHexa->text(), checksum(kVocan, 1));
            // On opening, the decimal label shows the hexadecimal checksum converted to decimal; a
            // checksum of 1F, for instance, would read 31.
            EXPECT_EQ(editor.lblCRCDeci->text(), QString::number(checksum(kVocan, 1).toUInt(nullptr, 16)));
            QTest::mouseClick(editor.*button, Qt::LeftButton);
            EXPECT_FALSE(editor.isVisible());
        }));
        EXPECT_FALSE(changed);
    }
}

TEST_F(AddressEditor, AnAddressOkRefusesLeavesTheEditorOpen)
{
    // A refusal shows itself in one of two ways: a message box that has to be answered, or an
    // error list in the error window. Each row fills one and leaves the other empty, so the wrong
    // channel fails too.
    struct Case
    {
        const char* what;
        Entry entry;
        QStringList messages; // message boxes
        QStringList records;  // error lists shown
    };
    // In 99999-99-99999999 the length is right, but 99999 is more than the 65535 that four
    // hexadecimal digits can hold. 12345--1-23456789 also has 17 characters and so passes for
    // complete, which is why the checksum is tried while typing.
    const Case cases[] = {
        {"11 hexadecimal digits",
         {Entry::TypeHexa, QStringLiteral("00153C00A0B")},
         {},
         {"2020 Invalid radio address! (cmdOk_Click)"}},
        {"a decimal form of 12 digits",
         {Entry::TypeDecimal, QStringLiteral("000216000041")},
         {},
         {"2020 Invalid radio address! (cmdOk_Click)"}},
        {"a decimal group above its width",
         {Entry::TypeDecimal, QStringLiteral("99999-99-99999999")},
         {},
         {"2020 Invalid radio address! (cmdOk_Click)"}},
        // The checksum fails as the 17th character comes, and OK fails the same way.
        {"a minus inside a group",
         {Entry::TypeDecimal, QStringLiteral("12345--1-23456789")},
         {},
         {"5 Invalid procedure call or argument (ConvertAdressRadio)",
          "5 Invalid procedure call or argument (ConvertAdressRadio)"}},
        {"the PC modem's address", {Entry::TypeHexa, kModem}, {"You may not add a Modari manually."}, {}},
        {"an address no repeater family knows",
         {Entry::TypeHexa, QStringLiteral("00FF3C000001")},
         {"No hardware family corresponds to radio address!"},
         {}},
        {"an end module's address",
         {Entry::TypeHexa, QStringLiteral("00162A100001")},
         {"No hardware family corresponds to radio address!"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Messages and errors pile up across rows, so both are emptied before each one.
        testsupport::prompts().clear();
        errorWindow.shown.clear();
        // Starts as false, the opposite of the result wanted, so a driver that never ran can't
        // pass.
        bool open = false;
        ASSERT_TRUE(Edit(QString(), [&](frmUpdateAdressRadio& editor) {
            enter(editor, c.entry);
            // A message box needs its answer queued before OK is clicked, as the click doesn't
            // return until the box is answered.
            for (int i = 0; i < c.messages.size(); ++i)
                testsupport::prompts().answerMsgBox(platform::vbOK);
            QTest::mouseClick(editor.cmdOK, Qt::LeftButton);
            // Must be read before the Cancel click, which closes the editor whatever OK did.
            open = editor.isVisible();
            QTest::mouseClick(editor.cmdCancel, Qt::LeftButton);
        }));
        EXPECT_TRUE(open);
        EXPECT_FALSE(changed);
        EXPECT_EQ(newAddress, QString());
        EXPECT_EQ(testsupport::prompts().messages(), c.messages);
        EXPECT_EQ(Shown(), c.records);
    }
}

TEST_F(AddressEditor, AfterTheModemsAddressEvenTheFirstAddressCountsAsNew)
{
    // The editor opens on kVocan and ends on kVocan, which without the step in between counts as
    // no change. The refused modem address alone makes the same final text count as new.
    ASSERT_TRUE(Edit(kVocan, [](frmUpdateAdressRadio& editor) {
        editor.txtAdressRadioHexa->clear();
        enter(editor, {Entry::TypeHexa, kModem});
        testsupport::prompts().answerMsgBox(platform::vbOK);
        QTest::mouseClick(editor.cmdOK, Qt::LeftButton);
        editor.txtAdressRadioHexa->clear();
        enter(editor, {Entry::TypeHexa, kVocan});
        QTest::mouseClick(editor.cmdOK, Qt::LeftButton);
        EXPECT_FALSE(editor.isVisible());
    }));
    EXPECT_TRUE(changed);
    EXPECT_EQ(newAddress, kVocan);
}

} // namespace
} // namespace liststest

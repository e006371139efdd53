// The simulated repeaters' transmit mode: the repeaters of types 0x61 and 0x65 take "3001" with the
// code 02 or 03 sent to them directly, whatever relays lie before them, and keep it; the others,
// and a frame sent along a path, go unheard.
#include "FieldFixture.h"

namespace drvtest {
namespace {

// The first three addresses in this file that take a mode or lie behind a relay are told apart by
// their type digits, so this one has to exist in the field text before any frame can reach it;
// SetUp adds it.
const QString kBehindRelays = QStringLiteral("00653C000304"); // type 0x65, behind Repeater Mill
const QString kRefused = QStringLiteral("invalid parameter value : ");
const QString kSilent = QStringLiteral("radio communication error");

class RepeaterModeField : public FieldTest
{
protected:
    // Splices one more repeater into the demo field's text just before an existing entry, which is
    // put back unchanged behind it. The new text has to be installed before the port is opened, so
    // that the modem works on the field with the extra repeater.
    void SetUp() override
    {
        FieldTest::SetUp();
        QString text = QString::fromUtf8(testsupport::demoFieldText());
        const QString tower = QStringLiteral("<Vocan address=\"00613C000303\"");
        // QString::replace changes nothing when the text is not found, so without this check a
        // reworded demo field would only show up later as a silent repeater.
        ASSERT_TRUE(text.contains(tower));
        text.replace(tower,
                     QStringLiteral("<Vocan address=\"00653C000304\" name=\"Repeater Quay\" "
                                    "parent=\"00143A000101\" relays=\"00563C000302\" level=\"150\"/>\n  ") +
                         tower);
        field = testsupport::installField(text.toUtf8());
        ASSERT_TRUE(Open());
    }
    QString Direct(const QString& address, const QString& frame, const QString& path, QString& error)
    {
        return modem->RadioExchangeDirect(address, frame, path, 20000, error);
    }
};

TEST_F(RepeaterModeField, TheRepeatersWithAModeTakeItDirectlyAndKeepIt)
{
    // The rows run in order on one field and build on each other. Repeater3 first holds 02, then
    // 03, and the refused code 04 must leave that 03 in place. In the same way the frame with 02
    // sent along the relay must not replace the 03 written directly in the row before.
    const struct
    {
        const char* what;
        QString address;
        const char* frame;
        QString path;
        QString answer;
        QString error;
        // What the field holds as the repeater's mode after the row's frame, not before it; an
        // empty text means that none was ever stored.
        QString held;
    } rows[] = {
        {"25 mW", kRepeater3, "300102", QString(), QStringLiteral("B00100"), QString(), QStringLiteral("02")},
        {"500 mW", kRepeater3, "300103", QString(), QStringLiteral("B00100"), QString(),
         QStringLiteral("03")},
        {"another code", kRepeater3, "300104", QString(), QString(), kRefused, QStringLiteral("03")},
        {"behind relays, sent directly", kBehindRelays, "300103", QString(), QStringLiteral("B00100"),
         QString(), QStringLiteral("03")},
        {"behind relays, sent along them", kBehindRelays, "300102", pathText({kRepeater2}), QString(),
         kSilent, QStringLiteral("03")},
        {"a type without a mode", kRepeater2, "300102", QString(), QString(), kSilent, QString()},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        QString error;
        EXPECT_EQ(Direct(row.address, QLatin1String(row.frame), row.path, error), row.answer);
        EXPECT_EQ(error, row.error);
        EXPECT_EQ(field->Held(row.address, QStringLiteral("TransmitMode")), row.held);
    }
}

TEST_F(RepeaterModeField, ASilentRepeaterAnswersNothing)
{
    ASSERT_TRUE(field->SetSilent(kRepeater3, true));
    QString error;
    EXPECT_EQ(Direct(kRepeater3, QStringLiteral("300102"), QString(), error), QString());
    EXPECT_EQ(error, kSilent);
    // The frame itself is one that the same repeater accepts when it is not silent, so the missing
    // value shows that silence stops the write as well as the answer.
    EXPECT_EQ(field->Held(kRepeater3, QStringLiteral("TransmitMode")), QString());
}

} // namespace
} // namespace drvtest

// The small pieces every profile editor shares: the log answers' views and the extended request,
// the no-logged-values rule, the repeater-count rule in both forms, the three-state box's flag and
// the number boxes' rules and names.
#include "core/mdlResources.h"
#include "platform/SystemLocale.h"
#include "profiles/AlarmRoute.h"
#include "profiles/DatalogReads.h"
#include "profiles/NumberBoxes.h"
#include "profiles/ProfileText.h"
#include "profiles/TriStateCheckBox.h"
#include "support/TestEnvironment.h"
#include "support/UserInput.h"

#include <QLineEdit>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Calls the shared functions of the profile editors directly, without opening an editor, and
// compares their results with fixed texts or with tables of rows. The tests do not build on each
// other, but language and pinned locale outlive a single test. Those that switch to French
// therefore go back to English at the end, and those that depend on one set it first.
TEST(ProfilePieces, TheRecordViewListsTheRecordsTheFullViewEveryAttribute)
{
    const QString answer = QStringLiteral("<Log Count=\"2\"><R V=\"1\"/><R V=\"2\"/></Log>");
    EXPECT_EQ(profiles::RecordView(answer), QStringLiteral("<R V=\"1\"/>\r\n\r\n<R V=\"2\"/>\r\n"));
    EXPECT_EQ(profiles::FullView(QStringLiteral("<Values A=\"1\" B=\"x\" />")),
              QStringLiteral("<Values\r\n\tA=\"1\"\r\n\tB=\"x\"/>\r\n"));
    // A root without records shows as its own XML text.
    EXPECT_EQ(profiles::RecordView(QStringLiteral("<Log Count=\"0\" />")),
              QStringLiteral("<Log Count=\"0\"/>"));
}

// The count goes into the request as it was given, with no check or default: an empty text gives
// NbRecord='' and not 0.
TEST(ProfilePieces, TheExtendedRequestAsksExactlyTheCount)
{
    EXPECT_EQ(profiles::ExtendedDatalogRequest(QStringLiteral("0")),
              QStringLiteral("<ExtendedDatalog NbRecord='0' Start='0' />"));
    EXPECT_EQ(profiles::ExtendedDatalogRequest(QStringLiteral("120")),
              QStringLiteral("<ExtendedDatalog NbRecord='120' Start='0' />"));
    EXPECT_EQ(profiles::ExtendedDatalogRequest(QString()),
              QStringLiteral("<ExtendedDatalog NbRecord='' Start='0' />"));
}

TEST(ProfilePieces, OnlyTheTwoCommunicationErrorsAreNoSignOfAnEmptyLog)
{
    // The comparison is exact: one added full stop or a capital letter already makes the text
    // count as an empty log, and so does an empty error.
    const std::pair<const char*, bool> rows[] = {{"radio communication error", false},
                                                 {"rs232 communication error", false},
                                                 {"radio communication error.", true},
                                                 {"Radio communication error", true},
                                                 {"", true}};
    for (const auto& [error, none] : rows)
        EXPECT_EQ(profiles::MeansNoLoggedValues(QString::fromLatin1(error)), none) << error;
    // For a communication error the report must stay silent, as such an error does not show that
    // the log is empty.
    profiles::ReportNoLoggedValues(QStringLiteral("radio communication error"));
    EXPECT_TRUE(testsupport::prompts().messages().isEmpty());
}

TEST(ProfilePieces, TheRepeaterCountRuleInBothForms)
{
    struct Row
    {
        const char* count;
        profiles::RouteRule rule;
        // Expected state of the three boxes after the call, in route order.
        QList<bool> enabled;
        QStringList texts;
        bool fails;
    };
    // An empty box is filled with this address, while the first box keeps the one typed into it
    // even when it ends up disabled.
    const QString zero = QStringLiteral("000000000000");
    const QString mine = QStringLiteral("0A1B2C3D4E5F");
    using profiles::RouteRule;
    // Counts are rounded: "2.6" enables three boxes. A text that is no number enables none, like
    // "0". The rules part at "5": AnyCount disables all three, whereas CountsUpToThree leaves the
    // boxes as they were, and does the same for "-1". "40000" is the one row that sets the error,
    // and it too leaves the boxes untouched.
    const Row rows[] = {
        {"2", RouteRule::AnyCount, {true, true, false}, {mine, zero, zero}, false},
        {"2.6", RouteRule::AnyCount, {true, true, true}, {mine, zero, zero}, false},
        {"5", RouteRule::AnyCount, {false, false, false}, {mine, zero, zero}, false},
        {"x", RouteRule::AnyCount, {false, false, false}, {mine, zero, zero}, false},
        {"x", RouteRule::CountsUpToThree, {false, false, false}, {mine, zero, zero}, false},
        {"0", RouteRule::CountsUpToThree, {false, false, false}, {mine, zero, zero}, false},
        {"3", RouteRule::CountsUpToThree, {true, true, true}, {mine, zero, zero}, false},
        {"5", RouteRule::CountsUpToThree, {true, false, true}, {mine, "", ""}, false},
        {"-1", RouteRule::CountsUpToThree, {true, false, true}, {mine, "", ""}, false},
        {"40000", RouteRule::AnyCount, {true, false, true}, {mine, "", ""}, true},
    };
    for (const Row& row : rows) {
        // New boxes for each row, so no state carries over from the count before.
        QLineEdit boxes[3];
        testsupport::retype(&boxes[0], mine);
        // Makes an untouched route recognisable: enabled, disabled, enabled is a pattern that none
        // of the applied counts in the table gives.
        boxes[1].setEnabled(false);
        vb::Err err;
        profiles::ApplyRepeaterCount(QString::fromLatin1(row.count), {&boxes[0], &boxes[1], &boxes[2]},
                                     row.rule, err);
        EXPECT_EQ(bool(err), row.fails) << row.count;
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(boxes[k].isEnabled(), row.enabled.at(k)) << row.count << " box " << k;
            EXPECT_EQ(boxes[k].text(), row.texts.at(k)) << row.count << " box " << k;
        }
    }
}

TEST(ProfilePieces, ANumberReadsWithTheSeparatorsOfTheUsersLocaleOnly)
{
    struct Row
    {
        const char* locale;
        const char* text;
        bool number;
        double value;
    };
    // The same text can change its meaning with the locale: "2.5" is a number in en_US and none in
    // fr_FR. Blanks around a number are ignored, and a comma groups thousands in "1,000" but marks
    // the decimals in the French "2,5".
    const Row rows[] = {{"en_US", "2.5", true, 2.5},    {"en_US", " 3 ", true, 3},
                        {"en_US", "1,000", true, 1000}, {"fr_FR", "2,5", true, 2.5},
                        {"fr_FR", "2.5", false, 0},     {"en_US", "", false, 0},
                        {"en_US", "x", false, 0},       {"fr_FR", "-1", true, -1}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.locale) + " " + row.text);
        platform::pinLocale(QString::fromLatin1(row.locale));
        // Set to 0 for each row, which is also the value expected when the text is no number.
        double value = 0;
        EXPECT_EQ(profiles::ReadNumber(QString::fromLatin1(row.text), value), row.number);
        EXPECT_EQ(value, row.value);
    }
    // Back to English separators, so that later tests do not read numbers the French way.
    platform::pinLocale(QStringLiteral("en_US"));
}

TEST(ProfilePieces, ANumberBoxTakesDigitsForAWholeNumberAndASignOnlyBelowZero)
{
    platform::pinLocale(QStringLiteral("en_US"));
    using profiles::NumberFits;
    // Each text is tried against four rules at once. The whole-number rules go by the characters
    // as well as the value: "1e2", " 5" and "+5" are refused though their values lie within 0 to
    // 255, while "007" passes. "2,5" passes as a decimal in 0 to 5, so its comma is not read as
    // grouping, which would make it 25. Twenty nines are refused as out of range, yet still count
    // as a number.
    const struct
    {
        const char* text;
        bool whole;   // in 0 to 255
        bool signed_; // whole, in -10 to 10
        bool decimal; // in 0 to 5
        bool any;
    } cases[] = {
        {"0", true, true, true, true},      {"255", true, false, false, true},
        {"256", false, false, false, true}, {"-4", false, true, false, true},
        {"2.5", false, false, true, true},  {"2,5", false, false, true, true},
        {"007", true, true, false, true},   {" 5", false, false, true, true},
        {"+5", false, false, true, true},   {"1e2", false, false, false, true},
        {"", false, false, false, false},   {"abc", false, false, false, false},
        {"-", false, false, false, false},  {"99999999999999999999", false, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(NumberFits(text, profiles::WholeIn(0, 255)), c.whole);
        // The same kind of rule with a lower bound below zero, which is what lets "-4" through.
        EXPECT_EQ(NumberFits(text, profiles::WholeIn(-10, 10)), c.signed_);
        EXPECT_EQ(NumberFits(text, profiles::DecimalIn(0, 5)), c.decimal);
        EXPECT_EQ(NumberFits(text, profiles::AnyNumber()), c.any);
    }
}

TEST(ProfilePieces, ANumberBoxIsNamedByItsCaptionsWithoutKeysOrColons)
{
    mdlResources::lngLanguageID = 1033;
    // "Upper threshold", "Input A", "Time between measurements:", "&Clear".
    EXPECT_EQ(profiles::NumberBoxName({20625, 20555, 20779, 20501}),
              QStringLiteral("Upper threshold, Input A, Time between measurements, Clear"));
    EXPECT_EQ(profiles::NumberRefusal(QStringLiteral("Box"), profiles::WholeIn(-256, 3839)),
              QStringLiteral("Box must be a whole number between -256 and 3839 (inclusive)"));
    // Bounds are written without needless decimals: 0.5 stays "0.5" and 5 stays "5".
    EXPECT_EQ(profiles::NumberRefusal(QStringLiteral("Box"), profiles::DecimalIn(0.5, 5)),
              QStringLiteral("Box must be a number between 0.5 and 5 (inclusive)"));
    // The same caption numbers now give French words, so a name is looked up when it is asked for
    // and not kept from the earlier call.
    mdlResources::lngLanguageID = 1036;
    EXPECT_EQ(profiles::NumberBoxName({20625, 20779}), QStringLiteral("Seuil haut, Temps entre les mesures"));
    EXPECT_EQ(profiles::NumberRefusal(QStringLiteral("Case"), profiles::AnyNumber()),
              QStringLiteral("Case doit être un nombre"));
    // The language is a global, so it is set back for the tests that follow.
    mdlResources::lngLanguageID = 1033;
}

TEST(ProfilePieces, TheThreeStateBoxTakesFlagsInUpperCase)
{
    profiles::TriStateCheckBox box(QStringLiteral("Sensor error"));
    // Upper and lower case are both read. Anything other than the two words, "1" included, leaves
    // the box undecided.
    const std::pair<const char*, Qt::CheckState> rows[] = {{"true", Qt::Checked},
                                                           {"FALSE", Qt::Unchecked},
                                                           {"TRUE", Qt::Checked},
                                                           {"", Qt::PartiallyChecked},
                                                           {"1", Qt::PartiallyChecked}};
    for (const auto& [flag, state] : rows) {
        box.setFlag(QString::fromLatin1(flag));
        EXPECT_EQ(box.Value(), state) << flag;
    }
    box.setFlag(QStringLiteral("true"));
    // Flag gives its own spelling, "True" or "False", whatever the case of the text that was set.
    EXPECT_EQ(box.Flag(), QStringLiteral("True"));
    box.setFlag(QStringLiteral("false"));
    EXPECT_EQ(box.Flag(), QStringLiteral("False"));
    // An empty flag survives the round trip, so an undecided box is not mistaken for "False".
    box.setFlag(QString());
    EXPECT_EQ(box.Flag(), QString());
    // A click never greys it.
    box.click();
    // The box was undecided before this click, through the empty flag set above, and one click
    // decides it as ticked.
    EXPECT_EQ(box.Value(), Qt::Checked);
}

} // namespace

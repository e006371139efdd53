/*
 * Checks how a module's XML answer about its pulse weights is read and then reconciled with the
 * meters of that module. The fixture's answer() sets the pending command, parses the XML and calls
 * UpdateDates, which fills the section's list by input and then acts on the meters as the command
 * asks. A read compares and may ask the user, a write is matched against the editor's choice, and
 * without a command only the list is filled. Changed meters go on to the database fake, while
 * questions and errors are collected by the prompt and error fakes. The command and the list of
 * known values are globals, so they are set up before an update and reset after a test.
 */
#include "model/clsMdlPulseWeight.h"
#include "model/clsModuleFinal.h"
#include "model/clsModuleProfile.h"
#include "model/colMateriels.h"
#include "model/colMdlPulseWeight.h"
#include "model/colPulseWeightValues.h"
#include "model/mdlFunctions.h"
#include "platform/XmlDom.h"
#include "support/FakeErrorDisplay.h"
#include "support/PulseWeightFakes.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

using testsupport::FakeErrorDisplay;
using testsupport::FakePulseWeightDatabase;
using testsupport::FakePulseWeightForm;

namespace {

// The question asked when module and meter disagree. The code under test puts the input's letter
// in front, as in "Index A: ", so the tests add that prefix when they compare.
const QString kDiffers = QStringLiteral("The Pulse Weight on the module is different than the database "
                                        "value. Do you want to save the module value?");

// The error and database fakes take effect by being constructed, without being handed to the
// section. As members they are in place before SetUp runs and last for the whole test.
class PulseWeightSection : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mdlFunctions::PulseWeightValues = std::make_shared<colPulseWeightValues>();
        // These are the values the list already knows. A module value outside them, such as 7,
        // would first be added to the list, which brings an insert statement into the test.
        for (const double value : {1.0, 5.0, 10.0})
            addValue(value);
        module = std::make_shared<clsModuleFinal>();
        module->lngEquipementId = 42;
        module->Materiels = std::make_shared<colMateriels>();
    }
    void TearDown() override
    {
        // Both are globals and outlive the fixture. A command left here would make the next test's
        // update touch meters it means to leave alone.
        mdlFunctions::PulseWeightValues = nullptr;
        mdlPulseWeight::strPulseMeterCommand.clear();
    }

    static void addValue(double value)
    {
        auto item = std::make_shared<clsPulseWeightValue>();
        // Count is read before the item is added, so the ids run 1, 2, 3 and no key is used twice.
        item->ID = mdlFunctions::PulseWeightValues()->Count() + 1;
        item->Value = value;
        item->PWType = 1;
        mdlFunctions::PulseWeightValues()->Add(item);
    }

    // Adds a meter for one input to the current module. The unit id is the module's unit code plus
    // 2000, so code 3 in an answer corresponds to 2003 here, and code 6, cubic metres, to 2006.
    std::shared_ptr<clsMateriel> meter(const char* input, double weight, qint32 unitId)
    {
        auto m = std::make_shared<clsMateriel>();
        m->Index = QString::fromLatin1(input);
        m->PoidsImpulsion = weight;
        m->lngEncoderUnitID = unitId;
        m->ParentModuleFinal = module;
        module->Materiels->AddElement(m);
        return m;
    }

    void answer(const QString& xml, const QString& command)
    {
        // The command has to be set before UpdateDates, which decides by it what to do with the
        // meters and empties it afterwards.
        mdlPulseWeight::strPulseMeterCommand = command;
        platform::XmlDocument document;
        // A failed assertion leaves only this helper: the update is skipped, but the calling test
        // carries on with its own checks.
        ASSERT_TRUE(document.loadXML(xml)) << xml.toStdString();
        section.UpdateDates(document, module);
    }
    // An answer for input A alone. The weight in cubic metres is the value times ten to the power
    // of unit minus 6, so value 10 with unit 3 means 10 * 0.001 = 0.01 m3.
    static QString oneInput(int value, int unit)
    {
        return QStringLiteral("<PulseWeight><InputA Value='%1' Unit='%2' /></PulseWeight>")
            .arg(value)
            .arg(unit);
    }

    FakeErrorDisplay errors;
    FakePulseWeightDatabase database;
    std::shared_ptr<clsModuleFinal> module;
    clsMdlPulseWeight section;
};

} // namespace

TEST_F(PulseWeightSection, StartsEmpty)
{
    EXPECT_FALSE(section.isUpdated());
    EXPECT_EQ(section.PulseWeights()->Count(), 0);
    // Before any answer has come in, the section still gives XML, with an empty element in it.
    EXPECT_TRUE(section.XML().contains(QStringLiteral("<PulseWeight/>")));
}

TEST_F(PulseWeightSection, WithoutAModuleTheAnswerIsRefused)
{
    // The reply is queued ahead of the call because the message box opens while UpdateDates is
    // running.
    testsupport::prompts().answerMsgBox(platform::vbOK);
    platform::XmlDocument document;
    document.loadXML(oneInput(10, 3));
    section.UpdateDates(document, nullptr);
    ASSERT_EQ(testsupport::prompts().shown().size(), 1);
    EXPECT_EQ(
        testsupport::prompts().shown().at(0).text,
        QStringLiteral("Incorrect use of UpdateDates in clsMdlPulseWeight: objModuleFinal is Nothing!"));
    EXPECT_EQ(testsupport::prompts().shown().at(0).style, platform::vbCritical);
    // The document itself is valid, so the empty list shows that the module is checked before any
    // input is taken over.
    EXPECT_FALSE(section.isUpdated());
    EXPECT_EQ(section.PulseWeights()->Count(), 0);
}

TEST_F(PulseWeightSection, OtherAnswersAreIgnored)
{
    answer(QStringLiteral("<Status><InputA Value='1' Unit='3' /></Status>"),
           QStringLiteral("GetPulseWeight"));
    EXPECT_FALSE(section.isUpdated());
    EXPECT_EQ(section.PulseWeights()->Count(), 0);
    // An answer with another root must leave the command pending, or the pulse weight answer that
    // follows would find no command to act on.
    EXPECT_EQ(mdlPulseWeight::strPulseMeterCommand, QStringLiteral("GetPulseWeight"));
}

TEST_F(PulseWeightSection, InputsAndAttributesAreReadByPosition)
{
    meter("A", 10, 2003);
    meter("B", 10, 2003);
    // Input C has no meter; the attribute names do not count, their order does.
    answer(
        QStringLiteral(
            "<?xml version='1.0'?><FourInputsPulseWeight><InputA Value='10' Unit='3' />"
            "<X Unit='2' Value='6' /><!-- spare --><InputC Value='15' Unit='6' /></FourInputsPulseWeight>"),
        QString());
    EXPECT_TRUE(section.isUpdated());
    const auto weights = section.PulseWeights();
    ASSERT_EQ(weights->Count(), 3);
    EXPECT_EQ(weights->Item(QStringLiteral("A"))->Unit, 3);
    EXPECT_EQ(weights->Item(QStringLiteral("B"))->Value, 2);
    EXPECT_EQ(weights->Item(QStringLiteral("B"))->Unit, 6);
    EXPECT_DOUBLE_EQ(weights->Item(QStringLiteral("C"))->ValueToShow(), 15);
    EXPECT_TRUE(section.XML().contains(QStringLiteral("FourInputsPulseWeight")));
    EXPECT_FALSE(section.XML().contains(QStringLiteral("<PulseWeight/>")));
    // Input B now says 2 m3 while its meter holds 10 in unit 2003, but without a command the two
    // are not compared.
    EXPECT_TRUE(database.writes.isEmpty());
    EXPECT_TRUE(errors.shown.isEmpty());
}

TEST_F(PulseWeightSection, AReadComparesTheModuleWithTheMeter)
{
    struct Case
    {
        const char* name;
        const char* command;
        double weight;
        qint32 unitId;
        int answer; // 0: no question expected
        double weightAfter;
        qint32 unitIdAfter;
    };
    // The module answers 10 in unit 3, which is 0.01 m3, in each case. A meter of 0.01 in unit
    // 2006 is therefore equal in spite of its other unit, and 0.010000004 becomes 0.01000 at five
    // places. A meter of 1 in unit 2006 is a hundred times larger and raises the question.
    const Case cases[] = {
        {"same unit", "GetPulseWeight", 10, 2003, 0, 10, 2003},
        {"cubic metres", "GetPulseWeight", 0.01, 2006, 0, 0.01, 2006},
        {"rounding to 5 places", "GetPulseWeight", 0.010000004, 2006, 0, 0.010000004, 2006},
        {"differs, kept", "GetPulseWeight", 1, 2006, platform::vbNo, 1, 2006},
        {"differs, saved", "GetPulseWeight", 1, 2006, platform::vbYes, 10, 2003},
        {"index read", "GetIndex", 1, 2006, platform::vbYes, 10, 2003},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new list for each case, so that input A is the meter of this case and not one changed
        // by the case before.
        module->Materiels = std::make_shared<colMateriels>();
        database.writes.clear();
        testsupport::prompts().clear();
        const auto m = meter("A", c.weight, c.unitId);
        // A reply is queued only where a question is expected, so the count of shown boxes below
        // also catches an unwanted question.
        if (c.answer) testsupport::prompts().answerMsgBox(c.answer);
        answer(oneInput(10, 3), QString::fromLatin1(c.command));

        const auto shown = testsupport::prompts().shown();
        ASSERT_EQ(shown.size(), c.answer ? 1 : 0);
        if (c.answer) {
            EXPECT_EQ(shown.at(0).text, QStringLiteral("Index A: ") + kDiffers);
            // The low three bits of a message box style hold the set of buttons. Masking them
            // leaves icon and default button flags out of the comparison.
            EXPECT_EQ(shown.at(0).style & 7, platform::vbYesNo);
        }
        // After a yes the meter takes the module's own form, 10 in unit 2003, and not the equal
        // 0.01 in unit 2006. After a no it keeps its old pair.
        EXPECT_EQ(m->PoidsImpulsion, c.weightAfter);
        EXPECT_EQ(m->lngEncoderUnitID, c.unitIdAfter);
        const bool written = c.answer == platform::vbYes;
        ASSERT_EQ(database.writes.size(), written ? 1 : 0);
        if (written) {
            EXPECT_EQ(database.writes.at(0).moduleId, 42);
            EXPECT_EQ(database.writes.at(0).index, QStringLiteral("A"));
            EXPECT_EQ(database.writes.at(0).weight, 10);
            EXPECT_EQ(database.writes.at(0).unitId, 2003);
        }
        // The command is used up by the update whether the values agreed, the user said no or the
        // meter was written.
        EXPECT_TRUE(mdlPulseWeight::strPulseMeterCommand.isEmpty());
    }
    EXPECT_TRUE(errors.shown.isEmpty());
}

TEST_F(PulseWeightSection, AModuleValueMissingFromTheListIsAddedFirst)
{
    for (const char* command : {"GetPulseWeight", "GetIndex"}) {
        SCOPED_TRACE(command);
        // The list is rebuilt for each command, since the first pass adds 7 to it and the second
        // would then have nothing to insert.
        mdlFunctions::PulseWeightValues = std::make_shared<colPulseWeightValues>();
        addValue(1);
        addValue(2);
        database.statements.clear();
        module->Materiels = std::make_shared<colMateriels>();
        // The meter already holds what the module answers, so adding 7 to the list is the only
        // effect, and no question follows.
        meter("A", 7, 2003);
        answer(oneInput(7, 3), QString::fromLatin1(command));
        ASSERT_EQ(database.statements.size(), 1);
        // The first parameter is the new id, one above the highest id of 2, and the second is the
        // value as the module sends it: 7, not 0.007 m3.
        EXPECT_EQ(database.statements.at(0).parameters.at(0).Value, QStringLiteral("3"));
        EXPECT_EQ(database.statements.at(0).parameters.at(1).Value, QStringLiteral("7"));
        EXPECT_TRUE(mdlPulseWeight::PulseWeightExists(7, false));
    }
    EXPECT_TRUE(testsupport::prompts().shown().isEmpty());
}

TEST_F(PulseWeightSection, AValueThatCannotBeListedFailsOnlyARead)
{
    mdlFunctions::PulseWeightValues = std::make_shared<colPulseWeightValues>();
    auto last = std::make_shared<clsPulseWeightValue>();
    last->ID = 32767; // no id is left for another value
    last->Value = 1;
    mdlFunctions::PulseWeightValues()->Add(last);
    meter("A", 10, 2003);

    testsupport::prompts().answerMsgBox(platform::vbOK);
    answer(oneInput(7, 3), QStringLiteral("GetPulseWeight"));
    // The read ends for this input with the message. The values 7 and 10 differ, yet the question
    // about saving is not asked as well.
    ASSERT_EQ(testsupport::prompts().shown().size(), 1);
    EXPECT_EQ(testsupport::prompts().shown().at(0).text,
              QStringLiteral("Index A: The module pulse weight value doesn't exists in the database."));
    EXPECT_EQ(errors.records().size(), 1); // the overflow of the new id

    // An index read goes on to the comparison.
    testsupport::prompts().clear();
    testsupport::prompts().answerMsgBox(platform::vbNo);
    answer(oneInput(7, 3), QStringLiteral("GetIndex"));
    ASSERT_EQ(testsupport::prompts().shown().size(), 1);
    EXPECT_EQ(testsupport::prompts().shown().at(0).text, QStringLiteral("Index A: ") + kDiffers);
}

TEST_F(PulseWeightSection, ConversionFailuresAreCollectedAndShownOnce)
{
    // A failed conversion does not end the loop: A and B both fail, their letters are joined to
    // "AB" for a single message, and C is still compared and found equal.
    const auto a = meter("A", 10, 0); // unit code -2000: the power of ten overflows
    const auto b = meter("B", 10, 0);
    meter("C", 10, 2003);
    testsupport::prompts().answerMsgBox(platform::vbOK);
    answer(QStringLiteral("<PulseWeight><InputA Value='10' Unit='3' /><InputB Value='10' Unit='3' />"
                          "<InputC Value='10' Unit='3' /></PulseWeight>"),
           QStringLiteral("GetPulseWeight"));
    ASSERT_EQ(testsupport::prompts().shown().size(), 1);
    EXPECT_EQ(testsupport::prompts().shown().at(0).text,
              QStringLiteral("Index AB: Error converting module pulse weight value."));
    EXPECT_EQ(testsupport::prompts().shown().at(0).style, platform::vbOKOnly);
    const auto records = errors.records();
    // The message is shared but the errors are not: there is one record for each input that
    // failed.
    ASSERT_EQ(records.size(), 2);
    EXPECT_EQ(records.at(0).module, QStringLiteral("mdlPulseWeight"));
    // An input that could not be converted keeps its meter as it was, and nothing is written for
    // it.
    EXPECT_EQ(a->lngEncoderUnitID, 0);
    EXPECT_EQ(b->PoidsImpulsion, 10);
    EXPECT_TRUE(database.writes.isEmpty());
}

TEST_F(PulseWeightSection, AWriteIsTakenWhenTheModuleConfirmsTheEditorsChoice)
{
    // The form has to exist before the answer is handled. With a SetPulseWeight command and no
    // form, the update ends in error 91. The first argument of select is the input's position,
    // with 0 for A.
    FakePulseWeightForm form;
    form.select(0, 3, QStringLiteral("10"));   // A: 10 in unit code 3, as the module answers
    form.select(1, 6, QStringLiteral("0,01")); // B: 0.01 m3 typed with a comma
    form.select(2, 3, QStringLiteral("5"));    // C: the module answers another weight
    const auto a = meter("A", 1, 2006);
    const auto b = meter("B", 1, 2006);
    const auto c = meter("C", 1, 2006);
    answer(QStringLiteral("<PulseWeight><InputA Value='10' Unit='3' /><InputB Value='10' Unit='3' />"
                          "<InputC Value='10' Unit='3' /></PulseWeight>"),
           QStringLiteral("SetPulseWeight"));
    // The choice and the answer are compared as amounts. A's 10 in unit 3 and B's 0.01 in unit 6
    // are both 0.01 m3 and match the answer; C's 5 in unit 3 is 0.005 m3 and does not, so its
    // meter stays at 1.
    EXPECT_EQ(a->PoidsImpulsion, 10);
    EXPECT_EQ(a->lngEncoderUnitID, 2003);
    // B is stored in the form chosen in the editor, 0.01 in unit 2006, and not in the module's
    // form of 10 in unit 2003.
    EXPECT_DOUBLE_EQ(b->PoidsImpulsion, 0.01);
    EXPECT_EQ(b->lngEncoderUnitID, 2006);
    EXPECT_EQ(c->PoidsImpulsion, 1);
    ASSERT_EQ(database.writes.size(), 2);
    EXPECT_EQ(database.writes.at(0).index, QStringLiteral("A"));
    EXPECT_EQ(database.writes.at(1).index, QStringLiteral("B"));
    EXPECT_TRUE(testsupport::prompts().shown().isEmpty());
    EXPECT_TRUE(errors.shown.isEmpty());
    EXPECT_TRUE(mdlPulseWeight::strPulseMeterCommand.isEmpty());
}

TEST_F(PulseWeightSection, RunTimeFailuresStopTheUpdateAndEmptyTheCommand)
{
    struct Case
    {
        const char* name;
        const char* xml;
        const char* command;
        int number;
    };
    // Error 6 is an overflow, as 256 is one more than a byte holds. Error 13 is a type mismatch,
    // and 91 an object that is not there: the second attribute in one case, the editor form in the
    // other.
    const Case cases[] = {
        {"value above a byte", "<PulseWeight><InputA Value='256' Unit='3' /></PulseWeight>", "GetPulseWeight",
         6},
        {"unit not a number", "<PulseWeight><InputA Value='1' Unit='m3' /></PulseWeight>", "", 13},
        {"one attribute", "<PulseWeight><InputA Value='1' /></PulseWeight>", "", 91},
        {"no editor shown", "<PulseWeight><InputA Value='1' Unit='3' /></PulseWeight>", "SetPulseWeight", 91},
    };
    meter("A", 10, 2003);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The display fake keeps what it has shown, so it is emptied to count the errors of this
        // case alone.
        errors.shown.clear();
        answer(QString::fromLatin1(c.xml), QString::fromLatin1(c.command));
        const auto records = errors.records();
        ASSERT_EQ(records.size(), 1);
        EXPECT_EQ(records.at(0).number, c.number);
        EXPECT_EQ(records.at(0).module, QStringLiteral("clsMdlPulseWeight"));
        EXPECT_EQ(records.at(0).procedure, QStringLiteral("UpdateInternalFields"));
        EXPECT_TRUE(mdlPulseWeight::strPulseMeterCommand.isEmpty());
        // The section counts as updated even though reading it failed. It is new in this test, so
        // the first failing case already proves that the mark does not depend on success.
        EXPECT_TRUE(section.isUpdated());
    }
    EXPECT_TRUE(database.writes.isEmpty());
}

TEST_F(PulseWeightSection, WithoutACommandNoMeterIsTouched)
{
    const auto a = meter("A", 1, 2006);
    answer(oneInput(10, 3), QString());
    // The list is filled without a command. The meter's 1 m3 differs from the answered 0.01 m3,
    // but it is neither asked about nor changed.
    EXPECT_EQ(section.PulseWeights()->Count(), 1);
    EXPECT_EQ(a->PoidsImpulsion, 1);
    EXPECT_TRUE(database.writes.isEmpty());
    EXPECT_TRUE(database.statements.isEmpty());
    EXPECT_TRUE(mdlPulseWeight::strPulseMeterCommand.isEmpty());

    // A command the section does not know leaves the meter alone like an empty one, but it is
    // emptied all the same.
    answer(oneInput(10, 3), QStringLiteral("ReadSomethingElse"));
    EXPECT_EQ(a->PoidsImpulsion, 1);
    EXPECT_TRUE(mdlPulseWeight::strPulseMeterCommand.isEmpty());
}

TEST_F(PulseWeightSection, AFailedWriteIsShownAndTheOtherInputsGoOn)
{
    database.failWrites = true;
    const auto a = meter("A", 1, 2006);
    const auto b = meter("B", 1, 2006);
    // One yes for each input: both meters hold 1 m3, while the module answers 0.01 m3 for A and
    // 0.005 m3 for B.
    testsupport::prompts().answerMsgBox(platform::vbYes);
    testsupport::prompts().answerMsgBox(platform::vbYes);
    answer(QStringLiteral(
               "<PulseWeight><InputA Value='10' Unit='3' /><InputB Value='5' Unit='3' /></PulseWeight>"),
           QStringLiteral("GetPulseWeight"));
    EXPECT_EQ(a->PoidsImpulsion, 10); // the meter in memory keeps its new values
    EXPECT_EQ(b->PoidsImpulsion, 5);
    // The fake records a write even when it refuses it, so two entries mean that B was tried after
    // A had failed.
    EXPECT_EQ(database.writes.size(), 2);
    // One list serves the whole update.
    ASSERT_EQ(errors.shown.size(), 2);
    // The list grows over the update, so the second display shows A's failure again, followed by
    // B's at index 1.
    EXPECT_EQ(errors.shown.at(1).size(), 2);
    EXPECT_EQ(errors.shown.at(1).at(1).description, QStringLiteral("write refused B"));
}

TEST_F(PulseWeightSection, WithoutADatabaseAChangedMeterIsReportedUnstored)
{
    // Takes away the database the fixture has put in place. The meter is changed in memory before
    // the write is tried, so it keeps the new weight although error 91 reports that nothing could
    // store it.
    PulseWeightDatabaseSeam::install(nullptr);
    const auto a = meter("A", 1, 2006);
    testsupport::prompts().answerMsgBox(platform::vbYes);
    answer(oneInput(10, 3), QStringLiteral("GetPulseWeight"));
    EXPECT_EQ(a->PoidsImpulsion, 10);
    const auto records = errors.records();
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records.at(0).number, 91);
    EXPECT_EQ(records.at(0).description, QStringLiteral("No meter writer is installed"));
}

TEST_F(PulseWeightSection, TheProfileHandsBothPulseWeightAnswersToTheSection)
{
    for (const QString& root : {QStringLiteral("PulseWeight"), QStringLiteral("FourInputsPulseWeight")}) {
        // A fresh profile for each root, so that the updated mark cannot be left over from the
        // root tried before.
        clsModuleProfile profile;
        profile.UpdateDates(QStringLiteral("<%1><InputA Value='10' Unit='3' /></%1>").arg(root), module);
        ASSERT_TRUE(profile.PulseWeight());
        EXPECT_TRUE(profile.PulseWeight()->isUpdated()) << root.toStdString();
        EXPECT_EQ(profile.PulseWeight()->PulseWeights()->Count(), 1);
    }
    clsModuleProfile profile;
    profile.UpdateDates(QStringLiteral("<pulseweight><InputA Value='10' Unit='3' /></pulseweight>"), module);
    EXPECT_FALSE(profile.PulseWeight()->isUpdated()); // the root's name counts letter case
    EXPECT_TRUE(errors.shown.isEmpty());
}

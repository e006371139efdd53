// The edition editors' mechanism on a window of the test's own over the edition frame: the
// fragment table written into the Tags, the binding rules the opening applies to the controls of
// an NBX2 module, the write-command test, the exchange log and the checks before a write.
#include "EditionEditorFixture.h"

#include "profiles/ControlFragments.h"
#include "profiles/EditionProfileFrame.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>

namespace profilestest {
namespace {

// An edition window with a few controls of the test's own and their fragments.
class BindingWindow : public profiles::EditionProfileFrame
{
public:
    // The base constructor runs before m_fragments is set, and a virtual call made from it would
    // not reach this class, so the table can only be read once the window is built.
    explicit BindingWindow(QList<profiles::ControlFragment> fragments)
        : EditionProfileFrame(profiles::kNBX2Edition, nullptr), m_fragments(std::move(fragments))
    {
    }
    QList<profiles::ControlFragment> Fragments() const override { return m_fragments; }
    // The page becomes the label's parent and owns it: callers keep the pointer but must not
    // delete it. The object name is what ties the label to the fragment of the same name.
    QLabel* AddLabel(const char* name, const QString& caption, bool shown = true)
    {
        auto* label = new QLabel(caption, ProfilePage());
        label->setObjectName(QString::fromLatin1(name));
        // The window is not shown here, so this only records the label's own state, the "designed"
        // visibility that the binding then keeps or overrides.
        label->setVisible(shown);
        return label;
    }
    using EditionProfileFrame::ChecksPass;
    using EditionProfileFrame::FillRepeaterCounts;
    using EditionProfileFrame::Run;

private:
    QList<profiles::ControlFragment> m_fragments;
};

using EditionBinding = EditionEditorTest;

// Index -1 stands for a single control, any other index for an element of a control array. A row
// that finds nothing comes back as its name, with the index in brackets when it has one.
TEST_F(EditionBinding, TheFragmentTableGoesIntoTheTagsAndNamesTheRowsWithoutAControl)
{
    BindingWindow window({});
    const QStringList missing = profiles::ApplyControlFragments(
        &window, {{"txt_HLS_Value", 2, "<id pulse=\"HighLeakC\" />"},
                  {"cbo_Alarm_Alarm_Config_Nb_Rep", -1, "<id pulse=\"AlarmsHops\" />"},
                  {"txt_HLS_Value", 7, "<id />"},
                  {"NoSuchControl", -1, "<id />"}});
    // A row counts only if its use is ShowsOnly and its control exists. Element 2 has the default
    // use and NoSuchControl finds nothing, so one widget is left and no null entry takes the place
    // of the unknown name.
    EXPECT_EQ(profiles::ShowingOnlyControls(
                  &window, {{"txt_HLS_Value", 1, "<id />", profiles::FragmentUse::ShowsOnly},
                            {"txt_HLS_Value", 2, "<id />"},
                            {"NoSuchControl", -1, "<id />", profiles::FragmentUse::ShowsOnly}}),
              QList<QWidget*>{window.txt_HLS_Value.at(1)});
    EXPECT_EQ(missing, (QStringList{"txt_HLS_Value(7)", "NoSuchControl"}));
    EXPECT_EQ(window.txt_HLS_Value.at(2)->property("Tag").toString(),
              QStringLiteral("<id pulse=\"HighLeakC\" />"));
    // ShowingOnlyControls was given a fragment for element 1, so a Tag here would mean that the
    // query writes as well as reads.
    EXPECT_FALSE(window.txt_HLS_Value.at(1)->property("Tag").isValid());
    EXPECT_EQ(window.cbo_Alarm_Alarm_Config_Nb_Rep->property("Tag").toString(),
              QStringLiteral("<id pulse=\"AlarmsHops\" />"));
}

// A pulse attribute shows the control even when it is empty or names an unknown field;
// forceVisibility keeps the designed state; with neither, the control is hidden. Only a known
// field replaces the caption, and sensorID 2 adds the letter B: "Upper threshold" becomes "Upper
// threshold B".
TEST_F(EditionBinding, TheOpeningBindsEachControlByTheRulesOfItsFragment)
{
    struct Case
    {
        const char* name;
        const char* fragment;
        bool designedShown;
        bool shown;
        const char* caption; // nullptr: the designed one
    };
    const Case cases[] = {
        {"noAttribute", "<id />", true, false, nullptr},
        {"oldOnly", "<id old=\"HighLeakA\" />", true, false, nullptr},
        {"emptyPulse", "<id pulse=\"\" />", false, true, nullptr},
        {"forcedShown", "<id forceVisibility=\"True\" />", true, true, nullptr},
        {"forcedHidden", "<id forceVisibility=\"True\" />", false, false, nullptr},
        {"bound", "<id pulse=\"HighLeakA\" />", false, true, "Upper threshold"},
        {"boundWithSensor", "<id pulse=\"HighLeakA\" sensorID=\"2\" />", true, true, "Upper threshold B"},
        {"textAfterTheElement", "<id pulse=\"HighLeakA\" />tail", false, false, nullptr},
        {"unknownField", "<id pulse=\"NoSuchField\" />", false, true, nullptr},
    };
    QList<profiles::ControlFragment> fragments;
    for (const Case& c : cases)
        fragments.append({c.name, -1, c.fragment});
    BindingWindow window(fragments);
    QList<QLabel*> labels;
    // The labels must exist before the module is set below, because that call does the binding.
    // They are added in table order, so label i belongs to case i.
    for (const Case& c : cases)
        labels.append(window.AddLabel(c.name, QStringLiteral("designed"), c.designedShown));
    window.setRivloModule(Nbx2(kHarbour));
    for (int i = 0; i < labels.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        // isVisible() would be false for every label while the window itself is not shown;
        // isVisibleTo() leaves the window's own state out.
        EXPECT_EQ(labels.at(i)->isVisibleTo(&window), cases[i].shown);
        EXPECT_EQ(labels.at(i)->text(),
                  cases[i].caption ? QString::fromUtf8(cases[i].caption) : QStringLiteral("designed"));
        EXPECT_TRUE(labels.at(i)->toolTip().isEmpty());
    }
    EXPECT_EQ(window.LogControlName(), QStringLiteral("txt_DSP_RESULTS"));
}

// Only the first three letters count: "Se" is too short, and "ResetDate" has "set" further in, so
// neither is a write.
TEST_F(EditionBinding, ANameBeginningWithSetInAnyLetterCaseIsAWrite)
{
    const struct
    {
        const char* command;
        bool write;
    } cases[] = {{"SetDate", true},  {"SETDATE", true}, {"setDate", true}, {"sEtFourInputsLeaks", true},
                 {"GetDate", false}, {"Se", false},     {"", false},       {"ResetDate", false}};
    for (const auto& c : cases)
        EXPECT_EQ(profiles::EditionProfileFrame::IsWriteCommand(QString::fromLatin1(c.command)), c.write)
            << c.command;
}

TEST_F(EditionBinding, EachExchangeIsLoggedInTheNamedControlAndNotWhenTheNameFindsNone)
{
    BindingWindow window({});
    window.setRivloModule(Nbx2(kHarbour));
    window.txt_DSP_RESULTS->clear();
    ASSERT_TRUE(window.Run(QStringLiteral("GetDate")));
    const QStringList lines = window.txt_DSP_RESULTS->toPlainText().split(QLatin1Char('\n'));
    ASSERT_GE(lines.size(), 5);
    EXPECT_EQ(lines.at(0).trimmed(), QStringLiteral("F()  : \"GetDate\""));
    EXPECT_TRUE(lines.at(1).startsWith(QStringLiteral("=>[]   : \"11")));
    EXPECT_TRUE(lines.at(2).startsWith(QStringLiteral("  []=> : \"91")));
    EXPECT_EQ(lines.at(3).trimmed(), QStringLiteral("ERR  : \"\""));
    EXPECT_EQ(lines.at(4).trimmed(), QString(35, QLatin1Char('_')));

    window.txt_DSP_RESULTS->clear();
    window.setLogControlName(QStringLiteral("noSuchBox"));
    scripted->exchanges.clear();
    EXPECT_TRUE(window.Run(QStringLiteral("GetDate")));
    // An empty box would also fit a command that was never sent, so the modem calls are checked
    // too. A log name that finds no control silences the log, not the exchange.
    EXPECT_FALSE(field->ModemCalls().isEmpty());
    EXPECT_TRUE(window.txt_DSP_RESULTS->toPlainText().isEmpty());
}

TEST_F(EditionBinding, TheChecksOfAWriteStopAtTheFirstThatFailsWithTheGeneralMessage)
{
    BindingWindow window({});
    window.setRivloModule(Nbx2(kHarbour));
    // This box and the check box below have no parent and live on the stack: ChecksPass works on
    // the pointers it is given, so the controls need not belong to the window.
    QLineEdit plain;
    QLineEdit* box = &plain;
    QComboBox* list = window.cbo_Alarm_Alarm_Config_Nb_Rep;
    profiles::TriStateCheckBox check(QStringLiteral("flag"));
    const struct
    {
        const char* name;
        profiles::CheckKind kind;
        QWidget* control;
        const char* text;
        bool passes;
    } cases[] = {
        {"item", profiles::CheckKind::ListItem, list, "2", true},
        {"not an item", profiles::CheckKind::ListItem, list, "4", false},
        {"within", profiles::CheckKind::Limits, box, "255", true},
        {"comma within", profiles::CheckKind::Limits, box, "1,5", true},
        {"above", profiles::CheckKind::Limits, box, "256", false},
        {"no number", profiles::CheckKind::Limits, box, "x", false},
        {"whole", profiles::CheckKind::WholeNumber, box, "12", true},
        {"fraction", profiles::CheckKind::WholeNumber, box, "2.5", false},
        {"number", profiles::CheckKind::Numeric, box, "60", true},
        {"empty number", profiles::CheckKind::Numeric, box, "", false},
        {"text", profiles::CheckKind::NotEmpty, box, "a", true},
        {"empty", profiles::CheckKind::NotEmpty, box, "", false},
    };
    // The ListItem rows depend on this: once the list is filled, "2" is one of its items and "4"
    // is not.
    window.FillRepeaterCounts();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.control == list)
            list->setEditText(QString::fromLatin1(c.text));
        else
            testsupport::retype(box, QString::fromLatin1(c.text));
        // Each row must start with no prompts, or an earlier failure's message would be counted
        // against it.
        testsupport::prompts().clear();
        // Every row carries the bounds 1 and 255. For Limits the upper one is inclusive, so 255
        // passes and 256 fails, and "1,5" passes because a comma is taken as the decimal sign.
        EXPECT_EQ(window.ChecksPass({{c.kind, c.control, 1, 255}}), c.passes);
        const QStringList messages = Messages();
        EXPECT_EQ(messages, c.passes ? QStringList() : QStringList{Text(20048)});
    }
    // The partial state means undecided and fails. Unchecked is a decision like checked, so it
    // passes.
    check.setCheckState(Qt::PartiallyChecked);
    EXPECT_FALSE(window.ChecksPass({{profiles::CheckKind::Decided, &check}}));
    check.setCheckState(Qt::Unchecked);
    testsupport::prompts().clear();
    EXPECT_TRUE(window.ChecksPass({{profiles::CheckKind::Decided, &check}}));
}

} // namespace
} // namespace profilestest

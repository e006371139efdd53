// Every number box of every profile editor as one table: each box typed key by key and pasted
// with the same texts (in range, past either bound, a sign, a fraction, over-long, no number,
// nothing). A text is kept as typed in every case; the box's write then either sends it, or
// refuses it naming the box and what it takes, and sends nothing.
#include "DataLoggerFixture.h"
#include "EditionEditorFixture.h"

#include "core/mdlResources.h"
#include "profiles/frmDQXProfile.h"
#include "profiles/frmPZQ05Profile.h"
#include "profiles/frmPZQ420Profile.h"
#include "profiles/frmRZQProfileKEPL.h"
#include "profiles/frmVQKProfile.h"
#include "radio/clsDatrix.h"
#include "radio/clsPresko05.h"
#include "radio/clsPresko420.h"
#include "radio/clsVasko.h"

#include <QGroupBox>
#include <QMessageBox>

#include <functional>
#include <iostream>

namespace profilestest {
namespace {

// Checks the number boxes of eight profile editors against one table of cases. numberBoxesAll
// builds the rows and Editors the functions that open the windows; a row finds its window by
// position, so both must keep the same order. For each box the main test fills the boxes of the
// same write with accepted texts, enters the text under test, clicks the write, and compares the
// messages and the count of sent requests with what Fits and Refusal work out from the row.
// Messages and sent requests pile up in the fixture, so both are emptied before each click. A
// second test saves pictures of one refusal in two languages.
const QString kNumberBoxesKepl = QStringLiteral("00512A10000F"); // KEPL, pulse profile, two inputs

// Decides three things for a row: which texts Fits accepts, which sentence Refusal builds and
// whether Texts adds the bounds. Whole and Decimal share the bounds check; Whole also refuses a
// decimal point.
enum class NumberTakes { Whole, Decimal, AnyNumber };

// One box: the editor it is in, its name (and array index, -1 for none), the write that reads
// it, the name a refusal gives it and what it takes.
struct NumberBoxCase
{
    // Position of the window in the list Editors returns, given by the enum in numberBoxesAll.
    int editor;
    QString name;
    // Compared with the box's "Index" property, since the boxes of an array share one object name.
    int index;
    // Object name of the button. Rows with the same editor and the same write are filled together
    // before each click.
    const char* write;
    // Must match the start of the refusal to the letter, as the whole message is compared.
    QString called;
    NumberTakes takes;
    // Both bounds are inside the range. AnyNumber rows leave them at 0, and the helpers don't look
    // at them for that kind.
    double least = 0, most = 0;
};

class NumberBoxes : public EditionEditorTest
{
protected:
    using Opener = std::function<std::unique_ptr<QWidget>()>;

    void SetUp() override
    {
        EditionEditorTest::SetUp();
        // The texts are written with a decimal point. Under a French locale "2.5" does not read as
        // a number, and the boxes would then disagree with Fits.
        platform::pinLocale(QStringLiteral("en_US"));
    }

    // Wraps the opening in a function so that the table can list editors of different classes. The
    // address is captured by value because the lambda runs after this call has returned.
    // EditorTest is named outright because PulseMeterTest has an OpenEditor of its own.
    template <typename Window, typename Reader> Opener Editor(const QString& address)
    {
        return [this, address]() -> std::unique_ptr<QWidget> {
            return EditorTest::OpenEditor<Window>(ReaderOf<Reader>(address));
        };
    }
    std::vector<Opener> Editors()
    {
        // The order is that of the enum in numberBoxesAll: the first entry is Plain, the last
        // Datrix. A new editor needs the same place in both lists, or rows will look for their
        // boxes in another window.
        return {
            [this]() -> std::unique_ptr<QWidget> { return PulseMeterTest::OpenEditor(kPlant); },
            [this]() -> std::unique_ptr<QWidget> { return OpenNbx2(kHarbour); },
            [this]() -> std::unique_ptr<QWidget> {
                // The window is entered as the active profile form before the module is bound, so
                // that anything the binding looks up there finds this window.
                auto window = std::make_unique<::frmRZQProfileKEPL>();
                mdlPulseWeight::objActiveProfileForm = window.get();
                window->setRivloModule(Nbx2(kNumberBoxesKepl));
                return window;
            },
            Editor<profiles::frmPZQ05Profile, clsPresko05>(kPressurePump),
            Editor<profiles::frmPZQ420Profile, clsPresko420>(kFlowProbe),
            Editor<profiles::frmVQKProfile, clsVasko>(kTankHill),
            [this]() -> std::unique_ptr<QWidget> { return Open(kColdRoom); },
            Editor<profiles::frmDQXProfile, clsDatrix>(kValveLogger),
        };
    }

    static QLineEdit* Find(QWidget* window, const NumberBoxCase& box)
    {
        // With index -1 the first box of that name is taken. A box without an "Index" property
        // reads as 0, so it would also match index 0.
        for (QLineEdit* edit : window->findChildren<QLineEdit*>(box.name))
            if (box.index < 0 || edit->property("Index").toInt() == box.index) return edit;
        return nullptr;
    }
    // The write's flags decided and its route valid, as a read and the user leave them.
    static void Ready(QWidget* window)
    {
        // The read comes first because it may set the flags, and the loop below ticks just those
        // still undecided after it. Editors without this button skip the step.
        if (auto* read = window->findChild<QPushButton*>(QStringLiteral("cmd_GET_ALARM_CONFIG"))) Click(read);
        // A flag the module did not give is ticked, as the user must before a write.
        for (auto* flag : window->findChildren<profiles::TriStateCheckBox*>())
            if (flag->checkState() == Qt::PartiallyChecked) DataLoggerTest::Set(flag, true);
        // The count is set before the addresses below, so that nothing a change of count does to
        // the route boxes can undo them.
        if (auto* count = window->findChild<QComboBox*>(QStringLiteral("cbo_Alarm_Alarm_Config_Nb_Rep")))
            count->setEditText(QStringLiteral("0"));
        // Every address box the editor has gets twelve hexadecimal digits; names it lacks are
        // passed over.
        for (const char* name : {"txt_Alarm_Alarm_Config_REP1", "txt_Alarm_Alarm_Config_REP2",
                                 "txt_Alarm_Alarm_Config_REP3", "txt_Alarm_Alarm_Config_TARGET"})
            if (auto* route = window->findChild<QLineEdit*>(QLatin1String(name)))
                route->setText(QStringLiteral("00112233AABB"));
    }
    // Gives the shortest form, without trailing zeros: 255 becomes "255" and not "255.0", which
    // Fits would refuse for a whole number. The same text serves as input and as the bound quoted
    // in a refusal.
    static QString Number(double value) { return QString::number(value, 'g', 15); }
    // A text the box takes.
    static QString Valid(const NumberBoxCase& box)
    {
        // The lower bound is itself accepted, so it will do for Whole and Decimal alike: "4" for a
        // box taking 4 to 20.
        return box.takes == NumberTakes::AnyNumber ? "3" : Number(box.least);
    }
    // The test's own judgement, kept apart from the editors' rule so that one checks the other. It
    // is enough for what Texts yields and no more: "1e2" would pass here as whole, having no
    // point. An empty text fails the conversion and so is refused for all three kinds. Example:
    // "2.5" fits a Decimal box from 0 to 5, but not one from 4 to 20, nor a Whole box.
    static bool Fits(const NumberBoxCase& box, const QString& text)
    {
        if (box.takes == NumberTakes::AnyNumber) {
            bool ok = false;
            text.toDouble(&ok);
            return ok;
        }
        bool ok = false;
        const double value = text.toDouble(&ok);
        if (!ok || value < box.least || value > box.most) return false;
        return box.takes == NumberTakes::Decimal || !text.contains(QLatin1Char('.'));
    }
    static QString Refusal(const NumberBoxCase& box)
    {
        // Decimal leaves the switch and takes the return below it, so each kind gets a sentence.
        // The three texts go into one arg call, which fills the places in a single pass and leaves
        // a percent sign inside a name alone.
        switch (box.takes) {
        case NumberTakes::AnyNumber:
            return box.called + QStringLiteral(" must be a number");
        case NumberTakes::Whole:
            return QStringLiteral("%1 must be a whole number between %2 and %3 (inclusive)")
                .arg(box.called, Number(box.least), Number(box.most));
        case NumberTakes::Decimal:
            break;
        }
        return QStringLiteral("%1 must be a number between %2 and %3 (inclusive)")
            .arg(box.called, Number(box.least), Number(box.most));
    }
    // What a user may type into any box.
    static QStringList Texts(const NumberBoxCase& box)
    {
        // These five go to every box, and whether each is accepted depends on the row: "-4" is
        // refused by a box from 1 to 255 but fits one from -256 to 3839.
        QStringList texts = {QStringLiteral("-4"), QStringLiteral("2.5"), QStringLiteral("1234567890123"),
                             QStringLiteral("abc"), QString()};
        // Boxes with bounds also get both bounds and the whole number just outside each. For 1 to
        // 255 that adds "1", "255", "0" and "256", making nine texts in place of five.
        if (box.takes != NumberTakes::AnyNumber)
            texts = QStringList(
                        {Number(box.least), Number(box.most), Number(box.least - 1), Number(box.most + 1)}) +
                    texts;
        return texts;
    }
    // Adds both records of outgoing traffic, so a refused write must leave nothing in either one.
    // The cast gives a signed count to compare with plain 0.
    int SentCount() const { return int(scripted->requests.size() + field->ModemCalls().size()); }
    // Must empty both records that SentCount adds up; a leftover from the round before would pass
    // for a request of this one.
    void ClearSent()
    {
        scripted->requests.clear();
        field->ClearModemCalls();
    }
};

// Builds the name the way a refusal spells it: "Upper threshold", 1 and "Value" give "Upper
// threshold, Input B, Value". A negative input leaves out the letter part.
QString numberBoxThresholdName(const char* frame, int input, const char* column)
{
    QString name = QLatin1String(frame);
    if (input >= 0) name += QStringLiteral(", Input ") + QLatin1Char('A' + input);
    return name + QStringLiteral(", ") + QLatin1String(column);
}

// The pulse-meter threshold boxes of one editor's writes; least: the lowest value a write takes.
QList<NumberBoxCase> numberBoxPulseThresholds(int editor, int inputs, double least, const char* lowWrite,
                                              const char* highWrite, bool intervalPerKind)
{
    QList<NumberBoxCase> boxes;
    // Four boxes per input. The argument least applies to the two values, while the times start at
    // 1 in every editor; an upper value may go to 65535, a lower one to 255.
    for (int i = 0; i < inputs; ++i) {
        boxes.append({editor, "txt_LLS_Value", i, lowWrite,
                      numberBoxThresholdName("Lower threshold", i, "Value"), NumberTakes::Whole, least, 255});
        boxes.append({editor, "txt_LLS_Time", i, lowWrite,
                      numberBoxThresholdName("Lower threshold", i, "Beyond time"), NumberTakes::Whole, 1,
                      255});
        boxes.append({editor, "txt_HLS_Value", i, highWrite,
                      numberBoxThresholdName("Upper threshold", i, "Value"), NumberTakes::Whole, least,
                      65535});
        boxes.append({editor, "txt_HLS_Time", i, highWrite,
                      numberBoxThresholdName("Upper threshold", i, "Beyond time"), NumberTakes::Whole, 1,
                      255});
    }
    // Set where each kind of threshold has its own interval box and its own write. With false the
    // caller adds whatever interval box the editor has, under the name used there.
    if (intervalPerKind) {
        boxes.append({editor, "txt_LLS_TBM", -1, lowWrite, "Lower threshold, Time between measurements",
                      NumberTakes::Whole, 1, 255});
        boxes.append({editor, "txt_HLS_TBM", -1, highWrite, "Upper threshold, Time between measurements",
                      NumberTakes::Whole, 1, 255});
    }
    return boxes;
}

// These rows give no bounds, so "-4" and "2.5" count as accepted and just "abc" and the empty text
// are refused.
QList<NumberBoxCase> numberBoxCounts(int editor)
{
    return {{editor, "tbxNbCall", -1, "cmd_SET_ALARM_CONFIG", "No. call", NumberTakes::AnyNumber},
            {editor, "tbxNbLag", -1, "cmd_SET_ALARM_CONFIG", "No. lag", NumberTakes::AnyNumber}};
}

// Kind and bounds apply to the value box alone; the two time boxes take whole numbers from 1 to
// 255 in each editor that uses this.
QList<NumberBoxCase> numberBoxSensorThresholds(int editor, NumberTakes takes, double least, double most)
{
    QList<NumberBoxCase> boxes;
    for (const bool high : {false, true}) {
        const char* write = high ? "cmd_SET_HIGH_LEVEL_SENSOR" : "cmd_SET_LOW_LEVEL_SENSOR";
        const QString frame = high ? QStringLiteral("Upper threshold") : QStringLiteral("Lower threshold");
        boxes.append({editor, high ? "txt_HLS" : "txt_LLS", -1, write, frame + QStringLiteral(", Value"),
                      takes, least, most});
        boxes.append({editor, high ? "txt_HLS_BeyondTime" : "txt_LLS_BeyondTime", -1, write,
                      frame + QStringLiteral(", Beyond time"), NumberTakes::Whole, 1, 255});
        boxes.append({editor, high ? "txt_HLS_TimeBetweenMeasures" : "txt_LLS_TimeBetweenMeasures", -1, write,
                      frame + QStringLiteral(", Time between measurements"), NumberTakes::Whole, 1, 255});
    }
    return boxes;
}

// Retries and delay have separate bounds because one editor below takes 0 to 5 and 10 to 255,
// where the others take 1 to 255 for both.
QList<NumberBoxCase> numberBoxRepetitions(int editor, double leastRetries, double mostRetries,
                                          double leastDelay, double mostDelay)
{
    return {{editor, "txt_Alarm_Alarm_Config_Arm_Repetition", -1, "cmd_SET_ALARM_CONFIG",
             "Number of alarm retries", NumberTakes::Whole, leastRetries, mostRetries},
            {editor, "txt_Alarm_Alarm_Config_Delay_Between_Repetition", -1, "cmd_SET_ALARM_CONFIG",
             "Delay between alarm repeat", NumberTakes::Whole, leastDelay, mostDelay}};
}

QList<NumberBoxCase> numberBoxesAll()
{
    // Each enumerator is an index into the windows opened from Editors, so reordering one list
    // means reordering the other.
    enum { Plain, Nbx2, Kepl, Presko05, Presko420, Vasko, Calden, Datrix };
    QList<NumberBoxCase> boxes =
        numberBoxPulseThresholds(Plain, 4, 0, "cmd_SET_LOW_LEVEL_SENSOR", "cmd_SET_HIGH_LEVEL_SENSOR", true);
    boxes += numberBoxCounts(Plain);
    boxes.append(
        {Plain, "tbxNbCounters", -1, "cmd_SET_OPERATING_MODE", "No. devices", NumberTakes::Whole, 1, 4});
    // Lower and upper thresholds share one write here, so all sixteen boxes and the interval below
    // are refilled before each click. Values start at 1, not 0 as in the editor above.
    boxes += numberBoxPulseThresholds(Nbx2, 4, 1, "cmd_SET_Leaks", "cmd_SET_Leaks", false);
    boxes.append(
        {Nbx2, "txt_HLS_TBM", -1, "cmd_SET_Leaks", "Time between measurements", NumberTakes::Whole, 1, 255});
    boxes += numberBoxCounts(Nbx2);
    // Four inputs are listed although the module has two. The write still reads the hidden boxes,
    // and being in the table is what gets them filled with accepted texts.
    boxes += numberBoxPulseThresholds(Kepl, 4, 1, "cmd_SET_Leaks", "cmd_SET_Leaks", false);
    boxes += numberBoxCounts(Kepl);
    boxes.append({Kepl, "txt_DatalogPeriodMultiple", -1, "cmd_SET_DataLogParamsKEPL", "Period multiple",
                  NumberTakes::Whole, 1, 63});
    // Zero is inside the range here, so the text just below it is "-1".
    boxes.append(
        {Kepl, "txtDatalogDayWeekMonth", -1, "cmd_SET_DataLogParamsKEPL", "Day", NumberTakes::Whole, 0, 28});
    boxes += numberBoxSensorThresholds(Presko05, NumberTakes::Decimal, 0, 5);
    boxes += numberBoxRepetitions(Presko05, 1, 255, 1, 255);
    // With 4 as the lower bound, "2.5" is refused for its size, while the 0 to 5 boxes above send
    // it.
    boxes += numberBoxSensorThresholds(Presko420, NumberTakes::Decimal, 4, 20);
    boxes += numberBoxRepetitions(Presko420, 1, 255, 1, 255);
    boxes += numberBoxSensorThresholds(Vasko, NumberTakes::Decimal, 0, 100);
    boxes += numberBoxRepetitions(Vasko, 1, 255, 1, 255);
    for (const bool high : {false, true}) {
        const char* write = high ? "cmd_SET_HIGH_LEVEL_SENSOR" : "cmd_SET_LOW_LEVEL_SENSOR";
        const QString frame = high ? QStringLiteral("Upper threshold") : QStringLiteral("Lower threshold");
        const QString prefix = high ? QStringLiteral("txt_HLS_Param") : QStringLiteral("txt_LLS_Param");
        // Values have odd numbers and times even ones: sensor 0 uses Param1 and Param2, sensor 1
        // uses Param3 and Param4. Param5, added after the loop, is the interval both share.
        for (int sensor = 0; sensor < 2; ++sensor) {
            const QString which = frame + QStringLiteral(", Sensor ") + QString::number(sensor + 1);
            // The one bounded range in the table that reaches below zero, so "-4" must be sent
            // from here.
            boxes.append({Calden, prefix + QString::number(2 * sensor + 1), -1, write, which + ", Value",
                          NumberTakes::Decimal, -256, 3839});
            boxes.append({Calden, prefix + QString::number(2 * sensor + 2), -1, write,
                          which + ", Beyond time", NumberTakes::Whole, 1, 255});
        }
        boxes.append({Calden, prefix + QStringLiteral("5"), -1, write, frame + ", Time between measurements",
                      NumberTakes::Whole, 1, 255});
    }
    boxes += numberBoxRepetitions(Calden, 1, 255, 1, 255);
    // The letters run on from inputs to outputs: k from 0 to 3 gives A to D for the first box and
    // E to H for the second.
    for (int k = 0; k < 4; ++k) {
        boxes.append(
            {Datrix, "tbxStabilityDurationInput", k, "cmd_SetInputParameters",
             QStringLiteral("Stability duration on input [integer] (unit: 100ms), ") + QLatin1Char('A' + k),
             NumberTakes::Whole, 1, 255});
        boxes.append({Datrix, "tbxImpulseDurationOutput", k, "cmd_SetOutputParams",
                      QStringLiteral("Impulse duration [integer] (unit: 100ms), ") + QLatin1Char('E' + k),
                      NumberTakes::Whole, 1, 20});
    }
    boxes += numberBoxRepetitions(Datrix, 0, 5, 10, 255);
    return boxes;
}

TEST_F(NumberBoxes, EveryBoxKeepsWhatIsTypedOrPastedAndItsWriteSendsItOrRefusesItByName)
{
    const QList<NumberBoxCase> boxes = numberBoxesAll();
    const std::vector<Opener> editors = Editors();
    std::vector<std::unique_ptr<QWidget>> windows;
    for (const Opener& open : editors) {
        // All windows are opened once and kept for the whole run, so each round has to put its
        // boxes back in order itself.
        windows.push_back(open());
        Ready(windows.back().get());
    }
    int kept = 0, refused = 0, typedInto = 0;
    for (const NumberBoxCase& box : boxes) {
        QWidget* window = windows.at(box.editor).get();
        QLineEdit* edit = Find(window, box);
        // Stops the test at once, as the lines below use the pointer.
        ASSERT_NE(edit, nullptr) << box.name.toStdString() << " " << box.index;
        auto* write = window->findChild<QPushButton*>(QLatin1String(box.write));
        ASSERT_NE(write, nullptr) << box.write;
        // A box the module's inputs hide is no box a user types into; its write still reads it.
        if (edit->isHidden()) continue;
        // Counted after the hidden boxes are skipped. isHidden is asked because isVisible is also
        // false for every box of a window that has not been shown.
        ++typedInto;
        for (const QString& text : Texts(box)) {
            for (const bool pasted : {false, true}) {
                SCOPED_TRACE(window->objectName().toStdString() + " " + box.name.toStdString() + "(" +
                             std::to_string(box.index) + ") " + (pasted ? "pasted " : "typed ") +
                             text.toStdString());
                // The other boxes of the write hold what it takes, as a read leaves them.
                for (const NumberBoxCase& other : boxes)
                    if (other.editor == box.editor && QLatin1String(other.write) == QLatin1String(box.write))
                        Find(window, other)->setText(Valid(other));
                // The loop above refills this box too, so the text under test has to go in after
                // it.
                pasted ? testsupport::paste(edit, text) : testsupport::retype(edit, text);
                // Fails if a validator or a length limit drops characters, as with "abc" or the
                // thirteen digits.
                EXPECT_EQ(edit->text(), text);
                // Earlier messages are taken and dropped, so that the list read after the click
                // holds those of this write alone.
                Messages();
                ClearSent();
                Click(write);
                const QStringList messages = Messages();
                if (Fits(box, text)) {
                    ++kept;
                    // Other messages are allowed after an accepted text; just this box's refusal
                    // must be absent.
                    EXPECT_FALSE(messages.contains(Refusal(box))) << messages.join(" | ").toStdString();
                    EXPECT_GT(SentCount(), 0)
                        << messages.join(" | ").toStdString() << ShownErrors().join(" | ").toStdString();
                } else {
                    ++refused;
                    // The whole list is compared: one message, with no second refusal for another
                    // box.
                    EXPECT_EQ(messages, QStringList({Refusal(box)}));
                    EXPECT_EQ(SentCount(), 0);
                    // The box to mend has the focus, its text as typed.
                    EXPECT_EQ(window->focusWidget(), edit);
                }
                // Checked again after the click, as the write must not tidy or clear the text
                // either.
                EXPECT_EQ(edit->text(), text);
            }
        }
    }
    // Each editor's boxes, but the KEPL module's inputs C and D.
    EXPECT_EQ(typedInto, int(boxes.size()) - 8);
    std::cout << boxes.size() << " boxes, " << typedInto << " typed into; " << kept << " kept and sent, "
              << refused << " refused\n";
}

// A refusal as the user sees it, over the page of the box it names, in English and in French.
TEST_F(NumberBoxes, ARefusalIsSaved)
{
    for (const char* language : {"en", "fr"}) {
        const bool french = QLatin1String(language) == QLatin1String("fr");
        // Language and locale are set before the editor is opened, so that its captions and the
        // refusal come out in the same language.
        mdlResources::lngLanguageID = french ? 1036 : 1033;
        platform::pinLocale(french ? QStringLiteral("fr_FR") : QStringLiteral("en_US"));
        auto window = PulseMeterTest::OpenEditor(kPlant);
        window->SSTab1->setCurrentIndex(2);
        window->SSTab3->setCurrentIndex(0);
        // Reads the module first, so the other boxes hold its values and the refusal concerns the
        // one changed below.
        Click(window->cmd_GET_HIGH_LEVEL_SENSOR);
        testsupport::retype(window->txt_HLS_Value.at(1), QStringLiteral("-4"));
        Messages();
        Click(window->cmd_SET_HIGH_LEVEL_SENSOR);
        const QStringList messages = Messages();
        // Must stop here if there is no message, since first() below needs one.
        ASSERT_EQ(messages.size(), 1);
        EXPECT_EQ(
            messages.first(),
            french ? QStringLiteral("Seuil haut, Entrée B, Valeur doit être un nombre entier compris entre 0 "
                                    "et 65535 (inclus)")
                   : QStringLiteral("Upper threshold, Input B, Value must be a whole number between 0 and "
                                    "65535 (inclusive)"));
        EXPECT_EQ(window->txt_HLS_Value.at(1)->text(), QStringLiteral("-4"));
        window->show();
        EXPECT_TRUE(testsupport::saveArtifact(window.get(), QStringLiteral("number-box-refused-window-") +
                                                                QLatin1String(language)));
        // The box the prompt service shows for it: exclamation icon, title "Error".
        QMessageBox box(QMessageBox::Warning, mdlResources::GetResString(9000), messages.first(),
                        QMessageBox::Ok, window.get());
        // Uses show, not exec, which would wait for a user to answer. The box is declared after
        // the window and so destroyed before it, which keeps the parent from deleting an object on
        // the stack.
        box.show();
        EXPECT_TRUE(testsupport::saveArtifact(&box, QStringLiteral("number-box-refused-message-") +
                                                        QLatin1String(language)));
        window->hide();
    }
}

} // namespace
} // namespace profilestest

/*
 * Drives the view uclRivlogui against a simulated field of radio modules and checks what its
 * boxes, odometers, buttons and messages do. Most tests build a reader for a module address, bind
 * the view to it, let a poll fill the boxes, then type, paste or click and compare the widgets
 * with what the field holds and what was stored. Tests that depend on the address alone use a
 * reader with no stored module behind it, and the later ones add a frame engine and a frame modem.
 * The tests share the clock, the queue of prompt answers, the list of displayed entries and the
 * language number, so those are set, cleared or put back around the steps that depend on them.
 */
#include "ViewsFixture.h"

#include "core/mdlResources.h"
#include "database/DatabasePulseWeightDatabase.h"
#include "frames/FrameDescription.h"
#include "frames/ModariFrameModem.h"
#include "frames/PulseMeterFrameEngine.h"
#include "support/FakeFrameEditions.h"
#include "support/RadioFieldSupport.h"

#include "model/clsField.h"
#include "model/clsPulseWeight.h"
#include "model/colFields.h"
#include "model/colMdlPulseWeight.h"
#include "model/colSensors.h"
#include "model/mdlPulseWeight.h"
#include "platform/VbTimer.h"
#include "platform/ui/Odometer.h"
#include "radio/clsRivlo.h"
#include "support/FakeDeviceProfileEditors.h"
#include "support/TestArtifacts.h"
#include "views/uclRivlogui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

namespace viewstest {
namespace {

const QString kKEPLModule = QStringLiteral("00502A10000E"); // KEPL, one input, one relay
const QString kNBX2Module = QStringLiteral("00602A100013"); // NBX2, four inputs, no relay

// Fixture for views bound to one reader. It keeps the monitoring object reachable, so that a test
// can change or poll it behind the view's back, and puts a pulse weight database in place for the
// life of the test.
class PulseMeterView : public ViewsTest
{
protected:
    // Gives the reader's module the meters asked for, builds the monitoring object on that reader,
    // then binds a new view to both. Each string in meters is an input letter followed by a digit,
    // as in "A1". A second call in the same test replaces the object member, while the caller owns
    // the view.
    std::unique_ptr<uclRivlogui> Bind(const QString& address,
                                      const QStringList& meters = {"A1", "B1", "C1", "D1"})
    {
        auto reader = SharedReader<clsRivlo>(address);
        auto withMeters = ModuleWithMeters(meters);
        for (const auto& meter : withMeters->Materiels->NewEnum()) {
            // The reference for input A becomes "Water A", which the caption test later expects to
            // see as "A - Water A".
            meter->Reference = QStringLiteral("Water ") + meter->Index;
            meter->lngEncoderUnitID = 2006; // weights in cubic metres
        }
        // Just the meters come from the made module; the address and the name shown in the caption
        // stay those of the reader's own module.
        reader->ModuleFinal()->Materiels = withMeters->Materiels;
        object = std::make_shared<clsDMObj>();
        // Init has to come after the meters are in place and before ShowPairedMateriels, which is
        // handed the visible and checked masks that the object holds at that point.
        object->Init(reader, 0);
        auto view = std::make_unique<uclRivlogui>();
        view->setObjDM(object);
        view->setRivlo(reader);
        view->ShowPairedMateriels(object->CountersVisible(), object->CountersChecked());
        view->InitializeCountersNames();
        view->setAddress(address);
        view->setCaption(reader->ModuleFinal()->strNom);
        view->setUtilise(true);
        return view;
    }
    // A reader of a module not in the network, for what only its address decides.
    static std::shared_ptr<clsRivlo> Unstored(const QString& address)
    {
        auto reader = std::make_shared<clsRivlo>();
        reader->setModuleFinal(ModuleWithMeters({"A1"}, address));
        return reader;
    }
    // Turns texts such as "A=19360538" into sensors: the part before the first equals sign is the
    // name and all that follows is the value. This lets a test feed the view readings of its
    // choice without a poll.
    static std::shared_ptr<colSensors> Readings(const QStringList& pairs)
    {
        auto sensors = std::make_shared<colSensors>();
        for (const QString& pair : pairs) {
            auto sensor = std::make_shared<clsSensor>();
            sensor->NameValue(pair.section('=', 0, 0), pair.section('=', 1));
            // EXPECT is used because an ASSERT macro returns without a value and so cannot stand
            // in a function that returns the sensors. A sensor that the collection refuses fails
            // the test but the loop goes on.
            EXPECT_TRUE(sensors->Add(sensor));
        }
        return sensors;
    }

    // Set by Bind and null until then, so tests that build their own view on an Unstored reader
    // must not use it.
    std::shared_ptr<clsDMObj> object;
    // Declared before the seam that takes its address: members are built in this order and
    // destroyed in reverse, so the database outlives its installation.
    DatabasePulseWeightDatabase weights;
    testsupport::InstalledSeam<PulseWeightDatabase> installedWeights{&weights};
};

// Four meters are paired, so all four counters show at first; the poll then narrows the view to
// the two inputs the module has. The expected figures are worked out from the reader's own sensors
// and weights, so no index value is written into the test.
TEST_F(PulseMeterView, ATwoInputModuleShowsItsReadingsAndHidesCAndD)
{
    auto view = Bind(kRivlo2);
    EXPECT_EQ(view->CountersVisible(), "1111");
    testsupport::clock().advance(1000);
    QTest::mouseClick(view->PollButton(), Qt::LeftButton);
    const auto reader = view->Rivlo();
    ASSERT_TRUE(reader->SensorList());
    EXPECT_EQ(view->StatusBar()->toolTip(), LastReadingNow());
    EXPECT_EQ(view->CountersVisible(), "1100");
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const auto sensor = reader->SensorList()->Item(QString(QChar('A' + i)));
        ASSERT_TRUE(sensor);
        // The pulse weights count from 1 while the view's boxes count from 0, so box 0, sensor "A"
        // and weight 1 belong together.
        const double weight = reader->PulseWeights()->ItemAt(i + 1)->ValueToShow();
        EXPECT_EQ(view->IndexBox(i)->text(), sensor->Value);
        EXPECT_DOUBLE_EQ(view->OdometerAt(i)->Value(), vb::Val(sensor->Value) * weight);
        EXPECT_EQ(view->PulseWeightBox(i)->text(), "x " + vb::CStr(weight));
    }
    EXPECT_GT(StoredCount(reader->ModuleFinal()), 0);
    testsupport::saveArtifact(view.get(), QStringLiteral("uclRivlogui"));

    // Hands over readings for the two hidden inputs directly. Box C must stay at "0" rather than
    // take 55, and the readings must not bring the counters back.
    view->ShowResultsFromSensors(Readings({"C=55", "D=66"}));
    EXPECT_EQ(view->IndexBox(2)->text(), "0") << "readings of hidden counters are ignored";
    EXPECT_EQ(view->CountersVisible(), "1100");
    EXPECT_TRUE(display.shown.isEmpty());
}

// Whether a text box shows its text whole: what it paints, up to its right frame, is what the
// same box paints when it is wide enough for any text (a cut or scrolled text differs).
bool ShowsWhole(QLineEdit* box)
{
    // The last columns of the narrow picture hold the box's right border, where the wide picture
    // still has the inside of the box. Comparing them would report a difference for a text that
    // fits.
    constexpr int kFrame = 3;
    const QSize size = box->size();
    const QImage shown = box->grab().toImage();
    box->resize(size.width() * 4, size.height());
    const QImage wide = box->grab().toImage();
    // The old size goes back before the comparison, because the caller goes on to check the
    // positions of this same box and its neighbour.
    box->resize(size);
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width() - kFrame; ++x)
            if (shown.pixel(x, y) != wide.pixel(x, y)) return false;
    return true;
}

TEST_F(PulseMeterView, EveryIndexAModuleCanReportShowsWhole)
{
    auto view = Bind(kRivlo2);
    view->show();
    ASSERT_TRUE(view->Poll());
    ASSERT_EQ(view->CountersVisible(), "1100");
    // The second value has ten digits and is the highest index the view accepts for writing; one
    // more, 4294967295, is the mark for an input that is not to be written.
    const QStringList indexes = {"19360538", "4294967294"};
    view->ShowResultsFromSensors(Readings({"A=" + indexes[0], "B=" + indexes[1]}));
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(indexes[i].toStdString());
        EXPECT_EQ(view->IndexBox(i)->text(), indexes[i]);
        EXPECT_TRUE(ShowsWhole(view->IndexBox(i)));
        // The weight beside it keeps its room in the counter.
        EXPECT_LE(view->IndexBox(i)->geometry().right(), view->PulseWeightBox(i)->geometry().left());
        EXPECT_LE(view->PulseWeightBox(i)->geometry().right(), view->IndexBox(i)->parentWidget()->width());
        EXPECT_TRUE(ShowsWhole(view->PulseWeightBox(i)));
    }
    testsupport::saveArtifact(view.get(), QStringLiteral("uclRivlogui-long-indexes"));
    EXPECT_TRUE(display.shown.isEmpty());
}

// A counter shows when its flag is 1 and its meter counts as paired. With flags "1111" and meters
// A1, B1, C0 and E1 the result is "1100": C0 does not count, D has no meter and E has no counter.
// Ticking B with "0100" and hiding the ticked ones leaves "1000".
TEST_F(PulseMeterView, CountersShowByPairedMetersAndFlags)
{
    auto view = Bind(kRivlo4, {"A1", "B1", "C0", "E1"});
    EXPECT_TRUE(view->ShowPairedMateriels(QStringLiteral("1111"), QStringLiteral("0100")));
    EXPECT_EQ(view->CountersVisible(), "1100");
    EXPECT_EQ(view->CountersChecked(), "0100");
    EXPECT_TRUE(view->HideSelectedCounters());
    EXPECT_EQ(view->CountersVisible(), "1000");

    // Calling it again with the full mask brings B back, so hiding a counter lasts until the next
    // call and is not remembered against the meter.
    EXPECT_TRUE(view->ShowPairedMateriels(QStringLiteral("1111"), QStringLiteral("0000")));
    EXPECT_TRUE(view->HideSelectedCounters()) << "nothing ticked hides nothing";
    EXPECT_EQ(view->CountersVisible(), "1100");
    view->show();
    QTest::mouseClick(view->HideButton(0), Qt::LeftButton);
    EXPECT_EQ(view->CountersVisible(), "0100");

    ASSERT_EQ(display.shown.size(), 1) << "input E is beyond the monitoring object's counters";
    // The entry for input E is dropped here so that the next count covers the empty mask alone. An
    // empty visible mask makes the call return false and adds one entry naming the procedure and
    // the module.
    display.shown.clear();
    EXPECT_FALSE(view->ShowPairedMateriels(QString(), QStringLiteral("0000")));
    ASSERT_EQ(display.shown.size(), 1);
    EXPECT_EQ(display.shown[0].value(0).procedure, "ShowPairedMateriels");
    EXPECT_EQ(display.shown[0].value(0).module, "uclRivlogui");
}

TEST_F(PulseMeterView, AShortOperatingModeRaisesShowCountersWhichTheViewFollows)
{
    auto view = Bind(kRivlo2);
    object->setCountersVisible(QStringLiteral("1111"));
    // The poll goes through the monitoring object and not through the view. The view can reach
    // "1100" only by following the object that Bind gave it.
    ASSERT_TRUE(object->Poll(false));
    EXPECT_EQ(object->CountersVisible(), "1100");
    EXPECT_EQ(view->CountersVisible(), "1100");
}

// A caption too long for its box shows its beginning, moves along with the labels timer until its
// end has been seen, then returns to its beginning and the timer stops. The whole text stays
// readable in the tooltip throughout.
TEST_F(PulseMeterView, LongMeterReferencesScrollInTheirCounterCaptions)
{
    auto view = Bind(kRivlo4);
    auto meter = view->Rivlo()->ModuleFinal()->Materiels->Item(QStringLiteral("C"));
    meter->Reference = QStringLiteral("Main building cold water riser, third floor");
    view->InitializeCountersNames();
    QCheckBox* box = view->CounterBox(2);
    const QString whole = "C - " + meter->Reference;
    EXPECT_EQ(box->toolTip(), whole);
    const QString first = box->text();
    ASSERT_LT(first.size(), whole.size());
    EXPECT_EQ(view->CounterBox(0)->text(), "A - Water A");
    QStringList steps;
    // The bound of 200 steps ends the loop even if the timer never stops, and the check after it
    // then reports that case.
    for (int i = 0; i < 200 && view->LabelsTimer()->IsCounting(); ++i) {
        testsupport::clock().advance(1000);
        steps.append(box->text());
    }
    EXPECT_FALSE(view->LabelsTimer()->IsCounting());
    // One of the steps must be the last characters of the whole caption, cut to the same length as
    // the first text, which proves that the scroll reaches the end.
    EXPECT_TRUE(steps.contains(whole.right(first.size())));
    EXPECT_EQ(box->text(), first);
}

TEST_F(PulseMeterView, OnlyDigitsCanBeTypedAndAnIndexPreviewsItsVolume)
{
    auto view = Bind(kRivlo2);
    ASSERT_TRUE(view->Poll());
    view->show();
    QLineEdit* box = view->IndexBox(0);
    box->clear();
    // Of these eight keys four are digits, so the box ends with "1234". The backspace and the
    // retyped 4 then show that the filter lets editing keys through and that the preview follows
    // the final text.
    QTest::keyClicks(box, QStringLiteral("12a-3.,4"));
    EXPECT_EQ(box->text(), "1234");
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(box->text(), "123");
    QTest::keyClicks(box, QStringLiteral("4"));
    const double weight = view->Rivlo()->PulseWeights()->ItemAt(1)->ValueToShow();
    EXPECT_DOUBLE_EQ(view->OdometerAt(0)->Value(), 1234 * weight);

    // A weight of 0.1 on input B: 1234 previews 123.4.
    auto weights = view->Rivlo()->PulseWeights();
    // Checked before the second weight is fetched, since the weights count from 1 and input B
    // needs number 2.
    ASSERT_GE(weights->Count(), 2);
    auto second = weights->ItemAt(2);
    ASSERT_TRUE(second->setM3Value(0.1));
    // This text is set by the program and not typed; the odometer has to follow either way,
    // because a poll fills the boxes in the same manner.
    view->IndexBox(1)->setText(QStringLiteral("1234"));
    EXPECT_DOUBLE_EQ(view->OdometerAt(1)->Value(), 123.4);
    EXPECT_EQ(view->PulseWeightBox(1)->text(), "x 0.1");
}

// A read sets the index boxes to 0 before it asks; each box's change previews its volume, so a
// failed read leaves boxes and odometers agreeing, both at 0.
TEST_F(PulseMeterView, AFailedReadLeavesEachIndexBoxAndItsOdometerAgreeing)
{
    auto view = Bind(kRivlo2);
    ASSERT_TRUE(view->Poll());
    // The first read must leave a volume above 0 on input A, or finding 0 after the failed read
    // would prove nothing.
    ASSERT_GT(view->OdometerAt(0)->Value(), 0);
    ASSERT_TRUE(field->SetSilent(kRivlo2, true));
    EXPECT_FALSE(view->Poll());
    EXPECT_FALSE(view->GetStatus().isEmpty());
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(view->IndexBox(i)->text(), "0");
        EXPECT_DOUBLE_EQ(view->OdometerAt(i)->Value(), 0);
    }
}

TEST_F(PulseMeterView, TheUnitChosenShowsBesideTheOdometer)
{
    auto view = Bind(kRivlo4);
    EXPECT_EQ(view->UnitLabel(1)->text(), "m³");
    view->UnitList(1)->addItems({QStringLiteral("litre"), QStringLiteral("kWh")});
    // Filling an empty combo box selects its first item, so choosing index 1 is a real change of
    // unit, from litre to kWh.
    view->UnitList(1)->setCurrentIndex(1);
    EXPECT_EQ(view->UnitLabel(1)->text(), "kWh");
    EXPECT_EQ(view->UnitLabel(1)->toolTip(), "kWh");
    EXPECT_EQ(view->OdometerAt(1)->toolTip(), "kWh");
}

// The four addresses differ only in their third and fourth digits (16, 67, 50 and 60), so those
// digits alone decide here whether the write button is enabled and which editor the profile button
// opens.
TEST_F(PulseMeterView, WriteButtonAndProfileEditorFollowTheModulesType)
{
    const struct
    {
        const char* address;
        bool writable;
        ProfileEditorKind editor;
    } cases[] = {{"00162A100001", true, ProfileEditorKind::Rivlo},
                 {"00672A100001", false, ProfileEditorKind::Rivlo},
                 {"00502A100001", true, ProfileEditorKind::RivloKEPL},
                 {"00602A100001", true, ProfileEditorKind::RivloNBX2}};
    testsupport::FakeDeviceProfileEditors editors;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        uclRivlogui view;
        const auto reader = Unstored(QLatin1String(c.address));
        view.setRivlo(reader);
        EXPECT_EQ(view.WriteButton()->isEnabled(), c.writable);
        view.show();
        QTest::mouseClick(view.ProfileButton(), Qt::LeftButton);
        ASSERT_FALSE(editors.opened.isEmpty());
        // The list of opened editors grows through the loop, so the newest entry is the one that
        // belongs to this row.
        EXPECT_EQ(editors.opened.last().kind, c.editor);
        EXPECT_EQ(editors.opened.last().module, reader);
    }
}

// The prefix is added once: "10" becomes "x 10", while a text that already starts with "x " stays
// as it is. Without that second rule, the view's own change of the text would add another prefix.
TEST_F(PulseMeterView, APulseWeightTextOfAnEditionModuleGetsItsPrefix)
{
    uclRivlogui view;
    view.setRivlo(Unstored(QStringLiteral("00602A100001")));
    view.PulseWeightBox(0)->setText(QStringLiteral("10"));
    EXPECT_EQ(view.PulseWeightBox(0)->text(), "x 10");
    view.PulseWeightBox(1)->setText(QStringLiteral("x 5"));
    EXPECT_EQ(view.PulseWeightBox(1)->text(), "x 5");
    EXPECT_EQ(view.OdometerAt(0)->Decimals(), 0) << "an NBX2 module shows no decimals";
}

TEST_F(PulseMeterView, WithoutEditorsInstalledTheProfileButtonOpensNothing)
{
    uclRivlogui view;
    view.setRivlo(Unstored(QStringLiteral("00162A100001")));
    view.show();
    QTest::mouseClick(view.ProfileButton(), Qt::LeftButton);
    EXPECT_TRUE(display.shown.isEmpty());
}

// Four values always come out, in input order, with a mark where an input must keep its index. The
// mark depends on the module type: the text 4294967295 for the first address and the number -1 for
// the other. A typed 0 is a real index and must not be taken for a mark.
TEST_F(PulseMeterView, IndexesToWriteTakeEachVisibleBoxAndMarkTheOthers)
{
    const QString none = QStringLiteral("4294967295");
    const struct
    {
        const char* address;
        bool hideTwo;
        bool typeD; // D typed by the user, else filled by the program
        QVariantList expected;
    } cases[] = {
        {"00162A100001", false, true, {12.0, 0.0, 5.0, 7.0}},
        {"00162A100001", true, true, {12.0, 0.0, none, none}},
        {"00602A100001", true, true, {12.0, 0.0, -1.0, -1.0}},
        {"00162A100001", false, false, {12.0, 0.0, 5.0, none}},
        {"00602A100001", false, false, {12.0, 0.0, 5.0, -1.0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.address) + (c.typeD ? "" : ", D not typed"));
        uclRivlogui view;
        view.setRivlo(Unstored(QLatin1String(c.address)));
        const char* texts[] = {"12", "0", "5", "7"};
        for (int i = 0; i < 4; ++i) {
            view.IndexBox(i)->clear();
            if (i < 3 || c.typeD)
                QTest::keyClicks(view.IndexBox(i), QLatin1String(texts[i]));
            else
                view.IndexBox(i)->setText(QLatin1String(texts[i]));
        }
        // Hiding the box itself takes the input out of the write, unlike hiding its counter below.
        // The view is never shown in this test, so Qt reports no box as visible; the choice has to
        // rest on whether a box was hidden explicitly.
        if (c.hideTwo) {
            view.IndexBox(2)->setVisible(false);
            view.IndexBox(3)->setVisible(false);
        }
        view.HideCounter(1); // a hidden counter still writes its box
        QVariantList values;
        ASSERT_TRUE(view.IndexesToWrite(values));
        EXPECT_EQ(values, c.expected);
    }
    EXPECT_TRUE(testsupport::prompts().shown().isEmpty());
}

// What a paste puts into an index box: the user's own change.
void Paste(QLineEdit* box, const QString& text)
{
    // Selecting everything makes the insertion replace the old text. insert marks the box as
    // modified, as setText would not, and sends no key events, so letters and signs get past the
    // filter that works on typed keys.
    box->selectAll();
    box->insert(text);
}

// A text that is no whole count is refused with the box's name and the counts it takes, in the
// language; the box keeps the text, selected, for the user to mend.
TEST_F(PulseMeterView, AnIndexThatIsNoWholeCountIsRefusedByTheBoxsName)
{
    const struct
    {
        qint32 language;
        QString refusal;
    } languages[] = {
        {1033,
         QStringLiteral("Set index, Input B must be a whole number between 0 and 4294967294 (inclusive)")},
        {1036, QStringLiteral("Définir l'index, Entrée B doit être un nombre entier compris entre 0 et "
                              "4294967294 (inclus)")},
    };
    for (const auto& language : languages) {
        // The language is shared by the whole program and must be chosen before the refusal is
        // built. 1033 is English and 1036 is French.
        mdlResources::lngLanguageID = language.language;
        uclRivlogui view;
        view.setRivlo(Unstored(QStringLiteral("00162A100001")));
        view.show();
        // Several of these would pass a lenient number parser, such as "-0", "+3", "1e3" and "
        // 12", so the check has to accept digits only. 4294967295 consists of digits but is one
        // above the limit, and the last text has eleven digits.
        for (const char* pasted :
             {"12a", "", "1.5.2", "-4", "-0", "+3", "1e3", " 12", "1 5", "4294967295", "12345678901"}) {
            SCOPED_TRACE(std::string(pasted) + " " + std::to_string(language.language));
            testsupport::prompts().clear();
            // A "0" goes in first so that pasting the empty text still changes something. On a box
            // that was already empty it would change nothing, and the box might not count as
            // modified.
            Paste(view.IndexBox(1), QStringLiteral("0"));
            Paste(view.IndexBox(1), QLatin1String(pasted));
            ASSERT_TRUE(view.IndexBox(1)->isModified());
            QVariantList values;
            EXPECT_FALSE(view.IndexesToWrite(values));
            // One refused box leaves the whole list empty, so a caller never receives part of the
            // indexes.
            EXPECT_TRUE(values.isEmpty());
            ASSERT_EQ(testsupport::prompts().shown().size(), 1);
            EXPECT_EQ(testsupport::prompts().shown().last().text, language.refusal);
            EXPECT_EQ(testsupport::prompts().shown().last().title, Text(9000));
            EXPECT_EQ(testsupport::prompts().shown().last().style, platform::vbExclamation);
            EXPECT_EQ(view.IndexBox(1)->text(), QLatin1String(pasted)) << "the box keeps what was pasted";
            EXPECT_EQ(view.IndexBox(1)->selectedText(), QLatin1String(pasted));
        }
    }
    // Puts English back, since later tests compare English texts.
    mdlResources::lngLanguageID = 1033;
}

// Typing into an index box: digits only; any other key is dropped and said by a note under the
// box that names it, with no window to answer: the keys after it reach the box.
TEST_F(PulseMeterView, ATypedKeyThatIsNoDigitIsDroppedAndNotedByTheBoxsName)
{
    const struct
    {
        const char* typed;
        const char* kept;
        bool noted;
    } cases[] = {
        {"1.5", "15", true}, {"-4", "4", true},   {"+7", "7", true},       {"1,000", "1000", true},
        {"12a", "12", true}, {"1 5", "15", true}, {"0042", "0042", false},
    };
    uclRivlogui view;
    view.setRivlo(Unstored(QStringLiteral("00162A100001")));
    // A fixed size gives the later check that the note lies within the view definite bounds.
    view.resize(400, 300);
    view.show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        testsupport::prompts().clear();
        view.IndexBox(2)->clear();
        // The note may not exist before the first refused key, and one left from the previous row
        // would be counted for this one.
        if (view.IndexNote()) view.IndexNote()->hide();
        QTest::keyClicks(view.IndexBox(2), QLatin1String(c.typed));
        EXPECT_EQ(view.IndexBox(2)->text(), QLatin1String(c.kept));
        EXPECT_TRUE(testsupport::prompts().shown().isEmpty());
        const bool noted = view.IndexNote() && view.IndexNote()->isVisible();
        // "0042" is the row without a note: leading zeros are digits, so they are kept and nothing
        // is said.
        ASSERT_EQ(noted, c.noted);
        if (!noted) continue;
        EXPECT_EQ(
            view.IndexNote()->text(),
            QStringLiteral("Set index, Input C must be a whole number between 0 and 4294967294 (inclusive)"));
        EXPECT_EQ(view.IndexNote()->focusPolicy(), Qt::NoFocus);
        // under the box, within the view
        const QRect box(view.IndexBox(2)->mapTo(&view, QPoint()), view.IndexBox(2)->size());
        EXPECT_TRUE(view.rect().contains(view.IndexNote()->geometry()));
        EXPECT_FALSE(view.IndexNote()->geometry().intersects(box));
    }
    // backspace still works
    QTest::keyClick(view.IndexBox(2), Qt::Key_Backspace);
    EXPECT_EQ(view.IndexBox(2)->text(), QStringLiteral("004"));
}

// The write button on the demo field: what the module holds afterwards, what was stored, what shows.
TEST_F(PulseMeterView, TheWriteButtonWritesTheBoxesStoresTheReadingsAndShowsTheTime)
{
    auto view = Bind(kRivlo4);
    ASSERT_TRUE(view->Poll());
    view->show();
    const int storedBefore = StoredCount(view->Rivlo()->ModuleFinal());
    const char* texts[] = {"12", "0", "5", "7"};
    for (int i = 0; i < 4; ++i) {
        view->IndexBox(i)->clear();
        QTest::keyClicks(view->IndexBox(i), QLatin1String(texts[i]));
    }
    // The clock moves on after the poll, so the time expected in the status bar is that of the
    // write and not the one the poll left there.
    testsupport::clock().advance(1000);
    testsupport::prompts().clear();
    // The answer is queued before the click, because the question is asked and answered while the
    // click is being handled.
    testsupport::prompts().answerMsgBox(platform::vbYes);
    QTest::mouseClick(view->WriteButton(), Qt::LeftButton);
    ASSERT_EQ(testsupport::prompts().shown().size(), 1);
    // The second button is the default, which is No here, so confirming by reflex does not write
    // to the module.
    EXPECT_EQ(testsupport::prompts().shown().last().style,
              platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2);

    // Reads back from the field itself and not from the view. Input B covers a typed 0, which must
    // reach the module like any other index.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(field->Held(kRivlo4, QStringLiteral("Index") + QChar('A' + i)), QLatin1String(texts[i]))
            << i;
    EXPECT_GT(StoredCount(view->Rivlo()->ModuleFinal()), storedBefore);
    EXPECT_EQ(view->StatusBar()->toolTip(), LastReadingNow());
    EXPECT_FALSE(view->ProgressBar()->isVisible());
    EXPECT_TRUE(display.shown.isEmpty());
}

// The question before a write names the module and each index typed, in the language; No sends
// nothing.
TEST_F(PulseMeterView, TheQuestionNamesTheModuleAndEachIndexTypedAndNoSendsNothing)
{
    const struct
    {
        const char* what;
        QList<QPair<int, const char*>> typed;
        QStringList lines;
    } cases[] = {
        {"A and C", {{0, "12"}, {2, "5"}}, {"Input A: 12", "Input C: 5"}},
        {"D alone", {{3, "4294967294"}}, {"Input D: 4294967294"}},
        {"every input",
         {{0, "1"}, {1, "2"}, {2, "3"}, {3, "4"}},
         {"Input A: 1", "Input B: 2", "Input C: 3", "Input D: 4"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto view = Bind(kRivlo4);
        ASSERT_TRUE(view->Poll());
        view->show();
        QStringList held;
        for (const char* name : {"IndexA", "IndexB", "IndexC", "IndexD"})
            held.append(field->Held(kRivlo4, QLatin1String(name)));
        const int storedBefore = StoredCount(view->Rivlo()->ModuleFinal());
        for (const auto& [box, index] : c.typed) {
            view->IndexBox(box)->clear();
            QTest::keyClicks(view->IndexBox(box), QLatin1String(index));
        }
        testsupport::prompts().clear();
        testsupport::prompts().answerMsgBox(platform::vbNo);
        QTest::mouseClick(view->WriteButton(), Qt::LeftButton);
        ASSERT_EQ(testsupport::prompts().shown().size(), 1);
        const QString module = view->Rivlo()->Name() + QStringLiteral(" (") + kRivlo4 + QLatin1Char(')');
        EXPECT_EQ(testsupport::prompts().shown().last().text,
                  QStringLiteral("Write these indexes to the module ") + module + QStringLiteral("?\n") +
                      c.lines.join('\n') +
                      QStringLiteral("\nIts counters count on from these values; the other inputs keep their "
                                     "index."));
        QStringList after;
        for (const char* name : {"IndexA", "IndexB", "IndexC", "IndexD"})
            after.append(field->Held(kRivlo4, QLatin1String(name)));
        // The four indexes held by the field are compared before and after, so a write to an input
        // that was not even mentioned would show up too.
        EXPECT_EQ(after, held);
        EXPECT_EQ(StoredCount(view->Rivlo()->ModuleFinal()), storedBefore);
        EXPECT_FALSE(view->ProgressBar()->isVisible());
    }
    // the French module's words
    mdlResources::lngLanguageID = 1036;
    // No poll comes first this time: typing into a box of a freshly bound view is enough for the
    // question to be asked.
    auto view = Bind(kRivlo4);
    view->IndexBox(1)->clear();
    QTest::keyClicks(view->IndexBox(1), QStringLiteral("3"));
    testsupport::prompts().clear();
    testsupport::prompts().answerMsgBox(platform::vbNo);
    QTest::mouseClick(view->WriteButton(), Qt::LeftButton);
    ASSERT_EQ(testsupport::prompts().shown().size(), 1);
    EXPECT_TRUE(testsupport::prompts().shown().last().text.startsWith(
        QStringLiteral("Écrire ces index dans le module ")))
        << testsupport::prompts().shown().last().text.toStdString();
    // The line breaks on both sides show that the index has a line of its own between the question
    // and the closing sentence.
    EXPECT_TRUE(testsupport::prompts().shown().last().text.contains(QStringLiteral("\nEntrée B : 3\n")));
    mdlResources::lngLanguageID = 1033;
    EXPECT_TRUE(display.shown.isEmpty());
}

// Two ways for a write to fail. "12x" is refused before any question is asked and leaves the
// status as it was; "4321" is valid, so the user is asked and says yes, but the module does not
// answer and the status must change.
TEST_F(PulseMeterView, AWriteThatCannotStartOrIsNotAnsweredStoresNothing)
{
    const struct
    {
        const char* what;
        bool pasteLetter;
        bool silent;
    } cases[] = {{"a pasted letter", true, false}, {"a module that stops answering", false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto view = Bind(kRivlo4);
        ASSERT_TRUE(view->Poll());
        view->show();
        const QString heldB = field->Held(kRivlo4, QStringLiteral("IndexB"));
        const int storedBefore = StoredCount(view->Rivlo()->ModuleFinal());
        const QString statusBefore = view->StatusBar()->toolTip();
        Paste(view->IndexBox(1), c.pasteLetter ? QStringLiteral("12x") : QStringLiteral("4321"));
        const int promptsBefore = int(testsupport::prompts().shown().size());
        // Only the question needs an answer queued; in the other row the single message is the
        // refusal.
        if (!c.pasteLetter) testsupport::prompts().answerMsgBox(platform::vbYes);
        ASSERT_TRUE(field->SetSilent(kRivlo4, c.silent));
        QTest::mouseClick(view->WriteButton(), Qt::LeftButton);
        // The module answers again before the checks, and the next Bind and poll start from a
        // field that responds.
        ASSERT_TRUE(field->SetSilent(kRivlo4, false));

        EXPECT_EQ(field->Held(kRivlo4, QStringLiteral("IndexB")), heldB);
        EXPECT_EQ(StoredCount(view->Rivlo()->ModuleFinal()), storedBefore);
        EXPECT_FALSE(view->ProgressBar()->isVisible());
        ASSERT_EQ(testsupport::prompts().shown().size(), promptsBefore + 1) << "the question, or the refusal";
        if (c.pasteLetter) {
            EXPECT_EQ(testsupport::prompts().shown().last().text,
                      "Set index, Input B must be a whole number between 0 and 4294967294 (inclusive)");
            EXPECT_EQ(view->StatusBar()->toolTip(), statusBefore);
        } else {
            EXPECT_NE(view->StatusBar()->toolTip(), statusBefore) << "the writer's failure text";
            EXPECT_FALSE(view->StatusBar()->toolTip().startsWith(Text(20086)));
        }
        EXPECT_TRUE(display.shown.isEmpty());
    }
}

// Edition modules: the frame engine and the modem's frame exchanges installed, the editions' file
// in the program folder.
class EditionView : public PulseMeterView
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first, since the steps after it add to what it prepares.
        PulseMeterView::SetUp();
        frames::ForgetFrameDescriptions();
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // its edition files.
        ASSERT_TRUE(testsupport::installEditionFiles());
    }
    // Binds a view to a reader with its fields ready but gives it no monitoring object, so a test
    // that needs one sets it itself. An empty profile leaves the module's stored profile in place.
    std::unique_ptr<uclRivlogui> BindEdition(const QString& address, const QString& profile = QString())
    {
        auto reader = SharedReader<clsRivlo>(address);
        if (!profile.isEmpty()) reader->ModuleFinal()->strProfile = profile;
        // Follows the choice of profile and precedes setRivlo: the view binds its boxes to the
        // reader's fields, and what it binds differs from one profile to another.
        EXPECT_TRUE(reader->InitFields());
        auto view = std::make_unique<uclRivlogui>();
        view->setRivlo(reader);
        return view;
    }

    // The engine and the modem are each declared before the seam that points to them, so that
    // neither is destroyed while still installed.
    PulseMeterFrameEngine engine;
    testsupport::InstalledSeam<FrameEngine> installedEngine{&engine};
    ModariFrameModem modem;
    testsupport::InstalledSeam<FrameModem> installedModem{&modem};
    testsupport::FakeFrameEditions editions;
};

TEST_F(EditionView, AFailedReadLeavesEachIndexBoxAndItsOdometerAgreeing)
{
    for (const QString& address : {kNBX2Module, kKEPLModule}) {
        SCOPED_TRACE(address.toStdString());
        auto view = BindEdition(address, address == kKEPLModule ? QStringLiteral("01") : QString());
        ASSERT_TRUE(view->Poll());
        ASSERT_TRUE(field->SetSilent(address, true));
        EXPECT_FALSE(view->Poll());
        // Lets the module answer again before the boxes are checked, so the field is not left
        // silent for this address.
        ASSERT_TRUE(field->SetSilent(address, false));
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            // A hidden box takes no part in the rule. isHidden is asked because the view is not
            // shown, and isVisible would be false for each box.
            if (view->IndexBox(i)->isHidden()) continue;
            EXPECT_EQ(view->IndexBox(i)->text(), "0");
            EXPECT_DOUBLE_EQ(view->OdometerAt(i)->Value(), 0);
        }
    }
}

TEST_F(EditionView, TheBindingFollowsTheKEPLProfile)
{
    const struct
    {
        const char* what;
        const char* profile;
        bool writable;
        // A value of -1 means that the number of decimals is not checked for that row.
        int decimals;
    } cases[] = {{"pulse inputs", "01", true, 0}, {"encoder inputs", "02", false, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto view = BindEdition(kKEPLModule, QLatin1String(c.profile));
        EXPECT_TRUE(display.shown.isEmpty());
        EXPECT_EQ(view->WriteButton()->isEnabled(), c.writable);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(view->IndexBox(i)->isReadOnly(), !c.writable) << i;
            EXPECT_FALSE(view->IndexBox(i)->isHidden()) << i;
            EXPECT_FALSE(view->PulseWeightBox(i)->isHidden()) << i;
            if (c.decimals >= 0) {
                EXPECT_EQ(view->OdometerAt(i)->Decimals(), c.decimals);
            }
        }
        const auto unit = view->Rivlo()->Fields()->Item(QStringLiteral("UnitA"));
        ASSERT_TRUE(unit);
        // An empty description would match an empty tooltip, so the comparison below counts only
        // once the text is known to be there.
        EXPECT_FALSE(unit->Description.isEmpty());
        EXPECT_EQ(view->UnitList(0)->toolTip(), unit->Description);
        EXPECT_EQ(view->UnitLabel(0)->text(), "m³") << "the unit label is bound to no field";
    }
}

// The decimals depend on the module, its profile and the weight text together. A KEPL pulse module
// starts with none, as the previous test shows, and a weight of "0.1" raises that to 4; an NBX2
// module given "10" stays at 0.
TEST_F(EditionView, PulseWeightTextsSetTheOdometerDecimalsByEdition)
{
    const struct
    {
        const char* what;
        const QString* address;
        const char* profile;
        const char* typed;
        int decimals;
    } cases[] = {{"KEPL pulse", &kKEPLModule, "01", "0.1", 4},
                 {"NBX2", &kNBX2Module, "", "10", 0},
                 {"KEPL encoder, weight reformatted", &kKEPLModule, "02", "5", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto view = BindEdition(*c.address, QLatin1String(c.profile));
        view->PulseWeightBox(0)->setText(QLatin1String(c.typed));
        EXPECT_EQ(view->OdometerAt(0)->Decimals(), c.decimals);
        EXPECT_TRUE(view->PulseWeightBox(0)->text().startsWith("x "));
    }
}

// A KEPL pulse module's weight field holds the weight's code (5 for a weight of 1), which the
// binding puts in the box: before the module's pulse weights are read the box shows the weight the
// code stands for, not the code.
TEST_F(EditionView, AKEPLPulseModulesWeightBoxShowsTheWeightNotItsCode)
{
    auto view = BindEdition(kKEPLModule, QStringLiteral("01"));
    ASSERT_TRUE(view->Poll());
    const auto weights = view->Rivlo()->PulseWeights();
    // This has to hold for the test to mean anything: with pulse weights at hand the box could
    // take its text from them and not from the code.
    ASSERT_FALSE(weights && weights->Count() > 0) << "a KEPL read reads no pulse weight";
    const struct
    {
        // Code 5 gives "x 1" and code 14 gives "x 5", so a number in the box is not the weight
        // itself. 99 stands for no known weight and is shown unchanged behind the prefix.
        const char* code;
        const char* shown;
    } rows[] = {{"5", "x 1"}, {"14", "x 5"}, {"13", "x 0.5"}, {"99", "x 99"}};
    for (const auto& row : rows) {
        view->PulseWeightBox(0)->setText(QLatin1String(row.code));
        EXPECT_EQ(view->PulseWeightBox(0)->text(), QLatin1String(row.shown)) << row.code;
    }
    EXPECT_TRUE(display.shown.isEmpty());
}

TEST_F(EditionView, AnNBX2ModuleWritesTheIndexesOfItsBoxesThroughTheFrameEngine)
{
    auto view = BindEdition(kNBX2Module);
    // BindEdition sets no monitoring object, so an empty one is given here before the poll and the
    // write.
    view->setObjDM(std::make_shared<clsDMObj>());
    view->show();
    ASSERT_TRUE(view->Poll());
    const QString heldA = field->Held(kNBX2Module, QStringLiteral("IndexA"));
    const QString heldC = field->Held(kNBX2Module, QStringLiteral("IndexC"));
    // B and D typed; A hidden, C as the read left it
    for (int i : {1, 3}) {
        view->IndexBox(i)->clear();
        QTest::keyClicks(view->IndexBox(i), QString::number(i == 1 ? 5 : 7));
    }
    view->IndexBox(0)->setVisible(false);
    testsupport::clock().advance(1000);
    testsupport::prompts().answerMsgBox(platform::vbYes);
    QTest::mouseClick(view->WriteButton(), Qt::LeftButton);

    EXPECT_TRUE(display.shown.isEmpty());
    EXPECT_EQ(field->Held(kNBX2Module, QStringLiteral("IndexB")), "5");
    EXPECT_EQ(field->Held(kNBX2Module, QStringLiteral("IndexD")), "7");
    EXPECT_EQ(field->Held(kNBX2Module, QStringLiteral("IndexA")), heldA) << "a hidden box is left alone";
    EXPECT_EQ(field->Held(kNBX2Module, QStringLiteral("IndexC")), heldC) << "so is a box not typed into";
    EXPECT_EQ(view->StatusBar()->toolTip(), LastReadingNow());
}

} // namespace
} // namespace viewstest

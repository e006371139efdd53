// The screen and control utilities that the windows share: values in and out of controls by kind,
// the dialogs' button pictures, option-button frames, input checks, key filtering, keeping a
// window on top, fitting and scrolling captions, the battery percentage and opening files.
#include "support/TestEnvironment.h"

#include "support/FakeErrorDisplay.h"
#include "support/FakeShellOpener.h"
#include "support/InstalledSeam.h"

#include "core/ErrorDisplay.h"
#include "core/colErreurs.h"
#include "core/mdlMain.h"
#include "core/mdlResources.h"
#include "core/ui/ErrorWindowDisplay.h"
#include "core/ui/clsImageList.h"
#include "core/ui/frmDisplayErrors.h"
#include "core/ui/mdlButtonImages.h"
#include "core/ui/mdlFunctionsScreen.h"
#include "core/ui/mdlScreenFunctions.h"
#include "core/ui/mdlShell.h"
#include "platform/OrderedDictionary.h"
#include "platform/SystemLocale.h"
#include "platform/Vb.h"
#include "platform/ui/ImageCombo.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStatusBar>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <functional>

namespace {

namespace screen = mdlScreenFunctions;

// Creates a child control with an object name. The name matters because the functions under test
// find buttons, frames and control arrays by it; giving two controls the same name makes them one
// array. The parent owns the control, so nothing has to be deleted by the caller.
template <typename T> T* make(QWidget* parent, const char* name)
{
    auto* widget = new T(parent);
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// The image combo control, items keyed by the collection keys of their ids.
QComboBox* imageCombo(QWidget* parent, const QStringList& ids)
{
    auto* combo = make<platform::ImageCombo>(parent, "imcList");
    // Keys are ids filled up to 15 characters with '#', so "7" becomes "7" and fourteen '#'. The
    // visible text "Item 7" differs from the id, which lets the tests see that GetChamp reads the
    // id and not the caption.
    for (const QString& id : ids)
        EXPECT_TRUE(combo->AddItem(0, id.leftJustified(15, QLatin1Char('#')), QStringLiteral("Item ") + id));
    return combo;
}

// The tag holds the value the button stands for: DisplayChamp compares the value with it, and
// GetChamp returns it when the button is selected.
QRadioButton* option(QWidget* parent, const char* name, const QString& tag)
{
    auto* button = make<QRadioButton>(parent, name);
    button->setProperty(screen::kTagProperty, tag);
    return button;
}

// --- Values in and out of controls ---

TEST(DisplayChamp, EachKindShowsTheValueItsOwnWay)
{
    // One control kind with a value to show. The check function casts to the type that the make
    // function of the same row created, so the two must be changed together.
    struct Case
    {
        const char* kind;
        std::function<QWidget*(QWidget*)> make;
        QString value;
        std::function<void(QWidget*)> check;
        QVariant read; // what GetChamp gives afterwards
    };
    // Showing and reading are not symmetrical. Check boxes, plain combo boxes and date pickers
    // take a value, yet GetChamp gives Empty for them; text boxes, labels, selected options and
    // image combos with a selection give something back.
    const QList<Case> cases = {
        {"text box", [](QWidget* p) { return make<QLineEdit>(p, "txtName"); }, QStringLiteral("Rivlo 12"),
         [](QWidget* c) { EXPECT_EQ(static_cast<QLineEdit*>(c)->text(), QStringLiteral("Rivlo 12")); },
         QStringLiteral("Rivlo 12")},
        {"multi-line text box", [](QWidget* p) { return make<QPlainTextEdit>(p, "txtNotes"); },
         QStringLiteral("a\nb"),
         [](QWidget* c) {
             EXPECT_EQ(static_cast<QPlainTextEdit*>(c)->toPlainText(), QStringLiteral("a\nb"));
         },
         QStringLiteral("a\nb")},
        {"label", [](QWidget* p) { return make<QLabel>(p, "lblValue"); }, QStringLiteral("42"),
         [](QWidget* c) { EXPECT_EQ(static_cast<QLabel*>(c)->text(), QStringLiteral("42")); },
         QStringLiteral("42")},
        {"check box true", [](QWidget* p) { return make<QCheckBox>(p, "chkOn"); }, QStringLiteral("True"),
         [](QWidget* c) { EXPECT_EQ(static_cast<QCheckBox*>(c)->checkState(), Qt::Checked); }, vb::Empty()},
        {"check box number", [](QWidget* p) { return make<QCheckBox>(p, "chkOn"); }, QStringLiteral("-1"),
         [](QWidget* c) { EXPECT_EQ(static_cast<QCheckBox*>(c)->checkState(), Qt::Checked); }, vb::Empty()},
        {"check box zero",
         [](QWidget* p) {
             // Starts checked, since a new box is unchecked anyway and would pass even if "0" were
             // ignored.
             auto* box = make<QCheckBox>(p, "chkOn");
             box->setChecked(true);
             return box;
         },
         QStringLiteral("0"),
         [](QWidget* c) { EXPECT_EQ(static_cast<QCheckBox*>(c)->checkState(), Qt::Unchecked); }, vb::Empty()},
        {"option whose tag matches", [](QWidget* p) { return option(p, "optYes", QStringLiteral("True")); },
         QStringLiteral("1"), [](QWidget* c) { EXPECT_TRUE(static_cast<QRadioButton*>(c)->isChecked()); },
         QStringLiteral("True")},
        {"option whose tag differs",
         [](QWidget* p) {
             // Starts selected, so that the differing value has to clear it. Tag and value are
             // compared as Booleans, not as text: in the row before, the value "1" matches the tag
             // "True".
             auto* button = option(p, "optYes", QStringLiteral("True"));
             button->setChecked(true);
             return button;
         },
         QStringLiteral("False"),
         [](QWidget* c) { EXPECT_FALSE(static_cast<QRadioButton*>(c)->isChecked()); }, vb::Empty()},
        {"image combo, empty value",
         [](QWidget* p) {
             // An empty value selects the first entry, so the id read back is "7" although no id
             // was given.
             return imageCombo(p, {QStringLiteral("7"), QStringLiteral("12")});
         },
         QString(), [](QWidget* c) { EXPECT_EQ(static_cast<QComboBox*>(c)->currentIndex(), 0); },
         QStringLiteral("7")},
        {"image combo, known id",
         [](QWidget* p) {
             return imageCombo(p, {QStringLiteral("7"), QStringLiteral("12")});
         },
         QStringLiteral("12"), [](QWidget* c) { EXPECT_EQ(static_cast<QComboBox*>(c)->currentIndex(), 1); },
         QStringLiteral("12")},
        {"image combo, unknown id",
         [](QWidget* p) {
             // An id that is not in the list is no error: the selection stays on the first entry
             // and "7" is read back.
             auto* combo = imageCombo(p, {QStringLiteral("7"), QStringLiteral("12")});
             combo->setCurrentIndex(0);
             return combo;
         },
         QStringLiteral("99"), [](QWidget* c) { EXPECT_EQ(static_cast<QComboBox*>(c)->currentIndex(), 0); },
         QStringLiteral("7")},
        {"image combo without items", [](QWidget* p) { return imageCombo(p, {}); }, QString(),
         [](QWidget* c) { EXPECT_EQ(static_cast<QComboBox*>(c)->currentIndex(), -1); }, vb::Empty()},
        {"combo box, value twice",
         [](QWidget* p) {
             // "SMS" stands at 0 and 2 and the selection starts at 1. Ending at 2 shows that the
             // last match wins, not the first.
             auto* combo = make<QComboBox>(p, "cmbMode");
             combo->addItems({QStringLiteral("SMS"), QStringLiteral("GPRS"), QStringLiteral("SMS")});
             combo->setCurrentIndex(1);
             return combo;
         },
         QStringLiteral("SMS"), [](QWidget* c) { EXPECT_EQ(static_cast<QComboBox*>(c)->currentIndex(), 2); },
         vb::Empty()},
        {"combo box, letter case differs",
         [](QWidget* p) {
             // Qt selects the first entry when a combo box that cannot be edited gets its items.
             // "gprs" does not match "GPRS", so the selection stays at 0.
             auto* combo = make<QComboBox>(p, "cmbMode");
             combo->addItems({QStringLiteral("SMS"), QStringLiteral("GPRS")});
             return combo;
         },
         QStringLiteral("gprs"), [](QWidget* c) { EXPECT_EQ(static_cast<QComboBox*>(c)->currentIndex(), 0); },
         vb::Empty()},
        {"date picker", [](QWidget* p) { return make<QDateTimeEdit>(p, "dtpDate"); },
         QStringLiteral("7/5/2009 8:03:09 AM"),
         [](QWidget* c) {
             // The month comes first in the text: "7/5/2009" is 5 July, not 7 May.
             EXPECT_EQ(static_cast<QDateTimeEdit*>(c)->dateTime(),
                       QDateTime(QDate(2009, 7, 5), QTime(8, 3, 9)));
         },
         vb::Empty()},
        {"any other kind",
         [](QWidget* p) {
             // A kind that DisplayChamp does not handle is passed over quietly: the value stays 3,
             // the result is still true and no error is recorded.
             auto* slider = make<QSlider>(p, "sldLevel");
             slider->setValue(3);
             return slider;
         },
         QStringLiteral("10"), [](QWidget* c) { EXPECT_EQ(static_cast<QSlider*>(c)->value(), 3); },
         vb::Empty()},
        {"rich-text box is none of the kinds", [](QWidget* p) { return make<QTextEdit>(p, "rtfLog"); },
         QStringLiteral("x"),
         [](QWidget* c) { EXPECT_EQ(static_cast<QTextEdit*>(c)->toPlainText(), QString()); }, vb::Empty()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        QWidget frm;
        // The window is local to the pass and owns the control, so each row works on fresh widgets
        // and its control goes with the window.
        QWidget* control = c.make(&frm);
        colErreurs errors;
        EXPECT_TRUE(screen::DisplayChamp(control, c.value, errors));
        EXPECT_EQ(errors.Count(), 0);
        c.check(control);
        EXPECT_EQ(screen::GetChamp(control), c.read);
    }
}

TEST(DisplayChamp, AValueTheControlCannotTakeIsRecorded)
{
    // A row holds the error number expected when the control refuses the value.
    struct Case
    {
        const char* kind;
        std::function<QWidget*(QWidget*)> make;
        QString value;
        int number;
    };
    // The option row fails because of its tag: "True" is a valid value, but "A" cannot be read as
    // a Boolean to compare with it. The last id has 16 characters, one more than the 15 of a key.
    // Contrast this with an id that is merely unknown, which is no error.
    const QList<Case> cases = {
        {"check box", [](QWidget* p) { return make<QCheckBox>(p, "chkOn"); }, QStringLiteral("maybe"), 13},
        {"option with a tag that is no Boolean",
         [](QWidget* p) { return option(p, "optA", QStringLiteral("A")); }, QStringLiteral("True"), 13},
        {"date picker", [](QWidget* p) { return make<QDateTimeEdit>(p, "dtpDate"); },
         QStringLiteral("someday"), 13},
        {"image combo, id too long for a key",
         [](QWidget* p) { return imageCombo(p, {QStringLiteral("7")}); }, QStringLiteral("1234567890123456"),
         5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        QWidget frm;
        QWidget* control = c.make(&frm);
        colErreurs errors;
        EXPECT_FALSE(screen::DisplayChamp(control, c.value, errors));
        // Guards the reads below; the collection counts from 1, so Item(1) is the one recorded
        // error.
        ASSERT_EQ(errors.Count(), 1);
        EXPECT_EQ(errors.Item(1)->lNumErreur(), c.number);
        EXPECT_EQ(errors.Item(1)->szModule(), QStringLiteral("mdlScreenFunctions"));
        EXPECT_EQ(errors.Item(1)->szFonction(), QStringLiteral("DisplayChamp"));
    }
}

TEST(DisplayChamp, MaskedEditFillsTheEndOfTheMaskAndAnEmptyValueClearsIt)
{
    QWidget frm;
    auto* edit = make<QLineEdit>(&frm, "mskCode");
    // Five digit positions, with '_' shown where nothing has been typed.
    edit->setInputMask(QStringLiteral("99999;_"));
    colErreurs errors;

    // The caret goes to 3 and the value is typed from there.
    ASSERT_TRUE(screen::DisplayChamp(edit, QStringLiteral("12"), errors));
    // Five positions less two characters put the caret at 3, so the digits fill positions 3 and 4,
    // counted from 0, and the first three stay open.
    EXPECT_EQ(edit->displayText(), QStringLiteral("___12"));
    EXPECT_EQ(screen::GetChamp(edit), QStringLiteral("   12")) << "prompt characters read as blanks";

    ASSERT_TRUE(screen::DisplayChamp(edit, QString(), errors));
    EXPECT_EQ(edit->displayText(), QStringLiteral("_____"));
    // An untouched mask reads as an empty string, not as five blanks, so callers can tell "nothing
    // typed" from a partly filled mask.
    EXPECT_EQ(screen::GetChamp(edit), QString()) << "nothing typed";

    // Literals are part of the mask but not of what was typed.
    auto* date = make<QLineEdit>(&frm, "mskDate");
    date->setInputMask(QStringLiteral("99/99/9999;_"));
    // The box shows the two slashes already, but they come from the mask, so the field still reads
    // as empty.
    EXPECT_EQ(screen::GetChamp(date), QString());
    ASSERT_TRUE(screen::DisplayChamp(date, QStringLiteral("05/07/2009"), errors));
    // Once digits are typed, the slashes are part of what is read. The ten characters fill the ten
    // positions of the mask exactly.
    EXPECT_EQ(screen::GetChamp(date), QStringLiteral("05/07/2009"));
    EXPECT_EQ(errors.Count(), 0);
}

TEST(DisplayChamp, ControlArraysTakeTheValueElementByElement)
{
    QWidget frm;
    // Two controls with one name form the array that ControlArray collects from the window.
    auto* first = make<QLineEdit>(&frm, "txtRelay");
    auto* second = make<QLineEdit>(&frm, "txtRelay");
    auto* check = make<QCheckBox>(&frm, "chkRelay");
    colErreurs errors;
    EXPECT_TRUE(screen::DisplayChamp(screen::ControlArray(&frm, QStringLiteral("txtRelay")),
                                     QStringLiteral("0A"), errors));
    EXPECT_EQ(first->text(), QStringLiteral("0A"));
    EXPECT_EQ(second->text(), QStringLiteral("0A"));

    // The result is the last element's; the others' failures are recorded all the same.
    auto* checkLast = make<QCheckBox>(&frm, "chkMixed");
    auto* textLast = make<QLineEdit>(&frm, "chkMixed");
    // The check box comes first and cannot take "x", which records one error. The text box comes
    // last and takes it, so the result is true.
    EXPECT_TRUE(screen::DisplayChamp(QList<QWidget*>{checkLast, textLast}, QStringLiteral("x"), errors));
    EXPECT_EQ(errors.Count(), 1);
    // Same two controls in reverse order: the check box now decides the result, and its second
    // failure raises the count to 2. A caller that needs to know about failures in the middle of
    // an array must look at the errors, not at the result.
    EXPECT_FALSE(screen::DisplayChamp(QList<QWidget*>{textLast, checkLast}, QStringLiteral("x"), errors));
    EXPECT_EQ(errors.Count(), 2);

    // An array of one element is no array: nothing is shown.
    EXPECT_TRUE(screen::DisplayChamp(QList<QWidget*>{check}, QStringLiteral("1"), errors));
    // The call returned true and recorded nothing, yet "1" never reached the box.
    EXPECT_FALSE(check->isChecked());
    EXPECT_EQ(screen::GetChamp(QList<QWidget*>{first}), vb::Empty());
}

TEST(GetChamp, AnOptionArrayGivesTheTagOfTheSelectedButton)
{
    QWidget frm;
    const QList<QWidget*> options = {option(&frm, "optUnit", QStringLiteral("1")),
                                     option(&frm, "optUnit", QStringLiteral("2")),
                                     option(&frm, "optUnit", QStringLiteral("3"))};
    // No button selected gives Empty rather than the tag of the first one.
    EXPECT_EQ(screen::GetChamp(options), vb::Empty());
    static_cast<QRadioButton*>(options.at(1))->setChecked(true);
    EXPECT_EQ(screen::GetChamp(options), QStringLiteral("2"));
    // The cast picks the version for a single control; a null control reads as Empty.
    EXPECT_EQ(screen::GetChamp(static_cast<QWidget*>(nullptr)), vb::Empty());
}

TEST(IsControlArray, OnlyAnArrayOfMoreThanOneElementIsOne)
{
    QWidget frm;
    auto* a = make<QLineEdit>(&frm, "txtA");
    auto* b = make<QLineEdit>(&frm, "txtA");
    EXPECT_TRUE(screen::IsControlArray(QList<QWidget*>{a, b}));
    EXPECT_FALSE(screen::IsControlArray(QList<QWidget*>{a}));
    EXPECT_FALSE(screen::IsControlArray(QList<QWidget*>{}));
    // A control passed alone is not an array, even though another one shares its name: what is
    // passed counts, not the name.
    EXPECT_FALSE(screen::IsControlArray(a));
    // The elements come in the order of creation, which is what gives them their index.
    EXPECT_EQ(screen::ControlArray(&frm, QStringLiteral("txtA")), (QList<QWidget*>{a, b}));
}

// --- Dialog button pictures ---

class ButtonPicturesTest : public ::testing::Test
{
protected:
    // Starts from fresh resource state and registers the language modules before a test asks for
    // pictures. Each test then fills or clears the shared image list itself.
    void SetUp() override
    {
        mdlResources::ResetState();
        ASSERT_TRUE(testsupport::registerLanguageModules());
        ASSERT_TRUE(QDir().mkpath(mdlMain::GetInstallFolder()));
    }
    void TearDown() override
    {
        // The image list is not owned by the fixture but reached through mdlButtonImages, so
        // pictures left in it would carry over into later tests.
        mdlButtonImages::ButtonImageList().Clear();
        mdlResources::ResetState();
    }
};

TEST_F(ButtonPicturesTest, StandardButtonsOfEachDialogGetTheirPictures)
{
    colErreurs errors;
    // The list is filled once, under the name of another window, and still serves the dialogs
    // below.
    ASSERT_TRUE(mdlButtonImages::InitImagesList(errors, QStringLiteral("frmParameters")));
    // A dialog's object name, then pairs of button name and the resource whose picture that button
    // must show.
    struct Case
    {
        const char* window;
        QList<QPair<const char*, const char*>> buttons;
    };
    // Buttons with different names can share a picture: cmdValid and cmdExecuter both use
    // EXECUTERSTAT, and cmdQuit uses CANCEL like cmdCancel.
    const QList<Case> cases = {
        {"frmModuleFinal", {{"cmdCancel", "CANCEL"}, {"cmdValid", "EXECUTERSTAT"}}},
        {"frmNodarra", {{"cmdCancel", "CANCEL"}, {"cmdValid", "EXECUTERSTAT"}}},
        {"frmDisplayValues", {{"cmdExecuter", "EXECUTERSTAT"}, {"cmdQuit", "CANCEL"}, {"cmdSave", "SAVE"}}},
        {"frmWriteE2Prom",
         {{"cmdEffacer", "EFFACERECRAN"},
          {"cmdExecuter", "EXECUTERSTAT"},
          {"cmdSauver", "SAVE"},
          {"cmdCancel", "CANCEL"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        QWidget frm;
        // InitImageButtons picks the set of buttons by the window's object name, so the name must
        // be set before the call.
        frm.setObjectName(QLatin1String(c.window));
        QList<QPushButton*> buttons;
        for (const auto& entry : c.buttons)
            buttons.append(make<QPushButton>(&frm, entry.first));
        // A button the dialog's set does not name must stay without a picture.
        auto* other = make<QPushButton>(&frm, "cmdOther");
        EXPECT_TRUE(screen::InitImageButtons(&frm, errors));
        for (int i = 0; i < buttons.size(); ++i) {
            const auto picture = mdlResources::GetResPicture(QLatin1String(c.buttons.at(i).second));
            ASSERT_NE(picture, nullptr);
            EXPECT_FALSE(buttons.at(i)->icon().isNull()) << c.buttons.at(i).first;
            // The picture itself is not compared, only that there is an icon and that its size is
            // that of the named resource. Two resources of equal size would not be told apart
            // here.
            EXPECT_EQ(buttons.at(i)->iconSize(), picture->size()) << c.buttons.at(i).first;
        }
        EXPECT_TRUE(other->icon().isNull());
    }
    EXPECT_EQ(errors.Count(), 0);
}

TEST_F(ButtonPicturesTest, OtherWindowsAreLeftAloneAndAMissingButtonIsRecorded)
{
    colErreurs errors;
    ASSERT_TRUE(mdlButtonImages::InitImagesList(errors, QStringLiteral("frmParameters")));

    // A window without a set of its own is a success with nothing done, even though it has a
    // cmdCancel that gets a picture in other dialogs.
    QWidget other;
    other.setObjectName(QStringLiteral("frmOptions"));
    auto* cancel = make<QPushButton>(&other, "cmdCancel");
    EXPECT_TRUE(screen::InitImageButtons(&other, errors));
    EXPECT_TRUE(cancel->icon().isNull());

    // This dialog has a set of its own, but two buttons do not complete it. The missing one makes
    // the call fail with one recorded error, in contrast to the unknown window above.
    QWidget incomplete;
    incomplete.setObjectName(QStringLiteral("frmReadE2Prom"));
    make<QPushButton>(&incomplete, "cmdEffacer");
    make<QPushButton>(&incomplete, "cmdExecuter");
    EXPECT_FALSE(screen::InitImageButtons(&incomplete, errors));
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(errors.Item(1)->lNumErreur(), 438);
    EXPECT_EQ(errors.Item(1)->szModule(), QStringLiteral("mdlScreenFunctions"));
    EXPECT_EQ(errors.Item(1)->szFonction(), QStringLiteral("InitImageButtons"));
}

TEST_F(ButtonPicturesTest, BeforeTheImageListIsFilledTheButtonsShowNoPicture)
{
    // An empty list is no error: the buttons are found, the call succeeds and they simply stay
    // without icons. So the list has to be filled before the dialogs are prepared if pictures are
    // wanted.
    mdlButtonImages::ButtonImageList().Clear();
    QWidget frm;
    frm.setObjectName(QStringLiteral("frmRepeteur"));
    auto* cancel = make<QPushButton>(&frm, "cmdCancel");
    make<QPushButton>(&frm, "cmdValid");
    colErreurs errors;
    EXPECT_TRUE(screen::InitImageButtons(&frm, errors));
    EXPECT_TRUE(cancel->icon().isNull());
    EXPECT_EQ(errors.Count(), 0);
}

// --- Option-button frames ---

// A frame of four option buttons (one array), an empty frame, and an option outside any frame.
struct OptionWindow
{
    // Owns the frames and buttons as child widgets, so the plain pointers below are valid as long
    // as the struct is.
    QWidget frm;
    QGroupBox* fraMode;
    QList<QRadioButton*> optMode;
    QGroupBox* fraEmpty;

    OptionWindow()
    {
        frm.setObjectName(QStringLiteral("frmOptions"));
        fraMode = make<QGroupBox>(&frm, "fraMode");
        // The four buttons share one name and one parent. Their creation order gives the indexes 0
        // to 3 used by the value tests.
        for (int i = 0; i < 4; ++i)
            optMode.append(make<QRadioButton>(fraMode, "optMode"));
        fraEmpty = make<QGroupBox>(&frm, "fraEmpty");
        // Its parent is the window and not a frame, so it must not be counted when a frame's
        // buttons are looked up.
        make<QRadioButton>(&frm, "optOutside");
    }
    QStringList captions() const
    {
        QStringList out;
        for (const QRadioButton* button : optMode)
            out.append(button->text());
        return out;
    }
};

// Builds a dictionary with keys k0, k1 and so on. The keys are fillers; the captions come from the
// values, in the order they were added.
platform::OrderedDictionary dictionary(const QStringList& values)
{
    platform::OrderedDictionary dic;
    for (int i = 0; i < values.size(); ++i)
        dic.Add(QStringLiteral("k%1").arg(i), values.at(i));
    return dic;
}

TEST(FrameOptionButtons, CaptionsAreSetInTheDictionarysOrderOnlyWhenTheCountsMatch)
{
    OptionWindow w;
    // Three captions for four buttons: the call refuses before it touches a button, so no frame is
    // left half labelled.
    EXPECT_FALSE(screen::SetFrameOptionButtonsCaptions(&w.frm, QStringLiteral("fraMode"),
                                                       dictionary({"SMS", "GPRS", "PZ"})));
    EXPECT_EQ(w.captions(), (QStringList{"", "", "", ""})) << "no caption changes";
    EXPECT_TRUE(screen::SetFrameOptionButtonsCaptions(&w.frm, QStringLiteral("fraMode"),
                                                      dictionary({"Seconds", "Minutes", "Hours", "Days"})));
    EXPECT_EQ(w.captions(), (QStringList{"Seconds", "Minutes", "Hours", "Days"}));
    // Here the counts do agree, none and none, yet the call still fails: a frame without option
    // buttons is refused, and so is a frame that does not exist.
    EXPECT_FALSE(screen::SetFrameOptionButtonsCaptions(&w.frm, QStringLiteral("fraEmpty"), dictionary({})));
    EXPECT_FALSE(screen::SetFrameOptionButtonsCaptions(&w.frm, QStringLiteral("fraNone"), dictionary({})));
}

TEST(FrameOptionButtons, ValueIsSetAndReadByIndexWithinTheArray)
{
    OptionWindow w;
    // Starts at a value that is no valid answer, to show that the function overwrites it with -1
    // even when it returns false.
    qint16 index = 7;
    EXPECT_FALSE(screen::GetFrameOptionButtonsValue(&w.frm, QStringLiteral("fraMode"), index));
    EXPECT_EQ(index, -1) << "no button selected";

    // The indexes run from 0 to 3, so 4 is one past the end. It is refused and no button changes.
    EXPECT_FALSE(screen::SetFrameOptionButtonsValue(&w.frm, QStringLiteral("fraMode"), 4));
    for (const QRadioButton* button : w.optMode)
        EXPECT_FALSE(button->isChecked());

    EXPECT_TRUE(screen::SetFrameOptionButtonsValue(&w.frm, QStringLiteral("fraMode"), 2));
    EXPECT_TRUE(w.optMode.at(2)->isChecked());
    EXPECT_TRUE(screen::GetFrameOptionButtonsValue(&w.frm, QStringLiteral("fraMode"), index));
    EXPECT_EQ(index, 2);
    // Option buttons with the same parent exclude each other in Qt, so selecting button 0 clears
    // button 2.
    EXPECT_TRUE(screen::SetFrameOptionButtonsValue(&w.frm, QStringLiteral("fraMode"), 0));
    EXPECT_FALSE(w.optMode.at(2)->isChecked());

    // Set back to a valid-looking index so that the -1 below must come from this call and not from
    // the first one.
    index = 3;
    EXPECT_FALSE(screen::GetFrameOptionButtonsValue(&w.frm, QStringLiteral("fraEmpty"), index));
    EXPECT_EQ(index, -1) << "a frame without option buttons";
    EXPECT_FALSE(screen::SetFrameOptionButtonsValue(&w.frm, QStringLiteral("fraNone"), 0));
}

TEST(FrameOptionButtons, ANegativeIndexIsShownAtOnceInTheErrorWindow)
{
    // The error window takes its texts from the language resources, so these are registered before
    // the display is installed. An index that is too high just returns false, as tested above; a
    // negative one is shown to the user.
    mdlResources::ResetState();
    ASSERT_TRUE(testsupport::registerLanguageModules());
    ErrorWindowDisplay display;
    testsupport::InstalledSeam<ErrorDisplay> installed(&display);
    OptionWindow w;
    QStringList details;
    // Must be in place before the call below, because the window is modal and the call does not
    // return until it has been answered.
    testsupport::prompts().answerModal([&](QWidget* window) {
        if (auto* frm = qobject_cast<frmDisplayErrors*>(window)) {
            // The text is copied before the click, while the window is still open, and the test
            // looks at the copy afterwards.
            details = frm->txtDetails->toPlainText().split(QLatin1Char('\n'));
            frm->cmdCancel->click();
        }
        return 0;
    });
    EXPECT_FALSE(screen::SetFrameOptionButtonsValue(&w.frm, QStringLiteral("fraMode"), -1));
    // Also fails when the window never appeared, because the list is then empty and the reads
    // below would run past its end.
    ASSERT_GE(details.size(), 5);
    // The blanks at the end belong to the expected line.
    EXPECT_EQ(details.at(2), QStringLiteral("Module:mdlScreenFunctions.SetFrameOptionButtonsValue    "));
    EXPECT_EQ(details.at(3), QStringLiteral("Code:340"));
    mdlResources::ResetState();
}

// --- Input checks and key filtering ---

TEST(ControlIsDefined, EachKindTellsWhetherItHoldsAValue)
{
    // One window serves all the rows, so controls and selections from earlier rows stay in it.
    // Rows that need a certain state set it themselves.
    OptionWindow w;
    struct Case
    {
        const char* what;
        std::function<QWidget*(QWidget*)> make;
        bool expected;
    };
    // "Defined" differs by kind: an unchecked box is a valid answer and only the grayed state is
    // not, while a text box needs text. Labels and date pickers count as filled in; a kind that is
    // not handled and a null control do not.
    const QList<Case> cases = {
        {"grayed check box",
         [](QWidget* p) {
             auto* box = make<QCheckBox>(p, "chkA");
             box->setTristate(true);
             box->setCheckState(Qt::PartiallyChecked);
             return box;
         },
         false},
        {"unchecked check box", [](QWidget* p) { return make<QCheckBox>(p, "chkA"); }, true},
        {"empty text box", [](QWidget* p) { return make<QLineEdit>(p, "txtA"); }, false},
        {"filled text box",
         [](QWidget* p) {
             auto* edit = make<QLineEdit>(p, "txtA");
             edit->setText(QStringLiteral("x"));
             return edit;
         },
         true},
        {"drop-down list without selection",
         [](QWidget* p) {
             auto* combo = make<QComboBox>(p, "cmbA");
             combo->addItems({QStringLiteral("a"), QStringLiteral("b")});
             // Adding items has already selected the first one, so the selection must be removed
             // by hand. The next row relies on that automatic selection.
             combo->setCurrentIndex(-1);
             return combo;
         },
         false},
        {"drop-down list with selection",
         [](QWidget* p) {
             auto* combo = make<QComboBox>(p, "cmbA");
             combo->addItems({QStringLiteral("a"), QStringLiteral("b")});
             return combo;
         },
         true},
        {"editable combo whose text names no entry",
         [](QWidget* p) {
             auto* combo = make<QComboBox>(p, "cmbA");
             combo->setEditable(true);
             combo->addItems({QStringLiteral("a"), QStringLiteral("b")});
             // The text box part is not empty, but "c" is none of the entries. For an editable
             // combo the text must name an entry.
             combo->setEditText(QStringLiteral("c"));
             return combo;
         },
         false},
        {"frame with a selected option",
         [&w](QWidget*) {
             // Uses the frame of the shared window and ignores the parent passed in. The selected
             // button is what makes the frame count as filled in.
             w.optMode.at(1)->setChecked(true);
             return w.fraMode;
         },
         true},
        {"frame without option buttons", [&w](QWidget*) { return w.fraEmpty; }, false},
        {"label", [](QWidget* p) { return make<QLabel>(p, "lblA"); }, true},
        {"date picker", [](QWidget* p) { return make<QDateTimeEdit>(p, "dtpA"); }, true},
        {"masked edit box", [](QWidget* p) { return make<QLineEdit>(p, "mskA"); }, false},
        {"any other kind", [](QWidget* p) { return make<QSlider>(p, "sldA"); }, false},
        {"nothing", [](QWidget*) { return static_cast<QWidget*>(nullptr); }, false},
    };
    for (const Case& c : cases) {
        QWidget* control = c.make(&w.frm);
        // Finds the row by its text, so renaming the row means changing this line as well. The
        // mask turns the plain line edit into a masked one with nothing typed.
        if (control && QLatin1String(c.what) == QLatin1String("masked edit box"))
            static_cast<QLineEdit*>(control)->setInputMask(QStringLiteral("999"));
        EXPECT_EQ(screen::ControlIsDefined(control, &w.frm), c.expected) << c.what;
    }
}

TEST(ControlIsDefined, AnEditableComboSelectsTheEntryItsTypedTextNames)
{
    QWidget frm;
    auto* combo = make<QComboBox>(&frm, "cmbTown");
    combo->setEditable(true);
    combo->addItems({QStringLiteral("Lyon"), QStringLiteral("Nantes"), QStringLiteral("Paris")});
    combo->setCurrentIndex(0);
    // Setting the text does not move the selection, which is still on entry 0. The check itself
    // then moves it to 2: calling ControlIsDefined can change the control.
    combo->setEditText(QStringLiteral("Paris"));
    EXPECT_TRUE(screen::ControlIsDefined(combo, &frm));
    EXPECT_EQ(combo->currentIndex(), 2);
}

TEST(KeyPressDigitsOnly, DigitsAndTheAllowedCharactersPassControlKeysAlways)
{
    struct Case
    {
        int key;
        const char* allowed;
        int expected;
    };
    // A refused key becomes 0; an accepted one keeps its code. Codes 8, 13 and 29 pass although
    // they are neither digits nor in the allowed list. The allowed characters are compared with
    // letter case, so "a" lets 'a' through but not 'A', and a blank is refused unless listed.
    const Case cases[] = {
        {'a', ".", 0}, {'.', ".", '.'}, {'0', ".", '0'}, {'9', ".", '9'}, {',', ".", 0},   {13, ".", 13},
        {8, "", 8},    {29, "", 29},    {'.', "", 0},    {'A', "a", 0},   {'a', "a", 'a'}, {' ', "", 0},
    };
    for (const Case& c : cases) {
        // The function changes its argument in place, so it needs a variable of its own type.
        qint16 key = qint16(c.key);
        screen::KeyPressDigitsOnly(key, QLatin1String(c.allowed));
        EXPECT_EQ(key, c.expected) << c.key << " with \"" << c.allowed << "\"";
    }
}

// --- Windows and captions ---

TEST(SetTopMost, PutsTheWindowOnTopAndBackWithoutMovingOrHidingIt)
{
    QWidget frm;
    frm.setObjectName(QStringLiteral("frmTester"));
    frm.resize(200, 100);
    frm.move(40, 30);
    frm.show();
    // Read after the window is shown, so that the comparison starts from the position it really
    // has on screen.
    const QPoint position = frm.pos();
    mdlFunctions::SetTopMost(&frm, true);
    EXPECT_TRUE(frm.windowFlags() & Qt::WindowStaysOnTopHint);
    // Qt hides a visible window when its flags are set, so it has to be shown again for this to
    // hold.
    EXPECT_TRUE(frm.isVisible());
    EXPECT_EQ(frm.pos(), position);
    EXPECT_EQ(frm.size(), QSize(200, 100));
    mdlFunctions::SetTopMost(&frm, false);
    EXPECT_FALSE(frm.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(frm.isVisible());
    EXPECT_EQ(frm.pos(), position);
}

TEST(TextFitsWidth, ATextThatFitsGivesZeroAndALongerOneTheFittingLengthLessOne)
{
    const QString text = QStringLiteral("Rivlo 3 - index 000123 m3 - alarm: leak, backflow");
    const QFontMetricsF metrics(QApplication::font());
    // The widths passed to TextFitsWidth are 15 times the advance that Qt measures, so the same
    // factor appears in each comparison below.
    const float whole = float(metrics.horizontalAdvance(text) * 15.0);
    // 0 means that the text fits, and a width that matches exactly counts as fitting.
    EXPECT_EQ(mdlFunctions::TextFitsWidth(text, whole), 0);
    EXPECT_EQ(mdlFunctions::TextFitsWidth(text, whole + 100), 0);

    const qint16 n = mdlFunctions::TextFitsWidth(text, whole / 2);
    // The text has 49 characters, so the expected value is 49 / 2 - 1 = 23. The margin of 4 allows
    // for letters of unequal width, which depend on the font.
    EXPECT_NEAR(n, text.size() / 2 - 1, 4) << "roughly half the length, less one";
    // This pair fixes the value exactly: n is the fitting length less one, so n + 1 characters
    // still fit and n + 2 do not.
    EXPECT_LE(metrics.horizontalAdvance(text.left(n + 1)) * 15.0, whole / 2);
    EXPECT_GT(metrics.horizontalAdvance(text.left(n + 2)) * 15.0, whole / 2);
}

TEST(TextFitsWidth, TheMainWindowsFontIsTheMeasure)
{
    const QString text = QStringLiteral("Temperature 21.5 C");
    // Measured with the application's font, which is the measure as long as no main window exists.
    const float width = float(QFontMetricsF(QApplication::font()).horizontalAdvance(text) * 15.0);
    EXPECT_EQ(mdlFunctions::TextFitsWidth(text, width), 0);
    // Being present under this name is enough; the window is never shown. Its font is twice as
    // large, so the same text no longer fits into the width that was just enough.
    QWidget main;
    main.setObjectName(QStringLiteral("frmParameters"));
    QFont large = QApplication::font();
    large.setPointSizeF(large.pointSizeF() * 2);
    main.setFont(large);
    EXPECT_GT(mdlFunctions::TextFitsWidth(text, width), 0);
}

TEST(AlignCaptionText, TheTextScrollsToTheEndAndBackOneStepAtATime)
{
    struct Step
    {
        const char* shown;
        bool roundComplete;
    };
    // Eight letters in a space of five give four start positions, from "ABCDE" to "DEFGH". Both
    // ends are shown twice, because turning round takes a call of its own. The result is true only
    // for the second "ABCDE", when a whole trip there and back is done; the last step shows the
    // next round beginning.
    const Step steps[] = {{"ABCDE", false}, {"BCDEF", false}, {"CDEFG", false}, {"DEFGH", false},
                          {"DEFGH", false}, {"CDEFG", false}, {"BCDEF", false}, {"ABCDE", false},
                          {"ABCDE", true},  {"BCDEF", false}};
    QWidget frm;
    auto* label = make<QLabel>(&frm, "lblStatus");
    auto* bar = make<QStatusBar>(&frm, "staStatus");
    // The pulse-meter view's counter captions are check boxes.
    auto* counter = make<QCheckBox>(&frm, "chkCounter");
    for (QWidget* control :
         {static_cast<QWidget*>(label), static_cast<QWidget*>(bar), static_cast<QWidget*>(counter)}) {
        // The progress is kept in the control's tag, so writing the plain text there starts the
        // scrolling from the beginning.
        control->setProperty(screen::kTagProperty, QStringLiteral("ABCDEFGH"));
        int i = 0;
        for (const Step& step : steps) {
            EXPECT_EQ(mdlFunctions::AlignCaptionText(control, 5), step.roundComplete)
                << control->objectName().toStdString() << " step " << i;
            // Each kind shows its caption through a different property, while the sequence of
            // texts must be the same.
            const QString shown = control == label ? label->text()
                                  : control == bar ? bar->currentMessage()
                                                   : counter->text();
            EXPECT_EQ(shown, QLatin1String(step.shown))
                << control->objectName().toStdString() << " step " << i;
            ++i;
        }
        // After ten calls the tag holds the full text, the start position 2, which matches "BCDEF"
        // on display, and the direction l. The text must stay in front, since the next step is cut
        // from it.
        EXPECT_EQ(control->property(screen::kTagProperty).toString(), QStringLiteral("ABCDEFGH#2#l#"));
    }
}

TEST(AlignCaptionText, AHashInTheTextAndACaptionChangedOnTheWayDoNoHarm)
{
    QWidget frm;
    auto* label = make<QLabel>(&frm, "lblStatus");
    label->setProperty(screen::kTagProperty, QStringLiteral("Leak #3 on"));
    // The ten characters give six start positions. The '#' in the text is the same sign that
    // separates the stored progress, so it must not be taken for the end of the text, and "#3 on"
    // has to come out whole at the far end.
    for (const char* expected : {"Leak ", "eak #", "ak #3", "k #3 ", " #3 o", "#3 on", "#3 on", " #3 o"}) {
        mdlFunctions::AlignCaptionText(label, 5);
        EXPECT_EQ(label->text(), QLatin1String(expected));
    }
    // Back at the first position with a caption someone else wrote: the round ends there.
    label->setProperty(screen::kTagProperty, QStringLiteral("ABCDEFGH#1#r#"));
    // The call does not need the caption it wrote last: it returns true, keeps position 1 and
    // turns the direction from r to l.
    label->setText(QStringLiteral("other"));
    EXPECT_TRUE(mdlFunctions::AlignCaptionText(label, 5));
    EXPECT_EQ(label->property(screen::kTagProperty).toString(), QStringLiteral("ABCDEFGH#1#l#"));
    // Neither a label, a button nor a status bar.
    auto* edit = make<QLineEdit>(&frm, "txtStatus");
    edit->setProperty(screen::kTagProperty, QStringLiteral("ABCDEFGH"));
    EXPECT_FALSE(mdlFunctions::AlignCaptionText(edit, 5));
}

TEST(CounterToPercent, FullScaleIs49500)
{
    // 24750 / 49500 is one half, hence "50.00%", and 495 is one hundredth. A text that is no
    // number, the empty one included, comes back unchanged.
    const QPair<const char*, const char*> cases[] = {
        {"49500", "100.00%"}, {"24750", "50.00%"}, {"0", "0.00%"}, {"495", "1.00%"}, {"n/a", "n/a"}, {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(mdlFunctions::CounterToPercent(QLatin1String(c.first)), QLatin1String(c.second)) << c.first;
    // Switched only after the loop, whose expected texts have a decimal point; in French the same
    // half is written with a comma.
    platform::pinLocale(QStringLiteral("fr_FR"));
    EXPECT_EQ(mdlFunctions::CounterToPercent(QStringLiteral("24750")), QStringLiteral("50,00%"));
}

// --- Opening files ---

TEST(ShellExecuteFile, TheHelpFileOpensInANormalWindow)
{
    // Stands in for the shell, so that nothing is really opened and the request can be inspected.
    testsupport::FakeShellOpener shell;
    const QString help = testsupport::programFolder() + QStringLiteral("/OrvalisMonitor.htm");
    vb::Err err;
    // Passes 10 as the show command, yet the request below must carry 1: the caller's choice is
    // dropped when there are neither parameters nor a folder.
    EXPECT_TRUE(mdlShell::ShellExecuteFile(help, 10, QString(), QString(), QStringLiteral("open"), 77, &err));
    EXPECT_FALSE(err);
    ASSERT_EQ(shell.requests.size(), 1);
    const ShellRequest& r = shell.requests.first();
    EXPECT_EQ(r.verb, QStringLiteral("open"));
    EXPECT_EQ(r.file, help);
    EXPECT_EQ(r.parameters, QString());
    EXPECT_EQ(r.folder, QString());
    EXPECT_EQ(r.showCommand, 1) << "without parameters or folder the window is normal";
    EXPECT_EQ(r.owner, 77);
}

TEST(ShellExecuteFile, WithParametersOrAFolderTheShowCommandPassesAndAProgramRunsHidden)
{
    struct Case
    {
        const char* file;
        const char* parameters;
        const char* folder;
        qint32 expectedShow;
    };
    // With parameters or a folder, the 10 passes for a document and becomes 0 for a program,
    // whatever the letter case of its extension or further dots in its name. The last row shows
    // which rule goes first: a program without either gets 1, not 0.
    const Case cases[] = {
        {"notes.txt", "/p", "", 10},
        {"notes.txt", "", "C:\\Temp", 10},
        {"PollHost2.1.exe", "/regserver", "", 0},
        {"setup.Exe", "", "C:\\Temp", 0},
        {"setup.exe", "", "", 1},
    };
    for (const Case& c : cases) {
        testsupport::FakeShellOpener shell;
        EXPECT_TRUE(mdlShell::ShellExecuteFile(QLatin1String(c.file), 10, QLatin1String(c.parameters),
                                               QLatin1String(c.folder), QStringLiteral("open"), 0));
        ASSERT_EQ(shell.requests.size(), 1);
        EXPECT_EQ(shell.requests.first().showCommand, c.expectedShow) << c.file << " " << c.parameters;
        EXPECT_EQ(shell.requests.first().parameters, QLatin1String(c.parameters));
        EXPECT_EQ(shell.requests.first().folder, QLatin1String(c.folder));
    }
}

TEST(ShellExecuteFile, EachShellFailureRaisesItsOwnError)
{
    // Added to a shell result that has no error number of its own: 11 becomes -2147220445. Kept in
    // 64 bits here and narrowed when compared.
    constexpr qint64 base = -2147220456;
    struct Case
    {
        qint32 result;
        qint64 number;
        const char* description;
    };
    // Several results can share a number and differ in the description, such as 5 and 26, so both
    // are checked. The descriptions are compared word for word. Result 17 gets a general text
    // along with the base number.
    const Case cases[] = {
        {0, 7, "Out of memory"},
        {8, 7, "Out of memory"},
        {2, 53, "File not found"},
        {3, 76, "Path not found"},
        {5, 75, "Path/file access error"},
        {11, 11 + base, "The executable file is invalid or corrupt"},
        {26, 75, "A sharing violation occurred."},
        {27, 27 + base, "This file type does not have a valid file association."},
        {28, 286, "The file could not be opened due to time out. Please try again in a moment."},
        {29, 285,
         "The file could not be opened because the DDE transaction failed. Please try again in a moment."},
        {30, 285,
         "The file could not be opened because the target application is busy. Please try again in a "
         "moment."},
        {31, 31 + base, "No application is associated with this file type."},
        {32, 48, "The specified dynamic-link library was not found."},
        {17, 17 + base, "An error occurred occurred whilst trying to open or print the selected file."},
    };
    testsupport::FakeShellOpener shell;
    for (const Case& c : cases) {
        shell.result = c.result;
        // Created anew for each row, so an error left from the row before cannot satisfy the
        // check.
        vb::Err err;
        QString source;
        EXPECT_FALSE(mdlShell::ShellExecuteFile(QStringLiteral("help.htm"), 10, QString(), QString(),
                                                QStringLiteral("open"), 0, &err, &source));
        EXPECT_EQ(err.number, int(c.number)) << c.result;
        EXPECT_EQ(err.description, QLatin1String(c.description)) << c.result;
        EXPECT_EQ(source, QStringLiteral("test_core.GShell"));
    }
    // 32 is a failure in the table above and 33 a success here, which fixes the limit. A negative
    // result counts as success too.
    for (const qint32 success : {33, 42, -1}) {
        shell.result = success;
        vb::Err err;
        EXPECT_TRUE(mdlShell::ShellExecuteFile(QStringLiteral("help.htm"), 10, QString(), QString(),
                                               QStringLiteral("open"), 0, &err))
            << success;
        EXPECT_FALSE(err) << success;
    }
}

TEST(ShellExecuteFile, TheDesktopShellReportsAMissingFileOrFolder)
{
    ASSERT_FALSE(ShellOpenerSeam::installed());
    struct Case
    {
        QString file;
        int number;
    };
    // The two numbers tell a missing file in an existing folder from a missing folder, and match
    // those for shell results 2 and 3 above. The last row writes the path with backslashes and
    // must come to the same answer.
    const Case cases[] = {
        {testsupport::programFolder() + QStringLiteral("/missing.htm"), 53},
        {testsupport::programFolder() + QStringLiteral("/NoSuchFolder/help.htm"), 76},
        {testsupport::programFolder().replace(QLatin1Char('/'), QLatin1Char('\\')) +
             QStringLiteral("\\missing.htm"),
         53},
    };
    for (const Case& c : cases) {
        vb::Err err;
        EXPECT_FALSE(
            mdlShell::ShellExecuteFile(c.file, 10, QString(), QString(), QStringLiteral("open"), 0, &err));
        EXPECT_EQ(err.number, c.number) << c.file.toStdString();
    }
    // A verb the desktop does not know.
    const QString present =
        testsupport::writeFile(testsupport::programFolder() + QStringLiteral("/help.htm"), "<html/>");
    // The file exists this time, so the failure can only come from the verb. It is reported as
    // shell result 31, which makes the number -2147220425.
    vb::Err err;
    EXPECT_FALSE(
        mdlShell::ShellExecuteFile(present, 10, QString(), QString(), QStringLiteral("print"), 0, &err));
    EXPECT_EQ(err.number, int(31 - 2147220456LL));
}

} // namespace

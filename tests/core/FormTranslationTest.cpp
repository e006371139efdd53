// Windows designed with text ids: translated offscreen, switched to French and back through the
// kept id stores, and their fonts adapted to the locale's code page.
#include "support/TestEnvironment.h"

#include "core/clsResources.h"
#include "core/mdlResources.h"
#include "core/ui/mdlInternationalisation.h"
#include "core/ui/mdlScreenFunctions.h"
#include "platform/InProcComponent.h"
#include "platform/OrderedDictionary.h"
#include "platform/SystemLocale.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

namespace {

using platform::OrderedDictionary;
namespace screen = mdlScreenFunctions;
namespace intl = mdlInternationalisation;

// Names the widget because the stores are keyed by object name. With a parent that has no layout
// the widget is a plain child, which is enough for translation.
template <typename T> T* make(QWidget* parent, const char* name)
{
    auto* widget = new T(parent);
    widget->setObjectName(QLatin1String(name));
    if (parent && parent->layout()) parent->layout()->addWidget(widget);
    return widget;
}

// A window as the designer leaves it: ids in captions and tool tips.
struct DesignedWindow
{
    // Owns the other widgets through Qt's parent links, so the raw pointers below are valid as
    // long as this struct lives.
    QMainWindow frm;
    QLabel* lblTitle;
    QLabel* lblQuit;
    QLabel* lblWord;
    QPushButton* cmdValid;
    QTabBar* tabModes;
    QTabWidget* sstPages;
    QGroupBox* fraOptions;
    QRadioButton* optMode0;
    QRadioButton* optMode1;
    QCheckBox* chkKeep;
    QLabel* imgLogo;
    QLineEdit* txtValue;
    QComboBox* cmbList;
    QProgressBar* prgLoad;
    QWidget* uclView;
    QLabel* lblInner;
    QStatusBar* staInner;
    QMenu* mnuTools;
    QAction* mnuToolsEnglish;
    QDialog* frmChild;
    QLabel* lblChild;

    DesignedWindow()
    {
        frm.setObjectName(QStringLiteral("frmTest"));
        frm.setWindowTitle(QStringLiteral("20797"));
        auto* central = new QWidget(&frm); // an unnamed container, as layouts need
        new QVBoxLayout(central);
        frm.setCentralWidget(central);

        lblTitle = make<QLabel>(central, "lblTitle");
        lblTitle->setText(QStringLiteral("20797"));
        lblQuit = make<QLabel>(central, "lblQuit");
        lblQuit->setText(QStringLiteral("113"));
        // A word and not a number, so translation has to leave it alone.
        lblWord = make<QLabel>(central, "lblWord");
        lblWord->setText(QStringLiteral("Network"));
        cmdValid = make<QPushButton>(central, "cmdValid");
        // Text and tool tip carry different ids, so a mix-up of the two stores would show.
        cmdValid->setText(QStringLiteral("107"));
        cmdValid->setToolTip(QStringLiteral("111"));
        tabModes = make<QTabBar>(central, "tabModes");
        for (const char* id : {"1", "3", "119"})
            tabModes->addTab(QLatin1String(id));
        // Index 1 is the second tab. Its store key is "tabModes2", as the tabs of a strip are
        // counted from 1.
        tabModes->setTabToolTip(1, QStringLiteral("108"));
        sstPages = make<QTabWidget>(central, "sstPages");
        sstPages->addTab(new QWidget, QStringLiteral("107"));
        // A page with a plain word between two with ids. Pages are counted from 0, and skipping
        // this one must not shift the next, which stays "sstPages2".
        sstPages->addTab(new QWidget, QStringLiteral("Fixed"));
        sstPages->addTab(new QWidget, QStringLiteral("113"));
        fraOptions = make<QGroupBox>(central, "fraOptions");
        // Without a layout here, make would leave the option buttons unplaced in the frame.
        new QVBoxLayout(fraOptions);
        fraOptions->setTitle(QStringLiteral("9000"));
        // A control array: two option buttons of one name.
        optMode0 = make<QRadioButton>(fraOptions, "optMode");
        optMode0->setText(QStringLiteral("1"));
        optMode1 = make<QRadioButton>(fraOptions, "optMode");
        // With the name already taken, this button gets the key "optMode(1)".
        optMode1->setText(QStringLiteral("3"));
        chkKeep = make<QCheckBox>(central, "chkKeep");
        chkKeep->setText(QStringLiteral("119"));
        imgLogo = make<QLabel>(central, "imgLogo");
        // A label with a picture has no caption to store, so its tool tip is all there is to
        // translate.
        QPixmap logo(8, 8);
        logo.fill(Qt::red);
        imgLogo->setPixmap(logo);
        imgLogo->setToolTip(QStringLiteral("113"));
        txtValue = make<QLineEdit>(central, "txtValue");
        // Looks like an id but is a value the user could have typed, so it must stay as it is. The
        // same holds for the combo box entry.
        txtValue->setText(QStringLiteral("107"));
        cmbList = make<QComboBox>(central, "cmbList");
        cmbList->addItem(QStringLiteral("107"));
        prgLoad = make<QProgressBar>(central, "prgLoad");

        uclView = make<QWidget>(central, "uclView");
        new QVBoxLayout(uclView);
        // Marks the widget as a unit of its own: translating the window passes over what is
        // inside, and TranslateControls has to be called for it.
        screen::SetCompositeControl(uclView);
        lblInner = make<QLabel>(uclView, "lblInner");
        lblInner->setText(QStringLiteral("107"));
        staInner = make<QStatusBar>(uclView, "staInner");
        staInner->showMessage(QStringLiteral("113"));
        staInner->setToolTip(QStringLiteral("108"));

        mnuTools = frm.menuBar()->addMenu(QStringLiteral("113"));
        mnuTools->setObjectName(QStringLiteral("mnuTools"));
        frm.menuBar()->setObjectName(QStringLiteral("mnuBar"));
        // Menu entries are actions and not widgets, so they get their names here instead of
        // through make.
        mnuToolsEnglish = mnuTools->addAction(QStringLiteral("1"));
        mnuToolsEnglish->setObjectName(QStringLiteral("mnuToolsEnglish"));
        frm.statusBar()->setObjectName(QStringLiteral("staMain"));
        // Stays as designed, unlike the message of the status bar inside the composite control,
        // which is translated with that control.
        frm.statusBar()->showMessage(QStringLiteral("107"));

        // Another window owned by this one: it translates itself.
        frmChild = new QDialog(&frm);
        // As a child of the window in Qt's object tree, this dialog would turn up in a plain
        // search for children. Its label must stay untranslated.
        frmChild->setObjectName(QStringLiteral("frmChild"));
        lblChild = make<QLabel>(frmChild, "lblChild");
        lblChild->setText(QStringLiteral("107"));
    }
};

// Loads the French module beside the language in use, so that expected French texts come from the
// module itself and not from the code being tested.
class FormTranslationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mdlResources::ResetState();
        ASSERT_TRUE(testsupport::registerLanguageModules());
        std::unique_ptr<platform::ComObject> object =
            platform::InProcComponent::CreateObject(mdlResources::ProgIDFor(1036));
        // Takes over ownership from the base pointer. An object of another class gives null, and
        // the assertion below then ends the test.
        french.reset(dynamic_cast<clsResources*>(object.release()));
        ASSERT_NE(french, nullptr);
    }
    void TearDown() override { mdlResources::ResetState(); }

    QString fr(qint32 id) const { return french->GetResString(id); }

    std::unique_ptr<clsResources> french;
};

// What the window shows, control by control, with the id each one was designed with.
struct Shown
{
    const char* what;
    // Takes the window as an argument, so the table can be built without one and read again after
    // each change of language.
    std::function<QString(DesignedWindow&)> read;
    qint32 id; // 0: a designed word or id that stays as designed
    QString designed;
};

// A row with an id leaves the designed text empty, as its expected text is looked up. A row with
// id 0 is expected to show the designed text in both languages.
std::vector<Shown> shownTexts()
{
    return {
        {"window caption", [](DesignedWindow& w) { return w.frm.windowTitle(); }, 20797, {}},
        {"label", [](DesignedWindow& w) { return w.lblQuit->text(); }, 113, {}},
        {"word label", [](DesignedWindow& w) { return w.lblWord->text(); }, 0, QStringLiteral("Network")},
        {"button", [](DesignedWindow& w) { return w.cmdValid->text(); }, 107, {}},
        {"button tool tip", [](DesignedWindow& w) { return w.cmdValid->toolTip(); }, 111, {}},
        {"tab 1", [](DesignedWindow& w) { return w.tabModes->tabText(0); }, 1, {}},
        {"tab 2", [](DesignedWindow& w) { return w.tabModes->tabText(1); }, 3, {}},
        {"tab 3", [](DesignedWindow& w) { return w.tabModes->tabText(2); }, 119, {}},
        {"tab 2 tool tip", [](DesignedWindow& w) { return w.tabModes->tabToolTip(1); }, 108, {}},
        {"tab 1 tool tip", [](DesignedWindow& w) { return w.tabModes->tabToolTip(0); }, 0, QString()},
        {"page 0", [](DesignedWindow& w) { return w.sstPages->tabText(0); }, 107, {}},
        {"page 1", [](DesignedWindow& w) { return w.sstPages->tabText(1); }, 0, QStringLiteral("Fixed")},
        {"page 2", [](DesignedWindow& w) { return w.sstPages->tabText(2); }, 113, {}},
        {"frame", [](DesignedWindow& w) { return w.fraOptions->title(); }, 9000, {}},
        {"option 0", [](DesignedWindow& w) { return w.optMode0->text(); }, 1, {}},
        {"option 1", [](DesignedWindow& w) { return w.optMode1->text(); }, 3, {}},
        {"check box", [](DesignedWindow& w) { return w.chkKeep->text(); }, 119, {}},
        {"picture tool tip", [](DesignedWindow& w) { return w.imgLogo->toolTip(); }, 113, {}},
        {"menu", [](DesignedWindow& w) { return w.mnuTools->title(); }, 113, {}},
        {"menu entry", [](DesignedWindow& w) { return w.mnuToolsEnglish->text(); }, 1, {}},
        {"text box", [](DesignedWindow& w) { return w.txtValue->text(); }, 0, QStringLiteral("107")},
        {"combo box", [](DesignedWindow& w) { return w.cmbList->itemText(0); }, 0, QStringLiteral("107")},
        {"window's status bar", [](DesignedWindow& w) { return w.frm.statusBar()->currentMessage(); }, 0,
         QStringLiteral("107")},
        {"composite control's label", [](DesignedWindow& w) { return w.lblInner->text(); }, 0,
         QStringLiteral("107")},
        {"another window's label", [](DesignedWindow& w) { return w.lblChild->text(); }, 0,
         QStringLiteral("107")},
    };
}

TEST_F(FormTranslationTest, WindowShowsEnglishThenFrenchThenEnglishAgain)
{
    DesignedWindow w;
    // Filled by the first translation and kept for the whole test: once a text has replaced an id
    // on screen, the stores are where the id can be found again.
    OrderedDictionary captions;
    OrderedDictionary toolTips;
    vb::Err err;
    ASSERT_TRUE(screen::TranslateForm(&w.frm, captions, toolTips, &err)) << err.description.toStdString();

    // For id 107 this expects "OK" in English and "Valider" in French; for id 0 the designed text.
    // The English texts are looked up in the language in use, so the English check is valid only
    // while that is English.
    const auto check = [&](bool inFrench, const char* phase) {
        for (const Shown& s : shownTexts()) {
            const QString expected = s.id == 0  ? s.designed
                                     : inFrench ? fr(s.id)
                                                : mdlResources::GetResString(s.id);
            EXPECT_EQ(s.read(w), expected) << phase << ": " << s.what;
        }
    };
    check(false, "English");
    // Fixed texts beside the lookups: if both sides of a lookup went wrong in the same way, these
    // would still fail.
    EXPECT_EQ(w.lblTitle->text(), QStringLiteral("Orvalis Monitor"));
    EXPECT_EQ(w.cmdValid->text(), QStringLiteral("OK"));
    EXPECT_EQ(w.cmdValid->toolTip(), QStringLiteral("Save"));

    // The order matters. RetranslateForm puts the ids from the stores back on the controls, and
    // TranslateForm can then look them up in the new language; texts already translated are no ids
    // and could not be looked up.
    const auto switchTo = [&](qint32 language) {
        mdlResources::lngLanguageID = language;
        screen::RetranslateForm(&w.frm, captions, toolTips);
        EXPECT_EQ(w.cmdValid->text(), QStringLiteral("107")) << "the designed id is back";
        EXPECT_EQ(w.tabModes->tabToolTip(1), QStringLiteral("108"));
        EXPECT_EQ(w.optMode1->text(), QStringLiteral("3"));
        // The second pass collects into stores of its own, because TranslateForm empties the ones
        // it is given before filling them.
        OrderedDictionary throwAwayCaptions;
        OrderedDictionary throwAwayToolTips;
        EXPECT_TRUE(screen::TranslateForm(&w.frm, throwAwayCaptions, throwAwayToolTips));
    };
    switchTo(1036);
    check(true, "French");
    EXPECT_EQ(w.cmdValid->text(), QStringLiteral("Valider"));
    EXPECT_EQ(w.optMode0->text(), QStringLiteral("Concentrateur"));
    EXPECT_EQ(w.optMode1->text(), QStringLiteral("Module final"));
    EXPECT_EQ(w.chkKeep->text(), QStringLiteral("Non affectés"));

    switchTo(1033);
    check(false, "English again");
    // Still the id and not "Valider" or "OK", so the window can change language any number of
    // times.
    EXPECT_EQ(captions.value(QStringLiteral("cmdValid")), QVariant(QStringLiteral("107")))
        << "stores unchanged";
}

TEST_F(FormTranslationTest, StoresKeepTheDesignedIds)
{
    DesignedWindow w;
    OrderedDictionary captions;
    OrderedDictionary toolTips;
    // Left over from an earlier use. It is missing from the expected keys, so TranslateForm has to
    // clear the store first.
    captions.Add(QStringLiteral("stale"), 1);
    ASSERT_TRUE(screen::TranslateForm(&w.frm, captions, toolTips));

    // The window's caption is stored as "Form". A tab strip has an entry of its own with an empty
    // value, followed by one for each tab; "sstPages1" is absent because "Fixed" is no id.
    const QList<std::pair<const char*, const char*>> expectedCaptions = {
        {"Form", "20797"},        {"lblTitle", "20797"}, {"lblQuit", "113"},   {"cmdValid", "107"},
        {"tabModes", ""},         {"tabModes1", "1"},    {"tabModes2", "3"},   {"tabModes3", "119"},
        {"sstPages", ""},         {"sstPages0", "107"},  {"sstPages2", "113"}, {"fraOptions", "9000"},
        {"optMode", "1"},         {"optMode(1)", "3"},   {"chkKeep", "119"},   {"mnuTools", "113"},
        {"mnuToolsEnglish", "1"},
    };
    // Both key lists are sorted, so this compares which keys are there; that "Form" comes first is
    // checked separately.
    QStringList captionKeys = captions.Keys();
    captionKeys.sort();
    QStringList expectedKeys;
    for (const auto& [key, value] : expectedCaptions) {
        expectedKeys << QLatin1String(key);
        EXPECT_EQ(captions.value(QLatin1String(key)), QVariant(QLatin1String(value))) << key;
    }
    expectedKeys.sort();
    EXPECT_EQ(captionKeys, expectedKeys) << "words, text boxes, pictures and other windows are not stored";
    EXPECT_EQ(captions.Keys().first(), QStringLiteral("Form"));

    // Compared unsorted: tool tips are stored in the order the controls were created. The tab
    // strip is listed even with an empty tool tip.
    EXPECT_EQ(toolTips.Keys(), (QStringList{QStringLiteral("cmdValid"), QStringLiteral("tabModes"),
                                            QStringLiteral("tabModes2"), QStringLiteral("imgLogo")}));
    EXPECT_EQ(toolTips.value(QStringLiteral("cmdValid")), QVariant(QStringLiteral("111")));
    EXPECT_EQ(toolTips.value(QStringLiteral("tabModes")), QVariant(QString()));
    EXPECT_EQ(toolTips.value(QStringLiteral("tabModes2")), QVariant(QStringLiteral("108")));
    EXPECT_EQ(toolTips.value(QStringLiteral("imgLogo")), QVariant(QStringLiteral("113")));
}

TEST_F(FormTranslationTest, WindowCaptionThatIsNoIdGetsTheMarker)
{
    // A window's caption is treated more strictly than a label's, where a plain word just stays.
    // The store still receives the caption as designed.
    for (const char* caption : {"", "Parameters"}) {
        QWidget frm;
        frm.setWindowTitle(QLatin1String(caption));
        OrderedDictionary captions;
        OrderedDictionary toolTips;
        ASSERT_TRUE(screen::TranslateForm(&frm, captions, toolTips));
        EXPECT_EQ(frm.windowTitle(), QStringLiteral("##########")) << caption;
        EXPECT_EQ(captions.value(QStringLiteral("Form")), QVariant(QLatin1String(caption)));
    }
}

TEST_F(FormTranslationTest, FirstValueUnderAKeyWinsAndTheControlIsTranslatedAllTheSame)
{
    QWidget frm;
    // The first tab's key is the strip's name plus 1, "tabX1", which is also the name of the label
    // below.
    auto* strip = make<QTabBar>(&frm, "tabX");
    strip->addTab(QStringLiteral("1"));
    auto* label = make<QLabel>(&frm, "tabX1"); // the same key as the strip's first tab
    label->setText(QStringLiteral("113"));
    OrderedDictionary captions;
    OrderedDictionary toolTips;
    ASSERT_TRUE(screen::TranslateForm(&frm, captions, toolTips));
    // The strip was created first, so its "1" holds the key and the label's "113" is not stored.
    // Putting the ids back from this store could therefore not bring back 113.
    EXPECT_EQ(captions.value(QStringLiteral("tabX1")), QVariant(QStringLiteral("1")));
    EXPECT_EQ(label->text(), QStringLiteral("Quit"));
    EXPECT_EQ(strip->tabText(0), QStringLiteral("Concentrator"));
}

TEST_F(FormTranslationTest, OversizedIdIsStoredButLeftAsIs)
{
    QWidget frm;
    auto* label = make<QLabel>(&frm, "lblBig");
    // All digits, so it is taken for an id and stored, but it exceeds 2147483647, the largest
    // 32-bit value. For a control the failure stays local: the text is kept and the call succeeds.
    label->setText(QStringLiteral("99999999999"));
    OrderedDictionary captions;
    OrderedDictionary toolTips;
    ASSERT_TRUE(screen::TranslateForm(&frm, captions, toolTips));
    EXPECT_EQ(label->text(), QStringLiteral("99999999999"));
    EXPECT_TRUE(captions.Exists(QStringLiteral("lblBig")));

    frm.setWindowTitle(QStringLiteral("99999999999"));
    vb::Err err;
    EXPECT_FALSE(screen::TranslateForm(&frm, captions, toolTips, &err))
        << "the window's own caption reaches the caller";
    // Error 6 is an overflow, raised when the caption is turned into a number.
    EXPECT_EQ(err.number, 6);
}

TEST_F(FormTranslationTest, CompositeControlTranslatesItsOwnControlsAndStatusBar)
{
    DesignedWindow w;
    OrderedDictionary captions;
    OrderedDictionary toolTips;
    // Starts at the composite control, which is how its inner controls get translated at all. It
    // leaves out the window caption, so no "Form" key is stored.
    screen::TranslateControls(w.uclView, captions, toolTips);
    EXPECT_EQ(w.lblInner->text(), QStringLiteral("OK"));
    EXPECT_EQ(w.staInner->currentMessage(), QStringLiteral("Quit"));
    EXPECT_EQ(w.staInner->toolTip(), QStringLiteral("Cancel"));
    EXPECT_EQ(captions.Keys(), (QStringList{QStringLiteral("lblInner"), QStringLiteral("staInner")}));
    EXPECT_EQ(toolTips.Keys(), QStringList{QStringLiteral("staInner")});
    EXPECT_EQ(w.frm.windowTitle(), QStringLiteral("20797")) << "no window caption";

    // The same order as for a window: set the language, put the ids back, then translate into
    // stores of their own.
    mdlResources::lngLanguageID = 1036;
    screen::RetranslateForm(w.uclView, captions, toolTips);
    EXPECT_EQ(w.staInner->currentMessage(), QStringLiteral("113"));
    EXPECT_EQ(w.staInner->toolTip(), QStringLiteral("108"));
    OrderedDictionary throwAwayCaptions;
    OrderedDictionary throwAwayToolTips;
    screen::TranslateControls(w.uclView, throwAwayCaptions, throwAwayToolTips);
    EXPECT_EQ(w.lblInner->text(), QStringLiteral("Valider"));
    EXPECT_EQ(w.staInner->currentMessage(), QStringLiteral("Quitter"));
    EXPECT_EQ(w.staInner->toolTip(), QStringLiteral("Annuler"));
}

TEST_F(FormTranslationTest, ControlsAreTheNamedPartsOfTheWindowInCreationOrder)
{
    DesignedWindow w;
    const QStringList keys = screen::ControlKeys(&w.frm);
    // The last name is the one Qt gives the tab bar inside a QTabWidget. Having a name is thus not
    // enough to be listed; the others belong to the composite control or to the child dialog.
    for (const char* absent : {"lblInner", "staInner", "frmChild", "lblChild", "qt_tabwidget_tabbar"})
        EXPECT_FALSE(keys.contains(QLatin1String(absent))) << absent;
    EXPECT_TRUE(keys.indexOf(QStringLiteral("lblTitle")) < keys.indexOf(QStringLiteral("cmdValid")));
    // Buttons of one name follow each other, the first under the bare name and the next with its
    // index.
    EXPECT_TRUE(keys.indexOf(QStringLiteral("optMode")) + 1 == keys.indexOf(QStringLiteral("optMode(1)")));
    EXPECT_TRUE(keys.contains(QStringLiteral("mnuToolsEnglish")));
    // The composite control itself is listed, although the controls inside it are not.
    EXPECT_TRUE(keys.contains(QStringLiteral("uclView")));
}

// Fonts.

TEST_F(FormTranslationTest, EastAsianCodePageGivesItsFontToEveryTranslatableControl)
{
    DesignedWindow w;
    // The controls that keep their font have none of their own: they take the window's.
    w.frm.setFont(QFont(QStringLiteral("DejaVu Sans Mono"), 10));
    QFont small = w.lblQuit->font();
    // Below the 9 points an East Asian page asks for, whereas the check box gets 12, above it. One
    // size must change and the other must not.
    small.setPointSizeF(8);
    w.lblQuit->setFont(small);
    QFont large = w.chkKeep->font();
    large.setPointSizeF(12);
    w.chkKeep->setFont(large);

    // Has to come before TranslateForm, which reads the locale's code page while it sets the
    // fonts. This locale gives 936, hence charset 134 below.
    platform::pinLocale(QStringLiteral("zh_CN"));
    OrderedDictionary captions;
    OrderedDictionary toolTips;
    ASSERT_TRUE(screen::TranslateForm(&w.frm, captions, toolTips));

    // The element type is spelled out because the pointers are of different classes. The text box
    // and the picture are included: their font changes although they have no caption to translate.
    for (QWidget* control : std::initializer_list<QWidget*>{w.lblQuit, w.cmdValid, w.tabModes, w.fraOptions,
                                                            w.chkKeep, w.txtValue, w.imgLogo}) {
        // The charset is kept as a property on the widget, set beside its font.
        EXPECT_EQ(control->property(intl::kFontCharsetProperty).toInt(), 134)
            << control->objectName().toStdString();
        EXPECT_EQ(control->font().family(), QString::fromUtf16(u"\u5B8B\u4F53"))
            << control->objectName().toStdString();
        EXPECT_GE(control->font().pointSizeF(), 9.0);
    }
    EXPECT_EQ(w.lblQuit->font().pointSizeF(), 9.0) << "raised to 9 points";
    EXPECT_EQ(w.chkKeep->font().pointSizeF(), 12.0) << "larger sizes stay";
    for (QWidget* keeper :
         std::initializer_list<QWidget*>{w.uclView, w.lblInner, w.prgLoad, w.frm.menuBar()}) {
        EXPECT_EQ(keeper->font().family(), QStringLiteral("DejaVu Sans Mono"))
            << keeper->objectName().toStdString();
        // The missing property shows that these were passed over, and not given a font that
        // happens to look the same.
        EXPECT_FALSE(keeper->property(intl::kFontCharsetProperty).isValid());
    }
    // The window's own face is left to the font mapper, which gives the windows' designed face.
    EXPECT_EQ(w.frm.font().family(), QApplication::font().family());
}

TEST_F(FormTranslationTest, WesternCodePageClearsTheFaceAndKeepsTheSize)
{
    DesignedWindow w;
    // A face other than the application's, so that clearing it can be seen, and a size below 9, so
    // that raising it would be seen too.
    QFont designed(QStringLiteral("DejaVu Serif"), 8);
    w.lblQuit->setFont(designed);
    OrderedDictionary captions;
    OrderedDictionary toolTips;
    ASSERT_TRUE(screen::TranslateForm(&w.frm, captions, toolTips));
    EXPECT_EQ(w.lblQuit->property(intl::kFontCharsetProperty).toInt(), 0);
    // The face is left to the font mapper: the designed one, not the face the label had.
    EXPECT_EQ(w.lblQuit->font().family(), QApplication::font().family());
    // Makes sure the check above can't pass merely because the designed face and the application's
    // are the same.
    EXPECT_NE(w.lblQuit->font().family(), designed.family());
    // The rise to 9 points belongs to the East Asian pages; elsewhere 8 stays 8.
    EXPECT_EQ(w.lblQuit->font().pointSizeF(), 8.0);
}

TEST(FontTable, EachCodePageGivesItsRow)
{
    struct Row
    {
        qint32 codePage;
        qint16 charset;
        QString face;
        // The size expected when the font starts out with 8 points.
        double sizeFrom8;
    };
    // The four East Asian pages name a face and raise 8 points to 9. The others clear the face and
    // keep the size. Pages without a charset of their own, such as 874, 1258 and 0, get charset 1.
    const Row rows[] = {
        {932, 128, QString::fromUtf16(u"\uFF2D\uFF33\u0020\uFF30\u30B4\u30B7\u30C3\u30AF"), 9},
        {936, 134, QString::fromUtf16(u"\u5B8B\u4F53"), 9},
        {949, 129, QString::fromUtf16(u"\uAD74\uB9BC"), 9},
        {950, 136, QString::fromUtf16(u"\u65B0\u7D30\u660E\u9AD4"), 9},
        {1250, 238, QString(), 8},
        {1251, 204, QString(), 8},
        {1252, 0, QString(), 8},
        {1253, 161, QString(), 8},
        {1254, 162, QString(), 8},
        {1255, 177, QString(), 8},
        {1256, 178, QString(), 8},
        {1257, 186, QString(), 8},
        {874, 1, QString(), 8},
        {1258, 1, QString(), 8},
        {0, 1, QString(), 8},
    };
    for (const Row& row : rows) {
        QFont font(QStringLiteral("DejaVu Sans"), 8);
        // No row expects -1, so a charset that was never written makes the check fail.
        qint16 charset = -1;
        intl::SetFontForCodePage(font, charset, row.codePage);
        EXPECT_EQ(charset, row.charset) << row.codePage;
        EXPECT_EQ(font.family(), row.face) << row.codePage;
        EXPECT_EQ(font.pointSizeF(), row.sizeFrom8) << row.codePage;
    }
}

TEST(AnsiCodePage, LocaleIdsGiveTheirCodePages)
{
    // Several locales can share a page: 1033, 1036 and 2057 all give 1252, and both 1028 and 3076
    // give 950.
    const std::pair<qint32, qint32> rows[] = {
        {1033, 1252}, {1036, 1252}, {2057, 1252}, {1041, 932},  {2052, 936},  {1042, 949},
        {1028, 950},  {3076, 950},  {1029, 1250}, {1045, 1250}, {1049, 1251}, {1032, 1253},
        {1055, 1254}, {1037, 1255}, {1025, 1256}, {1063, 1257}, {1054, 874},  {1066, 1258},
    };
    for (const auto& [lcid, codePage] : rows) {
        // New for each row, so an error from one locale can't be taken for one of the next.
        vb::Err err;
        EXPECT_EQ(intl::GetAnsiCodePage(lcid, &err), codePage) << lcid;
        EXPECT_FALSE(err.isSet());
    }
    vb::Err err;
    // An unknown locale gives 0 together with error 13. As 0 is no real code page, a caller that
    // passes no Err can still notice the failure.
    EXPECT_EQ(intl::GetAnsiCodePage(9999, &err), 0);
    EXPECT_EQ(err.number, 13) << "no answer for a locale the system does not know";
}

TEST(AnsiCodePage, CurrentLocaleIsTheThreadLocale)
{
    // The environment starts out in US English; the pins below change the locale for the calls
    // after them.
    EXPECT_EQ(intl::GetThreadLocale(), 1033);
    EXPECT_EQ(intl::GetAnsiCodePage(intl::GetThreadLocale()), 1252);
    platform::pinLocale(QStringLiteral("ja_JP"));
    EXPECT_EQ(intl::GetThreadLocale(), 1041);
    EXPECT_EQ(intl::GetAnsiCodePage(intl::GetThreadLocale()), 932);
    // No id of its own is given for this locale, so the general value 0x0400 comes back.
    // GetAnsiCodePage has to accept that value as well and answer with the page of the pinned
    // locale.
    platform::pinLocale(QStringLiteral("sw_KE"));
    EXPECT_EQ(intl::GetThreadLocale(), 0x0400) << "the user's default locale";
    EXPECT_EQ(intl::GetAnsiCodePage(0x0400), platform::ansiCodePage());
}

TEST(StripAtNull, CutsAtTheFirstNul)
{
    // A QString may hold NUL characters in its middle, so they don't end it by themselves. The cut
    // is at the first one, and the "9" behind it is dropped with the rest.
    EXPECT_EQ(intl::StripAtNull(QStringLiteral("1252") + QChar(0) + QStringLiteral("9") + QChar(0)),
              QStringLiteral("1252"));
    EXPECT_EQ(intl::StripAtNull(QStringLiteral("936")), QStringLiteral("936"));
    // With the NUL in front nothing is left, while a text without one, as above, comes back whole.
    EXPECT_EQ(intl::StripAtNull(QString(QChar(0)) + QStringLiteral("x")), QString());
    EXPECT_EQ(intl::StripAtNull(QString()), QString());
}

} // namespace

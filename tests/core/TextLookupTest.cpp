// The text lookup over the built language modules: the language chosen by the setting, the
// binding by ProgID and its replacement, placeholders, the failure message, and the button
// pictures loaded from the module's icons.
#include "support/TestEnvironment.h"

#include "core/clsResources.h"
#include "core/colErreurs.h"
#include "core/mdlMain.h"
#include "core/mdlRegistryFunctions.h"
#include "core/mdlResources.h"
#include "core/ui/clsImageList.h"
#include "core/ui/mdlButtonImages.h"
#include "platform/ControlErrors.h"
#include "platform/InProcComponent.h"
#include "platform/SystemLocale.h"
#include "platform/Vb.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Toolbar.h"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QPixmap>

#include <gtest/gtest.h>

namespace {

const QString kEnglish2020 = QStringLiteral("Invalid radio address!");
const QString kFrench2020 = QStringLiteral("Adresse radio invalide !");
const QString kMessageStart = QStringLiteral("Error ");
const QString kMessageMiddle =
    QStringLiteral(" in procedure ResourcesObject of Module mdlResources\r\nResourceName : ");

// The ASSERT_TRUE in this helper returns from the helper only. A setting that cannot be saved is
// recorded as a failure, but the calling test goes on with the language it had.
void setLanguageSetting(const QString& value)
{
    ASSERT_TRUE(
        mdlRegistryFunctions::SaveSetting(QStringLiteral("LanguageID"), value, QStringLiteral("Settings")));
}

// Passes true to RegisterServer, which takes the module's registration away. Later attempts to
// create its object then fail with 429, which is how the tests provoke the failure message.
void unregister(const QString& module)
{
    vb::Err err;
    ASSERT_TRUE(platform::InProcComponent::RegisterServer(module, true, &err))
        << err.description.toStdString();
}

// Gives a yes or no, not a count: 0 only when the module exports DllCanUnloadNow and it answers
// S_OK, and 1 in all other cases, including an entry point that cannot be resolved. Two live
// objects would also give 1.
int liveObjects(const QString& module)
{
    auto canUnload = reinterpret_cast<platform::DllCanUnloadNowFunction>(
        platform::InProcComponent::ResolveEntryPoint(module, "DllCanUnloadNow"));
    return canUnload && canUnload() == platform::InProcComponent::S_OK ? 0 : 1;
}

class TextLookupTest : public ::testing::Test
{
protected:
    // The language id and the held object are global, so they are reset before the modules are
    // registered; otherwise a test could start with the language of the one before. A failed
    // assertion here keeps the test body from running.
    void SetUp() override
    {
        mdlResources::ResetState();
        ASSERT_TRUE(testsupport::registerLanguageModules());
    }
    // The picture list and the two seams are global as well and outlast a test. Passing nullptr
    // matters most for the progress seam, since the recorder a test installs is a local of its
    // body and must not be called by a later InitImagesList.
    void TearDown() override
    {
        mdlResources::ResetState();
        mdlButtonImages::ButtonImageList().Clear();
        ButtonImagesSeam::install(nullptr);
        ButtonImagesProgressSeam::install(nullptr);
    }
    // The one prompt a failed creation shows, checked and cleared.
    void expectFailureMessage(int number, const QString& description, const QString& progID)
    {
        // This is a reference to the prompt service's own list, so it may be read only until the
        // clear() below. The clearing lets the next call again expect exactly one prompt, and a
        // second prompt for the same failure breaks the size check.
        const QList<testsupport::ShownPrompt>& shown = testsupport::prompts().shown();
        ASSERT_EQ(shown.size(), 1);
        // With 429 the text starts "Error 429 (ActiveX component can't create object) in procedure
        // ResourcesObject". With an empty progID it ends right after "ResourceName : ".
        EXPECT_EQ(shown.first().text, kMessageStart + QString::number(number) + QStringLiteral(" (") +
                                          description + QLatin1Char(')') + kMessageMiddle + progID);
        EXPECT_EQ(shown.first().style, platform::vbOKOnly);
        EXPECT_EQ(shown.first().title, mdlMain::GetAppTitle());
        testsupport::prompts().clear();
    }
};

TEST_F(TextLookupTest, NoSettingMeansEnglish)
{
    // An id of 0 means the language is not yet known. This has to be checked before the first
    // GetResString, because that lookup settles the id, here to 1033 since no setting is stored.
    EXPECT_EQ(mdlResources::lngLanguageID, 0);
    EXPECT_EQ(mdlResources::GetResString(2020), kEnglish2020);
    EXPECT_EQ(mdlResources::lngLanguageID, 1033);
    ASSERT_NE(mdlResources::ResourcesObject(), nullptr);
    EXPECT_EQ(mdlResources::ResourcesObject()->LanguageID(), 1033);
    EXPECT_EQ(mdlResources::GetResString(121), QStringLiteral("Unassigned"));
    // An id the bound module does not have gives ten number signs, not an empty text. An empty
    // text is what a lookup gives when there is no object at all.
    EXPECT_EQ(mdlResources::GetResString(239), QStringLiteral("##########")) << "a French-only id";
}

TEST_F(TextLookupTest, Setting1036MeansFrench)
{
    // Saved before the first lookup, because the setting is read only while lngLanguageID is still
    // 0.
    setLanguageSetting(QStringLiteral("1036"));
    EXPECT_EQ(mdlResources::GetResString(2020), kFrench2020);
    EXPECT_EQ(mdlResources::lngLanguageID, 1036);
    EXPECT_EQ(mdlResources::ResourcesObject()->LanguageID(), 1036);
}

TEST_F(TextLookupTest, SettingIsReadOnlyWhileTheLanguageIsUnknown)
{
    EXPECT_EQ(mdlResources::GetResString(2020), kEnglish2020);
    // By now lngLanguageID is 1033, so the new setting is ignored until the id goes back to 0, as
    // ResetState makes it.
    setLanguageSetting(QStringLiteral("1036"));
    EXPECT_EQ(mdlResources::GetResString(2020), kEnglish2020) << "the setting was read once";
}

TEST_F(TextLookupTest, ProgIDsAreBuiltFromTheVersion)
{
    // The version 4.5.3 goes into the name without its dots, as 453. A language with no module,
    // and the unknown language 0, give an empty ProgID, which the creation then fails on.
    EXPECT_EQ(mdlResources::ProgIDFor(1033), QStringLiteral("ZRMEnglish453.clsResourcesEnglish"));
    EXPECT_EQ(mdlResources::ProgIDFor(1036), QStringLiteral("ZRMFrench453.clsResourcesFrench"));
    EXPECT_EQ(mdlResources::ProgIDFor(1031), QString());
    EXPECT_EQ(mdlResources::ProgIDFor(0), QString());
}

TEST_F(TextLookupTest, PlaceholdersAreFilled)
{
    struct Row
    {
        const char* what;
        qint32 id;
        QStringList names;
        // Paired with names by position. It may be shorter than names, which ends the replacements
        // early, or longer, in which case the surplus is ignored.
        QVariantList values;
        QString expected;
    };
    const QString text20847 =
        QStringLiteral("The IP Port given (%Data%) is too big. Cut %SmallData% will be used.");
    // Text 2025 is taken from the module and the expected text made from it with QString::replace,
    // which changes each occurrence and respects letter case, so the lookup has to do the same.
    const QString text2025 = mdlResources::GetResString(2025);
    QString everyInvalid = text2025;
    everyInvalid.replace(QStringLiteral("invalid"), QStringLiteral("<X>"));
    // Pairs are applied in order, each to the result so far: "%Data%" becomes "%X%", and the next
    // pair turns that into "done". A missing or Null value stops the work and leaves later tokens
    // as they stand. An empty name is passed over but still uses up its value, so in that row
    // "%Data%" gets 1 and not "x". Id 999999 has no text, and its ten number signs are open to
    // replacement too.
    const Row rows[] = {
        {"one token",
         20852,
         {QStringLiteral("%ipText%")},
         {QStringLiteral("10.1.1")},
         QStringLiteral(
             "The IP Address: 10.1.1 is incorrect and cannot be formatted. Using 127.000.000.001 until "
             "corrected.")},
        {"two numbers",
         20847,
         {QStringLiteral("%Data%"), QStringLiteral("%SmallData%")},
         {70000, 65535},
         QStringLiteral("The IP Port given (70000) is too big. Cut 65535 will be used.")},
        {"fewer values than names",
         20847,
         {QStringLiteral("%Data%"), QStringLiteral("%SmallData%")},
         {70000},
         QStringLiteral("The IP Port given (70000) is too big. Cut %SmallData% will be used.")},
        {"no names", 20847, {}, {70000}, text20847},
        {"a name found at every place",
         2025,
         {QStringLiteral("invalid")},
         {QStringLiteral("<X>")},
         everyInvalid},
        {"a name not in the text", 20847, {QStringLiteral("%ipText%")}, {QStringLiteral("x")}, text20847},
        {"letter case matters", 20847, {QStringLiteral("%data%")}, {QStringLiteral("x")}, text20847},
        {"an empty name matches nothing",
         20847,
         {QString(), QStringLiteral("%Data%")},
         {QStringLiteral("x"), 1},
         QStringLiteral("The IP Port given (1) is too big. Cut %SmallData% will be used.")},
        {"a Null value ends the replacements",
         20847,
         {QStringLiteral("%Data%"), QStringLiteral("%SmallData%")},
         {QStringLiteral("5"), vb::Null()},
         QStringLiteral("The IP Port given (5) is too big. Cut %SmallData% will be used.")},
        {"each replacement works on the one before",
         20847,
         {QStringLiteral("%Data%"), QStringLiteral("%X%")},
         {QStringLiteral("%X%"), QStringLiteral("done")},
         QStringLiteral("The IP Port given (done) is too big. Cut %SmallData% will be used.")},
        {"a token of the marker text",
         999999,
         {QStringLiteral("#")},
         {QStringLiteral("-")},
         QStringLiteral("----------")},
    };
    for (const Row& row : rows)
        EXPECT_EQ(mdlResources::GetResString(row.id, row.names, row.values), row.expected) << row.what;
}

TEST_F(TextLookupTest, ValuesTakeTheRegionalFormat)
{
    // Only the locale is changed and the language stays English. The number 1.5 therefore turns
    // into "1,5" inside an English sentence: the regional format decides the decimal sign, not the
    // language of the text.
    platform::pinLocale(QStringLiteral("fr_FR"));
    EXPECT_EQ(mdlResources::GetResString(20852, {QStringLiteral("%ipText%")}, {1.5}),
              QStringLiteral(
                  "The IP Address: 1,5 is incorrect and cannot be formatted. Using 127.000.000.001 until "
                  "corrected."));
}

TEST_F(TextLookupTest, ReplacementsStopWhereTheSixteenBitCounterOverflows)
{
    // 32768 names fit the counter (0 to 32767); the next one is never reached.
    QStringList names(32769, QStringLiteral("%none%"));
    // The filler name "%none%" does not occur in text 20847, so only the last two names, set
    // below, could change it.
    QVariantList values(32769, QStringLiteral("x"));
    // Index 32767 is the largest signed 16-bit value, so this name is still handled and "%Data%"
    // becomes "x". Stepping on to 32768 overflows and ends the loop, and the replacements made up
    // to then are kept.
    names[32767] = QStringLiteral("%Data%");
    names[32768] = QStringLiteral("%SmallData%");
    EXPECT_EQ(mdlResources::GetResString(20847, names, values),
              QStringLiteral("The IP Port given (x) is too big. Cut %SmallData% will be used."));
}

TEST_F(TextLookupTest, SwitchingTheLanguageReplacesTheObject)
{
    const QString english = testsupport::englishModulePath();
    const QString french = testsupport::frenchModulePath();
    EXPECT_EQ(mdlResources::GetResString(2020), kEnglish2020);
    // Kept only to compare addresses. The switch below releases this object, so the pointer must
    // not be followed after that.
    const clsResources* englishObject = mdlResources::ResourcesObject();
    EXPECT_EQ(liveObjects(english), 1);

    // Setting the id is enough to switch. The next lookup finds that the held object has another
    // language and binds the module for the new id.
    mdlResources::lngLanguageID = 1036;
    EXPECT_EQ(mdlResources::GetResString(2020), kFrench2020);
    EXPECT_NE(mdlResources::ResourcesObject(), englishObject);
    EXPECT_EQ(liveObjects(english), 0) << "the English object is released";
    EXPECT_EQ(liveObjects(french), 1);

    // Going back creates an English object anew, as only one object is held at a time: the French
    // module then reports no live object and the English one does.
    mdlResources::lngLanguageID = 1033;
    EXPECT_EQ(mdlResources::GetResString(2020), kEnglish2020);
    EXPECT_EQ(mdlResources::ResourcesObject()->LanguageID(), 1033);
    EXPECT_EQ(liveObjects(french), 0);
    EXPECT_EQ(liveObjects(english), 1);
}

TEST_F(TextLookupTest, UnregisteredModuleShowsTheMessageAtEveryLookup)
{
    unregister(testsupport::englishModulePath());
    // The answer is queued before the lookup, since the prompt comes up inside GetResString.
    testsupport::prompts().answerMsgBox(platform::vbOK);
    EXPECT_EQ(mdlResources::GetResString(2020), QString());
    expectFailureMessage(429, QStringLiteral("ActiveX component can't create object"),
                         QStringLiteral("ZRMEnglish453.clsResourcesEnglish"));
    // The failure is not remembered. This second lookup tries to create the object again and
    // prompts again, so it needs an answer of its own.
    testsupport::prompts().answerMsgBox(platform::vbOK);
    EXPECT_EQ(mdlResources::GetResString(2020, {QStringLiteral("x")}, {1}), QString());
    expectFailureMessage(429, QStringLiteral("ActiveX component can't create object"),
                         QStringLiteral("ZRMEnglish453.clsResourcesEnglish"));
    // The id was settled before the creation failed and is kept, so later lookups do not go back
    // to the setting.
    EXPECT_EQ(mdlResources::lngLanguageID, 1033);
}

TEST_F(TextLookupTest, NonNumericSettingIsReadAgainAtTheNextLookup)
{
    setLanguageSetting(QStringLiteral("French"));
    testsupport::prompts().answerMsgBox(platform::vbOK);
    EXPECT_EQ(mdlResources::GetResString(2020), QString());
    // The setting fails to convert to a number before any ProgID is worked out, so the message
    // carries 13 and ends with an empty resource name.
    expectFailureMessage(13, QStringLiteral("Type mismatch"), QString());
    // Still 0, that is unknown, which is why the corrected setting below takes effect without a
    // reset.
    EXPECT_EQ(mdlResources::lngLanguageID, 0);

    setLanguageSetting(QStringLiteral("1036"));
    EXPECT_EQ(mdlResources::GetResString(2020), kFrench2020);
    EXPECT_EQ(mdlResources::lngLanguageID, 1036);
}

TEST_F(TextLookupTest, LanguageWithoutModuleHasAnEmptyProgID)
{
    // 1031 is a valid number, so the conversion succeeds and the failure comes later: ProgIDFor
    // gives an empty name and the creation fails with 429, not 13.
    setLanguageSetting(QStringLiteral("1031"));
    testsupport::prompts().answerMsgBox(platform::vbOK);
    EXPECT_EQ(mdlResources::GetResString(2020), QString());
    expectFailureMessage(429, QStringLiteral("ActiveX component can't create object"), QString());
    EXPECT_EQ(mdlResources::lngLanguageID, 1031) << "a number is kept";
}

TEST_F(TextLookupTest, FailedSwitchKeepsTheObjectHeld)
{
    EXPECT_EQ(mdlResources::GetResString(2020), kEnglish2020);
    const clsResources* held = mdlResources::ResourcesObject();
    unregister(testsupport::frenchModulePath());

    mdlResources::lngLanguageID = 1036;
    testsupport::prompts().answerMsgBox(platform::vbOK);
    // The caller gets null for the language that cannot be bound, not the English object, although
    // that one is still held.
    EXPECT_EQ(mdlResources::ResourcesObject(), nullptr);
    expectFailureMessage(429, QStringLiteral("ActiveX component can't create object"),
                         QStringLiteral("ZRMFrench453.clsResourcesFrench"));
    EXPECT_EQ(mdlResources::lngLanguageID, 1036);

    // The held object matches this id again, so it is handed out as it is. No answer is queued
    // here because no creation is attempted.
    mdlResources::lngLanguageID = 1033;
    EXPECT_EQ(mdlResources::ResourcesObject(), held) << "no new object, no message";
    EXPECT_EQ(liveObjects(testsupport::englishModulePath()), 1);
}

// The button pictures.

class ButtonImagesTest : public TextLookupTest
{
protected:
    void SetUp() override
    {
        // The base set-up runs first, as it registers the modules the icons come from. The folder
        // must exist because InitImagesList writes its temporary icon file there.
        TextLookupTest::SetUp();
        ASSERT_TRUE(QDir().mkpath(mdlMain::GetInstallFolder()));
    }
    QString tempFile() const { return mdlMain::GetInstallFolder() + QStringLiteral("/FicTempo.ico"); }
};

// Stands in for the progress display. Start, Init and End are kept as texts in the order they
// arrive, while the single steps are only counted, so the expected list stays at three entries for
// 21 icons.
class RecordingProgress : public ButtonImagesProgress
{
public:
    bool StartTreatment(const QString& name) override
    {
        calls << QStringLiteral("Start ") + name;
        return true;
    }
    void InitPrgBar(qint32 steps, bool showStop) override
    {
        // The flag is formatted as a number, so 21 steps without a stop button read "Init 21 0".
        calls << QStringLiteral("Init %1 %2").arg(steps).arg(showStop);
    }
    void IncTreatment() override { ++steps; }
    void EndTreatment() override { calls << QStringLiteral("End"); }
    QStringList calls;
    int steps = 0;
};

TEST_F(ButtonImagesTest, PicturesAreNothingUntilTheListIsFilled)
{
    // Before the list is filled, a key it will hold later and an empty key both give null, and
    // neither raises a prompt.
    EXPECT_EQ(mdlResources::GetResPicture(QStringLiteral("SAVE")), nullptr);
    EXPECT_EQ(mdlResources::GetResPicture(QString()), nullptr);
}

TEST_F(ButtonImagesTest, ListHoldsTheTwentyOneIconsInOrderForEitherLanguage)
{
    // The second pass fills a list that already holds the English pictures. Since the count is 21
    // again with no error recorded, a new filling replaces the old pictures and does not collide
    // with their keys.
    for (const qint32 language : {1033, 1036}) {
        mdlResources::lngLanguageID = language;
        colErreurs errors;
        ASSERT_TRUE(mdlButtonImages::InitImagesList(errors, QStringLiteral("frmParameters"))) << language;
        EXPECT_EQ(errors.Count(), 0);
        EXPECT_FALSE(QFile::exists(tempFile())) << "the temporary file is deleted";

        const clsImageList& list = mdlButtonImages::ButtonImageList();
        EXPECT_EQ(list.Keys(), mdlButtonImages::ButtonImageNames());
        ASSERT_EQ(list.Count(), 21);
        EXPECT_EQ(list.Keys().first(), QStringLiteral("ADDCONFIGFLOWMETER"));
        EXPECT_EQ(list.Keys().last(), QStringLiteral("IMPORTEXPORT"));
        for (const QString& name : list.Keys()) {
            const auto picture = mdlResources::GetResPicture(name);
            ASSERT_NE(picture, nullptr) << name.toStdString();
            // Three of the icons are 48 by 48 and the other 18 are 45 by 46. Checking the exact
            // size shows that the pictures are kept at their own size and not scaled to a common
            // one.
            const QSize expected = name == QLatin1String("SAVE") || name == QLatin1String("EXECUTERSTAT") ||
                                           name == QLatin1String("IMPORTEXPORT")
                                       ? QSize(48, 48)
                                       : QSize(45, 46);
            EXPECT_EQ(picture->size(), expected) << name.toStdString();
        }
        // Icons the buttons never ask for are not in the list; keys compare without letter case.
        EXPECT_EQ(mdlResources::GetResPicture(QStringLiteral("ADDCON")), nullptr);
        EXPECT_EQ(mdlResources::GetResPicture(QStringLiteral("NOSUCHKEY")), nullptr);
        EXPECT_NE(mdlResources::GetResPicture(QStringLiteral("save")), nullptr);
    }
}

// One list: the image list control that toolbars show is the one GetResPicture reads.
TEST_F(ButtonImagesTest, ButtonImagesAreTheImageListControlsPictures)
{
    colErreurs errors;
    ASSERT_TRUE(mdlButtonImages::InitImagesList(errors, QStringLiteral("frmParameters")));
    clsImageList& images = mdlButtonImages::ButtonImageList();
    const platform::ImageList& list = images.List();
    EXPECT_EQ(list.Keys(), mdlButtonImages::ButtonImageNames());
    // Compares pointers, so both ways must reach the same picture and not an equal copy. The
    // lower-cased key shows that the control ignores letter case too.
    for (const QString& name : mdlButtonImages::ButtonImageNames())
        EXPECT_EQ(list.Picture(name.toLower()), mdlResources::GetResPicture(name)) << name.toStdString();
    EXPECT_EQ(list.Picture(16), mdlResources::GetResPicture(QStringLiteral("SAVE")));

    vb::Err err;
    // "Save" differs from the held "SAVE" in letter case only, so it counts as a duplicate: Add
    // returns false, puts the number in err and leaves the 21 pictures alone.
    EXPECT_FALSE(images.Add(QStringLiteral("Save"), QPixmap(4, 4), &err));
    EXPECT_EQ(err.number, vb::errKeyNotUnique);
    EXPECT_EQ(images.Count(), 21);

    platform::Toolbar toolbar;
    // The list is attached before the button is added, because the button names its picture by a
    // key into that list.
    toolbar.setImageList(&images.List());
    platform::ToolbarButton* save = toolbar.AddButton(
        0, QStringLiteral("cmdSave"), QString(), platform::ButtonStyle::tbrDefault, QStringLiteral("SAVE"));
    ASSERT_NE(save, nullptr);
    // The icon hands out a pixmap of its own, so the pixels are compared and not the pointers.
    // SAVE is 48 by 48, so asking for that size involves no scaling.
    EXPECT_EQ(save->Action()->icon().pixmap(QSize(48, 48)).toImage(),
              mdlResources::GetResPicture(QStringLiteral("SAVE"))->toImage());
}

TEST_F(ButtonImagesTest, ProgressShowsTheLoadingWhenADisplayIsInstalled)
{
    RecordingProgress progress;
    // Installed before the loading starts; TearDown takes it out again.
    ButtonImagesProgressSeam::install(&progress);
    colErreurs errors;
    ASSERT_TRUE(mdlButtonImages::InitImagesList(errors, QStringLiteral("frmParameters")));
    EXPECT_EQ(progress.calls, (QStringList{QStringLiteral("Start Initialize button images"),
                                           QStringLiteral("Init 21 0"), QStringLiteral("End")}));
    EXPECT_EQ(progress.steps, 21);
}

TEST_F(ButtonImagesTest, FileThatCannotBeWrittenFailsWithARecord)
{
    // Removes the folder SetUp made. The module is still registered, so the icon is found and the
    // failure comes from writing the temporary file, recorded as 75.
    ASSERT_TRUE(QDir(mdlMain::GetInstallFolder()).removeRecursively());
    colErreurs errors;
    EXPECT_FALSE(mdlButtonImages::InitImagesList(errors, QStringLiteral("frmParameters")));
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(errors.Item(1)->lNumErreur(), 75);
    // The record's module is the name the caller passed in, while its function is always the one
    // that failed.
    EXPECT_EQ(errors.Item(1)->szModule(), QStringLiteral("frmParameters"));
    EXPECT_EQ(errors.Item(1)->szFonction(), QStringLiteral("InitImagesList"));
    EXPECT_EQ(mdlResources::GetResPicture(QStringLiteral("SAVE")), nullptr);
}

TEST_F(ButtonImagesTest, MissingLanguageModuleFailsWithARecord)
{
    unregister(testsupport::englishModulePath());
    testsupport::prompts().answerMsgBox(platform::vbOK); // the lookup's own message
    colErreurs errors;
    EXPECT_FALSE(mdlButtonImages::InitImagesList(errors, QStringLiteral("frmParameters")));
    ASSERT_EQ(errors.Count(), 1);
    // Two reports come from one cause: the lookup prompts about the object it could not create,
    // and InitImagesList, left without an object, records 91.
    EXPECT_EQ(errors.Item(1)->lNumErreur(), 91);
    EXPECT_EQ(errors.Item(1)->szFonction(), QStringLiteral("InitImagesList"));
    EXPECT_TRUE(testsupport::prompts().messages().last().endsWith(
        QStringLiteral("ResourceName : ZRMEnglish453.clsResourcesEnglish")));
}

} // namespace

/*
 * Checks the keyed controls the way program code and a user work with them: image list, toolbar,
 * tab strip, image combo and tabbed dialog. In the first four, positions count from 1, keys ignore
 * letter case, 0 as a position to add at means the end, and a refused addition changes nothing.
 * The tabbed dialog counts its tabs from 0. Image lists are filled with solid colours and handed
 * to the controls, so the colour at the centre of a painted button tells which picture was used.
 */
#include "ControlPictures.h"
#include "platform/ControlErrors.h"
#include "platform/ui/ImageCombo.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TabbedDialog.h"
#include "platform/ui/Toolbar.h"
#include "support/TestEnvironment.h"

#include <QAction>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using platform::ButtonStyle;
using platform::ImageList;

namespace {

// Three colours far apart, compared exactly; they must stay different from each other, since the
// tests tell the picture lists apart by them.
const QColor kRed(220, 0, 0);
const QColor kBlue(0, 0, 220);
const QColor kGreen(0, 160, 0);

QPixmap solid(const QColor& colour, int size = 24)
{
    QPixmap picture(size, size);
    picture.fill(colour);
    return picture;
}

// A list with one solid picture a key.
void fill(ImageList& list, const QStringList& keys, const QColor& colour)
{
    // ASSERT_TRUE needs a function returning void and leaves this function alone; the calling test
    // goes on after a failure here.
    for (const QString& key : keys)
        ASSERT_TRUE(list.Add(key, solid(colour)));
}

// The area must be in the image's own coordinates. The toolbar stands at the window's top left
// corner, so the places of its buttons fit a picture of the window.
QColor centreOf(const QImage& image, const QRect& area)
{
    return image.pixelColor(area.center());
}

} // namespace

// --- Image list ---

TEST(ImageList, PicturesUnderKeysWithoutLetterCaseAndByPosition)
{
    ImageList list;
    ASSERT_TRUE(list.Add(QStringLiteral("COMOK"), solid(kGreen)));
    ASSERT_TRUE(list.Add(QStringLiteral("COMNOK"), solid(kRed)));
    ASSERT_TRUE(list.Add(QString(), solid(kBlue)));
    // Position 1 puts the picture in front, so the three added before move along: COMOK is at 2
    // from here on.
    ASSERT_TRUE(list.Add(QStringLiteral("APPLY"), solid(kBlue, 48), 1));
    EXPECT_EQ(list.Keys(), (QStringList{"APPLY", "COMOK", "COMNOK", ""}));
    EXPECT_EQ(list.Count(), 4);
    ASSERT_NE(list.Picture(QStringLiteral("comok")), nullptr);
    EXPECT_EQ(list.Picture(QStringLiteral("comok")), list.Picture(2)) << "one picture, two ways to it";
    EXPECT_EQ(list.Picture(QStringLiteral("Missing")), nullptr);
    EXPECT_EQ(list.Picture(QString()), nullptr) << "an empty key finds nothing, not the unkeyed picture";
    // 0 and 5 are the nearest positions outside 1 to 4.
    EXPECT_EQ(list.Picture(0), nullptr);
    EXPECT_EQ(list.Picture(5), nullptr);
    // "First" goes by position, not by time of adding: APPLY came last but stands in front, so its
    // 48 pixels count, not the 24 of COMOK. A size set explicitly takes over from it.
    EXPECT_EQ(list.ImageSize(), QSize(48, 48)) << "the first picture's size";
    list.setImageSize(QSize(16, 16));
    EXPECT_EQ(list.ImageSize(), QSize(16, 16));
}

TEST(ImageList, DuplicateKeyOrBadPositionAddsNothing)
{
    struct Case
    {
        const char* key;
        int before;
        int error;
    };
    // The position must be that of a picture already there, or 0 for the end. With two pictures, 3
    // is refused although it is just one past the last.
    const Case cases[] = {{"COMOK", 0, vb::errKeyNotUnique},
                          {"comok", 0, vb::errKeyNotUnique},
                          {"NEW", 3, vb::errIndexOutOfBounds},
                          {"NEW", -1, vb::errIndexOutOfBounds}};
    for (const Case& c : cases) {
        ImageList list;
        fill(list, {QStringLiteral("COMOK"), QStringLiteral("COMNOK")}, kRed);
        vb::Err err;
        EXPECT_FALSE(list.Add(QString::fromLatin1(c.key), solid(kBlue), c.before, &err)) << c.key;
        EXPECT_EQ(err.number, c.error) << c.key;
        EXPECT_EQ(list.Keys(), (QStringList{"COMOK", "COMNOK"})) << c.key;
        // The key still shows the red picture, so a refused duplicate has not replaced the one
        // already stored.
        EXPECT_EQ(list.Shown(QStringLiteral("COMOK")).toImage().pixelColor(0, 0), kRed) << c.key;
    }
}

// Picture() returns what was stored and Shown() what is to be drawn, with the back colour under
// the transparent parts. Setting the back colour must not alter the stored picture, or a second
// colour could not be applied to it.
TEST(ImageList, BackColourShowsThroughTransparentParts)
{
    QPixmap dot(8, 8);
    dot.fill(Qt::transparent);
    {
        QPainter painter(&dot);
        painter.fillRect(0, 0, 4, 8, kBlue);
    }
    ImageList list;
    ASSERT_TRUE(list.Add(QStringLiteral("DOT"), dot));
    EXPECT_EQ(list.Shown(QStringLiteral("DOT")).toImage().pixelColor(6, 4).alpha(), 0) << "no back colour";
    QSignalSpy changed(&list, &ImageList::changed);
    // The colour number has red in its lowest byte and green in the next: 65535 is 255 + 255 * 256
    // with nothing for blue, hence the yellow expected below.
    list.setBackColor(65535);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(list.BackColor(), 65535u);
    const QImage shown = list.Shown(QStringLiteral("DOT")).toImage();
    EXPECT_EQ(shown.pixelColor(6, 4), QColor(255, 255, 0));
    EXPECT_EQ(shown.pixelColor(1, 4), kBlue);
    EXPECT_EQ(list.Picture(QStringLiteral("DOT"))->toImage().pixelColor(6, 4).alpha(), 0)
        << "the stored picture is untouched";
}

// --- Toolbar ---

namespace {

// A null image marks a separator. Both separator rows have the empty key, so an empty key must not
// count as a duplicate.
struct ButtonRow
{
    const char* key;
    const char* image; // nullptr: a separator
    const char* toolTip;
};

// The shape of a toolbar built in code: buttons and separators, each button with its tool tip.
const ButtonRow kHubButtons[] = {
    {"cmdNewNodarra", "ADDNQZ", "New Nodarra"},
    {"cmdDelNodarra", "DELNQZ", "Delete a Nodarra"},
    {"", nullptr, nullptr},
    {"cmdProperties", "PROP_NQZ", "Display properties"},
    {"", nullptr, nullptr},
    {"cmdClearNQZTable", "CLEARTABLE", "Clear Nodarra Table"},
    {"cmdReadNQZParams", "READPARAM", "Read Nodarra Params"},
};

// Clears before it fills, so it can be called again on the same toolbar; without that the second
// call would meet its own keys as duplicates.
void build(platform::Toolbar& toolbar)
{
    toolbar.ClearButtons();
    for (const ButtonRow& row : kHubButtons) {
        const bool separator = !row.image;
        // The picture travels as a QVariant because a button can name it by key or by position;
        // separators pass an empty one.
        platform::ToolbarButton* button =
            toolbar.AddButton(0, QString::fromLatin1(row.key), QString(),
                              separator ? ButtonStyle::tbrSeparator : ButtonStyle::tbrDefault,
                              separator ? QVariant() : QVariant(QString::fromLatin1(row.image)));
        ASSERT_NE(button, nullptr) << row.key;
        if (!separator) button->setToolTipText(QString::fromLatin1(row.toolTip));
    }
}

// The keys come in the order of the rows, which is also their order in the filled lists. A picture
// added afterwards therefore stands at the number of these keys plus one.
QStringList imageKeys()
{
    QStringList keys;
    for (const ButtonRow& row : kHubButtons)
        if (row.image) keys << QString::fromLatin1(row.image);
    return keys;
}

// A window with a toolbar and its two picture lists, red for normal and blue for disabled, but
// without buttons: a test adds those with build() or by itself. Members are destroyed in reverse
// order, so the window and the toolbar it owns go before the two lists.
struct ToolbarWorld
{
    ImageList normal;
    ImageList disabled;
    QWidget window;
    platform::Toolbar* toolbar = new platform::Toolbar(&window);
    ToolbarWorld()
    {
        fill(normal, imageKeys(), kRed);
        fill(disabled, imageKeys(), kBlue);
        toolbar->setImageList(&normal);
        toolbar->setDisabledImageList(&disabled);
        window.resize(400, 60);
    }
    // The rectangle is that of the widget QToolBar made for the action. It has a meaning once the
    // window has been shown and laid out, and it has to be read again after buttons are hidden or
    // shown.
    QRect placeOf(const QString& key) const
    {
        return toolbar->widgetForAction(toolbar->Button(key)->Action())->geometry();
    }
};

} // namespace

// The toolbar keeps its own list of buttons beside the actions QToolBar holds. The test compares
// the two place by place, so that a rebuild that forgot to remove old actions or added them in
// another order would be seen.
TEST(Toolbar, RebuiltTwiceHoldsEachButtonOnceInOrder)
{
    ToolbarWorld world;
    build(*world.toolbar);
    build(*world.toolbar);
    const int rows = int(std::size(kHubButtons));
    // Stops the test on a wrong number, since the loop uses its index in both lists.
    ASSERT_EQ(world.toolbar->ButtonCount(), rows);
    ASSERT_EQ(world.toolbar->actions().size(), rows) << "no action left over from the first build";
    for (int i = 0; i < rows; ++i) {
        const platform::ToolbarButton* button = world.toolbar->Button(i + 1);
        EXPECT_EQ(button->Key(), QString::fromLatin1(kHubButtons[i].key)) << i;
        EXPECT_EQ(button->Index(), i + 1);
        EXPECT_EQ(world.toolbar->actions().at(i), button->Action()) << "shown in the same order";
        EXPECT_TRUE(button->Enabled());
        EXPECT_TRUE(button->Visible());
        EXPECT_TRUE(button->Caption().isEmpty());
        EXPECT_EQ(button->Style() == ButtonStyle::tbrSeparator, kHubButtons[i].image == nullptr);
        EXPECT_EQ(button->Action()->isSeparator(), kHubButtons[i].image == nullptr);
        const QString toolTip =
            kHubButtons[i].image ? QString::fromLatin1(kHubButtons[i].toolTip) : QString();
        EXPECT_EQ(button->ToolTipText(), toolTip);
    }
    // cmdProperties is the fourth row because the separator before it counts as a button.
    EXPECT_EQ(world.toolbar->Button(QStringLiteral("CMDPROPERTIES")), world.toolbar->Button(4));
    EXPECT_EQ(world.toolbar->Button(QStringLiteral("cmdNoSuchButton")), nullptr);
    EXPECT_EQ(world.toolbar->Button(0), nullptr);
    EXPECT_EQ(world.toolbar->Button(rows + 1), nullptr);
    controlpictures::saved(world.window, QStringLiteral("toolbar"));
}

TEST(Toolbar, DuplicateKeyOrBadPositionAddsNoButton)
{
    ToolbarWorld world;
    build(*world.toolbar);
    struct Case
    {
        const char* key;
        int before;
        int error;
    };
    // Two spellings of a key already in use, and a position far past the end.
    const Case cases[] = {{"cmdProperties", 0, vb::errKeyNotUnique},
                          {"CMDPROPERTIES", 0, vb::errKeyNotUnique},
                          {"cmdNew", 99, vb::errIndexOutOfBounds}};
    for (const Case& c : cases) {
        vb::Err err;
        EXPECT_EQ(world.toolbar->AddButton(c.before, QString::fromLatin1(c.key), QString(),
                                           ButtonStyle::tbrDefault, QStringLiteral("READPARAM"), &err),
                  nullptr);
        EXPECT_EQ(err.number, c.error) << c.key;
    }
    // Both counts are checked, as a refusal that came too late could leave an action without a
    // button.
    EXPECT_EQ(world.toolbar->ButtonCount(), int(std::size(kHubButtons)));
    EXPECT_EQ(world.toolbar->actions().size(), int(std::size(kHubButtons)));
    // A button put in front moves the others along.
    ASSERT_NE(world.toolbar->AddButton(1, QStringLiteral("cmdFirst"), QString(), ButtonStyle::tbrDefault,
                                       QStringLiteral("ADDNQZ")),
              nullptr);
    EXPECT_EQ(world.toolbar->Button(1)->Key(), QStringLiteral("cmdFirst"));
    EXPECT_EQ(world.toolbar->actions().first(), world.toolbar->Button(1)->Action());
    // The index is worked out from the present order: the former first button is now the second.
    EXPECT_EQ(world.toolbar->Button(QStringLiteral("cmdNewNodarra"))->Index(), 2);
}

// The lists hold the same keys in different colours, so the centre of a button shows which list
// its picture came from. Exchanging the disabled list later must reach the buttons already there
// without building them again.
TEST(Toolbar, DisabledButtonShowsThePictureOfTheDisabledList)
{
    ToolbarWorld world;
    build(*world.toolbar);
    world.toolbar->Button(QStringLiteral("cmdDelNodarra"))->setEnabled(false);
    const QImage shown = controlpictures::saved(world.window, QStringLiteral("toolbar-disabled"));
    EXPECT_EQ(centreOf(shown, world.placeOf(QStringLiteral("cmdNewNodarra"))), kRed);
    EXPECT_EQ(centreOf(shown, world.placeOf(QStringLiteral("cmdDelNodarra"))), kBlue);

    // Without a picture of its own in the disabled list the style greys the normal one.
    ImageList partial;
    // This list knows a single key. The disabled delete button finds nothing in it and must show
    // neither red nor the blue of the list just replaced.
    fill(partial, {QStringLiteral("ADDNQZ")}, kGreen);
    world.toolbar->setDisabledImageList(&partial);
    const QImage greyed = controlpictures::shown(world.window);
    const QColor centre = centreOf(greyed, world.placeOf(QStringLiteral("cmdDelNodarra")));
    EXPECT_NE(centre, kRed);
    EXPECT_NE(centre, kBlue);
    world.toolbar->Button(QStringLiteral("cmdNewNodarra"))->setEnabled(false);
    // For this button the new list has a picture, so it is drawn as it is, green and not greyed.
    EXPECT_EQ(centreOf(controlpictures::shown(world.window), world.placeOf(QStringLiteral("cmdNewNodarra"))),
              kGreen);
}

TEST(Toolbar, HiddenButtonTakesNoPlace)
{
    ToolbarWorld world;
    build(*world.toolbar);
    // Showing the window lays the toolbar out; the places and the width read below would mean
    // nothing before that.
    controlpictures::shown(world.window);
    const QRect propertiesBefore = world.placeOf(QStringLiteral("cmdProperties"));
    const QRect deleteBefore = world.placeOf(QStringLiteral("cmdDelNodarra"));
    const int widthBefore = world.toolbar->sizeHint().width();
    world.toolbar->Button(QStringLiteral("cmdDelNodarra"))->setVisible(false);
    // Hiding does not renumber: with the second button hidden, position 3 is still the separator.
    world.toolbar->Button(3)->setVisible(false); // the separator after it
    controlpictures::saved(world.window, QStringLiteral("toolbar-hidden"));
    EXPECT_FALSE(world.toolbar->Button(QStringLiteral("cmdDelNodarra"))->Visible());
    // The button and the separator behind it are both gone, so the next one starts exactly where
    // the hidden button started.
    EXPECT_EQ(world.placeOf(QStringLiteral("cmdProperties")).left(), deleteBefore.left())
        << "the next button takes the hidden one's place";
    // The width has to shrink by more than the button alone, because the separator gives up its
    // room too.
    EXPECT_LT(world.toolbar->sizeHint().width(), widthBefore - deleteBefore.width());
    EXPECT_LT(world.placeOf(QStringLiteral("cmdProperties")).left(), propertiesBefore.left());
}

// The enabled flag belongs to the button and can be changed while it is hidden. The action is
// compared with it once the button is visible again, when the setting made in the meantime must
// have reached it.
TEST(Toolbar, AHiddenButtonKeepsItsEnabledFlag)
{
    ToolbarWorld world;
    build(*world.toolbar);
    platform::ToolbarButton* button = world.toolbar->Button(QStringLiteral("cmdDelNodarra"));
    button->setVisible(false);
    EXPECT_TRUE(button->Enabled()) << "hiding does not disable";
    button->setEnabled(false);
    EXPECT_FALSE(button->Enabled());
    button->setEnabled(true);
    EXPECT_TRUE(button->Enabled());
    button->setEnabled(false);
    button->setVisible(true);
    EXPECT_FALSE(button->Enabled()) << "shown again, as it was set while hidden";
    EXPECT_FALSE(button->Action()->isEnabled());
    button->setEnabled(true);
    EXPECT_TRUE(button->Action()->isEnabled());
}

TEST(Toolbar, ClickOnAnEnabledButtonRaisesButtonClickWithIt)
{
    ToolbarWorld world;
    build(*world.toolbar);
    controlpictures::shown(world.window);
    QStringList clicked;
    QObject::connect(world.toolbar, &platform::Toolbar::ButtonClick,
                     [&clicked](platform::ToolbarButton* button) { clicked << button->Key(); });
    // Clicks the real tool button with the mouse instead of triggering the action, so a disabled
    // button is tested the way a user meets it.
    auto press = [&world](const QString& key) {
        QTest::mouseClick(world.toolbar->widgetForAction(world.toolbar->Button(key)->Action()),
                          Qt::LeftButton);
    };
    press(QStringLiteral("cmdReadNQZParams"));
    // The press on the disabled button stands between two that work, so the list below would show
    // a stray click in its middle.
    world.toolbar->Button(QStringLiteral("cmdProperties"))->setEnabled(false);
    press(QStringLiteral("cmdProperties"));
    press(QStringLiteral("cmdNewNodarra"));
    EXPECT_EQ(clicked, (QStringList{"cmdReadNQZParams", "cmdNewNodarra"}));
}

TEST(Toolbar, ButtonPictureFollowsItsImageKeyOrPosition)
{
    ToolbarWorld world;
    // The picture is added to a list the toolbar already uses, and it comes after the five from
    // imageKeys(), at position 6.
    fill(world.normal, {QStringLiteral("COMOK")}, kGreen);
    auto* port = world.toolbar->AddButton(0, QStringLiteral("cmdOpenCom"), QString(), ButtonStyle::tbrDefault,
                                          QStringLiteral("READPARAM"));
    ASSERT_NE(port, nullptr);
    // build() is not called here, so this is the toolbar's one button. Its place is read once and
    // used for the pictures that follow.
    const QRect place = [&] {
        controlpictures::shown(world.window);
        return world.placeOf(QStringLiteral("cmdOpenCom"));
    }();
    EXPECT_EQ(centreOf(controlpictures::shown(world.window), place), kRed);
    port->setImage(QStringLiteral("comok"));
    EXPECT_EQ(centreOf(controlpictures::shown(world.window), place), kGreen);
    port->setImage(int(imageKeys().size()) + 1); // COMOK by its position, as designed toolbars refer to it
    EXPECT_EQ(centreOf(controlpictures::shown(world.window), place), kGreen);
    port->setImage(QStringLiteral("NOSUCHIMAGE"));
    // An unknown key clears the icon; the green picture of the setting before must not stay.
    EXPECT_TRUE(port->Action()->icon().isNull());
}

// --- Tab strip ---

TEST(TabStrip, TabsWithPositionKeyCaptionAndImage)
{
    ImageList modes;
    fill(modes, {QStringLiteral("NETWORK"), QStringLiteral("UPDATE"), QStringLiteral("TESTER")}, kGreen);
    QWidget window;
    auto* strip = new platform::TabStrip(&window);
    strip->setImageList(&modes);
    QSignalSpy clicks(strip, &platform::TabStrip::Click);
    // The second round shows that ClearTabs() frees the keys, or the same AddTab calls would be
    // refused as duplicates. The tester tab is added at 2 and then pushed to 3 by the update tab
    // put at 2; position 0 adds at the end.
    for (int rebuild = 0; rebuild < 2; ++rebuild) {
        strip->ClearTabs();
        ASSERT_TRUE(strip->AddTab(1, QStringLiteral("fraModeNetwork"), QStringLiteral("Network"),
                                  QStringLiteral("NETWORK")));
        ASSERT_TRUE(strip->AddTab(2, QStringLiteral("fraTester"), QStringLiteral("Tester"),
                                  QStringLiteral("TESTER")));
        ASSERT_TRUE(strip->AddTab(2, QStringLiteral("fraModeUpdate"), QStringLiteral("Edit"),
                                  QStringLiteral("UPDATE")));
        ASSERT_TRUE(strip->AddTab(0, QStringLiteral("fraRivlo"), QStringLiteral("Rivlo")));
    }
    // QTabBar selects the first tab added to an empty bar by itself, and that change must not come
    // out as a Click.
    EXPECT_EQ(clicks.count(), 0) << "building the tabs clicks nothing";
    ASSERT_EQ(strip->TabCount(), 4);
    const QStringList keys = {"fraModeNetwork", "fraModeUpdate", "fraTester", "fraRivlo"};
    const QStringList captions = {"Network", "Edit", "Tester", "Rivlo"};
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(strip->TabKey(i), keys.at(i - 1));
        EXPECT_EQ(strip->TabCaption(i), captions.at(i - 1));
        EXPECT_EQ(strip->TabIndex(keys.at(i - 1).toUpper()), i);
    }
    EXPECT_EQ(strip->TabImage(2), QStringLiteral("UPDATE"));
    // tabIcon() is QTabBar's own call and counts from 0, so 1 is the second tab and 3 the fourth,
    // the one added without an image.
    EXPECT_FALSE(strip->tabIcon(1).isNull());
    EXPECT_TRUE(strip->tabIcon(3).isNull()) << "a tab without an image";
    EXPECT_EQ(strip->TabIndex(QStringLiteral("fraNodarras")), 0);
    EXPECT_EQ(strip->TabKey(9), QString());

    vb::Err err;
    EXPECT_FALSE(strip->AddTab(0, QStringLiteral("FRATESTER"), QStringLiteral("again"), QString(), &err));
    EXPECT_EQ(err.number, vb::errKeyNotUnique);
    err.clear();
    // One past the last is accepted, as the first AddTab on the empty strip at position 1 shows.
    // With four tabs 5 would still do, and 6 is the first position refused.
    EXPECT_FALSE(strip->AddTab(6, QStringLiteral("fraOther"), QStringLiteral("far"), QString(), &err));
    EXPECT_EQ(err.number, vb::errIndexOutOfBounds);
    EXPECT_EQ(strip->TabCount(), 4);
    window.resize(420, 60);
    controlpictures::saved(window, QStringLiteral("tabstrip"));
}

TEST(TabStrip, SelectingATabByCodeOrByUserClicksOnce)
{
    QWidget window;
    auto* strip = new platform::TabStrip(&window);
    // The caption is the key without its first three letters, so "fraFlowMeter" is shown as
    // "FlowMeter".
    for (const char* key : {"fraConcentrateurs", "fraRepeteurs", "fraFlowMeter"})
        strip->AddTab(0, QString::fromLatin1(key), QString::fromLatin1(key).mid(3));
    window.resize(400, 50);
    controlpictures::shown(window);
    // Nothing was selected by the test; the first tab is the selected one from the start.
    EXPECT_EQ(strip->SelectedItem(), 1);
    QStringList seen;
    QObject::connect(strip, &platform::TabStrip::Click,
                     [&] { seen << strip->TabKey(strip->SelectedItem()); });
    // Selecting by code raises Click here, unlike in the image combo, where the user's choice
    // alone does.
    ASSERT_TRUE(strip->SetSelectedItem(3));
    // tabRect() counts from 0: this is the middle tab, position 2 for SelectedItem().
    QTest::mouseClick(strip, Qt::LeftButton, {}, strip->tabRect(1).center());
    EXPECT_EQ(seen, (QStringList{"fraFlowMeter", "fraRepeteurs"}));
    vb::Err err;
    // Position 0 means the end when adding, but it names no tab to select; the selection made by
    // the mouse stays.
    EXPECT_FALSE(strip->SetSelectedItem(0, &err));
    EXPECT_EQ(err.number, vb::errIndexOutOfBounds);
    EXPECT_EQ(strip->SelectedItem(), 2);
    // The selected tab clicked again: one click, the selection as it was.
    QTest::mouseClick(strip, Qt::LeftButton, {}, strip->tabRect(1).center());
    // QTabBar reports no change of tab when the current one is clicked, so a Click tied to that
    // change alone would miss this third entry.
    EXPECT_EQ(seen, (QStringList{"fraFlowMeter", "fraRepeteurs", "fraRepeteurs"}));
    EXPECT_EQ(strip->SelectedItem(), 2);
}

// --- Image combo ---

TEST(ImageCombo, ItemsAreFoundByKeyAndAnUnknownKeyFindsNothing)
{
    ImageList pictures;
    fill(pictures, {QStringLiteral("CONCENTRATEUR")}, kGreen);
    QWidget window;
    auto* combo = new platform::ImageCombo(&window);
    combo->setImageList(&pictures);
    ASSERT_TRUE(combo->AddItem(0, QStringLiteral("NO_CONCENTRATOR"), QStringLiteral("Unassigned")));
    ASSERT_TRUE(combo->AddItem(0, QStringLiteral("12#############"), QStringLiteral("North"),
                               QStringLiteral("CONCENTRATEUR")));
    ASSERT_TRUE(combo->AddItem(0, QStringLiteral("ALL_CONCENTRATORS"), QStringLiteral("All concentrators")));
    ASSERT_TRUE(combo->AddItem(0, QString(), QStringLiteral("no key")));
    // A plain QComboBox makes its first item current as soon as it has one; here nothing is
    // selected until a choice is made, and position 0 says so.
    EXPECT_EQ(combo->SelectedItem(), 0) << "adding items selects none";
    EXPECT_EQ(combo->SelectedKey(), QString());

    struct Case
    {
        const char* key;
        int position;
    };
    // A key has to match as a whole: "12" is the beginning of the second key and finds nothing.
    // The empty key gives 0 even though the fourth item was added without a key.
    const Case cases[] = {{"NO_CONCENTRATOR", 1}, {"all_concentrators", 3},
                          {"12#############", 2}, {"12", 0},
                          {"ALL_NODARRAS", 0},    {"", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(combo->ItemIndex(QString::fromLatin1(c.key)), c.position) << c.key;
    EXPECT_EQ(combo->ItemText(2), QStringLiteral("North"));
    EXPECT_EQ(combo->ItemImage(2), QStringLiteral("CONCENTRATEUR"));
    // itemIcon() belongs to QComboBox and counts from 0, so 1 is the item at position 2, the one
    // with a picture.
    EXPECT_FALSE(combo->itemIcon(1).isNull());
    EXPECT_TRUE(combo->itemIcon(0).isNull());
    EXPECT_EQ(combo->ItemKey(7), QString());

    vb::Err err;
    EXPECT_FALSE(
        combo->AddItem(0, QStringLiteral("no_concentrator"), QStringLiteral("twice"), QString(), &err));
    EXPECT_EQ(err.number, vb::errKeyNotUnique);
    EXPECT_EQ(combo->ItemCount(), 4);

    ASSERT_TRUE(combo->SetSelectedItem(combo->ItemIndex(QStringLiteral("ALL_CONCENTRATORS"))));
    EXPECT_EQ(combo->SelectedKey(), QStringLiteral("ALL_CONCENTRATORS"));
    // The new item goes in front and moves the selected one from position 3 to 4. The selection is
    // tied to the item, not to the number.
    ASSERT_TRUE(combo->AddItem(1, QStringLiteral("7##############"), QStringLiteral("South")));
    EXPECT_EQ(combo->SelectedKey(), QStringLiteral("ALL_CONCENTRATORS")) << "the selection stays on its item";
    EXPECT_EQ(combo->property(platform::ImageCombo::kProperty).toBool(), true);
    // The key is stored as the item's Qt::UserRole data, the role that QComboBox::insertItem and
    // addItem fill from their last argument; the next test adds keyed items that way.
    EXPECT_EQ(combo->itemData(0, Qt::UserRole).toString(), QStringLiteral("7##############"));
    combo->SetSelectedItem(combo->ItemIndex(QStringLiteral("12#############")));
    window.resize(240, 40);
    combo->resize(240, 40);
    controlpictures::saved(window, QStringLiteral("imagecombo"));
}

// Keys are found where their items stand after any change made through the combo box itself.
TEST(ImageCombo, KeysFollowItemsInsertedRemovedOrRekeyedOutsideAddItem)
{
    QWidget window;
    auto* combo = new platform::ImageCombo(&window);
    // Keys K1 to K40 at positions 1 to 40, so that the position and the number in the key agree
    // until the first change.
    for (int i = 1; i <= 40; ++i)
        ASSERT_TRUE(combo->AddItem(0, QStringLiteral("K%1").arg(i), QStringLiteral("item %1").arg(i)));
    EXPECT_EQ(combo->ItemIndex(QStringLiteral("k40")), 40);
    // A new first item through QComboBox itself: the answer for K1 must move from 1 to 2, so
    // positions remembered from AddItem would be wrong.
    combo->insertItem(0, QStringLiteral("front"), QStringLiteral("FRONT"));
    EXPECT_EQ(combo->ItemIndex(QStringLiteral("K1")), 2);
    EXPECT_EQ(combo->ItemIndex(QStringLiteral("front")), 1);
    // The first call removes the item just inserted, the second removes K1, which leaves K2 in
    // front.
    combo->removeItem(0);
    combo->removeItem(0);
    EXPECT_EQ(combo->ItemIndex(QStringLiteral("K1")), 0);
    EXPECT_EQ(combo->ItemIndex(QStringLiteral("K2")), 1);
    // Index 0 holds K2 at this point. Its old key must be forgotten as well as the new one found.
    combo->setItemData(0, QStringLiteral("RENAMED"), platform::ImageCombo::kKeyRole);
    EXPECT_EQ(combo->ItemIndex(QStringLiteral("K2")), 0);
    EXPECT_EQ(combo->ItemIndex(QStringLiteral("renamed")), 1);
    // Data set directly passes by the check for duplicates in AddItem, so two items can hold the
    // same key; the lookup still has to give one definite answer.
    combo->setItemData(5, QStringLiteral("renamed"), platform::ImageCombo::kKeyRole);
    EXPECT_EQ(combo->ItemIndex(QStringLiteral("RENAMED")), 1) << "the first item holding a key is found";
    combo->addItem(QStringLiteral("added"), QStringLiteral("ADDED"));
    EXPECT_EQ(combo->ItemIndex(QStringLiteral("added")), combo->ItemCount());
    vb::Err err;
    // The check in AddItem also covers keys that came in through addItem(), again without letter
    // case.
    EXPECT_FALSE(combo->AddItem(0, QStringLiteral("Added"), QStringLiteral("twice"), QString(), &err));
    EXPECT_EQ(err.number, vb::errKeyNotUnique);
    combo->ClearItems();
    // Clearing forgets the keys too, which lets K3 be added again without being refused as a
    // duplicate.
    EXPECT_EQ(combo->ItemIndex(QStringLiteral("K3")), 0);
    ASSERT_TRUE(combo->AddItem(0, QStringLiteral("K3"), QStringLiteral("again")));
    EXPECT_EQ(combo->ItemIndex(QStringLiteral("K3")), 1);
}

TEST(ImageCombo, ClickIsTheUsersChoiceOnly)
{
    QWidget window;
    auto* combo = new platform::ImageCombo(&window);
    combo->AddItem(0, QStringLiteral("A"), QStringLiteral("first"));
    combo->AddItem(0, QStringLiteral("B"), QStringLiteral("second"));
    controlpictures::shown(window);
    QSignalSpy clicks(combo, &platform::ImageCombo::Click);
    // Selecting by code changes the selection silently, so a handler of Click is not called back
    // by the program's own settings.
    combo->SetSelectedItem(1);
    EXPECT_EQ(clicks.count(), 0);
    combo->setFocus();
    // On a closed combo box the down key moves to the next item, here from the first to the
    // second, and this counts as the user's choice.
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(combo->SelectedKey(), QStringLiteral("B"));
    EXPECT_EQ(clicks.count(), 1);
}

// --- Tabbed dialog ---

namespace {

// A dialog with four tabs, 0 to 3, each page a label owned by the tab widget. The tabs fill the
// window, and it is shown at once because the mouse and keyboard tests need tabs that have been
// laid out.
struct SettingsDialog
{
    QWidget window;
    platform::TabbedDialog* tabs = new platform::TabbedDialog(&window);
    SettingsDialog()
    {
        for (const char* caption : {"General", "Port Settings", "Display", "SDP"})
            tabs->addTab(new QLabel(QString::fromLatin1(caption)), QString::fromLatin1(caption));
        window.resize(420, 200);
        tabs->resize(420, 200);
        controlpictures::shown(window);
    }
};

} // namespace

// Tab 1 lies between two tabs that are on, so each way of moving by keyboard has to step over it:
// from 0 to 2 going forward and from 2 to 0 going back.
TEST(TabbedDialog, SwitchedOffTabCannotBeSelectedByClickOrKeyboard)
{
    SettingsDialog dialog;
    platform::TabbedDialog* tabs = dialog.tabs;
    ASSERT_TRUE(tabs->SetTabEnabled(1, false));
    EXPECT_FALSE(tabs->TabEnabled(1));
    EXPECT_EQ(tabs->Tab(), 0);

    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center());
    EXPECT_EQ(tabs->Tab(), 0) << "a click on the switched-off tab";

    QTest::keyClick(tabs, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(tabs->Tab(), 2) << "the next tab that is on";
    // Shift together with Tab arrives in Qt as Key_Backtab, so that key is sent rather than
    // Key_Tab with a shift modifier.
    QTest::keyClick(tabs, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(tabs->Tab(), 0) << "back past the switched-off tab";
    tabs->tabBar()->setFocus();
    QTest::keyClick(tabs->tabBar(), Qt::Key_Right);
    EXPECT_EQ(tabs->Tab(), 2) << "the arrow keys pass it too";
    QTest::keyClick(tabs->tabBar(), Qt::Key_Left);
    EXPECT_EQ(tabs->Tab(), 0);

    vb::Err err;
    // Code is refused as well, with an error and the selection unchanged; the tab must be switched
    // on first.
    EXPECT_FALSE(tabs->SetTab(1, &err));
    EXPECT_EQ(err.number, vb::errInvalidPropertyValue);
    EXPECT_EQ(tabs->Tab(), 0);
    controlpictures::saved(dialog.window, QStringLiteral("tabbeddialog"));
}

// Switches tabs on and off in the order used to show one set of pages and then another. Two rules
// show up: switching off the selected tab moves the selection to one that is still on, and a tab
// must be on before SetTab() accepts it.
TEST(TabbedDialog, TabsSwitchedOnAndOffAsTheRunsShowTheirPages)
{
    SettingsDialog dialog;
    platform::TabbedDialog* tabs = dialog.tabs;
    QList<int> previous;
    // Click hands over the tab that was left, not the one now shown. The first entry is therefore
    // 0, the tab selected at the start, and the last is 3, left when the selection goes to tab 1.
    QObject::connect(tabs, &platform::TabbedDialog::Click, [&previous](int tab) { previous << tab; });
    // Results shown: the first three off, the last on and selected.
    for (int tab = 0; tab < 3; ++tab)
        ASSERT_TRUE(tabs->SetTabEnabled(tab, false));
    EXPECT_EQ(tabs->Tab(), 3) << "switching off the selected tab moves the selection";
    ASSERT_TRUE(tabs->SetTab(3));
    // One page asked for: tab 1 on alone.
    ASSERT_TRUE(tabs->SetTabEnabled(1, true));
    // Tab 1 was switched on just before, so there is a tab for the selection to go to when the
    // last one goes off.
    ASSERT_TRUE(tabs->SetTabEnabled(3, false));
    ASSERT_TRUE(tabs->SetTab(1));
    EXPECT_EQ(tabs->Tab(), 1);
    // The first and last entries alone are compared; the steps between them depend on which
    // neighbour is chosen while tabs 0 to 2 go off.
    EXPECT_EQ(previous.first(), 0);
    EXPECT_EQ(previous.last(), 3);
    ASSERT_TRUE(tabs->SetTabCaption(2, QStringLiteral("Affichage")));
    EXPECT_EQ(tabs->TabCaption(2), QStringLiteral("Affichage"));
    vb::Err err;
    // With four tabs counted from 0, 4 is the first number outside. Setting it is an error,
    // whereas asking about a tab that does not exist, as below, simply answers false.
    EXPECT_FALSE(tabs->SetTabEnabled(4, true, &err));
    EXPECT_EQ(err.number, vb::errInvalidPropertyValue);
    EXPECT_FALSE(tabs->TabEnabled(-1));
}

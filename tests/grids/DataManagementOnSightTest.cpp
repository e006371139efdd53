// The panels' views make their controls when they first come into sight, and the pulse meters'
// edition readers fill their fields then: what such a view shows is what a view made at once
// shows, in both languages and after a language switch; a view scrolled to takes the user's clicks
// and keys; the stored paths are read at a module's first read, and a module on none is still
// left out.
#include "DataManagementFixture.h"

#include "app/DataManagementViewsFactory.h"
#include "core/mdlResources.h"
#include "frames/FrameDescription.h"
#include "mainwindow/DataManagementOperations.h"
#include "model/clsModuleFinal.h"
#include "model/mdlFinalModules.h"
#include "platform/VbTimer.h"
#include "radio/EndModuleReader.h"
#include "radio/clsRivlo.h"
#include "support/InstalledProgramFrames.h"
#include "support/InstalledSeam.h"
#include "support/RadioFieldSupport.h"
#include "support/TestArtifacts.h"
#include "views/DeviceView.h"
#include "views/uclRivlogui.h"
#include "views/uclScroller.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>

#include <cmath>
#include <map>

namespace gridtest {
namespace {

using namespace radiotest;

constexpr qint32 kOnSightEnglish = 1033;
constexpr qint32 kOnSightFrench = 1036;

// What a view shows, control by control (kind, name, place, shown, enabled, text, tick, tip), and
// its picture.
struct ShownView
{
    QStringList controls;
    QImage picture;
};

QString ShownTextOf(QWidget* control)
{
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        return button->text() + (button->isChecked() ? QStringLiteral(" [x]") : QStringLiteral(" [ ]"));
    if (auto* label = qobject_cast<QLabel*>(control)) return label->text();
    if (auto* box = qobject_cast<QLineEdit*>(control))
        return box->text() + (box->isReadOnly() ? QStringLiteral(" (read-only)") : QString());
    if (auto* list = qobject_cast<QComboBox*>(control)) {
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items.append(list->itemText(i));
        return items.join(QLatin1Char('/')) + QStringLiteral(" = ") + list->currentText();
    }
    if (auto* status = qobject_cast<QStatusBar*>(control)) return status->currentMessage();
    return QString();
}

ShownView ShownOfView(QWidget* view)
{
    ShownView shown;
    for (QWidget* control : view->findChildren<QWidget*>()) {
        const QRect place = control->geometry();
        shown.controls.append(
            QStringLiteral("%1 %2 %3,%4 %5x%6 shown %7 enabled %8: %9 | tip %10")
                .arg(QLatin1String(control->metaObject()->className()), control->objectName())
                .arg(place.x())
                .arg(place.y())
                .arg(place.width())
                .arg(place.height())
                .arg(control->isVisible())
                .arg(control->isEnabled())
                .arg(ShownTextOf(control), control->toolTip()));
    }
    shown.picture = view->grab().toImage();
    return shown;
}

// The pulse meters' two editions.
const QString kKEPLPulses = QStringLiteral("00512A10000F"); // two inputs
const QString kNBX2Pulses = QStringLiteral("00602A100013"); // four inputs
const QString* const kEditions[] = {&kKEPLPulses, &kNBX2Pulses};

// One module of every family and of each pulse-meter edition, its readers on the demo field.
const QString* const kEveryFamily[] = {&kRivlo4,   &kKEPLPulses, &kNBX2Pulses, &kDatrix,
                                       &kPresko05, &kPresko420,  &kCalden,     &kVasko};

class OnSight : public DataManagementTest
{
protected:
    void SetUp() override
    {
        DataManagementTest::SetUp();
        frames::ForgetFrameDescriptions();
        ASSERT_TRUE(testsupport::installEditionFiles());
    }
    void TearDown() override
    {
        mdlResources::lngLanguageID = kOnSightEnglish;
        DataManagementTest::TearDown();
    }

    void PairAll()
    {
        for (const QString* address : kEveryFamily)
            Pair(*address);
        // The editions' fields start from these.
        SetOperationMode(kKEPLPulses, QStringLiteral("0000000000010101"));
        AddMeter(kKEPLPulses, QStringLiteral("B"), true, QString(), 10, 1005);
        SetOperationMode(kNBX2Pulses, QStringLiteral("0000001000000011"));
        AddMeter(kNBX2Pulses, QStringLiteral("B"), true, QString(), 150, 2000);
    }

    const clsRivlo* EditionReader(const QString& address) const
    {
        const DMObjectRef object = Object(kPulse, address);
        return object ? static_cast<const clsRivlo*>(object->LumoX().get()) : nullptr;
    }

    DeviceView* ViewAt(int panel, const QString& address) const
    {
        return qobject_cast<DeviceView*>(Widget(panel, address));
    }

    // Every panel shown in turn: what each loaded view shows, by its module's address.
    std::map<QString, ShownView> ShowEveryPanel()
    {
        std::map<QString, ShownView> shown;
        for (int panel = 0; panel < frmParametersDataManagement::kPanels; ++panel) {
            ShowPanel(panel);
            for (const QString& address : Addresses(panel))
                if (DeviceView* view = ViewAt(panel, address); view && view->isVisible())
                    shown[address] = ShownOfView(view);
        }
        return shown;
    }

    // The panels built with views made at once, in the language given, switched to the language
    // last when it differs; what every panel shows.
    std::map<QString, ShownView> MadeAtOnce(qint32 language, qint32 last)
    {
        DataManagementViewsFactory atOnce(false);
        testsupport::InstalledSeam<DataManagementViews> installed(&atOnce);
        mdlResources::lngLanguageID = language;
        EXPECT_TRUE(SwitchToDataManagement());
        SwitchLanguage(last);
        std::map<QString, ShownView> shown = ShowEveryPanel();
        DataManagementOperationsOf().UnloadDataManagement(frm.get());
        return shown;
    }

    void SwitchLanguage(qint32 language)
    {
        if (language == mdlResources::lngLanguageID) return;
        mdlResources::lngLanguageID = language;
        for (int panel = 0; panel < frmParametersDataManagement::kPanels; ++panel)
            for (const QString& address : Addresses(panel))
                if (DMView* view = ViewOf(panel, address)) view->ChangeLanguage();
    }

    uclScroller* ScrollerOf(int panel) const
    {
        return qobject_cast<uclScroller*>(panels->Scroller(panel)->Widget());
    }

    testsupport::InstalledProgramFrames programFrames;
};

TEST_F(OnSight, AViewMadeOnSightShowsWhatAViewMadeAtOnceShowsInBothLanguages)
{
    PairAll();
    const struct
    {
        qint32 built, shown;
        const char* name;
    } cases[] = {{kOnSightEnglish, kOnSightEnglish, "english"},
                 {kOnSightFrench, kOnSightFrench, "french"},
                 {kOnSightEnglish, kOnSightFrench, "english-then-french"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::map<QString, ShownView> atOnce = MadeAtOnce(c.built, c.shown);
        // An edition's reader fills its fields, their descriptions among them (the tips of the
        // boxes bound to them), in the language of their first use: after a switch, the one
        // switched to, as if built in it.
        const std::map<QString, ShownView> editionsAtOnce =
            c.built == c.shown ? atOnce : MadeAtOnce(c.shown, c.shown);
        mdlResources::lngLanguageID = c.built;
        ASSERT_TRUE(SwitchToDataManagement());
        // Bound but out of sight, a view holds its values and makes nothing, and its edition's
        // reader has built no fields.
        ShowPanel(kTank);
        for (int panel = 0; panel < kTank; ++panel)
            for (const QString& address : Addresses(panel))
                if (DeviceView* view = ViewAt(panel, address)) {
                    EXPECT_FALSE(view->ControlsMade()) << address.toStdString();
                }
        for (const QString* address : kEditions) {
            ASSERT_NE(EditionReader(*address), nullptr);
            EXPECT_FALSE(EditionReader(*address)->FieldsBuilt()) << address->toStdString();
        }
        SwitchLanguage(c.shown);
        const std::map<QString, ShownView> onSight = ShowEveryPanel();
        for (const QString* address : kEditions)
            EXPECT_TRUE(EditionReader(*address)->FieldsBuilt()) << address->toStdString();
        ASSERT_EQ(onSight.size(), std::size(kEveryFamily));
        ASSERT_EQ(atOnce.size(), onSight.size());
        for (const auto& [address, shown] : onSight) {
            SCOPED_TRACE(address.toStdString());
            const bool edition = address == kKEPLPulses || address == kNBX2Pulses;
            const ShownView& expected = (edition ? editionsAtOnce : atOnce).at(address);
            EXPECT_EQ(shown.controls, expected.controls);
            EXPECT_FALSE(shown.picture.isNull());
            EXPECT_EQ(shown.picture, expected.picture);
        }
        EXPECT_TRUE(errorDisplay.shown.isEmpty()) << ShownErrors().join(QLatin1Char('\n')).toStdString();
    }
}

TEST_F(OnSight, AViewScrolledToTakesTheUsersClicksAndKeys)
{
    const QStringList addresses = AddMemoryModules(kPulse, 60);
    ASSERT_TRUE(Build());
    ShowPanel(kPulse);
    const QList<DMObjectRef> objects = panels->Objects(kPulse)->NewEnum();
    const DMObjectRef target = objects.at(40);
    ASSERT_FALSE(target->HasControl());
    uclScroller* scroller = ScrollerOf(kPulse);
    QScrollBar* bar = scroller->vscScroller();
    // The user steps down until the module's cell is whole in the window; the bar rests.
    const auto bottom = [&] { return target->Top() + target->Height() + scroller->TopPosition(); };
    while (bottom() > scroller->ScaleHeight() && bar->value() < bar->maximum())
        QTest::keyClick(bar, Qt::Key_Down);
    ASSERT_GE(target->Top() + scroller->TopPosition(), 0);
    scroller->tmrScroll()->Tick();
    QCoreApplication::processEvents();
    ASSERT_TRUE(target->HasControl());
    auto* view = qobject_cast<uclRivlogui*>(panels->View(kPulse, target->controlIndex())->Widget());
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isVisible());
    EXPECT_TRUE(view->ControlsMade());
    EXPECT_EQ(view->Caption(),
              target->LumoX()->Name() + QStringLiteral(" (") + addresses.at(40) + QLatin1Char(')'));

    QTest::mouseClick(view->NameBox(), Qt::LeftButton, {}, QPoint(6, view->NameBox()->height() / 2));
    EXPECT_TRUE(view->NameBox()->isChecked());
    EXPECT_TRUE(target->Selected());
    QLineEdit* index = view->IndexBox(0);
    ASSERT_TRUE(index->isVisible());
    QTest::mouseClick(index, Qt::LeftButton);
    index->selectAll();
    QTest::keyClicks(index, QStringLiteral("1234"));
    EXPECT_EQ(index->text(), QStringLiteral("1234"));
    EXPECT_TRUE(index->isModified());
    EXPECT_TRUE(testsupport::saveArtifact(frm.get(), QStringLiteral("data-management-scrolled-on-sight")));
}

TEST_F(OnSight, AModulesStoredPathIsReadAtItsFirstReadAndOneOnNoneIsLeftOut)
{
    Pair(kVasko);
    ASSERT_TRUE(SwitchToDataManagement());
    ASSERT_EQ(Addresses(kTank), QStringList{kVasko});
    const std::shared_ptr<EndModuleReader> reader = Object(kTank, kVasko)->LumoX();
    // On a relay: the text is made at the first read, not by the build.
    QString stored;
    ASSERT_TRUE(mdlFinalModules::InitializeCheminsRepeteur(reader->ModuleFinal(), stored));
    ASSERT_FALSE(stored.isEmpty());
    EXPECT_TRUE(reader->CheminRepeteurs().isEmpty());
    ShowPanel(kTank);
    auto* view = qobject_cast<DeviceView*>(Widget(kTank, kVasko));
    ASSERT_NE(view, nullptr);
    view->Poll();
    EXPECT_EQ(reader->CheminRepeteurs(), stored);
    EXPECT_TRUE(errorDisplay.shown.isEmpty()) << ShownErrors().join(QLatin1Char('\n')).toStdString();

    // Off its stored paths, the module is left out of the next build, with nothing shown.
    Exec(QStringLiteral("DELETE FROM CHEMIN_REPETEUR WHERE CRP_CHR_ID IN (SELECT CHR_ID FROM CHEMIN_RESEAU "
                        "WHERE CHR_MFX_EQP_ID = ?)"),
         {Param(adInteger, IdOf(kVasko))});
    Exec(QStringLiteral("DELETE FROM CHEMIN_RESEAU WHERE CHR_MFX_EQP_ID = ?"),
         {Param(adInteger, IdOf(kVasko))});
    ASSERT_TRUE(SwitchToDataManagement());
    EXPECT_TRUE(Addresses(kTank).isEmpty());
    EXPECT_TRUE(errorDisplay.shown.isEmpty()) << ShownErrors().join(QLatin1Char('\n')).toStdString();
}

TEST_F(OnSight, AModuleWhosePathWasRemovedAfterTheBuildSaysSoAtItsFirstRead)
{
    Pair(kVasko);
    ASSERT_TRUE(SwitchToDataManagement());
    ASSERT_EQ(Addresses(kTank), QStringList{kVasko});
    const std::shared_ptr<EndModuleReader> reader = Object(kTank, kVasko)->LumoX();
    // Another program removes the path between the build and the user's read.
    Exec(QStringLiteral("DELETE FROM CHEMIN_REPETEUR WHERE CRP_CHR_ID IN (SELECT CHR_ID FROM CHEMIN_RESEAU "
                        "WHERE CHR_MFX_EQP_ID = ?)"),
         {Param(adInteger, IdOf(kVasko))});
    Exec(QStringLiteral("DELETE FROM CHEMIN_RESEAU WHERE CHR_MFX_EQP_ID = ?"),
         {Param(adInteger, IdOf(kVasko))});
    ShowPanel(kTank);
    auto* view = qobject_cast<DeviceView*>(Widget(kTank, kVasko));
    ASSERT_NE(view, nullptr);
    view->Poll();
    const QStringList shown = ShownErrors();
    ASSERT_EQ(shown.size(), 1) << shown.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(shown.first().contains(mdlResources::GetResString(2111) + QLatin1Char(' ') + kVasko))
        << shown.first().toStdString();
    EXPECT_TRUE(reader->CheminRepeteurs().isEmpty());
}

} // namespace
} // namespace gridtest

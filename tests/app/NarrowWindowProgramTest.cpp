// The main window 800 pixels wide, in English and in French, on the demo network: every key of
// every Data Management panel shows its whole caption inside its panel, and the title of the
// device lists, the device-type label and its combo lie side by side without overlapping.
#include "AppFixture.h"

#include "support/FakePromptService.h"
#include "support/TestArtifacts.h"
#include "support/TestEnvironment.h"

#include "core/mdlResources.h"
#include "mainwindow/frmParameters.h"
#include "platform/PromptService.h"
#include "platform/ui/TabStrip.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

constexpr int kNetworkTab = 1;
constexpr int kDataManagementTab = 4;
constexpr int kNarrowWidth = 800;
constexpr int kNarrowHeight = 600;

struct Language
{
    const char* name;
    qint32 id;
};

QString rectText(const QRect& r)
{
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The control's rectangle in the coordinates of the window.
QRect inWindow(const QWidget* control, const QWidget* window)
{
    return QRect(control->mapTo(window, QPoint(0, 0)), control->size());
}

// The part of the window where a control can be seen: inside each of its containers.
QRect visibleRect(const QWidget* control, const QWidget* window)
{
    QRect shown = inWindow(control, window);
    for (const QWidget* c = control->parentWidget(); c && c != window; c = c->parentWidget())
        shown &= QRect(c->mapTo(window, c->contentsRect().topLeft()), c->contentsRect().size());
    return shown;
}

// The keys of the device views are the views' own.
bool inScroller(const QWidget* key, const QWidget* frame)
{
    for (const QWidget* c = key->parentWidget(); c && c != frame; c = c->parentWidget())
        if (c->objectName() == QLatin1String("uclScroller")) return true;
    return false;
}

class NarrowWindow : public apptest::DemoNetworkProgram, public ::testing::WithParamInterface<Language>
{
protected:
    void SetUp() override
    {
        DemoNetworkProgram::SetUp();
        if (HasFatalFailure()) return;
        frm->resize(kNarrowWidth, kNarrowHeight);
        QApplication::processEvents();
        ASSERT_EQ(frm->width(), kNarrowWidth);
        // The language chosen in the narrow window.
        if (GetParam().id != mdlResources::lngLanguageID) {
            testsupport::prompts().answerMsgBox(platform::vbYes);
            frm->mnuToolsFrench->trigger();
            QApplication::processEvents();
        }
        ASSERT_EQ(mdlResources::lngLanguageID, GetParam().id);
        display->shown.clear();
    }

    void chooseMode(int tab)
    {
        platform::TabStrip* modes = frm->tabModeChoice;
        QTest::mouseClick(modes, Qt::LeftButton, {}, modes->tabRect(tab - 1).center());
        QApplication::processEvents();
    }

    QString picture(const char* what) const
    {
        return QStringLiteral("NarrowWindow-%1-%2").arg(QLatin1String(what), QLatin1String(GetParam().name));
    }
};

// Each key's caption fits the key, and the key lies whole in the window's visible part.
TEST_P(NarrowWindow, EveryDataManagementKeyShowsItsWholeCaption)
{
    chooseMode(kDataManagementTab);
    platform::TabStrip* families = frm->tabModuleFinal;
    const QList<QGroupBox*> frames = {frm->fraRivlo,     frm->fraDatrix, frm->fraPresko05,
                                      frm->fraPresko420, frm->fraCalden, frm->fraVasko};
    ASSERT_EQ(families->TabCount(), frames.size());
    for (int tab = 1; tab <= families->TabCount(); ++tab) {
        QTest::mouseClick(families, Qt::LeftButton, {}, families->tabRect(tab - 1).center());
        QApplication::processEvents();
        QGroupBox* frame = nullptr;
        for (QGroupBox* family : frames)
            if (family->isVisibleTo(frm)) frame = family;
        ASSERT_NE(frame, nullptr) << tab;
        SCOPED_TRACE(frame->objectName().toStdString());
        int keys = 0;
        for (QPushButton* key : frame->findChildren<QPushButton*>()) {
            if (!key->isVisibleTo(frm) || inScroller(key, frame)) continue;
            ++keys;
            const QString caption = QString(key->text()).remove(QLatin1Char('&'));
            const int textWidth = key->fontMetrics().horizontalAdvance(caption);
            EXPECT_GE(key->width(), key->sizeHint().width())
                << caption.toStdString() << ": text " << textWidth << " px in " << key->width();
            const QRect whole = inWindow(key, frm);
            EXPECT_EQ(visibleRect(key, frm), whole)
                << caption.toStdString() << " " << rectText(whole).toStdString()
                << " is cut by its containers";
        }
        EXPECT_GE(keys, 9);
        testsupport::saveArtifact(frm, picture("DataManagement") + QStringLiteral("-tab%1").arg(tab));
    }
    EXPECT_TRUE(display->shown.isEmpty()) << display->descriptions().value(0).join("; ").toStdString();
}

// The title of the lists, the device-type label and its combo, left to right, none over another,
// each text whole.
TEST_P(NarrowWindow, TheListTitleAndTheDeviceTypeLabelDoNotOverlap)
{
    chooseMode(kNetworkTab);
    QLabel* title = frm->lblModeNetworkLabel1;
    QLabel* label = frm->lblEquipmentType;
    QComboBox* combo = frm->cmbEquipmentType;
    const QRect titleRect = inWindow(title, frm);
    const QRect labelRect = inWindow(label, frm);
    const QRect comboRect = inWindow(combo, frm);
    EXPECT_FALSE(titleRect.intersects(labelRect))
        << rectText(titleRect).toStdString() << " " << rectText(labelRect).toStdString();
    EXPECT_FALSE(labelRect.intersects(comboRect))
        << rectText(labelRect).toStdString() << " " << rectText(comboRect).toStdString();
    EXPECT_FALSE(titleRect.intersects(comboRect))
        << rectText(titleRect).toStdString() << " " << rectText(comboRect).toStdString();
    for (const QLabel* text : {title, label}) {
        EXPECT_LE(text->fontMetrics().horizontalAdvance(text->text()), text->contentsRect().width())
            << text->text().toStdString();
        EXPECT_EQ(visibleRect(text, frm), inWindow(text, frm)) << text->text().toStdString();
    }
    EXPECT_EQ(visibleRect(combo, frm), comboRect);
    testsupport::saveArtifact(frm, picture("Network"));
}

INSTANTIATE_TEST_SUITE_P(Languages, NarrowWindow,
                         ::testing::Values(Language{"English", 1033}, Language{"French", 1036}),
                         [](const ::testing::TestParamInfo<Language>& info) {
                             return std::string(info.param.name);
                         });

} // namespace

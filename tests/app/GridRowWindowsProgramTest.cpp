// A double click on the number of a grid's row opens the main window's property window of the
// row's device; the PC radio modem's row opens none.
#include "AppFixture.h"

#include "support/TestEnvironment.h"
#include "support/UserInput.h"

#include "core/colErreurs.h"
#include "dialogs/frmConcentrateur.h"
#include "dialogs/frmModuleFinal.h"
#include "dialogs/frmNodarra.h"
#include "mainwindow/frmParameters.h"
#include "model/clsConcentrateur.h"
#include "model/colConcentrateurs.h"
#include "model/mdlAdressRadioFunctions.h"
#include "model/mdlFunctions.h"
#include "network/frmRepeteur.h"
#include "platform/PromptService.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ImageCombo.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace {

constexpr int kIdColumn = 2;
constexpr int kNumberColumn = 1;

class GridRowWindowsProgramTest : public apptest::DemoNetworkProgram
{
protected:
    GridRowWindowsProgramTest() { shown = true; }
    // The update mode's page of that list in front, as clicks on their tabs bring them (the
    // hub list's page by the window's own choice of the tab).
    void ShowPage(const char* frame)
    {
        clickTab(frm->tabModeChoice, "fraModeUpdate");
        colErreurs errors;
        QString name = QLatin1String(frame);
        ASSERT_TRUE(frm->TabStripActiveTab(name, errors)) << errors.GetString().toStdString();
        QApplication::processEvents();
    }

    // The class of the window a double click on the row's number opened ("" for none), the
    // window closed again; id, the device's id its row then shows.
    QString DoubleClickNumber(platform::FlexGrid* grid, int row, QString& id)
    {
        QString opened;
        testsupport::prompts().answerModal([&](QWidget* window) {
            opened = QLatin1String(window->metaObject()->className());
            id = grid->TextMatrix(row, kIdColumn);
            if (auto* form = qobject_cast<frmConcentrateur*>(window))
                shownConcentrator = form->objConcentrateur;
            window->close();
            return 0;
        });
        testsupport::clickCell(grid, row, kNumberColumn, true);
        if (opened.isEmpty()) {
            testsupport::prompts().clear();
            id = grid->TextMatrix(row, kIdColumn);
        }
        return opened;
    }

    std::shared_ptr<clsConcentrateur> shownConcentrator;
};

TEST_F(GridRowWindowsProgramTest, TheConcentratorGridOpensTheWindowOfTheVeryObjectAndNoneForTheModem)
{
    ShowPage("fraConcentrateurs");
    platform::FlexGrid* grid = frm->msgConcentrateurs;
    ASSERT_GT(grid->Rows(), grid->FixedRows()) << "the demo network lists its concentrators";
    int gateways = 0;
    for (int row = grid->FixedRows(); row < grid->Rows(); ++row) {
        SCOPED_TRACE(row);
        shownConcentrator.reset();
        QString id;
        const QString opened = DoubleClickNumber(grid, row, id);
        const auto concentrator = mdlFunctions::Concentrateurs()->Item(id);
        ASSERT_TRUE(concentrator) << id.toStdString();
        const bool modem = mdlAdressRadioFunctions::isModari(concentrator->strAdresseRadio());
        EXPECT_EQ(opened, modem ? QString() : QStringLiteral("frmConcentrateur"));
        if (!modem) {
            EXPECT_EQ(shownConcentrator, concentrator) << "the very object, not a copy";
            ++gateways;
        }
    }
    EXPECT_GT(gateways, 0);
    EXPECT_TRUE(display->shown.isEmpty()) << display->descriptions().value(0).join("; ").toStdString();
}

TEST_F(GridRowWindowsProgramTest, EachListOpensTheWindowOfItsDevicesKind)
{
    const struct
    {
        const char* page;
        platform::ImageCombo* gateway; // the list's concentrator, when it has one
        platform::FlexGrid* grid;
        const char* window;
    } kLists[] = {{"fraRepeteurs", frm->cmbRepConcentrateursList, frm->msgRepeteurs, "frmRepeteur"},
                  {"fraFlowMeter", frm->cmbFlowConcentrateursList, frm->msgFlowMeters, "frmModuleFinal"},
                  {"fraNodarras", nullptr, frm->msgNodarras, "frmNodarra"}};
    for (const auto& list : kLists) {
        SCOPED_TRACE(list.window);
        ShowPage(list.page);
        if (list.gateway) {
            ASSERT_NO_FATAL_FAILURE(pickEntry(list.gateway, QStringLiteral("Gateway North")));
        }
        ASSERT_GT(list.grid->Rows(), list.grid->FixedRows()) << "the demo network lists them";
        QString id;
        EXPECT_EQ(DoubleClickNumber(list.grid, list.grid->FixedRows(), id), QLatin1String(list.window));
    }
    EXPECT_TRUE(display->shown.isEmpty()) << display->descriptions().value(0).join("; ").toStdString();
}

} // namespace

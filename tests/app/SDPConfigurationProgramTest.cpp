// The SDP configuration in the running program on the demo field: a repeater clicked in the
// repeater list, "cmdSDP" opens the configuration window modally, and its OK writes the values
// into the field's device and the database.
#include "AppFixture.h"

#include "support/RadioFieldSupport.h"
#include "support/TestEnvironment.h"
#include "support/UserInput.h"

#include "core/colErreurs.h"
#include "core/mdlResources.h"
#include "database/Recordset.h"
#include "database/mdlDatabaseFunctions.h"
#include "drivers/FieldSDPEvents.h"
#include "drivers/RadioField.h"
#include "mainwindow/frmParameters.h"
#include "model/clsFlexGrid.h"
#include "model/clsFlexGridColumn.h"
#include "model/colFlexGridColumns.h"
#include "model/colFlexGrids.h"
#include "model/mdlFunctions.h"
#include "platform/SystemLocale.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ImageCombo.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Toolbar.h"
#include "radio/mdlVyxCom.h"
#include "sync/frmSDPConfiguration.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QString kBridge = QStringLiteral("00563C000302");

class SDPConfigurationProgram : public apptest::AppFixture
{
protected:
    void SetUp() override
    {
        platform::pinLocale(QStringLiteral("en_US"));
        apptest::AppFixture::SetUp();
        if (HasFatalFailure()) return;
        frm = startOnDemoField();
        ASSERT_NE(frm, nullptr);
        ASSERT_TRUE(mdlVyxCom::IsComOpen());
        testsupport::prompts().setDefaultMsgBoxAnswer(platform::vbOK);
        testsupport::prompts().clear();
    }
    void TearDown() override
    {
        testsupport::prompts().setDefaultMsgBoxAnswer(0);
        apptest::AppFixture::TearDown();
    }

    // The repeater list shown with the concentrator chosen in its filter, as the tab and the
    // filter's click do.
    void ShowRepeaters(const QString& concentrator)
    {
        colErreurs errors;
        for (const char* name : {"fraModeUpdate", "fraRepeteurs"}) {
            QString frame = QLatin1String(name);
            ASSERT_TRUE(frm->TabStripActiveTab(frame, errors)) << errors.GetString().toStdString();
            QApplication::processEvents();
        }
        ASSERT_TRUE(frm->msgRepeteurs->isVisible());
        platform::ImageCombo* filter = frm->cmbRepConcentrateursList;
        const int index = filter->findText(concentrator);
        ASSERT_GE(index, 0) << concentrator.toStdString();
        filter->setCurrentIndex(index);
        emit filter->activated(index);
        QApplication::processEvents();
    }

    // A click on the row of that name in the repeater list, in the middle of its name cell.
    void ClickRepeater(const QString& name)
    {
        platform::FlexGrid* grid = frm->msgRepeteurs;
        const auto descriptor = mdlFunctions::FlexGrids()->Item(grid->objectName());
        ASSERT_NE(descriptor, nullptr);
        const auto column = descriptor->colColumns->Item(QStringLiteral("EQP_NOM"));
        ASSERT_NE(column, nullptr);
        const int col = column->intPosColumn;
        int row = -1;
        for (int r = grid->FixedRows(); r < grid->Rows(); ++r)
            if (grid->TextMatrix(r, col) == name) row = r;
        ASSERT_GE(row, 0) << name.toStdString() << " is listed";
        testsupport::clickCell(grid, row, col);
    }

    // "cmdSDP" of the repeater toolbar pressed; the window is driven while it shows. False when it
    // did not open.
    bool PressSDP(const std::function<void(frmSDPConfiguration&)>& drive)
    {
        bool opened = false;
        testsupport::prompts().answerModal([&](QWidget* window) {
            auto* form = qobject_cast<frmSDPConfiguration*>(window);
            EXPECT_NE(form, nullptr) << "the configuration window opens";
            if (!form) return 0;
            opened = true;
            form->show();
            QApplication::processEvents();
            drive(*form);
            if (form->isVisible()) form->close();
            return 0;
        });
        platform::ToolbarButton* button = frm->tlbRepeteurs->Button(QStringLiteral("cmdSDP"));
        EXPECT_NE(button, nullptr);
        if (!button) return false;
        EXPECT_TRUE(button->Enabled()) << "a marked repeater enables the button";
        button->Action()->trigger();
        QApplication::processEvents();
        if (!opened) testsupport::prompts().clear();
        return opened;
    }

    frmParameters* frm = nullptr;
};

TEST_F(SDPConfigurationProgram, AMarkedRepeatersOkWritesTheFieldDeviceAndTheDatabase)
{
    ASSERT_NO_FATAL_FAILURE(ShowRepeaters(QStringLiteral("Gateway North")));
    ASSERT_NO_FATAL_FAILURE(ClickRepeater(QStringLiteral("Repeater Bridge")));
    EXPECT_TRUE(PressSDP([](frmSDPConfiguration& form) {
        // Never written: the defaults.
        EXPECT_EQ(form.tbxMaxRoutedDevices->text(), QStringLiteral("100"));
        testsupport::retype(form.tbxFMinQoS, QStringLiteral("-5"));
        testsupport::retype(form.tbxMaxHop, QStringLiteral("2"));
        testsupport::retype(form.tbxClassOfDevice, QStringLiteral("140000000000000007"));
        // On its round indicator: the rest of its width is no part of the button.
        QTest::mouseClick(form.obtRepeaterTMPRoot, Qt::LeftButton, {},
                          QPoint(8, form.obtRepeaterTMPRoot->height() / 2));
        EXPECT_TRUE(form.obtRepeaterTMPRoot->isChecked());
        QTest::mouseClick(form.cmdSetSDPInitialisation, Qt::LeftButton);
        EXPECT_FALSE(form.isVisible());
    }));
    EXPECT_EQ(testsupport::prompts().messages(),
              (QStringList{QStringLiteral("Values written to 1 device(s) memory!"),
                           QStringLiteral("Values saved in database!")}));
    EXPECT_TRUE(display->shown.isEmpty()) << display->descriptions().value(0).join("; ").toStdString();
    EXPECT_EQ(apptest::scalar(QStringLiteral("SELECT EQP_SDP_F_MIN_QoS || ' ' || EQP_SDP_MAX_HOP || ' ' || "
                                             "EQP_SDP_CLS_DEVICE || ' ' || EQP_SDP_INIT_SEARCH || ' ' || "
                                             "EQP_SDP_MAJ FROM EQUIPEMENTS WHERE EQP_ADRESSE_RADIO = '%1'")
                                  .arg(kBridge)),
              QStringLiteral("-5 2 140000000000000007 1 1"));
    QStringList kept;
    for (const QString& name : drivers::SDPParameterNames())
        kept.append(field->Held(kBridge, name));
    EXPECT_EQ(kept,
              (QStringList{"-1", "-5", "2", "3", "5", "1", "3", "2", "100", "720", "140000000000000007"}));
}

} // namespace

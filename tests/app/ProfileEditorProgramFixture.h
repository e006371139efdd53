#pragma once
// The profile editors as a user reaches them in the program: the main window on its own wiring,
// without the polling server, with the database helpers the tests pair their modules with, the
// demo network stored and the data-management panel's view of one module, from which its Profile
// button opens the module's editor.
#include "AppFixture.h"

#include "support/FakeObjectFactory.h"
#include "support/RadioFieldSupport.h"

#include "core/colErreurs.h"
#include "database/Command.h"
#include "database/mdlDatabaseFunctions.h"
#include "database/mdlDatabaseFunctionsNetwork.h"
#include "grids/DataManagementViews.h"
#include "grids/frmParametersDataManagement.h"
#include "mainwindow/DataManagementOperations.h"
#include "mainwindow/frmParameters.h"
#include "mainwindow/mdlMainStartup.h"
#include "model/mdlPulseWeight.h"
#include "radio/mdlVyxCom.h"
#include "views/DeviceView.h"

#include <gtest/gtest.h>

#include <memory>

namespace apptest {

class ProfileEditorProgramTest : public AppFixture
{
protected:
    void SetUp() override
    {
        withServer = false;
        AppFixture::SetUp();
    }
    void TearDown() override
    {
        factories.reset();
        // A KEPL read leaves the pulse-weight step it ran for the next answer: no later test gets it.
        mdlPulseWeight::strPulseMeterCommand.clear();
        AppFixture::TearDown();
    }

    // The main window opened on the program's seams, the demo network written to its database.
    void OpenDemoProgram()
    {
        installSeams();
        frm = mdlMain::MainWindow();
        factories = std::make_unique<testsupport::FakeObjectFactoryCreator>();
        colErreurs errors;
        ASSERT_TRUE(frm->OpenWindow(errors)) << errors.GetString().toStdString();
        ASSERT_TRUE(testsupport::writeDemoFieldToDatabase(errors)) << errors.GetString().toStdString();
    }

    // The modem port opened and the data-management panels built again; the view of the module
    // on that panel, null when the panel shows none.
    DeviceView* PanelView(int panel, const QString& address)
    {
        colErreurs errors;
        QString message;
        EXPECT_TRUE(mdlVyxCom::OpenCom(1, message, 0, 2000, true, errors)) << message.toStdString();
        DataManagementOperationsOf().UnloadDataManagement(frm);
        EXPECT_TRUE(mdlDatabaseFunctions::LoadAllModulesFinaux(QString()));
        EXPECT_TRUE(DataManagementOperationsOf().InitializeDataManagement(frm, errors))
            << errors.GetString().toStdString();
        frmParametersDataManagement* panels = frmParametersDataManagement::Of(frm);
        if (!panels) return nullptr;
        DeviceView* view = nullptr;
        for (const DMObjectRef& object : panels->Objects(panel)->NewEnum())
            if (object->AdresseRadio() == address && object->HasControl())
                view = dynamic_cast<DeviceView*>(panels->View(panel, object->controlIndex())->Widget());
        return view;
    }

    // A meter paired on the module's input, as the panels list only modules with paired meters.
    bool PairMeter(const QString& address, const QString& input, const QString& reference, int weight = 1,
                   int unit = 0)
    {
        return Exec(
            QStringLiteral("INSERT INTO MATERIELS (MTS_MFX_EQP_ID, MTS_INDEX, MTS_REF, MTS_STM_ID, "
                           "MTS_APPAIRE, MTS_POIDS_IMPULSION, MTS_EUD_ID) SELECT EQP_ID, ?, ?, 1, 1, ?, "
                           "? FROM EQUIPEMENTS WHERE EQP_ADRESSE_RADIO = ?"),
            {Param(adChar, input), Param(adChar, reference), Param(adInteger, weight), Param(adInteger, unit),
             Param(adChar, address)});
    }

    bool Exec(const QString& sql, const CommandParameters& parameters = {})
    {
        colErreurs errors;
        const bool done = mdlDatabaseFunctions::ExecuteQueryString(sql, errors, nullptr, &parameters);
        EXPECT_TRUE(done) << errors.GetString().toStdString();
        return done;
    }
    static CommandParameter Param(qint32 type, const QVariant& value)
    {
        Command command;
        vb::Err err;
        EXPECT_TRUE(mdlDatabaseFunctions::AddCommandParameter(command, QStringLiteral("P"), type,
                                                              adParamInput, value, &err));
        return command.Parameters.value(0);
    }

    frmParameters* frm = nullptr;
    std::unique_ptr<testsupport::FakeObjectFactoryCreator> factories;
};

} // namespace apptest

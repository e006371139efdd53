#pragma once
// The profile editors as a user reaches them in the program: the main window on its own wiring,
// without the polling server, with the database helpers the tests pair their modules with.
#include "AppFixture.h"

#include "support/FakeObjectFactory.h"

#include "core/colErreurs.h"
#include "database/Command.h"
#include "database/mdlDatabaseFunctions.h"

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
        AppFixture::TearDown();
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

    std::unique_ptr<testsupport::FakeObjectFactoryCreator> factories;
};

} // namespace apptest

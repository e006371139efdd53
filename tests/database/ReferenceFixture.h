#pragma once
// The start-up loaders' tests: an open copy of the delivered database reached through its data
// source, the language modules registered, fresh global collections and a progress display that
// records each window the loaders open.
#include "DatabaseFixture.h"

#include "model/mdlFunctions.h"
#include "support/FakeProgressDisplay.h"

#include <QList>
#include <QStringList>

#include <functional>

namespace reftest {

using Loader = std::function<bool(colErreurs&)>;

class LoaderTest : public dbtest::DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        ASSERT_TRUE(testsupport::registerLanguageModules());
        mdlFunctions::CreateGlobalCollections();
        ASSERT_TRUE(Open());
    }
    void TearDown() override
    {
        mdlFunctions::ReleaseGlobalCollections();
        DatabaseTest::TearDown();
    }

    // Statements that prepare the copied database.
    void Prepare(const QStringList& statements)
    {
        for (const QString& sql : statements)
            Exec(sql);
    }

    testsupport::FakeProgressDisplay windows;
};

} // namespace reftest

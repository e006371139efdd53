#pragma once
// The start-up loaders' tests: an open copy of the delivered database reached through its data
// source, the language modules registered, fresh global collections and a progress display that
// records each window the loaders open.
#include "DatabaseFixture.h"

#include "model/ProgressDisplay.h"
#include "model/mdlFunctions.h"

#include <QList>
#include <QStringList>

#include <functional>

namespace reftest {

struct Window
{
    QString name;
    QList<qint32> ranges;
    int steps = 0;
    bool ended = false;
};

class WindowLog : public ProgressDisplay
{
public:
    std::unique_ptr<ProgressTreatment> NewTreatment() override
    {
        class Recorder : public ProgressTreatment
        {
        public:
            explicit Recorder(std::shared_ptr<Window> w) : m_w(std::move(w)) {}
            bool StartTreatment(const QString& name) override
            {
                m_w->name = name;
                return true;
            }
            void InitPrgBar(qint32 steps) override { m_w->ranges.append(steps); }
            void IncTreatment() override { ++m_w->steps; }
            void EndTreatment() override { m_w->ended = true; }

        private:
            std::shared_ptr<Window> m_w;
        };
        windows.append(std::make_shared<Window>());
        return std::make_unique<Recorder>(windows.last());
    }
    QStringList Names() const
    {
        QStringList names;
        for (const auto& w : windows)
            names.append(w->name);
        return names;
    }

    QList<std::shared_ptr<Window>> windows;
};

using Loader = std::function<bool(colErreurs&)>;

class LoaderTest : public dbtest::DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        ASSERT_TRUE(testsupport::registerLanguageModules());
        ProgressDisplaySeam::install(&windows);
        mdlFunctions::CreateGlobalCollections();
        ASSERT_TRUE(Open());
    }
    void TearDown() override
    {
        mdlFunctions::ReleaseGlobalCollections();
        ProgressDisplaySeam::install(nullptr);
        DatabaseTest::TearDown();
    }

    // Statements that prepare the copied database.
    void Prepare(const QStringList& statements)
    {
        for (const QString& sql : statements)
            Exec(sql);
    }

    WindowLog windows;
};

} // namespace reftest

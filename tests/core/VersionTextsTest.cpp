/*
 * Checks the texts mdlMain builds from the product name and version: the version, the window
 * title, the install folder and the data source name. The labelled version takes its label from
 * the language module, so those tests go through the LanguageID setting and mdlResources, and call
 * ResetState themselves because there is no fixture to do it. The title depends on the installed
 * CoreGlobals, which InstalledGlobals replaces with a FakeGlobals for the length of a scope.
 */
#include "core/CoreGlobals.h"
#include "core/mdlMain.h"
#include "core/mdlRegistryFunctions.h"
#include "core/mdlResources.h"
#include "platform/InProcComponent.h"
#include "platform/PromptService.h"
#include "support/InstalledSeam.h"
#include "support/TestEnvironment.h"

#include <QFile>

#include <gtest/gtest.h>

#include <optional>

namespace {

class FakeGlobals : public CoreGlobals
{
public:
    explicit FakeGlobals(std::optional<QString> firstSector) : m_firstSector(std::move(firstSector)) {}
    bool FirstSectorLabel(QString& label) const override
    {
        // Without a sector the answer is false and label is left untouched, so a caller must look
        // at the result first.
        if (!m_firstSector) return false;
        label = *m_firstSector;
        return true;
    }

private:
    std::optional<QString> m_firstSector;
};

// Installs the global state for one test; what was installed before comes back after it.
class InstalledGlobals
{
public:
    explicit InstalledGlobals(std::optional<QString> firstSector) : m_globals(std::move(firstSector)) {}

private:
    // Must stay declared before m_installed. Members are destroyed in reverse order, so the seam
    // lets go of the fake while it still exists.
    FakeGlobals m_globals;
    testsupport::InstalledSeam<CoreGlobals> m_installed{&m_globals};
};

} // namespace

TEST(VersionTexts, TheVersionIsMajorMinorRevision)
{
    EXPECT_EQ(mdlMain::GetVersion(false), QStringLiteral("4.5.3"));
}

TEST(VersionTexts, WithoutALanguageModuleTheLabelledVersionIsABlankAndTheVersion)
{
    // The missing module is reported once by a message box; the text is then empty.
    testsupport::prompts().setDefaultMsgBoxAnswer(platform::vbOK);
    // The leading blank is the separator between the label, empty here, and the version.
    EXPECT_EQ(mdlMain::GetVersion(true), QStringLiteral(" 4.5.3"));
    mdlResources::ResetState();
}

TEST(VersionTexts, TheLabelledVersionIsTheLowerCasedVersionTextInBothLanguages)
{
    struct Module
    {
        qint32 languageID;
        QString file;
    };
    const QList<Module> modules = {{1033, QStringLiteral("ZRMEnglish4.5.3.so")},
                                   {1036, QStringLiteral("ZRMFrench4.5.3.so")}};
    for (const Module& module : modules) {
        const QString path = testsupport::buildProgramDir() + QLatin1Char('/') + module.file;
        // Skipping leaves the whole test at the first module that is not built, not just that
        // round of the loop.
        if (testsupport::buildProgramDir().isEmpty() || !QFile::exists(path))
            GTEST_SKIP() << module.file.toStdString() << " is not built";
        vb::Err err;
        ASSERT_TRUE(platform::InProcComponent::RegisterServer(path, false, &err))
            << err.description.toStdString();
        ASSERT_TRUE(mdlRegistryFunctions::SaveSetting(
            QStringLiteral("LanguageID"), QString::number(module.languageID), QStringLiteral("Settings")));
        // Forgets the language of the previous round. Without this the second round would keep
        // 1033 and never read the new setting.
        mdlResources::ResetState();
        EXPECT_EQ(mdlMain::GetVersion(true), QStringLiteral("version 4.5.3")) << module.languageID;
    }
    mdlResources::ResetState();
}

TEST(VersionTexts, TheTitleShowsTheFirstSectorWhenThereIsOne)
{
    EXPECT_EQ(mdlMain::GetAppTitle(), QStringLiteral("Orvalis Monitor"));
    {
        // Globals that are installed but have no sector give the same plain title as no globals at
        // all.
        InstalledGlobals globals(std::nullopt);
        EXPECT_EQ(mdlMain::GetAppTitle(), QStringLiteral("Orvalis Monitor"));
    }
    {
        InstalledGlobals globals(QStringLiteral("Secteur Nord"));
        EXPECT_EQ(mdlMain::GetAppTitle(), QStringLiteral("Secteur Nord - Orvalis Monitor"));
    }
}

TEST(VersionTexts, TheInstallFolderFollowsProgramFiles)
{
    EXPECT_EQ(mdlMain::GetInstallFolder(),
              testsupport::programFilesDir() + QStringLiteral("/Quellis-Systems/Orvalis Monitor"));
    // The variable is read at each call, so a change shows at once in the next result.
    qputenv("ProgramFiles", "/opt/programs");
    EXPECT_EQ(mdlMain::GetInstallFolder(), QStringLiteral("/opt/programs/Quellis-Systems/Orvalis Monitor"));
}

TEST(VersionTexts, TheDataSourceIsNamedAfterTheProductAndItsVersion)
{
    EXPECT_EQ(mdlMain::GetDataSourceName(false), QStringLiteral("Orvalis Monitor 4.5.3"));
    EXPECT_EQ(mdlMain::GetDataSourceName(true), QStringLiteral("Orvalis Monitor 4.5.3.mdb"));
}

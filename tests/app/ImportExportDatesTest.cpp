// The dates of the last XML import and export, read and written in the user's settings.
#include "support/TestEnvironment.h"

#include "core/mdlDate.h"
#include "core/mdlLanguageForms.h"
#include "core/mdlRegistryFunctions.h"
#include "interchange/mdlImportExportXML.h"

#include <gtest/gtest.h>

namespace {

// Compares what the date functions return with what the settings hold. Dropping the held dates
// between writing and reading makes each reading come from the stored setting and not from memory,
// and a first reading without a setting writes one itself.
const QString kSection = QStringLiteral("Settings");

class ImportExportDates : public ::testing::Test
{
protected:
    // Held dates outlive a test in the module's own state, so they are dropped on both sides of
    // it.
    void SetUp() override { mdlImportExportXML::ResetHeldDates(); }
    void TearDown() override { mdlImportExportXML::ResetHeldDates(); }
};

TEST_F(ImportExportDates, AFirstReadingRecordsNowAsTheImportAndNoExport)
{
    const QDateTime now = testsupport::clock().Now();
    EXPECT_EQ(mdlImportExportXML::LastImportDate(), mdlLanguageForms::DateText(now));
    EXPECT_EQ(mdlRegistryFunctions::GetSetting(QStringLiteral("Last Import Date"), kSection, QString()),
              mdlDate::DateToKey(now));
    EXPECT_EQ(mdlImportExportXML::LastExportDate(), QString());
}

TEST_F(ImportExportDates, StoredDatesAreReadBackAndTheZeroDateIsNoExport)
{
    const QDateTime imported(QDate(2020, 3, 4), QTime(5, 6, 7));
    const QDateTime exported(QDate(2021, 11, 12), QTime(13, 14, 15));
    mdlImportExportXML::SetLastImportDate(imported);
    mdlImportExportXML::SetLastExportDate(exported);
    // Without this the getters could answer from the dates just set and the settings would go
    // untested.
    mdlImportExportXML::ResetHeldDates();
    EXPECT_EQ(mdlImportExportXML::LastImportDate(), mdlLanguageForms::DateText(imported));
    EXPECT_EQ(mdlImportExportXML::LastExportDate(), mdlLanguageForms::DateText(exported));

    mdlImportExportXML::SetLastExportDate(mdlDate::ZeroDate());
    mdlImportExportXML::ResetHeldDates();
    // The zero date is stored as a key like another date; it turns into an empty text on reading.
    EXPECT_EQ(mdlRegistryFunctions::GetSetting(QStringLiteral("Last Export Date"), kSection, QString()),
              mdlDate::DateToKey(mdlDate::ZeroDate()));
    EXPECT_EQ(mdlImportExportXML::LastExportDate(), QString());
}

} // namespace

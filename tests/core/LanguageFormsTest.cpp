// Dates and Booleans in the language's forms: the system's own in English and on a French system,
// those of France for French windows elsewhere, and a date typed in those forms back in the system's.
#include "support/RegisteredTexts.h"
#include "support/TestEnvironment.h"

#include "core/mdlLanguageForms.h"
#include "core/mdlRegistryFunctions.h"
#include "core/mdlResources.h"
#include "platform/SystemLocale.h"
#include "platform/Vb.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace {

const QDateTime kAfternoon(QDate(2026, 12, 25), QTime(15, 4, 5));
const QDateTime kMidnight(QDate(2026, 12, 25), QTime(0, 0));

struct FormsCase
{
    const char* system;
    qint32 language;
    const char* afternoon; // the general date of kAfternoon as shown
    const char* midnight;  // of kMidnight: the date alone
    const char* yes;
};

class LanguageFormsTest : public ::testing::TestWithParam<FormsCase>
{
protected:
    void SetUp() override
    {
        platform::pinLocale(QLatin1String(GetParam().system));
        ASSERT_TRUE(mdlRegistryFunctions::SaveSetting(
            QStringLiteral("LanguageID"), QString::number(GetParam().language), QStringLiteral("Settings")));
    }
    void TearDown() override { platform::pinLocale(QStringLiteral("en_US")); }

    testsupport::RegisteredTexts texts;
};

TEST_P(LanguageFormsTest, DatesAndBooleansShowInTheLanguagesFormsAndTypedDatesGoBackInTheSystems)
{
    const FormsCase& c = GetParam();
    EXPECT_EQ(mdlLanguageForms::BooleanText(true), QLatin1String(c.yes)); // binds the language
    EXPECT_EQ(mdlLanguageForms::DateText(kAfternoon), QString::fromUtf8(c.afternoon));
    EXPECT_EQ(mdlLanguageForms::DateText(kMidnight), QString::fromUtf8(c.midnight));
    // A text the model holds in the system's forms, shown in the language's.
    const QString stored = vb::FormatGeneralDate(kAfternoon);
    EXPECT_EQ(mdlLanguageForms::DateText(stored), QString::fromUtf8(c.afternoon));
    // What is shown, typed back, is stored as the system writes it.
    EXPECT_EQ(mdlLanguageForms::SystemDateText(QString::fromUtf8(c.afternoon)), stored);
    EXPECT_EQ(mdlLanguageForms::SystemDateText(QString::fromUtf8(c.midnight)),
              vb::FormatGeneralDate(kMidnight));
    // Texts that are no date pass unchanged both ways.
    EXPECT_EQ(mdlLanguageForms::DateText(QStringLiteral("soon")), QStringLiteral("soon"));
    EXPECT_EQ(mdlLanguageForms::SystemDateText(QStringLiteral("31/31/2026")), QStringLiteral("31/31/2026"));
    bool value = false;
    EXPECT_TRUE(mdlLanguageForms::ReadBoolean(QLatin1String(c.yes), value));
    EXPECT_TRUE(value);
    EXPECT_TRUE(mdlLanguageForms::ReadBoolean(mdlLanguageForms::BooleanText(false), value));
    EXPECT_FALSE(value);
    // The system's own texts are read too.
    EXPECT_TRUE(mdlLanguageForms::ReadBoolean(QStringLiteral("True"), value));
    EXPECT_TRUE(value);
    EXPECT_FALSE(mdlLanguageForms::ReadBoolean(QStringLiteral("maybe"), value));
}

INSTANTIATE_TEST_SUITE_P(
    SystemsAndLanguages, LanguageFormsTest,
    ::testing::Values(FormsCase{"en_US", 1033, "12/25/2026 3:04:05 PM", "12/25/2026", "True"},
                      FormsCase{"en_US", 1036, "25/12/2026 15:04:05", "25/12/2026", "Vrai"},
                      FormsCase{"fr_FR", 1036, "25/12/2026 15:04:05", "25/12/2026", "Vrai"},
                      // English windows keep the system's forms, whatever it speaks.
                      FormsCase{"fr_FR", 1033, "25/12/2026 15:04:05", "25/12/2026", "True"},
                      FormsCase{"en_GB", 1033, "25/12/2026 15:04:05", "25/12/2026", "True"},
                      FormsCase{"de_DE", 1036, "25/12/2026 15:04:05", "25/12/2026", "Vrai"},
                      // A French system keeps its own territory's forms.
                      FormsCase{"fr_CA", 1036, "2026-12-25 15:04:05", "2026-12-25", "Vrai"}),
    [](const ::testing::TestParamInfo<FormsCase>& info) {
        return std::string(info.param.system) + (info.param.language == 1036 ? "_French" : "_English");
    });

} // namespace

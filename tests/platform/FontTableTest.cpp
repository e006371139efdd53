// The font table: the designed faces drawn with the installed families, whatever the machine
// also holds; the application's font is the windows' designed one; a face left to the font mapper
// is the face of the window the control is in.
#include "platform/ui/FontTable.h"
#include "platform/QtTranslations.h"

#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QLocale>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

TEST(DesignedFonts, EveryDesignedFaceIsDrawnWithAnInstalledFamily)
{
    struct Row
    {
        const char* designed;
        const char* installed;
    };
    const Row rows[] = {
        {"MS Sans Serif", "Liberation Sans"},
        {"ms sans serif", "Liberation Sans"},
        {"Courier New", "Liberation Mono"},
        {"Courier", "Liberation Mono"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.designed);
        EXPECT_EQ(platform::installedFamily(QLatin1String(row.designed)), QLatin1String(row.installed));
        // the family is there: what is drawn is what the table names
        EXPECT_EQ(QFontInfo(platform::designedFont(QLatin1String(row.designed))).family(),
                  QLatin1String(row.installed));
        // a font that names the designed face gets it through Qt's substitutes
        EXPECT_EQ(QFontInfo(QFont(QLatin1String(row.designed))).family(), QLatin1String(row.installed));
    }
    EXPECT_EQ(platform::installedFamily(QStringLiteral("Tahoma")), QStringLiteral("Tahoma")) << "no row";
}

TEST(DesignedFonts, TheApplicationsFontIsTheDesignedOne)
{
    const QFont font = QApplication::font();
    EXPECT_EQ(font.family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(font.pointSizeF(), 8.25);
    EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("Liberation Sans"));
}

TEST(DesignedFonts, AFaceLeftToTheMapperIsTheFaceOfItsWindow)
{
    QWidget window;
    window.setFont(platform::designedFont(QLatin1String(platform::kDesignedFixedFace), 10));
    auto* label = new QLabel(QStringLiteral("text"), &window);
    QFont own(QStringLiteral("DejaVu Serif"), 12);
    label->setFont(own);
    QFont left = label->font();
    platform::leaveFaceToMapper(left);
    EXPECT_TRUE(platform::faceLeftToMapper(left));
    EXPECT_TRUE(left.family().isEmpty());
    label->setFont(left);
    EXPECT_EQ(label->font().family(), QStringLiteral("Liberation Mono"));
    EXPECT_EQ(label->font().pointSizeF(), 12.0) << "the size stays the label's";
    EXPECT_FALSE(platform::faceLeftToMapper(own));
}

TEST(QtTranslations, TheFrenchButtonsAndBackToEnglish)
{
    const auto yes = [] { return QCoreApplication::translate("QPlatformTheme", "&Yes"); };
    ASSERT_TRUE(platform::useQtTranslations(QLocale(QLocale::French)));
    EXPECT_EQ(yes(), QStringLiteral("&Oui"));
    platform::useQtTranslations(QLocale(QLocale::English));
    EXPECT_EQ(yes(), QStringLiteral("&Yes"));
    EXPECT_FALSE(platform::useQtTranslations(QLocale(QLocale::Zulu))) << "none for that language";
    EXPECT_EQ(yes(), QStringLiteral("&Yes"));
}

} // namespace

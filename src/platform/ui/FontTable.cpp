/*
 * Maps the face names used in the design to installed families, by direct lookup for fonts built
 * here and by Qt's substitution table for fonts that name a designed face themselves. A font can
 * also give up its family, which is recorded in its resolve mask alone.
 */
#include "platform/ui/FontTable.h"

#include <QApplication>
#include <QFont>

namespace platform {

const char kDesignedFace[] = "MS Sans Serif";
const char kDesignedFixedFace[] = "Courier New";

namespace {

struct FaceRow
{
    const char* designed;
    const char* installed; // from fonts-liberation2: the metrics of the faces the windows were laid out in
};

// Every face the program names, with the family that draws it.
const FaceRow kFaces[] = {
    {"MS Sans Serif", "Liberation Sans"},
    {"Courier New", "Liberation Mono"},
    {"Courier", "Liberation Mono"},
};

constexpr QFont::ResolveProperties kFamilyBits =
    QFont::ResolveProperties(QFont::FamilyResolved | QFont::FamiliesResolved);

} // namespace

QString installedFamily(const QString& designedFace)
{
    for (const FaceRow& row : kFaces)
        if (designedFace.compare(QLatin1String(row.designed), Qt::CaseInsensitive) == 0)
            return QLatin1String(row.installed);
    // A face not in the table is passed on unchanged.
    return designedFace;
}

QFont designedFont(const QString& designedFace, double points)
{
    QFont font(installedFamily(designedFace));
    font.setPointSizeF(points);
    // Tests the mapped family, so Courier and Courier New both get the hint.
    if (installedFamily(designedFace) == QLatin1String("Liberation Mono"))
        font.setStyleHint(QFont::TypeWriter);
    return font;
}

void installFontTable()
{
    for (const FaceRow& row : kFaces)
        QFont::insertSubstitution(QLatin1String(row.designed), QLatin1String(row.installed));
    QApplication::setFont(designedFont(QLatin1String(kDesignedFace)));
}

void leaveFaceToMapper(QFont& font)
{
    font.setFamilies({});
    // Must follow setFamilies, which itself marks the families as set. Size, weight and other
    // resolved properties keep their bits.
    font.setResolveMask(font.resolveMask() & ~uint(kFamilyBits));
}

bool faceLeftToMapper(const QFont& font)
{
    return (font.resolveMask() & uint(kFamilyBits)) == 0;
}

} // namespace platform

/*
 * Shows a widget, grabs its picture and saves it as a PNG under the build folder.
 */
#include "TestArtifacts.h"

#include "BuildPaths.h"
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QWidget>

namespace testsupport {

QString artifactFolder()
{
    const QString path = buildDir() + QStringLiteral("/test-artifacts");
    QDir().mkpath(path);
    return path;
}

bool saveArtifact(QWidget* widget, const QString& name)
{
    widget->show();
    // Handles the events that showing has queued, such as layout and paint, before the picture is
    // taken.
    QCoreApplication::processEvents();
    const QString path = artifactFolder() + QLatin1Char('/') + name + QStringLiteral(".png");
    const bool saved = widget->grab().save(path);
    EXPECT_TRUE(saved) << "cannot save " << path.toStdString();
    return saved;
}

} // namespace testsupport

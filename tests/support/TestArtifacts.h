#pragma once
// The folder where window tests leave their pictures: build/test-artifacts/, made on first use
// and kept after the run so the images can be looked at.
#include <QString>

class QWidget;

namespace testsupport {

// The folder's absolute path (created when missing), ending without a separator.
QString artifactFolder();
// Shows the widget, lets it paint and saves what it shows as name.png in the artifact folder;
// false (with a test failure) when the image cannot be written.
bool saveArtifact(QWidget* widget, const QString& name);

} // namespace testsupport

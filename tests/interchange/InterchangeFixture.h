#pragma once
// The interchange tests: an open copy of the delivered database with the network loaders'
// fixture, the texts of the built language modules, the import and export window made as the main
// window makes it, and fakes for the model's reload, the main window's table, the progress and the
// error windows.
#include "NetworkFixture.h"

#include "interchange/frmImportExportXML.h"
#include "support/FakeMainWindowOperations.h"
#include "support/FakeMemoryReload.h"
#include "support/FakeNetworkRedraw.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <memory>
#include <numeric>

namespace ietest {

class InterchangeTest : public dbtest::NetworkTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The window, made on first use.
    frmImportExportXML& Window();
    // The export as the window runs it; a failure fails the test.
    void ExportTo(const QString& path, const QString& encoding = QStringLiteral("ISO-8859-1"));
    // A click on Import with the path in its box; true when the import succeeded (the model was
    // cleared and reloaded).
    bool ImportFrom(const QString& path);
    // The messages shown but the question before an import.
    static QStringList MessagesAfterTheQuestion();
    // The delivered database again in place of the test's copy, and no DTD yet.
    void FreshInstallation();

    QString File(const QString& name) const;
    // The current database exported to the file of that name; the file's bytes.
    QByteArray Exported(const QString& name, const QString& encoding = QStringLiteral("ISO-8859-1"))
    {
        ExportTo(File(name), encoding);
        return testsupport::readFile(File(name));
    }
    QString Write(const QString& name, const QByteArray& bytes)
    {
        return testsupport::writeFile(File(name), bytes);
    }
    // The descriptions of every record shown, in order.
    QStringList ShownDescriptions() const;
    QByteArray DatabaseBytes() const { return testsupport::readFile(path); }
    qint32 Count(const QString& table);
    // Every row of every table but the engine's own counters.
    QStringList Rows();

    // A small one-sector network whose labels hold markup characters, quotes, the euro sign,
    // accented and Chinese characters; no text that the import rewrites (numbers with a decimal
    // separator, dates with slashes), no result, no encoder meter.
    void AddLabelledNetwork();

    testsupport::FakeMemoryReload reload;
    testsupport::FakeMainWindowOperations operations;
    testsupport::FakeNetworkRedraw redraw;
    std::unique_ptr<frmImportExportXML> window;
};

} // namespace ietest

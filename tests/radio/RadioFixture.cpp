/*
 * Builds the surroundings of a radio test: a field text laid in the installation folder, a
 * recording link in front of the field, and the driver holder created on that link. SetUp prepares
 * all of this without opening the database for the network. A test that needs stored devices then
 * calls OpenNetwork, which gets the rows written or laid again and loads the model from them.
 * UseField may be called again with a variant from FieldWithModem, which replaces both field and
 * link.
 */
#include "RadioFixture.h"

#include "support/BuildPaths.h"
#include "support/KeptWrites.h"

#include "core/mdlMain.h"
#include "database/mdlCollectionsFunctionsLoading.h"
#include "model/colFlexGrids.h"
#include "model/mdlFunctions.h"
#include "radio/mdlGlobalVars.h"
#include "radio/mdlVyxCom.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>

namespace radiotest {

QByteArray FieldWithModem(const QString& address, qint32 baud, const QHash<QString, QString>& values)
{
    QString text = QString::fromUtf8(testsupport::demoFieldText());
    text.replace(kDemoModem, address);
    // The demo rate is part of the searched text: with 9600, port="1" baud="19200" becomes
    // port="1" baud="9600", and other ports stay as they are.
    text.replace(QStringLiteral("port=\"1\" baud=\"%1\"").arg(kDemoBaud),
                 QStringLiteral("port=\"1\" baud=\"%1\"").arg(baud));
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const QRegularExpression value(QStringLiteral("<Value name=\"%1\" value=\"[^\"]*\"/>")
                                           .arg(QRegularExpression::escape(it.key())));
        // This failure does not end the function: the replacement then finds nothing and the text
        // goes on unchanged for that name.
        if (!text.contains(value)) ADD_FAILURE() << "the demo modem has no value " << it.key().toStdString();
        // Name and value go into the XML as they are, so a caller must pass characters such as
        // quotes or ampersands already escaped.
        text.replace(value, QStringLiteral("<Value name=\"%1\" value=\"%2\"/>").arg(it.key(), it.value()));
    }
    return text.toUtf8();
}

void RadioTest::SetUp()
{
    DatabaseTest::SetUp();
    ASSERT_TRUE(testsupport::registerLanguageModules());
    mdlVyxCom::ResetState();
    mdlGlobalVars::ResetState();
    ASSERT_TRUE(InstallDriverConfigurations());
    UseField(testsupport::demoFieldText());
    // The action keeps a pointer to the fixture, which is sound because reload is a member of that
    // same fixture.
    reload.action = [this](colErreurs& errors) { return LoadModel(errors); };
}

void RadioTest::TearDown()
{
    // The holder goes first and the database base class last, the reverse of the set-up.
    ReleaseLorvane();
    mdlVyxCom::ResetState();
    mdlFunctions::ReleaseGlobalCollections();
    DatabaseTest::TearDown();
}

void RadioTest::UseField(const QByteArray& text)
{
    field = testsupport::installField(text);
    // A new link starts with empty records, so what an earlier link noted is not carried over.
    link = std::make_shared<RecordingLink>(field);
    CreateLorvane(link);
}

bool RadioTest::LoadModel(colErreurs& errors)
{
    // The collections must exist before the next line, which dereferences the grids.
    mdlFunctions::CreateGlobalCollections();
    return mdlCollectionsFunctions::InitAllCollections(*mdlFunctions::FlexGrids(), errors);
}

void RadioTest::OpenNetwork(bool withModem)
{
    // The rows are most of a radio test's set-up: a test process writes them once for each start
    // and lays that database for the later tests, on the connection the writing leaves open. A
    // connection held before goes first, as the writing's own opening would release it.
    colErreurs errors;
    mdlDatabaseFunctions::CloseDatabaseConnection(errors);
    const QDateTime now = testsupport::clock().Now();
    // These values identify the written rows: a run with another start time, offset, locale, time
    // zone, field text or modem choice does not match them.
    const QStringList inputs = {QStringLiteral("demo field rows"),
                                QString::number(withModem),
                                now.toString(Qt::ISODateWithMs),
                                QString::number(now.offsetFromUtc()),
                                QLocale().name(),
                                qEnvironmentVariable("TZ"),
                                QString::fromLatin1(testsupport::demoFieldText().toBase64())};
    const bool wrote = testsupport::writeOnce(inputs, [this, withModem] { WriteNetwork(withModem); });
    // A failed ASSERT in WriteNetwork only leaves that function, so the failure has to be looked
    // for here before going on.
    if (HasFatalFailure()) return;
    // When the rows were written just now, WriteNetwork has left its connection open; otherwise
    // the laid database still has to be opened.
    if (!wrote) {
        ASSERT_TRUE(Open());
    }
    ASSERT_TRUE(LoadModel(errors)) << errors.GetString().toStdString();
}

void RadioTest::WriteNetwork(bool withModem)
{
    ASSERT_TRUE(Open());
    colErreurs errors;
    // One transaction for the whole field: the rows are written at once, not one by one to disk.
    ASSERT_TRUE(mdlDatabaseFunctions::BeginTransaction(errors)) << errors.GetString().toStdString();
    ASSERT_TRUE(testsupport::writeDemoFieldToDatabase(errors, withModem)) << errors.GetString().toStdString();
    ASSERT_TRUE(mdlDatabaseFunctions::CommitTransaction(errors)) << errors.GetString().toStdString();
}

QString RadioTest::ConfigurationPath(const QString& file)
{
    return mdlMain::GetInstallFolder() + QLatin1Char('/') + file;
}

bool RadioTest::InstallDriverConfiguration(const QString& file)
{
    QDir().mkpath(mdlMain::GetInstallFolder());
    // QFile::copy does not overwrite an existing file, so an earlier copy has to go first.
    QFile::remove(ConfigurationPath(file));
    if (QFile::copy(testsupport::installDir() + QLatin1Char('/') + file, ConfigurationPath(file)))
        return true;
    ADD_FAILURE() << "the build installed no " << file.toStdString();
    return false;
}

bool RadioTest::InstallDriverConfiguration(clsLorvane::Family family)
{
    return InstallDriverConfiguration(clsLorvane::ConfigurationFile(family));
}

bool RadioTest::InstallDriverConfigurations()
{
    // Family values are taken as running from 0 to kFamilyCount - 1, and the first file that
    // cannot be copied ends the loop.
    for (int i = 0; i < clsLorvane::kFamilyCount; ++i)
        if (!InstallDriverConfiguration(clsLorvane::Family(i))) return false;
    return true;
}

bool RadioTest::OpenHolderPort(qint32 port)
{
    QString message;
    // The message of a refused port is dropped; the caller gets only the result.
    return gLorvane().InitPort(port, message);
}

bool RadioTest::SaveShot(QWidget* window, const QString& name)
{
    window->show();
    // Lets the pending show and layout events run before the window is grabbed.
    QCoreApplication::processEvents();
    const QString path =
        QCoreApplication::applicationDirPath() + QLatin1Char('/') + name + QStringLiteral(".png");
    const bool saved = window->grab().save(path);
    EXPECT_TRUE(saved) << "cannot save " << path.toStdString();
    return saved;
}

} // namespace radiotest

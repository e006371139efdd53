#pragma once
// What the frame engine's tests share: a module object that records what the engine asks of it,
// description files written for one test, the edition files of the repository, and the error
// window's record.
#include "frames/FrameDescription.h"
#include "frames/PulseMeterFrameEngine.h"
#include "radio/FrameEngine.h"
#include "support/FakeErrorDisplay.h"
#include "support/FakeFrameEditions.h"
#include "support/InstalledSeam.h"
#include "support/TestEnvironment.h"

#include <QList>
#include <QString>

#include <gtest/gtest.h>

#include <memory>

class clsRivlo;
class colFields;
class colModuleEnumerations;

namespace frametest {

// A module as the engine sees it (the command object); the edition follows from the address.
class TestModule : public FrameCommandObject
{
public:
    QString m_address = QStringLiteral("005000000001");
    QString m_configPath;
    QString m_path;
    std::shared_ptr<colFields> m_fields;
    std::shared_ptr<colModuleEnumerations> m_enumerations;

    QString address() const override { return m_address; }
    QString ConfigXML_Path() const override { return m_configPath; }
    QString CheminRepeteurs() const override { return m_path; }
    std::shared_ptr<colFields> Fields() const override { return m_fields; }
    void setFields(const std::shared_ptr<colFields>& fields) override { m_fields = fields; }
    bool isNBX2() const override;

    // The fields and enumerations of the description file for the profile.
    bool load(const QString& path, const QString& profile = QStringLiteral("pulse"));
};

class FramesTest : public ::testing::Test
{
protected:
    void SetUp() override;

    // Writes a description file into the test's folder; returns its path.
    QString writeDescription(const QString& xml, const QString& name = QStringLiteral("description.xml"));
    // A description from a text: its root stays valid while the test holds it.
    FrameDescriptionRef parse(const QString& xml);
    // An edition file of the repository.
    static QString editionFile(const QString& name);
    // A pulse-meter reader of a module record with that address and profile code, whose edition
    // file in the program folder is the description given; its fields built by InitFields.
    std::unique_ptr<clsRivlo> readerOf(const QString& address, const QString& profileCode,
                                       const QString& description);

    testsupport::FakeErrorDisplay errors;
    // The engine the reader reaches, and the editions' mappings recording what they were asked.
    PulseMeterFrameEngine engine;
    testsupport::InstalledSeam<FrameEngine> installedEngine{&engine};
    testsupport::FakeFrameEditions editions;
};

} // namespace frametest

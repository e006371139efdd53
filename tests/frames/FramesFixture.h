#pragma once
// What the frame engine's tests share: a module object that records what the engine asks of it,
// description files written for one test, the edition files of the repository, and the error
// window's record.
#include "frames/FrameCommandObject.h"
#include "frames/FrameDescription.h"
#include "support/FakeErrorDisplay.h"
#include "support/TestEnvironment.h"

#include <QList>
#include <QString>

#include <gtest/gtest.h>

#include <memory>

class colFields;
class colModuleEnumerations;

namespace frametest {

// A pulse-meter module as the engine sees it; the edition follows from the address.
class TestModule : public PulseMeterReader
{
public:
    QString m_address = QStringLiteral("005000000001");
    QString m_configPath;
    QString m_path;
    QString m_profile = QStringLiteral("pulse");
    std::shared_ptr<colFields> m_fields;
    std::shared_ptr<colModuleEnumerations> m_enumerations;
    std::shared_ptr<clsModuleFinal> m_module;
    std::shared_ptr<colMdlPulseWeight> m_weights;
    QList<QWidget*> profileUpdates; // the forms UpdateKEPLProfile was called with

    QString address() const override { return m_address; }
    QString ConfigXML_Path() const override { return m_configPath; }
    QString CheminRepeteurs() const override { return m_path; }
    std::shared_ptr<colFields> Fields() const override { return m_fields; }
    void setFields(const std::shared_ptr<colFields>& fields) override { m_fields = fields; }
    bool isNBX2() const override;
    QString GetModuleProfile(vb::Err*) const override { return m_profile; }
    std::shared_ptr<clsModuleFinal> ModuleFinal() const override { return m_module; }
    std::shared_ptr<colMdlPulseWeight> PulseWeights() const override { return m_weights; }
    std::shared_ptr<colModuleEnumerations> Enumerations() const override { return m_enumerations; }
    void UpdateKEPLProfile(QWidget* form) override { profileUpdates.append(form); }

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

    testsupport::FakeErrorDisplay errors;
};

} // namespace frametest

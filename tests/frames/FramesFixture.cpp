#include "FramesFixture.h"

#include "frames/mdlKEPLDictionaries.h"
#include "model/colFields.h"
#include "model/colModuleEnumerations.h"

namespace frametest {

namespace {

// Every frame test runs with both language modules registered, as an installation has them.
const bool kInstalled = testsupport::registerLanguageModulesAtEveryTestStart();

} // namespace

bool TestModule::isNBX2() const
{
    return mdlKEPL::isNBX2(m_address);
}

bool TestModule::load(const QString& path, const QString& profile)
{
    m_configPath = path;
    const FrameDescriptionRef description = frames::LoadFrameDescription(path);
    if (!description) return false;
    const auto descriptions = mdlKEPL::GetXmlDescriptions(description->root);
    m_enumerations = mdlKEPL::getXMLEnumerations(description->root, descriptions);
    m_fields = mdlKEPL::getFieldsXMLDictionary(description->root, profile, m_enumerations, descriptions);
    m_profile = profile;
    return true;
}

void FramesTest::SetUp()
{
    frames::ForgetFrameDescriptions();
}

QString FramesTest::writeDescription(const QString& xml, const QString& name)
{
    return testsupport::writeFile(testsupport::tempDir() + QLatin1Char('/') + name, xml.toUtf8());
}

FrameDescriptionRef FramesTest::parse(const QString& xml)
{
    auto description = std::make_shared<FrameDescription>();
    EXPECT_TRUE(description->document.loadXML(xml)) << qPrintable(xml);
    description->root = description->document.documentElement();
    return description;
}

QString FramesTest::editionFile(const QString& name)
{
    return testsupport::sourceDir() + QStringLiteral("/data/frames/") + name;
}

} // namespace frametest

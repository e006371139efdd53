/*
 * Supplies the shared plumbing for tests that need a frame description. A description reaches a
 * test in one of three ways: loaded from a path into a TestModule, parsed from text, or written
 * into the program folder for a reader to find by itself. SetUp forgets loaded descriptions first,
 * so a test that rewrites a file under the same name gets its own text.
 */
#include "FramesFixture.h"

#include "frames/mdlKEPLDictionaries.h"
#include "model/clsModuleFinal.h"
#include "model/colFields.h"
#include "model/colModuleEnumerations.h"
#include "platform/ProgramFolder.h"
#include "radio/clsRivlo.h"

#include <QDir>

namespace frametest {

namespace {

// Every frame test runs with both language modules registered, as an installation has them.
const bool kInstalled = testsupport::registerLanguageModulesAtEveryTestStart();

} // namespace

bool TestModule::isNBX2() const
{
    return mdlKEPL::isNBX2(m_address);
}

// The path is kept even when loading fails, while fields and enumerations then stay as they were.
// The enumerations are built first because the fields are built from them.
bool TestModule::load(const QString& path, const QString& profile)
{
    m_configPath = path;
    const FrameDescriptionRef description = frames::LoadFrameDescription(path);
    if (!description) return false;
    const auto descriptions = mdlKEPL::GetXmlDescriptions(description->root);
    m_enumerations = mdlKEPL::getXMLEnumerations(description->root, descriptions);
    m_fields = mdlKEPL::getFieldsXMLDictionary(description->root, profile, m_enumerations, descriptions);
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
    // The expectation does not stop the test: text that fails to parse is printed and the
    // description is still returned.
    EXPECT_TRUE(description->document.loadXML(xml)) << qPrintable(xml);
    description->root = description->document.documentElement();
    return description;
}

std::unique_ptr<clsRivlo> FramesTest::readerOf(const QString& address, const QString& profileCode,
                                               const QString& description)
{
    auto reader = std::make_unique<clsRivlo>();
    auto module = std::make_shared<clsModuleFinal>();
    module->setStrAdresseRadio(address);
    module->strProfile = profileCode;
    reader->setModuleFinal(module);
    const QString name =
        mdlKEPL::isKEPL(address) ? QStringLiteral("rivloKEPL.xml") : QStringLiteral("rivloNBX2.xml");
    // The file must be in place before InitFields runs, under the name chosen from the address.
    QDir().mkpath(platform::programFolder());
    testsupport::writeFile(platform::programFile(name), description.toUtf8());
    EXPECT_TRUE(reader->InitFields());
    return reader;
}

QString FramesTest::editionFile(const QString& name)
{
    return testsupport::sourceDir() + QStringLiteral("/data/frames/") + name;
}

} // namespace frametest

// Every command of the three edition files, sent through the PC modem over the modem driver to a
// simulated module of its edition: each is answered and decoded, and what the set commands wrote
// is what the get commands read back.
#include "FramesFixture.h"

#include "drivers/Modari.h"
#include "frames/ModariFrameModem.h"
#include "frames/mdlKEPLExecute.h"
#include "model/colFields.h"
#include "model/mdlKEPL.h"
#include "platform/XmlDom.h"
#include "radio/clsLorvane.h"
#include "support/RadioFieldSupport.h"

#include <QMap>

namespace frametest {
namespace {

// The demo field with a KEPL module next to the modem, for the network commands sent without path.
QByteArray fieldWithDirectKEPL()
{
    QString text = QString::fromUtf8(testsupport::demoFieldText());
    text.replace(
        QStringLiteral("</RadioField>"),
        QStringLiteral("  <Rivlo address=\"00562A100099\" name=\"Direct\" parent=\"001B2A0C4D5E\" "
                       "level=\"190\">\n"
                       "    <Value name=\"NbCounters\" value=\"2\"/>\n"
                       "    <Value name=\"IndexA\" value=\"1000\"/><Value name=\"IndexB\" value=\"2000\"/>\n"
                       "    <Value name=\"WeightA\" value=\"1\"/><Value name=\"UnitA\" value=\"3\"/>\n"
                       "  </Rivlo>\n</RadioField>"));
    return text.toUtf8();
}

struct Edition
{
    const char* file;
    const char* address;
    const char* profile;
};

const Edition kEditions[] = {
    {"rivloKEPL.xml", "00562A100099", "pulse"},
    {"rivloNBX2.xml", "00602A100013", "pulse"},
    {"rivlo.xml", "00162A100001", "old"},
};

class EditionCommandsOnField : public FramesTest
{
protected:
    void SetUp() override
    {
        FramesTest::SetUp();
        field = testsupport::installField(fieldWithDirectKEPL());
        CreateLorvane(field);
        bool opened = false;
        gLorvane().Port()->SetPortNumber(1);
        gLorvane().Port()->OpenPort(19200, 8, 0, 1, 0, opened);
        ASSERT_TRUE(opened);
    }
    void TearDown() override { ReleaseLorvane(); }

    // The edition's commands: its reads first, so that every field the writes send holds a value.
    // The synchronization commands (prefix 30) are left to the synchronization tests: only a
    // relaying device answers them, and only with the arguments a synchronization run gives.
    static QStringList Commands(const QString& path)
    {
        platform::XmlDocument document;
        EXPECT_TRUE(document.load(path));
        QStringList reads, others;
        for (const platform::XmlNode& command : document.selectNodes(QStringLiteral("//properties/*"))) {
            const QString id = command.getAttribute(QStringLiteral("id"));
            const QString prefix =
                command.selectSingleNode(QStringLiteral("receive")).getAttribute(QStringLiteral("prefix"));
            if (prefix.startsWith(QLatin1String("30"))) continue;
            (id.startsWith(QLatin1String("Get")) ? reads : others).append(id);
        }
        return reads + others;
    }
    static quint8 ByteCount(const QString& path, const QString& command)
    {
        platform::XmlDocument document;
        document.load(path);
        const platform::XmlNode receive = document.selectSingleNode(QStringLiteral("//properties/*[@id='") +
                                                                    command + QStringLiteral("']/receive"));
        return quint8(receive.getAttribute(QStringLiteral("prefix")).size() / 2);
    }
    static QMap<QString, QString> RawValues(const colFields& fields)
    {
        QMap<QString, QString> values;
        for (const FieldRef& field : fields.NewEnum())
            if (!field->Offset.isEmpty()) values.insert(field->XmlID, field->Value());
        return values;
    }

    std::shared_ptr<drivers::RadioField> field;
    ModariFrameModem modem;
    testsupport::InstalledSeam<FrameModem> installedModem{&modem};
};

TEST_F(EditionCommandsOnField, EveryCommandIsAnsweredAndWhatIsWrittenReadsBack)
{
    for (const Edition& edition : kEditions) {
        const QString path = editionFile(QLatin1String(edition.file));
        TestModule module;
        module.m_address = QLatin1String(edition.address);
        ASSERT_TRUE(module.load(path, QLatin1String(edition.profile)));
        const QStringList commands = Commands(path);
        ASSERT_FALSE(commands.isEmpty());
        QMap<QString, QString> afterReads;
        for (int pass = 0; pass < 2; ++pass) {
            for (const QString& command : commands) {
                SCOPED_TRACE(std::string(edition.file) + " " + command.toStdString());
                const bool isSet = command.startsWith(QLatin1String("Set"));
                // The second pass only reads again.
                if (pass == 1 && !command.startsWith(QLatin1String("Get"))) continue;
                std::shared_ptr<colFields> working = mdlKEPL::CloneFieldsCollection(module.m_fields);
                FrameValueList values;
                QString error;
                field->ClearModemCalls();
                EXPECT_TRUE(mdlKEPL::Execute(module, command, working, nullptr, error, isSet ? 1 : 0, values,
                                             nullptr, ByteCount(path, command), QString(), QString()))
                    << error.toStdString();
                EXPECT_EQ(error, QString());
                EXPECT_FALSE(field->ModemCalls().isEmpty());
            }
            if (pass == 0) afterReads = RawValues(*module.m_fields);
        }
        EXPECT_EQ(RawValues(*module.m_fields), afterReads) << edition.file;
        EXPECT_FALSE(afterReads.isEmpty());
    }
    EXPECT_TRUE(errors.shown.isEmpty());
}

} // namespace
} // namespace frametest

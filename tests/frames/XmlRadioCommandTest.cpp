// The XML radio command object: the description file of the module's edition, its dictionaries,
// and how a named command is handed to the engine.
#include "FramesFixture.h"

#include "core/mdlResources.h"
#include "core/ui/mdlScreenFunctions.h"
#include "frames/clsXmlRadioCommand.h"
#include "model/clsModuleFinal.h"
#include "model/colFields.h"
#include "model/colModuleEnumerations.h"
#include "platform/OrderedDictionary.h"
#include "support/FakeFrameModem.h"

#include <QFile>
#include <QLineEdit>

namespace frametest {
namespace {

// A request is the command's prefix followed by its argument bytes in hex, and its answer is
// described by the response whose command attribute equals that prefix. GetLevel has prefix 4101,
// so its answer starts with C101 and the next byte goes into Level. Prefixes and acknowledgements
// of one and of two bytes both occur. Level starts at its default 05, and its des='1' leads to the
// text with id 1 under Languages.
const QString kDescription = QStringLiteral(R"(<rivlo>
<properties>
  <command id='sEtLevel'><receive prefix='4001'><args><arg ID='Level' size='1'/></args></receive></command>
  <command id='GetLevel'><receive prefix='4101'/></command>
  <command id='SetSyncDate'><receive prefix='31'><args><arg ID='SyncDate' size='6'/></args></receive></command>
  <command id='ZentorSynchronize'><receive prefix='32'/></command>
</properties>
<responses>
  <response command='4001' type='set' ack='C001'><Status ok='00' err='01'/></response>
  <response command='4101' type='get' ack='C101'><rByte id='Level'/></response>
  <response command='31' type='get' ack='B1'><Status ok='00' err='01'/></response>
  <response command='32' type='get' ack='B2'><rByte id='Level'/></response>
</responses>
<fields>
  <byte id='Counters' accessPulse='1' usedBy='module' size='1' des='x' default='00'>
    <bit offset='0' size='2'><compatibility><pulse id='NbCounters' field='numeric' des='x'/></compatibility></bit>
  </byte>
  <byte id='Level' accessPulse='1' usedBy='module' field='numeric' size='1' des='1' default='05'/>
</fields>
<enumerations><enumeration id='Modes'><v value='0' des='1'/></enumeration></enumerations>
<Languages><English><des id='1' value='Level text'/></English></Languages>
</rivlo>)");

class XmlRadioCommand : public FramesTest
{
protected:
    // The repeater path set here is the one the modem must report for every command that does not
    // take an override path.
    void SetUp() override
    {
        FramesTest::SetUp();
        module = std::make_shared<clsModuleFinal>();
        command.setModuleFinal(module);
        command.setCheminRepeteurs(QStringLiteral("1005000000AA"));
    }
    // Writes a description into the program folder, where InitFields looks for it, so it has to
    // run before InitFields. The name must be the one chosen for the module's address: the tests
    // pair rivloKEPL.xml with an address starting 0050.
    void install(const QString& name, const QString& xml)
    {
        testsupport::writeFile(testsupport::programFolder() + QLatin1Char('/') + name, xml.toUtf8());
    }

    // Shared with the command object: tests set the radio address here after SetUp, and the
    // command still sees it.
    std::shared_ptr<clsModuleFinal> module;
    clsXmlRadioCommand command;
    // Answers are given to it before Execute is called. Afterwards its exchanges hold the address,
    // path and frame that were sent.
    testsupport::FakeFrameModem modem;
};

TEST_F(XmlRadioCommand, InitFieldsPicksTheFileOfTheEdition)
{
    for (const char* name : {"rivloKEPL.xml", "rivloNBX2.xml"}) {
        QFile::copy(editionFile(QString::fromLatin1(name)),
                    testsupport::programFolder() + QLatin1Char('/') + QString::fromLatin1(name));
    }
    struct Row
    {
        // The start of the address selects the edition: 0056 leads to rivloKEPL.xml, 0066 to
        // rivloNBX2.xml, and 0052 has no description file.
        const char* address;
        const char* file;
        bool traming;
    };
    const Row rows[] = {{"005600000001", "rivloKEPL.xml", true},
                        {"006600000001", "rivloNBX2.xml", true},
                        {"005200000001", "", false}};
    for (const Row& row : rows) {
        // A new object and module for each row, so that fields or a path built for one edition
        // cannot satisfy the checks of the next.
        clsXmlRadioCommand object;
        object.setModuleFinal(std::make_shared<clsModuleFinal>());
        object.setAddress(QString::fromLatin1(row.address));
        EXPECT_EQ(object.SupportsTraming(), row.traming) << row.address;
        // True is also the answer for an edition without a description, so the result alone does
        // not say that fields exist. Callers have to look at Fields() for that.
        EXPECT_TRUE(object.InitFields()) << row.address;
        const QString expected =
            row.traming ? testsupport::programFolder() + QLatin1Char('/') + QString::fromLatin1(row.file)
                        : QString();
        EXPECT_EQ(object.ConfigXML_Path(), expected) << row.address;
        EXPECT_EQ(bool(object.Fields()), row.traming) << row.address;
        // Fields() is null for this edition, and the checks below would dereference it.
        if (!row.traming) continue;
        EXPECT_EQ(object.Fields()->ModuleType, QStringLiteral("pulse"));
        EXPECT_TRUE(object.Fields()->Item(QStringLiteral("NbCounters")));
        EXPECT_GT(object.Enumerations()->Count(), 0);
        EXPECT_GT(object.Descriptions()->Count(), 0);
    }
    // Holds for all three rows: an edition without a description is not treated as an error and
    // asks the user nothing.
    EXPECT_TRUE(errors.shown.isEmpty());
    EXPECT_TRUE(testsupport::prompts().shown().isEmpty());
}

TEST_F(XmlRadioCommand, AFileThatDoesNotLoadIsShownAndBuildsNothing)
{
    // No description is installed in this test, so the path chosen for this address leads to a
    // file that cannot be loaded.
    module->setStrAdresseRadio(QStringLiteral("005000000001"));
    // The reply has to be ready beforehand, because the message box comes up inside InitFields.
    testsupport::prompts().answerMsgBox(platform::vbOK);
    // A failed load is reported to the user but still returns true; only the null Fields() below
    // tells the caller that nothing was built.
    EXPECT_TRUE(command.InitFields());
    const QString path = testsupport::programFolder() + QStringLiteral("/rivloKEPL.xml");
    ASSERT_EQ(testsupport::prompts().shown().size(), 1);
    EXPECT_EQ(testsupport::prompts().shown().first().text,
              QStringLiteral("The XML document '") + path + QStringLiteral("' is not properly formatted!"));
    EXPECT_EQ(testsupport::prompts().shown().first().style, platform::vbCritical);
    EXPECT_FALSE(command.Fields());
}

TEST_F(XmlRadioCommand, ExecuteRunsTheCommandOnTheModulesAddressAndPath)
{
    module->setStrAdresseRadio(QStringLiteral("005000000001"));
    install(QStringLiteral("rivloKEPL.xml"), kDescription);
    ASSERT_TRUE(command.InitFields());
    // The field carries only des='1'; the description is the text with that id from the Languages
    // section.
    EXPECT_EQ(command.Fields()->Item(QStringLiteral("Level"))->Description, QStringLiteral("Level text"));

    // A read names its answer by two request bytes and decodes it into the object's fields.
    modem.answer(QStringLiteral("C10142"));
    std::shared_ptr<FrameValueList> values;
    // Filled on purpose: the check for an empty text after the call then proves that Execute
    // clears it.
    QString errorText = QStringLiteral("left over");
    // An override address and path are passed, yet the exchange below must show the module's own
    // address and the path from SetUp.
    EXPECT_TRUE(command.Execute(QStringLiteral("GetLevel"), errorText, nullptr, nullptr, values,
                                QStringLiteral("00C000000001"), QStringLiteral("X")));
    EXPECT_TRUE(values);
    EXPECT_TRUE(errorText.isEmpty());
    EXPECT_EQ(command.Fields()->Item(QStringLiteral("Level"))->Value(), QStringLiteral("42"));
    EXPECT_EQ(modem.exchanges().last().address, QStringLiteral("005000000001"));
    EXPECT_EQ(modem.exchanges().last().path, QStringLiteral("1005000000AA"));

    // "SetSyncDate" names its answer by one byte.
    modem.answer(QStringLiteral("B100"));
    platform::OrderedDictionary parameters;
    // SyncDate is declared with size 6, so the value is twelve hex digits. The frame is the prefix
    // 31 followed by these digits unchanged.
    parameters.Add(QStringLiteral("SyncDate"), QStringLiteral("0F060B030E1E"));
    EXPECT_TRUE(command.Execute(QStringLiteral("SetSyncDate"), errorText, nullptr, &parameters, values,
                                QString(), QString()));
    EXPECT_EQ(modem.exchanges().last().frame, QStringLiteral("310F060B030E1E"));

    // Only "ZentorSynchronize" goes to the override address and path.
    modem.answer(QStringLiteral("B243"));
    EXPECT_TRUE(command.Execute(QStringLiteral("ZentorSynchronize"), errorText, nullptr, nullptr, values,
                                QStringLiteral("00C000000001"), QStringLiteral("1005000000BB")));
    EXPECT_EQ(modem.exchanges().last().address, QStringLiteral("00C000000001"));
    EXPECT_EQ(modem.exchanges().last().path, QStringLiteral("1005000000BB"));
    // The answer B243 is the one-byte acknowledgement B2 and the value 43, which replaces the 42
    // read earlier in the same field.
    EXPECT_EQ(command.Fields()->Item(QStringLiteral("Level"))->Value(), QStringLiteral("43"));
    EXPECT_TRUE(errors.shown.isEmpty());
}

// A command without fields to work on (the description never loaded) is the object's own failure:
// one record naming it, nothing sent.
TEST_F(XmlRadioCommand, ACommandWithoutFieldsGivesTheObjectsOwnRecord)
{
    // InitFields is deliberately not called, so the command object has no fields when Execute
    // starts.
    module->setStrAdresseRadio(QStringLiteral("005000000001"));
    std::shared_ptr<FrameValueList> values;
    QString errorText;
    EXPECT_FALSE(command.Execute(QStringLiteral("GetLevel"), errorText, nullptr, nullptr, values, QString(),
                                 QString()));
    const auto records = errors.records();
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records[0].number, 91);
    EXPECT_EQ(records[0].module, QStringLiteral("clsXmlRadioCommand"));
    EXPECT_EQ(records[0].procedure, QStringLiteral("Execute"));
    // The failure comes before any transmission, so a module never receives a command whose answer
    // could not be decoded.
    EXPECT_TRUE(modem.exchanges().isEmpty());
}

TEST_F(XmlRadioCommand, ANameBeginningWithSetInAnyCaseIsASetCommand)
{
    module->setStrAdresseRadio(QStringLiteral("005000000001"));
    install(QStringLiteral("rivloKEPL.xml"), kDescription);
    ASSERT_TRUE(command.InitFields());
    platform::OrderedDictionary parameters;
    // The argument is looked up by its ID in the description. Level = 2A after the prefix 4001
    // gives the frame 40012A.
    parameters.Add(QStringLiteral("Level"), QStringLiteral("2A"));
    std::shared_ptr<FrameValueList> values;
    QString errorText;

    // Without a form the request fields are a new empty collection: an accepted set answer leaves
    // the object with what was written, which is nothing.
    modem.answer(QStringLiteral("C00100"));
    EXPECT_TRUE(command.Execute(QStringLiteral("sEtLevel"), errorText, nullptr, &parameters, values,
                                QString(), QString()));
    EXPECT_EQ(modem.exchanges().last().frame, QStringLiteral("40012A"));
    // After an accepted set the request's fields take the place of the object's own, so the fields
    // loaded by InitFields are gone. That is why the second half has to call InitFields again.
    EXPECT_EQ(command.Fields()->Count(), 0);

    // With a form they are a copy of the object's fields read from the form (no profile binds here).
    ASSERT_TRUE(command.InitFields());
    QWidget form;
    auto* box = new QLineEdit(&form);
    box->setObjectName(QStringLiteral("txtLevel"));
    // The tag, not the object name, carries the id of the field that the box stands for.
    box->setProperty(mdlScreenFunctions::kTagProperty, QStringLiteral("<id pulse='Level'/>"));
    box->setText(QStringLiteral("99"));
    modem.answer(QStringLiteral("C00100"));
    EXPECT_TRUE(command.Execute(QStringLiteral("sEtLevel"), errorText, &form, &parameters, values, QString(),
                                QString()));
    // Neither the 99 in the box nor the 2A sent as parameter arrives here: the copy keeps the
    // default 05 from the description.
    EXPECT_EQ(command.Fields()->Item(QStringLiteral("Level"))->Value(), QStringLiteral("05"));
    // The form's cursor must be back to the arrow once the command is over.
    EXPECT_EQ(form.cursor().shape(), Qt::ArrowCursor);
}

} // namespace
} // namespace frametest

// A description file is asked for at every command: kept while its bytes are unchanged, read
// again once they changed, and refused (text 30003) as soon as it no longer parses.
#include "FramesFixture.h"

#include "frames/mdlKEPLExecute.h"
#include "model/colFields.h"
#include "model/mdlKEPL.h"
#include "support/FakeFrameModem.h"

#include <QFile>

namespace frametest {
namespace {

QString description(const QString& prefix)
{
    // arg() puts the prefix into both places marked %1, the code that is sent and the command of
    // the response, so the answer's description is found for whatever was sent. The
    // acknowledgement stays C1 for all prefixes. Prefixes of equal length give files of equal
    // length.
    return QStringLiteral(
               "<rivlo><properties><c id='GetLevel'><receive prefix='%1'/></c></properties>"
               "<responses><response command='%1' type='get' ack='C1'><rByte id='Level'/></response>"
               "</responses><fields><byte id='Counters' accessPulse='1' usedBy='module' size='1' des='x' "
               "default='00'><bit offset='0' size='2'><compatibility><pulse id='NbCounters' "
               "field='numeric' des='x'/></compatibility></bit></byte><byte id='Level' accessPulse='1' "
               "usedBy='module' field='numeric' size='1' des='x' default='05'/></fields></rivlo>")
        .arg(prefix);
}

TEST_F(FramesTest, AChangedOrBrokenDescriptionIsReadAgainAtTheNextCommand)
{
    // The writeDescription calls further down give no file name either, and must land on this same
    // path: the module remembers the path and has to meet the new content there.
    const QString path = writeDescription(description(QStringLiteral("41")));
    const FrameDescriptionRef first = frames::LoadFrameDescription(path);
    ASSERT_TRUE(first);
    // The same reference comes back, not an equal copy, which shows that an unchanged file is not
    // parsed a second time.
    EXPECT_EQ(frames::LoadFrameDescription(path), first);

    TestModule module;
    ASSERT_TRUE(module.load(path));
    testsupport::FakeFrameModem modem;
    QString errorText;
    FrameValueList values;
    // Each call works on a new copy of the module's current fields and empties errorText, so a
    // text found afterwards belongs to that call. The value list is shared between the calls,
    // which does no harm here because the response of GetLevel has no Value element to add to it.
    auto run = [&]() {
        auto working = mdlKEPL::CloneFieldsCollection(module.m_fields);
        errorText.clear();
        return mdlKEPL::Execute(module, QStringLiteral("GetLevel"), working, nullptr, errorText, 0, values,
                                nullptr, 1, QString(), QString());
    };

    // The answer has to be waiting before the command runs. C111 is the acknowledgement and the
    // new Level 11.
    modem.answer(QStringLiteral("C111"));
    EXPECT_TRUE(run());
    // GetLevel has no arguments, so the frame is the bare prefix and shows directly which version
    // of the file was used.
    EXPECT_EQ(modem.exchanges().last().frame, QStringLiteral("41"));

    // The same length, other bytes: the new command code is sent.
    writeDescription(description(QStringLiteral("42")));
    // The response now belongs to command 42 while its acknowledgement is still C1. A comparison
    // of file lengths alone would miss this change, and 41 would be sent again.
    modem.answer(QStringLiteral("C112"));
    EXPECT_TRUE(run());
    EXPECT_EQ(modem.exchanges().last().frame, QStringLiteral("42"));

    // Broken: the next command refuses it, nothing is sent.
    writeDescription(QStringLiteral("<rivlo><properties>"));
    // One answer for one box: each of the two refused commands in this test needs its own, given
    // before it runs.
    testsupport::prompts().answerMsgBox(platform::vbOK);
    EXPECT_FALSE(run());
    EXPECT_EQ(errorText,
              QStringLiteral("The XML document '") + path + QStringLiteral("' is not properly formatted!"));
    // Still the exchanges for 41 and 42: the refusal comes before anything reaches the modem.
    EXPECT_EQ(modem.exchanges().size(), 2);

    // Gone: the same text; back again: sent again.
    QFile::remove(path);
    // The removed file must not be covered by the version read earlier, so this command fails as
    // well and opens its own box.
    testsupport::prompts().answerMsgBox(platform::vbOK);
    EXPECT_FALSE(run());
    writeDescription(description(QStringLiteral("43")));
    // A good file at the same path is enough to recover; the module is not loaded again.
    modem.answer(QStringLiteral("C113"));
    EXPECT_TRUE(run());
    EXPECT_EQ(modem.exchanges().last().frame, QStringLiteral("43"));
    // 13 from the last answer is in the module's own fields, although the command was given a copy
    // of them.
    EXPECT_EQ(module.m_fields->Item(QStringLiteral("Level"))->Value(), QStringLiteral("13"));
}

// A sound description of every section; each broken variant below replaces one piece of it.
const QString kSound = QStringLiteral(
    "<rivlo><properties><c id='GetLevel'><receive prefix='41'/></c>"
    "<c id='SetLevel'><receive prefix='42'><args DefautMaskValue='00'><arg ID='VALUE' size='1'/>"
    "<param ID='Level'/></args><params><param offset='0A'/></params></receive></c></properties>"
    "<responses><response command='41' type='get' ack='C1'><rByte id='Level'/></response>"
    "<response command='42' type='set' ack='C2'><statuses ReadSize='1' ok='00'/><Status ok='00' err='01'/>"
    "</response><response command='43' type='get' ack='C3'><Value id='Text' ReadSize='1'/>"
    "<rStruct defID='Pair'/></response></responses>"
    "<structures><structure id='Pair'><rByte id='Level'/></structure></structures>"
    "<fields><byte id='Counters' accessPulse='1' usedBy='module' size='1' des='x' default='00'>"
    "<bit offset='0' size='2'><compatibility><pulse id='NbCounters' field='numeric' "
    "des='x'/></compatibility></bit>"
    "<bit offset='2' size='6'><compatibility><pulse id='Spare' field='numeric' "
    "des='x'/></compatibility></bit>"
    "</byte><byte id='Level' accessPulse='1' usedBy='module' field='numeric' size='1' des='12' param='0A'/>"
    "<byte id='Mode' accessPulse='1' usedBy='module' field='enumeration' use='Modes' size='1' des='x'/>"
    "<byte id='Table' accessPulse='1' usedBy='module' field='array' fieldItem='Level' size='2' "
    "des='x'/></fields>"
    "<enumerations><enumeration id='Modes'><v value='0' des='Off'/><v value='1' des='On'/></enumeration>"
    "</enumerations><Languages><English><des id='12' value='Level'/></English>"
    "<French><des id='12' value='Niveau'/></French></Languages></rivlo>");

// Each row makes one change to the description and expects the whole message, so the wording, the
// way the element is named and the choice of fault are all fixed here.
TEST_F(FramesTest, ABrokenDescriptionIsRefusedAtLoadWithOneMessageNamingTheElementAndTheFault)
{
    // A bit group at 4 with width 6 would end at bit 10 of 8. The group of width 9 also runs past
    // the byte, but the fault named is the width, so that check comes first. A code must have
    // pairs of hexadecimal digits: 4 fails for its odd length and 4G for its second digit. For an
    // id given twice, the second element is the one named, as the text with the value "x" shows.
    const struct
    {
        const char* what;
        // It carries enough of its surroundings to be found once: size='1' appears in many places,
        // but together with des='12' it points to Level.
        const char* piece; // in the sound description
        const char* broken;
        // The element is shown with an identifying attribute where it has one and by its bare name
        // otherwise, as with <statuses> or a <byte> whose id was taken away.
        const char* fault; // the end of the message
    } rows[] = {
        {"a bit group past its byte", "<bit offset='2' size='6'>", "<bit offset='4' size='6'>",
         "<bit offset=\"4\">: the bits from 4, 6 wide, lie past the 8 bits of its field"},
        {"a bit group wider than its byte", "<bit offset='2' size='6'>", "<bit offset='2' size='9'>",
         "<bit offset=\"2\">: \"size\" is not a width from 1 to 8: \"9\""},
        {"a bit group before its byte", "<bit offset='2' size='6'>", "<bit offset='-1' size='6'>",
         "<bit offset=\"-1\">: the bits from -1, 6 wide, lie past the 8 bits of its field"},
        {"a field of size 0", "field='numeric' size='1' des='12'", "field='numeric' size='0' des='12'",
         "<byte id=\"Level\">: \"size\" is not a width from 1 to 255: \"0\""},
        {"a field of size -1", "field='numeric' size='1' des='12'", "field='numeric' size='-1' des='12'",
         "<byte id=\"Level\">: \"size\" is not a width from 1 to 255: \"-1\""},
        {"a field of size 256", "field='numeric' size='1' des='12'", "field='numeric' size='256' des='12'",
         "<byte id=\"Level\">: \"size\" is not a width from 1 to 255: \"256\""},
        {"an argument of size 0", "<arg ID='VALUE' size='1'/>", "<arg ID='VALUE' size='0'/>",
         "<arg ID=\"VALUE\">: \"size\" is not a width from 1 to 255: \"0\""},
        {"a count read in 0 bytes", "<statuses ReadSize='1'", "<statuses ReadSize='0'",
         "<statuses>: \"ReadSize\" is not a width from 1 to 255: \"0\""},
        {"two fields of one id", "<byte id='Mode'", "<byte id='Level'",
         "<byte id=\"Level\">: the id \"Level\" is given twice"},
        {"two commands of one id", "<c id='SetLevel'>", "<c id='GetLevel'>",
         "<c id=\"GetLevel\">: the id \"GetLevel\" is given twice"},
        {"two structures of one id", "</structure></structures>",
         "</structure><structure id='Pair'/></structures>",
         "<structure id=\"Pair\">: the id \"Pair\" is given twice"},
        {"two enumerations of one id", "</enumeration></enumerations>",
         "</enumeration><enumeration id='Modes'><v value='0' des='x'/></enumeration></enumerations>",
         "<enumeration id=\"Modes\">: the id \"Modes\" is given twice"},
        {"two values of one code", "<v value='1' des='On'/>", "<v value='0' des='On'/>",
         "<v value=\"0\">: the value \"0\" is given twice"},
        {"two texts of one id", "<des id='12' value='Level'/>",
         "<des id='12' value='Level'/><des id='12' value='x'/>",
         "<des id=\"12\" value=\"x\">: the id \"12\" is given twice"},
        {"a field without id", "<byte id='Mode' ", "<byte ", "<byte>: the attribute \"id\" is missing"},
        {"a field without size", "use='Modes' size='1'", "use='Modes'",
         "<byte id=\"Mode\">: the attribute \"size\" is missing"},
        {"a field without usedBy", "<byte id='Mode' accessPulse='1' usedBy='module'",
         "<byte id='Mode' accessPulse='1'", "<byte id=\"Mode\">: the attribute \"usedBy\" is missing"},
        {"a field without type", "field='enumeration' ", "",
         "<byte id=\"Mode\">: the attribute \"field\" is missing"},
        {"an array without its item", "fieldItem='Level' ", "",
         "<byte id=\"Table\">: the attribute \"fieldItem\" is missing"},
        {"a sub-field without id", "<pulse id='Spare' ", "<pulse ",
         "<pulse>: the attribute \"id\" is missing"},
        {"a command without id", "<c id='GetLevel'>", "<c>", "<c>: the attribute \"id\" is missing"},
        {"an argument without size", "<arg ID='VALUE' size='1'/>", "<arg ID='VALUE'/>",
         "<arg ID=\"VALUE\">: the attribute \"size\" is missing"},
        {"a parameter without offset", "<param offset='0A'/>", "<param/>",
         "<param>: the attribute \"offset\" is missing"},
        {"an answer without ack", "type='get' ack='C1'", "type='get'",
         "<response command=\"41\">: the attribute \"ack\" is missing"},
        {"an answer without type", "command='41' type='get'", "command='41'",
         "<response command=\"41\">: the attribute \"type\" is missing"},
        {"a status without err", "<Status ok='00' err='01'/>", "<Status ok='00'/>",
         "<Status>: the attribute \"err\" is missing"},
        {"a value without id", "<Value id='Text' ReadSize='1'/>", "<Value ReadSize='1'/>",
         "<Value>: the attribute \"id\" is missing"},
        {"an enumeration value without code", "<v value='1' des='On'/>", "<v des='On'/>",
         "<v>: the attribute \"value\" is missing"},
        {"a text without value", "<des id='12' value='Niveau'/>", "<des id='12'/>",
         "<des id=\"12\">: the attribute \"value\" is missing"},
        {"an ack that is no code", "type='get' ack='C1'", "type='get' ack='C'",
         "<response command=\"41\">: \"ack\" is not a code of hexadecimal bytes: \"C\""},
        {"an answer's command that is no code", "command='41' type='get'", "command='4G' type='get'",
         "<response command=\"4G\">: \"command\" is not a code of hexadecimal bytes: \"4G\""},
        {"a prefix that is no code", "<receive prefix='41'/>", "<receive prefix='4'/>",
         "<receive>: \"prefix\" is not a code of hexadecimal bytes: \"4\""},
        {"a parameter offset that is no code", "<param offset='0A'/>", "<param offset='0Z'/>",
         "<param offset=\"0Z\">: \"offset\" is not a code of hexadecimal bytes: \"0Z\""},
        {"a status code that is no code", "<Status ok='00' err='01'/>", "<Status ok='00' err='1'/>",
         "<Status>: \"err\" is not a code of hexadecimal bytes: \"1\""},
        {"a field's parameter that is no code", "des='12' param='0A'/>", "des='12' param='A'/>",
         "<byte id=\"Level\">: \"param\" is not a code of hexadecimal bytes: \"A\""},
        {"an enumeration that is not there", "use='Modes' size='1'", "use='Moods' size='1'",
         "<byte id=\"Mode\">: \"use\" names no enumeration: \"Moods\""},
        {"an array item that is not there", "fieldItem='Level' ", "fieldItem='Lvl' ",
         "<byte id=\"Table\">: \"fieldItem\" names no field: \"Lvl\""},
        {"a structure that is not there", "<rStruct defID='Pair'/>", "<rStruct defID='Par'/>",
         "<rStruct>: \"defID\" names no structure: \"Par\""},
        {"a time-out that is no number", "<c id='GetLevel'>", "<c id='GetLevel' timeOut='soon'>",
         "<c id=\"GetLevel\">: \"timeOut\" is not a number of milliseconds: \"soon\""},
    };
    // The sound description loads.
    {
        // If this one did not load, the rows below could fail for a fault they all share, and
        // their refusals would say nothing about the piece replaced. It has a file name of its
        // own, apart from the broken ones.
        FrameDescriptionRef file;
        QString errorText;
        ASSERT_TRUE(
            mdlKEPL::LoadXmlConfig(writeDescription(kSound, QStringLiteral("sound.xml")), file, errorText))
            << qPrintable(errorText);
    }
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        QString xml = kSound;
        // replace() changes all occurrences and does nothing when there is none. The check stops a
        // row from breaking several places, or none, after an edit to the description.
        ASSERT_EQ(xml.count(QLatin1String(row.piece)), 1);
        xml.replace(QLatin1String(row.piece), QLatin1String(row.broken));
        // All rows write to the same name, so each load must see the bytes just written and not
        // the result of the row before.
        const QString path = writeDescription(xml, QStringLiteral("broken.xml"));
        // Starts empty, so the check after the load shows that a refused description is not handed
        // out in part.
        FrameDescriptionRef file;
        QString errorText;
        EXPECT_FALSE(mdlKEPL::LoadXmlConfig(path, file, errorText));
        EXPECT_FALSE(file);
        // The fault follows the general sentence after a space. A file that is not XML at all, as
        // in the test above, gets the sentence alone.
        EXPECT_EQ(errorText, QStringLiteral("The XML document '") + path +
                                 QStringLiteral("' is not properly formatted! ") + QLatin1String(row.fault));
    }
    // The errors are not cleared between rows, so this covers all of them: the loader gives its
    // message back through errorText and leaves showing it to the caller.
    EXPECT_TRUE(errors.shown.isEmpty());
}

} // namespace
} // namespace frametest

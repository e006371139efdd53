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
    const QString path = writeDescription(description(QStringLiteral("41")));
    const FrameDescriptionRef first = frames::LoadFrameDescription(path);
    ASSERT_TRUE(first);
    EXPECT_EQ(frames::LoadFrameDescription(path), first);

    TestModule module;
    ASSERT_TRUE(module.load(path));
    testsupport::FakeFrameModem modem;
    QString errorText;
    FrameValueList values;
    auto run = [&]() {
        auto working = mdlKEPL::CloneFieldsCollection(module.m_fields);
        errorText.clear();
        return mdlKEPL::Execute(module, QStringLiteral("GetLevel"), working, nullptr, errorText, 0, values,
                                nullptr, 1, QString(), QString());
    };

    modem.answer(QStringLiteral("C111"));
    EXPECT_TRUE(run());
    EXPECT_EQ(modem.exchanges().last().frame, QStringLiteral("41"));

    // The same length, other bytes: the new command code is sent.
    writeDescription(description(QStringLiteral("42")));
    modem.answer(QStringLiteral("C112"));
    EXPECT_TRUE(run());
    EXPECT_EQ(modem.exchanges().last().frame, QStringLiteral("42"));

    // Broken: the next command refuses it, nothing is sent.
    writeDescription(QStringLiteral("<rivlo><properties>"));
    testsupport::prompts().answerMsgBox(platform::vbOK);
    EXPECT_FALSE(run());
    EXPECT_EQ(errorText,
              QStringLiteral("The XML document '") + path + QStringLiteral("' is not properly formatted!"));
    EXPECT_EQ(modem.exchanges().size(), 2);

    // Gone: the same text; back again: sent again.
    QFile::remove(path);
    testsupport::prompts().answerMsgBox(platform::vbOK);
    EXPECT_FALSE(run());
    writeDescription(description(QStringLiteral("43")));
    modem.answer(QStringLiteral("C113"));
    EXPECT_TRUE(run());
    EXPECT_EQ(modem.exchanges().last().frame, QStringLiteral("43"));
    EXPECT_EQ(module.m_fields->Item(QStringLiteral("Level"))->Value(), QStringLiteral("13"));
}

} // namespace
} // namespace frametest

// The program's mappings and readers as the pulse-meter reader reaches them: each edition's reader
// by its name, a name the edition has no reader for, and a reader run through the reader's own
// command dispatch with the mapping after it.
#include "EditionFixture.h"

#include "platform/PromptService.h"

namespace frametest {
namespace {

using EditionDispatch = EditionTest;

TEST_F(EditionDispatch, EachEditionsReaderByItsName)
{
    struct Case
    {
        FrameEdition edition;
        const char* reader;
        const QString* address;
        QStringList frames;
    };
    const Case cases[] = {
        {FrameEdition::KEPL, "GetDataLog", &kKEPL2, {"070300240000"}},
        {FrameEdition::KEPL, "GetExtendedIndex", &kKEPL2, {"03"}},
        {FrameEdition::KEPL, "GetLeakEvents", &kKEPL2, {"04"}},
        {FrameEdition::NBX2, "GetDataLog", &kNBX2, {"23", "24"}},
        {FrameEdition::NBX2, "GetExtendedIndex", &kNBX2, {"25"}},
        {FrameEdition::NBX2, "GetLeakEvents", &kNBX2, {"26"}},
        {FrameEdition::NBX2, "GetReverseLeakByEvents", &kNBX2, {"1103800102010102", "27"}},
        {FrameEdition::NBX2, "GetReverseLeakByMonthlyFlag", &kNBX2, {"1103800102010102", "28"}},
    };
    Hold(kKEPL2, "OperationMode", QStringLiteral("0005"));
    Hold(kNBX2, "Status", QStringLiteral("80"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reader);
        auto reader = ReadReader(*c.address);
        std::shared_ptr<colFields> fields = Working(*reader);
        QString error;
        QObject* window = &editor;
        EXPECT_TRUE(
            programEditions.RunReader(c.edition, QLatin1String(c.reader), *reader, fields, error, window))
            << error.toStdString();
        EXPECT_EQ(Frames(), c.frames);
    }
}

TEST_F(EditionDispatch, AReaderTheEditionHasNot)
{
    auto reader = ReadReader(kKEPL2);
    std::shared_ptr<colFields> fields = Working(*reader);
    QString error;
    QObject* window = &editor;
    EXPECT_FALSE(programEditions.RunReader(FrameEdition::KEPL, QStringLiteral("GetReverseLeakByEvents"),
                                           *reader, fields, error, window));
    EXPECT_TRUE(Frames().isEmpty());
    ASSERT_EQ(shownErrors.records().size(), 1);
    EXPECT_EQ(shownErrors.records().at(0).number, 438);
    EXPECT_EQ(error, shownErrors.records().at(0).description);
}

TEST_F(EditionDispatch, TheReadersCommandRunsTheReaderThenTheMapping)
{
    auto reader = ReadReader(kNBX2);
    // The mapping may find the stored operation mode different: keep it.
    testsupport::prompts().setDefaultMsgBoxAnswer(platform::vbNo);
    QString error;
    ASSERT_TRUE(reader->Execute(QStringLiteral("GetLeakEvents"), error, &editor)) << error.toStdString();
    EXPECT_EQ(Frames(), QStringList{QStringLiteral("26")});
    EXPECT_EQ(List(EditionListKind::LeakEvents).rows.size(), 2);
    EXPECT_TRUE(shownErrors.records().isEmpty());
}

} // namespace
} // namespace frametest

// A KEPL reader's frame fields follow its record's profile; a record whose profile was never read
// takes the pulse profile, as its profile field then gives it, and the editor's reads send.
#include "EditionEditorFixture.h"

#include "profiles/frmRZQProfileKEPL.h"

#include <QLabel>

namespace profilestest {
namespace {

const QString kUnreadKepl = QStringLiteral("00512A10000F"); // KEPL, two inputs of 1 L, profile never read

class KeplProfileFields : public EditionEditorTest
{
protected:
    void TearDown() override
    {
        if (const auto module = Module(kUnreadKepl)) module->strProfile.clear();
        EditionEditorTest::TearDown();
    }
    // The frames sent to the module, in order.
    QStringList Frames() const
    {
        QStringList frames;
        for (const auto& call : scripted->modemCalls)
            if (call.operation.startsWith(QLatin1String("RadioExchange")))
                frames.append(call.arguments.value(1).toString());
        return frames;
    }
};

TEST_F(KeplProfileFields, TheFieldsAreThoseOfTheStoredProfileAndOfThePulseOneWhenNoneIsStored)
{
    const struct
    {
        const char* stored;
        bool pulse;
    } rows[] = {{"", true}, {"01", true}, {"02", false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string("stored profile '") + row.stored + "'");
        Module(kUnreadKepl)->strProfile = QLatin1String(row.stored);
        const auto reader = Nbx2(kUnreadKepl);
        ASSERT_TRUE(reader->Fields());
        // Inputs C and D have pulse weights in the pulse profile only; the encoder unit is the
        // encoder profile's.
        EXPECT_EQ(bool(reader->Fields()->GetItemByOffset(QStringLiteral("42"))), row.pulse);
        EXPECT_EQ(bool(reader->Fields()->Item(QStringLiteral("EncoderUnit"))), !row.pulse);
    }
}

TEST_F(KeplProfileFields, AModuleWhoseProfileWasNeverReadReadsItsPulseWeights)
{
    ASSERT_EQ(Module(kUnreadKepl)->strProfile, QString());
    auto reader = Nbx2(kUnreadKepl);
    auto window = std::make_unique<frmRZQProfileKEPL>();
    mdlPulseWeight::objActiveProfileForm = window.get();
    window->setRivloModule(reader);
    for (QLabel* label : window->lblPW)
        label->clear();
    scripted->modemCalls.clear();
    Click(window->cmd_GetPulseWeight);
    EXPECT_EQ(ShownErrors(), QStringList());
    // The four inputs' weights and units asked, the two inputs shown.
    EXPECT_EQ(Frames(), QStringList{QStringLiteral("110840014101420143014401450146014701")});
    EXPECT_EQ(window->lblPW.at(0)->text(), QStringLiteral("= 1 L"));
    EXPECT_EQ(window->lblPW.at(1)->text(), QStringLiteral("= 1 L"));
}

} // namespace
} // namespace profilestest

/*
 * Drives the pulse weight page of a profile window as a user would and checks the result at both
 * ends. A typical test opens an editor, sets the coefficient and unit of one input, then clicks
 * the read or the write button. It compares the label on the page, the request sent, the values
 * the module holds in the field, and the meter stored for that input. Requests and messages pile
 * up during a test, so they are emptied shortly before the click whose effect is being checked.
 */
#include "PulseMeterFixture.h"

#include "model/clsMdlPulseWeight.h"
#include "model/clsPulseWeightValue.h"
#include "model/colPulseWeightValues.h"
#include "model/mdlFunctions.h"

#include <QLabel>

namespace profilestest {
namespace {

// Positions in the unit list, which here are also powers of ten of a millilitre: 3 is 1,000 ml, a
// litre, and 6 is 1,000,000 ml, a cubic metre. The stored meter's unit is the position plus 2000,
// so a litre is kept as 2003.
constexpr int kMillilitre = 0;
constexpr int kLitre = 3;
constexpr int kCubicMetre = 6;

class PulseMeterWeights : public PulseMeterTest
{
protected:
    // The unit chosen, the coefficient typed, then the focus leaves it.
    static void Weigh(profiles::frmRZQProfile& window, int input, const QString& coefficient, int unit)
    {
        // The unit goes in first, so that the check run when the coefficient box loses the focus
        // already works with the new unit.
        window.cbxUnitPulse.at(input)->setCurrentIndex(unit);
        window.cmbCoefPulse.at(input)->setEditText(coefficient);
        Leave(window.cmbCoefPulse.at(input));
    }
};

TEST_F(PulseMeterWeights, ACoefficientAndAUnitGiveTheWeightAndTheModulesCode)
{
    struct Case
    {
        const char* coefficient;
        int unit;
        const char* label;
        // The module gets a value times ten to the power of the code, in millilitres. 100 litres
        // are 100,000 ml and go out as 10 with code 4; 0.5 m³ is 500,000 ml and goes out as 5 with
        // code 5.
        const char* value;
        const char* code;
        // The meter keeps the coefficient and unit as chosen, not the split sent to the module:
        // 100 litres stay "100 2003" although the module holds 10 and 4.
        const char* meter;
    } cases[] = {{"1", kLitre, "= 0.001 m³", "1", "3", "1 2003"},
                 {"100", kLitre, "= 0.1 m³", "10", "4", "100 2003"},
                 {"0.5", kCubicMetre, "= 0.5 m³", "5", "5", "0.5 2006"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coefficient);
        auto window = OpenEditor(kChurch);
        Weigh(*window, 0, QString::fromLatin1(c.coefficient), c.unit);
        EXPECT_EQ(window->lblPW.at(0)->text(), QString::fromUtf8(c.label));
        // Without this, requests from opening the window could stand before the write, and the
        // check of a single operation and of the first request would fail.
        scripted->requests.clear();
        Click(window->cmd_SetPulseWeight);
        ASSERT_EQ(Operations(), QStringList({"SetPulseWeight"}));
        // Input B was not touched, yet its weight goes along with A's, because one request carries
        // both inputs.
        EXPECT_TRUE(scripted->requests.at(0).request.startsWith(
            QStringLiteral(
                "<PulseWeight><InputA Value='%1' Unit='%2' /><InputB Value='1' Unit='4' /></PulseWeight>")
                .arg(QLatin1String(c.value), QLatin1String(c.code))))
            << scripted->requests.at(0).request.toStdString();
        EXPECT_EQ(field->Held(kChurch, QStringLiteral("WeightA")), QString::fromLatin1(c.value));
        EXPECT_EQ(field->Held(kChurch, QStringLiteral("UnitA")), QString::fromLatin1(c.code));
        EXPECT_EQ(StoredMeter(kChurch, "A"), QString::fromLatin1(c.meter));
        // This text lives outside the window, so anything left in it would still be there when the
        // next case opens a new one.
        EXPECT_TRUE(mdlPulseWeight::strPulseMeterCommand.isEmpty());
        EXPECT_TRUE(display.records().isEmpty());
    }
}

TEST_F(PulseMeterWeights, AWeightTheModuleCannotHoldIsRefusedBeforeAnythingIsSent)
{
    // 16 ml would need the value 16 with code 0, and 2.5 litres the value 25 with code 2; both are
    // refused. The third case has no unit selected and the fourth has no number.
    struct Case
    {
        const char* coefficient;
        int unit;
    } cases[] = {{"16", kMillilitre}, {"2.5", kLitre}, {"1", -1}, {"abc", kLitre}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coefficient);
        auto window = OpenEditor(kChurch);
        // A box that only shows (read-only or a label): a marker set, as no typing reaches it.
        window->lblPW.at(0)->setText(QStringLiteral("before"));
        window->cbxUnitPulse.at(0)->setCurrentIndex(c.unit);
        window->cmbCoefPulse.at(0)->setEditText(QString::fromLatin1(c.coefficient));
        // Leaving the box with "abc" in it raises the handler's error, which is checked at the end
        // of this test. Here only the refusal by the button matters, so the focus step is skipped.
        if (QLatin1String(c.coefficient) != QLatin1String("abc")) {
            Leave(window->cmbCoefPulse.at(0));
            EXPECT_TRUE(window->lblPW.at(0)->text().isEmpty());
        }
        scripted->requests.clear();
        // Reading the messages also empties them, so the comparison after the click sees that
        // click's message alone.
        Messages();
        Click(window->cmd_SetPulseWeight);
        EXPECT_TRUE(Operations().isEmpty());
        EXPECT_EQ(Messages(), QStringList({Text(20048)}));
    }
    // A coefficient of blanks leaves the label as it was; one that is no number is the handler's error.
    auto window = OpenEditor(kChurch);
    // A box that only shows (read-only or a label): a marker set, as no typing reaches it.
    window->lblPW.at(1)->setText(QStringLiteral("kept"));
    // Input B is used from here on, with a window of its own, so nothing typed in the cases above
    // plays a part.
    window->cmbCoefPulse.at(1)->setEditText(QStringLiteral("  "));
    Leave(window->cmbCoefPulse.at(1));
    EXPECT_EQ(window->lblPW.at(1)->text(), QStringLiteral("kept"));
    window->cmbCoefPulse.at(1)->setEditText(QStringLiteral("abc"));
    Leave(window->cmbCoefPulse.at(1));
    EXPECT_EQ(ShownErrors(), QStringList({"cbxUnitPulse_Validate: 13"}));
}

TEST_F(PulseMeterWeights, AZeroCoefficientIsAskedAboutAndNoSendsNothing)
{
    auto window = OpenEditor(kChurch);
    Weigh(*window, 1, QStringLiteral("0"), kLitre);
    // The answer has to be in place before the click, because the question comes up while the
    // click is being handled.
    testsupport::prompts().answerMsgBox(platform::vbNo);
    scripted->requests.clear();
    Click(window->cmd_SetPulseWeight);
    EXPECT_EQ(Messages(), QStringList({Text(20937)}));
    EXPECT_TRUE(Operations().isEmpty());
    // The page shows the meters again.
    EXPECT_EQ(window->cmbCoefPulse.at(1)->currentText(), QStringLiteral("1"));
    EXPECT_EQ(window->cbxUnitPulse.at(1)->currentIndex(), 4);
    // The No put the stored weight back on the page, so the zero must be entered again before the
    // question can come a second time.
    Weigh(*window, 1, QStringLiteral("0"), kLitre);
    testsupport::prompts().answerMsgBox(platform::vbYes);
    Click(window->cmd_SetPulseWeight);
    // Yes only gets past the question: the zero then meets the same refusal as any weight the
    // module cannot hold. The requests were emptied once, before the first click, so the check
    // below covers both answers.
    EXPECT_EQ(Messages(), QStringList({Text(20937), Text(20048)}));
    EXPECT_TRUE(Operations().isEmpty());
}

TEST_F(PulseMeterWeights, TheLoadShowsTheMetersWeightsAndTheDefaultsElsewhere)
{
    auto window = OpenEditor(kChurch);
    EXPECT_EQ(window->cmbCoefPulse.at(0)->currentText(), QStringLiteral("10"));
    EXPECT_EQ(window->cbxUnitPulse.at(0)->currentIndex(), kLitre);
    EXPECT_EQ(window->cbxUnitPulse.at(0)->count(), 10);
    EXPECT_EQ(window->cbxUnitPulse.at(1)->count(), 7);
    EXPECT_EQ(window->cmbCoefPulse.at(0)->count(), mdlFunctions::PulseWeightValues()->Count());
    // 10 litres shown in cubic metres: 10 x 0.001 = 0.01.
    EXPECT_EQ(window->lblPW.at(0)->text(), QStringLiteral("= 0.01 m³"));
    // No meter on input C: coefficient 1 at the litre.
    EXPECT_EQ(window->cmbCoefPulse.at(2)->currentText(), QStringLiteral("1"));
    EXPECT_EQ(window->cbxUnitPulse.at(2)->currentIndex(), kLitre);
    // The locale is changed before the second window opens, since the list texts are made during
    // loading and must already have the decimal comma.
    platform::pinLocale(QStringLiteral("fr_FR"));
    auto french = OpenEditor(kChurch);
    EXPECT_EQ(french->cmbCoefPulse.at(0)->itemText(0), QStringLiteral("0,0001"));
    Weigh(*french, 0, QStringLiteral("1"), kLitre);
    EXPECT_EQ(french->lblPW.at(0)->text(), QStringLiteral("= 0,001 m³"));
}

TEST_F(PulseMeterWeights, AnOperatingModeReadFillsTheCoefficientListsAfresh)
{
    auto window = OpenEditor(kChurch);
    // The expected texts are taken from the shared collection before the lists are tampered with,
    // in the collection's own order.
    QStringList values;
    for (const auto& value : mdlFunctions::PulseWeightValues()->NewEnum())
        values.append(vb::CStr(value->Value));
    // A stray entry in each list tells a refill from an append: if the read did not empty the
    // lists first, the extra 0.5 and a second set of values would show up below.
    for (QComboBox* list : window->cmbCoefPulse)
        list->addItem(QStringLiteral("0.5"));
    Click(window->cmd_GET_OPERATING_MODE);
    for (QComboBox* list : window->cmbCoefPulse) {
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items.append(list->itemText(i));
        EXPECT_EQ(items, values) << list->objectName().toStdString();
    }
    EXPECT_TRUE(display.records().isEmpty());
}

TEST_F(PulseMeterWeights, AReadThatDiffersFromTheMeterAsksBeforeTheMeterChanges)
{
    ASSERT_TRUE(field->SetHeld(kChurch, QStringLiteral("WeightA"), QStringLiteral("2")));
    // The value 2 must be unknown at the start, or finding it after the read would prove nothing.
    ASSERT_FALSE(mdlPulseWeight::PulseWeightExists(2, false));
    auto window = OpenEditor(kChurch);
    testsupport::prompts().answerMsgBox(platform::vbNo);
    scripted->requests.clear();
    Click(window->cmd_GetPulseWeight);
    EXPECT_EQ(Operations(), QStringList({"GetPulseWeight"}));
    const QStringList asked = Messages();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked.at(0).endsWith(Text(30238))) << asked.at(0).toStdString();
    EXPECT_EQ(StoredMeter(kChurch, "A"), QStringLiteral("10 2003"));
    // The module's value joined the list and its table, and the page offers it.
    EXPECT_TRUE(mdlPulseWeight::PulseWeightExists(2, false));
    // Exactly one row: the value is stored even though the change to the meter was declined, and
    // it is not stored twice.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM POIDS_IMPULSION WHERE POI_VALEUR = 2")).toInt(), 1);
    EXPECT_GE(window->cmbCoefPulse.at(0)->findText(QStringLiteral("2")), 0);
    // The module still holds 2 and the meter still 10, so the same read finds the same difference
    // and asks again.
    testsupport::prompts().answerMsgBox(platform::vbYes);
    Click(window->cmd_GetPulseWeight);
    EXPECT_EQ(StoredMeter(kChurch, "A"), QStringLiteral("2 2003"));
    EXPECT_EQ(window->cmbCoefPulse.at(0)->currentText(), QStringLiteral("2"));
    EXPECT_TRUE(window->RivloModule()->Profile()->PulseWeight()->isUpdated());
    EXPECT_TRUE(display.records().isEmpty());
}

TEST_F(PulseMeterWeights, AFourInputModuleIsReadAndWrittenWithItsFourInputs)
{
    auto window = OpenEditor(kPlant);
    scripted->requests.clear();
    Click(window->cmd_GetPulseWeight);
    // The same button sends a different operation here, because this module has four inputs.
    EXPECT_EQ(Operations(), QStringList({"GetFourInputsPulseWeight"}));
    Weigh(*window, 3, QStringLiteral("5"), kLitre);
    scripted->requests.clear();
    Click(window->cmd_SetPulseWeight);
    // Only input D was edited, but the write carries all four. D's 5 litres are 5 x 1,000 ml,
    // hence value 5 with code 3.
    EXPECT_EQ(Sent(),
              QStringList({"SetFourInputsPulseWeight <FourInputsPulseWeight><InputA Value='10' Unit='4' />"
                           "<InputB Value='10' Unit='3' /><InputC Value='1' Unit='4' />"
                           "<InputD Value='5' Unit='3' /></FourInputsPulseWeight>"}));
    EXPECT_EQ(field->Held(kPlant, QStringLiteral("WeightD")), QStringLiteral("5"));
    EXPECT_EQ(StoredMeter(kPlant, "D"), QStringLiteral("5 2003"));
    // A failed write adds its error alone.
    Click(window->ClearResults());
    // The results box was emptied first, so the exact comparison below would catch any line added
    // besides the error.
    field->SetSilent(kPlant, true);
    Click(window->cmd_SetPulseWeight);
    EXPECT_EQ(window->ResultsText(), QStringLiteral("\r\nDevice is not responding or weak connection"));
}

} // namespace
} // namespace profilestest

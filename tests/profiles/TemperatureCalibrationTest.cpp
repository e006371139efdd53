/*
 * Reads the calibration of different modules and compares the four row labels, the four fields and
 * the results box. The module decides the operation and the wording of the rows: the cold room
 * answers GetSpecificParameter, the cellar and the oven GetResistorCalibration, and the boiler is
 * sent nothing. Labels and Fields gather the rows into lists in the same order, so one comparison
 * covers them all. The last test covers a related read that fills no field.
 */
#include "ProfilesFixture.h"

#include "platform/ui/TabbedDialog.h"

#include <QLabel>

namespace profilestest {
namespace {

using TemperatureCalibration = EditorTest;

// Label63 to Label66 belong to the rows in the order used by Fields, so the same index means the
// same row in both lists.
QStringList Labels(const profiles::frmCQZProfile& window)
{
    return {window.Label63->text(), window.Label64->text(), window.Label65->text(), window.Label66->text()};
}

// The four boxes are shared by all models: the first holds parameter A of sensor 1 for the cold
// room, but the low resistance value for the cellar and the oven.
QStringList Fields(const profiles::frmCQZProfile& window)
{
    return {window.txtSpecificParamS1A->text(), window.txtSpecificParamS1B->text(),
            window.txtSpecificParamS2A->text(), window.txtSpecificParamS2B->text()};
}

TEST_F(TemperatureCalibration, EachModelHasItsRowsAndItsRead)
{
    struct Row
    {
        QString address;
        QStringList labels;
        QStringList values;
        QString operation;
    };
    const Row rows[] = {
        {kColdRoom,
         {"Sensor 1 - Parameter A:", "Sensor 1 - Parameter B:", "Sensor 2 - Parameter A:",
          "Sensor 2 - Parameter B:"},
         {"12", "-3", "7", "0"},
         "GetSpecificParameter"},
        {kCellar,
         {"Low resistance value:", "High resistance value:", "Sensor 1 - Coefficient:",
          "Sensor 2 - Coefficient:"},
         {"1000.4", "1385.1", "21", "19"},
         "GetResistorCalibration"},
        {kOven,
         {"Low resistance value:", "High resistance value:", "Sensor 1 - Coefficient:",
          "Sensor 2 - Coefficient:"},
         {"100.1", "175.9", "33", "1"},
         "GetResistorCalibration"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.address.toStdString());
        // The scripted driver outlives the windows, so the requests of the previous row are
        // dropped here. Otherwise the comparison with a single request would fail from the second
        // row on.
        scripted->requests.clear();
        auto window = Open(row.address);
        Click(window->cmdGetSpecificParameter);
        EXPECT_EQ(Labels(*window), row.labels);
        EXPECT_EQ(Fields(*window), row.values);
        // The read goes out with an empty request, so only the operation's name and the separating
        // blank remain.
        ASSERT_EQ(Sent(), QStringList({row.operation + QLatin1Char(' ')}));
        EXPECT_TRUE(window->ResultsText().startsWith(QStringLiteral("\r\n<")));
        EXPECT_TRUE(window->ResultsText().endsWith(QStringLiteral(" />")));
    }
}

// Labels are overwritten with a marker after the read, one before each event, so each event has to
// restore its own. The fields are compared at the end because labelling again must not disturb the
// values read.
TEST_F(TemperatureCalibration, TheRowsAreLabelledAgainOnATabSwitchOrAClickIntoAField)
{
    auto window = Open(kOven);
    Click(window->cmdGetSpecificParameter);
    // A box that only shows (read-only or a label): a marker set, as no typing reaches it.
    window->Label63->setText(QStringLiteral("old"));
    window->SSTab1->setCurrentIndex(3);
    EXPECT_EQ(window->Label63->text(), QStringLiteral("Low resistance value:"));
    // A box that only shows (read-only or a label): a marker set, as no typing reaches it.
    window->Label66->setText(QStringLiteral("old"));
    Enter(window->txtSpecificParamS2B);
    EXPECT_EQ(window->Label66->text(), QStringLiteral("Sensor 2 - Coefficient:"));
    EXPECT_EQ(Fields(*window), QStringList({"100.1", "175.9", "33", "1"}));
}

// Element and attribute names match in any case, and a single empty value is accepted as long as
// others are filled. An answer with all four values empty is refused.
TEST_F(TemperatureCalibration, TagsInAnyCaseAndEmptyValues)
{
    auto window = Open(kColdRoom);
    AnswerOnce(kColdRoom, QStringLiteral("<specificparameter PARAMETERASENSOR1=\"5\" parameterbsensor1=\"\" "
                                         "ParameterASensor2=\"-1\" ParameterBSensor2=\"8\" />"));
    Click(window->cmdGetSpecificParameter);
    EXPECT_EQ(Fields(*window), QStringList({"5", "", "-1", "8"}));
}

// The boxes show the values the read checked, as the answer's attributes hold them: not the text
// between two names, whatever the answer's order, quotes or blanks; a value that is no number
// refuses the whole answer.
TEST_F(TemperatureCalibration, TheBoxesShowTheCheckedAttributesWhateverTheAnswersLayout)
{
    const QStringList read = {"0", "1", "2", "3"};
    const QStringList none = {"", "", "", ""};
    // The first four layouts carry the same values and must all give 0, 1, 2, 3. In the last row
    // the first value is the whole text 0' Extra='9 between double quotes. A search that stopped
    // at the apostrophe would take 0 from it and accept it; read as an attribute it is no number,
    // so all four boxes stay empty.
    const struct
    {
        const char* what;
        QString answer;
        QStringList shown;
    } rows[] = {
        {"another attribute after a value",
         "<SpecificParameter ParameterASensor1='0' Extra='9' ParameterBSensor1='1' ParameterASensor2='2' "
         "ParameterBSensor2='3' />",
         read},
        {"double quotes",
         "<SpecificParameter ParameterASensor1=\"0\" ParameterBSensor1=\"1\" ParameterASensor2='2' "
         "ParameterBSensor2='3' />",
         read},
        {"the attributes in another order",
         "<SpecificParameter ParameterBSensor2='3' ParameterASensor2='2' ParameterBSensor1='1' "
         "ParameterASensor1='0' />",
         read},
        {"blanks around the equals signs",
         "<SpecificParameter ParameterASensor1 = '0' ParameterBSensor1= '1' ParameterASensor2 ='2' "
         "ParameterBSensor2='3' />",
         read},
        {"a value holding a double quote",
         "<SpecificParameter ParameterASensor1='12\"' ParameterBSensor1='1' ParameterASensor2='2' "
         "ParameterBSensor2='3' />",
         none},
        {"a value holding an apostrophe and another attribute",
         "<SpecificParameter ParameterASensor1=\"0' Extra='9\" ParameterBSensor1='1' ParameterASensor2='2' "
         "ParameterBSensor2='3' />",
         none},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        auto window = Open(kColdRoom);
        AnswerOnce(kColdRoom, row.answer);
        Click(window->cmdGetSpecificParameter);
        EXPECT_EQ(Fields(*window), row.shown);
        // Shown as a success only when the boxes changed.
        EXPECT_EQ(window->ResultsText().isEmpty(), row.shown == none) << window->ResultsText().toStdString();
    }
}

// The click still has an effect here: "left" disappears from the first field. The label marker
// stays, and neither a request nor a results text appears.
TEST_F(TemperatureCalibration, AModuleOfAnotherTypeOnlyClearsTheFields)
{
    auto window = Open(kBoiler);
    window->txtSpecificParamS1A->setText(QStringLiteral("left"));
    // A box that only shows (read-only or a label): a marker set, as no typing reaches it.
    window->Label63->setText(QStringLiteral("as designed"));
    Click(window->cmdGetSpecificParameter);
    EXPECT_EQ(Fields(*window), QStringList({"", "", "", ""}));
    EXPECT_EQ(window->Label63->text(), QStringLiteral("as designed"));
    EXPECT_TRUE(Sent().isEmpty());
    EXPECT_TRUE(window->ResultsText().isEmpty());
}

TEST_F(TemperatureCalibration, TheResistorSensorIsOnlyShown)
{
    auto window = Open(kCellar);
    Click(window->cmd_GetResistorSensor);
    // Only the beginning is compared, which leaves the rest of the measured value open.
    EXPECT_TRUE(window->ResultsText().startsWith(QStringLiteral("\r\n<ResistorSensor ResistSensor1='10")));
    auto other = Open(kColdRoom);
    Click(other->cmd_GetResistorSensor);
    // The cold room refuses this read. The empty request between two line breaks and the driver's
    // error text are all that is shown.
    EXPECT_EQ(other->ResultsText(), QStringLiteral("\r\n\r\ninvalid parameter value : "));
}

} // namespace
} // namespace profilestest

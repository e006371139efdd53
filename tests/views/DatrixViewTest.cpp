/*
 * Drives the view of a Datrix module's four inputs and four outputs as a user would, and checks
 * its toggles, entries, error records and the requests sent to the driver. A test takes a bound
 * view from Bind, sets the sensor values to be read with Hold, then clicks or polls and reads the
 * toggles back as strings of eight digits. The view and the checks share the fixture's field,
 * scripted driver and error display, so a write made by a click can be followed through to the
 * next read.
 */
#include "ViewsFixture.h"

#include "model/colSensors.h"
#include "platform/ui/Toggle.h"
#include "radio/clsDatrix.h"
#include "support/TestArtifacts.h"
#include "views/uclDatrixgui.h"

#include <QFrame>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

namespace viewstest {
namespace {

class DatrixView : public ViewsTest
{
protected:
    // The meters are put on the module before the view gets the reader, since ShowPairedMateriels
    // decides from them which toggles appear. The selection object stays in the fixture so that a
    // test can compare its state with the view's; a second Bind replaces it.
    std::unique_ptr<uclDatrixgui> Bind(const QStringList& meters = {"A1", "B1", "C1", "D1", "E1", "F1", "G1",
                                                                    "H1"})
    {
        auto reader = SharedReader<clsDatrix>(kDatrix);
        reader->ModuleFinal()->Materiels = ModuleWithMeters(meters)->Materiels;
        object = std::make_shared<clsDMObj>();
        object->Init(reader, 0);
        auto view = std::make_unique<uclDatrixgui>();
        view->setObjDM(object);
        view->setDatrix(reader);
        view->ShowPairedMateriels();
        view->setAddress(kDatrix);
        view->setCaption(reader->ModuleFinal()->strNom);
        view->setUtilise(true);
        view->show();
        return view;
    }
    // "1" or "0" per toggle: inputs A-D, then outputs E-H.
    static QString States(const uclDatrixgui& view)
    {
        QString states;
        // Element 0 is a pair's input and element 1 its output, so a toggle's digit stands at 4 *
        // element + letter: Toggle(2, 1), output G, gives index 6, the seventh digit.
        for (int element = 0; element < 2; ++element)
            for (int letter = 0; letter < 4; ++letter)
                states += view.Toggle(letter, element)->Value() ? "1" : "0";
        return states;
    }
    static QString VisibleToggles(const uclDatrixgui& view)
    {
        QString shown;
        for (int element = 0; element < 2; ++element)
            for (int letter = 0; letter < 4; ++letter)
                shown += view.Toggle(letter, element)->isVisible() ? "1" : "0";
        return shown;
    }
    QList<drivers::DeviceRequest> OutputRequests() const
    {
        QList<drivers::DeviceRequest> sent;
        for (const auto& request : scripted->requests)
            if (request.operation == QLatin1String("SetOutput")) sent.append(request);
        return sent;
    }
    void Hold(const char* a, const char* b, const char* c, const char* d)
    {
        field->SetHeld(kDatrix, QStringLiteral("SensorA"), QLatin1String(a));
        field->SetHeld(kDatrix, QStringLiteral("SensorB"), QLatin1String(b));
        field->SetHeld(kDatrix, QStringLiteral("SensorC"), QLatin1String(c));
        field->SetHeld(kDatrix, QStringLiteral("SensorD"), QLatin1String(d));
    }

    std::shared_ptr<clsDMObj> object;
};

TEST_F(DatrixView, EntriesSetTheInputFromTheFirstDigitAndTheOutputFromTheLast)
{
    auto view = Bind();
    // The rows run in order on one view. A single digit is both first and last, so "1" sets input
    // and output alike, and a digit other than 0 counts as true, as "27" shows. The refused rows
    // expect "TrueTrue" because that is what "27" left: a failed entry changes neither half.
    const struct
    {
        const char* entry;
        bool accepted;
        const char* words;
    } cases[] = {{"10", true, "TrueFalse"}, {"01", true, "FalseTrue"}, {"11", true, "TrueTrue"},
                 {"1", true, "TrueTrue"},   {"0", true, "FalseFalse"}, {"27", true, "TrueTrue"},
                 {"", false, "TrueTrue"},   {"x1", false, "TrueTrue"}, {"1-", false, "TrueTrue"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        vb::Err err;
        EXPECT_EQ(view->setAEntry(QLatin1String(c.entry), &err), c.accepted);
        EXPECT_EQ(err.number, c.accepted ? 0 : vb::errTypeMismatch);
        EXPECT_EQ(view->AEntry(), c.words);
    }
}

TEST_F(DatrixView, OnlyThePairedMetersLettersShowTheirToggles)
{
    // A and G show at indexes 0 and 6. B0 is listed but not paired, and X is none of the eight
    // letters, so neither adds a toggle.
    EXPECT_EQ(VisibleToggles(*Bind({"A1", "G1", "B0", "X1"})), "10000010");
    EXPECT_EQ(VisibleToggles(*Bind({"E1"})), "00001000");
}

TEST_F(DatrixView, AReadShowsEachLettersInputAndOutput)
{
    auto view = Bind();
    Hold("10", "01", "00", "11");
    testsupport::clock().advance(1000);
    QTest::mouseClick(view->PollButton(), Qt::LeftButton);
    EXPECT_EQ(States(*view), "1001"
                             "0101");
    EXPECT_EQ(view->AEntry(), "TrueFalse");
    EXPECT_EQ(view->BEntry(), "FalseTrue");
    EXPECT_EQ(view->StatusBar()->toolTip(), LastReadingNow());
    // The read is stored as one value under A that stands for all the letters, not as one row for
    // each.
    EXPECT_EQ(Stored(view->Datrix()->ModuleFinal()), QStringList{"A=L_A9"});
    testsupport::saveArtifact(view.get(), QStringLiteral("uclDatrixgui"));

    const QString status = view->GetStatus();
    // Results that name only an output letter, or no sensor at all, must leave the toggles and the
    // status as the read set them: an output's state comes with its input's sensor, four letters
    // before.
    auto onlyE = std::make_shared<colSensors>();
    auto sensor = std::make_shared<clsSensor>();
    sensor->NameValue(QStringLiteral("E"), QStringLiteral("11"));
    ASSERT_TRUE(onlyE->Add(sensor));
    view->ShowResultsFromSensors(onlyE);
    view->ShowResultsFromSensors(std::make_shared<colSensors>());
    EXPECT_EQ(States(*view), "10010101");
    EXPECT_EQ(view->GetStatus(), status);
    EXPECT_TRUE(display.shown.isEmpty());
}

TEST_F(DatrixView, PressingAnOutputSwitchSendsAllFourOutputsWhichTheNextReadReports)
{
    auto view = Bind();
    Hold("10", "00", "00", "01");
    ASSERT_TRUE(view->Poll());
    // Drops the requests of the poll, so that those found later come from the clicks alone.
    scripted->requests.clear();

    QTest::mouseClick(view->Toggle(1, 0), Qt::LeftButton);
    EXPECT_TRUE(OutputRequests().isEmpty()) << "an input indicator sends nothing";
    EXPECT_FALSE(view->Toggle(1, 0)->Value());

    QTest::mouseClick(view->Toggle(1, 1), Qt::LeftButton);
    const auto sent = OutputRequests();
    ASSERT_EQ(sent.size(), 1);
    // The request carries the whole output state, not just the switch pressed: F turns to 1, while
    // H keeps the 1 that the poll read from sensor D's last digit.
    for (const char* part : {"Input1='0'", "Input2='1'", "Input3='0'", "Input4='1'"})
        EXPECT_TRUE(sent[0].request.contains(QLatin1String(part))) << sent[0].request.toStdString();
    EXPECT_TRUE(view->Toggle(1, 1)->Value()) << "the release shows the switch's new state";
    QStringList outputs;
    for (int i = 1; i <= 4; ++i)
        outputs.append(field->Held(kDatrix, QStringLiteral("Output%1").arg(i)));
    EXPECT_EQ(outputs, (QStringList{"0", "1", "0", "1"}));

    view->Toggle(1, 1)->SetValue(false); // forget it on screen: the read brings it back
    ASSERT_TRUE(view->Poll());
    EXPECT_EQ(States(*view), "1000"
                             "0101");
    EXPECT_TRUE(display.shown.isEmpty());
}

TEST_F(DatrixView, ARefusedWriteShowsOneRecordWithTheDriversText)
{
    auto view = Bind();
    // The driver's text must come after the view's own message in the record.
    scripted->failing.insert(QStringLiteral("SetOutput"), QStringLiteral("radio time-out"));
    const QString status = view->GetStatus();
    QTest::mouseClick(view->Toggle(2, 1), Qt::LeftButton);
    ASSERT_EQ(display.shown.size(), 1);
    ASSERT_EQ(display.shown[0].size(), 1);
    const auto& record = display.shown[0][0];
    EXPECT_EQ(record.number, 0);
    EXPECT_EQ(record.description, "Unable to write output parameters. radio time-out");
    EXPECT_EQ(record.module, "uclDatrixgui");
    // The handler is named after the input letter of the pair, so a press on output G is reported
    // under C.
    EXPECT_EQ(record.procedure, "tglC_MouseDown");
    EXPECT_FALSE(view->Toggle(2, 1)->Value()) << "the switch keeps what the module has";
    EXPECT_EQ(view->GetStatus(), status);
    // Output3 was never set, so an empty text shows that the refused write left nothing in the
    // field.
    EXPECT_EQ(field->Held(kDatrix, QStringLiteral("Output3")), QString());
}

TEST_F(DatrixView, AFrameClickTogglesTheSelectionAndLeavesTheLook)
{
    auto view = Bind();
    const auto shadow = view->Frame()->frameShadow();
    // Clicks the frame itself near its left edge; the view and its object must agree on the
    // selection.
    QTest::mouseClick(view->Frame(), Qt::LeftButton, {}, QPoint(4, 60));
    EXPECT_TRUE(view->Selected());
    EXPECT_TRUE(object->Selected());
    EXPECT_EQ(view->Frame()->frameShadow(), shadow);
    QTest::mouseClick(view->Frame(), Qt::LeftButton, {}, QPoint(4, 60));
    EXPECT_FALSE(view->Selected());
}

} // namespace
} // namespace viewstest

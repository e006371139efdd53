// The modem settings window: the modem's own report on Refresh, and the SDP parameters of the
// modem's concentrator record, read at load and stored by "Update database values".
#include "RadioFixture.h"

#include "model/clsConcentrateur.h"
#include "model/colConcentrateurs.h"
#include "model/mdlFunctions.h"
#include "platform/ui/TabbedDialog.h"
#include "radio/ui/frmOpenCom.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

namespace radiotest {
namespace {

// A General field shows this text when its value cannot be read. A closed port gives it in all
// nine fields, and an address without a known RF mode gives it in the mode field even with the
// port open.
const QString kReadError = QStringLiteral("Read error");
const QString kCheckParameters =
    QStringLiteral("Please make sure that each parameter is specified correctly.");

// Building frmOpenCom already loads the SDP tab, so each test prepares the database, the global
// lists and the port first and constructs the window afterwards. The tests then fill the public
// widgets, click, and compare the database row, the record in memory, the message boxes and the
// error window.
class ModemSettingsWindow : public RadioTest
{
protected:
    void SetUp() override
    {
        // The base set-up has to run before the network is opened, and the query for the modem's
        // id needs the open database.
        RadioTest::SetUp();
        OpenNetwork();
        modemId = Scalar(QStringLiteral("SELECT EQP_ID FROM EQUIPEMENTS WHERE EQP_ADRESSE_RADIO=?"),
                         {Param(adChar, kDemoModem)})
                      .toInt();
        // A query without a result converts to 0, so this stops the test before statements keyed
        // on a modem that does not exist update nothing and compare nothing.
        ASSERT_GT(modemId, 0);
    }

    // The General tab's fields in the order of the modem's report.
    static QStringList GeneralFields(const frmOpenCom& window)
    {
        // Other tests pick entries by position: 2 is the RF mode, 5 the wake-up type, 6 the radio
        // acknowledge, 7 the error management and 8 the mode selection. A field inserted in the
        // middle shifts those numbers, and one added at the end changes the length of nine that
        // the closed-port test expects.
        return {window.tbxFirmwareVersion->text(),
                window.tbxRadioAddress->text(),
                window.cbxRHPhysicalMode->currentText(),
                window.tbxPollingTime->text(),
                window.tbxModariTimeout->text(),
                window.cbxWakeupType->currentText(),
                window.cbxRadioAcknowledge->currentText(),
                window.cbxErrorManagement->currentText(),
                window.cbxAutomaticModeSelection->currentText()};
    }

    // The SDP columns of the modem's row.
    QStringList StoredSdp()
    {
        // Expected lists follow this column order, with the initial search flag first and the
        // class of device last. StoredSdp().first() relies on that to read the flag, which arrives
        // as "true" or "false".
        Recordset rs =
            Query(QStringLiteral("SELECT EQP_SDP_INIT_SEARCH, EQP_SDP_F_MIN_QoS, EQP_SDP_F_MAX_TRY, "
                                 "EQP_SDP_F_RSSI_STEP, EQP_SDP_U_MIN_QoS, EQP_SDP_U_MAX_TRY, "
                                 "EQP_SDP_U_RSSI_STEP, EQP_SDP_MAX_HOP, EQP_SDP_MAX_ROUT_DEV, "
                                 "EQP_SDP_CHK_ALIVE_PER, EQP_SDP_CLS_DEVICE FROM EQUIPEMENTS WHERE "
                                 "EQP_ID=?"),
                  {Param(adInteger, modemId)});
        QStringList values;
        // Null gets its own marker because toString() would turn it into an empty string, and a
        // column that was never written would then look like one stored empty.
        for (int i = 0; i < rs.FieldCount(); ++i)
            values.append(vb::IsNull(rs.Fields(i)) ? QStringLiteral("<Null>") : rs.Fields(i).toString());
        return values;
    }

    // Fills the SDP tab with values that are all accepted.
    static void FillSdp(frmOpenCom& window)
    {
        // Values and boxes pair up by position, so 6 goes to tbxFMinQoS, 7 to tbxUMinQoS and 720
        // to tbxCheckAlivePeriod. Both lists must keep the same length and order. The address box
        // and the initial search buttons are left as they are; a test that depends on them sets
        // them itself.
        const QStringList values = {QStringLiteral("6"), QStringLiteral("2"),   QStringLiteral("5"),
                                    QStringLiteral("7"), QStringLiteral("3"),   QStringLiteral("4"),
                                    QStringLiteral("3"), QStringLiteral("100"), QStringLiteral("720")};
        const QList<QLineEdit*> boxes = {
            window.tbxFMinQoS, window.tbxFMaxTry,          window.tbxFRssiStep,
            window.tbxUMinQoS, window.tbxUMaxTry,          window.tbxURssiStep,
            window.tbxMaxHop,  window.tbxMaxRoutedDevices, window.tbxCheckAlivePeriod};
        for (int i = 0; i < boxes.size(); ++i)
            boxes[i]->setText(values[i]);
        // The last digit differs from the design's 0x140000000000000000, so a stored value can
        // only have come from this text.
        window.tbxClassOfDevice->setText(QStringLiteral("0x140000000000000001"));
    }

    // The key of the modem's EQUIPEMENTS row and also of its record in Concentrateurs(), so one
    // number serves both the SQL checks and the checks in memory.
    qint32 modemId = 0;
};

TEST_F(ModemSettingsWindow, LoadingTranslatesTheWindowAndShowsTheModemRecordsSdpValues)
{
    // The row is changed before LoadModel because the window's load depends on the global list.
    // Values such as 90 and 600 differ from the design's 100 and 720, which shows that they were
    // loaded and not just left in the boxes.
    Exec(QStringLiteral(
             "UPDATE EQUIPEMENTS SET EQP_SDP_INIT_SEARCH=1, EQP_SDP_F_MIN_QoS=6, EQP_SDP_F_MAX_TRY=2, "
             "EQP_SDP_F_RSSI_STEP=5, EQP_SDP_U_MIN_QoS=8, EQP_SDP_U_MAX_TRY=3, EQP_SDP_U_RSSI_STEP=4, "
             "EQP_SDP_MAX_HOP=3, EQP_SDP_MAX_ROUT_DEV=90, EQP_SDP_CHK_ALIVE_PER=600, "
             "EQP_SDP_CLS_DEVICE='0x1400000000000000AB' WHERE EQP_ID=?"),
         {Param(adInteger, modemId)});
    colErreurs errors;
    ASSERT_TRUE(LoadModel(errors));

    frmOpenCom window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Modari settings"));
    EXPECT_EQ(window.tabSettings->TabCaption(0), QStringLiteral("General"));
    EXPECT_EQ(window.tabSettings->TabCaption(1), QStringLiteral("SDP"));
    EXPECT_EQ(window.lblModariSettingsStatus->text(), QStringLiteral("Modari is not opened"));
    EXPECT_EQ(window.btnModariSettingRefresh->text(), QStringLiteral("Refresh"));
    EXPECT_EQ(window.fraModariSettingParameters->title(), QStringLiteral("Parameters"));
    EXPECT_EQ(window.gbtInitialSearch->title(), QStringLiteral("Initial Search"));
    EXPECT_EQ(window.cmdSetSDPInitialisation->text(), QStringLiteral("Update database values"));
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("lblFMinQoS"))->text(),
              QStringLiteral("First Minimum Quality of Service"));
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("lblUnit"))->text(), QStringLiteral("sec."));
    EXPECT_EQ(window.tbxFirmwareVersion->text(), QString()) << "the modem is read on Refresh only";

    EXPECT_EQ(window.tbxAddress->text(), kDemoModem);
    // The stored flag 1 selects this button. The other choice, obtRealRoot, stands for false, as
    // the storing test shows.
    EXPECT_TRUE(window.obtRepeaterTMPRoot->isChecked());
    EXPECT_EQ(QStringList({window.tbxFMinQoS->text(), window.tbxFMaxTry->text(), window.tbxFRssiStep->text(),
                           window.tbxUMinQoS->text(), window.tbxUMaxTry->text(), window.tbxURssiStep->text(),
                           window.tbxMaxHop->text(), window.tbxMaxRoutedDevices->text(),
                           window.tbxCheckAlivePeriod->text(), window.tbxClassOfDevice->text()}),
              QStringList({"6", "2", "5", "8", "3", "4", "3", "90", "600", "0x1400000000000000AB"}));
    EXPECT_TRUE(display.shown.isEmpty());
    // The SDP tab has to be in front before the picture is taken, or the shot would show another
    // tab.
    ASSERT_TRUE(window.tabSettings->SetTab(1));
    SaveShot(&window, QStringLiteral("radio-frmOpenCom-SDP"));
}

TEST_F(ModemSettingsWindow, WithoutAModemRecordTheSdpTabKeepsItsDesign)
{
    // Changing CCR_FMC_ID keeps the equipment row but stops the load from finding the modem's
    // record. StoredSdp() can therefore still read the row and show that nothing was written to
    // it.
    Exec(QStringLiteral("UPDATE CONCENTRATEURS SET CCR_FMC_ID=3 WHERE CCR_EQP_ID=?"),
         {Param(adInteger, modemId)});
    colErreurs errors;
    ASSERT_TRUE(LoadModel(errors));
    frmOpenCom window;
    EXPECT_EQ(window.tbxAddress->text(), QString());
    EXPECT_EQ(window.tbxMaxRoutedDevices->text(), QStringLiteral("100"));
    EXPECT_EQ(window.tbxCheckAlivePeriod->text(), QStringLiteral("720"));
    EXPECT_EQ(window.tbxClassOfDevice->text(), QStringLiteral("0x140000000000000000"));
    EXPECT_TRUE(window.obtRealRoot->isChecked());

    // Stored anyway: there is no record to store into.
    FillSdp(window);
    // An empty address would end the click at the parameter check with a message box. Filling it
    // lets the click reach the store, which is where the absence of a record matters.
    window.tbxAddress->setText(kDemoModem);
    const QStringList before = StoredSdp();
    QTest::mouseClick(window.cmdSetSDPInitialisation, Qt::LeftButton);
    EXPECT_EQ(StoredSdp(), before);
    ASSERT_EQ(display.shown.size(), 1);
    // Each entry of display.shown is one showing of the error window and holds its records, hence
    // the double first(). The module text is frmSDPInitialisation although the class is
    // frmOpenCom, so a search by class name will not find these records.
    EXPECT_EQ(display.shown.first().first().module, QStringLiteral("frmSDPInitialisation"));
    EXPECT_EQ(display.shown.first().first().procedure, QStringLiteral("cmdSetSDPInitialisation_Click"));
}

TEST_F(ModemSettingsWindow, RefreshShowsWhatTheModemReports)
{
    ASSERT_TRUE(OpenHolderPort());
    frmOpenCom window;
    QTest::mouseClick(window.btnModariSettingRefresh, Qt::LeftButton);
    // Entries 2 to 4 show the error text although the port is open and the other fields are
    // filled, so one unreadable value must not stop the fields after it.
    EXPECT_EQ(GeneralFields(window),
              QStringList({"V3.12", kDemoModem, kReadError, kReadError, kReadError, "Long", "True",
                           "Status and error frames both activated", "Disabled"}));
    EXPECT_EQ(window.tbxAwekeningPeriod->text(), QString()) << "not filled";
    EXPECT_EQ(window.tbxWakeupLength->text(), QString());
    EXPECT_EQ(window.tbxRFOperatingChannel->text(), QString());
    SaveShot(&window, QStringLiteral("radio-frmOpenCom-General"));
}

TEST_F(ModemSettingsWindow, RefreshWordsEachModemValueAsItsTableSays)
{
    struct Case
    {
        const char* what;
        QString address;
        QHash<QString, QString> values;
        int field; // in GeneralFields
        QString shown;
    };
    // Each row changes one thing about the modem and looks at one field. The RF mode comes from
    // digits 7 and 8 of the address: 001B2A400001 has 40 there and shows the FHSS 19200 text,
    // while 001B2A910001 has 91, which matches no mode and shows the error text. Error management
    // values outside the known codes, here 7 and -1, get a wording of their own instead of a read
    // error.
    const Case cases[] = {
        {"digits 7-8 are 91: no RF mode", QStringLiteral("001B2A910001"), {}, 2, kReadError},
        {"digits 7-8 are 00", QStringLiteral("001B2A000001"), {}, 2, "Monofreq. 4800 Bauds Manchester"},
        {"digits 7-8 are 40",
         QStringLiteral("001B2A400001"),
         {},
         2,
         "FHSS 19200 Bauds Full compliant FCC15.247 Phase2 (Synchro + table saut aleatoire)"},
        {"digits 7-8 are B0", QStringLiteral("001B2AB00001"), {}, 2, "433.820 MHz FHSS 9600 bauds NRZ"},
        {"short wake-up", kDemoModem, {{"LongWakeUp", "0"}}, 5, "Short"},
        {"no radio acknowledge", kDemoModem, {{"RadioAcknowledge", "0"}}, 6, "False"},
        {"error management 0",
         kDemoModem,
         {{"ErrorManagement", "0"}},
         7,
         "Status and error frame deactivated"},
        {"error management 1", kDemoModem, {{"ErrorManagement", "1"}}, 7, "Error frame activated"},
        {"error management 2", kDemoModem, {{"ErrorManagement", "2"}}, 7, "Status frame activated"},
        {"error management 7",
         kDemoModem,
         {{"ErrorManagement", "7"}},
         7,
         "Unknown code for Error Management"},
        {"error management -1",
         kDemoModem,
         {{"ErrorManagement", "-1"}},
         7,
         "Unknown code for Error Management"},
        {"automatic mode selection on", kDemoModem, {{"AutomaticModeSelection", "1"}}, 8, "Disabled"},
    };
    for (const Case& c : cases) {
        // The new field must be in place before the port is opened, because the window reads its
        // values through that port. A fresh window per case keeps texts of the previous modem out
        // of the comparison.
        UseField(FieldWithModem(c.address, kDemoBaud, c.values));
        ASSERT_TRUE(OpenHolderPort()) << c.what;
        frmOpenCom window;
        window.UpdatePortFields();
        EXPECT_EQ(GeneralFields(window).at(c.field), c.shown) << c.what;
    }
}

TEST_F(ModemSettingsWindow, WithThePortClosedEveryReadShowsReadError)
{
    frmOpenCom window;
    window.UpdatePortFields();
    // The list constructor repeats the text nine times, once per entry of GeneralFields.
    EXPECT_EQ(GeneralFields(window), QStringList(9, kReadError));
}

TEST_F(ModemSettingsWindow, TheRFModeOfAnAddress)
{
    struct Case
    {
        const char* address;
        const char* mode;
    };
    // Digits 7 and 8 count as a pair: 10 is a mode, but 91 and 0C are none. Letters match in
    // either case, as a0 shows. The whole length counts too: 001B2A10000 has 10 in the right place
    // but only eleven characters, so it yields an empty mode.
    const Case cases[] = {
        {"001B2A100001", "Monofreq. 4800 Bauds Manchester"},
        {"001B2A200001", "Mono 9600 bauds NRZ"},
        {"001B2A300001", "FHSS 9600 bauds NRZ"},
        {"001B2A500001", "FHSS 19200 bauds NRZ"},
        {"001B2A600001", "FHSS 19200 Bauds NRZ Bande US (FCC15.247) Phase 1 (Table de saut fixe)"},
        {"001B2A700001", "FHSS 19200 Bauds NRZ Bande US FCC15.249"},
        {"001B2A800001", "4800 bauds MNCH canalise 25kHz"},
        {"001B2A900001", "433.820 MHz FHSS 9600 bauds NRZ"},
        {"001B2Aa00001", "433.820 MHz FHSS 9600 bauds NRZ"},
        {"001B2AC00001", "Mono 19200 bauds NRZ 500mW Band"},
        {"001B2AD00001", "Mono 38400 bauds NRZ 25mW Band"},
        {"001B2AE00001", "Mono 38400 bauds NRZ 500mW Band"},
        {"001B2AF00001", "Mono 76800 bauds NRZ 25mW Band"},
        {"001B2A910001", ""},
        {"001B2A0C4D5E", ""},
        {"001B2AZZ0001", ""},
        {"001B2A10000", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(frmOpenCom::DecodeRFPhysicalMode(QLatin1String(c.address)), QLatin1String(c.mode))
            << c.address;
}

TEST_F(ModemSettingsWindow, UpdateDatabaseValuesStoresTheSdpValuesOfTheModemRecord)
{
    frmOpenCom window;
    FillSdp(window);
    // The button is chosen before the click because the click stores whichever one is checked;
    // this one becomes "true" in the first column.
    window.obtRepeaterTMPRoot->setChecked(true);
    QTest::mouseClick(window.cmdSetSDPInitialisation, Qt::LeftButton);
    EXPECT_EQ(StoredSdp(),
              QStringList({"true", "6", "2", "5", "7", "3", "4", "3", "100", "720", "0x140000000000000001"}));
    // The click must update the record in memory along with the row. Nothing is reloaded here, so
    // the 7 in intSdpUMinQoS can only come from the window.
    const auto record = mdlFunctions::Concentrateurs()->ItemById(modemId);
    EXPECT_TRUE(record->blnSdpInitSearch);
    EXPECT_EQ(record->intSdpUMinQoS, 7);
    EXPECT_TRUE(testsupport::prompts().shown().isEmpty());
    EXPECT_TRUE(display.shown.isEmpty());

    window.obtRealRoot->setChecked(true);
    QTest::mouseClick(window.cmdSetSDPInitialisation, Qt::LeftButton);
    EXPECT_EQ(StoredSdp().first(), QStringLiteral("false"));
}

TEST_F(ModemSettingsWindow, AFieldThatIsMissingOrNoNumberShowsText20048AndStoresNothing)
{
    struct Case
    {
        const char* field;
        const char* value;
    };
    // Texts such as "5x", "1e" and "3,,5" begin like numbers, so a conversion that stops at the
    // first bad character would accept them. They must be refused as a whole, just like empty or
    // blank text.
    const Case cases[] = {
        {"tbxClassOfDevice", ""},      {"tbxAddress", ""},           {"tbxFMinQoS", ""},
        {"tbxFMaxTry", "abc"},         {"tbxFRssiStep", "5x"},       {"tbxUMinQoS", " "},
        {"tbxUMaxTry", "--3"},         {"tbxURssiStep", "four"},     {"tbxMaxHop", "3,,5"},
        {"tbxMaxRoutedDevices", "1e"}, {"tbxCheckAlivePeriod", "$"},
    };
    frmOpenCom window;
    const QStringList before = StoredSdp();
    for (const Case& c : cases) {
        FillSdp(window);
        window.findChild<QLineEdit*>(QLatin1String(c.field))->setText(QLatin1String(c.value));
        // The answer is queued before the click because the box opens while the click is being
        // handled.
        testsupport::prompts().answerMsgBox(platform::vbOK);
        QTest::mouseClick(window.cmdSetSDPInitialisation, Qt::LeftButton);
        ASSERT_EQ(testsupport::prompts().shown().size(), 1) << c.field;
        EXPECT_EQ(testsupport::prompts().shown().first().text, kCheckParameters) << c.field;
        EXPECT_EQ(testsupport::prompts().shown().first().title, QStringLiteral("Error"));
        EXPECT_EQ(testsupport::prompts().shown().first().style, platform::vbExclamation);
        EXPECT_EQ(StoredSdp(), before) << c.field;
        EXPECT_EQ(mdlFunctions::Concentrateurs()->ItemById(modemId)->strSdpClsDevice, QString()) << c.field;
        // The prompts add up over the loop, and the check for exactly one box in the next round
        // needs an empty list.
        testsupport::prompts().clear();
    }
}

TEST_F(ModemSettingsWindow, ANumberBeyondAWholeNumberOrARefusedWriteLeavesTheRecordAsItWas)
{
    frmOpenCom window;
    FillSdp(window);
    // 70000 is a number, so it passes the parameter check and fails only at the conversion, being
    // larger than a 16-bit integer can hold. The result is a run-time error in the error window
    // instead of a message box.
    window.tbxCheckAlivePeriod->setText(QStringLiteral("70000"));
    const QStringList before = StoredSdp();
    QTest::mouseClick(window.cmdSetSDPInitialisation, Qt::LeftButton);
    ASSERT_EQ(display.shown.size(), 1);
    EXPECT_EQ(display.shown.first().first().number, 6) << "overflow";
    EXPECT_EQ(StoredSdp(), before);
    // The first box held a valid 6, yet the record still has 0. An overflow in the ninth value
    // must not leave the earlier ones behind in memory.
    EXPECT_EQ(mdlFunctions::Concentrateurs()->ItemById(modemId)->intSdpFMinQoS, 0);

    FillSdp(window);
    // FillSdp puts 720 back, so all values convert and the click gets as far as the UPDATE, which
    // is then made to fail.
    FailOn(QStringLiteral("refuse"), QStringLiteral("BEFORE UPDATE"), QStringLiteral("EQUIPEMENTS"));
    QTest::mouseClick(window.cmdSetSDPInitialisation, Qt::LeftButton);
    EXPECT_EQ(display.shown.size(), 2) << "the writer's errors";
    EXPECT_EQ(StoredSdp(), before);
    const auto record = mdlFunctions::Concentrateurs()->ItemById(modemId);
    // After the refused write the record must again match the row: 0 and not the typed 6. The
    // address is checked as well, since undoing the SDP values must not touch the rest of the
    // record.
    EXPECT_EQ(record->intSdpFMinQoS, 0) << "the record keeps what the database keeps";
    EXPECT_EQ(record->strSdpClsDevice, QString());
    EXPECT_EQ(record->strAdresseRadio(), kDemoModem);
}

TEST_F(ModemSettingsWindow, ClosingRaisesEvtCloseWindow)
{
    frmOpenCom window;
    int closed = 0;
    QObject::connect(&window, &frmOpenCom::evtCloseWindow, [&] { ++closed; });
    window.show();
    window.close();
    EXPECT_EQ(closed, 1);
    // Closing hides the window, so it is shown again before Escape is tried. Both ways must raise
    // the signal exactly once, which takes the count from 1 to 2.
    window.show();
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_EQ(closed, 2);
}

TEST_F(ModemSettingsWindow, WithoutTheGlobalListLoadingShowsOneRecord)
{
    // The list is released before construction because the load runs in the constructor. The
    // failure must end up as one shown record and must not escape from the constructor.
    mdlFunctions::ReleaseGlobalCollections();
    frmOpenCom window;
    ASSERT_EQ(display.shown.size(), 1);
    EXPECT_EQ(display.shown.first().first().procedure, QStringLiteral("LoadSDPData"));
    EXPECT_EQ(display.shown.first().first().module, QStringLiteral("frmSDPInitialisation"));
}

} // namespace
} // namespace radiotest

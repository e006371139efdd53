// The concentrator property window as a user fills it, opened from the concentrator toolbar: a
// new concentrator with its defaults and its address through the address editor; the field rules
// of the parameter boxes, each refusal one message box with its box red while it is up; the
// address, history, status and mode rules of OK; the copy that a coordinate or a pasted PIN
// refuses half-way; and what a valid OK stores and redraws.
#include "PanelFixture.h"

#include "core/mdlResources.h"
#include "dialogs/frmConcentrateur.h"
#include "model/clsStatut.h"
#include "model/clsTypeEquipement.h"
#include "model/colConcentrateurs.h"
#include "model/colSecteurs.h"
#include "model/mdlCollectionsFunctions.h"
#include "model/mdlFunctions.h"
#include "platform/Vb.h"
#include "platform/ui/ColorRef.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ImageCombo.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/TreeView.h"
#include "support/AddressEditorInput.h"
#include "support/TestArtifacts.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace dialogstest {
namespace {

// Neither address belongs to a gateway at the start. The first is given to concentrators through
// the editor; the second is inserted by the test of addresses in use.
const QString kNewAddress = QStringLiteral("00143A000104");
const QString kOtherAddress = QStringLiteral("00143A0000F1");

// Ids of the messages expected from OK and from the status list. Tests compare the complete list
// of boxes with them, so an additional message fails a test as surely as a missing one.
constexpr qint32 kTextInvalidAddress = 2020;
constexpr qint32 kTextNameRequired = 2023;
constexpr qint32 kTextAddressInUse = 2012;
// Shown when the copy from the boxes to the concentrator fails. Several tests provoke it on
// purpose, because reaching it proves that the field checks before it passed.
constexpr qint32 kTextCheckParameters = 20048;
constexpr qint32 kTextChangeStatus = 3010;
constexpr qint32 kTextAccessPoint = 20878;
constexpr qint32 kTextIPAddress = 20865;
constexpr qint32 kTextIPPort = 20866;
constexpr qint32 kTextPolling = 20940;

// Tests work on the real window opened from the toolbar and then look at three places separately:
// the boxes while the window is up, the concentrator object in memory, and the row in the
// database. These can differ, for instance after a copy that stops half-way.
class ConcentratorWindow : public PanelTest
{
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        // A program-wide setting: with "SMS" the PIN box is visible, with "GPRS" it is hidden. The
        // tests expect "SMS" unless they change it themselves.
        mdlFunctions::NumeroGSM = QStringLiteral("SMS");
        // A GSM number for Gateway South.
        Exec(QStringLiteral("UPDATE CONCENTRATEURS SET CCR_NUM_GSM = '0612345678', CCR_CODE_PIN = '3947' "
                            "WHERE CCR_EQP_ID = ?"),
             {Param(adInteger, Id(kGatewaySouth))});
        colErreurs errors;
        // The UPDATE above goes past the objects in memory, so they are loaded again before a
        // window shows them. Without this the window would open with the old GSM number and PIN.
        ASSERT_TRUE(reload.action(errors)) << errors.GetString().toStdString();
        ClearPrompts();
    }
    void TearDown() override
    {
        // The PIN test leaves the setting at "GPRS"; put back here so the change does not reach
        // other tests.
        mdlFunctions::NumeroGSM = QStringLiteral("SMS");
        PanelTest::TearDown();
    }

    // Looks the equipment up by its current radio address. A test that changes the address must
    // fetch the id first or ask with the new address afterwards.
    qint32 Id(const QString& address)
    {
        return Scalar(QStringLiteral("SELECT EQP_ID FROM EQUIPEMENTS WHERE EQP_ADRESSE_RADIO = ?"),
                      {Param(adChar, address)})
            .toInt();
    }
    QVariant Stored(const QString& address, const char* column)
    {
        // A column name cannot be a bound parameter, so it is joined into the text; callers pass
        // literals. The result stays a QVariant so that a test can tell NULL from an empty text.
        return Scalar(QStringLiteral("SELECT ") + QLatin1String(column) +
                          QStringLiteral(" FROM EQUIPEMENTS INNER JOIN CONCENTRATEURS ON CCR_EQP_ID = EQP_ID "
                                         "WHERE EQP_ADRESSE_RADIO = ?"),
                      {Param(adChar, address)});
    }
    qint32 HistoryRows(const QString& address)
    {
        // A history row carries the address the equipment had before the change, so callers ask
        // with the old address, not the new one.
        return Scalar(QStringLiteral("SELECT COUNT(*) FROM HISTORIQUES WHERE HIS_ADRESSE_RADIO = ?"),
                      {Param(adChar, address)})
            .toInt();
    }

    // The window from the toolbar, for a new concentrator (no address) or the one of the address;
    // driver runs while it is open. False when no window opened.
    bool Open(const QString& address, std::function<void(frmConcentrateur&)> driver)
    {
        bool opened = false;
        // Armed before the click, because the click does not return until the modal window has
        // closed. The driver therefore runs inside ClickButton, and the captured locals are still
        // alive.
        WhenModal([&](QWidget* window) {
            opened = true;
            // The cast is not checked at run time: both toolbar commands used below have to open a
            // frmConcentrateur.
            auto& form = static_cast<frmConcentrateur&>(*window);
            form.show();
            driver(form);
            // A driver may end with the window still open, after a refused OK or without pressing
            // OK at all. Closing it here ends the modal loop and counts as a cancel.
            if (form.isVisible()) form.close();
        });
        if (address.isEmpty()) {
            // EXPECT and not ASSERT, since the fatal form returns without a value and cannot be
            // used in a function that returns bool.
            EXPECT_TRUE(ClickButton("cmdNewConcentrateurs"));
        } else {
            SelectOnly({address});
            EXPECT_TRUE(ClickButton("cmdProperties"));
        }
        // When no window came up, the armed handler is still waiting; it is dropped so that it
        // cannot act on a later window.
        if (!opened) testsupport::prompts().clear();
        return opened;
    }
    static void EnterAddress(frmConcentrateur& form, const QString& address)
    {
        testsupport::typeAddressThrough(form.cmdEditAdressRadio, address);
    }
    static void Ok(frmConcentrateur& form) { QTest::mouseClick(form.cmdValid, Qt::LeftButton); }
    static void Type(QLineEdit* box, const QString& text)
    {
        // Sends real key presses, so the key rules of the box apply: typing 12+34+ leaves 1234.
        // Calling setText instead stands for a paste, which gets round those rules.
        box->clear();
        QTest::keyClicks(box, text);
    }
    static void ShowPage(frmConcentrateur& form, int tab)
    {
        // Boxes on a hidden page do not count as visible, and mouse clicks need a page that is
        // laid out, so the tests choose the page first. Page 3 holds the phone number and PIN,
        // page 5 the GPRS settings.
        form.tabChoice->SetSelectedItem(tab);
        QApplication::processEvents();
    }
    static quint32 BackColour(const QLineEdit* box)
    {
        // Converted to a colour number with red in the lowest byte, which is why pure red is
        // compared as 255.
        return colorref::FromQColor(box->palette().color(QPalette::Base));
    }
    // The text 2025 that names a box.
    static QString NumberInvalid(qint32 nameId)
    {
        // The message has a placeholder for the box's name, filled with the text of nameId;
        // NumberInvalid(323), for example, gives the refusal for the GSM number.
        return mdlResources::GetResString(2025, {QStringLiteral("$NomTel$")}, {Text(nameId)});
    }
};

TEST_F(ConcentratorWindow, ANewConcentratorHasItsDefaultsAndNeedsAnAddressFromTheEditor)
{
    // Kept outside the driver, so the object can still be examined once the window is gone.
    std::shared_ptr<clsConcentrateur> created;
    ASSERT_TRUE(Open(QString(), [&](frmConcentrateur& form) {
        EXPECT_TRUE(form.blnNew);
        EXPECT_EQ(form.lblAdresseRadioHexaValue->text(), QString());
        EXPECT_EQ(form.lblAdresseRadioDeciValue->text(), QString());
        // With no address yet the value labels are empty, but the checksum labels already show 0;
        // they leave 0 once the editor has supplied an address.
        EXPECT_EQ(form.lblAdresseRadioHexaCRC->text(), QStringLiteral("0"));
        EXPECT_EQ(form.lblAdresseRadioDeciCRC->text(), QStringLiteral("0"));
        EXPECT_EQ(form.ImgcboStatut->currentText(), QStringLiteral("En service"));
        EXPECT_EQ(form.imgcboTournees->currentText(), QStringLiteral("Tournee par defaut"));
        EXPECT_EQ(form.imgcboCommune->currentText(), QStringLiteral("Commune par defaut"));
        // The default commune has id 0, a valid id here and not a sign of a missing choice; the
        // same 0 is expected in EQP_COM_ID after OK.
        EXPECT_EQ(form.imgcboCommune->SelectedKey(), mdlCollectionsFunctions::MakeCollectionKey(0));
        EXPECT_EQ(form.objConcentrateur->Secteur, mdlFunctions::Secteurs()->ItemAt(1));
        ASSERT_NE(form.objConcentrateur->TypeEquipement, nullptr);
        EXPECT_EQ(form.objConcentrateur->TypeEquipement->lngTypeEquipementId, 1);
        EXPECT_TRUE(form.chkUpdateHisto->isChecked());
        EXPECT_FALSE(form.imgcboFamilleHardware->isEnabled());
        EXPECT_TRUE(form.fraInfoEquipement->isVisible());
        EXPECT_FALSE(form.fraGPRS->isVisible());
        // Index 0 of optMode is GPRS and index 1 is SMS, here and in the other tests.
        EXPECT_TRUE(form.optMode.at(1)->isChecked()) << "a new one is in SMS mode";
        ASSERT_TRUE(testsupport::saveArtifact(&form, QStringLiteral("frmConcentrateur-new")));

        QTest::keyClicks(form.txtNom, QStringLiteral("Gateway East"));
        // The name is filled in, so the missing address is the only thing OK can object to. The
        // window must stay open for the user to supply it.
        Ok(form);
        EXPECT_EQ(Boxes(), QStringList({Text(kTextInvalidAddress)}));
        EXPECT_TRUE(form.isVisible());
        EnterAddress(form, kNewAddress);
        EXPECT_EQ(form.lblAdresseRadioHexaValue->text(), kNewAddress);
        EXPECT_FALSE(form.lblAdresseRadioDeciValue->text().isEmpty());
        EXPECT_NE(form.lblAdresseRadioHexaCRC->text(), QStringLiteral("0"));
        EXPECT_EQ(form.imgcboFamilleHardware->SelectedItem() > 0, true) << "the family follows the address";
        ShowPage(form, 3);
        QTest::keyClicks(form.txtNumGsm, QStringLiteral("+33612345678"));
        QTest::keyClicks(form.txtCodePin, QStringLiteral("1234"));
        ASSERT_TRUE(testsupport::saveArtifact(&form, QStringLiteral("frmConcentrateur-phone")));
        ShowPage(form, 5);
        ASSERT_TRUE(testsupport::saveArtifact(&form, QStringLiteral("frmConcentrateur-gprs")));
        // Taken before OK, because a successful OK closes the window.
        created = form.objConcentrateur;
        Ok(form);
        EXPECT_FALSE(form.isVisible()) << "the handler closed it";
    }));
    EXPECT_EQ(errorWindow.shown.size(), 0);
    ASSERT_NE(created, nullptr);
    EXPECT_GT(created->lngEquipementId, 0);
    EXPECT_EQ(Stored(kNewAddress, "EQP_NOM").toString(), QStringLiteral("Gateway East"));
    EXPECT_EQ(Stored(kNewAddress, "CCR_NUM_GSM").toString(), QStringLiteral("+33612345678"));
    EXPECT_EQ(Stored(kNewAddress, "CCR_MODE").toString(), QStringLiteral("SMS"));
    EXPECT_EQ(Stored(kNewAddress, "EQP_COM_ID").toInt(), 0);
    EXPECT_EQ(Stored(kNewAddress, "EQP_TEQ_ID").toInt(), 1);
    // After storing, the new concentrator has to turn up in the grid, the tree and the filter
    // list, all without a manual reload.
    EXPECT_GE(RowOf(kNewAddress), 0) << "the grid is drawn again";
    EXPECT_TRUE(
        frm->treEquipements->Node(mdlCollectionsFunctions::MakeCollectionKey(created->lngEquipementId)));
    EXPECT_GE(frm->cmbFlowConcentrateursList->ItemIndex(
                  mdlCollectionsFunctions::MakeCollectionKey(created->lngEquipementId)),
              1)
        << "and the filter combos";
    // The collection must hold the very object the window edited, not a second one with the same
    // id; otherwise later changes to one would not show in the other.
    EXPECT_EQ(mdlFunctions::Concentrateurs()->ItemById(created->lngEquipementId), created);
    EXPECT_EQ(HistoryRows(QString()), 0);
    // Going from no address to a first one is not an address change. The count covers the whole
    // table, so a row under any address would fail.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM HISTORIQUES")).toInt(), 0) << "a new one has none";
}

// Each row: a box given a text (typed, or pasted where typing cannot give it), the mode, and
// either the refusal it gets or the form the box holds once every check passed (OK then stops at
// the copy, whose GPS coordinate is no number, so the window stays open).
TEST_F(ConcentratorWindow, TheParameterFieldsFollowTheirRules)
{
    struct Case
    {
        // A pointer to the member that holds the box, not to the box itself, so the table can be
        // built before any window exists. It is resolved with form.*c.box.
        QLineEdit* frmConcentrateur::*box;
        const char* given;
        bool typed;
        bool gprs;
        // Used only as a yes or no; the expected text is in message.
        qint32 refusal; // 0: passes
        QString message;
        const char* shown; // the box's text after OK
    };
    const QString gsmInvalid = NumberInvalid(323);
    const auto gsm = &frmConcentrateur::txtNumGsm;
    // The service server's boxes take keys only in GPRS mode; the maintenance server's always.
    const auto ip = &frmConcentrateur::txtIPAddressSM;
    const auto port = &frmConcentrateur::txtIPPortSM;
    const auto serviceIp = &frmConcentrateur::txtIPAddressSS;
    const auto servicePort = &frmConcentrateur::txtIPPortSS;
    const auto accessPoint = &frmConcentrateur::txtAccessPointSS;
    const Case cases[] = {
        {gsm, "123456789012345", true, false, 0, {}, "123456789012345"},
        {gsm, "+123456789012345", true, false, 0, {}, "+123456789012345"},
        {gsm, "+1234567890123456", true, false, 1, gsmInvalid, "+1234567890123456"},
        {gsm, "0123456789abcdef", true, false, 0, {}, "0123456789abcdef"},
        {gsm, "12345678901234567", true, false, 1, gsmInvalid, "12345678901234567"},
        {gsm, "12+34+", true, false, 0, {}, "1234"},
        {gsm, "0612ab", true, false, 1, gsmInvalid, "0612ab"},
        {ip, "192.168.1.1", true, false, 0, {}, "192.168.001.001"},
        {ip, "1..2.3", true, false, 0, {}, "001.000.002.003"},
        {ip, "0.1.2.3", true, false, 1, Text(kTextIPAddress), "0.1.2.3"},
        {ip, "256.1.1.1", true, false, 1, Text(kTextIPAddress), "256.1.1.1"},
        {ip, "1.2.3", true, false, 1, Text(kTextIPAddress), "1.2.3"},
        {ip, "1a.2.3.4", false, false, 1, Text(kTextIPAddress), "1a.2.3.4"},
        {port, "80", true, false, 0, {}, "00080"},
        {port, "65535", true, false, 0, {}, "65535"},
        {port, "65536", true, false, 1, Text(kTextIPPort), "65536"},
        {accessPoint, "", false, false, 0, {}, ""},
        {accessPoint, "  ", true, true, 1, Text(kTextAccessPoint), "  "},
        {serviceIp, "", true, true, 1, Text(kTextIPAddress), ""},
        {serviceIp, "192.168.1.1", true, true, 0, {}, "192.168.001.001"},
        {servicePort, "", true, true, 1, Text(kTextIPPort), ""},
        {servicePort, "80", true, true, 0, {}, "00080"},
    };
    // One window serves all the cases, which works only because none of them closes it and each
    // resets the boxes it depends on.
    ASSERT_TRUE(Open(kGatewaySouth, [&](frmConcentrateur& form) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.given) + (c.gprs ? " in GPRS mode" : " in SMS mode"));
            ClearPrompts();
            // A valid baseline: in GPRS mode the server's required boxes filled.
            for (QLineEdit* box : {form.txtAccessPointSS, form.txtIPAddressSS, form.txtIPPortSS,
                                   form.txtIPAddressSM, form.txtIPPortSM, form.txtIDTeloma})
                box->clear();
            // The mode is set before the box under test is typed into, since the service server's
            // boxes ignore keys in SMS mode.
            form.DisplayMode(c.gprs);
            if (c.gprs) {
                form.txtAccessPointSS->setText(QStringLiteral("internet"));
                form.txtIPAddressSS->setText(QStringLiteral("10.0.0.1"));
                form.txtIPPortSS->setText(QStringLiteral("8080"));
                form.txtIDTeloma->setText(QStringLiteral("SOUTH01"));
            }
            form.txtNumGsm->setText(QStringLiteral("0612345678"));
            // A coordinate that is no number lets the field checks finish and then stops the copy,
            // so a passing case ends with exactly one known message.
            form.txtCoordonneeGPSX->setText(QStringLiteral("12a"));
            // Filled after the baseline, so the case replaces the valid value in its own box and
            // leaves the others valid.
            QLineEdit* box = form.*c.box;
            if (c.typed)
                Type(box, QLatin1String(c.given));
            else
                box->setText(QLatin1String(c.given));
            quint32 colourWhileUp = 0;
            // The answer is a function because the red lasts only while the message is up; it
            // reads the colour at that moment, before OK returns.
            testsupport::prompts().answerMsgBox([&] {
                colourWhileUp = BackColour(box);
                return platform::vbOK;
            });
            Ok(form);
            EXPECT_TRUE(form.isVisible());
            // A single box is expected either way: the field's own refusal, or the copy's refusal
            // as proof that the field passed.
            EXPECT_EQ(Boxes(), QStringList({c.refusal ? c.message : Text(kTextCheckParameters)}));
            if (c.refusal) {
                EXPECT_EQ(colourWhileUp, 255u) << "red while the message is up";
            }
            EXPECT_NE(BackColour(box), 255u) << "its colour back afterwards";
            // A passing value is rewritten in the box itself, 80 becoming 00080, while a refused
            // one stays as entered for the user to correct.
            EXPECT_EQ(box->text(), QLatin1String(c.shown));
        }
        // A port longer than the box takes is refused as well.
        QLineEdit longPort;
        longPort.setText(QStringLiteral("123456"));
        // Called directly with a box that is not part of the window. Its six characters exceed the
        // five of the longest valid port.
        EXPECT_FALSE(form.CheckIPPort(&longPort, false));
        // The maintenance server's empty port passes in GPRS mode and stays empty.
        EXPECT_EQ(form.txtIPPortSM->text(), QString());
        ShowPage(form, 5);
        ASSERT_TRUE(testsupport::saveArtifact(&form, QStringLiteral("frmConcentrateur-gprs-mode")));
    }));
}

TEST_F(ConcentratorWindow, LowerCaseLettersOfTheGsmNumberAreStoredAsCapitals)
{
    ASSERT_TRUE(Open(kGatewaySouth, [&](frmConcentrateur& form) {
        Type(form.txtNumGsm, QStringLiteral("0123456789abcdef"));
        // The box itself keeps its lower-case letters after the check, as the table of field rules
        // shows; the capitals appear in what is stored.
        Ok(form);
        EXPECT_FALSE(form.isVisible());
    }));
    EXPECT_EQ(Boxes(), QStringList());
    EXPECT_EQ(Stored(kGatewaySouth, "CCR_NUM_GSM").toString(), QStringLiteral("0123456789ABCDEF"));
}

TEST_F(ConcentratorWindow, AnInvalidAllowedNumberIsNamedTheFirstOneFirst)
{
    ASSERT_TRUE(Open(kGatewaySouth, [&](frmConcentrateur& form) {
        form.txtNumTel.at(0)->setText(QStringLiteral("0612345678"));
        // Boxes 2 and 4 are both invalid while 0 and 1 are valid. Checking stops at the first bad
        // one, so a single message appears, naming box 2 through text 327. The values are set
        // directly, as a paste would do.
        form.txtNumTel.at(2)->setText(QStringLiteral("06 12"));
        form.txtNumTel.at(4)->setText(QStringLiteral("x"));
        Type(form.txtNumTel.at(1), QStringLiteral("06+12"));
        EXPECT_EQ(form.txtNumTel.at(1)->text(), QStringLiteral("0612")) << "a + only at the start";
        Ok(form);
        EXPECT_TRUE(form.isVisible());
    }));
    EXPECT_EQ(Boxes(), QStringList({NumberInvalid(327)}));
}

TEST_F(ConcentratorWindow, ThePinIsLeftFilledMaskedAndCopiedWhetherShownOrNot)
{
    ASSERT_TRUE(Open(kGatewaySouth, [&](frmConcentrateur& form) {
        ShowPage(form, 3);
        EXPECT_TRUE(form.txtCodePin->isVisible());
        for (QLineEdit* secret : {form.txtCodePin, form.txtPasswordSS, form.txtPasswordSM})
            EXPECT_EQ(secret->echoMode(), QLineEdit::Password) << secret->objectName().toStdString();
        // Focus changes are delivered only to an active window, and it is leaving the box that
        // pads the PIN.
        form.activateWindow();
        form.txtCodePin->setFocus();
        // One digit is padded on the left to four, 5 becoming 0005; an emptied box becomes 0000 in
        // the same way and is stored so.
        Type(form.txtCodePin, QStringLiteral("5"));
        form.txtNom->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(form.txtCodePin->text(), QStringLiteral("0005"));
        form.txtCodePin->setFocus();
        form.txtCodePin->clear();
        form.txtNumGsm->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(form.txtCodePin->text(), QStringLiteral("0000"));
        Ok(form);
    }));
    EXPECT_EQ(Stored(kGatewaySouth, "CCR_CODE_PIN").toString(), QStringLiteral("0000"));

    mdlFunctions::NumeroGSM = QStringLiteral("GPRS");
    Exec(QStringLiteral("UPDATE CONCENTRATEURS SET CCR_CODE_PIN = '3947' WHERE CCR_EQP_ID = ?"),
         {Param(adInteger, Id(kGatewaySouth))});
    // The row and the object in memory are both set back to 3947, because the first half left 0000
    // in each and nothing reloads the objects here.
    Concentrator(kGatewaySouth)->strCodePin = QStringLiteral("3947");
    ASSERT_TRUE(Open(kGatewaySouth, [&](frmConcentrateur& form) {
        ShowPage(form, 3);
        EXPECT_FALSE(form.txtCodePin->isVisible());
        EXPECT_FALSE(form.lblCodePin->isVisible());
        ASSERT_TRUE(testsupport::saveArtifact(&form, QStringLiteral("frmConcentrateur-phone-gprs-setting")));
        // The object is changed behind the open window. If OK skipped the hidden box, 1111 would
        // remain; 3947 in the database shows that the box was copied although nobody could see it.
        Concentrator(kGatewaySouth)->strCodePin = QStringLiteral("1111");
        Ok(form);
    }));
    EXPECT_EQ(Stored(kGatewaySouth, "CCR_CODE_PIN").toString(), QStringLiteral("3947"))
        << "copied from its box";
}

// An address is free only when no equipment of any kind carries it; the concentrator's own one
// passes unchanged and leaves no history.
TEST_F(ConcentratorWindow, AnAddressInUseByAnyKindOfEquipmentIsRefused)
{
    // The first number goes into EQP_TEQ_ID. The last carrier is of the same kind as the edited
    // one, so the check has to exclude only the concentrator's own row and not its whole kind.
    const struct
    {
        qint32 kind;
        const char* name;
    } carriers[] = {{2, "an end module"}, {3, "a repeater"}, {4, "a hub"}, {1, "another concentrator"}};
    for (const auto& carrier : carriers) {
        SCOPED_TRACE(carrier.name);
        // Removes the carrier of the previous round, so that each refusal is due to one kind
        // alone.
        Exec(QStringLiteral("DELETE FROM EQUIPEMENTS WHERE EQP_ADRESSE_RADIO = ?"),
             {Param(adChar, kOtherAddress)});
        // The carrier is written to the database only and the objects in memory are not reloaded
        // here, so the test does not rely on finding it in a collection.
        Exec(QStringLiteral(
                 "INSERT INTO EQUIPEMENTS (EQP_SCT_ID, EQP_TEQ_ID, EQP_COM_ID, EQP_STA_ID, EQP_TRN_ID, "
                 "EQP_ADRESSE_RADIO, EQP_NOM) VALUES (1, ?, 1, 1, 1, ?, ?)"),
             {Param(adInteger, carrier.kind), Param(adChar, kOtherAddress),
              Param(adChar, QString::fromLatin1(carrier.name))});
        ClearPrompts();
        ASSERT_TRUE(Open(kGatewaySouth, [&](frmConcentrateur& form) {
            EnterAddress(form, kOtherAddress);
            Ok(form);
            EXPECT_TRUE(form.isVisible());
        }));
        EXPECT_EQ(Boxes(), QStringList({Text(kTextAddressInUse)}));
        EXPECT_EQ(testsupport::prompts().shown().last().title, Text(9000)) << "exclamation, captioned Error";
        // A refused address must not leave a trace: the history row may be written only after the
        // address has been accepted.
        EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM HISTORIQUES")).toInt(), 0);
    }
    ClearPrompts();
    ASSERT_TRUE(Open(kGatewaySouth, [&](frmConcentrateur& form) {
        Ok(form);
        EXPECT_FALSE(form.isVisible()) << "its own address, unchanged, passes";
    }));
    EXPECT_EQ(Boxes(), QStringList());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM HISTORIQUES")).toInt(), 0);
}

TEST_F(ConcentratorWindow, AChangedAddressLeavesItsHistoryRowEvenWhenTheCopyRefuses)
{
    // Read now, because after the first OK the old address no longer leads to this equipment.
    const qint32 south = Id(kGatewaySouth);
    ASSERT_TRUE(Open(kGatewaySouth, [&](frmConcentrateur& form) {
        EnterAddress(form, kNewAddress);
        // Makes the copy fail after the address has already been taken over, which leaves the
        // object changed and the window open.
        form.txtCoordonneeGPSX->setText(QStringLiteral("12a"));
        Ok(form);
        EXPECT_TRUE(form.isVisible());
        // Checked while the window is still open: the history row exists although the OK as a
        // whole was refused.
        EXPECT_EQ(HistoryRows(kGatewaySouth), 1) << "written before the copy";
        form.txtCoordonneeGPSX->setText(QStringLiteral("4.5"));
        Ok(form);
        EXPECT_FALSE(form.isVisible());
    }));
    EXPECT_EQ(Boxes(), QStringList({Text(kTextCheckParameters)}));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT HIS_EQP_ID FROM HISTORIQUES")).toInt(), south);
    // The first OK had copied the new address already: the second one finds it unchanged.
    EXPECT_EQ(HistoryRows(kGatewaySouth), 1);
    EXPECT_EQ(Stored(kNewAddress, "EQP_ID").toInt(), south);

    ClearPrompts();
    // The concentrator is now found under its new address. The second change goes back to the old
    // one with the history box unticked, so the count must stay at one.
    ASSERT_TRUE(Open(kNewAddress, [&](frmConcentrateur& form) {
        form.chkUpdateHisto->setChecked(false);
        EnterAddress(form, kGatewaySouth);
        Ok(form);
    }));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM HISTORIQUES")).toInt(), 1) << "unticked: none";
    EXPECT_EQ(Stored(kGatewaySouth, "EQP_ID").toInt(), south);
}

TEST_F(ConcentratorWindow, AStatusPickIsAskedAndNoReturnsToTheStoredStatus)
{
    ASSERT_TRUE(Open(kGatewaySouth, [&](frmConcentrateur& form) {
        const int other = form.ImgcboStatut->findText(QStringLiteral("Hors service"));
        ASSERT_GE(other, 0);
        // Answers are queued before the pick that triggers the question, since the message appears
        // inside the emitted signal.
        testsupport::prompts().answerMsgBox(platform::vbNo);
        form.ImgcboStatut->setCurrentIndex(other);
        // Setting the index from code does not emit activated, which Qt reserves for a choice by
        // the user, so the test emits it by hand.
        emit form.ImgcboStatut->activated(other);
        EXPECT_EQ(form.ImgcboStatut->currentText(), QStringLiteral("En service"));
        testsupport::prompts().answerMsgBox(platform::vbYes);
        form.ImgcboStatut->setCurrentIndex(other);
        emit form.ImgcboStatut->activated(other);
        EXPECT_EQ(form.ImgcboStatut->currentText(), QStringLiteral("Hors service"));
        // Yes changes only the list in the window. The object keeps status 1 until OK, which this
        // driver never presses, so the window closes as cancelled.
        EXPECT_EQ(Concentrator(kGatewaySouth)->Statut->lngStatutId, 1) << "changed only by OK";
    }));
    EXPECT_EQ(Boxes(), QStringList({Text(kTextChangeStatus), Text(kTextChangeStatus)}));
    // The record of prompts also contains the modal window itself, so only the message boxes are
    // tested for the caption.
    for (const auto& prompt : testsupport::prompts().shown())
        if (prompt.kind == QLatin1String("MsgBox")) {
            EXPECT_EQ(prompt.title, Text(3001));
        }
    EXPECT_EQ(Concentrator(kGatewaySouth)->Statut->lngStatutId, 1) << "cancelled: kept";
    EXPECT_EQ(Stored(kGatewaySouth, "EQP_STA_ID").toInt(), 1);
}

TEST_F(ConcentratorWindow, AStoredModePZShowsAsSmsAndIsSavedSoWithTheServerAddressNormalised)
{
    Exec(QStringLiteral("UPDATE CONCENTRATEURS SET CCR_MODE = 'PZ' WHERE CCR_EQP_ID = ?"),
         {Param(adInteger, Id(kGatewaySouth))});
    // Set in memory as well as in the row, because the window shows the object and no reload
    // follows the UPDATE.
    Concentrator(kGatewaySouth)->setStrMode(QStringLiteral("PZ"));
    ASSERT_TRUE(Open(kGatewaySouth, [&](frmConcentrateur& form) {
        EXPECT_TRUE(form.optMode.at(1)->isChecked());
        // PZ is treated as not GPRS, so the SMS choice is ticked. An OK without any edit then
        // replaces PZ with SMS in the database.
        EXPECT_FALSE(form.GprsMode());
        EXPECT_FALSE(form.txtAccessPointSS->isEnabled());
        // The access point depends on GPRS mode, but the user id can be edited in SMS mode too.
        EXPECT_TRUE(form.txtUserIDSS->isEnabled());
        platform::ToolbarButton* mode = form.tlbMode->Button(QStringLiteral("MODE"));
        EXPECT_EQ(mode->Image().toString(), QStringLiteral("MODESMS"));
        // The picture shows the current mode while the tooltip names the mode a click would switch
        // to.
        EXPECT_EQ(mode->ToolTipText(), QStringLiteral("Change mode to GPRS"));
        Ok(form);
    }));
    EXPECT_EQ(Boxes(), QStringList());
    EXPECT_EQ(Stored(kGatewaySouth, "CCR_MODE").toString(), QStringLiteral("SMS"));
}

TEST_F(ConcentratorWindow, TypedGprsSettingsAreStoredInTheirNormalForms)
{
    ASSERT_TRUE(Open(kGatewaySouth, [&](frmConcentrateur& form) {
        ShowPage(form, 5);
        // Clicks near the left edge, on the round mark, since a radio button does not react on the
        // empty space beside its label.
        QTest::mouseClick(form.optMode.at(0), Qt::LeftButton, Qt::NoModifier,
                          QPoint(6, form.optMode.at(0)->height() / 2));
        // Fatal on purpose: without GPRS mode the boxes below would ignore the keys and the later
        // failures would mislead.
        ASSERT_TRUE(form.GprsMode());
        Type(form.txtAccessPointSS, QStringLiteral("internet"));
        Type(form.txtIPAddressSS, QStringLiteral("192.168.1.1"));
        Type(form.txtIPPortSS, QStringLiteral("80"));
        Type(form.txtIDTeloma, QStringLiteral("SOUTH01"));
        Type(form.txtPasswordSS, QStringLiteral("s3cret"));
        ASSERT_TRUE(testsupport::saveArtifact(&form, QStringLiteral("frmConcentrateur-gprs-typed")));
        Ok(form);
        EXPECT_FALSE(form.isVisible());
    }));
    EXPECT_EQ(Boxes(), QStringList());
    EXPECT_EQ(Stored(kGatewaySouth, "CCR_MODE").toString(), QStringLiteral("GPRS"));
    EXPECT_EQ(Stored(kGatewaySouth, "CCR_IPA_SS").toString(), QStringLiteral("192.168.001.001"));
    EXPECT_EQ(Stored(kGatewaySouth, "CCR_IPP_SS").toString(), QStringLiteral("00080"));
    EXPECT_EQ(Stored(kGatewaySouth, "CCR_PSW_SS").toString(), QStringLiteral("s3cret")) << "stored as typed";
}

// The numbers another gateway holds, and a gateway id the GPRS mode needs, refused at OK in the window
// with the box red while the message is up; nothing stored.
TEST_F(ConcentratorWindow, AGsmNumberOrGatewayIdInUseOrMissingIsRefusedAtOk)
{
    // Gives the other gateway the number and the id that the cases below try to reuse.
    Exec(QStringLiteral("UPDATE CONCENTRATEURS SET CCR_NUM_GSM = '0698765432', CCR_ID_TQ = 'NORTH01' "
                        "WHERE CCR_EQP_ID = ?"),
         {Param(adInteger, Id(kGatewayNorth))});
    const struct
    {
        const char* what;
        const char* gsm;
        bool gprs;
        const char* gatewayId;
        QString message;
        QLineEdit* frmConcentrateur::*box;
    } cases[] = {
        {"a GSM number already used", "0698765432", false, "", NumberInvalid(20914),
         &frmConcentrateur::txtNumGsm},
        {"an empty gateway id", "0612345678", true, "", Text(20879), &frmConcentrateur::txtIDTeloma},
        {"a gateway id already used", "0612345678", true, "NORTH01", Text(20915),
         &frmConcentrateur::txtIDTeloma},
    };
    ASSERT_TRUE(Open(kGatewaySouth, [&](frmConcentrateur& form) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            ClearPrompts();
            // In SMS mode an empty gateway id is not asked for, so the first case can leave it
            // empty and still reach the GSM check alone.
            form.DisplayMode(c.gprs);
            if (c.gprs) {
                form.txtAccessPointSS->setText(QStringLiteral("internet"));
                form.txtIPAddressSS->setText(QStringLiteral("10.0.0.1"));
                form.txtIPPortSS->setText(QStringLiteral("8080"));
            }
            // The two gateway id cases type the concentrator's own GSM number, which passes, so
            // the refusal can only come from the id.
            Type(form.txtNumGsm, QLatin1String(c.gsm));
            Type(form.txtIDTeloma, QLatin1String(c.gatewayId));
            QLineEdit* box = form.*c.box;
            quint32 colourWhileUp = 0;
            testsupport::prompts().answerMsgBox([&] {
                colourWhileUp = BackColour(box);
                return platform::vbOK;
            });
            Ok(form);
            EXPECT_TRUE(form.isVisible());
            EXPECT_EQ(Boxes(), QStringList{c.message});
            EXPECT_EQ(colourWhileUp, 255u);
        }
    }));
    // Both columns still hold what they had before the window opened: no refused OK may store part
    // of its input.
    EXPECT_EQ(Stored(kGatewaySouth, "CCR_NUM_GSM").toString(), QStringLiteral("0612345678"));
    EXPECT_NE(Stored(kGatewaySouth, "CCR_MODE").toString(), QStringLiteral("GPRS"));
}

TEST_F(ConcentratorWindow, TheModeButtonSwitchesTheGprsBoxes)
{
    ASSERT_TRUE(Open(kGatewaySouth, [&](frmConcentrateur& form) {
        ShowPage(form, 5);
        platform::ToolbarButton* mode = form.tlbMode->Button(QStringLiteral("MODE"));
        // Clicks the widget the toolbar made for the action, the way a user does, instead of
        // triggering the action from code.
        QTest::mouseClick(form.tlbMode->widgetForAction(mode->Action()), Qt::LeftButton);
        EXPECT_TRUE(form.GprsMode());
        EXPECT_TRUE(form.optMode.at(0)->isChecked());
        EXPECT_EQ(mode->Image().toString(), QStringLiteral("MODEGPRS"));
        EXPECT_EQ(mode->ToolTipText(), QStringLiteral("Change mode to SMS"));
        for (QLineEdit* box :
             {form.txtAccessPointSS, form.txtIPAddressSS, form.txtIPPortSS, form.txtIDTeloma})
            EXPECT_TRUE(box->isEnabled()) << box->objectName().toStdString();
        // The radio button and the toolbar button drive the same mode, so going back by the other
        // control must also disable the GPRS boxes.
        QTest::mouseClick(form.optMode.at(1), Qt::LeftButton);
        EXPECT_FALSE(form.GprsMode());
        EXPECT_FALSE(form.txtIDTeloma->isEnabled());
    }));
}

// The members before the coordinate (or all of them, with the PIN) are copied; the window stays
// open and nothing reaches the database.
TEST_F(ConcentratorWindow, ACoordinateOrAPastedPinThatIsNoNumberRefusesTheCopyHalfWay)
{
    // The same object the window edits, so what was copied and what was not can be read while the
    // window is still open.
    const auto south = Concentrator(kGatewaySouth);
    // A known value in a member that is copied after the coordinate; if it is still "before", the
    // copy stopped where expected.
    south->strUserIDSS = QStringLiteral("before");
    ASSERT_TRUE(Open(kGatewaySouth, [&](frmConcentrateur& form) {
        form.txtNom->setText(QStringLiteral("Gateway South 2"));
        form.txtCoordonneeGPSX->setText(QStringLiteral("north"));
        form.txtUserIDSS->setText(QStringLiteral("after"));
        Ok(form);
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(south->strNom, QStringLiteral("Gateway South 2"));
        EXPECT_EQ(south->strUserIDSS, QStringLiteral("before")) << "after the coordinate: not copied";

        // An empty coordinate is allowed, so the second copy gets past it and fails at the PIN
        // instead.
        form.txtCoordonneeGPSX->clear();
        form.txtCodePin->setText(QStringLiteral("a1"));
        form.txtDescription->setText(QStringLiteral("pasted"));
        Ok(form);
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(south->strDescription, QStringLiteral("pasted"));
        // Only the PIN keeps its old value from SetUp; the description, set in the same attempt,
        // was copied.
        EXPECT_EQ(south->strCodePin, QStringLiteral("3947")) << "the PIN itself is not taken";
    }));
    EXPECT_EQ(Boxes(), QStringList({Text(kTextCheckParameters), Text(kTextCheckParameters)}));
    EXPECT_EQ(Stored(kGatewaySouth, "EQP_NOM").toString(), QStringLiteral("Gateway South"));
    // Closing the window does not undo a partial copy. Memory and database therefore disagree on
    // the name until a later save or reload.
    EXPECT_EQ(south->strNom, QStringLiteral("Gateway South 2")) << "the copied members stay after Cancel";
}

TEST_F(ConcentratorWindow, NoWindowOpensWhilePeriodicPollingRuns)
{
    StartPeriodicPolling(false);
    SelectOnly({kGatewaySouth});
    // Clicked directly and not through Open, which would arm a handler for a window that must not
    // appear.
    ASSERT_TRUE(ClickButton("cmdProperties"));
    EXPECT_EQ(Boxes(), QStringList({Text(kTextPolling)}));
    EXPECT_EQ(errorWindow.shown.size(), 0);
    // No answer may be left waiting, and no modal window may be among the recorded prompts.
    EXPECT_EQ(testsupport::prompts().pendingAnswers(), 0);
    for (const auto& prompt : testsupport::prompts().shown())
        EXPECT_NE(prompt.kind, QStringLiteral("Modal"));
}

TEST_F(ConcentratorWindow, AValidEditIsStoredAndRedrawnAndCancelChangesNothing)
{
    ASSERT_TRUE(Open(kGatewaySouth, [&](frmConcentrateur& form) {
        form.txtNom->setText(QStringLiteral("Gateway Harbour"));
        Ok(form);
    }));
    EXPECT_EQ(Stored(kGatewaySouth, "EQP_NOM").toString(), QStringLiteral("Gateway Harbour"));
    EXPECT_FALSE(Stored(kGatewaySouth, "EQP_DATE_MODIF").toString().isEmpty());
    // The row is looked up again after OK, because the grid was redrawn and an earlier row number
    // might no longer fit.
    const int row = RowOf(kGatewaySouth);
    ASSERT_GE(row, 0);
    QStringList cells;
    // All columns are searched, so the test does not depend on where the grid shows the name.
    for (int col = 0; col < frm->msgConcentrateurs->Cols(); ++col)
        cells.append(frm->msgConcentrateurs->TextMatrix(row, col));
    EXPECT_TRUE(cells.contains(QStringLiteral("Gateway Harbour"))) << "the grid drawn again";
    const auto node =
        frm->treEquipements->Node(mdlCollectionsFunctions::MakeCollectionKey(Id(kGatewaySouth)));
    ASSERT_TRUE(node);
    EXPECT_TRUE(node.Text().contains(QStringLiteral("Gateway Harbour")));

    ASSERT_TRUE(Open(kGatewaySouth, [&](frmConcentrateur& form) {
        form.txtNom->setText(QStringLiteral("Gateway Nowhere"));
        QTest::mouseClick(form.cmdCancel, Qt::LeftButton);
        EXPECT_FALSE(form.isVisible());
    }));
    // Cancel must leave both the object and the row as the previous OK stored them; the typed name
    // lived only in the box.
    EXPECT_EQ(Concentrator(kGatewaySouth)->strNom, QStringLiteral("Gateway Harbour"));
    EXPECT_EQ(Stored(kGatewaySouth, "EQP_NOM").toString(), QStringLiteral("Gateway Harbour"));
}

// A coordinate the user empties is stored empty, in the model and in the database.
TEST_F(ConcentratorWindow, ClearingAGpsCoordinateStoresItCleared)
{
    ASSERT_TRUE(Open(kGatewaySouth, [&](frmConcentrateur& form) {
        Type(form.txtCoordonneeGPSX, QStringLiteral("4.5"));
        // The negative value shows that a leading minus gets through the box's key rules and the
        // copy.
        Type(form.txtCoordonneeGPSY, QStringLiteral("-1.25"));
        Ok(form);
    }));
    ASSERT_EQ(Concentrator(kGatewaySouth)->strXGPS(), QStringLiteral("4.5"));
    ASSERT_FALSE(Stored(kGatewaySouth, "EQP_Y_GPS").toString().isEmpty());

    // One coordinate is cleared per window: first X while Y is still filled, then Y with X already
    // empty, so each has to be accepted as empty by itself.
    for (const char* column : {"EQP_X_GPS", "EQP_Y_GPS"}) {
        ASSERT_TRUE(Open(kGatewaySouth, [&](frmConcentrateur& form) {
            QLineEdit* box = QLatin1String(column) == QLatin1String("EQP_X_GPS") ? form.txtCoordonneeGPSX
                                                                                 : form.txtCoordonneeGPSY;
            EXPECT_FALSE(box->text().isEmpty()) << "the stored coordinate is shown";
            box->selectAll();
            // Emptied by a key press, as a user would do it, and not by setting the text from
            // code.
            QTest::keyClick(box, Qt::Key_Delete);
            Ok(form);
            EXPECT_FALSE(form.isVisible());
        }));
        // Cleared means NULL in the column, not an empty text or 0, which would be a real
        // position.
        EXPECT_TRUE(vb::IsNull(Stored(kGatewaySouth, column))) << column;
    }
    EXPECT_EQ(Concentrator(kGatewaySouth)->strXGPS(), QString());
    EXPECT_EQ(Concentrator(kGatewaySouth)->strYGPS(), QString());
    EXPECT_TRUE(Boxes().isEmpty()) << Boxes().join("; ").toStdString();
}

} // namespace
} // namespace dialogstest

// frmConcentrateur: the parameter fields that the radio commands carry to the concentrator (GSM
// number, PIN, allowed numbers, client number, SMS/GPRS mode, the service and maintenance
// servers, the gateway id): the keys each box takes, their normal forms and the two checks of OK.
// The GPRS rules read the mode the window shows now, not the stored one.
#include "core/SharedTexts.h"
#include "core/colErreurs.h"
#include "core/mdlFunctions.h"
#include "core/mdlFunctionsStrings.h"
#include "core/mdlResources.h"
#include "core/ui/mdlScreenFunctions.h"
#include "database/mdlDatabaseFunctionsNetwork.h"
#include "dialogs/frmConcentrateur.h"
#include "mainwindow/ControlEventFilter.h"
#include "model/clsConcentrateur.h"
#include "network/PropertyWindow.h"
#include "platform/ui/ColorRef.h"
#include "platform/ui/Toolbar.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {

constexpr qint32 kTextNumberInvalid = 2025;
constexpr qint32 kTextGsmNumber = 323;
constexpr qint32 kTextGsmNumberExists = 20914;
// The captions of the allowed numbers are consecutive texts, and CheckMandatoryFields adds the box
// index: box 0 gives 325, box 7 gives 332.
constexpr qint32 kTextFirstAllowedNumber = 325;
constexpr qint32 kTextAccessPointRequired = 20878;
constexpr qint32 kTextBadIPAddress = 20865;
constexpr qint32 kTextBadIPPort = 20866;
constexpr qint32 kTextGatewayIdRequired = 20879;
constexpr qint32 kTextGatewayIdExists = 20915;
constexpr qint32 kTextChangeMode = 20912;

constexpr quint32 kRefusedColour = 255;
// Counts a leading "+" as well, so an international number has room for 15 digits. It is also the
// exact length at which CheckGsmNumber changes to the hexadecimal reading.
constexpr int kPhoneLength = 16;
constexpr int kPinLength = 4;
constexpr int kGroupLength = 3;
constexpr int kPortLength = 5;
constexpr quint32 kMaxGroup = 255;
constexpr quint32 kMaxPort = 65535;

const QString kHexLetters = QStringLiteral("ABCDEFabcdef");

// Accepts the ASCII digits alone, not the other Unicode digits that QChar::isDigit would let
// through. An empty string gives true, so a caller that needs content has to test for it
// separately.
bool allDigits(const QString& text)
{
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

QString numberInvalid(const QString& name)
{
    return mdlResources::GetResString(kTextNumberInvalid, {QStringLiteral("$NomTel$")}, {name});
}

// Spaces alone count as empty, unlike the isEmpty tests on the raw text elsewhere in these checks.
bool blank(const QLineEdit* box)
{
    return box->text().trimmed().isEmpty();
}

} // namespace

// --- Keys ---

void frmConcentrateur::InstallKeyFilters()
{
    // The filter outlives this method, so box, extra and plus are captured by value. No window
    // pointer is captured, which requires FilterKey to stay static.
    const auto digits = [](QLineEdit* box, const QString& extra, bool plus) {
        ControlEventFilter::Install(
            box, [box, extra, plus](qint16& keyAscii) { FilterKey(box, keyAscii, extra, plus); });
    };
    // Letters A to F are let in because this number may also be sixteen hexadecimal digits; the
    // allowed numbers have no such form.
    digits(txtNumGsm, kHexLetters, true);
    for (QLineEdit* box : txtNumTel)
        digits(box, QString(), true);
    for (QLineEdit* box : {txtIPPortSS, txtIPPortSM})
        digits(box, QString(), false);
    for (QLineEdit* box : {txtIPAddressSS, txtIPAddressSM})
        digits(box, QStringLiteral("."), false);
    ControlEventFilter::Install(
        txtCodePin, [this](qint16& keyAscii) { FilterKey(txtCodePin, keyAscii, QString(), false); },
        [this] { txtCodePin_LostFocus(); });
}

// A key is dropped by setting keyAscii to 0. "+" is settled here and does not reach the digit
// filter: it passes only with the cursor at position 0 and no "+" there yet. In "33" with the
// cursor at the end it is dropped.
void frmConcentrateur::FilterKey(QLineEdit* box, qint16& keyAscii, const QString& extraAllowed,
                                 bool plusAtStart)
{
    if (plusAtStart && keyAscii == '+') {
        if (box->cursorPosition() != 0 || box->text().startsWith(QLatin1Char('+'))) keyAscii = 0;
        return;
    }
    mdlScreenFunctions::KeyPressDigitsOnly(keyAscii, extraAllowed);
}

// Typing "12" and leaving the box gives "0012". PinCode pads again for itself, so the copy does
// not depend on this event having come.
void frmConcentrateur::txtCodePin_LostFocus()
{
    txtCodePin->setText(mdlFunctionsStrings::PadLeft(txtCodePin->text(), kPinLength, QStringLiteral("0")));
}

// --- Normal forms ---

bool frmConcentrateur::PinCode(QString& pin) const
{
    // pin is filled even when the result is false, so the caller may use it only after a true
    // result.
    pin = mdlFunctionsStrings::PadLeft(txtCodePin->text(), kPinLength, QStringLiteral("0"));
    // Only pasted text can hold anything but digits.
    return txtCodePin->text().isEmpty() || allDigits(txtCodePin->text());
}

bool frmConcentrateur::GsmNumber(QString& number) const
{
    // Stored in capitals, so hexadecimal letters typed in either case end up the same. Empty is
    // valid here; it is CheckMandatoryFields that demands a number.
    number = txtNumGsm->text().toUpper();
    return number.isEmpty() || CheckGsmNumber(txtNumGsm);
}

// --- Single boxes ---

bool frmConcentrateur::CheckPhoneNumber(QLineEdit* box) const
{
    // An empty box passes, since the allowed numbers are optional. "+" alone fails because no
    // digits remain, and a "+" further in fails as a non-digit.
    const QString number = box->text();
    if (number.isEmpty()) return true;
    const QString digits = number.startsWith(QLatin1Char('+')) ? number.mid(1) : number;
    return number.size() <= kPhoneLength && !digits.isEmpty() && allDigits(digits);
}

bool frmConcentrateur::CheckGsmNumber(QLineEdit* box) const
{
    const QString number = box->text();
    // Up to 15 characters, or any text with a leading "+", follow the phone rule, so "12AB" is
    // refused. "0123456789ABCDEF" has 16 characters and passes as hexadecimal; 17 characters fail
    // both rules.
    if (number.size() < kPhoneLength || number.startsWith(QLatin1Char('+'))) return CheckPhoneNumber(box);
    // Sixteen characters without "+" are read as one hexadecimal number, all 64 bits of it.
    return number.size() == kPhoneLength && mdlFunctions::IsHexString(number);
}

bool frmConcentrateur::CheckIPAddress(QLineEdit* box) const
{
    const QStringList groups = box->text().trimmed().split(QLatin1Char('.'));
    if (groups.size() != 4) return false;
    QStringList padded;
    for (const QString& group : groups) {
        // A group holding anything but digits (pasted text) is refused: the stored form has
        // digits only.
        if (group.size() > kGroupLength || !allDigits(group)) return false;
        if (group.toUInt() > kMaxGroup) return false;
        padded.append(mdlFunctionsStrings::PadLeft(group, kGroupLength, QStringLiteral("0")));
    }
    if (groups.first().toUInt() == 0) return false;
    box->setText(padded.join(QLatin1Char('.')));
    return true;
}

// "80" becomes "00080"; "70000" has a permitted length but exceeds 65535 and is refused with the
// box unchanged. emptyRefused decides what a blank box means to the caller.
bool frmConcentrateur::CheckIPPort(QLineEdit* box, bool emptyRefused) const
{
    const QString port = box->text().trimmed();
    if (port.isEmpty()) return !emptyRefused;
    if (port.size() > kPortLength || !allDigits(port) || port.toUInt() > kMaxPort) return false;
    box->setText(mdlFunctionsStrings::PadLeft(port, kPortLength, QStringLiteral("0")));
    return true;
}

// The box's own palette is saved first and put back once the message call returns, so the colour
// lasts only as long as that call. The page is brought forward before it, otherwise the marked box
// could be on a hidden page.
void frmConcentrateur::Refuse(QLineEdit* box, const QString& message)
{
    ShowPageOf(box);
    const QPalette before = box->palette();
    QPalette refused = before;
    refused.setColor(QPalette::Base, colorref::ToQColor(kRefusedColour));
    box->setPalette(refused);
    propertywindow::Refuse(message);
    box->setPalette(before);
}

// --- The checks of OK ---

bool frmConcentrateur::CheckMandatoryFields(bool& valid, colErreurs&)
{
    // valid becomes true only on the last line, so each early return leaves it false. The first
    // refusal ends the check and has already shown its own message; nothing is put in the error
    // list.
    valid = false;
    if (lblAdresseRadioHexaValue->text().isEmpty()) {
        propertywindow::Refuse(mdlResources::GetResString(sharedtexts::kInvalidRadioAddress));
        return false;
    }
    if (txtNom->text().isEmpty()) {
        propertywindow::Refuse(mdlResources::GetResString(sharedtexts::kNameRequired));
        return false;
    }
    // The town, status and round that the stored row names (captions "City", "Status", "Round").
    const clsConcentrateur* c = objConcentrateur.get();
    if (!propertywindow::CheckRequiredChoices({{imgcboCommune, c && c->Commune, 322},
                                               {ImgcboStatut, c && c->Statut, 339},
                                               {imgcboTournees, c && c->Tournee, 514}}))
        return false;
    // The separate test for empty is needed because CheckGsmNumber accepts an empty box.
    if (txtNumGsm->text().isEmpty() || !CheckGsmNumber(txtNumGsm)) {
        Refuse(txtNumGsm, numberInvalid(mdlResources::GetResString(kTextGsmNumber)));
        return false;
    }
    const qint32 id = objConcentrateur ? objConcentrateur->lngEquipementId : 0;
    if (!mdlDatabaseFunctions::Teloma_GSM_Number_IsUnique(id, txtNumGsm->text().trimmed())) {
        Refuse(txtNumGsm, numberInvalid(mdlResources::GetResString(kTextGsmNumberExists)));
        return false;
    }
    for (int i = 0; i < txtNumTel.size(); ++i) {
        if (CheckPhoneNumber(txtNumTel.at(i))) continue;
        Refuse(txtNumTel.at(i), numberInvalid(mdlResources::GetResString(kTextFirstAllowedNumber + i)));
        return false;
    }
    valid = true;
    return true;
}

// The SS fields are required in GPRS mode; the SM address and port are optional in both modes and
// are checked only when filled.
bool frmConcentrateur::CheckGPRSFields(bool& valid, colErreurs&)
{
    valid = false;
    if (m_gprsMode && blank(txtAccessPointSS)) {
        Refuse(txtAccessPointSS, mdlResources::GetResString(kTextAccessPointRequired));
        return false;
    }
    // In SMS mode an address left in the box is checked too, because UpdateClassValues copies it
    // whatever the mode.
    if ((!txtIPAddressSS->text().isEmpty() || m_gprsMode) && !CheckIPAddress(txtIPAddressSS)) {
        Refuse(txtIPAddressSS, mdlResources::GetResString(kTextBadIPAddress));
        return false;
    }
    if ((!txtIPPortSS->text().isEmpty() || m_gprsMode) && !CheckIPPort(txtIPPortSS, true)) {
        Refuse(txtIPPortSS, mdlResources::GetResString(kTextBadIPPort));
        return false;
    }
    if (!txtIPAddressSM->text().isEmpty() && !CheckIPAddress(txtIPAddressSM)) {
        Refuse(txtIPAddressSM, mdlResources::GetResString(kTextBadIPAddress));
        return false;
    }
    if (!txtIPPortSM->text().isEmpty() && !CheckIPPort(txtIPPortSM, false)) {
        Refuse(txtIPPortSM, mdlResources::GetResString(kTextBadIPPort));
        return false;
    }
    if (m_gprsMode) {
        if (blank(txtIDTeloma)) {
            Refuse(txtIDTeloma, mdlResources::GetResString(kTextGatewayIdRequired));
            return false;
        }
        const qint32 id = objConcentrateur ? objConcentrateur->lngEquipementId : 0;
        if (!mdlDatabaseFunctions::IDTelomaUnique(id, txtIDTeloma->text().trimmed())) {
            Refuse(txtIDTeloma, mdlResources::GetResString(kTextGatewayIdExists));
            return false;
        }
    }
    valid = true;
    return true;
}

// --- Mode ---

void frmConcentrateur::DisplayMode(bool gprsOn)
{
    // The checks and UpdateClassValues read this flag, not the option buttons. Changing the mode
    // only through this method keeps flag, buttons, picture and boxes in step.
    m_gprsMode = gprsOn;
    optMode.at(gprsOn ? 0 : 1)->setChecked(true);
    if (platform::ToolbarButton* button = tlbMode->Button(QStringLiteral("MODE"))) {
        button->setImage(gprsOn ? QStringLiteral("MODEGPRS") : QStringLiteral("MODESMS"));
        // The hint names the mode a click would lead to, the opposite of the one shown: in GPRS
        // mode it says "SMS".
        button->setToolTipText(
            mdlResources::GetResString(kTextChangeMode, {QStringLiteral("%Mode%")},
                                       {gprsOn ? QStringLiteral("SMS") : QStringLiteral("GPRS")}));
    }
    // The boxes are disabled, not emptied, so switching to SMS and back keeps what was typed.
    for (QLineEdit* box : {txtAccessPointSS, txtIPAddressSS, txtIPPortSS, txtIDTeloma})
        box->setEnabled(gprsOn);
}

void frmConcentrateur::tlbMode_ButtonClick(platform::ToolbarButton* button)
{
    if (button && button->Key() == QLatin1String("MODE")) DisplayMode(!m_gprsMode);
}

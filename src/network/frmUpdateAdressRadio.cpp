/*
 * Lets the user type a radio address in hexadecimal or decimal and hands the result back in
 * hexadecimal. ChangeAdressRadio fills both boxes, remembers their contents and blocks while the
 * dialog is open; OK and Cancel leave their outcome in m_changed and m_newAddress, which it then
 * reads. A digit typed in one box empties the other, so OK can tell which entry counts. A changed
 * address is accepted only when a hardware family is found for it and the caller's kind.
 */
#include "network/frmUpdateAdressRadio.h"

#include "core/SharedTexts.h"
#include "core/colErreurs.h"
#include "core/mdlAdressRadioFunctions.h"
#include "core/mdlMain.h"
#include "core/mdlResources.h"
#include "core/ui/mdlScreenFunctions.h"
#include "mainwindow/ControlEventFilter.h"
#include "mainwindow/frmParametersDesign.h"
#include "model/mdlAdressRadioFunctions.h"
#include "model/mdlFunctions.h"
#include "network/frmParametersListsSupport.h"
#include "platform/OrderedDictionary.h"
#include "platform/PromptService.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WindowFlags.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString kFrmUpdateAdressRadioWindow = QStringLiteral("frmUpdateAdressRadio");

constexpr qint32 kTextTitle = 10100;
constexpr qint32 kTextOK = 10101;
constexpr qint32 kTextCancel = 10102;
constexpr qint32 kTextHexadecimal = 380;
constexpr qint32 kTextDecimal = 381;
constexpr qint32 kTextModari = 20077;
constexpr qint32 kTextNoFamily = 2024;

// Keys arrive as character codes, where Ctrl with a letter gives the letter's place in the
// alphabet: C is 3 and V is 22.
constexpr qint16 kCtrlC = 3;
constexpr qint16 kBackspace = 8;
constexpr qint16 kCtrlV = 22;
constexpr qint16 kMinus = 45;

constexpr int kHexLength = 12;
// Fifteen digits in groups of 5, 2 and 8 plus two dashes, as in "12345-67-12345678".
constexpr int kDecimalLength = 17;
constexpr int kDecimalDigits = 15;

// Compares plain ranges because QChar's own digit test also accepts digits of other scripts.
bool isHexDigit(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('F')) ||
           (c >= QLatin1Char('a') && c <= QLatin1Char('f'));
}

bool isDigit(qint16 key)
{
    return key >= '0' && key <= '9';
}

// The box's KeyPress as the original platform gives it: a key the handler changes is typed as
// changed, and the clipboard keys go through the prompt service's clipboard.
void installKeyPress(QLineEdit* box, std::function<void(qint16&)> handler)
{
    // The handler decides first, and the key is then set to 0 once its text has been inserted, so
    // that it is not typed twice. For example "a" (97) comes back as "A" (65), differs from what
    // was typed and is inserted here; a key returned unchanged is left to the box.
    ControlEventFilter::Install(box, [box, handler](qint16& key) {
        const qint16 typed = key;
        handler(key);
        if (key == kCtrlV) {
            box->insert(platform::prompts().ClipboardText());
            key = 0;
        } else if (key == kCtrlC) {
            if (box->hasSelectedText()) platform::prompts().SetClipboardText(box->selectedText());
            key = 0;
        } else if (key != 0 && key != typed) {
            box->insert(QString(QChar(key)));
            key = 0;
        }
    });
}

// Returns false in every case, so a check can record the error and fail in one statement. Showing
// it is left to cmdOK_Click.
bool invalidAddress(colErreurs& errors)
{
    errors.Add(sharedtexts::kInvalidRadioAddress,
               mdlResources::GetResString(sharedtexts::kInvalidRadioAddress), kFrmUpdateAdressRadioWindow,
               QStringLiteral("cmdOk_Click"), NowText());
    return false;
}

} // namespace

frmUpdateAdressRadio::frmUpdateAdressRadio(QWidget* parent) : QDialog(parent, platform::kFixedDialogFlags)
{
    setObjectName(kFrmUpdateAdressRadioWindow);
    setWindowTitle(design::Id(kTextTitle));
    lblTitle =
        design::Label(this, QStringLiteral("lblTitle"), design::Id(kTextTitle), 120, 120, 4560, 300, false);
    QFont bold = lblTitle->font();
    bold.setBold(true);
    lblTitle->setFont(bold);

    fraAdressRadioHexa = design::Frame(this, QStringLiteral("fraAdressRadioHexa"),
                                       design::Id(kTextHexadecimal), 120, 480, 2220, 1020);
    txtAdressRadioHexa =
        design::TextBox(fraAdressRadioHexa, QStringLiteral("txtAdressRadioHexa"), 120, 300, 1980);
    // QLineEdit applies this limit to pasted text too, before the change handler removes what is
    // not hexadecimal.
    txtAdressRadioHexa->setMaxLength(kHexLength);
    lblCRCHexa = design::Label(fraAdressRadioHexa, QStringLiteral("lblCRCHexa"), QString(), 120, 660, 1980,
                               design::kLabelHeight, false);

    fraAdressRadioDeci = design::Frame(this, QStringLiteral("fraAdressRadioDeci"), design::Id(kTextDecimal),
                                       2460, 480, 2220, 1020);
    txtAdressRadioDeci =
        design::TextBox(fraAdressRadioDeci, QStringLiteral("txtAdressRadioDeci"), 120, 300, 1980);
    txtAdressRadioDeci->setMaxLength(kDecimalLength);
    lblCRCDeci = design::Label(fraAdressRadioDeci, QStringLiteral("lblCRCDeci"), QString(), 120, 660, 1980,
                               design::kLabelHeight, false);

    cmdOK = design::Button(this, QStringLiteral("cmdOK"), design::Id(kTextOK), 2160, 1680, 1215, 375);
    cmdOK->setDefault(true);
    cmdCancel =
        design::Button(this, QStringLiteral("cmdCancel"), design::Id(kTextCancel), 3465, 1680, 1215, 375);
    // Keeps OK as the button for Enter even while Cancel has the focus.
    cmdCancel->setAutoDefault(false);

    installKeyPress(txtAdressRadioHexa, [this](qint16& key) { txtAdressRadioHexa_KeyPress(key); });
    installKeyPress(txtAdressRadioDeci, [this](qint16& key) { txtAdressRadioDeci_KeyPress(key); });
    // This signal also fires for text set by code, so the change handlers run for pasted text and
    // for the first filling, not only for typed keys.
    connect(txtAdressRadioHexa, &QLineEdit::textChanged, this,
            &frmUpdateAdressRadio::txtAdressRadioHexa_Change);
    connect(txtAdressRadioDeci, &QLineEdit::textChanged, this,
            &frmUpdateAdressRadio::txtAdressRadioDeci_Change);
    connect(cmdOK, &QPushButton::clicked, this, &frmUpdateAdressRadio::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmUpdateAdressRadio::cmdCancel_Click);

    twips::SetClientSize(this, 4800, 2220);
    twips::CentreOnScreen(this);
}

frmUpdateAdressRadio::~frmUpdateAdressRadio() = default;

// Returns false only when the starting address has no checksum, and the dialog is then not shown.
// Cancel returns true with changed false, so the caller must test changed before using newAddress.
bool frmUpdateAdressRadio::ChangeAdressRadio(QString& address, qint32& kind, QString& newAddress,
                                             bool& changed, colErreurs& errors)
{
    changed = false;
    m_changed = false;
    platform::OrderedDictionary captions;
    platform::OrderedDictionary toolTips;
    mdlScreenFunctions::TranslateForm(this, captions, toolTips);

    QString checksum;
    if (!mdlAdressRadioFunctions::GetCRCAdressRadio(address, 1, checksum, errors)) return false;
    QString decimal;
    // A failed conversion is shown but does not prevent the editing, which can go on in
    // hexadecimal.
    if (!mdlAdressRadioFunctions::ConvertAdressRadio(address, 2, decimal, errors))
        frmparameterslists::Show(errors);
    txtAdressRadioHexa->setText(address);
    txtAdressRadioDeci->setText(decimal);
    // The labels are set after the boxes, because filling a box runs its change handler, which
    // writes the label as well. The checksum is hexadecimal text, so "1F" is shown here as 31.
    lblCRCDeci->setText(QString::number(checksum.toUInt(nullptr, 16)));
    lblCRCHexa->setText(checksum);
    // OK compares the boxes with these two values to tell an edit from an untouched address.
    m_initialHexa = address;
    m_initialDeci = decimal;
    m_kind = kind;

    platform::prompts().ShowModal(this);
    changed = m_changed;
    newAddress = m_newAddress;
    return true;
}

void frmUpdateAdressRadio::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Form_Activate();
}

void frmUpdateAdressRadio::Form_Activate()
{
    (mdlFunctions::DisplayDecimalAdress() ? txtAdressRadioDeci : txtAdressRadioHexa)->setFocus();
}

// --- Hexadecimal box ---

void frmUpdateAdressRadio::txtAdressRadioHexa_KeyPress(qint16& KeyAscii)
{
    // A paste leaves the decimal box filled. That does no harm to the choice at OK, since
    // takeNewAddress looks at the hexadecimal box first.
    if (KeyAscii == kCtrlV) return;
    txtAdressRadioDeci->clear();
    lblCRCDeci->clear();
    // These keys pass unchanged. A minus does reach the box, but the change handler strips it
    // again.
    if (KeyAscii == kMinus || KeyAscii == kBackspace || KeyAscii == kCtrlC) return;
    const QChar typed = QChar(KeyAscii).toUpper();
    // "a" becomes "A", while "g" becomes 0 and is dropped.
    KeyAscii = isHexDigit(typed) ? qint16(typed.unicode()) : 0;
}

void frmUpdateAdressRadio::txtAdressRadioHexa_Change()
{
    // Filters whatever way the text came in: "1A-2b" becomes "1A2b". Lower case is kept here and
    // raised at OK.
    const QString text = txtAdressRadioHexa->text();
    QString digits;
    for (const QChar c : text)
        if (isHexDigit(c)) digits += c;
    // The text set here comes back through this handler, which then shows its checksum.
    if (digits != text) {
        txtAdressRadioHexa->setText(digits);
        return;
    }
    // A checksum exists for a complete address only, so a partial one shows none.
    if (text.size() != kHexLength) {
        lblCRCHexa->clear();
        return;
    }
    colErreurs errors;
    QString checksum;
    if (mdlAdressRadioFunctions::GetCRCAdressRadio(text, 1, checksum, errors))
        lblCRCHexa->setText(checksum);
    else
        frmparameterslists::Show(errors);
}

// --- Decimal box ---

void frmUpdateAdressRadio::txtAdressRadioDeci_KeyPress(qint16& KeyAscii)
{
    txtAdressRadioHexa->clear();
    lblCRCHexa->clear();
    if (KeyAscii == kMinus || KeyAscii == kBackspace || KeyAscii == kCtrlC) return;
    // Ctrl+V is no digit either and is dropped here, so the keyboard paste works in the
    // hexadecimal box only.
    if (!isDigit(KeyAscii)) {
        KeyAscii = 0;
        return;
    }
    // Typing the 15 digits alone gives the decimal form.
    const qsizetype length = txtAdressRadioDeci->text().size();
    // The length is taken before the new digit arrives. With "12345" in the box, typing 6 first
    // adds the dash and then gives "12345-6"; at "12345-67" the second dash follows in the same
    // way.
    if (length == 5 || length == 8) {
        txtAdressRadioDeci->setText(txtAdressRadioDeci->text() + QLatin1Char('-'));
        txtAdressRadioDeci->end(false);
    }
}

void frmUpdateAdressRadio::txtAdressRadioDeci_Change()
{
    const QString text = txtAdressRadioDeci->text();
    if (text.size() != kDecimalLength) {
        lblCRCDeci->clear();
        return;
    }
    colErreurs errors;
    QString checksum;
    // The 2 stands for the decimal form here, where the hexadecimal box passes 1.
    if (mdlAdressRadioFunctions::GetCRCAdressRadio(text, 2, checksum, errors))
        lblCRCDeci->setText(checksum);
    else
        frmparameterslists::Show(errors);
}

// --- Buttons ---

bool frmUpdateAdressRadio::takeNewAddress(bool& changedNow, colErreurs& errors)
{
    changedNow = true;
    const QString hexa = txtAdressRadioHexa->text();
    const QString decimal = txtAdressRadioDeci->text();
    // The hexadecimal box has precedence when it is filled and differs from the start, ignoring
    // case. Otherwise the decimal box decides.
    if (!hexa.isEmpty() && hexa.toUpper() != m_initialHexa.toUpper()) {
        if (hexa.size() != kHexLength) return invalidAddress(errors);
        m_newAddress = hexa.toUpper();
        return true;
    }
    if (decimal.isEmpty() || decimal.toUpper() == m_initialDeci.toUpper()) {
        changedNow = false;
        return true;
    }
    QString form = decimal;
    // Digits entered without dashes are accepted: "123456712345678" becomes "12345-67-12345678".
    if (form.size() == kDecimalDigits)
        form =
            decimal.mid(0, 5) + QLatin1Char('-') + decimal.mid(5, 2) + QLatin1Char('-') + decimal.mid(7, 8);
    if (form.size() != kDecimalLength) return invalidAddress(errors);
    QString converted;
    if (!mdlAdressRadioFunctions::ConvertAdressRadio(form, 1, converted, errors)) return false;
    // A group above its width ("99999" is 1869F) gives more than 12 digits: no radio address.
    if (converted.size() != kHexLength) return invalidAddress(errors);
    m_newAddress = converted.toUpper();
    return true;
}

void frmUpdateAdressRadio::cmdOK_Click()
{
    colErreurs errors;
    bool changedNow = false;
    const bool taken = takeNewAddress(changedNow, errors);
    // OK without an edit closes the dialog like a success, but reports no change to the caller.
    if (!changedNow) {
        m_changed = false;
        accept();
        return;
    }
    // Set in advance; each refusal below takes it back, so it stays true only when the dialog
    // closes with an accepted address.
    m_changed = true;
    if (mdlAdressRadioFunctions::isModari(m_newAddress)) {
        platform::prompts().MsgBox(mdlResources::GetResString(kTextModari), platform::vbCritical,
                                   mdlResources::GetResString(sharedtexts::kError));
        // Even the address the editor opened with counts as new at the next OK.
        m_newAddress.clear();
        m_initialHexa.clear();
        m_initialDeci.clear();
        m_changed = false;
        return;
    }
    if (!taken) {
        m_changed = false;
        frmparameterslists::Show(errors);
        return;
    }
    bool found = false;
    // A failed check is shown as an error, while a check that works but finds no family gets its
    // own message at the end. Both leave the dialog open for another try.
    if (!mdlAdressRadioFunctions::CheckFamilleHardware(m_newAddress, m_kind, found, errors)) {
        m_changed = false;
        frmparameterslists::Show(errors);
        return;
    }
    if (found) {
        accept();
        return;
    }
    m_changed = false;
    platform::prompts().MsgBox(mdlResources::GetResString(kTextNoFamily), platform::vbCritical,
                               mdlMain::GetAppTitle());
}

void frmUpdateAdressRadio::cmdCancel_Click()
{
    m_changed = false;
    // Names the base class on purpose: this class's own reject calls this method, so a plain call
    // would never end.
    QDialog::reject();
}

// Qt calls this for Escape and for the title bar's close button, so both count as Cancel.
void frmUpdateAdressRadio::reject()
{
    cmdCancel_Click();
}

// Both accept and reject end here, so the cleanup runs on either way out and before the dialog
// closes.
void frmUpdateAdressRadio::done(int result)
{
    Form_Unload();
    QDialog::done(result);
}

// Used while closing, so its errors are discarded and a failed check counts as not recognised.
bool frmUpdateAdressRadio::recognised(const QString& address) const
{
    colErreurs ignored;
    bool found = false;
    return !address.isEmpty() &&
           mdlAdressRadioFunctions::CheckFamilleHardware(address, m_kind, found, ignored) && found;
}

void frmUpdateAdressRadio::Form_Unload()
{
    // A recognised address must survive the closing, because ChangeAdressRadio reads it after the
    // dialog has gone. Anything else is wiped together with both boxes.
    if (recognised(m_newAddress)) return;
    txtAdressRadioHexa->clear();
    txtAdressRadioDeci->clear();
    m_newAddress.clear();
}

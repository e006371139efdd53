/*
 * Reads a range of bytes from a concentrator's E2PROM and adds them to the text already in the
 * box. The base E2PromWindow provides the concentrator, the address field and the box, while this
 * class adds the byte count and fills in the hooks for texts and error display. A click on Execute
 * checks the count, converts address and count, calls the radio layer and formats the answer. The
 * stages share one local error list, and a failure in one keeps the later ones from running.
 */
#include "dialogs/frmReadE2Prom.h"

#include "core/SharedTexts.h"
#include "core/colErreurs.h"
#include "core/mdlResources.h"
#include "dialogs/SaveAsText.h"
#include "platform/PromptService.h"
#include "platform/Vb.h"
#include "platform/ui/Twips.h"
#include "radio/mdlVyxComE2Prom.h"

#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>

namespace {

constexpr qint32 kTextCaption = 607;
constexpr qint32 kTextStartAddress = 601;
constexpr qint32 kTextE2PromNumber = 602;
constexpr qint32 kTextByteCount = 603;
constexpr qint32 kTextCountLabel = 5018;
constexpr qint32 kTextWholeValue = 5019;
constexpr qint32 kTextValueNeeded = 20074;

constexpr qint32 kBytesPerLine = 8;
const QString kCrLf = QStringLiteral("\r\n");

} // namespace

frmReadE2Prom::frmReadE2Prom(QWidget* parent)
    : E2PromWindow(QStringLiteral("frmReadE2Prom"), {kTextCaption, kTextStartAddress, kTextE2PromNumber},
                   parent)
{
    lblNbOctet = new QLabel(this);
    lblNbOctet->setObjectName(QStringLiteral("lblNbOctet"));
    twips::Move(lblNbOctet, 120, 990, 2520, 255);
    txtNbOctet = new QLineEdit(this);
    txtNbOctet->setObjectName(QStringLiteral("txtNbOctet"));
    twips::Move(txtNbOctet, 2700, 960, 1095, 315);
}

void frmReadE2Prom::InitOwnControls()
{
    lblNbOctet->setText(mdlResources::GetResString(kTextByteCount));
    txtNbOctet->clear();
}

// Records at most one reason, the empty value being tested first. Size is not checked: "40000"
// passes here, and the caller's conversion to a 16-bit number has to refuse it.
bool frmReadE2Prom::checkInt(const QString& value, const QString& label, colErreurs& errors)
{
    qint32 reason = 0;
    if (value.isEmpty())
        reason = kTextValueNeeded;
    else if (!vb::IsNumeric(value))
        reason = kTextWholeValue;
    if (!reason) return true;
    errors.Add(0, label + mdlResources::GetResString(reason), moduleName(), QStringLiteral("checkInt"),
               NowText());
    return false;
}

void frmReadE2Prom::cmdExecuter_Click()
{
    colErreurs errors;
    if (checkInt(txtNbOctet->text(), mdlResources::GetResString(kTextCountLabel), errors)) {
        SetPointerBusy(true);
        vb::Err err;
        quint32 address = 0;
        // An empty or non-hexadecimal address is no number: nothing is read.
        if (!vb::HexValue(txtAdresseDepart->text(), address)) err.raise(vb::errTypeMismatch);
        // Any spelling of zero, such as "0" or "00000", is rewritten in the field before the field
        // is read again for the command.
        if (!err && address == 0) txtAdresseDepart->setText(QStringLiteral("0000"));
        qint16 count = 0;
        // Skipped after a bad address, so err keeps the first failure.
        if (!err) vb::CInt(QVariant(txtNbOctet->text()), count, &err);
        if (err) {
            errors.AddRuntime(err, moduleName(), QStringLiteral("cmdExecuter_Click"));
        } else {
            QString start = txtAdresseDepart->text();
            qint32 length = count;
            QString data;
            mdlVyxCom::ReadEEPROM(m_concentrator, E2PromNumber(), start, length, data, errors);
            // The error list decides, not a return value: data left by a failed read is not shown.
            if (errors.Count() == 0) {
                const QString text =
                    dialogs::BoxText(rtfControl) + mdlVyxCom::FormatE2PromDump(data, kBytesPerLine) + kCrLf;
                dialogs::SetBoxText(rtfControl, text.toUpper());
            }
        }
    }
    // Also reached when the count check failed, and placed before the message boxes so that they
    // do not wait under a busy pointer.
    SetPointerBusy(false);
    if (errors.Count() > 0) ShowRecords(errors);
}

void frmReadE2Prom::ShowRecords(colErreurs& errors)
{
    for (const auto& record : errors.NewEnum())
        platform::prompts().MsgBox(record->szDescription(), platform::vbExclamation,
                                   mdlResources::GetResString(sharedtexts::kError));
}

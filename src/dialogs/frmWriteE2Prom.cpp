/*
 * Writes hexadecimal text from the box into a concentrator's E2PROM. The base E2PromWindow
 * provides the concentrator, the address field and the box; Execute checks the length, cleans the
 * text with Parse, shows the cleaned form and hands it to the radio layer. Errors gather in one
 * local list that is shown at the end.
 */
#include "dialogs/frmWriteE2Prom.h"

#include "core/ErrorDisplay.h"
#include "core/colErreurs.h"
#include "core/mdlResources.h"
#include "dialogs/SaveAsText.h"
#include "platform/VbError.h"
#include "platform/ui/Twips.h"
#include "radio/mdlVyxComE2Prom.h"

#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>

namespace {

constexpr qint32 kFrmWriteE2PromTextCaption = 707;
constexpr qint32 kFrmWriteE2PromTextStartAddress = 701;
constexpr qint32 kFrmWriteE2PromTextE2PromNumber = 702;
constexpr qint32 kTextBytes = 703;

// The cleaning counts the characters in a 16-bit number.
constexpr qsizetype kLongestText = 32767;

} // namespace

frmWriteE2Prom::frmWriteE2Prom(QWidget* parent)
    : E2PromWindow(
          QStringLiteral("frmWriteE2Prom"),
          {kFrmWriteE2PromTextCaption, kFrmWriteE2PromTextStartAddress, kFrmWriteE2PromTextE2PromNumber},
          parent)
{
    lblOctetAEcrire = new QLabel(this);
    lblOctetAEcrire->setObjectName(QStringLiteral("lblOctetAEcrire"));
    twips::Move(lblOctetAEcrire, 120, 1170, 2520, 255);
}

void frmWriteE2Prom::InitOwnControls()
{
    lblOctetAEcrire->setText(mdlResources::GetResString(kTextBytes));
}

QString frmWriteE2Prom::Parse(const QString& text)
{
    QString cleaned;
    cleaned.reserve(text.size());
    for (const QChar c : text)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\r') && c != QLatin1Char('\n')) cleaned += c;
    return cleaned;
}

void frmWriteE2Prom::cmdExecuter_Click()
{
    colErreurs errors;
    const QString typed = dialogs::BoxText(rtfControl);
    // The raw text is measured, blanks and line breaks included. At 32768 characters an overflow
    // is recorded, nothing is sent and the box keeps its text.
    if (typed.size() > kLongestText) {
        errors.AddRuntime(vb::makeErr(vb::errOverflow), moduleName(), QStringLiteral("cmdExecuter_Click"));
    } else {
        QString data = Parse(typed);
        // Two digits make a byte, so an odd count is filled up in front: "ABC" becomes "0ABC", the
        // bytes 0A and BC.
        if (data.size() % 2) data.prepend(QLatin1Char('0'));
        dialogs::SetBoxText(rtfControl, data);
        SetPointerBusy(true);
        QString start = txtAdresseDepart->text();
        // On success the command layer shows its own confirmation.
        mdlVyxCom::WriteEEPROM(m_concentrator, E2PromNumber(), start, data, errors);
    }
    // Runs on the overflow path too.
    SetPointerBusy(false);
    if (errors.Count() > 0) ShowRecords(errors);
}

void frmWriteE2Prom::ShowRecords(colErreurs& errors)
{
    core::ShowErrors(errors);
}

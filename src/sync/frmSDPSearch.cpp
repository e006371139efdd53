/*
 * Builds a small fixed-size dialog and hands its one address, with the remote flag, to the radio
 * modem. A click on the button runs search(), which checks the input, fetches the modem and sends
 * the request, in that order; its boolean alone decides whether the click closes the dialog. A
 * refusal by the modem leaves the window open with the reason in the label under the button, so
 * the user can correct the address and try again.
 */
#include "sync/frmSDPSearch.h"

#include "core/ErrorDisplay.h"
#include "core/SharedTexts.h"
#include "core/mdlResources.h"
#include "drivers/Modari.h"
#include "mainwindow/ControlEventFilter.h"
#include "mainwindow/frmParametersDesign.h"
#include "mainwindow/mdlTester.h"
#include "platform/PromptService.h"
#include "platform/Vb.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WindowFlags.h"
#include "radio/clsLorvane.h"
#include "sync/SyncTexts.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString kFrmSDPSearchWindow = QStringLiteral("frmSDPSearch");
// The check box's caption in the language: the rest of the window keeps its fixed captions.
constexpr qint32 kFrmSDPSearchTextRemote = 2164;
// Twelve hexadecimal digits are 12 x 4 = 48 bits, or six bytes.
constexpr int kAddressLength = 12;

} // namespace

frmSDPSearch::frmSDPSearch(QWidget* parent) : QDialog(parent, platform::kFixedDialogFlags)
{
    setObjectName(kFrmSDPSearchWindow);
    setWindowTitle(QStringLiteral("Recherche SDP"));
    lblTerminalDeviceAddress =
        design::Label(this, QStringLiteral("lblTerminalDeviceAddress"),
                      QStringLiteral("Adresse du module final"), 120, 180, 2100, design::kLabelHeight, false);
    tbxAddress = design::TextBox(this, QStringLiteral("tbxAddress"), 2280, 150, 1800);
    tbxAddress->setMaxLength(kAddressLength);
    // The key goes by reference, so tbxAddress_KeyPress can alter it through HexKeyFilter.
    ControlEventFilter::Install(tbxAddress, [this](qint16& key) { tbxAddress_KeyPress(key); });
    cbxRemote = new QCheckBox(mdlResources::GetResString(kFrmSDPSearchTextRemote), this);
    cbxRemote->setObjectName(QStringLiteral("cbxRemote"));
    twips::Move(cbxRemote, 2280, 540, 1800, 285);
    cmdSearch = design::Button(this, QStringLiteral("cmdSearch"), QStringLiteral("Rechercher chemin"), 2280,
                               900, 1800, 375);
    lblError = design::Label(this, QStringLiteral("lblError"), QString(), 120, 1380, 3960, 500, false);
    lblError->setWordWrap(true);
    connect(cmdSearch, &QPushButton::clicked, this, &frmSDPSearch::cmdSearch_Click);
    // The field ends at 2280 + 1800 = 4080, which leaves the same margin of 120 on the right as on
    // the left.
    twips::SetClientSize(this, 4200, 2000);
}

frmSDPSearch::~frmSDPSearch() = default;

void frmSDPSearch::setDeviceAddress(const QString& address)
{
    // The member keeps the address in full, while the field cuts it to its maximum length.
    m_deviceAddress = address;
    tbxAddress->setText(address);
}

void frmSDPSearch::tbxAddress_KeyPress(qint16& keyAscii)
{
    mdlTester::HexKeyFilter(keyAscii);
}

void frmSDPSearch::cmdSearch_Click()
{
    if (!search()) return;
    // A refused request stays on screen with its reason; a taken one closes the window.
    accept();
}

// True when the request was taken. An empty address or a greyed check box is refused with a
// message and sends nothing.
bool frmSDPSearch::search()
{
    if (tbxAddress->text().isEmpty() || cbxRemote->checkState() == Qt::PartiallyChecked) {
        platform::prompts().MsgBox(mdlResources::GetResString(sharedtexts::kCheckParameters),
                                   platform::vbExclamation, mdlResources::GetResString(sharedtexts::kError));
        return false;
    }
    // The shared pointer keeps the modem object alive for the length of the request.
    const std::shared_ptr<Lorvane::Modari> modem = gLorvane().Port();
    if (!modem) {
        // A null port is reported as a run-time error, under the name of the click handler that
        // called.
        core::ShowRuntimeError(vb::makeErr(vb::errObjectNotSet), kFrmSDPSearchWindow,
                               QStringLiteral("cmdSearch_Click"));
        return false;
    }
    QString error;
    // On a false return, error holds the modem's reason, which goes on a second line under the
    // failure text.
    if (modem->StartSDPSearch(cbxRemote->isChecked(), tbxAddress->text(), error)) {
        lblError->setText(mdlResources::GetResString(synctexts::kSuccess));
        return true;
    }
    lblError->setText(mdlResources::GetResString(synctexts::kFailure) + QStringLiteral("\r\n") + error);
    return false;
}

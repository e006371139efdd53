/*
 * Lets the user choose the modem port, open or close it, and reach the modem settings. The
 * constructor builds the controls with text ids as captions, and Load translates them and sets the
 * state; Reload does the same for a later showing. The open button goes to OpenPort or ClosePort
 * according to mdlVyxCom::IsComOpen, not to the window's own flag. Both bring the button, the
 * switch and the main window's picture into line with the result through setConnected and
 * mainWindowPort.
 */
#include "radio/ui/frmConnection.h"

#include "core/colErreurs.h"
#include "core/mdlMain.h"
#include "core/mdlRegistryFunctions.h"
#include "core/mdlResources.h"
#include "core/ui/mdlScreenFunctions.h"
#include "model/mdlFunctions.h"
#include "platform/PromptService.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/Twips.h"
#include "radio/MainWindowPort.h"
#include "radio/mdlVyxCom.h"
#include "radio/ui/frmOpenCom.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr qint32 kTextOpen = 12012;
constexpr qint32 kTextClose = 12013;
constexpr qint32 kTextNotConnected = 12032;
constexpr qint32 kTextConnected = 12033;
constexpr int kPortCount = 9;

const QString kSection = QStringLiteral("Settings");
const QString kPortSetting = QStringLiteral("VyxComCOMPort");

} // namespace

frmConnection::frmConnection(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmConnection"));
    // The numbers used as captions here and below are text ids that TranslateForm replaces, so
    // Load has to come after the last control is made.
    setWindowTitle(QStringLiteral("20798"));

    fraConnexionModari = new QGroupBox(QStringLiteral("12007"), this);
    fraConnexionModari->setObjectName(QStringLiteral("fraConnexionModari"));
    twips::Move(fraConnexionModari, 120, 60, 4935, 1815);

    lblModariNumber = new QLabel(QStringLiteral("20662"), fraConnexionModari);
    lblModariNumber->setObjectName(QStringLiteral("lblModariNumber"));
    twips::Move(lblModariNumber, 180, 420, 1500, 255);

    cmbCOMPort = new QComboBox(fraConnexionModari);
    cmbCOMPort->setObjectName(QStringLiteral("cmbCOMPort"));
    for (int port = 1; port <= kPortCount; ++port)
        cmbCOMPort->addItem(QString::number(port));
    twips::Move(cmbCOMPort, 1740, 360, 900, 315);

    btnOpenPort = new QPushButton(QStringLiteral("12012"), fraConnexionModari);
    btnOpenPort->setObjectName(QStringLiteral("btnOpenPort"));
    twips::Move(btnOpenPort, 3120, 330, 1575, 375);
    connect(btnOpenPort, &QPushButton::clicked, this, &frmConnection::btnOpenPort_Click);

    ToggleConnStatus = new platform::Toggle(fraConnexionModari);
    ToggleConnStatus->setObjectName(QStringLiteral("ToggleConnStatus"));
    twips::Move(ToggleConnStatus, 180, 1020, 2820, 375);

    btnPortSettings = new QPushButton(QStringLiteral("20668"), fraConnexionModari);
    btnPortSettings->setObjectName(QStringLiteral("btnPortSettings"));
    twips::Move(btnPortSettings, 3120, 1020, 1575, 375);
    connect(btnPortSettings, &QPushButton::clicked, this, &frmConnection::btnPortSettings_Click);

    twips::SetClientSize(this, 5175, 1995);
    twips::CentreOnScreen(this);
    Load();
}

// Defined here because the header only declares frmOpenCom, and the unique_ptr needs the complete
// type to delete it.
frmConnection::~frmConnection() = default;

void frmConnection::Load()
{
    mdlScreenFunctions::TranslateForm(this, m_dicCaptions, m_dicToolTips);
    loadState();
}

// The designed ids the first load kept are put back and translated anew; the stores keep them.
void frmConnection::Reload()
{
    // The ids have to be back on the controls before TranslateForm runs, as it would otherwise
    // meet texts already translated. The second pass fills local stores for that reason, leaving
    // the members with the ids.
    mdlScreenFunctions::RetranslateForm(this, m_dicCaptions, m_dicToolTips);
    platform::OrderedDictionary captions;
    platform::OrderedDictionary toolTips;
    mdlScreenFunctions::TranslateForm(this, captions, toolTips);
    loadState();
}

void frmConnection::loadState()
{
    ToggleConnStatus->SetOffCaption(mdlResources::GetResString(kTextNotConnected));
    ToggleConnStatus->SetOnCaption(mdlResources::GetResString(kTextConnected));
    ToggleConnStatus->SetToolTipText(mainWindowPort::OpenComToolTip());

    // A new settings window replaces the one of the previous load, so a pointer taken from
    // SettingsWindow() does not survive a Reload.
    m_settings = std::make_unique<frmOpenCom>();

    // The list offers ports 1 to 9: a higher stored port shows as 9; a stored text that names no
    // port shows the default port 1.
    const QString stored = mdlRegistryFunctions::GetSetting(kPortSetting, kSection, QStringLiteral("1"));
    bool number = false;
    // A stored "12" selects index 8, the item 9. A stored "abc" is not found, so findText gives -1
    // and qMax makes it index 0, the item 1.
    const qint32 port = stored.trimmed().toInt(&number);
    if (number && port > kPortCount)
        cmbCOMPort->setCurrentIndex(kPortCount - 1);
    else
        cmbCOMPort->setCurrentIndex(qMax(0, cmbCOMPort->findText(stored)));

    setConnected(mdlVyxCom::IsComOpen());
}

void frmConnection::setConnected(bool connected)
{
    m_connected = connected;
    btnOpenPort->setText(mdlResources::GetResString(connected ? kTextClose : kTextOpen));
    ToggleConnStatus->SetValue(connected);
}

qint32 frmConnection::chosenPort() const
{
    return cmbCOMPort->currentText().toInt();
}

bool frmConnection::OpenPort(QString& message)
{
    // Set before the opening because OpenCom takes its port from here. After a failed opening this
    // value stays changed, while the stored setting is written only on success.
    mdlFunctions::VyxComCOMPort = qint16(chosenPort());
    colErreurs errors;
    const bool opened =
        mdlVyxCom::OpenCom(mdlFunctions::VyxComCOMPort(), message, mdlFunctions::VyxComNbRetry(),
                           mdlFunctions::VyxComCallInterval(), mdlFunctions::VyxComLog(), errors);
    // Done before the result is looked at, so the main window also shows the message of a failed
    // opening.
    mainWindowPort::SetOpenComToolTip(message);
    if (!opened) {
        setConnected(false);
        return false;
    }
    setConnected(true);
    mainWindowPort::SetOpenComImage(QString::fromLatin1(mainWindowPort::kImageOpen));
    mdlRegistryFunctions::SaveSetting(kPortSetting, cmbCOMPort->currentText(), kSection);
    hide();
    return true;
}

void frmConnection::ClosePort()
{
    if (!mdlVyxCom::IsComOpen()) {
        platform::prompts().MsgBox(mdlResources::GetResString(kTextNotConnected), platform::vbExclamation,
                                   mdlMain::GetAppTitle());
        return;
    }
    mdlVyxCom::CloseCom();
    // Asks for the state again, so the window shows the port as closed only if it really closed;
    // it hides in both cases.
    if (!mdlVyxCom::IsComOpen()) {
        setConnected(false);
        mainWindowPort::SetOpenComImage(QString::fromLatin1(mainWindowPort::kImageClosed));
    }
    hide();
}

void frmConnection::btnOpenPort_Click()
{
    setCursor(Qt::WaitCursor);
    // The settings window talks to the same modem, so it cannot be called up from here while the
    // port opens or closes.
    btnPortSettings->setEnabled(false);
    if (!mdlVyxCom::IsComOpen()) {
        QString message;
        OpenPort(message);
        ToggleConnStatus->SetToolTipText(message);
    } else {
        ClosePort();
    }
    btnPortSettings->setEnabled(true);
    unsetCursor();
}

void frmConnection::btnPortSettings_Click()
{
    // The window stays owned by m_settings, so its fields keep their contents from one showing to
    // the next until a Reload.
    platform::prompts().ShowModal(m_settings.get());
}

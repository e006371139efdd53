/*
 * Shows the settings read from the radio modem on one tab and edits the SDP values of a
 * concentrator record on the other. The constructor builds both tabs, translates them and fills
 * the SDP tab through LoadSDPData. It asks the modem nothing: the general tab gets its values from
 * UpdatePortFields, which the refresh button calls. Saving the SDP tab checks all the fields,
 * converts the numbers, changes the record in memory and writes it to the database, putting the
 * old record back if that fails. LoadSDPData and the save share the box order of sdpNumbers and
 * the record found by SdpConcentrator.
 */
#include "radio/ui/frmOpenCom.h"

#include "core/ErrorDisplay.h"
#include "core/SharedTexts.h"
#include "core/colErreurs.h"
#include "core/mdlResources.h"
#include "core/ui/mdlScreenFunctions.h"
#include "database/ConcentrateurWriters.h"
#include "drivers/Modari.h"
#include "model/clsConcentrateur.h"
#include "model/clsFamilleConcentrateur.h"
#include "model/colConcentrateurs.h"
#include "model/mdlFunctions.h"
#include "platform/PromptService.h"
#include "platform/Vb.h"
#include "platform/ui/EditableList.h"
#include "platform/ui/TabbedDialog.h"
#include "platform/ui/Twips.h"
#include "radio/clsLorvane.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <array>

namespace {

// Errors of the SDP tab are recorded under this module name, not under frmOpenCom.
const QString kSdpModule = QStringLiteral("frmSDPInitialisation");

constexpr qint32 kFrmOpenComTextGeneral = 470;
constexpr qint32 kTextDisabled = 20007;
constexpr qint32 kTextReadError = 20109;
constexpr qint32 kTextUnknownErrorManagement = 20012;
// The modem's family in the delivered database: the SDP tab edits that concentrator's record.
constexpr qint32 kModariFamilyId = 2;

// The error management modes as the modem codes them.
constexpr qint32 kErrorManagementTexts[] = {20010, 20009, 20011, 20008};

// Up to three byte codes that share one text. The count is needed because unused places are filled
// with 0x00, which is itself a code of the first mode.
struct RFMode
{
    quint8 bytes[3];
    int count;
    const char* text;
};

const RFMode kRFModes[] = {
    {{0x00, 0x10}, 2, "Monofreq. 4800 Bauds Manchester"},
    {{0x20}, 1, "Mono 9600 bauds NRZ"},
    {{0x30}, 1, "FHSS 9600 bauds NRZ"},
    {{0x40}, 1, "FHSS 19200 Bauds Full compliant FCC15.247 Phase2 (Synchro + table saut aleatoire)"},
    {{0x50}, 1, "FHSS 19200 bauds NRZ"},
    {{0x60}, 1, "FHSS 19200 Bauds NRZ Bande US (FCC15.247) Phase 1 (Table de saut fixe)"},
    {{0x70}, 1, "FHSS 19200 Bauds NRZ Bande US FCC15.249"},
    {{0x80}, 1, "4800 bauds MNCH canalise 25kHz"},
    {{0x90, 0xA0, 0xB0}, 3, "433.820 MHz FHSS 9600 bauds NRZ"},
    {{0xC0}, 1, "Mono 19200 bauds NRZ 500mW Band"},
    {{0xD0}, 1, "Mono 38400 bauds NRZ 25mW Band"},
    {{0xE0}, 1, "Mono 38400 bauds NRZ 500mW Band"},
    {{0xF0}, 1, "Mono 76800 bauds NRZ 25mW Band"},
};

QString readError()
{
    return mdlResources::GetResString(kTextReadError);
}

// The label sits 30 twips lower than a box given the same top, so the code for a row can pass one
// value to both.
QLabel* newLabel(QWidget* parent, const QString& name, const QString& caption, int left, int top, int width)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    twips::Move(label, left, top + 30, width, 255);
    return label;
}

QLineEdit* newTextBox(QWidget* parent, const QString& name, int left, int top, int width, bool readOnly)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(readOnly);
    twips::Move(box, left, top, width, 315);
    return box;
}

// A combo box that shows a text the window sets.
QComboBox* newComboBox(QWidget* parent, const QString& name, int left, int top, int width)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    // The combo box must be editable for setEditText to have an effect; the read-only line edit
    // keeps the user from typing into it.
    platform::MakeEditableList(combo)->lineEdit()->setReadOnly(true);
    twips::Move(combo, left, top, width, 315);
    return combo;
}

QPushButton* newButton(QWidget* parent, const QString& name, const QString& caption, int left, int top,
                       int width)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    twips::Move(button, left, top, width, 375);
    return button;
}

// Sets the text directly instead of choosing an index, since newComboBox adds no items.
void showText(QComboBox* combo, const QString& text)
{
    combo->setEditText(text);
}

} // namespace

frmOpenCom::frmOpenCom(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmOpenCom"));
    setWindowTitle(QStringLiteral("12008"));

    tabSettings = new platform::TabbedDialog(this);
    tabSettings->setObjectName(QStringLiteral("tabSettings"));
    twips::Move(tabSettings, 60, 60, 8280, 7080);
    buildGeneralTab();
    buildSdpTab();

    twips::SetClientSize(this, 8400, 7200);
    twips::CentreOnScreen(this);

    // Runs after both tabs are built, so that the controls with ids as captions are there to be
    // translated.
    mdlScreenFunctions::TranslateForm(this, m_dicCaptions, m_dicToolTips);
    LoadSDPData();
}

frmOpenCom::~frmOpenCom() = default;

void frmOpenCom::buildGeneralTab()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tabGeneral"));
    // Tab titles are given as finished text, unlike the captions below, which are ids until
    // TranslateForm has run.
    tabSettings->addTab(page, mdlResources::GetResString(kFrmOpenComTextGeneral));

    fraModariSetting = new QGroupBox(page);
    fraModariSetting->setObjectName(QStringLiteral("fraModariSetting"));
    twips::Move(fraModariSetting, 60, 60, 8040, 6540);
    QWidget* frame = fraModariSetting;

    lblModariSettingsStatus =
        newLabel(frame, QStringLiteral("lblModariSettingsStatus"), QStringLiteral("12014"), 180, 300, 5400);
    btnModariSettingRefresh =
        newButton(frame, QStringLiteral("btnModariSettingRefresh"), QStringLiteral("12031"), 6480, 240, 1380);
    connect(btnModariSettingRefresh, &QPushButton::clicked, this, &frmOpenCom::btnModariSettingRefresh_Click);

    newLabel(frame, QStringLiteral("lblFirmwareVersion"), QStringLiteral("12017"), 180, 780, 2100);
    tbxFirmwareVersion = newTextBox(frame, QStringLiteral("tbxFirmwareVersion"), 2340, 780, 2400, true);
    newLabel(frame, QStringLiteral("lblRadioAddress"), QStringLiteral("12016"), 180, 1170, 2100);
    tbxRadioAddress = newTextBox(frame, QStringLiteral("tbxRadioAddress"), 2340, 1170, 2400, true);
    newLabel(frame, QStringLiteral("lblRHPhysicalMode"), QStringLiteral("12018"), 180, 1560, 2100);
    cbxRHPhysicalMode = newComboBox(frame, QStringLiteral("cbxRHPhysicalMode"), 2340, 1560, 5520);
    newLabel(frame, QStringLiteral("lblRFOperatingChannel"), QStringLiteral("12019"), 180, 1950, 2100);
    tbxRFOperatingChannel =
        newTextBox(frame, QStringLiteral("tbxRFOperatingChannel"), 2340, 1950, 2400, true);
    // The two Update buttons have no action.
    btnUpdate = newButton(frame, QStringLiteral("btnUpdate"), QStringLiteral("12020"), 6480, 1920, 1380);

    fraModariSettingParameters = new QGroupBox(QStringLiteral("12021"), frame);
    fraModariSettingParameters->setObjectName(QStringLiteral("fraModariSettingParameters"));
    twips::Move(fraModariSettingParameters, 180, 2460, 7680, 3900);
    QWidget* parameters = fraModariSettingParameters;

    // Holds the address of the member pointer, so that the loop can make the box and store it in
    // the right member.
    struct Timed
    {
        QLineEdit** box;
        const char* name;
        const char* label;
    };
    const Timed timed[] = {
        {&tbxAwekeningPeriod, "tbxAwekeningPeriod", "12022"},
        {&tbxWakeupLength, "tbxWakeupLength", "12023"},
        {&tbxPollingTime, "tbxPollingTime", "12024"},
        {&tbxModariTimeout, "tbxModariTimeout", "12025"},
    };
    // Runs on through both loops: four rows of 420 take it from 360 to 2040, where the first combo
    // box goes, and the last one stands at 3300.
    int top = 360;
    for (const Timed& row : timed) {
        const QString name = QString::fromLatin1(row.name);
        // Without its first three letters "tbxPollingTime" gives the label name "lblPollingTime".
        newLabel(parameters, QStringLiteral("lbl") + name.mid(3), QString::fromLatin1(row.label), 120, top,
                 2400);
        *row.box = newTextBox(parameters, name, 2580, top, 1200, false);
        newLabel(parameters, QStringLiteral("lblUnit"), QStringLiteral("12042"), 3840, top, 480);
        top += 420;
    }

    struct Choice
    {
        QComboBox** combo;
        const char* name;
        const char* label;
    };
    const Choice choices[] = {
        {&cbxWakeupType, "cbxWakeupType", "12027"},
        {&cbxRadioAcknowledge, "cbxRadioAcknowledge", "12028"},
        {&cbxErrorManagement, "cbxErrorManagement", "12029"},
        {&cbxAutomaticModeSelection, "cbxAutomaticModeSelection", "12030"},
    };
    for (const Choice& row : choices) {
        const QString name = QString::fromLatin1(row.name);
        newLabel(parameters, QStringLiteral("lbl") + name.mid(3), QString::fromLatin1(row.label), 120, top,
                 2400);
        *row.combo = newComboBox(parameters, name, 2580, top, 4920);
        top += 420;
    }
    btnUpdateParams =
        newButton(parameters, QStringLiteral("btnUpdateParams"), QStringLiteral("12026"), 6120, 330, 1380);
}

void frmOpenCom::buildSdpTab()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tabSDP"));
    tabSettings->addTab(page, QStringLiteral("SDP"));

    fraSDP = new QGroupBox(page);
    fraSDP->setObjectName(QStringLiteral("fraSDP"));
    twips::Move(fraSDP, 60, 60, 8040, 6540);
    QWidget* frame = fraSDP;

    // A row of the SDP tab. A null preset leaves the box empty until LoadSDPData fills it.
    struct Field
    {
        QLineEdit** box;
        const char* name;
        const char* label;
        int width;
        const char* preset;
    };
    // Kept out of the table because it is put together at run time: 4 characters and 16 zeros, 20
    // in all.
    const QString classPreset = QStringLiteral("0x14") + QString(16, QLatin1Char('0'));
    const Field fields[] = {
        {&tbxAddress, "tbxAddress", "220", 2400, nullptr},
        {&tbxFMinQoS, "tbxFMinQoS", "2150", 1200, nullptr},
        {&tbxFMaxTry, "tbxFMaxTry", "2151", 1200, nullptr},
        {&tbxFRssiStep, "tbxFRssiStep", "2152", 1200, nullptr},
        {&tbxUMinQoS, "tbxUMinQoS", "2153", 1200, nullptr},
        {&tbxUMaxTry, "tbxUMaxTry", "2154", 1200, nullptr},
        {&tbxURssiStep, "tbxURssiStep", "2155", 1200, nullptr},
        {&tbxMaxHop, "tbxMaxHop", "2156", 1200, nullptr},
        {&tbxMaxRoutedDevices, "tbxMaxRoutedDevices", "2157", 1200, "100"},
        {&tbxCheckAlivePeriod, "tbxCheckAlivePeriod", "2158", 1200, "720"},
        {&tbxClassOfDevice, "tbxClassOfDevice", "2159", 2760, nullptr},
    };
    // Eleven rows of 390 bring this to 4590. The search group, the error label and the button are
    // placed relative to that, so a further row moves them down inside a frame 6540 high.
    int top = 300;
    for (const Field& row : fields) {
        const QString name = QString::fromLatin1(row.name);
        // wide enough for the longest French label
        newLabel(frame, QStringLiteral("lbl") + name.mid(3), QString::fromLatin1(row.label), 180, top, 3720);
        *row.box = newTextBox(frame, name, 3960, top, row.width, false);
        // Presets remain visible only if no concentrator is found; otherwise LoadSDPData writes
        // over them.
        if (row.preset) (*row.box)->setText(QString::fromLatin1(row.preset));
        top += 390;
    }
    tbxClassOfDevice->setText(classPreset);

    gbtInitialSearch = new QGroupBox(QStringLiteral("2147"), frame);
    gbtInitialSearch->setObjectName(QStringLiteral("gbtInitialSearch"));
    twips::Move(gbtInitialSearch, 180, top + 60, 3900, 1140);
    // The two buttons share the group box as parent, so checking one clears the other. LoadSDPData
    // relies on this and only ever checks one.
    obtRealRoot = new QRadioButton(QStringLiteral("2148"), gbtInitialSearch);
    obtRealRoot->setObjectName(QStringLiteral("obtRealRoot"));
    twips::Move(obtRealRoot, 120, 300, 3660, 315);
    obtRepeaterTMPRoot = new QRadioButton(QStringLiteral("2149"), gbtInitialSearch);
    obtRepeaterTMPRoot->setObjectName(QStringLiteral("obtRepeaterTMPRoot"));
    twips::Move(obtRepeaterTMPRoot, 120, 690, 3660, 315);
    obtRealRoot->setChecked(true);

    lblError = newLabel(frame, QStringLiteral("lblError"), QString(), 180, top + 1320, 7680);
    cmdSetSDPInitialisation = newButton(frame, QStringLiteral("cmdSetSDPInitialisation"),
                                        QStringLiteral("2163"), 4140, top + 825, 3720);
    connect(cmdSetSDPInitialisation, &QPushButton::clicked, this, &frmOpenCom::cmdSetSDPInitialisation_Click);
}

// The order is a contract: the values in LoadSDPData and the members in
// cmdSetSDPInitialisation_Click are matched to these boxes by position. A new box needs a place in
// all three lists and a larger numbers array.
QList<QLineEdit*> frmOpenCom::sdpNumbers() const
{
    return {tbxFMinQoS,   tbxFMaxTry, tbxFRssiStep,        tbxUMinQoS,         tbxUMaxTry,
            tbxURssiStep, tbxMaxHop,  tbxMaxRoutedDevices, tbxCheckAlivePeriod};
}

// Nothing comes back in two cases, which listMissing tells apart: true when there is no list at
// all, false when the list has no concentrator of the family. Those without a family are passed
// over, and the first match is taken. The result is the shared record itself, so changes to it are
// seen by its other holders.
std::shared_ptr<clsConcentrateur> frmOpenCom::SdpConcentrator(bool& listMissing)
{
    const auto concentrators = mdlFunctions::Concentrateurs();
    listMissing = !concentrators;
    if (!concentrators) return nullptr;
    for (const auto& concentrator : concentrators->NewEnum())
        if (concentrator->FamilleHardware && concentrator->FamilleHardware->lngFamilleID == kModariFamilyId)
            return concentrator;
    return nullptr;
}

// A missing list is shown as error 91, while a list without a matching concentrator leaves the
// presets in place without a message.
void frmOpenCom::LoadSDPData()
{
    bool listMissing = false;
    const auto concentrator = SdpConcentrator(listMissing);
    if (listMissing) {
        core::ShowRuntimeError(vb::makeErr(vb::errObjectNotSet), kSdpModule, QStringLiteral("LoadSDPData"));
        return;
    }
    if (!concentrator) return;
    tbxAddress->setText(concentrator->strAdresseRadio());
    (concentrator->blnSdpInitSearch ? obtRepeaterTMPRoot : obtRealRoot)->setChecked(true);
    // In the order of sdpNumbers, as the loop below pairs them by index.
    const qint16 values[] = {
        concentrator->intSdpFMinQoS, concentrator->intSdpFMaxTry,    concentrator->intSdpFRssiStep,
        concentrator->intSdpUMinQoS, concentrator->intSdpUMaxTry,    concentrator->intSdpURssiStep,
        concentrator->intSdpMaxHop,  concentrator->intSdpMaxRoutDev, concentrator->intSdpChkAlivePer};
    const QList<QLineEdit*> boxes = sdpNumbers();
    for (int i = 0; i < boxes.size(); ++i)
        boxes[i]->setText(QString::number(values[i]));
    tbxClassOfDevice->setText(concentrator->strSdpClsDevice);
}

// The checks come first and the changes last: the fields, then the record, then the conversion of
// the numbers. Each failed check shows a message and returns with the record as it was.
void frmOpenCom::cmdSetSDPInitialisation_Click()
{
    const QString procedure = QStringLiteral("cmdSetSDPInitialisation_Click");
    bool listMissing = false;
    const auto concentrator = SdpConcentrator(listMissing);

    // A first, coarse test. "40000" passes as a number here but does not fit a qint16, so it is
    // CInt below that rejects it.
    bool valid = !tbxAddress->text().isEmpty() && !tbxClassOfDevice->text().isEmpty();
    for (const QLineEdit* box : sdpNumbers())
        valid = valid && vb::IsNumeric(QVariant(box->text()));
    if (!valid) {
        platform::prompts().MsgBox(mdlResources::GetResString(sharedtexts::kCheckParameters),
                                   platform::vbExclamation, mdlResources::GetResString(sharedtexts::kError));
        return;
    }
    // Comes after the field check, so wrong input is reported even when there is no record to save
    // it to.
    if (!concentrator) {
        core::ShowRuntimeError(vb::makeErr(vb::errObjectNotSet), kSdpModule, procedure);
        return;
    }

    // Every number converts before the record changes.
    std::array<qint16, 9> numbers{};
    const QList<QLineEdit*> boxes = sdpNumbers();
    for (int i = 0; i < boxes.size(); ++i) {
        vb::Err err;
        // The first number that does not convert ends the save; those converted before it are only
        // in the local array.
        if (!vb::CInt(QVariant(boxes[i]->text()), numbers[size_t(i)], &err)) {
            core::ShowRuntimeError(err, kSdpModule, procedure);
            return;
        }
    }
    // A full copy, taken before the first change, for the case that the database refuses the
    // update.
    const clsConcentrateur before = *concentrator;
    if (obtRepeaterTMPRoot->isChecked()) concentrator->blnSdpInitSearch = true;
    if (obtRealRoot->isChecked()) concentrator->blnSdpInitSearch = false;
    // Pointers to the fields in the order of sdpNumbers, so that numbers[i] goes to the field
    // whose box it came from.
    qint16* members[] = {
        &concentrator->intSdpFMinQoS, &concentrator->intSdpFMaxTry,    &concentrator->intSdpFRssiStep,
        &concentrator->intSdpUMinQoS, &concentrator->intSdpUMaxTry,    &concentrator->intSdpURssiStep,
        &concentrator->intSdpMaxHop,  &concentrator->intSdpMaxRoutDev, &concentrator->intSdpChkAlivePer};
    for (size_t i = 0; i < numbers.size(); ++i)
        *members[i] = numbers[i];
    concentrator->strSdpClsDevice = tbxClassOfDevice->text();

    colErreurs errors;
    // The update gets the record already changed. On failure the copy is assigned through the
    // pointer, so other holders of the record see the old values again and not a new object.
    if (!mdlDatabaseFunctions::ConcentrateurUpdate(concentrator, errors)) {
        // The record in memory keeps what the database keeps.
        *concentrator = before;
        core::ShowErrors(errors);
    }
}

void frmOpenCom::btnModariSettingRefresh_Click()
{
    UpdatePortFields();
}

// The mode is the fourth byte of a 12-digit address, its characters 7 and 8. "000000A00000" gives
// A0 and so "433.820 MHz FHSS 9600 bauds NRZ". A different length, digits that are not hexadecimal
// and a code outside the table, such as 21, all give the empty text.
QString frmOpenCom::DecodeRFPhysicalMode(const QString& address)
{
    if (address.size() != 12) return QString();
    bool ok = false;
    const uint byte = address.mid(6, 2).toUInt(&ok, 16);
    if (!ok) return QString();
    for (const RFMode& mode : kRFModes)
        for (int i = 0; i < mode.count; ++i)
            if (mode.bytes[i] == byte) return QString::fromLatin1(mode.text);
    return QString();
}

// The modem is asked for each value separately, so one that cannot be read shows the read error
// text in its own field and the others are still filled in. The call needs gLorvane().Port() to
// give a modem, as it is used without a test.
void frmOpenCom::UpdatePortFields()
{
    Lorvane::Modari& modem = *gLorvane().Port();

    QString firmware;
    tbxFirmwareVersion->setText(modem.GetFirmwareVersion(firmware) ? firmware : readError());

    QString address;
    const bool addressRead = modem.GetRadioAddress(address);
    tbxRadioAddress->setText(addressRead ? address : readError());
    // The mode is not asked for but worked out from the address, so an address that could not be
    // read, or whose code is unknown, shows the read error here too.
    const QString mode = addressRead ? DecodeRFPhysicalMode(address) : QString();
    showText(cbxRHPhysicalMode, mode.isEmpty() ? readError() : mode);

    tbxPollingTime->setText(readError());
    tbxModariTimeout->setText(readError());

    bool longWakeUp = false;
    showText(cbxWakeupType, modem.GetWakeUpType(longWakeUp)
                                ? (longWakeUp ? QStringLiteral("Long") : QStringLiteral("Short"))
                                : readError());

    bool acknowledge = false;
    showText(cbxRadioAcknowledge,
             modem.GetRadioAcknowledge(acknowledge) ? vb::BoolText(acknowledge) : readError());

    // The modem's code is the index into kErrorManagementTexts: 1 shows text 20009. A code outside
    // 0 to 3, such as 7, shows text 20012, which is not the same as a failed reading.
    qint32 errorManagement = 0;
    QString management = readError();
    if (modem.GetErrorManagement(errorManagement))
        management = mdlResources::GetResString(errorManagement >= 0 && errorManagement < 4
                                                    ? kErrorManagementTexts[errorManagement]
                                                    : kTextUnknownErrorManagement);
    showText(cbxErrorManagement, management);

    bool automatic = false;
    showText(cbxAutomaticModeSelection, modem.GetAutomaticModeSelection(automatic)
                                            ? mdlResources::GetResString(kTextDisabled)
                                            : readError());
}

// QDialog brings accepting, rejecting and closing a visible window together here, so one place is
// enough to send the signal. It goes out before the base class hides the window; a plain hide()
// does not pass through here.
void frmOpenCom::done(int result)
{
    emit evtCloseWindow();
    QDialog::done(result);
}

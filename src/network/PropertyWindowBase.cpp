/*
 * Runs the common life of a device property window as a modal dialog. A derived window first calls
 * the layout methods, which create the widgets and store them in the public pointers; Present then
 * translates, prepares and shows it, and needs Tabs and OkCancel to have run. Pages and tabs are
 * tied together by name alone: a tab's key is the object name of its page. Closing leads through
 * Form_QueryUnload to the derived ReleaseDevice. The OK steps are separate helpers that read the
 * shown address from its label and compare it with the stored one passed in.
 */
#include "network/PropertyWindowBase.h"

#include "core/SharedTexts.h"
#include "core/colErreurs.h"
#include "core/mdlLanguageForms.h"
#include "core/mdlResources.h"
#include "core/ui/mdlScreenFunctions.h"
#include "database/RepeteurWriters.h"
#include "database/mdlDatabaseFunctionsNetwork.h"
#include "mainwindow/frmParametersDesign.h"
#include "network/PropertyWindow.h"
#include "platform/PromptService.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/WindowFlags.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// The columns are fixed here for the window's lifetime, and Entry and Choice lay out every row by
// them. No widget exists yet: the pointers stay null until the layout methods run.
PropertyWindowBase::PropertyWindowBase(const QString& name, QWidget* parent,
                                       const propertywindow::Columns& columns)
    : QDialog(parent, platform::kFixedDialogFlags), m_columns(columns)
{
    setObjectName(name);
}

PropertyWindowBase::~PropertyWindowBase() = default;

// --- Layout ---

QLabel* PropertyWindowBase::Heading(const char* name, int captionId, float width)
{
    setWindowTitle(design::Id(captionId));
    QLabel* heading =
        design::Label(this, QString::fromLatin1(name), design::Id(captionId), 120, 120, width, 360, false);
    QFont bold = heading->font();
    bold.setBold(true);
    // The heading is scaled from the font it inherits: 10 points become 14.
    bold.setPointSizeF(bold.pointSizeF() * 1.4);
    heading->setFont(bold);
    return heading;
}

void PropertyWindowBase::Tabs(float top, float width, std::initializer_list<Tab> tabs)
{
    tabChoice = design::TabStrip(this, QStringLiteral("tabChoice"), 120, top, width, 360);
    for (const Tab& tab : tabs)
        tabChoice->AddTab(0, QString::fromLatin1(tab.key), design::Id(tab.captionId));
    // Connected after the tabs are added, so nothing the strip signals while it is being filled
    // reaches the handler.
    connect(tabChoice, &platform::TabStrip::Click, this, &PropertyWindowBase::tabChoice_Click);
}

QGroupBox* PropertyWindowBase::Page(const char* name, const propertywindow::Area& area)
{
    QGroupBox* page =
        propertywindow::Page(this, QString::fromLatin1(name), area.left, area.top, area.width, area.height);
    // Only pages listed here are shown and hidden by the tabs or found by ShowPageOf, so a page
    // built by other means would not follow the strip.
    m_pages.append(page);
    return page;
}

void PropertyWindowBase::RadioAddress(QWidget* page, float top, float width,
                                      const propertywindow::AddressColumns& columns)
{
    fraAdressRadio =
        design::Frame(page, QStringLiteral("fraAdressRadio"), design::Id(360), 120, top, width, 1140);
    // The arrays run in parallel: index 0 is the hexadecimal row at 300 with caption 380, index 1
    // the decimal row at 700 with caption 381. The last two hold the addresses of the member
    // pointers, so the loop fills the members themselves.
    const float rows[] = {300, 700};
    const char* const captions[] = {"lblAdresseRadioHexa", "lblAdresseRadioDeci"};
    const char* const values[] = {"lblAdresseRadioHexaValue", "lblAdresseRadioDeciValue"};
    const char* const checksums[] = {"lblAdresseRadioHexaCRC", "lblAdresseRadioDeciCRC"};
    QLabel** valueLabels[] = {&lblAdresseRadioHexaValue, &lblAdresseRadioDeciValue};
    QLabel** checksumLabels[] = {&lblAdresseRadioHexaCRC, &lblAdresseRadioDeciCRC};
    for (int i = 0; i < 2; ++i) {
        propertywindow::Caption(fraAdressRadio, captions[i], 380 + i, 120, rows[i], columns.captionWidth);
        *valueLabels[i] =
            propertywindow::ValueLabel(fraAdressRadio, values[i], columns.valueLeft, rows[i], 2400);
        *checksumLabels[i] =
            propertywindow::ValueLabel(fraAdressRadio, checksums[i], columns.checksumLeft, rows[i], 800);
    }
    cmdEditAdressRadio = design::Button(fraAdressRadio, QStringLiteral("cmdEditAdressRadio"),
                                        QStringLiteral("...."), columns.buttonLeft, 300, 600, 285);
    // The virtual call is made at the click, so it reaches the derived window's handler.
    connect(cmdEditAdressRadio, &QPushButton::clicked, this, [this] { cmdEditAdressRadio_Click(); });
}

QLineEdit* PropertyWindowBase::Entry(QWidget* page, const char* labelName, int captionId, const char* name,
                                     int row, int maxLength)
{
    return propertywindow::Entry(page, m_columns, labelName, captionId, name, row, maxLength);
}

// Takes five rows: with firstRow 3 the coordinates stand on rows 3 and 4, the round on 5, creator
// and modifier on 6 and 7. The next free row is firstRow + 5. The modifier's caption id must
// directly follow the creator's.
void PropertyWindowBase::ValueRows(QWidget* page, int firstRow, int gpsLength, int creatorCaptionId)
{
    txtCoordonneeGPSX = Entry(page, "lblCoordonneeGPSX", 512, "txtCoordonneeGPSX", firstRow, gpsLength);
    txtCoordonneeGPSY = Entry(page, "lblCoordonneeGPSY", 513, "txtCoordonneeGPSY", firstRow + 1, gpsLength);
    imgcboTournees = Choice(page, "lblTournees", 514, "imgcboTournees", firstRow + 2);
    txtCreateur = Entry(page, "lblCreateur", creatorCaptionId, "txtCreateur", firstRow + 3);
    // Disabled, as is the modifier's box below, so the user can read the value but not edit it.
    txtCreateur->setEnabled(false);
    txtModificateur = Entry(page, "lblModificateur", creatorCaptionId + 1, "txtModificateur", firstRow + 4);
    txtModificateur->setEnabled(false);
}

platform::ImageCombo* PropertyWindowBase::Choice(QWidget* page, const char* labelName, int captionId,
                                                 const char* name, int row)
{
    return propertywindow::Choice(page, m_columns, labelName, captionId, name, row);
}

void PropertyWindowBase::OkCancel(float left, float top)
{
    cmdValid = design::Button(this, QStringLiteral("cmdValid"), QString(), left, top, 900, 600);
    cmdValid->setToolTip(design::Id(sharedtexts::kOk));
    // An offset of 1080 is the 900 of the OK button plus a gap of 180.
    cmdCancel = design::Button(this, QStringLiteral("cmdCancel"), QString(), left + 1080, top, 900, 600);
    cmdCancel->setToolTip(design::Id(sharedtexts::kCancel));
    connect(cmdValid, &QPushButton::clicked, this, [this] { cmdValid_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, &PropertyWindowBase::cmdCancel_Click);
}

// --- Opening ---

bool PropertyWindowBase::Present(colErreurs& errors)
{
    // Translation comes before Prepare, so the contents Prepare fills in are not there yet to be
    // taken for text ids.
    m_designTexts.Translate(this);
    cmdValid->setToolTip(mdlResources::GetResString(sharedtexts::kOk));
    cmdValid->setDefault(true);
    cmdCancel->setToolTip(mdlResources::GetResString(sharedtexts::kCancel));
    cmdCancel->setAutoDefault(false);
    // The image buttons are set up only when Prepare succeeded. On either failure the device is
    // let go here, since a window that was never shown gets no close event.
    if (!Prepare(errors) || !mdlScreenFunctions::InitImageButtons(this, errors)) {
        Form_QueryUnload();
        return false;
    }
    tabChoice->SetSelectedItem(1);
    // Called directly, so that the first page appears whether or not selecting the tab signals a
    // click. This matters at a second opening, when that tab may already be selected.
    TabStripActiveTab(tabChoice->TabKey(1), errors);
    platform::prompts().ShowModal(this);
    // True says that the window was shown, not whether the user left it by OK or Cancel.
    return true;
}

bool PropertyWindowBase::TabStripActiveTab(const QString& key, colErreurs&)
{
    // The key is checked against all pages before any is changed; hiding as it went, an unknown
    // key would leave the window with no page visible.
    bool named = false;
    for (const QGroupBox* page : m_pages)
        named = named || page->objectName() == key;
    if (!named) return true;
    for (QGroupBox* page : m_pages)
        page->setVisible(page->objectName() == key);
    return true;
}

void PropertyWindowBase::tabChoice_Click()
{
    colErreurs errors;
    // The base version returns True in each case; the test serves overrides that can fail.
    if (!TabStripActiveTab(tabChoice->TabKey(tabChoice->SelectedItem()), errors)) ShowErrors(errors);
}

void PropertyWindowBase::ShowPageOf(const QWidget* field)
{
    for (const QGroupBox* page : m_pages) {
        if (!page->isAncestorOf(field)) continue;
        // A position of 0 counts as no tab for this page, and the selection then stays where it
        // is.
        if (const int position = tabChoice->TabIndex(page->objectName()))
            tabChoice->SetSelectedItem(position);
        return;
    }
}

void PropertyWindowBase::ShowErrors(colErreurs& errors)
{
    propertywindow::ShowErrors(errors);
}

// --- Radio address ---

bool PropertyWindowBase::AskRadioAddress(qint32 kind, QString& newAddress)
{
    // The errors are shown here and not handed on, so a caller cannot tell a failed editor from an
    // unchanged address: both give False. newAddress is to be used only after True.
    colErreurs errors;
    bool changed = false;
    if (propertywindow::AskRadioAddress(this, lblAdresseRadioHexaValue->text(), kind, newAddress, changed,
                                        errors))
        return changed;
    ShowErrors(errors);
    return false;
}

propertywindow::AddressLabels PropertyWindowBase::addressLabels() const
{
    // The order must follow the fields of AddressLabels: all four are QLabel pointers, so the
    // compiler would not notice a swap. RadioAddress must have created them first.
    return {lblAdresseRadioHexaValue, lblAdresseRadioDeciValue, lblAdresseRadioHexaCRC,
            lblAdresseRadioDeciCRC};
}

void PropertyWindowBase::ShowAddress(const QString& address, const QString& checksum, const QString& decimal)
{
    propertywindow::ShowAddress(addressLabels(), address, checksum, decimal);
}

bool PropertyWindowBase::ShowStoredAddress(const QString& address, colErreurs& errors,
                                           colErreurs& decimalErrors)
{
    return propertywindow::ShowStoredAddress(addressLabels(), address, errors, decimalErrors);
}

void PropertyWindowBase::ShowChecksum(const QString& checksum)
{
    propertywindow::ShowChecksum(addressLabels(), checksum);
}

void PropertyWindowBase::ShowDecimal(const QString& address, colErreurs& errors)
{
    propertywindow::ShowDecimal(addressLabels(), address, errors);
}

// --- Closing ---

bool PropertyWindowBase::CloseWindow(colErreurs&)
{
    // The device goes before the dialog ends, so code that runs after the modal showing no longer
    // finds it in the window.
    Form_QueryUnload();
    // The dialog ends with Accepted for Cancel and Esc as well, so its result code does not tell
    // how the user left.
    if (isVisible()) QDialog::done(QDialog::Accepted);
    return true;
}

void PropertyWindowBase::reject()
{
    cmdCancel_Click();
}

void PropertyWindowBase::closeEvent(QCloseEvent* event)
{
    // QDialog::closeEvent calls reject() on a visible dialog, which comes back through
    // cmdCancel_Click and CloseWindow to Form_QueryUnload. ReleaseDevice can thus run twice for
    // one closing, and each override has to bear the second call.
    Form_QueryUnload();
    QDialog::closeEvent(event);
}

void PropertyWindowBase::Form_QueryUnload()
{
    ReleaseDevice();
}

void PropertyWindowBase::cmdCancel_Click()
{
    colErreurs errors;
    if (!CloseWindow(errors)) ShowErrors(errors);
}

// --- OK steps ---

bool PropertyWindowBase::StatusChangeAgreed(const QString& chosenKey, const QString& storedKey)
{
    // The question is asked only when the keys differ; an unchanged status passes without a
    // message box.
    return chosenKey == storedKey ||
           platform::prompts().MsgBox(mdlResources::GetResString(sharedtexts::kConfirmChangeStatus),
                                      platform::vbOKCancel | platform::vbQuestion,
                                      mdlResources::GetResString(sharedtexts::kConfirmation)) ==
               platform::vbOK;
}

// On a database failure inUse keeps the caller's value. With own "00AB", a shown "00ab" that is
// found is not in use, while a shown "00CD" that is found is.
bool PropertyWindowBase::AddressInUse(const QString& own, bool& inUse, colErreurs& errors) const
{
    const QString shown = lblAdresseRadioHexaValue->text();
    bool found = true;
    if (!mdlDatabaseFunctions::CheckIfExistAdresseRadio(shown, found, errors)) return false;
    // The device's own unchanged address is the one stored row that may carry it.
    inUse = found && shown.compare(own, Qt::CaseInsensitive) != 0;
    return true;
}

bool PropertyWindowBase::WriteAddressHistory(qint32 equipmentId, const QString& own, bool keepHistory,
                                             bool& written, colErreurs& errors) const
{
    // The row records the old address, own, not the shown one. written is set before the insert,
    // so it counts only when the method returns True.
    written = keepHistory && lblAdresseRadioHexaValue->text().compare(own, Qt::CaseInsensitive) != 0;
    return !written || mdlDatabaseFunctions::HistoriqueAdressRadioInsert(equipmentId, own, errors);
}

bool PropertyWindowBase::CheckAddressAndName(const QLineEdit* name) const
{
    // The address is tested before the name, so a window lacking both shows the address message
    // alone. 0 stands for nothing to refuse.
    const qint32 refusal = lblAdresseRadioHexaValue->text().isEmpty() ? sharedtexts::kInvalidRadioAddress
                           : name->text().isEmpty()                   ? sharedtexts::kNameRequired
                                                                      : 0;
    if (refusal != 0) propertywindow::Refuse(mdlResources::GetResString(refusal));
    return refusal == 0;
}

void PropertyWindowBase::ShowDates(std::initializer_list<std::pair<QLabel*, QString>> dates,
                                   colErreurs& errors)
{
    // The loop runs to the end whatever DisplayChamp records, so one bad date does not keep the
    // later ones from their labels.
    for (const auto& [label, stored] : dates)
        mdlScreenFunctions::DisplayChamp(label, mdlLanguageForms::DateText(stored), errors);
}

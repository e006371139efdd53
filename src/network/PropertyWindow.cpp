/*
 * Builds the labelled rows, value labels and pages of a property window in twips, and supplies the
 * steps such a window takes around them: defaults, translation, refusals and the radio address
 * display. The layout functions write text ids into the widgets, and DesignTexts::Translate turns
 * them into texts when the window opens. The functions keep no state between calls; only a
 * DesignTexts object does, and it belongs to one window. Failures go into the error list the
 * caller passes.
 */
#include "network/PropertyWindow.h"

#include "core/ErrorDisplay.h"
#include "core/SharedTexts.h"
#include "core/colErreurs.h"
#include "core/mdlAdressRadioFunctions.h"
#include "core/mdlMain.h"
#include "core/mdlResources.h"
#include "mainwindow/frmParametersDesign.h"
#include "model/clsEquipement.h"
#include "model/colCommunes.h"
#include "model/colSecteurs.h"
#include "model/colStatuts.h"
#include "model/colTournees.h"
#include "model/colTypesEquipements.h"
#include "model/mdlFunctions.h"
#include "network/frmUpdateAdressRadio.h"
#include "platform/Clock.h"
#include "platform/PromptService.h"
#include "platform/Vb.h"
#include "platform/ui/Twips.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace propertywindow {

// The caption stands 30 twips below the given top, which sets its text against the middle of the
// taller box of the same row: row 2 has its box at 240 + 2 * 380 = 1000 and its caption at 1030.
QLabel* Caption(QWidget* container, const char* name, int captionId, float left, float top, float width)
{
    return design::Label(container, QString::fromLatin1(name), design::Id(captionId), left, top + 30, width,
                         design::kLabelHeight, false);
}

namespace {

// Without a width of its own the label ends 120 twips before the entry: labels at 120 and entries
// at 2000 give 1760. The entries must therefore start more than 120 twips right of the labels.
float labelWidth(const Columns& columns)
{
    return columns.labelWidth > 0 ? columns.labelWidth : columns.entryLeft - columns.labelLeft - 120;
}

} // namespace

QLineEdit* Entry(QWidget* container, const Columns& columns, const char* labelName, int captionId,
                 const char* name, int row, int maxLength)
{
    Caption(container, labelName, captionId, columns.labelLeft, RowTop(row), labelWidth(columns));
    QLineEdit* box = design::TextBox(container, QString::fromLatin1(name), columns.entryLeft, RowTop(row),
                                     columns.entryWidth);
    if (maxLength > 0) box->setMaxLength(maxLength);
    return box;
}

platform::ImageCombo* Choice(QWidget* container, const Columns& columns, const char* labelName, int captionId,
                             const char* name, int row)
{
    Caption(container, labelName, captionId, columns.labelLeft, RowTop(row), labelWidth(columns));
    return design::ImageCombo(container, QString::fromLatin1(name), columns.entryLeft, RowTop(row),
                              columns.entryWidth);
}

QLabel* ValueLabel(QWidget* container, const char* name, float left, float top, float width)
{
    QLabel* shown = design::Label(container, QString::fromLatin1(name), QString(), left, top, width,
                                  design::kTextBoxHeight, false);
    // A QLabel has no frame by default, so the sunken shadow shows only once a frame shape is set.
    shown->setFrameShape(QFrame::Panel);
    shown->setFrameShadow(QFrame::Sunken);
    return shown;
}

QCheckBox* CheckBox(QWidget* container, const char* name, int captionId, float left, float top, float width)
{
    auto* box = new QCheckBox(design::Id(captionId), container);
    box->setObjectName(QString::fromLatin1(name));
    // The casts drop any fraction of a twip.
    twips::Move(box, int(left), int(top), int(width), int(design::kTextBoxHeight));
    return box;
}

QGroupBox* Page(QWidget* window, const QString& name, float left, float top, float width, float height)
{
    return design::Frame(window, name, QString(), left, top, width, height);
}

void GiveDefaults(clsEquipement& device, qint32 typeId)
{
    device.strDateCreation = vb::FormatGeneralDate(platform::clock().Now());
    device.strUserCreateur = mdlMain::GetProductName();
    // A collection that is not there leaves the device's member as it was. The town is looked up
    // by its id, 0, while sector, status and round are taken by position, counted from 1.
    if (const auto towns = mdlFunctions::Communes()) device.Commune = towns->ItemById(0);
    if (const auto sectors = mdlFunctions::Secteurs()) device.Secteur = sectors->ItemAt(1);
    if (const auto types = mdlFunctions::TypesEquipements()) device.TypeEquipement = types->ItemById(typeId);
    if (const auto statuses = mdlFunctions::Statuts()) device.Statut = statuses->ItemAt(1);
    if (const auto rounds = mdlFunctions::Tournees()) device.Tournee = rounds->ItemAt(1);
}

void DesignTexts::Translate(QWidget* window)
{
    // A window opened before holds translated texts: its designed ids go back in first.
    if (m_translated) {
        // The texts of this second translation go into throwaway dictionaries, so m_captions and
        // m_toolTips keep the ids recorded the first time.
        mdlScreenFunctions::RetranslateForm(window, m_captions, m_toolTips);
        platform::OrderedDictionary captions, toolTips;
        mdlScreenFunctions::TranslateForm(window, captions, toolTips);
    } else {
        // A failed translation leaves m_translated False, so the next opening comes through this
        // branch again.
        m_translated = mdlScreenFunctions::TranslateForm(window, m_captions, m_toolTips);
    }
}

bool CheckRequiredChoices(std::initializer_list<RequiredChoice> choices)
{
    for (const RequiredChoice& choice : choices) {
        // Positions in the combo count from 1, so 0 or less means no selection. A reference
        // already held is enough, even when the combo shows nothing.
        if (choice.held || choice.combo->SelectedItem() > 0) continue;
        // The caption's text takes the place of %param%. Returning here means one message for the
        // first gap, not one for each.
        Refuse(mdlResources::GetResString(sharedtexts::kInvalidParameter, {QStringLiteral("%param%")},
                                          {mdlResources::GetResString(choice.captionId)}));
        return false;
    }
    return true;
}

void ShowErrors(colErreurs& errors)
{
    // The core:: prefix is needed: without it the call would find this function again and recurse.
    if (errors.Count() > 0) core::ShowErrors(errors);
}

bool AskRadioAddress(QWidget* parent, const QString& shown, qint32 kind, QString& newAddress, bool& changed,
                     colErreurs& errors)
{
    frmUpdateAdressRadio editor(parent);
    // The editor gets a copy, so the caller's shown text cannot change under it.
    QString address = shown;
    changed = false;
    return editor.ChangeAdressRadio(address, kind, newAddress, changed, errors);
}

void ShowAddress(const AddressLabels& labels, const QString& address, const QString& checksum,
                 const QString& decimal)
{
    labels.hexa->setText(address);
    labels.decimal->setText(decimal);
    ShowChecksum(labels, checksum);
}

bool ShowStoredAddress(const AddressLabels& labels, const QString& address, colErreurs& errors,
                       colErreurs& decimalErrors)
{
    QString checksum;
    // The checksum comes first: when it fails, none of the four labels has been touched yet.
    if (!mdlAdressRadioFunctions::GetCRCAdressRadio(address, 1, checksum, errors)) return false;
    QString decimal;
    // The result is not tested, because the address and its checksum are worth showing without the
    // decimal form. The separate list lets the caller tell this failure from that of the checksum.
    mdlAdressRadioFunctions::ConvertAdressRadio(address, 2, decimal, decimalErrors);
    ShowAddress(labels, address, checksum, decimal);
    return true;
}

void ShowChecksum(const AddressLabels& labels, const QString& checksum)
{
    // The checksum is read as hexadecimal: "0A3F" shows 2623 in the decimal label. An empty text,
    // or one that is not hexadecimal, shows 0.
    labels.hexaCrc->setText(checksum);
    // The checksum's decimal form, without leading zeros.
    labels.decimalCrc->setText(QString::number(checksum.toUInt(nullptr, 16)));
}

void ShowDecimal(const AddressLabels& labels, const QString& address, colErreurs& errors)
{
    QString decimal;
    // Unlike ShowStoredAddress, a failure here keeps the decimal text already on show.
    if (mdlAdressRadioFunctions::ConvertAdressRadio(address, 2, decimal, errors))
        labels.decimal->setText(decimal);
}

void Refuse(const QString& message)
{
    platform::prompts().MsgBox(message, platform::vbCritical, mdlMain::GetAppTitle());
}

} // namespace propertywindow

#pragma once
// What the property windows share: the layout of a labelled entry in
// twips, the reference combos (one item a record of a global collection, keyed by the record's
// collection key), the translation at each opening, and the critical message box of a refusal.
#include "core/ui/mdlScreenFunctions.h"
#include "model/mdlCollectionsFunctions.h"
#include "platform/OrderedDictionary.h"
#include "platform/VbError.h"
#include "platform/ui/ImageCombo.h"
#include "platform/ui/ImageList.h"

#include <QString>

#include <functional>
#include <initializer_list>
#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QWidget;
class clsEquipement;
class colErreurs;

namespace propertywindow {

// --- Layout ---

struct Columns
{
    float labelLeft;
    float entryLeft;
    float entryWidth;
    // The labels' width; 0 for up to 120 twips before the entries.
    float labelWidth = 0;
};

// A page's place under a window's tab strip.
struct Area
{
    float left;
    float top;
    float width;
    float height;
};

// Where the radio address frame puts its two captions, value labels, checksum labels and button.
struct AddressColumns
{
    float captionWidth;
    float valueLeft;
    float checksumLeft;
    float buttonLeft;
};

constexpr float kRowHeight = 380;
constexpr float kFirstRow = 240;

inline float RowTop(int row)
{
    return kFirstRow + row * kRowHeight;
}

QLabel* Caption(QWidget* container, const char* name, int captionId, float left, float top, float width);
// A label and its box on one row; a maxLength of 0 leaves the box's length free.
QLineEdit* Entry(QWidget* container, const Columns& columns, const char* labelName, int captionId,
                 const char* name, int row, int maxLength = 0);
platform::ImageCombo* Choice(QWidget* container, const Columns& columns, const char* labelName, int captionId,
                             const char* name, int row);
// A sunken label that shows a value.
QLabel* ValueLabel(QWidget* container, const char* name, float left, float top, float width);
QCheckBox* CheckBox(QWidget* container, const char* name, int captionId, float left, float top, float width);
QGroupBox* Page(QWidget* window, const QString& name, float left, float top, float width, float height);

// --- A new device ---

// The defaults of a device the user creates: created now by the product, town 0, the first sector,
// status and round of their collections, the device type of typeId.
void GiveDefaults(clsEquipement& device, qint32 typeId);

// --- Translation ---

// The designed text ids of a window's first translation: each opening translates from them anew.
class DesignTexts
{
public:
    void Translate(QWidget* window);

private:
    platform::OrderedDictionary m_captions;
    platform::OrderedDictionary m_toolTips;
    bool m_translated = false;
};

// --- Reference combos ---

// The combo filled in collection order, one item a record with the text of label, then left
// without selection; False with err set when an item cannot be added.
// Id and label may be members of a base of the record (the hardware families share theirs).
template <typename Collection, typename Record, typename Owner>
bool Fill(platform::ImageCombo* combo, const std::shared_ptr<Collection>& records, qint32 Owner::*id,
          const std::function<QString(const Record&)>& label, vb::Err& err)
{
    combo->ClearItems();
    if (records)
        for (const auto& item : records->NewEnum())
            if (!combo->AddItem(0, mdlCollectionsFunctions::MakeCollectionKey((*item).*id), label(*item),
                                QString(), &err))
                return false;
    combo->setCurrentIndex(-1);
    return true;
}

template <typename Collection, typename Owner>
bool Fill(platform::ImageCombo* combo, const std::shared_ptr<Collection>& records, qint32 Owner::*id,
          QString Owner::*label, vb::Err& err)
{
    using Record = typename Collection::Ptr::element_type;
    return Fill<Collection, Record, Owner>(
        combo, records, id, [label](const Record& record) { return record.*label; }, err);
}

// The combo's item of the record's id selected; a missing record leaves the combo as it is.
template <typename Record, typename Owner>
void Show(platform::ImageCombo* combo, const std::shared_ptr<Record>& record, qint32 Owner::*id,
          colErreurs& errors)
{
    if (record) mdlScreenFunctions::DisplayChamp(combo, QString::number((*record).*id), errors);
}

// The record under the selected item's key; the member stays as it was without a selection.
template <typename Collection, typename Record>
void Take(platform::ImageCombo* combo, const std::shared_ptr<Collection>& records,
          std::shared_ptr<Record>& member)
{
    if (combo->SelectedItem() > 0 && records)
        member = records->Item(mdlScreenFunctions::GetChamp(combo).toString());
}

// --- Required choices ---

// A reference a device is not stored without: the combo that chooses it, whether the device holds
// one already, and the text id of the combo's caption.
struct RequiredChoice
{
    const platform::ImageCombo* combo;
    bool held;
    qint32 captionId;
};

// False after the refusal text 20926 naming the caption of the first choice that has no item
// selected and no reference held; True when each one has its reference.
bool CheckRequiredChoices(std::initializer_list<RequiredChoice> choices);

// --- Messages ---

// A message box with the critical icon, captioned with the application title.
void Refuse(const QString& message);
// The error window with the list's records; nothing for an empty list.
void ShowErrors(colErreurs& errors);

// --- Radio address ---

// The four labels of a radio address: its hexadecimal and decimal forms and the checksum in each.
struct AddressLabels
{
    QLabel* hexa;
    QLabel* decimal;
    QLabel* hexaCrc;
    QLabel* decimalCrc;
};

// The radio address editor opened over parent on the shown address, for a device of that kind;
// changed tells whether the user chose another address. False when the editor failed (recorded).
bool AskRadioAddress(QWidget* parent, const QString& shown, qint32 kind, QString& newAddress, bool& changed,
                     colErreurs& errors);
void ShowAddress(const AddressLabels& labels, const QString& address, const QString& checksum,
                 const QString& decimal);
// The stored address with its checksum and decimal form; False when the checksum fails. A failed
// decimal form leaves its label empty, its record in decimalErrors.
bool ShowStoredAddress(const AddressLabels& labels, const QString& address, colErreurs& errors,
                       colErreurs& decimalErrors);
void ShowChecksum(const AddressLabels& labels, const QString& checksum);
// The decimal form of the address in its label; a failed conversion leaves the label and records
// in errors.
void ShowDecimal(const AddressLabels& labels, const QString& address, colErreurs& errors);

} // namespace propertywindow

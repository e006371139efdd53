/*
 * Fills the two lists of the dissociation dialog with the devices that hang directly below one
 * tree node. OpenWindow keeps the node for the length of the modal call; the base class's opening
 * reaches InitFlexGridContent, which fills the repeater grid and then the end-module grid from it.
 * For each grid the child nodes are matched by Tag and key with the global collections, and each
 * device becomes a tab-separated row laid out by the grid's column descriptor. An address that
 * fails to convert is recorded as an error without losing its row.
 */
#include "network/frmRemoveEquipement.h"

#include "core/colErreurs.h"
#include "core/mdlAdressRadioFunctions.h"
#include "core/mdlLanguageForms.h"
#include "grids/core/mdlScreenFunctionsGrids.h"
#include "model/clsCommune.h"
#include "model/clsFlexGrid.h"
#include "model/clsFlexGridColumn.h"
#include "model/clsModuleFinal.h"
#include "model/clsRepeteur.h"
#include "model/clsStatut.h"
#include "model/colFlexGridColumns.h"
#include "model/colFlexGrids.h"
#include "model/colModulesFinaux.h"
#include "model/colRepeteurs.h"
#include "model/mdlFunctions.h"
#include "network/mdlTreeViewFonctions.h"
#include "platform/ui/FlexGrid.h"

#include <QStringList>

namespace {

constexpr int kTextCaption = 900; // "List of devices to be unpaired"
constexpr int kTextLabel = 901;   // "List of devices to be unpaired:"
constexpr qint16 kKindEndModule = 2;
constexpr qint16 kKindRepeater = 3;

// The devices of the node's direct children with that Tag, found by key in the collection.
template <typename Collection>
std::shared_ptr<Collection> childrenOf(const platform::TreeNode& node, const char* tag,
                                       const std::shared_ptr<Collection>& global)
{
    // The result is never null, so callers can count it at once; a null node or a missing global
    // collection gives an empty one.
    auto devices = std::make_shared<Collection>();
    if (!node || !global) return devices;
    platform::TreeNode child = node.Child();
    // Next steps through the siblings, bounded both by the number of children and by a null node.
    // A child whose key is not in the collection is left out.
    for (int i = 0; i < node.Children() && child; ++i, child = child.Next())
        if (child.Tag() == QLatin1String(tag))
            if (const auto device = global->Item(child.Key())) devices->Insert(device);
    return devices;
}

// One row's texts by column name; the columns the descriptor does not hold stay out.
template <typename Device>
QList<QPair<const char*, QString>> cellsOf(const Device& device, bool& converted, colErreurs& errors)
{
    QString address = device.strAdresseRadio();
    if (mdlFunctions::DisplayDecimalAdress()) {
        QString decimal;
        if (mdlAdressRadioFunctions::ConvertAdressRadio(address, 2, decimal, errors))
            address = decimal;
        else
            converted = false;
    }
    return {
        {"EQP_ID", QString::number(device.lngEquipementId)},
        {"EQP_ADRESSE_RADIO", address},
        {"STA_LIBELLE", device.Statut ? device.Statut->strStatutLibelle : QString()},
        {"EQP_NOM", device.strNom},
        {"EPQ_CODE", device.strCodeEntree},
        {"EQP_COUR", device.strCour},
        {"EQP_NIVEAU", device.strNiveau},
        {"EQP_PORTE", device.strPorte},
        {"EQP_PORTE_INT", device.strPorteInterieure},
        {"EQP_NUM_VOIE", device.strNumeroVoie},
        {"EQP_ADRESSE", device.strAdresse},
        {"EQP_CODE_POSTAL", device.strCodePostal},
        {"COM_LIBELLE", device.Commune ? device.Commune->strCommuneLibelle : QString()},
        {"EQP_COMM", device.strCommentaire},
        {"EQP_DATE_CRE", mdlLanguageForms::DateText(device.strDateCreation)},
        {"EQP_DATE_MODIF", mdlLanguageForms::DateText(device.strDateModification)},
    };
}

// The rows of the devices, column 0 left empty; False when an address did not convert.
template <typename Collection>
bool addRows(platform::FlexGrid* grid, const clsFlexGrid& descriptor, const Collection& devices,
             colErreurs& errors)
{
    bool converted = true;
    const colFlexGridColumns& columns = *descriptor.colColumns;
    for (const auto& device : devices.NewEnum()) {
        // One slot more than there are columns, because positions count from 1 and slot 0 stands
        // for the empty first column. A position outside the list is skipped instead of writing
        // past its end.
        QStringList texts(columns.Count() + 1);
        for (const auto& [name, text] : cellsOf(*device, converted, errors))
            if (const auto column = columns.Item(QLatin1String(name)))
                if (column->intPosColumn >= 0 && column->intPosColumn < texts.size())
                    texts[column->intPosColumn] = text;
        // Slot 0 is dropped and replaced by the leading tab. With three columns and just "A" at
        // position 2, the row is two tabs, "A" and one more tab, which puts "A" in column 2.
        grid->AddItem(QLatin1Char('\t') + texts.mid(1).join(QLatin1Char('\t')));
    }
    return converted;
}

} // namespace

frmRemoveEquipement::frmRemoveEquipement()
    : DeviceChoiceDialog(QStringLiteral("frmRemoveEquipement"), QStringLiteral("msgRepeteurs"),
                         QStringLiteral("msgFlowMeters"), {kTextCaption, kTextLabel})
{
}

bool frmRemoveEquipement::OpenWindow(const platform::TreeNode& node, colErreurs& errors)
{
    // InitFlexGridContent takes no node, so it is passed through this member. It is emptied after
    // closing, so that the dialog does not hold on to a node the tree may since have removed.
    m_node = node;
    const bool opened = Open(errors);
    m_node = platform::TreeNode();
    return opened;
}

bool frmRemoveEquipement::InitFlexGridContent(colErreurs& errors)
{
    if (!DisplayAllEquipementToRemove(msgRepeteursGrid, kKindRepeater, m_node, errors) ||
        !DisplayAllEquipementToRemove(msgFlowMetersGrid, kKindEndModule, m_node, errors))
        Show(errors);
    return true;
}

bool frmRemoveEquipement::DisplayAllEquipementToRemove(platform::FlexGrid* grid, qint16 kind,
                                                       const platform::TreeNode& node, colErreurs& errors)
{
    if (!grid) return true;
    std::shared_ptr<colRepeteurs> repeaters;
    std::shared_ptr<colModulesFinaux> modules;
    // Exactly one of the two pointers is set, and the code below tells the kinds apart by it. Any
    // kind other than repeaters is read as end modules.
    if (kind == kKindRepeater)
        repeaters = childrenOf(node, mdlTreeViewFonctions::kTagRepeteur, mdlFunctions::Repeteurs());
    else
        modules = childrenOf(node, mdlTreeViewFonctions::kTagModuleFinal, mdlFunctions::ModulesFinaux());
    // Done before the test for no devices, so that rows from an earlier filling disappear even
    // when the node has no matching children.
    grid->SetRows(grid->FixedRows());
    if ((repeaters ? repeaters->Count() : 0) + (modules ? modules->Count() : 0) == 0) return true;

    setCursor(Qt::WaitCursor);
    const auto grids = mdlFunctions::FlexGrids();
    const auto descriptor = grids ? grids->Item(grid->objectName()) : nullptr;
    bool result = true;
    // Without a descriptor there are no column positions to write to: the grid keeps its fixed
    // rows alone and the result is still True.
    if (descriptor && descriptor->colColumns) {
        // Hidden so that it is not repainted for each added row. The columns are sized once the
        // rows are in, and the grid must be shown again on every way out of this block.
        grid->setVisible(false);
        result = repeaters ? addRows(grid, *descriptor, *repeaters, errors)
                           : addRows(grid, *descriptor, *modules, errors);
        mdlScreenFunctions::SizeColumns(grid, true, 3, 2);
        grid->setVisible(true);
    }
    unsetCursor();
    return result;
}

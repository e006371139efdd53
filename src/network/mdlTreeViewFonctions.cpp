/*
 * Turns node records into tree nodes and answers questions about the equipment behind a node from
 * its key alone. TreeViewAddNewNode makes the collection key from the record's id, then either
 * refreshes the node that has that key or adds one with the picture and Tag of its kind. A root's
 * picture depends on its hardware, which is looked up in the global concentrators, so a
 * concentrator has to be in that collection before its node is added. Failures while adding go to
 * the caller's error list, whereas the node tests show theirs at once and answer False.
 */
#include "network/mdlTreeViewFonctions.h"

#include "core/ErrorDisplay.h"
#include "core/colErreurs.h"
#include "core/mdlAdressRadioFunctions.h"
#include "model/colConcentrateurs.h"
#include "model/colModulesFinaux.h"
#include "model/colNodarrasBD.h"
#include "model/colRepeteurs.h"
#include "model/mdlAdressRadioFunctions.h"
#include "model/mdlCollectionsFunctions.h"
#include "model/mdlFunctions.h"
#include "network/mdlTreeViewFonctionsSupport.h"
#include "platform/ui/TreeView.h"

namespace mdlTreeViewFonctions {

using detail::kModule;
using platform::TreeView;

namespace {

const QString kAddNewNode = QStringLiteral("TreeViewAddNewNode");
const QString kRootId = QStringLiteral("0");

// The Tag and picture of every kind but the root; an unknown code is an end module.
struct KindLook
{
    qint32 kind;
    const char* tag;
    const char* image;
};
constexpr KindLook kKinds[] = {
    {kNodeRepeteur, kTagRepeteur, kImageRepeteur},
    {kNodeNodarra, kTagNodarra, kImageNodarra},
    {kNodeNodarraRep, kTagNodarraRep, kImageNodarraRep},
};
constexpr KindLook kEndModuleLook = {kNodeModuleFinal, kTagModuleFinal, kImageModuleFinal};

// The table leaves out kNodeRoot, so a root passed here would get the look of an end module;
// ImageOf and TagOf therefore test for it first.
const KindLook& LookOf(qint32 kind)
{
    for (const KindLook& look : kKinds)
        if (look.kind == kind) return look;
    return kEndModuleLook;
}

// A root's picture. A PC radio modem shows its own picture when it is first added, even when it
// is in maintenance; a refresh shows the maintenance first.
QString RootImage(const TreeNodeRecord& record, const QString& key, bool added)
{
    // The folder comes first because id 0 is not a device: its picture ignores maintenance and
    // needs no concentrator lookup.
    if (record.strId == kRootId) return QLatin1String(kImageDossier);
    if (added && NodeIsModari(key)) return QLatin1String(kImageModari);
    if (record.blnInactive) return QLatin1String(kImageInactif);
    return QLatin1String(NodeIsModari(key) ? kImageModari : kImageConcentrateur);
}

QString ImageOf(const TreeNodeRecord& record, const QString& key, bool added)
{
    // Only a root needs the key and the added flag. For the other kinds maintenance replaces the
    // picture of the kind, on adding and on refresh alike.
    if (record.lngNodeType == kNodeRoot) return RootImage(record, key, added);
    if (record.blnInactive) return QLatin1String(kImageInactif);
    return QLatin1String(LookOf(record.lngNodeType).image);
}

// Neither maintenance nor hardware affects the Tag. The PC radio modem, a concentrator and the
// "Unassigned" folder all get kTagConcentrateur, so code that must tell them apart has to go by
// the key.
QString TagOf(const TreeNodeRecord& record)
{
    return QLatin1String(record.lngNodeType == kNodeRoot ? kTagConcentrateur
                                                         : LookOf(record.lngNodeType).tag);
}

// The tree's own failure, told with both ids so that the broken path can be found.
bool FailTreeControl(colErreurs& errors, const vb::Err& err, const TreeNodeRecord& record)
{
    // The ids are the record's decimal texts, not collection keys. For a root with id 12 the added
    // part reads "[Parent Key:;Current Key:12]".
    errors.Add(err.number,
               err.description + QStringLiteral("[Parent Key:") + record.strParentId +
                   QStringLiteral(";Current Key:") + record.strId + QLatin1Char(']'),
               kModule, kAddNewNode, NowText());
    return false;
}

// The node tests report their own failure at once: their callers take a Boolean only.
bool ShowFailure(const vb::Err& err, const QString& procedure)
{
    core::ShowRuntimeError(err, kModule, procedure);
    return false;
}

// The lookup behind the three hardware tests. A collection that does not exist is shown as an
// error, but a key with no concentrator is a silent False, so the tests can be asked about the key
// of a node of another kind.
bool ConcentratorTest(const QString& key, bool (*test)(const QString&), const QString& procedure)
{
    const auto concentrators = mdlFunctions::Concentrateurs();
    if (!concentrators) return ShowFailure(vb::makeErr(vb::errObjectNotSet), procedure);
    const auto concentrator = concentrators->Item(key);
    return concentrator && test(concentrator->strAdresseRadio());
}

// One body for the four CheckNodeType overloads. The model name is worked out from the equipment's
// radio address at each call, so a changed address changes the answer without any other update.
template <typename Collection>
bool ModelIs(const QString& key, const Collection* collection, const QString& modelName)
{
    if (!collection) return ShowFailure(vb::makeErr(vb::errObjectNotSet), QStringLiteral("CheckNodeType"));
    const auto equipment = collection->Item(key);
    return equipment && mdlFunctions::GetModuleTypeName(equipment->strAdresseRadio()) == modelName;
}

} // namespace

// Adding and refreshing both return True. A caller that needs to know which happened must pass an
// empty node and see whether it was filled.
bool TreeViewAddNewNode(TreeView& tree, const TreeNodeRecord& record, colErreurs& errors,
                        platform::TreeNode* node)
{
    vb::Err err;
    QString key;
    if (!mdlCollectionsFunctions::MakeCollectionKey(record.strId, key, &err))
        return detail::FailRuntime(errors, err, kAddNewNode);

    platform::TreeNode existing = tree.Node(key);
    if (existing) {
        // The text is written only when it differs, but the picture is set each time, since
        // maintenance can begin or end while the text stays the same.
        if (existing.Text() != record.strText) existing.SetText(record.strText);
        existing.SetImage(ImageOf(record, key, false));
        return true;
    }

    platform::TreeNode added;
    if (record.strParentId.isEmpty()) {
        if (!tree.Add(QString(), TreeView::tvwLast, key, record.strText, &added, &err))
            return FailTreeControl(errors, err, record);
    } else {
        // The parent is found by converting its id in the same way as when its own node was keyed,
        // so parents have to be added before their children.
        QString parentKey;
        if (!mdlCollectionsFunctions::MakeCollectionKey(record.strParentId, parentKey, &err))
            return detail::FailRuntime(errors, err, kAddNewNode);
        if (!tree.Add(parentKey, record.lngRelationship, key, record.strText, &added, &err))
            return FailTreeControl(errors, err, record);
    }
    added.SetImage(ImageOf(record, key, true));
    // The Tag is set on this path only. Equipment that changes its kind keeps the old Tag until
    // its node is removed and added again.
    added.SetTag(TagOf(record));
    if (node) *node = added;
    return true;
}

// text is assigned only after every check has passed. With the decimal setting off, the name "
// Pump " and the address "00a1b2c3d4e5" give "Pump (00A1B2C3D4E5)". Two blank inputs return False
// without recording an error, so False alone does not mean that something failed.
bool TreeViewNodeText(const QString& name, const QString& address, QString& text, colErreurs& errors)
{
    const QString shownName = name.trimmed();
    QString shownAddress = address.trimmed().toUpper();
    if (shownName.isEmpty() && shownAddress.isEmpty()) return false;
    // An empty address skips the conversion, so a device known only by its name still gets a text
    // when decimal display is on.
    if (!shownAddress.isEmpty() && mdlFunctions::DisplayDecimalAdress()) {
        QString decimal;
        if (!mdlAdressRadioFunctions::ConvertAdressRadio(shownAddress, 2, decimal, errors)) return false;
        shownAddress = decimal;
    }
    if (shownAddress.isEmpty())
        text = shownName;
    else if (shownName.isEmpty())
        text = shownAddress;
    else
        text = shownName + QStringLiteral(" (") + shownAddress + QLatin1Char(')');
    return true;
}

// A viewer key of 27 characters, 15 of the module's key and 12 of the address, gives the last 12.
// A plain equipment key of 15 characters gives an empty string.
QString GetKeySuffix(const QString& key)
{
    return key.mid(mdlCollectionsFunctions::kKeyLength);
}

// RootImage relies on this while drawing a root. When the concentrators do not exist the error is
// shown, and the root still gets the maintenance or plain concentrator picture.
bool NodeIsModari(const QString& key)
{
    return ConcentratorTest(key, mdlAdressRadioFunctions::isModari, QStringLiteral("NodeIsModari"));
}

bool NodeIsKubra(const QString& key)
{
    return ConcentratorTest(key, mdlAdressRadioFunctions::isKubra, QStringLiteral("NodeIsKubra"));
}

bool NodeIsTeloma(const QString& key)
{
    return ConcentratorTest(key, mdlAdressRadioFunctions::isTeloma, QStringLiteral("NodeIsTeloma"));
}

// The overloads let the header forward-declare the collections; the template needs their full
// types and so stays in this file.
bool CheckNodeType(const QString& key, const colConcentrateurs* collection, const QString& modelName)
{
    return ModelIs(key, collection, modelName);
}

bool CheckNodeType(const QString& key, const colRepeteurs* collection, const QString& modelName)
{
    return ModelIs(key, collection, modelName);
}

bool CheckNodeType(const QString& key, const colModulesFinaux* collection, const QString& modelName)
{
    return ModelIs(key, collection, modelName);
}

bool CheckNodeType(const QString& key, const colNodarrasBD* collection, const QString& modelName)
{
    return ModelIs(key, collection, modelName);
}

} // namespace mdlTreeViewFonctions

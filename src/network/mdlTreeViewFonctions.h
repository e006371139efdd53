#pragma once
// The network tree's node model: what one node of treEquipements (or of the hidden
// treTmpEquipement) is, how it is added or refreshed from a node record, how its text is formed,
// and which hardware a root node stands for. The module's other parts work on the same nodes:
// building the tree from the network paths (mdlTreeViewFonctionsBuild.h), the hand-held viewer
// nodes (mdlTreeViewFonctionsZentors.h) and the navigation helpers
// (mdlTreeViewFonctionsNavigation.h).
//
// A node that stands for an equipment is keyed by the equipment's collection key, so a node finds
// its equipment in the global collections by its key alone and one equipment is shown at most once
// a tree. A viewer node, or a node of a repeater on a viewer's route, appends the 12-digit radio
// address to the key of the end-module node it hangs under.
#include <QString>

#include <memory>

class colErreurs;
class colConcentrateurs;
class colModulesFinaux;
class colNodarrasBD;
class colRepeteurs;

namespace platform {
class TreeView;
class TreeNode;
} // namespace platform

namespace mdlTreeViewFonctions {

// The node kinds a record names; any other code is an end module.
enum NodeType : qint32 {
    kNodeRoot = 1,        // a concentrator, the PC radio modem or the "Unassigned" folder
    kNodeModuleFinal = 2, // an end module
    kNodeRepeteur = 3,    // a repeater
    kNodeNodarra = 4,     // a hub that is a root or ends a path
    kNodeNodarraRep = 5,  // a hub relaying in a path
};

// The Tags; a node keeps the Tag it was added with.
inline constexpr const char* kTagConcentrateur = "CONCENTRATEUR";
inline constexpr const char* kTagRepeteur = "REPETEUR";
inline constexpr const char* kTagNodarra = "NODARRA";
inline constexpr const char* kTagNodarraRep = "NODARRAREP";
inline constexpr const char* kTagModuleFinal = "MODULEFINAL";
inline constexpr const char* kTagZentor = "ZENTOR";
inline constexpr const char* kTagZentorRep = "ZENTORREP";

// The keys of the tree's pictures (ImgTreeViewIcones), in the list's order.
inline constexpr const char* kImageModuleFinal = "MODULEFINAL";
inline constexpr const char* kImageNodarra = "NODARRA";
inline constexpr const char* kImageNodarraRep = "NODARRAREP";
inline constexpr const char* kImageModari = "MODARI";
inline constexpr const char* kImageDossier = "DOSSIER";
inline constexpr const char* kImageRepeteur = "REPETEUR";
inline constexpr const char* kImageConcentrateur = "CONCENTRATEUR";
inline constexpr const char* kImageInactif = "INACTIF";
inline constexpr const char* kImageZentor = "ZENTOR";
inline constexpr const char* kImageZentorRep = "ZENTORREP";
inline constexpr const char* kTreeImageKeys[] = {
    kImageModuleFinal, kImageNodarra,       kImageNodarraRep, kImageModari, kImageDossier,
    kImageRepeteur,    kImageConcentrateur, kImageInactif,    kImageZentor, kImageZentorRep,
};

// The status id of equipment in maintenance: its node shows "INACTIF".
constexpr qint32 kStatusMaintenance = 2;

// One node to add, filled by the caller.
struct TreeNodeRecord
{
    QString strId;       // the equipment id as decimal text; the key is its collection key
    QString strText;     // the node text
    QString strParentId; // the parent equipment's id; empty for a root
    // Where the node goes relative to its parent's node (0 first, 1 last, 2 next, 3 previous,
    // 4 child); a root is always added last.
    qint32 lngRelationship = 0;
    qint32 lngNodeType = 0;
    bool blnInactive = false; // the equipment is in maintenance
};

// Adds the node, or refreshes the text and image of the node that has its key already (its Tag,
// parent and place stay). node is set only when a node was added.
bool TreeViewAddNewNode(platform::TreeView& tree, const TreeNodeRecord& record, colErreurs& errors,
                        platform::TreeNode* node = nullptr);

// "name (ADDRESS)", the address or the name alone; the address trimmed and in capitals, in its
// decimal form when the setting asks for it. False, text unchanged, when there is nothing to show
// or the address does not convert (the conversion records why).
bool TreeViewNodeText(const QString& name, const QString& address, QString& text, colErreurs& errors);

// What a viewer node's key carries after the 15 characters of its module's key: the address.
QString GetKeySuffix(const QString& key);

// Whether the concentrator of that collection key is the PC radio modem, a box model or a
// cellular gateway; a key that is no concentrator's is none of them.
bool NodeIsModari(const QString& key);
bool NodeIsKubra(const QString& key);
bool NodeIsTeloma(const QString& key);

// Whether the equipment of that key in the collection has that model name (case included).
bool CheckNodeType(const QString& key, const colConcentrateurs* collection, const QString& modelName);
bool CheckNodeType(const QString& key, const colRepeteurs* collection, const QString& modelName);
bool CheckNodeType(const QString& key, const colModulesFinaux* collection, const QString& modelName);
bool CheckNodeType(const QString& key, const colNodarrasBD* collection, const QString& modelName);

} // namespace mdlTreeViewFonctions

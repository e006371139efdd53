#pragma once
// What the parts of mdlTreeViewFonctions share: their record conventions and the node tests on
// Tags.
#include "model/clsObject.h"
#include "platform/VbError.h"

#include <QString>

#include <memory>

class colCheminReseaux;
class colErreurs;

namespace platform {
class TreeNode;
}

namespace mdlTreeViewFonctions::detail {

extern const QString kModule; // "mdlTreeViewFonctions"

// Text 2000 "Invalid object !" with the number 0: an object the procedure needs is missing.
bool FailInvalidObject(colErreurs& errors, const QString& procedure);
// A trapped run-time error: its number and description.
bool FailRuntime(colErreurs& errors, const vb::Err& err, const QString& procedure);
// A refusal told by a text of the language module, with the number 0.
bool FailText(colErreurs& errors, qint32 textId, const QString& procedure);

// A concentrator or hub node: the top of the branch its children belong to.
bool IsParentTag(const QString& tag);
// A hand-held viewer node or a node of a repeater on a viewer's route.
bool IsZentorTag(const QString& tag);
// A repeater or a hub relaying in a path.
bool IsRelayTag(const QString& tag);

// The device a node of that Tag stands for, from the collection of its Tag: repeaters, relay
// hubs, end modules or hubs; nothing for another Tag or a key the collection does not hold.
ObjectRef DeviceOfNode(const QString& tag, const QString& key);
// The path collection of a concentrator (the pseudo concentrator too) or of a hub; null for
// anything else.
std::shared_ptr<colCheminReseaux>* PathsOfRoot(const ObjectRef& root);
// The id of a concentrator or hub (0 for the pseudo concentrator), or -1.
qint32 RootId(const ObjectRef& root);

} // namespace mdlTreeViewFonctions::detail

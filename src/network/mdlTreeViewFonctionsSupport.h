#pragma once
// What the parts of mdlTreeViewFonctions share: their record conventions and the node tests on
// Tags.
#include "platform/VbError.h"

#include <QString>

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

// A concentrator or hub node: the top of the branch its children belong to.
bool IsParentTag(const QString& tag);
// A hand-held viewer node or a node of a repeater on a viewer's route.
bool IsZentorTag(const QString& tag);

} // namespace mdlTreeViewFonctions::detail

#pragma once
// The hand-held viewer nodes below an end module's node: for each meter that reports a viewer,
// the repeaters of the viewer's route nested one below the other and the viewer under the last
// of them, all ahead of the module node's other children. It belongs to mdlTreeViewFonctions
// (mdlTreeViewFonctions.h).
#include <QString>

#include <memory>

class clsModuleFinal;
class colErreurs;

namespace platform {
class TreeView;
class TreeNode;
} // namespace platform

namespace mdlTreeViewFonctions {

// A meter names at most this many route repeaters.
constexpr qint16 kMaxZentorRepeaters = 3;
// The pause after each meter's viewer and after each level of removal.
constexpr int kZentorPauseMs = 200;

// Adds or refreshes the viewer-route nodes of the module's meters under its node. A node that
// fails makes the result False; the other meters are still shown.
bool ShowZentors(platform::TreeView& tree, const platform::TreeNode& moduleNode,
                 const std::shared_ptr<clsModuleFinal>& module, colErreurs& errors);
// Adds or refreshes one viewer or route-repeater node under parent, which then becomes that node.
// A key already in the tree under another parent is the same viewer reported by two routes: the
// "Zentor node conflict", and parent stays.
bool ShowZentorNode(platform::TreeView& tree, platform::TreeNode& parent, const QString& key,
                    const QString& text, const QString& tag, colErreurs& errors);
// Removes the viewer and route-repeater nodes below a node.
bool RemoveZentors(platform::TreeView& tree, const platform::TreeNode& node, colErreurs& errors);

} // namespace mdlTreeViewFonctions

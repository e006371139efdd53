#pragma once
// The network tree's events of the main window frmParameters: the click that makes a node active
// (loading a root's paths on its first click), the expansion that builds a root two levels below
// the expanded node, the label edits it refuses, the pointer position it keeps, and the drag and
// drop of nodes between roots (frmParametersTreeDrag.cpp).
//
// The drag runs on the tree's own mouse events: with the left button held, the first move arms
// it and the next one over a node starts it; while it runs, moves over the tree are its drag-over
// steps (the drag label's outline follows the pointer) and the release over the tree is its drop;
// a release outside the tree ends it without moving anything.
#include <QObject>
#include <QPointer>

class QLabel;
class colErreurs;
class frmParameters;

namespace platform {
class TreeView;
class TreeNode;
} // namespace platform

class frmParametersTree : public QObject
{
    Q_OBJECT
public:
    // The handlers of the window's tree, connected to its controls; owned by the window.
    static frmParametersTree* Attach(frmParameters* frm);
    // The window's handlers, or null before Attach.
    static frmParametersTree* Of(const frmParameters* frm);
    // The window's click on the node and end of a drop, with error 91 recorded where the window
    // has no tree handlers.
    static bool NodeClickOn(frmParameters* frm, const platform::TreeNode& node, colErreurs& errors);
    static bool EndDragnDropOn(frmParameters* frm, colErreurs& errors);

    // The tree's click: a root's paths loaded (from the database the first time) and its first
    // level shown, a module's hand-held viewers shown when they are displayed, then the node made
    // active. The list is shown when a step fails; the result says whether all went well.
    bool NodeClick(const platform::TreeNode& node, colErreurs& errors);
    // The same with a list of its own, as a click of the user or of other code.
    void treEquipements_NodeClick(const platform::TreeNode& node);
    void treEquipements_Expand(const platform::TreeNode& node);
    // Builds the expanded node's root to the node's level plus 2.
    bool TreeViewExpandNode(const platform::TreeNode& node, colErreurs& errors);

    void treEquipements_MouseDown(int button, int shift, float x, float y);
    void treEquipements_MouseMove(int button, int shift, float x, float y);
    void treEquipements_DragOver(float x, float y);
    void treEquipements_DragDrop(float x, float y);
    void treEquipements_MouseUp(int button, int shift, float x, float y);
    bool StartDragnDrop(platform::TreeView* tree, float x, float y, colErreurs& errors);
    bool EndDragnDrop(colErreurs& errors);
    bool DragDropItems(const platform::TreeNode& target, colErreurs& errors);

    // The last mouse-down or mouse-up position over the tree, in twips.
    float TreeMouseX = 0;
    float TreeMouseY = 0;
    // Whether the drag label is being dragged (its outline follows the pointer).
    bool LabelDragging() const { return m_labelDragging; }

private:
    explicit frmParametersTree(frmParameters* frm);
    void connectTree();
    void onMouseMove(int button, int shift, float x, float y);
    void onMouseUp(int button, int shift, float x, float y);
    void onNodeClick(const platform::TreeNode& node);
    void followPointer(float x, float y);
    bool insideTree(float x, float y) const;
    // A release outside the tree is a drop on the control of the window under the pointer.
    void dropOutsideTree(float x, float y);
    void showErrors(colErreurs& errors);

    QPointer<frmParameters> m_frm;
    bool m_labelDragging = false;
    // Where the pointer held the label when its drag began, from the label's top-left, in twips.
    float m_grabX = 0;
    float m_grabY = 0;
};

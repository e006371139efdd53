#pragma once
// The tree view of keyed nodes, over QTreeWidget. A node has a key unique in its tree (keys keep
// their letter case) or none, a text, a Tag, an image (a key of the tree's pictures) and a bold
// flag; children keep the order in which they were added or inserted. Positions and sizes are in
// twips (15 a pixel), relative to the tree's area inside its border. Nodes change only through
// these members.
#include "platform/VbError.h"

#include <QHash>
#include <QIcon>
#include <QPalette>
#include <QPointer>
#include <QTreeWidget>

#include <functional>
#include <memory>

namespace platform {

class DoubleClickWatch;
class TreeItem;
class TreeNode;

class TreeView : public QTreeWidget
{
    Q_OBJECT

public:
    // Where Add puts a node, relative to another: the first, last, next or previous of its
    // siblings, or its last child.
    enum Relationship { tvwFirst = 0, tvwLast = 1, tvwNext = 2, tvwPrevious = 3, tvwChild = 4 };

    explicit TreeView(QWidget* parent = nullptr);
    ~TreeView() override;

    // Adds a node: with an empty relative as the last top node, else placed by the relationship
    // to the node whose key is relative. A relationship other than 0 to 4 is error 5, a relative
    // not in the tree error 35601, a key already in the tree error 35602; nothing is added then.
    bool Add(const QString& relative, int relationship, const QString& key, const QString& text,
             TreeNode* added = nullptr, vb::Err* err = nullptr);
    // Removes the node with everything below it; a node not in the tree is error 35601.
    bool Remove(const QString& key, vb::Err* err = nullptr);
    bool Remove(const TreeNode& node, vb::Err* err = nullptr);
    void Clear();
    int Count() const { return int(m_items.size()); }

    // Null when absent.
    TreeNode Node(const QString& key) const;
    // The node of one of this tree's items (as the global state keeps the active node); null for
    // none or for an item of another tree.
    TreeNode NodeOf(const QTreeWidgetItem* item) const;
    TreeNode FirstRoot() const;
    TreeNode SelectedItem() const;
    void SetSelectedItem(const TreeNode& node);
    // The node under a point (the whole line of a node counts), or null.
    TreeNode HitTest(float x, float y) const;
    // The node drawn as drop target, or null; while one is drawn the selected node is not.
    TreeNode DropHighlight() const;
    void SetDropHighlight(const TreeNode& node);

    // Joins the node texts of a full path; "\" unless set.
    QString PathSeparator() const { return m_pathSeparator; }
    void SetPathSeparator(const QString& separator) { m_pathSeparator = separator; }
    // The indentation of each level, in twips.
    int Indentation() const;
    void SetIndentation(int twips);
    // The tree's place in its container, in twips.
    int Top() const;
    int Height() const;
    // The pointer shown over the tree: 0 default, 1 arrow, 2 cross, 3 I-beam, 4 icon, 5 size,
    // 6 to 9 the four sizing arrows, 10 up arrow, 11 hourglass, 12 no drop, 13 arrow and
    // hourglass, 14 arrow and question mark, 15 size all; any other value is error 380.
    int MousePointer() const { return m_mousePointer; }
    bool SetMousePointer(int pointer, vb::Err* err = nullptr);
    // Scrolls one line: 0 up, 1 down; any other direction is error 5.
    bool ScrollLine(int direction, vb::Err* err = nullptr);

    // Where the nodes' pictures come from: the picture under an image key.
    void SetImageLookup(std::function<QIcon(const QString&)> lookup);

signals:
    void NodeClick(const platform::TreeNode& node);
    void Expand(const platform::TreeNode& node);
    // Before the user edits a label (a click on the selected node's label, or F2); setting
    // cancel keeps the label as it is.
    void BeforeLabelEdit(bool& cancel);
    void MouseDown(int button, int shift, float x, float y);
    void MouseMove(int button, int shift, float x, float y);
    void MouseUp(int button, int shift, float x, float y);
    void DblClick();

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    friend class TreeItem;
    friend class TreeNode;
    TreeItem* itemOf(quint64 id) const { return m_items.value(id); }
    TreeItem* itemOf(const QTreeWidgetItem* item) const;
    TreeNode nodeOf(const QTreeWidgetItem* item) const;
    void forget(TreeItem* item);
    QIcon iconOf(const QString& imageKey) const;
    void showDropHighlight(TreeItem* item, bool on);

    QHash<quint64, TreeItem*> m_items;
    QHash<QString, quint64> m_keys;
    quint64 m_nextId = 1;
    quint64 m_dropHighlight = 0;
    QPalette m_normalPalette;
    QString m_pathSeparator = QStringLiteral("\\");
    int m_mousePointer = 0;
    std::function<QIcon(const QString&)> m_imageLookup;
    std::unique_ptr<DoubleClickWatch> m_doubleClick;
};

// A node of a tree, held by reference: it stays safe to keep after its node is removed, and
// then is null, reads empty and changes nothing.
class TreeNode
{
public:
    TreeNode() = default;
    bool isNull() const;
    explicit operator bool() const { return !isNull(); }
    bool operator==(const TreeNode& other) const;
    bool operator!=(const TreeNode& other) const { return !(*this == other); }

    QString Key() const;
    QString Text() const;
    void SetText(const QString& text);
    QString Tag() const;
    void SetTag(const QString& tag);
    QString Image() const;
    void SetImage(const QString& imageKey);
    bool Bold() const;
    void SetBold(bool bold);
    bool Expanded() const;
    void SetExpanded(bool expanded);

    TreeNode Parent() const;
    TreeNode Child() const; // the first child
    TreeNode Next() const;  // the next sibling
    TreeNode LastSibling() const;
    int Children() const;
    // The texts of the nodes from the top of the tree down to this one, joined by the tree's
    // path separator.
    QString FullPath() const;
    // Expands every node above it and scrolls it into view.
    void EnsureVisible();
    // The tree's item behind the node (null for a null node), as the global state keeps it.
    QTreeWidgetItem* Item() const;

private:
    friend class TreeView;
    TreeNode(const TreeView* tree, quint64 id);
    TreeItem* item() const;

    QPointer<TreeView> m_tree;
    quint64 m_id = 0;
};

} // namespace platform

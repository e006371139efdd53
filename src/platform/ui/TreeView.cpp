/*
 * Offers a tree whose nodes are addressed by key or through small TreeNode handles, on top of Qt's
 * tree widget. A handle holds the tree and a number, not the item, and looks the item up when
 * used, so it turns null once the node is deleted. Add enters the item in two registries, by
 * number and by key, and the item's destructor takes it out again through forget, whichever way it
 * is deleted. Keyboard and mouse input is mostly handled by Qt first and then comes out as
 * signals.
 */
#include "platform/ui/TreeView.h"

#include "platform/ui/Twips.h"

#include "platform/ui/VbMouse.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

#include <cmath>

namespace platform {

namespace {

using twips::kTwipsPerPixel;

int toPixels(double twips)
{
    return twips::ToPixels(qRound(twips));
}

// The pointers 0 to 15; 0 is the control's own.
constexpr Qt::CursorShape kPointers[] = {
    Qt::ArrowCursor,     Qt::ArrowCursor,   Qt::CrossCursor,     Qt::IBeamCursor,
    Qt::ArrowCursor,     Qt::SizeAllCursor, Qt::SizeBDiagCursor, Qt::SizeVerCursor,
    Qt::SizeFDiagCursor, Qt::SizeHorCursor, Qt::UpArrowCursor,   Qt::WaitCursor,
    Qt::ForbiddenCursor, Qt::BusyCursor,    Qt::WhatsThisCursor, Qt::SizeAllCursor,
};

bool fail(vb::Err* err, int number)
{
    if (err) err->raise(number);
    return false;
}

} // namespace

// A node's item: it tells its tree when it goes, however it is deleted, so that no reference to
// it outlives it.
class TreeItem : public QTreeWidgetItem
{
public:
    TreeItem(TreeView* tree, quint64 id, const QString& key, const QString& text)
        : m_tree(tree), m_id(id), m_key(key)
    {
        setText(0, text);
        // Qt opens no editor on an item without this flag.
        setFlags(flags() | Qt::ItemIsEditable);
    }
    ~TreeItem() override
    {
        // Runs before the base destructor deletes the children, so a node leaves the registries
        // ahead of its subtree.
        if (m_tree) m_tree->forget(this);
    }

    TreeView* m_tree;
    quint64 m_id;
    QString m_key;
    QString m_tag;
    QString m_image;
};

TreeView::TreeView(QWidget* parent) : QTreeWidget(parent), m_doubleClick(std::make_unique<DoubleClickWatch>())
{
    setColumnCount(1);
    setHeaderHidden(true);
    header()->setStretchLastSection(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    // Without tracking, moves with no button held would not arrive and MouseMove would miss them.
    viewport()->setMouseTracking(true);
    m_normalPalette = palette();
    connect(this, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { emit NodeClick(nodeOf(item)); });
    connect(this, &QTreeWidget::itemExpanded, this,
            [this](QTreeWidgetItem* item) { emit Expand(nodeOf(item)); });
}

// The items go while the registry they report to is still here.
TreeView::~TreeView()
{
    QTreeWidget::clear();
}

TreeItem* TreeView::itemOf(const QTreeWidgetItem* item) const
{
    // The cast holds as long as the items in the tree were made by Add; a plain QTreeWidgetItem
    // put in directly would break it.
    return item ? const_cast<TreeItem*>(static_cast<const TreeItem*>(item)) : nullptr;
}

TreeNode TreeView::nodeOf(const QTreeWidgetItem* item) const
{
    const TreeItem* node = itemOf(item);
    return node ? TreeNode(this, node->m_id) : TreeNode();
}

void TreeView::forget(TreeItem* item)
{
    // When the highlighted node goes, the selection must get its colours back; the item's own need
    // no reset, as it is being destroyed.
    if (item->m_id == m_dropHighlight) {
        m_dropHighlight = 0;
        setPalette(m_normalPalette);
    }
    m_items.remove(item->m_id);
    if (!item->m_key.isEmpty()) m_keys.remove(item->m_key);
}

bool TreeView::Add(const QString& relative, int relationship, const QString& key, const QString& text,
                   TreeNode* added, vb::Err* err)
{
    // The refusals come before the item is made, so a failed call leaves tree and registries as
    // they were.
    if (relationship < tvwFirst || relationship > tvwChild) return fail(err, vb::errInvalidCall);
    TreeItem* rel = nullptr;
    if (!relative.isEmpty()) {
        rel = itemOf(m_keys.value(relative));
        if (!rel) return fail(err, vb::errControlElementNotFound);
    }
    if (!key.isEmpty() && m_keys.contains(key)) return fail(err, vb::errKeyNotUnique);

    // Numbers are not used twice, so an old handle cannot come to mean a newer node.
    const quint64 id = m_nextId++;
    auto* item = new TreeItem(this, id, key, text);
    m_items.insert(id, item);
    if (!key.isEmpty()) m_keys.insert(key, id);

    QTreeWidgetItem* parent = rel ? rel->parent() : nullptr;
    const int siblings = parent ? parent->childCount() : topLevelItemCount();
    const int at = rel ? (parent ? parent->indexOfChild(rel) : indexOfTopLevelItem(rel)) : siblings;
    auto insert = [&](int index) {
        if (parent)
            parent->insertChild(index, item);
        else
            insertTopLevelItem(index, item);
    };
    // With the relative at index 2 of 5, tvwFirst inserts at 0, tvwNext at 3, tvwLast at 5, and
    // the final branch at 2, which pushes the relative to 3. tvwChild appends below the relative
    // instead. Without a relative the node goes last at the top level, whatever the relationship.
    if (!rel || relationship == tvwLast)
        insert(siblings);
    else if (relationship == tvwChild)
        rel->addChild(item);
    else if (relationship == tvwFirst)
        insert(0);
    else if (relationship == tvwNext)
        insert(at + 1);
    else
        insert(at);
    if (added) *added = TreeNode(this, id);
    return true;
}

bool TreeView::Remove(const QString& key, vb::Err* err)
{
    return Remove(Node(key), err);
}

bool TreeView::Remove(const TreeNode& node, vb::Err* err)
{
    // Each tree counts its own numbers, so a handle of another tree could match a wrong node here.
    TreeItem* item = node.m_tree == this ? itemOf(node.m_id) : nullptr;
    if (!item) return fail(err, vb::errControlElementNotFound);
    delete item; // with its subtree; each item leaves the registry as it goes
    return true;
}

void TreeView::Clear()
{
    QTreeWidget::clear();
}

TreeNode TreeView::Node(const QString& key) const
{
    // A key not held yields 0, which stands for no node.
    const quint64 id = key.isEmpty() ? 0 : m_keys.value(key);
    return id ? TreeNode(this, id) : TreeNode();
}

TreeNode TreeView::NodeOf(const QTreeWidgetItem* item) const
{
    return item && item->treeWidget() == this ? nodeOf(item) : TreeNode();
}

TreeNode TreeView::FirstRoot() const
{
    return nodeOf(topLevelItem(0));
}

TreeNode TreeView::SelectedItem() const
{
    // The selection is asked, not the current item, which stays set after clearSelection.
    const QList<QTreeWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? TreeNode() : nodeOf(selected.first());
}

void TreeView::SetSelectedItem(const TreeNode& node)
{
    TreeItem* item = node.m_tree == this ? itemOf(node.m_id) : nullptr;
    if (item)
        setCurrentItem(item);
    else
        clearSelection();
}

TreeNode TreeView::HitTest(float x, float y) const
{
    return nodeOf(itemAt(QPoint(toPixels(x), toPixels(y))));
}

TreeNode TreeView::DropHighlight() const
{
    return m_dropHighlight && m_items.contains(m_dropHighlight) ? TreeNode(this, m_dropHighlight)
                                                                : TreeNode();
}

// The drop target takes the selection's colours; the selection itself shows none meanwhile.
void TreeView::SetDropHighlight(const TreeNode& node)
{
    TreeItem* item = node.m_tree == this ? itemOf(node.m_id) : nullptr;
    // The old highlight goes first, so that setting the same node again ends with it shown.
    if (TreeItem* old = itemOf(m_dropHighlight)) showDropHighlight(old, false);
    m_dropHighlight = item ? item->m_id : 0;
    if (item) showDropHighlight(item, true);
    // Starting from the normal palette restores it for a null node. With a node, the highlight
    // colours become the plain base and text colours, so the selected row looks unselected.
    QPalette shown = m_normalPalette;
    if (item) {
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            shown.setColor(group, QPalette::Highlight, m_normalPalette.color(group, QPalette::Base));
            shown.setColor(group, QPalette::HighlightedText, m_normalPalette.color(group, QPalette::Text));
        }
    }
    setPalette(shown);
}

void TreeView::showDropHighlight(TreeItem* item, bool on)
{
    // Colours come from the saved palette, as the current one may have its highlight blanked out.
    // An invalid value removes the role and gives the item its default look again.
    item->setData(0, Qt::BackgroundRole,
                  on ? QVariant(m_normalPalette.brush(QPalette::Highlight)) : QVariant());
    item->setData(0, Qt::ForegroundRole,
                  on ? QVariant(m_normalPalette.brush(QPalette::HighlightedText)) : QVariant());
}

int TreeView::Indentation() const
{
    return indentation() * kTwipsPerPixel;
}

void TreeView::SetIndentation(int twips)
{
    setIndentation(toPixels(twips));
}

int TreeView::Top() const
{
    return y() * kTwipsPerPixel;
}

int TreeView::Height() const
{
    return height() * kTwipsPerPixel;
}

bool TreeView::SetMousePointer(int pointer, vb::Err* err)
{
    if (pointer < 0 || pointer >= int(std::size(kPointers))) return fail(err, vb::errInvalidPropertyValue);
    m_mousePointer = pointer;
    if (pointer == 0)
        viewport()->unsetCursor();
    else
        viewport()->setCursor(kPointers[pointer]);
    return true;
}

bool TreeView::ScrollLine(int direction, vb::Err* err)
{
    if (direction != 0 && direction != 1) return fail(err, vb::errInvalidCall);
    // Scrolling is per item, so a step moves one row; at either end the bar stays put.
    verticalScrollBar()->triggerAction(direction == 0 ? QAbstractSlider::SliderSingleStepSub
                                                      : QAbstractSlider::SliderSingleStepAdd);
    return true;
}

void TreeView::SetImageLookup(std::function<QIcon(const QString&)> lookup)
{
    m_imageLookup = std::move(lookup);
    // Items keep their image keys, so icons set before the lookup existed, or through another one,
    // are made anew.
    for (TreeItem* item : std::as_const(m_items))
        item->setIcon(0, iconOf(item->m_image));
}

QIcon TreeView::iconOf(const QString& imageKey) const
{
    return m_imageLookup && !imageKey.isEmpty() ? m_imageLookup(imageKey) : QIcon();
}

// Qt asks here for every edit, also for a press that only checks whether an editor is wanted; the
// label edit is asked for only when an editor would open now. A click on the selected label
// opens it after a pause, through a second call that comes here as well.
bool TreeView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    // AllEditTriggers marks an edit asked for directly, which passes whatever editTriggers()
    // holds; other triggers count only if switched on, as the edit key is. SelectedClicked merely
    // starts the pause, so asking there too would raise the signal twice.
    const bool opens = index.isValid() && state() != EditingState && trigger != SelectedClicked &&
                       (trigger == AllEditTriggers || (trigger & editTriggers()));
    if (opens) {
        bool cancel = false;
        // Handlers answer through the reference, so they must run during the emit.
        emit BeforeLabelEdit(cancel);
        if (cancel) return false;
    }
    return QTreeWidget::edit(index, trigger, event);
}

// A node reached by the keyboard is clicked as one under the pointer is: once per change, and
// not for a key that leaves the current node where it was.
void TreeView::keyPressEvent(QKeyEvent* event)
{
    // Kept for comparison by address; it is not dereferenced, as handling the key may have led to
    // its deletion.
    const QTreeWidgetItem* before = currentItem();
    QTreeWidget::keyPressEvent(event);
    QTreeWidgetItem* now = currentItem();
    if (now && now != before) emit NodeClick(nodeOf(now));
}

void TreeView::mousePressEvent(QMouseEvent* event)
{
    const bool second = m_doubleClick->isSecondPress(event);
    // Qt's handling comes first, so the selection has already moved when MouseDown is raised.
    QTreeWidget::mousePressEvent(event);
    if (second) return;
    const VbMouseArgs args = vbMouseArgs(event);
    emit MouseDown(args.button, args.shift, args.x, args.y);
}

// A move with a button held neither selects nor drags by itself: the program decides.
void TreeView::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() == Qt::NoButton) QTreeWidget::mouseMoveEvent(event);
    const VbMouseArgs args = vbMouseArgs(event);
    emit MouseMove(args.button, args.shift, args.x, args.y);
}

void TreeView::mouseReleaseEvent(QMouseEvent* event)
{
    // Qt reports the item click from here, so NodeClick comes before MouseUp.
    QTreeWidget::mouseReleaseEvent(event);
    const VbMouseArgs args = vbMouseArgs(event);
    emit MouseUp(args.button, args.shift, args.x, args.y);
}

void TreeView::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTreeWidget::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton) emit DblClick();
}

TreeNode::TreeNode(const TreeView* tree, quint64 id) : m_tree(const_cast<TreeView*>(tree)), m_id(id) {}

TreeItem* TreeNode::item() const
{
    return m_tree ? m_tree->itemOf(m_id) : nullptr;
}

QTreeWidgetItem* TreeNode::Item() const
{
    return item();
}

bool TreeNode::isNull() const
{
    return item() == nullptr;
}

bool TreeNode::operator==(const TreeNode& other) const
{
    // Two null handles are equal, even when they come from different trees.
    const TreeItem* mine = item();
    return mine == other.item();
}

QString TreeNode::Key() const
{
    // On a null handle the readers give empty, zero or false values and the setters do nothing.
    const TreeItem* i = item();
    return i ? i->m_key : QString();
}

QString TreeNode::Text() const
{
    const TreeItem* i = item();
    return i ? i->text(0) : QString();
}

void TreeNode::SetText(const QString& text)
{
    if (TreeItem* i = item()) i->setText(0, text);
}

QString TreeNode::Tag() const
{
    const TreeItem* i = item();
    return i ? i->m_tag : QString();
}

void TreeNode::SetTag(const QString& tag)
{
    if (TreeItem* i = item()) i->m_tag = tag;
}

QString TreeNode::Image() const
{
    const TreeItem* i = item();
    return i ? i->m_image : QString();
}

void TreeNode::SetImage(const QString& imageKey)
{
    if (TreeItem* i = item()) {
        // The key is stored so that SetImageLookup can make the icon again.
        i->m_image = imageKey;
        i->setIcon(0, m_tree->iconOf(imageKey));
    }
}

bool TreeNode::Bold() const
{
    const TreeItem* i = item();
    return i && i->font(0).bold();
}

void TreeNode::SetBold(bool bold)
{
    if (TreeItem* i = item()) {
        QFont font = i->font(0);
        font.setBold(bold);
        i->setFont(0, font);
    }
}

bool TreeNode::Expanded() const
{
    const TreeItem* i = item();
    return i && i->isExpanded();
}

void TreeNode::SetExpanded(bool expanded)
{
    if (TreeItem* i = item()) i->setExpanded(expanded);
}

TreeNode TreeNode::Parent() const
{
    const TreeItem* i = item();
    return i ? m_tree->nodeOf(i->parent()) : TreeNode();
}

TreeNode TreeNode::Child() const
{
    const TreeItem* i = item();
    return i ? m_tree->nodeOf(i->child(0)) : TreeNode();
}

TreeNode TreeNode::Next() const
{
    const TreeItem* i = item();
    if (!i) return TreeNode();
    const QTreeWidgetItem* parent = i->parent();
    // One past the last sibling is out of range and gives null: of three siblings, the one at
    // index 2 asks for 3. Top-level items have no parent and are counted by the tree.
    return m_tree->nodeOf(
        parent ? parent->child(parent->indexOfChild(const_cast<TreeItem*>(i)) + 1)
               : m_tree->topLevelItem(m_tree->indexOfTopLevelItem(const_cast<TreeItem*>(i)) + 1));
}

TreeNode TreeNode::LastSibling() const
{
    const TreeItem* i = item();
    if (!i) return TreeNode();
    const QTreeWidgetItem* parent = i->parent();
    return m_tree->nodeOf(parent ? parent->child(parent->childCount() - 1)
                                 : m_tree->topLevelItem(m_tree->topLevelItemCount() - 1));
}

int TreeNode::Children() const
{
    const TreeItem* i = item();
    return i ? i->childCount() : 0;
}

QString TreeNode::FullPath() const
{
    const TreeItem* i = item();
    if (!i) return QString();
    QStringList texts;
    // Walks up to the root and puts each text in front, so C below B below A gives A, B and C
    // joined by the separator.
    for (const QTreeWidgetItem* at = i; at; at = at->parent())
        texts.prepend(at->text(0));
    return texts.join(m_tree->PathSeparator());
}

void TreeNode::EnsureVisible()
{
    TreeItem* i = item();
    if (!i) return;
    // The ancestors are opened, not the node itself; each one that was closed raises Expand.
    for (QTreeWidgetItem* at = i->parent(); at; at = at->parent())
        at->setExpanded(true);
    m_tree->scrollToItem(i);
}

} // namespace platform

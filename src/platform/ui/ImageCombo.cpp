/*
 * Keeps a combo box's items with their keys and picture names in the model's item data, and finds
 * items by key through a lazily built hash. ItemIndex builds the hash on the first look-up; the
 * model's signals then either extend it for appended rows or mark it stale. AddItem looks its key
 * up first, so a run of keyed appends keeps one hash alive instead of scanning the items each
 * time. Positions are 1-based at the public methods and 0-based in the hash and the Qt calls.
 */
#include "platform/ui/ImageCombo.h"

#include "platform/ControlErrors.h"
#include "platform/KeyedList.h"
#include "platform/ui/ImageList.h"

#include <QIcon>
#include <QPixmap>

namespace platform {

namespace {
constexpr int kImageRole = Qt::UserRole + 1;
}

ImageCombo::ImageCombo(QWidget* parent) : QComboBox(parent)
{
    setProperty(kProperty, true);
    // Qt emits activated for a choice by the user only, so setCurrentIndex in AddItem and
    // SetSelectedItem raises no Click.
    connect(this, &QComboBox::activated, this, [this] { emit Click(); });
    watchKeys();
}

void ImageCombo::watchKeys()
{
    QAbstractItemModel* const items = model();
    m_keyModel = items;
    connect(items, &QAbstractItemModel::rowsInserted, this, &ImageCombo::keysAppended);
    connect(items, &QAbstractItemModel::rowsRemoved, this, &ImageCombo::dropKeyIndex);
    connect(items, &QAbstractItemModel::rowsMoved, this, &ImageCombo::dropKeyIndex);
    connect(items, &QAbstractItemModel::modelReset, this, &ImageCombo::dropKeyIndex);
    connect(items, &QAbstractItemModel::layoutChanged, this, &ImageCombo::dropKeyIndex);
    connect(items, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex&, const QModelIndex&, const QList<int>& roles) {
                // An empty role list means anything may have changed. Writes of the picture name
                // or the icon name their own roles, so AddItem and refreshIcon do not cost the
                // index.
                if (roles.isEmpty() || roles.contains(kKeyRole)) dropKeyIndex();
            });
}

void ImageCombo::keysAppended(const QModelIndex& parent, int first, int last)
{
    // Rows put before others move those: only rows added at the end keep the index.
    if (!m_keyIndexed || !keyIndexUsable() || parent != QModelIndex(m_keyRoot) || last != count() - 1) {
        dropKeyIndex();
        return;
    }
    for (int i = first; i <= last; ++i)
        addKey(i);
}

bool ImageCombo::keyIndexUsable() const
{
    // The hash holds for one model, root and column; setRootModelIndex or setModelColumn can
    // change what itemData reads without a model signal, so they are compared here.
    return model() == m_keyModel && QModelIndex(m_keyRoot) == rootModelIndex() &&
           m_keyColumn == modelColumn();
}

// An earlier item keeps its key.
void ImageCombo::addKey(int index) const
{
    const QString key = itemData(index, kKeyRole).toString();
    if (key.isEmpty()) return;
    const QString folded = foldKey(key);
    if (!m_keyIndex.contains(folded)) m_keyIndex.insert(folded, index);
}

void ImageCombo::setImageList(ImageList* images)
{
    // Without this, the former list would go on refreshing the icons, and setting the same list
    // twice would connect it twice.
    if (m_images) disconnect(m_images, nullptr, this, nullptr);
    m_images = images;
    if (images) connect(images, &ImageList::changed, this, &ImageCombo::refreshIcons);
    refreshIcons();
}

ImageList* ImageCombo::Images() const
{
    return m_images;
}

bool ImageCombo::AddItem(int position, const QString& key, const QString& text, const QString& image,
                         vb::Err* err)
{
    if (!key.isEmpty() && ItemIndex(key) > 0) return vb::raiseControlError(err, vb::errKeyNotUnique);
    if (position < 0 || position > count() + 1) return vb::raiseControlError(err, vb::errIndexOutOfBounds);
    // Position 2 becomes index 1; position 0 becomes the index after the last item. Position
    // count() + 1 also appends.
    const int index = position == 0 ? count() : position - 1;
    // Adding to an empty combo selects nothing, as the control does.
    const int selected = currentIndex();
    // The key goes in as the item's user data, which is stored under Qt::UserRole, the same role
    // as kKeyRole.
    insertItem(index, text, key);
    setItemData(index, image, kImageRole);
    // The selection stays on the same item: with index 1 selected, an insert at index 1 moves it
    // to 2, and an insert at index 2 leaves it.
    setCurrentIndex(selected < 0 ? -1 : (selected >= index ? selected + 1 : selected));
    // Only the new item needs its picture: refreshing every item made filling a combo quadratic.
    refreshIcon(index);
    return true;
}

int ImageCombo::ItemIndex(const QString& key) const
{
    if (key.isEmpty()) return 0;
    const QString folded = foldKey(key);
    // A model set later is not the one whose signals are followed, so a hash of it could go stale
    // unnoticed; it is scanned on each call, and the first match wins as in addKey.
    if (model() != m_keyModel) {
        for (int i = 0; i < count(); ++i)
            if (foldKey(itemData(i, kKeyRole).toString()) == folded) return i + 1;
        return 0;
    }
    if (!m_keyIndexed || !keyIndexUsable()) {
        m_keyIndex.clear();
        m_keyRoot = rootModelIndex();
        m_keyColumn = modelColumn();
        for (int i = 0; i < count(); ++i)
            addKey(i);
        m_keyIndexed = true;
    }
    // A missing key yields -1 + 1 = 0, the answer for no such item.
    return m_keyIndex.value(folded, -1) + 1;
}

QString ImageCombo::ItemKey(int position) const
{
    return position >= 1 && position <= count() ? itemData(position - 1, kKeyRole).toString() : QString();
}

QString ImageCombo::ItemText(int position) const
{
    return position >= 1 && position <= count() ? itemText(position - 1) : QString();
}

QString ImageCombo::ItemImage(int position) const
{
    return position >= 1 && position <= count() ? itemData(position - 1, kImageRole).toString() : QString();
}

bool ImageCombo::SetSelectedItem(int position, vb::Err* err)
{
    if (position < 0 || position > count()) return vb::raiseControlError(err, vb::errIndexOutOfBounds);
    setCurrentIndex(position - 1);
    return true;
}

void ImageCombo::refreshIcons()
{
    if (m_images) setIconSize(m_images->ImageSize());
    for (int i = 0; i < count(); ++i)
        refreshIcon(i);
}

void ImageCombo::refreshIcon(int index)
{
    const QString image = itemData(index, kImageRole).toString();
    const QPixmap picture = m_images && !image.isEmpty() ? m_images->Shown(image) : QPixmap();
    // An unknown picture, or no list at all, sets an empty icon, which also clears one left from
    // an earlier list.
    setItemIcon(index, picture.isNull() ? QIcon() : QIcon(picture));
}

} // namespace platform

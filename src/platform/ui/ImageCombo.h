#pragma once
// The image combo control: items numbered from 1, each with a key (unique without letter case, or
// none), a text and an optional picture of the combo's image list by key. The screen helpers of
// the windows know it by its "ImageCombo" property and read an item's key under Qt::UserRole.
// Click is raised when the user chooses an item, not when the program selects one.
#include "platform/VbError.h"

#include <QComboBox>
#include <QHash>
#include <QPersistentModelIndex>
#include <QPointer>

namespace platform {

class ImageList;

class ImageCombo : public QComboBox
{
    Q_OBJECT
public:
    static constexpr const char* kProperty = "ImageCombo";
    static constexpr int kKeyRole = Qt::UserRole;

    explicit ImageCombo(QWidget* parent = nullptr);

    void setImageList(ImageList* images);
    ImageList* Images() const;

    // Adds an item at a 1-based position (0 appends). A key already held is error 35602, a
    // position beyond the end error 35600: nothing is added.
    bool AddItem(int position, const QString& key, const QString& text, const QString& image = QString(),
                 vb::Err* err = nullptr);
    void ClearItems() { clear(); }
    int ItemCount() const { return count(); }

    // The position of the item with that key; 0 when there is none.
    int ItemIndex(const QString& key) const;
    // Empty texts for a position out of range.
    QString ItemKey(int position) const;
    QString ItemText(int position) const;
    QString ItemImage(int position) const;

    // The selected item's position, 0 when none; selecting 0 clears the selection.
    int SelectedItem() const { return currentIndex() + 1; }
    bool SetSelectedItem(int position, vb::Err* err = nullptr);
    // The selected item's key; empty when none is selected.
    QString SelectedKey() const { return ItemKey(SelectedItem()); }

signals:
    void Click();

private:
    void refreshIcons();
    void refreshIcon(int index);
    // The key index follows the items through the model's signals: items appended add their keys,
    // any other change drops it until the next look-up builds it again.
    void watchKeys();
    void keysAppended(const QModelIndex& parent, int first, int last);
    void dropKeyIndex() { m_keyIndexed = false; }
    bool keyIndexUsable() const;
    void addKey(int index) const;

    QPointer<ImageList> m_images;
    // Folded key to the 0-based index of the first item holding it, while m_keyIndexed.
    mutable QHash<QString, int> m_keyIndex;
    mutable bool m_keyIndexed = false;
    mutable QPersistentModelIndex m_keyRoot;
    mutable int m_keyColumn = 0;
    QPointer<QAbstractItemModel> m_keyModel; // the model whose signals are followed
};

} // namespace platform

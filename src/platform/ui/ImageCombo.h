#pragma once
// The image combo control: items numbered from 1, each with a key (unique without letter case, or
// none), a text and an optional picture of the combo's image list by key. The screen helpers of
// the windows know it by its "ImageCombo" property and read an item's key under Qt::UserRole.
// Click is raised when the user chooses an item, not when the program selects one.
#include "platform/VbError.h"

#include <QComboBox>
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
    ImageList* Images() const { return m_images; }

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

    QPointer<ImageList> m_images;
};

} // namespace platform

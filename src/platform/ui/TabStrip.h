#pragma once
// The tab strip control: tabs numbered from 1, each with a key (unique without letter case, or
// none), a caption and a picture of the strip's image list by key. Click is raised whenever the
// selected tab changes, by the user or by SetSelectedItem, but not while tabs are added or
// cleared, and when the user clicks the tab already selected.
#include "platform/VbError.h"

#include <QPointer>
#include <QTabBar>

namespace platform {

class ImageList;

class TabStrip : public QTabBar
{
    Q_OBJECT
public:
    explicit TabStrip(QWidget* parent = nullptr);

    // The image list (not owned); the tab pictures follow when it changes.
    void setImageList(ImageList* images);
    ImageList* Images() const;

    // Adds a tab at a 1-based position (0 appends). A key already held is error 35602, a
    // position beyond the end error 35600: nothing is added.
    bool AddTab(int position, const QString& key, const QString& caption, const QString& image = QString(),
                vb::Err* err = nullptr);
    void ClearTabs();
    int TabCount() const { return count(); }

    // 0 for a key not held.
    int TabIndex(const QString& key) const;
    // Empty texts for a position out of range.
    QString TabKey(int position) const;
    QString TabCaption(int position) const;
    QString TabImage(int position) const;

    // The selected tab's position, 0 when none.
    int SelectedItem() const { return currentIndex() + 1; }
    // Error 35600 for a position out of range; the selection is then unchanged.
    bool SetSelectedItem(int position, vb::Err* err = nullptr);

signals:
    void Click();

private:
    void refreshIcons();
    void onCurrentChanged();

    QPointer<ImageList> m_images;
    bool m_building = false;
};

} // namespace platform

/*
 * Gives a tab bar 1-based positions, keys and pictures on top of Qt's 0-based tabs. The key and
 * the image key are stored as the tab's own data, so they stay with it when other tabs are
 * inserted before it, and lookups read them back from there. Pictures are fetched again when the
 * image list changes or a tab is added. A flag held during adding and clearing keeps Qt's own
 * selection changes from raising Click.
 */
#include "platform/ui/TabStrip.h"

#include "platform/ControlErrors.h"
#include "platform/KeyedList.h"
#include "platform/ui/ImageList.h"

#include <QIcon>
#include <QPixmap>

namespace platform {

namespace {
// A tab's data: its key and its image key.
QStringList dataOf(const QTabBar* bar, int index)
{
    return bar->tabData(index).toStringList();
}
} // namespace

TabStrip::TabStrip(QWidget* parent) : QTabBar(parent)
{
    connect(this, &QTabBar::currentChanged, this, &TabStrip::onCurrentChanged);
    // A click on the selected tab changes nothing but is a click all the same; a click on another
    // tab is raised by the change of the selection that follows it.
    connect(this, &QTabBar::tabBarClicked, this, [this](int index) {
        // The bar reports a click before it moves the selection, so equality here means the tab
        // was selected already; -1 is a click beside the tabs.
        if (index >= 0 && index == currentIndex()) emit Click();
    });
}

void TabStrip::setImageList(ImageList* images)
{
    if (m_images) disconnect(m_images, nullptr, this, nullptr);
    m_images = images;
    if (images) connect(images, &ImageList::changed, this, &TabStrip::refreshIcons);
    refreshIcons();
}

ImageList* TabStrip::Images() const
{
    return m_images;
}

bool TabStrip::AddTab(int position, const QString& key, const QString& caption, const QString& image,
                      vb::Err* err)
{
    if (!key.isEmpty() && TabIndex(key) > 0) return vb::raiseControlError(err, vb::errKeyNotUnique);
    // With three tabs, 1 inserts in front, 0 and 4 both append, and 5 is refused.
    if (position < 0 || position > count() + 1) return vb::raiseControlError(err, vb::errIndexOutOfBounds);
    // Qt selects the first tab of an empty bar by itself, which would otherwise raise Click.
    m_building = true;
    const int index = insertTab(position == 0 ? count() : position - 1, caption);
    setTabData(index, QStringList{key, image});
    m_building = false;
    refreshIcons();
    return true;
}

void TabStrip::ClearTabs()
{
    m_building = true;
    while (count() > 0)
        removeTab(count() - 1);
    m_building = false;
}

int TabStrip::TabIndex(const QString& key) const
{
    // Tabs without a key store an empty one, which must not be found.
    if (key.isEmpty()) return 0;
    const QString folded = foldKey(key);
    for (int i = 0; i < count(); ++i)
        if (foldKey(dataOf(this, i).value(0)) == folded) return i + 1;
    return 0;
}

QString TabStrip::TabKey(int position) const
{
    return dataOf(this, position - 1).value(0);
}

QString TabStrip::TabCaption(int position) const
{
    return position >= 1 && position <= count() ? tabText(position - 1) : QString();
}

QString TabStrip::TabImage(int position) const
{
    return dataOf(this, position - 1).value(1);
}

bool TabStrip::SetSelectedItem(int position, vb::Err* err)
{
    if (position < 1 || position > count()) return vb::raiseControlError(err, vb::errIndexOutOfBounds);
    setCurrentIndex(position - 1);
    return true;
}

void TabStrip::refreshIcons()
{
    if (m_images) setIconSize(m_images->ImageSize());
    for (int i = 0; i < count(); ++i) {
        const QString image = dataOf(this, i).value(1);
        // A missing picture clears the icon left from an earlier list.
        const QPixmap picture = m_images && !image.isEmpty() ? m_images->Shown(image) : QPixmap();
        setTabIcon(i, picture.isNull() ? QIcon() : QIcon(picture));
    }
}

void TabStrip::onCurrentChanged()
{
    if (!m_building) emit Click();
}

} // namespace platform

/*
 * Stores pixmaps in a keyed list and hands them out either as stored or flattened onto a back
 * colour. Add, Clear and setBackColor emit changed after the list is updated, so a connected
 * control that reads it back in its slot sees the new state. Both Shown overloads look up through
 * Picture and share one compositing step.
 */
#include "platform/ui/ImageList.h"

#include "platform/ControlErrors.h"
#include "platform/ui/ColorRef.h"

#include <QPainter>
#include <QPixmap>

namespace platform {

ImageList::ImageList(QObject* parent) : QObject(parent) {}

ImageList::~ImageList() = default;

bool ImageList::Add(const QString& key, const QPixmap& picture, int before, vb::Err* err)
{
    if (m_images.Contains(key)) return vb::raiseControlError(err, vb::errKeyNotUnique);
    // With three pictures, 1 to 3 are accepted and 4 is refused; adding at the end is asked for
    // with 0.
    if (before != 0 && (before < 1 || before > Count()))
        return vb::raiseControlError(err, vb::errIndexOutOfBounds);
    // The shared pointer lets a caller of Picture keep its pixmap after Clear has emptied the
    // list.
    m_images.Add(std::make_shared<const QPixmap>(picture), key, before);
    emit changed();
    return true;
}

QStringList ImageList::Keys() const
{
    QStringList keys;
    for (int i = 1; i <= m_images.Count(); ++i)
        keys.append(m_images.KeyAt(i));
    return keys;
}

void ImageList::Clear()
{
    m_images.RemoveAll();
    emit changed();
}

std::shared_ptr<const QPixmap> ImageList::Picture(const QString& key) const
{
    if (key.isEmpty()) return nullptr;
    return m_images.Item(key).value_or(nullptr);
}

std::shared_ptr<const QPixmap> ImageList::Picture(int position) const
{
    return m_images.Item(position).value_or(nullptr);
}

QPixmap ImageList::Shown(const QString& key) const
{
    return shown(Picture(key));
}

QPixmap ImageList::Shown(int position) const
{
    return shown(Picture(position));
}

QPixmap ImageList::shown(const std::shared_ptr<const QPixmap>& picture) const
{
    if (!picture) return QPixmap();
    // Only a picture with an alpha channel can let the back colour through, so others skip the
    // compositing.
    if (!m_backColor || picture->isNull() || !picture->hasAlphaChannel()) return *picture;
    QPixmap composed(picture->size());
    composed.fill(colorref::ToQColor(*m_backColor));
    QPainter painter(&composed);
    painter.drawPixmap(0, 0, *picture);
    return composed;
}

void ImageList::setBackColor(quint32 colorRef)
{
    m_backColor = colorRef;
    emit changed();
}

QSize ImageList::ImageSize() const
{
    // A default QSize is invalid, which stands for no size set; an empty list then falls back to
    // 16 by 16.
    if (m_imageSize.isValid()) return m_imageSize;
    if (const auto first = Picture(1)) return first->size();
    return QSize(16, 16);
}

} // namespace platform

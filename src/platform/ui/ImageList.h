#pragma once
// The image list control: pictures in the order added, each under an optional text key (keys
// compared without letter case), with a back colour. Toolbars, tab strips and image combos take
// their pictures from one by key or by 1-based position; the list is not owned by them.
#include "platform/KeyedList.h"
#include "platform/VbError.h"

#include <QObject>
#include <QSize>
#include <QStringList>

#include <memory>
#include <optional>

class QPixmap;

namespace platform {

class ImageList : public QObject
{
    Q_OBJECT
public:
    explicit ImageList(QObject* parent = nullptr);
    ~ImageList() override;

    // Appends, or inserts before a 1-based position when before > 0. A key already held is
    // error 35602, a position out of range error 35600; the list is then unchanged.
    bool Add(const QString& key, const QPixmap& picture, int before = 0, vb::Err* err = nullptr);
    int Count() const { return m_images.Count(); }
    QStringList Keys() const;
    void Clear();

    // The picture as stored; null for an empty or unknown key or a position out of range.
    std::shared_ptr<const QPixmap> Picture(const QString& key) const;
    std::shared_ptr<const QPixmap> Picture(int position) const;
    // The picture as the controls show it: over the back colour when the list has one, as
    // stored otherwise; a null pixmap when there is none.
    QPixmap Shown(const QString& key) const;
    QPixmap Shown(int position) const;

    // The colour behind the pictures' transparent parts (COLORREF); none by default.
    bool HasBackColor() const { return m_backColor.has_value(); }
    quint32 BackColor() const { return m_backColor.value_or(0); }
    void setBackColor(quint32 colorRef);

    // The size the controls give the pictures: the one set, else the first picture's.
    QSize ImageSize() const;
    void setImageSize(const QSize& size) { m_imageSize = size; }

signals:
    // The pictures or the back colour changed: controls showing them redraw.
    void changed();

private:
    QPixmap shown(const std::shared_ptr<const QPixmap>& picture) const;

    KeyedList<std::shared_ptr<const QPixmap>> m_images;
    std::optional<quint32> m_backColor;
    QSize m_imageSize;
};

} // namespace platform

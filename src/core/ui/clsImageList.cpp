/*
 * Keeps pictures in a collection under text keys and returns them by key.
 */
#include "core/ui/clsImageList.h"

#include <QPixmap>

namespace {
constexpr int kKeyNotUnique = 35602;
}

bool clsImageList::Add(const QString& key, const QPixmap& picture, vb::Err* err)
{
    // A duplicate is refused before the picture is copied, so the picture already held stays.
    if (m_images.Contains(key)) {
        if (err) err->raise(kKeyNotUnique, QStringLiteral("Key is not unique in collection"));
        return false;
    }
    return m_images.Add(std::make_shared<const QPixmap>(picture), key, 0, err);
}

QStringList clsImageList::Keys() const
{
    QStringList keys;
    // The collection counts from 1, so the last index is Count itself.
    for (int i = 1; i <= m_images.Count(); ++i)
        keys.append(m_images.KeyAt(i));
    return keys;
}

std::shared_ptr<const QPixmap> clsImageList::Picture(const QString& key) const
{
    if (key.isEmpty()) return nullptr;
    return m_images.Item(key).value_or(nullptr);
}

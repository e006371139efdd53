#pragma once
// A list of pictures under text keys (keys compared without letter case), in the order added: the
// main window's button-image list, which the dialogs' buttons take their pictures from.
#include "core/mdlResources.h"
#include "platform/KeyedList.h"
#include "platform/VbError.h"

#include <QStringList>

#include <memory>

class QPixmap;

class clsImageList : public ButtonImages
{
public:
    // A key already held is error 35602 and leaves the list unchanged.
    bool Add(const QString& key, const QPixmap& picture, vb::Err* err = nullptr);
    int Count() const { return m_images.Count(); }
    QStringList Keys() const;
    void Clear() { m_images.RemoveAll(); }
    std::shared_ptr<const QPixmap> Picture(const QString& key) const override;

private:
    platform::KeyedList<std::shared_ptr<const QPixmap>> m_images;
};

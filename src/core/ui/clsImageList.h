#pragma once
// The main window's button-image list, which the dialogs' buttons take their pictures from: the
// image list control's pictures under text keys (keys compared without letter case), in the order
// added, offered to the lower folders through the ButtonImages seam.
#include "core/mdlResources.h"
#include "platform/VbError.h"
#include "platform/ui/ImageList.h"

#include <QStringList>

#include <memory>

class QPixmap;

class clsImageList : public ButtonImages
{
public:
    // A key already held is error 35602 and leaves the list unchanged.
    bool Add(const QString& key, const QPixmap& picture, vb::Err* err = nullptr)
    {
        return m_list.Add(key, picture, 0, err);
    }
    int Count() const { return m_list.Count(); }
    QStringList Keys() const { return m_list.Keys(); }
    void Clear() { m_list.Clear(); }
    std::shared_ptr<const QPixmap> Picture(const QString& key) const override { return m_list.Picture(key); }

    // The list itself, for the controls that show the button pictures.
    platform::ImageList& List() { return m_list; }
    const platform::ImageList& List() const { return m_list; }

private:
    platform::ImageList m_list;
};

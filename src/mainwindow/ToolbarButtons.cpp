/*
 * Looks up a toolbar button by key and changes its state, image or tool tip. The setters share one
 * lookup, which raises the error, so they only have to report whether a button was found.
 */
#include "mainwindow/ToolbarButtons.h"

#include "platform/ui/ImageList.h"
#include "platform/ui/Toolbar.h"

namespace toolbarbuttons {

platform::ToolbarButton* Find(platform::Toolbar* toolbar, const char* key, vb::Err& err)
{
    // A missing toolbar is told apart from a missing key: the first raises the object-not-set
    // error, the second the element-not-found error.
    if (!toolbar) {
        err.raise(vb::errObjectNotSet);
        return nullptr;
    }
    platform::ToolbarButton* button = toolbar->Button(QString::fromLatin1(key));
    if (!button) err.raise(vb::errControlElementNotFound);
    return button;
}

bool SetEnabled(platform::Toolbar* toolbar, const char* key, bool enabled, vb::Err& err)
{
    platform::ToolbarButton* button = Find(toolbar, key, err);
    if (button) button->setEnabled(enabled);
    return button != nullptr;
}

bool SetImage(platform::Toolbar* toolbar, const char* key, const QString& image, vb::Err& err)
{
    platform::ToolbarButton* button = Find(toolbar, key, err);
    if (button) button->setImage(image);
    return button != nullptr;
}

bool SetToolTip(platform::Toolbar* toolbar, const char* key, const QString& text, vb::Err& err)
{
    platform::ToolbarButton* button = Find(toolbar, key, err);
    if (button) button->setToolTipText(text);
    return button != nullptr;
}

} // namespace toolbarbuttons

/*
 * Builds a toolbar from keyed buttons, each of which owns the Qt action that stands for it in the
 * bar. The button list decides position and lifetime, while the actions carry caption, picture and
 * state to the screen, so adding a button updates both in the same order. A triggered action is
 * traced back to its button to raise ButtonClick. Buttons reach into the toolbar for its image
 * lists, and the toolbar has them rebuild their icons when a list changes.
 */
#include "platform/ui/Toolbar.h"

#include "platform/ControlErrors.h"
#include "platform/KeyedList.h"
#include "platform/ui/ImageList.h"

#include <QAction>
#include <QIcon>
#include <QPixmap>

namespace platform {

// Defined here because the header only declares it; the toolbar's destructor must be in this file
// as well, where the type is complete.
struct Toolbar::Buttons
{
    KeyedList<std::shared_ptr<ToolbarButton>> list;
};

namespace {

// Text is taken as a key even when it holds digits, so the text "2" looks up a key and the number
// 2 a position. A value that is neither text nor convertible to a number gives no picture.
QPixmap pictureOf(const ImageList* images, const QVariant& image)
{
    if (!images || !image.isValid()) return QPixmap();
    if (image.metaType().id() == QMetaType::QString) return images->Shown(image.toString());
    bool numeric = false;
    const int position = image.toInt(&numeric);
    return numeric ? images->Shown(position) : QPixmap();
}

} // namespace

ToolbarButton::ToolbarButton(Toolbar* owner, const QString& key, const QString& caption, ButtonStyle style,
                             const QVariant& image)
    : m_owner(owner), m_key(key), m_caption(caption), m_style(style), m_image(image),
      m_action(new QAction(caption, owner))
{
    m_action->setSeparator(style == ButtonStyle::tbrSeparator);
    refreshIcon();
}

ToolbarButton::~ToolbarButton()
{
    // Qt takes a deleted action out of the widgets that show it, so the button leaves the bar too.
    delete m_action;
}

int ToolbarButton::Index() const
{
    // The position is searched for on each call, as inserting other buttons shifts it.
    const auto& list = m_owner->m_buttons->list;
    for (int i = 1; i <= list.Count(); ++i)
        if (list.at(i).get() == this) return i;
    return 0;
}

void ToolbarButton::setCaption(const QString& caption)
{
    m_caption = caption;
    m_action->setText(caption);
    // One caption can change how the whole bar shows its buttons.
    m_owner->refreshButtonStyle();
}

void ToolbarButton::setStyle(ButtonStyle style)
{
    m_style = style;
    m_action->setSeparator(style == ButtonStyle::tbrSeparator);
    // A separator drops its icon; going back to a normal button restores it from m_image.
    refreshIcon();
}

void ToolbarButton::setImage(const QVariant& image)
{
    m_image = image;
    refreshIcon();
}

void ToolbarButton::setToolTipText(const QString& text)
{
    m_toolTip = text;
    m_action->setToolTip(text);
}

bool ToolbarButton::Enabled() const
{
    return m_enabled;
}

void ToolbarButton::setEnabled(bool enabled)
{
    m_enabled = enabled;
    m_action->setEnabled(enabled);
}

bool ToolbarButton::Visible() const
{
    return m_action->isVisible();
}

// A hidden action also reads as disabled in Qt; the button keeps its own flag through it.
void ToolbarButton::setVisible(bool visible)
{
    m_action->setVisible(visible);
    // A button switched off while hidden must come back switched off.
    if (visible) m_action->setEnabled(m_enabled);
}

void ToolbarButton::refreshIcon()
{
    QIcon icon;
    if (m_style != ButtonStyle::tbrSeparator) {
        const QPixmap normal = pictureOf(m_owner->m_images, m_image);
        if (!normal.isNull()) icon.addPixmap(normal, QIcon::Normal);
        // Without a picture of its own the disabled button is greyed by the style.
        const QPixmap disabled = pictureOf(m_owner->m_disabledImages, m_image);
        if (!normal.isNull() && !disabled.isNull()) icon.addPixmap(disabled, QIcon::Disabled);
    }
    m_action->setIcon(icon);
}

Toolbar::Toolbar(QWidget* parent) : QToolBar(parent), m_buttons(std::make_unique<Buttons>())
{
    setMovable(false);
    setFloatable(false);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    connect(this, &QToolBar::actionTriggered, this, &Toolbar::onTriggered);
}

Toolbar::~Toolbar()
{
    // The buttons delete their actions while the toolbar still knows them.
    ClearButtons();
}

void Toolbar::setImageList(ImageList* images)
{
    if (m_images) disconnect(m_images, nullptr, this, nullptr);
    m_images = images;
    if (images) connect(images, &ImageList::changed, this, &Toolbar::refreshIcons);
    refreshIcons();
}

ImageList* Toolbar::Images() const
{
    return m_images;
}

void Toolbar::setDisabledImageList(ImageList* images)
{
    if (m_disabledImages) disconnect(m_disabledImages, nullptr, this, nullptr);
    m_disabledImages = images;
    if (images) connect(images, &ImageList::changed, this, &Toolbar::refreshIcons);
    refreshIcons();
}

ImageList* Toolbar::DisabledImages() const
{
    return m_disabledImages;
}

ToolbarButton* Toolbar::AddButton(int before, const QString& key, const QString& caption, ButtonStyle style,
                                  const QVariant& image, vb::Err* err)
{
    auto& list = m_buttons->list;
    // Both checks come before the button is made, since its constructor already creates an action
    // on the toolbar.
    if (list.Contains(key)) {
        vb::raiseControlError(err, vb::errKeyNotUnique);
        return nullptr;
    }
    if (before != 0 && (before < 1 || before > list.Count())) {
        vb::raiseControlError(err, vb::errIndexOutOfBounds);
        return nullptr;
    }
    std::shared_ptr<ToolbarButton> button(new ToolbarButton(this, key, caption, style, image));
    // The follower is looked up before the list grows: with before = 2, position 2 afterwards
    // holds the new button itself. A null follower appends.
    QAction* next = before == 0 ? nullptr : list.at(before)->Action();
    list.Add(button, key, before);
    insertAction(next, button->Action());
    refreshButtonStyle();
    // The list keeps the ownership; the pointer is good until ClearButtons.
    return button.get();
}

void Toolbar::ClearButtons()
{
    m_buttons->list.RemoveAll();
    refreshButtonStyle();
}

int Toolbar::ButtonCount() const
{
    return m_buttons->list.Count();
}

ToolbarButton* Toolbar::Button(int position) const
{
    const auto button = m_buttons->list.Item(position);
    return button ? button->get() : nullptr;
}

ToolbarButton* Toolbar::Button(const QString& key) const
{
    const auto button = m_buttons->list.Item(key);
    return button ? button->get() : nullptr;
}

void Toolbar::refreshIcons()
{
    if (m_images) setIconSize(m_images->ImageSize());
    for (const auto& button : m_buttons->list.values())
        button->refreshIcon();
}

// The buttons show pictures only, unless one of them has a caption.
void Toolbar::refreshButtonStyle()
{
    bool captions = false;
    for (const auto& button : m_buttons->list.values())
        captions = captions || (!button->Caption().isEmpty() && button->Style() != ButtonStyle::tbrSeparator);
    setToolButtonStyle(captions ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
}

void Toolbar::onTriggered(QAction* action)
{
    // Actions on the bar that belong to no button raise nothing. The loop ends right after the
    // signal, as a handler may change the list.
    for (const auto& button : m_buttons->list.values())
        if (button->Action() == action) {
            emit ButtonClick(button.get());
            return;
        }
}

} // namespace platform

#pragma once
// The toolbar control: keyed buttons that show pictures of the toolbar's image list, a disabled
// button showing the picture under the same key in a second image list. Buttons are found by key
// (without letter case; separators have no key) or by 1-based position. A hidden button takes no
// place. A click on an enabled button raises ButtonClick with that button.
#include "platform/VbError.h"

#include <QPointer>
#include <QToolBar>
#include <QVariant>

#include <memory>

class QAction;

namespace platform {

class ImageList;
class Toolbar;

// The button styles the program uses, with the run time's values.
enum class ButtonStyle { tbrDefault = 0, tbrSeparator = 3 };

class ToolbarButton
{
public:
    ~ToolbarButton();
    ToolbarButton(const ToolbarButton&) = delete;
    ToolbarButton& operator=(const ToolbarButton&) = delete;

    QString Key() const { return m_key; }
    int Index() const; // 1-based position in the toolbar
    QString Caption() const { return m_caption; }
    void setCaption(const QString& caption);
    ButtonStyle Style() const { return m_style; }
    void setStyle(ButtonStyle style);
    // A key (text) or a 1-based position (number) in the toolbar's image list; Empty for none.
    QVariant Image() const { return m_image; }
    void setImage(const QVariant& image);
    QString ToolTipText() const { return m_toolTip; }
    void setToolTipText(const QString& text);
    bool Enabled() const;
    void setEnabled(bool enabled);
    bool Visible() const;
    void setVisible(bool visible);

    // The Qt action behind the button (its widget is the toolbar's widgetForAction).
    QAction* Action() const { return m_action; }

private:
    friend class Toolbar;
    ToolbarButton(Toolbar* owner, const QString& key, const QString& caption, ButtonStyle style,
                  const QVariant& image);
    void refreshIcon();

    Toolbar* m_owner;
    QString m_key;
    QString m_caption;
    ButtonStyle m_style;
    QVariant m_image;
    QString m_toolTip;
    bool m_enabled = true;
    QAction* m_action;
};

class Toolbar : public QToolBar
{
    Q_OBJECT
public:
    explicit Toolbar(QWidget* parent = nullptr);
    ~Toolbar() override;

    // The image lists (not owned); the button pictures follow when either changes.
    void setImageList(ImageList* images);
    ImageList* Images() const;
    void setDisabledImageList(ImageList* images);
    ImageList* DisabledImages() const;

    // Adds a button, appended or before a 1-based position when before > 0, enabled and visible.
    // A key already held is error 35602, a position out of range error 35600: nothing is added.
    ToolbarButton* AddButton(int before, const QString& key, const QString& caption = QString(),
                             ButtonStyle style = ButtonStyle::tbrDefault, const QVariant& image = QVariant(),
                             vb::Err* err = nullptr);
    void ClearButtons();
    int ButtonCount() const;
    // Null for a position out of range or a key not held.
    ToolbarButton* Button(int position) const;
    ToolbarButton* Button(const QString& key) const;

signals:
    void ButtonClick(platform::ToolbarButton* button);

private:
    friend class ToolbarButton;
    void refreshIcons();
    void refreshButtonStyle();
    void onTriggered(QAction* action);

    struct Buttons;
    std::unique_ptr<Buttons> m_buttons;
    QPointer<ImageList> m_images;
    QPointer<ImageList> m_disabledImages;
};

} // namespace platform

#pragma once
// The toggle indicator: a switch that shows an on or off state with the caption of that state
// beside it, and a tool tip. The program sets the state; it does not change it by itself. A
// press and a release report the toggle's element index in its control array with the mouse
// arguments of the original platform (button, shift, position in twips).
#include <QWidget>

namespace platform {

class Toggle : public QWidget
{
    Q_OBJECT
public:
    explicit Toggle(QWidget* parent = nullptr);

    bool Value() const { return m_value; }
    void SetValue(bool value);

    QString OffCaption() const { return m_offCaption; }
    void SetOffCaption(const QString& caption);
    QString OnCaption() const { return m_onCaption; }
    void SetOnCaption(const QString& caption);
    // The caption of the state shown.
    QString Caption() const { return m_value ? m_onCaption : m_offCaption; }

    QString ToolTipText() const { return toolTip(); }
    void SetToolTipText(const QString& text) { setToolTip(text); }

    // The element index in a control array (its "Index" property); 0 for a toggle on its own.
    int Index() const;
    void SetIndex(int index);

    QSize sizeHint() const override;

signals:
    void MouseDown(int index, int button, int shift, float x, float y);
    void MouseUp(int index, int button, int shift, float x, float y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_value = false;
    QString m_offCaption;
    QString m_onCaption;
};

} // namespace platform

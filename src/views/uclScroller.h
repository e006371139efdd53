#pragma once
// A vertically scrolling container: the controls placed inside it move up and down together with
// the scroll bar along its right edge (their Top changes; nothing is clipped from a larger
// surface), and the host hears of the scrolling once the bar has rested for 500 ms, so that it
// can load or unload heavy contained controls only when the user stopped scrolling.
//
// Lengths are twips in the container's inner coordinates. The scroll bar's range is always 0 to
// 32767; the distance the contents can move is set by ScrollMax or, without it, worked out from
// the contained controls. It is the data-management panels' DMScroller.
#include "grids/DataManagementViews.h"

#include <QHash>
#include <QWidget>

class QScrollBar;

namespace platform {
class VbTimer;
}

class uclScroller : public QWidget, public DMScroller
{
    Q_OBJECT
public:
    explicit uclScroller(QWidget* parent = nullptr);
    ~uclScroller() override;

    // The bar along the right edge over the whole inner height, then the scroll range anew (the
    // position back at the top).
    void Refresh() override;
    // The usable inner width (the bar's left) and the inner height.
    double ScaleWidth() const override;
    double ScaleHeight() const override;
    // Kept only until the next range computation, which sets its own count.
    void setScrollStepsNr(qint16 steps) { m_steps = steps; }
    // The total height of the contents; takes effect at the next range computation.
    void setScrollMax(qint32 height) override;
    // How far the contents were moved: 0 at the top, negative after scrolling down.
    double TopPosition() const override { return m_topPosition; }
    QWidget* Widget() const override { return const_cast<uclScroller*>(this); }

    // The controls the container moves (every child widget but the bar).
    QList<QWidget*> ContainedControls() const;
    // The twips a contained control's top is at, to the fraction the scrolling left it.
    double ContainedTop(const QWidget* control) const;

    QScrollBar* vscScroller() const { return m_bar; }
    platform::VbTimer* tmrScroll() const { return m_tmrScroll; }
    // The distance the contents can move, as the last range computation set it.
    qint32 ScrollRange() const { return m_range; }
    qint32 StepCount() const { return m_steps; }
    double TwipsPerUnit() const { return m_twipsPerUnit; }

signals:
    // The bar rested for 500 ms after a change.
    void Scroll();
    // The container was resized and laid itself out again.
    void Resize();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void UpdateScrollRange();
    void SetScrollRange(qint32 distance);
    void ApplyScroll();
    void tmrScroll_Timer();
    double originOf(const QWidget* control) const;
    void place(QWidget* control, double origin);

    QScrollBar* m_bar = nullptr;
    platform::VbTimer* m_tmrScroll = nullptr;
    qint32 m_range = 0;
    qint32 m_steps = 10;
    qint32 m_lastValue = 0;
    qint32 m_requested = 0;
    bool m_resetting = false;
    double m_twipsPerUnit = 1.0;
    double m_topPosition = 0;
};

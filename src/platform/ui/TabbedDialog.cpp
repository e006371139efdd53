/*
 * Wraps a tab widget so that bad tab numbers are reported as errors, and turns its selection
 * changes into Click with the tab left behind.
 */
#include "platform/ui/TabbedDialog.h"

#include "platform/ControlErrors.h"

namespace platform {

TabbedDialog::TabbedDialog(QWidget* parent) : QTabWidget(parent)
{
    // Qt hands over the new index alone, so m_selected keeps the last one. Going from tab 0 to 2
    // raises Click(0); the first page added moves it from -1 to 0 and raises nothing.
    connect(this, &QTabWidget::currentChanged, this, [this](int index) {
        const int previous = m_selected;
        m_selected = index;
        if (previous >= 0 && index >= 0 && previous != index) emit Click(previous);
    });
}

bool TabbedDialog::SetTab(int tab, vb::Err* err)
{
    if (tab < 0 || tab >= count() || !isTabEnabled(tab))
        return vb::raiseControlError(err, vb::errInvalidPropertyValue);
    setCurrentIndex(tab);
    return true;
}

bool TabbedDialog::TabEnabled(int tab) const
{
    return tab >= 0 && tab < count() && isTabEnabled(tab);
}

bool TabbedDialog::SetTabEnabled(int tab, bool enabled, vb::Err* err)
{
    if (tab < 0 || tab >= count()) return vb::raiseControlError(err, vb::errInvalidPropertyValue);
    setTabEnabled(tab, enabled);
    return true;
}

bool TabbedDialog::SetTabCaption(int tab, const QString& caption, vb::Err* err)
{
    if (tab < 0 || tab >= count()) return vb::raiseControlError(err, vb::errInvalidPropertyValue);
    setTabText(tab, caption);
    return true;
}

} // namespace platform

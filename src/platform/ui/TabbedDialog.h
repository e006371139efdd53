#pragma once
// The tabbed dialog control: pages numbered from 0, each with a caption, that can be switched off
// (shown greyed) so that neither a click nor the keyboard selects them. Click is raised with the
// previously selected tab whenever the selected tab changes.
#include "platform/VbError.h"

#include <QTabWidget>

namespace platform {

class TabbedDialog : public QTabWidget
{
    Q_OBJECT
public:
    explicit TabbedDialog(QWidget* parent = nullptr);

    int Tabs() const { return count(); }
    // The selected tab; -1 when there is none.
    int Tab() const { return currentIndex(); }
    // Error 380 for a tab out of range or switched off; the selection is then unchanged.
    bool SetTab(int tab, vb::Err* err = nullptr);

    // Error 380 for a tab out of range. Switching off the selected tab moves the selection to
    // the next tab that is on.
    bool TabEnabled(int tab) const;
    bool SetTabEnabled(int tab, bool enabled, vb::Err* err = nullptr);
    QString TabCaption(int tab) const { return tabText(tab); }
    bool SetTabCaption(int tab, const QString& caption, vb::Err* err = nullptr);

signals:
    void Click(int previousTab);

private:
    int m_selected = -1;
};

} // namespace platform

#pragma once
// The main window's side of the active node: the look of the nodes of treEquipements and the
// network toolbar's button states, as the global state asks for them when the active node
// changes. src/app installs one at start-up.
#include "model/NetworkTreeDisplay.h"

#include <QPointer>

class frmParameters;

class NetworkTreeDisplayMainWindow final : public NetworkTreeDisplay
{
public:
    explicit NetworkTreeDisplayMainWindow(frmParameters* frm);

    QString KeyOf(QTreeWidgetItem* node) override;
    QTreeWidgetItem* ItemOf(const QString& key) override;
    void SetNodeBold(QTreeWidgetItem* node, bool bold) override;
    void EnsureNodeVisible(QTreeWidgetItem* node) override;
    void SelectNode(QTreeWidgetItem* node) override;
    bool InitBtnModeNetworkState(colErreurs& errors) override;

private:
    QPointer<frmParameters> m_frm;
};

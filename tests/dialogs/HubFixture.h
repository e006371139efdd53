#pragma once
// The hub panel's tests: the concentrator panel's world (PanelFixture.h) with the hub list shown,
// and a few hubs more in the database than the demo field's, each where a test needs one:
//   - the demo's root hub (no path ends at it, its paths hold its end modules and the relay hub);
//   - a free relay hub, in no path, directly under "Unassigned" in the tree;
//   - a relay hub inside a path of Gateway North, and a root hub at the end of another of them;
//   - a spare root hub, in no path and heading none.
// Helpers act as the user: choose the filter, select rows of the hub grid, click the hub toolbar's
// buttons and the tree's nodes, and drive the hub property window.
#include "PanelFixture.h"

#include "dialogs/frmNodarra.h"
#include "dialogs/frmParametersNodarras.h"
#include "model/clsNodarraDB.h"

namespace dialogstest {

const QString kRootHub = QStringLiteral("001C3B000201");
const QString kRelayHub = QStringLiteral("00553B000202");
const QString kFreeHub = QStringLiteral("00553B000210");
const QString kNorthRelayHub = QStringLiteral("00553B000211");
const QString kNorthRootHub = QStringLiteral("001C3B000212");
const QString kSpareRootHub = QStringLiteral("001C3B000213");
const QString kNoConcentrator = QStringLiteral("NO_CONCENTRATOR");
const QString kAllConcentrators = QStringLiteral("ALL_CONCENTRATORS");

class HubTest : public PanelTest
{
protected:
    void SetUp() override;

    // The loaded record of the hub with that address (a root or a relay), or nothing.
    static std::shared_ptr<clsNodarraDB> Hub(const QString& address);
    qint32 IdOf(const QString& address);
    // The key of the filter item of a concentrator or root hub.
    QString KeyOf(const QString& address);

    // The addresses the hub grid lists, top row first.
    QStringList ListedHubs();
    void ClickHub(const QString& address);
    void SelectHubs(const QStringList& addresses);
    bool HubSelected(const QString& address);
    bool ClickHubButton(const char* key);
    bool HubButtonEnabled(const char* key) const;
    // The user chooses the filter item of that key.
    void ChooseFilter(const QString& key);
    QString FilterKey() const;
    // The filter items' keys, in order.
    QStringList FilterKeys() const;
    // A click on the tree node of the device with that id (0: "Unassigned"), which builds its
    // first level.
    void ClickNode(qint32 id);
    // The splitter at the settings' first position, the tree as wide as a user has it.
    void PlaceTree();
    // A click on that node where the tree draws it.
    void ClickTreeNode(const platform::TreeNode& node);
    bool HasNode(const QString& address);

    // Drives the next hub property window opened: driver runs while it is shown.
    void WhenHubWindow(std::function<void(frmNodarra&)> driver);
    // Through the window's radio address editor, as the user types the address.
    static void EnterAddress(frmNodarra& window, const QString& address);

    // What the error window showed, one record a line, for failure messages.
    std::string Shown() const;

    qint32 StoredCount(const QString& sql, const QString& address);

    frmParametersNodarras& hubs() { return *frmParametersNodarras::Attach(frm.get()); }
};

} // namespace dialogstest

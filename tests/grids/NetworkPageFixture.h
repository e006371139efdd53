#pragma once
// The network page's grids on a stored network: a copy of the delivered database holding the
// network below, loaded as the start-up loads it, the main window's stand-in with its grids laid
// out from the descriptors, the device-type combo with its three choices, and the real tree of
// each root built from its paths.
//
// "Gateway" (G): path A through R1, R2 to M1 (meters on A and C), path B through R1, R3 to M2,
// path C through R1 to M3 (no town, site or family), path D straight to M0, path E through R1 to
// hub HA, path F through R1 and HA to hub HB; the paths' levels and dates are set (path B's end
// has no date). "Long route": path G through L1 to L5 to M4, path H through L1 to L4 to hub HE.
// "Spare gateway" has no path, "Hubs only" two paths ending at hubs HC and HD, the PC modem none.
#include "GridsFixture.h"
#include "NetworkFixture.h"

#include "grids/mdlScreenFunctionsTreeSelection.h"
#include "platform/ui/TreeView.h"

#include <memory>

class clsConcentrateur;

namespace gridtest {

// The decimal address display for the lifetime of this object.
struct DecimalAddresses
{
    DecimalAddresses();
    ~DecimalAddresses();
};

class NetworkPageTest : public dbtest::NetworkTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The stored network into fresh collections, the grid descriptors and layout, each root's
    // paths and its tree.
    void Load();

    platform::FlexGrid* grid(const char* name) const { return m_host->grid(name); }
    HostWindow& host() { return *m_host; }
    mdlScreenFunctions::NetworkPageGrids page() const;
    std::shared_ptr<clsConcentrateur> Concentrator(qint32 id) const;
    std::shared_ptr<colCheminReseaux> PathsOf(qint32 id) const;
    // The tree node of a device (the first root when the id is a root's).
    platform::TreeNode Node(qint32 id) const;
    // The device of a node as the tree resolves it.
    ObjectRef DeviceOf(qint32 id) const;
    // A hand-held viewer node under the module's node, and its viewer.
    platform::TreeNode AddViewerNode(qint32 module, const QString& address);
    // The combo on "End-points", "Repeaters" or "Nodarras" (any other text is added to it).
    void ChooseType(const QString& text);

    void SetStatus(qint32 id, const QVariant& status);
    void SetTown(qint32 id, const QVariant& town);
    void SetPathLevel(qint32 path, double rssi, const QVariant& date);
    void SetHopLevel(qint32 path, qint32 device, double rssi, const QVariant& date);

    // The texts of a column by its name over the data rows.
    QStringList Column(platform::FlexGrid* grid, const char* name) const;
    QString Cell(platform::FlexGrid* grid, int row, const char* name) const;
    int ColumnOf(platform::FlexGrid* grid, const char* name) const;
    // The text colour of a cell.
    quint32 ForeColour(platform::FlexGrid* grid, int row, const char* name) const;

    qint32 gateway = 0, spare = 0, hubsOnly = 0, modem = 0, longRoute = 0;
    qint32 r1 = 0, r2 = 0, r3 = 0;
    qint32 l[5] = {};
    qint32 m0 = 0, m1 = 0, m2 = 0, m3 = 0, m4 = 0;
    qint32 ha = 0, hb = 0, hc = 0, hd = 0, he = 0;
    qint32 pA = 0, pB = 0, pC = 0, pD = 0, pE = 0, pF = 0, pG = 0, pH = 0;

private:
    std::unique_ptr<HostWindow> m_host;
    std::unique_ptr<platform::TreeView> m_tree;

protected:
    platform::TreeView& tree() { return *m_tree; }
};

} // namespace gridtest

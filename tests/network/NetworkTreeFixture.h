#pragma once
// The network tree's tests: a copy of the delivered database holding one small network, loaded
// as the start-up loads it, and a tree view with plain pictures under the tree's image keys.
//
// The network: the "Gateway" concentrator with paths of 0 to 3 hops through the repeaters R1, R2
// and R3 (R3 in maintenance), a path through R1 ending at the hub H (whose own paths lead through
// R4 to HM1 and straight to HM2), and a path through R1 to the end module VM whose meters report
// hand-held viewers; beside it the PC radio modem, a box concentrator, a concentrator in
// maintenance, an end module and a repeater on no path.
#include "NetworkFixture.h"

#include "platform/ui/TreeView.h"
#include "support/FakeNetworkTreeDisplay.h"

#include <QIcon>
#include <QString>

#include <functional>
#include <memory>

class clsConcentrateur;
class clsNodarraDB;

namespace treetest {

// The tree's pictures as a test draws them: a coloured square with the key's first letter.
std::function<QIcon(const QString&)> PlainTreeImages();

// The nodes below a node (or every root for a null node), one line each: two blanks a level, the
// text, then the Tag and the image.
QString Outline(const platform::TreeView& tree, const platform::TreeNode& node = platform::TreeNode());

class NetworkTreeTest : public dbtest::NetworkTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The start-up's loading of the stored network into fresh collections.
    void LoadNetwork();

    std::shared_ptr<clsConcentrateur> Concentrator(qint32 id) const;
    std::shared_ptr<clsNodarraDB> RootHub(qint32 id) const;
    // The root's paths loaded and its node built to the depth; the builder's result.
    bool BuildConcentrator(qint32 id, qint16 depth, colErreurs& errors);
    bool BuildConcentrator(qint32 id, qint16 depth);

    platform::TreeNode Node(qint32 id) const;
    QString Key(qint32 id) const;
    // A meter's hand-held viewer route.
    void SetViewerRoute(qint32 module, const QString& index, qint16 repeaters, const QStringList& route);
    void SetStatus(qint32 id, qint32 status);

    // The network's ids.
    qint32 gateway = 0, modem = 0, box = 0, oldGateway = 0;
    qint32 r1 = 0, r2 = 0, r3 = 0, r4 = 0, freeRepeater = 0;
    qint32 m0 = 0, m1 = 0, m2 = 0, m3 = 0, vm = 0, hm1 = 0, hm2 = 0, freeModule = 0;
    qint32 hub = 0;
    // The paths of the gateway: no hop, [R1], [R1, R2], [R1, R2, R3], [R1] to H, [R1] to VM.
    qint32 p0 = 0, p1 = 0, p2 = 0, p3 = 0, pHub = 0, pViewers = 0;

    std::unique_ptr<platform::TreeView> tree;
    std::unique_ptr<testsupport::FakeNetworkTreeDisplay> treeDisplay;
};

} // namespace treetest

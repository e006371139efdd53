#pragma once
// What the parts of frmParametersNetworkToolbar share: the active node, the devices that nodes and
// marked rows stand for.
#include "mainwindow/MainWindowOperations.h"
#include "model/clsObject.h"
#include "model/mdlCollectionsFunctions.h"

#include <QList>

class colErreurs;
class frmParameters;

namespace platform {
class FlexGrid;
class TreeNode;
} // namespace platform

namespace networktoolbar {

// The kinds of the selection readers.
constexpr qint32 kKindEndModule = 2;
constexpr qint32 kKindRepeater = 3;
constexpr qint32 kKindRelayHub = 4;

// The network tree's active node; null when none is active.
platform::TreeNode ActiveNodeOf(const frmParameters* frm);

// The collection's item under the key; nothing when it holds none.
template <typename Collection>
std::shared_ptr<typename Collection::Ptr::element_type> ItemOf(const std::shared_ptr<Collection>& collection,
                                                               const QString& key)
{
    return mdlCollectionsFunctions::ExistsInCollection(collection.get(), key) ? collection->Item(key)
                                                                              : nullptr;
}

// The device a node stands for, by its Tag and key: a repeater, an end module, a root or relay
// hub, and with withConcentrator a concentrator; nothing for any other node.
ObjectRef DeviceOfNode(const platform::TreeNode& node, bool withConcentrator);

// The devices of one kind in the grid's marked rows; none when no marked row yields one.
bool ReadMarked(platform::FlexGrid* grid, qint32 kind, QList<ObjectRef>& devices, colErreurs& errors);
// The devices of a selection, in its order; none for nothing.
QList<ObjectRef> DevicesOf(const SelectedDevices& selection);

} // namespace networktoolbar

#pragma once
// The hops of a path, in level order, keyed by their device's id (a device is at most once in a path).
#include "model/KeyedCollection.h"
#include "model/clsCheminRepeteur.h"

class ColCheminRepeteurs : public KeyedCollection<clsCheminRepeteur>
{
public:
    // A second hop with the same device is error 457 for the caller.
    bool Insert(const Ptr& hop, vb::Err* err = nullptr);
    Ptr Add(qint16 level, const QString& updateDate, bool updated, float rssi, const ObjectRef& device,
            vb::Err* err = nullptr);
    // The hop whose device has that id; the last match wins.
    Ptr GetCheminRepeteurByIdEquipement(qint32 id) const;
    // Drops each hop's device reference, then the hop.
    void RemoveAll();
};

#pragma once
// What the model needs of the database to build a repeater path text: the hops of the stored
// path that leads to a device (nothing when it is on no stored path).
#include "model/clsObject.h"
#include "platform/Seam.h"

class ColCheminRepeteurs;

class CheminRepeteursSource
{
public:
    virtual ~CheminRepeteursSource();
    virtual std::shared_ptr<ColCheminRepeteurs> getCheminRepeteurs(const ObjectRef& device) = 0;
    // Whether some stored path holds the device, told without reading the path: what
    // getCheminRepeteurs would refuse for being on none. Unknown when the source cannot tell
    // cheaply; the caller then reads the path.
    enum class OnPath { Yes, No, Unknown };
    virtual OnPath IsOnStoredPath(const ObjectRef&) { return OnPath::Unknown; }
    // Between the two, a build asks for the paths of many end modules in a row and changes no
    // stored path: the source may read every path at once. Calls do not nest.
    virtual void BeginBatch() {}
    virtual void EndBatch() {}
};
using CheminRepeteursSeam = platform::Seam<CheminRepeteursSource>;

// The installed source's batch for the object's lifetime.
class CheminRepeteursBatch
{
public:
    CheminRepeteursBatch() : m_source(CheminRepeteursSeam::get())
    {
        if (m_source) m_source->BeginBatch();
    }
    ~CheminRepeteursBatch()
    {
        if (m_source) m_source->EndBatch();
    }
    CheminRepeteursBatch(const CheminRepeteursBatch&) = delete;
    CheminRepeteursBatch& operator=(const CheminRepeteursBatch&) = delete;

private:
    CheminRepeteursSource* m_source;
};

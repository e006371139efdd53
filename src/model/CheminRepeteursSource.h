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
};
using CheminRepeteursSeam = platform::Seam<CheminRepeteursSource>;

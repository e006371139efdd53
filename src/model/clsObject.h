#pragma once
// The root of every record an untyped reference may hold (a path's end equipment, a hop's
// device, a module's parent): concentrators, repeaters, end modules and hubs.
#include <memory>

class clsObject : public std::enable_shared_from_this<clsObject>
{
public:
    virtual ~clsObject() = default;
};
using ObjectRef = std::shared_ptr<clsObject>;

#pragma once
// An object of the main program (a family driver or the PC radio modem) as the server holds it: a
// reference it calls operations on by name, as late binding does. The objects stay in the main
// program; the server only sends the calls there.
#include "platform/VbError.h"

#include <QString>
#include <QVariant>

namespace PollHost {

class DriverObject
{
public:
    virtual ~DriverObject();
    // Calls the operation with the arguments, every one by reference: the arguments come back as
    // the operation left them. False with the run-time error (438 for an operation the object
    // lacks) when the call fails.
    virtual bool Invoke(const QString& operation, QVariantList& arguments, QVariant& result,
                        vb::Err& err) = 0;
};

} // namespace PollHost

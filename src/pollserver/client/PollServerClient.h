#pragma once
// The main program's way to the polling server: factories created over the server's local socket,
// the server started from its class entry when none listens. src/app installs it at start-up.
#include "radio/clsObjectFactory.h"

namespace pollclient {

class PollServerCreator : public ObjectFactoryCreator
{
public:
    // Error 429 when the class entry is missing, names no executable that exists, or the server
    // does not make the factory.
    std::shared_ptr<clsObjectFactory> CreateObjectFactory(vb::Err* err) override;
    bool RefusedForAnotherRun() const override { return m_otherRun; }

private:
    bool m_otherRun = false;
};

// The executable the class entry names; empty when the server is not registered.
QString RegisteredServer();

// Makes the polling server's creator the program's (ObjectFactoryCreatorSeam); gives the creator.
ObjectFactoryCreator* Install();

} // namespace pollclient

#pragma once
// Stands in for the polling server's factories: a creator installed for its own lifetime that
// makes fake factories (or fails with 429), each keeping its registry as the server does (the
// first registration of an address wins, an empty address is a new module each time) and
// recording its passes. Tests raise the events themselves.
#include "InstalledSeam.h"

#include "radio/clsObjectFactory.h"

#include <QList>
#include <QStringList>

#include <memory>

namespace testsupport {

class FakeObjectFactory : public clsObjectFactory
{
public:
    std::shared_ptr<clsPoll> SetModule(asyncModuleType moduleType, const QString& strAddressRadio,
                                       const QString& strCheminRepeteurs, const QString& strCommandFrame,
                                       vb::Err* err) override
    {
        if (failSetModule || failingAddresses.contains(strAddressRadio)) {
            if (err) *err = vb::makeErr(vb::errObjectNotSet);
            return nullptr;
        }
        for (const auto& poll : modules)
            if (!strAddressRadio.isEmpty() && poll->AddressRadio() == strAddressRadio) return poll;
        modules.append(
            std::make_shared<clsPoll>(moduleType, strAddressRadio, strCheminRepeteurs, strCommandFrame));
        return modules.last();
    }
    void StartPoll(Lorvane::FamilyDriver* objLorvane, Lorvane::Modari* objModari) override
    {
        passes.append({objLorvane, objModari});
    }
    // True while polling is set, or for the next pollingLooks looks.
    bool Polling() const override
    {
        if (pollingLooks > 0) {
            --pollingLooks;
            return true;
        }
        return polling;
    }
    void setStopPolling(bool stop) override { stopPolling = stop; }
    bool IsLost() const override { return lost; }
    bool Answering() const override { return answering; }
    bool AnsweredInPass(const clsPoll& poll) const override
    {
        for (const auto& module : answered)
            if (module.get() == &poll) return true;
        return false;
    }
    // The pass that polling stood for ends, as the client side tells it.
    void EndPass()
    {
        polling = false;
        NotifyPassEnded();
    }
    // The server gone in a pass, as the client side tells it.
    void LoseInAPass()
    {
        lost = true;
        NotifyPassLost();
    }

    struct Pass
    {
        Lorvane::FamilyDriver* driver;
        Lorvane::Modari* modem;
    };
    QList<std::shared_ptr<clsPoll>> modules;
    QList<Pass> passes;
    QList<std::shared_ptr<clsPoll>> answered; // the modules whose answer the pass delivered
    bool polling = false;
    mutable int pollingLooks = 0;
    bool stopPolling = false;
    bool lost = false;
    bool answering = true;
    bool failSetModule = false;
    QStringList failingAddresses; // registrations refused for these addresses only
};

class FakeObjectFactoryCreator : public ObjectFactoryCreator
{
public:
    FakeObjectFactoryCreator() = default;
    FakeObjectFactoryCreator(const FakeObjectFactoryCreator&) = delete;
    FakeObjectFactoryCreator& operator=(const FakeObjectFactoryCreator&) = delete;

    std::shared_ptr<clsObjectFactory> CreateObjectFactory(vb::Err* err) override
    {
        if (failCreation) {
            if (err) *err = vb::makeErr(vb::errCannotCreateObject);
            return nullptr;
        }
        created.append(std::make_shared<FakeObjectFactory>());
        created.last()->failingAddresses = failingAddresses;
        return created.last();
    }

    QList<std::shared_ptr<FakeObjectFactory>> created;
    bool failCreation = false;
    // Given to every factory made from now on.
    QStringList failingAddresses;

private:
    InstalledSeam<ObjectFactoryCreator> m_installed{this};
};

} // namespace testsupport

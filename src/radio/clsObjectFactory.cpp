/*
 * Counts the passes that ended or were lost and passes the news to the one handler set for each
 * case; the free functions reach the installed creator through its seam.
 */
#include "radio/clsObjectFactory.h"

clsObjectFactory::~clsObjectFactory() = default;
ObjectFactoryCreator::~ObjectFactoryCreator() = default;

void clsObjectFactory::NotifyPassLost()
{
    // Counted before the handler runs, so a handler that reads PassesOver already finds this pass
    // included.
    ++m_passesOver;
    // a copy: the handler may replace this one
    const std::function<void()> handler = m_passLost;
    if (handler) handler();
}

void clsObjectFactory::NotifyPassEnded()
{
    ++m_passesOver;
    const std::function<void()> handler = m_passEnded;
    if (handler) handler();
}

std::shared_ptr<clsObjectFactory> CreateObjectFactory(vb::Err* err)
{
    if (ObjectFactoryCreator* creator = ObjectFactoryCreatorSeam::get())
        return creator->CreateObjectFactory(err);
    // A caller that gives no err learns of the failure only from the null result.
    if (err) *err = vb::makeErr(vb::errCannotCreateObject, QStringLiteral("No polling server is installed"));
    return nullptr;
}

bool CreationRefusedForAnotherRun()
{
    const ObjectFactoryCreator* creator = ObjectFactoryCreatorSeam::get();
    return creator && creator->RefusedForAnotherRun();
}

#include "radio/clsObjectFactory.h"

clsObjectFactory::~clsObjectFactory() = default;
ObjectFactoryCreator::~ObjectFactoryCreator() = default;

std::shared_ptr<clsObjectFactory> CreateObjectFactory(vb::Err* err)
{
    if (ObjectFactoryCreator* creator = ObjectFactoryCreatorSeam::get())
        return creator->CreateObjectFactory(err);
    if (err) *err = vb::makeErr(vb::errCannotCreateObject, QStringLiteral("No polling server is installed"));
    return nullptr;
}

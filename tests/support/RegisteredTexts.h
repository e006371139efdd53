#pragma once
// The built language modules registered in this test's registry for a scope, so that record texts
// come from them: a wrong text id then gives another text, not an empty one on both sides. The
// language the look-ups settle on is forgotten before and after.
#include "TestEnvironment.h"

#include "core/mdlResources.h"

namespace testsupport {

class RegisteredTexts
{
public:
    RegisteredTexts()
    {
        mdlResources::ResetState();
        registerLanguageModules(); // a module that cannot be registered fails the test
    }
    ~RegisteredTexts() { mdlResources::ResetState(); }
    RegisteredTexts(const RegisteredTexts&) = delete;
    RegisteredTexts& operator=(const RegisteredTexts&) = delete;
};

} // namespace testsupport

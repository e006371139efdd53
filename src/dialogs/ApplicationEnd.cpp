#include "dialogs/ApplicationEnd.h"

#include <cstdio>

ApplicationEnd::~ApplicationEnd() = default;

namespace dialogs {

void EndApplication()
{
    if (ApplicationEnd* end = ApplicationEndSeam::get()) {
        end->End();
        return;
    }
    std::fprintf(stderr, "no application end installed: the program goes on\n");
}

} // namespace dialogs

/*
 * Looks up the engine or editions object held in its seam and turns an empty seam into an error on
 * the caller's err.
 */
#include "radio/FrameEngine.h"

FrameCommandObject::~FrameCommandObject() = default;
FrameEngine::~FrameEngine() = default;
FrameEditions::~FrameEditions() = default;

namespace frameEngine {

// A null result always comes with err raised, so callers test the pointer before using it.
FrameEngine* Installed(vb::Err& err)
{
    FrameEngine* engine = FrameEngineSeam::get();
    if (!engine) err.raise(vb::errCannotCreateObject, QStringLiteral("No frame engine is installed"));
    return engine;
}

FrameEditions* InstalledEditions(vb::Err& err)
{
    FrameEditions* editions = FrameEditionsSeam::get();
    if (!editions)
        err.raise(vb::errCannotCreateObject,
                  QStringLiteral("No profile mapping or log reader of the editions is installed"));
    return editions;
}

} // namespace frameEngine

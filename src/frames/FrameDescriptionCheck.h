#pragma once
// The whole-file check of a frame-description file, made once at load: a file that would fail at
// use (a missing attribute the engine requires, a width of 0 or below, a bit group past its byte,
// two elements of one kind with the same name) is refused before any command runs.
#include <QString>

namespace platform {
class XmlNode;
}

namespace frames {

// True when the description under root can be used; otherwise False and fault names the first
// faulty element and what is wrong with it.
bool CheckFrameDescription(const platform::XmlNode& root, QString& fault);

} // namespace frames

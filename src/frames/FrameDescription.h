#pragma once
// A loaded frame-description file. The engine asks for the file at every command; a file whose
// bytes are the same as at its last load is not parsed again, and one that changed, vanished or no
// longer parses is read again at the next request.
#include "platform/XmlDom.h"

#include <QString>

#include <memory>

struct FrameDescription
{
    platform::XmlDocument document;
    platform::XmlNode root; // valid while the description lives
};
using FrameDescriptionRef = std::shared_ptr<const FrameDescription>;

namespace frames {

// The file's description, or nothing when it cannot be read, is not well-formed XML or fails the
// whole-file check (then fault, when given, names the element and what is wrong with it).
FrameDescriptionRef LoadFrameDescription(const QString& path, QString* fault = nullptr);
// Forgets every kept description (tests start from an empty store).
void ForgetFrameDescriptions();

} // namespace frames

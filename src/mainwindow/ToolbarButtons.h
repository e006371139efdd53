#pragma once
// The button states' access to one toolbar's buttons by key: a key the toolbar does not hold is the
// run-time error 35601, as the toolbar's own collection raises it.
#include "platform/VbError.h"

#include <QString>

namespace platform {
class Toolbar;
class ToolbarButton;
} // namespace platform

namespace toolbarbuttons {

platform::ToolbarButton* Find(platform::Toolbar* toolbar, const char* key, vb::Err& err);
bool SetEnabled(platform::Toolbar* toolbar, const char* key, bool enabled, vb::Err& err);
bool SetImage(platform::Toolbar* toolbar, const char* key, const QString& image, vb::Err& err);
bool SetToolTip(platform::Toolbar* toolbar, const char* key, const QString& text, vb::Err& err);

} // namespace toolbarbuttons

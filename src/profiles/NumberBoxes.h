#pragma once
// The shared number boxes under the names the profile editors use.
#include "core/ui/NumberBoxes.h"

namespace profiles {

using numberboxes::AnyNumber;
using numberboxes::DecimalIn;
using numberboxes::NumberBox;
using numberboxes::NumberBoxesFit;
using numberboxes::NumberBoxName;
using numberboxes::NumberFits;
using numberboxes::NumberRefusal;
using numberboxes::NumberRule;
using numberboxes::WholeIn;

} // namespace profiles

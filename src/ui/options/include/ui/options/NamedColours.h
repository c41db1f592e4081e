// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/common/SystemColours.h"

#include <span>

namespace kvarnis::ui {

// A plain colour the pickers list by name.
struct NamedColour {
    StoredColour value;
    const char* name = ""; // UTF-8
};

// The sixteen standard colours followed by the four extra ones.
std::span<const NamedColour> namedColours();

} // namespace kvarnis::ui

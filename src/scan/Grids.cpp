// SPDX-License-Identifier: GPL-3.0-or-later
#include "scan/Grids.h"

namespace kvarnis {

// Builds the Russian message that quotes a text as no integer.
ConversionError::ConversionError(const std::string& text)
    : std::runtime_error("'" + text + "' не является целым числом") {}

} // namespace kvarnis

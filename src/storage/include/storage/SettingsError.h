// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>

namespace kvarnis::storage {

// A settings file or the program folder could not be used; the message is in
// Russian, names the file and says what is wrong, ready for the error box.
class SettingsError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

} // namespace kvarnis::storage

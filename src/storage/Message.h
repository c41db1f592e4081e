// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal> // QT_TRANSLATE_NOOP

#include <initializer_list>
#include <string>

namespace kvarnis::storage {

// The messages are Russian in the sources. Where the program has installed a
// translation (the game's windows), one comes in the language it speaks;
// without one (kvarnis-cli) it is the source text. Texts are marked for the
// translation tools with QT_TRANSLATE_NOOP("storage", ...) where they are not
// given to message() as they stand.
[[nodiscard]] std::string message(const char* text);
// The same with %1, %2, … replaced by the arguments, in order.
[[nodiscard]] std::string message(const char* text, std::initializer_list<std::string> args);

} // namespace kvarnis::storage

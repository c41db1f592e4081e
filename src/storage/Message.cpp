// SPDX-License-Identifier: GPL-3.0-or-later
#include "Message.h"

#include <QCoreApplication>
#include <QString>

#include <vector>

namespace kvarnis::storage {

// Looks a text up among the installed translations and fills in its arguments. Placeholders are
// sought in the translated text, so a translation may put them in another order.
std::string message(const char* text) {
    return QCoreApplication::translate("storage", text).toStdString();
}

std::string message(const char* text, std::initializer_list<std::string> args) {
    const std::vector<std::string> values(args);
    const std::string pattern = message(text);
    std::string result;
    // One pass, so that an argument holding "%2" (a file's name) stays as it is.
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        // A placeholder without its argument stays as it is: with one argument, "%2" is kept.
        if (pattern[i] == '%' && next >= '1' && next <= '9' &&
            static_cast<std::size_t>(next - '1') < values.size()) {
            result += values[static_cast<std::size_t>(next - '1')];
            ++i;
        } else {
            result += pattern[i];
        }
    }
    return result;
}

} // namespace kvarnis::storage

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "storage/Limits.h"

#include <string_view>

// Independent of the readers: whether any line of a settings file, ended by
// CR, LF or CR LF, is longer than the limit.
inline bool hasOverlongLine(std::string_view text) {
    std::size_t length = 0;
    for (const char ch : text) {
        if (ch == '\r' || ch == '\n') {
            length = 0;
        } else if (++length > kvarnis::storage::kMaxLineBytes) {
            return true;
        }
    }
    return false;
}

// The same for a game file, whose lines end at LF; a CR right before the LF
// belongs to the line end.
inline bool hasOverlongGameLine(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        std::size_t length = (end == std::string_view::npos ? text.size() : end) - start;
        if (end != std::string_view::npos && length > 0 && text[end - 1] == '\r') {
            --length;
        }
        if (length > kvarnis::storage::kMaxLineBytes) {
            return true;
        }
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    return false;
}

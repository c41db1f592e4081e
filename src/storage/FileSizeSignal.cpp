// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/FileSizeSignal.h"

#include <csignal>

namespace kvarnis::storage {

// A write past the process's file size limit then fails with EFBIG instead of ending the process.
void ignoreFileSizeSignal() {
    std::signal(SIGXFSZ, SIG_IGN);
}

} // namespace kvarnis::storage

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace kvarnis::storage {

// With a limit on file sizes (ulimit -f), the first write beyond it ends the
// program with SIGXFSZ, and the match is lost. Ignored, the signal leaves a
// failed write that the save reports like any other. Call it once at the start
// of main().
void ignoreFileSizeSignal();

} // namespace kvarnis::storage

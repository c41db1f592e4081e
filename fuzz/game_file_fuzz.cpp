// SPDX-License-Identifier: GPL-3.0-or-later
#include "LongLines.h"
#include "storage/GameFile.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

// Any bytes either give a board that is written back and read to the same
// board, or a GameFileError; a line said to be too long is there.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::istringstream in(text, std::ios::binary);
    kvarnis::Board board;
    try {
        board = kvarnis::storage::readGameFile(in);
    } catch (const kvarnis::storage::GameFileError& error) {
        if (std::string_view(error.what()).ends_with("больше 65536 байт.") &&
            !hasOverlongGameLine(text)) {
            __builtin_trap();
        }
        return 0;
    }
    if (board.cols() < 1 || board.rows() < 1 || board.cols() > kvarnis::kMaxBoardSide ||
        board.rows() > kvarnis::kMaxBoardSide) {
        __builtin_trap();
    }
    std::ostringstream out(std::ios::binary);
    kvarnis::storage::writeGameFile(board, out);
    std::istringstream again(out.str(), std::ios::binary);
    const kvarnis::Board reread = kvarnis::storage::readGameFile(again);
    if (!(reread.size() == board.size())) {
        __builtin_trap();
    }
    for (int c = 0; c < board.cols(); ++c) {
        for (int r = 0; r < board.rows(); ++r) {
            // A text holding a line break cannot come out of a line.
            if (reread.text({c, r}) != board.text({c, r}) ||
                board.text({c, r}).size() > kvarnis::storage::kMaxLineBytes) {
                __builtin_trap();
            }
        }
    }
    return 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "scan/Board.h"

#include <filesystem>
#include <istream>
#include <stdexcept>
#include <string>

namespace kvarnis::storage {

// A game file could not be read or written; the message names the file and the fault.
class GameFileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Reads a whole game file: column count, row count, then every cell column by
// column. Counts of 0 or less give 1; missing cells are empty; lines after the
// last cell are not read. Nothing is applied until the whole file has been read.
// Throws GameFileError, a Russian sentence naming the file and the line: at the
// first count that is not a number or above kMaxBoardSide, at the first line
// longer than kMaxLineBytes, for a file larger than kMaxGameFileBytes (found
// from its size before anything is read; a stream, once that much is read)
// and for anything that is not a regular file.
[[nodiscard]] Board readGameFile(std::istream& in);
[[nodiscard]] Board readGameFile(const std::filesystem::path& file);

// Writes the board in the same format, CR LF after every line. The file is
// replaced only once the new one is complete.
void writeGameFile(const Board& board, std::ostream& out);
void writeGameFile(const Board& board, const std::filesystem::path& file);

} // namespace kvarnis::storage

// SPDX-License-Identifier: GPL-3.0-or-later
#include "StateJson.h"

#include <charconv>
#include <iterator>

namespace kvarnis::cli {

// Turns a game into one line of JSON. stateLine grows a single string from the opening brace to
// the closing one, so the order of its calls is the order of the keys. The grids go in as raw text
// through appendGrid, while the small fields are built as Json values and dumped by appendField.
// That helper writes a comma before its key, so the board has to be in place first.
std::string bytesAsLatin1(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (const char ch : bytes) {
        // Where char is signed, a byte such as 0xE9 is negative and would pass the test below as
        // ASCII.
        const auto byte = static_cast<unsigned char>(ch);
        if (byte < 0x80) {
            out.push_back(static_cast<char>(byte));
        } else {
            // Two-byte UTF-8: 0xE9 becomes 0xC3 0xA9. Raw high bytes could be invalid UTF-8, on
            // which dump() throws by default.
            out.push_back(static_cast<char>(0xC0 | (byte >> 6)));
            out.push_back(static_cast<char>(0x80 | (byte & 0x3F)));
        }
    }
    return out;
}

std::vector<int> columnsOf(const std::vector<Cell>& cells) {
    std::vector<int> out;
    out.reserve(cells.size());
    for (const Cell cell : cells) {
        out.push_back(cell.col);
    }
    return out;
}

std::vector<int> rowsOf(const std::vector<Cell>& cells) {
    std::vector<int> out;
    out.reserve(cells.size());
    for (const Cell cell : cells) {
        out.push_back(cell.row);
    }
    return out;
}

namespace {

void appendInt(std::string& out, int value) {
    // A 32-bit int needs at most 11 characters, sign included. to_chars adds no terminator, so the
    // append stops at the returned end.
    char digits[16];
    const auto end = std::to_chars(std::begin(digits), std::end(digits), value).ptr;
    out.append(digits, end);
}

// Rows from top to bottom, each an array of cells from left to right.
template <typename AppendCell>
void appendGrid(std::string& out, BoardSize size, AppendCell&& appendCell) {
    // The commas come before every row and cell but the first, so a size with no rows gives "[]".
    out.push_back('[');
    for (int r = 0; r < size.rows; ++r) {
        out.append(r == 0 ? "[" : ",[");
        for (int c = 0; c < size.cols; ++c) {
            if (c != 0) {
                out.push_back(',');
            }
            appendCell(Cell{c, r});
        }
        out.push_back(']');
    }
    out.push_back(']');
}

void appendWeights(std::string& out, const WeightGrid& weights) {
    appendGrid(out, weights.size(), [&](Cell cell) {
        // Null keeps an empty cell distinct from a weight of 0.
        if (weights.isEmpty(cell)) {
            out.append("null");
        } else {
            appendInt(out, weights.value(cell));
        }
    });
}

void appendBoard(std::string& out, const Board& board) {
    appendGrid(out, board.size(), [&](Cell cell) {
        const CellText kind = board.kind(cell);
        if (kind == CellText::Other) {
            // Free text may hold quotes or control characters, so Json does the escaping. The
            // known texts below are copied as they are and must need none.
            out.append(Json(bytesAsLatin1(board.text(cell))).dump());
        } else {
            out.push_back('"');
            out.append(knownText(kind));
            out.push_back('"');
        }
    });
}

// Only the value is escaped; the key must already be valid inside quotes.
void appendField(std::string& out, std::string_view key, const Json& value) {
    out.append(",\"");
    out.append(key);
    out.append("\":");
    out.append(value.dump());
}

} // namespace

std::string stateLine(const Game& game, const std::vector<int>& sounds, const Json& extra) {
    std::string out;
    // Only an estimate: 225 cells reserve 3724 bytes, and the string still grows if the text is
    // longer.
    out.reserve(game.size().cellCount() * 12 + 1024);
    out.append("{\"board\":");
    appendBoard(out, game.board());
    out.append(",\"defence\":");
    appendWeights(out, game.defenceWeights());
    out.append(",\"attack\":");
    appendWeights(out, game.attackWeights());
    out.append(",\"bizy\":");
    const MarkGrid& occupied = game.occupied();
    appendGrid(out, occupied.size(),
               [&](Cell cell) { out.append(occupied.isMarked(cell) ? "\".\"" : "\"\""); });
    const MatchFlags& flags = game.flags();
    appendField(out, "flags",
                Json{
                    {"firststep", flags.firstMove},
                    {"line3a", flags.playerThree},
                    {"line4a", flags.playerFour},
                    {"line3b", flags.computerThree},
                    {"line4b", flags.computerFour},
                    {"line5a", flags.playerCompletedRow},
                    {"clos", flags.computerMovesAgain},
                });
    const auto notes = threatNoteTexts(game.lastChoice());
    appendField(out, "labels",
                Json{
                    {"Label5", notes[0]},
                    {"Label6", notes[1]},
                    {"Label7", notes[2]},
                    {"Label8", notes[3]},
                });
    const Scores& scores = game.scores();
    appendField(
        out, "scores",
        Json{{"LabCom", scores.computer}, {"labPl", scores.player}, {"LabMat", scores.matches}});
    // Both lists of a pair come from the same cells, so equal indexes name one cell.
    appendField(out, "lists",
                Json{
                    {"Memo1x", columnsOf(game.playerCrossedOut())},
                    {"Memo2x", rowsOf(game.playerCrossedOut())},
                    {"Memo1y", columnsOf(game.computerCrossedOut())},
                    {"Memo2y", rowsOf(game.computerCrossedOut())},
                });
    appendField(out, "sounds", sounds);
    // Keys in extra must differ from those above, since a repeated one would be written twice.
    for (const auto& [key, value] : extra.items()) {
        appendField(out, key, value);
    }
    out.push_back('}');
    return out;
}

} // namespace kvarnis::cli

// SPDX-License-Identifier: GPL-3.0-or-later
#include "CliRun.h"
#include "TempFolder.h"
#include "cli/Commands.h"
#include "cli/StateJson.h"
#include "game/Game.h"
#include "game/Level.h"
#include "game/Search.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace kvarnis::cli {
namespace {

// Runs the command-line tool with given arguments and input, parses its output lines as JSON
// objects and checks them together with the exit status and the error text. Most tests go through
// runTool; a few call the parsers, the game engine or the byte conversion directly, to compare the
// tool with them. An input line that is accepted yields one object, so the tests pick a state by
// the index of its line. Boards are printed as rows, [row][col], while cells are printed as [col,
// row], and the index order below follows from that.
struct LineCase {
    const char* text;
    bool valid;
    long long col = 0;
    long long row = 0;
};

class CellLine : public ::testing::TestWithParam<LineCase> {};

// Spaces and tabs may surround and separate the numbers, and leading zeros are dropped ("007 1" is
// 7 and 1), but a sign, a comma or a third number is refused. A carriage return is refused here
// too: the one that belongs to a line ending must be gone before the parser sees the line.
TEST_P(CellLine, IsTwoDecimalIntegers) {
    const auto& c = GetParam();
    if (c.valid) {
        const auto [col, row] = parseCellLine(c.text);
        EXPECT_EQ(col, c.col);
        EXPECT_EQ(row, c.row);
    } else {
        EXPECT_THROW((void)parseCellLine(c.text), UsageError);
    }
}

// The valid rows name the column and row expected; the refused ones leave both at 0, and the test
// does not look at them.
INSTANTIATE_TEST_SUITE_P(Table, CellLine,
                         ::testing::Values(LineCase{"3 4", true, 3, 4},
                                           LineCase{"3\t\t4", true, 3, 4}, LineCase{"3 4\r", false},
                                           LineCase{"  0 14  ", true, 0, 14},
                                           LineCase{"007 1", true, 7, 1}, LineCase{"3", false},
                                           LineCase{"3 4 5", false}, LineCase{"a b", false},
                                           LineCase{"-1 2", false}, LineCase{"+1 2", false},
                                           LineCase{"", false}, LineCase{"3,4", false},
                                           LineCase{"3 4x", false}, LineCase{"3 4\r\r", false}));

struct ToolRun {
    int status;
    std::vector<nlohmann::json> objects;
    std::string err;
};

// Objects are parsed whatever the status is, so a run that stops with an error still shows how
// many lines it had answered before. A line that is not JSON makes parse throw, which fails the
// test.
ToolRun runTool(std::vector<std::string> args, const std::string& input) {
    const auto cli = kvarnis::testing::runCli(std::move(args), input);
    ToolRun run{cli.status, {}, cli.err};
    for (const std::string& line : cli.lines()) {
        run.objects.push_back(nlohmann::json::parse(line));
    }
    return run;
}

// Every file of these tests lives in one folder of the run, removed at its end.
std::filesystem::path writeTemp(const std::string& name, const std::string& bytes) {
    // Made at the first call and shared by all later ones, so two files needed at the same time
    // must have different names.
    static const kvarnis::testing::TempFolder folder;
    return folder.write(name, bytes);
}

// The second input ends without a line feed, so its last "\r" stays part of the line and the line
// is refused with status 2. The turn of the first line was already printed, hence one object.
TEST(CliPlay, ACarriageReturnCountsOnlyBeforeALineFeed) {
    EXPECT_EQ(runTool({"play", "--seed", "1"}, "1 2\r\n3 4\r\n").status, 0);
    const ToolRun last = runTool({"play", "--seed", "1"}, "1 2\r\n3 4\r");
    EXPECT_EQ(last.status, 2);
    EXPECT_EQ(last.objects.size(), 1u);
}

// 18446744073709551615 is 2^64 - 1, the largest seed; the next number up is refused rather than
// wrapped. Each refused text is tried twice, on the parser and through the tool, which must end
// with status 2.
TEST(CliPlay, SeedsAreWholeNumbersUpTo64Bits) {
    EXPECT_EQ(parseSeed("0"), 0u);
    EXPECT_EQ(parseSeed("18446744073709551615"), UINT64_MAX);
    for (const char* bad :
         {"", "-1", "+3", "18446744073709551616", "1e3", "99999999999999999999999"}) {
        EXPECT_FALSE(parseSeed(bad).has_value()) << bad;
        EXPECT_EQ(runTool({"play", "--seed", bad}, "").status, 2) << bad;
    }
    // A seed is taken modulo 2^32, as the generator itself takes it.
    const std::string input = "7 7\n8 8\n";
    // 4294967301 is 2^32 + 5, so it must play the same match as seed 5.
    EXPECT_EQ(runTool({"play", "--seed", "4294967301"}, input).objects,
              runTool({"play", "--seed", "5"}, input).objects);
}

TEST(CliPlay, PrintsOneObjectPerLineWithEveryField) {
    const ToolRun run = runTool({"play", "--size", "9", "--seed", "5"}, "4 4\n4 4\n");
    // A fatal check, as are the size checks that follow it: the code below indexes into the
    // objects and must not run when they are not there.
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.objects.size(), 2u);
    const auto& first = run.objects[0];
    for (const char* field : {"board", "defence", "attack", "bizy", "flags", "labels", "scores",
                              "lists", "sounds", "panel", "progress", "moves"}) {
        EXPECT_TRUE(first.contains(field)) << field;
    }
    EXPECT_EQ(first["board"].size(), 9u);
    EXPECT_EQ(first["board"][4][4], "x");
    EXPECT_EQ(first["progress"], nlohmann::json::parse("[0,20,40,45,50,60,75,90,100]"));
    ASSERT_EQ(first["moves"].size(), 1u);
    EXPECT_EQ(first["moves"][0]["mode"], 1);
    const auto cell = first["moves"][0]["cell"];
    // The move gives its cell column first and the board is indexed by row first, so the two
    // numbers swap places.
    EXPECT_EQ(first["board"][cell[1].get<int>()][cell[0].get<int>()], "o");
    EXPECT_EQ(first["scores"]["LabMat"], 0);
    EXPECT_EQ(first["labels"]["Label7"], "line3b -");

    // The same cell again: no cycle, nothing changes.
    const auto& second = run.objects[1];
    // A press on a taken cell is no error: the line still gets its object, with empty step lists
    // and the board as it was.
    EXPECT_EQ(second["progress"], nlohmann::json::array());
    EXPECT_EQ(second["moves"], nlohmann::json::array());
    EXPECT_EQ(second["board"], first["board"]);
}

TEST(CliPlay, TheSameSeedGivesTheSameMatch) {
    const std::string input = "7 7\n8 8\n6 6\n9 9\n5 5\n";
    const ToolRun a = runTool({"play", "--seed", "123", "--level", "2"}, input);
    const ToolRun b = runTool({"play", "--seed", "123", "--level", "2"}, input);
    ASSERT_EQ(a.status, 0);
    EXPECT_EQ(a.objects, b.objects);
}

TEST(CliPlay, StartStateBeforeAnyMove) {
    // A press on a foreign cell of a loaded file runs no cycle and shows the start state.
    const auto file = writeTemp("start.dorv", "2\r\n2\r\n\xe9\r\n\r\n\r\n\r\n");
    const ToolRun run = runTool({"play", "--load", file.string()}, "0 0\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const auto& o = run.objects.at(0);
    // The file holds the single byte E9, and the tool prints it as the code point of the same
    // number, U+00E9, because JSON text has to be Unicode.
    EXPECT_EQ(o["board"][0][0], "\u00e9");
    // The grid has its cells from the start, but they hold null as long as no cycle has run.
    EXPECT_EQ(o["defence"][0][0], nullptr);
    EXPECT_EQ(o["bizy"][0][0], "");
    EXPECT_EQ(o["flags"]["firststep"], true);
    EXPECT_EQ(o["labels"]["Label5"], "_");
    EXPECT_EQ(o["panel"], false);
}

struct BadRun {
    const char* name;
    std::vector<std::string> args;
    std::string input;
    // How many objects the tool prints before it reaches the bad line; 0 when the arguments
    // themselves are refused or the first line is bad.
    std::size_t objectsBefore;
};

class CliErrors : public ::testing::TestWithParam<BadRun> {};

TEST_P(CliErrors, ExitWithStatus2AndOneLine) {
    const auto& c = GetParam();
    const ToolRun run = runTool(c.args, c.input);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.objects.size(), c.objectsBefore);
    ASSERT_FALSE(run.err.empty());
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
}

// Levels count from 0, so Level::count() is the first number past the end, and on a board of side
// 5 the columns end at 4, which puts "5 0" just outside. HugeCell has the right form but a number
// too long for 64 bits. The lambda turns each name into part of the test's name, so names must be
// unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Table, CliErrors,
    ::testing::Values(BadRun{"NotTwoIntegers", {"play"}, "7 7\nseven\n", 1},
                      BadRun{"CellOffTheBoard", {"play", "--size", "5"}, "1 1\n5 0\n", 1},
                      BadRun{"HugeCell", {"play"}, "99999999999999999999 0\n", 0},
                      BadRun{"UnknownOption", {"play", "--colour", "red"}, "", 0},
                      BadRun{"LevelOutOfRange",
                             {"play", "--level", std::to_string(kvarnis::Level::count())},
                             "",
                             0},
                      BadRun{"NegativeLevel", {"play", "--level", "-1"}, "", 0},
                      BadRun{"SizeAboveTheLimit", {"play", "--size", "1001"}, "", 0},
                      BadRun{"SizeNotANumber", {"play", "--size", "big"}, "", 0},
                      BadRun{"MissingFile", {"play", "--load", "/nonexistent/kvarnis.dorv"}, "", 0},
                      BadRun{"AnalyseMissingFile", {"analyse", "/nonexistent/kvarnis.dorv"}, "", 0},
                      BadRun{"NoCommand", {}, "", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CliErrors, RejectedFilesExitWith2) {
    // A width that is no number, a width of 1001 and a height of 2000. The file is rewritten under
    // one name for each case, which works because both commands have finished with it before the
    // next write.
    for (const std::string& bytes : {std::string("abc\r\n3\r\n"), std::string("1001\r\n2\r\n"),
                                     std::string("3\r\n2000\r\n")}) {
        const auto file = writeTemp("bad.dorv", bytes);
        EXPECT_EQ(runTool({"analyse", file.string()}, "").status, 2) << bytes;
        EXPECT_EQ(runTool({"play", "--load", file.string()}, "").status, 2) << bytes;
    }
}

TEST(CliAnalyse, ScansTheLoadedBoardOnceForEachSide) {
    // Five "x" down column 0 and four "o" down column 2 of a 5 by 5 board.
    std::string bytes = "5\r\n5\r\n";
    // The file lists the cells column by column, so the column loop is the outer one; swapping the
    // loops would lay the two lines along rows.
    for (int c = 0; c < 5; ++c) {
        for (int r = 0; r < 5; ++r) {
            bytes += (c == 0 ? "x" : (c == 2 && r < 4 ? "o" : ""));
            bytes += "\r\n";
        }
    }
    const auto file = writeTemp("analyse.dorv", bytes);
    const ToolRun run = runTool({"analyse", file.string()}, "");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.objects.size(), 1u);
    const auto& o = run.objects[0];
    EXPECT_EQ(o["scores"]["labPl"], 1);
    EXPECT_EQ(o["sounds"], nlohmann::json::parse("[1]"));
    // The rows of the five "x" in column 0, from the bottom up.
    EXPECT_EQ(o["lists"]["Memo2x"], nlohmann::json::parse("[4,3,2,1,0]"));
    EXPECT_EQ(o["flags"]["line5a"], true);
    EXPECT_EQ(o["flags"]["line4b"], true);
    // Row 4, column 2 is the free cell right below the four "o", the one that would make them
    // five.
    EXPECT_EQ(o["attack"][4][2], 19);
    EXPECT_EQ(o["bizy"][0][0], ".");
    EXPECT_EQ(o["board"][0][0], "x") << "no crossing out in an analysis";
}

TEST(CliPlay, NonSquareBoardFromAFilePlaysToTheEnd) {
    // 7 columns, 2 rows: grids are rows of 7 cells, and the match fills the board.
    const auto file = writeTemp("wide.dorv", "7\r\n2\r\n");
    std::string input;
    // All 14 cells are pressed in turn, though the computer's answers take some of them first.
    // Those presses change nothing but still print an object, so back() is the state after the
    // last line.
    for (int c = 0; c < 7; ++c) {
        for (int r = 0; r < 2; ++r) {
            input += std::to_string(c) + " " + std::to_string(r) + "\n";
        }
    }
    const ToolRun run = runTool({"play", "--seed", "9", "--load", file.string()}, input);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto& last = run.objects.back();
    ASSERT_EQ(last["board"].size(), 2u);
    EXPECT_EQ(last["board"][0].size(), 7u);
    EXPECT_EQ(last["attack"][1].size(), 7u);
    EXPECT_EQ(last["panel"], true);
    for (const auto& row : last["board"]) {
        for (const auto& cell : row) {
            EXPECT_NE(cell, "");
        }
    }
}

// An object without the fields that tell what a line did.
nlohmann::json withoutStepFields(nlohmann::json object) {
    // The object was passed by value, so erasing leaves the caller's copy whole. The fields have
    // to go because undo and redo print them empty, while the turn they return to filled them.
    for (const char* field : {"progress", "moves", "sounds"}) {
        object.erase(field);
    }
    return object;
}

TEST(CliHistory, UndoAndRedoPrintTheObjectsAroundTheTurn) {
    // 2 by 2: two turns fill the board and show the panel.
    const ToolRun run =
        runTool({"play", "--size", "2", "--seed", "8"}, "0 0\n1 1\nundo\nredo\nundo\nundo\nundo\n");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.objects.size(), 7u);
    const auto& afterFirst = run.objects[0];
    const auto& afterSecond = run.objects[1];
    // Guards the choice of seed: the second turn happens only if the computer's first answer
    // leaves cell (1, 1) free. Each turn fills two cells, so two turns fill all four.
    ASSERT_EQ(afterSecond["panel"], true) << "the board is full";
    EXPECT_EQ(withoutStepFields(run.objects[2]), withoutStepFields(afterFirst));
    EXPECT_EQ(withoutStepFields(run.objects[3]), withoutStepFields(afterSecond));
    EXPECT_EQ(withoutStepFields(run.objects[4]), withoutStepFields(afterFirst));
    // Back at the start, then nothing left to undo: the same state again.
    EXPECT_EQ(run.objects[5]["board"], nlohmann::json::parse(R"([["",""],["",""]])"));
    // Compared whole, step fields included, since neither line played a turn.
    EXPECT_EQ(run.objects[6], run.objects[5]);
    for (std::size_t i = 2; i < run.objects.size(); ++i) {
        EXPECT_EQ(run.objects[i]["progress"], nlohmann::json::array()) << i;
        EXPECT_EQ(run.objects[i]["moves"], nlohmann::json::array()) << i;
    }
}

TEST(CliHistory, ANewMoveAfterUndoDropsTheRedo) {
    const ToolRun run = runTool({"play", "--seed", "8"}, "7 7\nundo\n3 3\nredo\n");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.objects.size(), 4u);
    // The redo after the new move finds nothing to restore, so its object repeats the state that
    // "3 3" left.
    EXPECT_EQ(withoutStepFields(run.objects[3]), withoutStepFields(run.objects[2]));
    EXPECT_EQ(run.objects[3]["board"][7][7], "");
}

TEST(CliHint, PrintsTheCellsInRowOrderAndChangesNothing) {
    // After one turn on a 5 by 5 board; the hint draws nothing, so the next
    // move plays as it would without it.
    const std::string moves = "1 2\n";
    // Both runs share seed and moves, so a hint that used up a random number could show as a
    // different answer to "0 0".
    const ToolRun plain = runTool({"play", "--size", "5", "--seed", "4"}, moves + "0 0\n");
    const ToolRun hinted = runTool({"play", "--size", "5", "--seed", "4"}, moves + "hint\n0 0\n");
    ASSERT_EQ(hinted.status, 0) << hinted.err;
    ASSERT_EQ(hinted.objects.size(), 3u);
    const auto& hint = hinted.objects[1];
    ASSERT_EQ(hint.size(), 1u);
    ASSERT_TRUE(hint.contains("hint"));
    auto cells = hint["hint"].get<std::vector<std::vector<int>>>();
    EXPECT_FALSE(cells.empty());
    // Cells are [col, row], so the pair is turned round to compare rows first: [4, 0] comes before
    // [0, 1].
    EXPECT_TRUE(std::is_sorted(cells.begin(), cells.end(), [](const auto& a, const auto& b) {
        return std::make_pair(a[1], a[0]) < std::make_pair(b[1], b[0]);
    }));
    EXPECT_EQ(hinted.objects[2], plain.objects[1]) << "the hint draws nothing";
}

// The board a state object prints, back as a board.
Board printedBoard(const nlohmann::json& state) {
    // Needs at least one row, whose length gives the width. Texts return as UTF-8, so only ASCII
    // ones such as "x" and "o" come back byte for byte; a byte like E9 would return as two.
    const auto& rows = state["board"];
    Board board(BoardSize{static_cast<int>(rows[0].size()), static_cast<int>(rows.size())});
    for (int r = 0; r < board.rows(); ++r) {
        for (int c = 0; c < board.cols(); ++c) {
            board.setText(
                {c, r},
                rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)].get<std::string>());
        }
    }
    return board;
}

// Keeps the printed order, so comparing two results compares the order too. The object must come
// from a hint line, because operator[] on a const object requires the key to exist.
std::vector<Cell> hintOf(const nlohmann::json& object) {
    std::vector<Cell> cells;
    for (const auto& cell : object["hint"]) {
        cells.push_back({cell[0].get<int>(), cell[1].get<int>()});
    }
    return cells;
}

TEST(CliHint, TakesALevel) {
    // A few turns at the classic level 1, then every hint on the same position.
    const std::string moves = "7 7\n8 7\n9 7\n7 9\n";
    const std::string master = "hint " + std::to_string(Level::master().number());
    const ToolRun run = runTool({"play", "--seed", "6"},
                                moves + "hint 0\nhint 1\nhint 2\n" + master + "\nhint\nhint  2\n");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.objects.size(), 10u);
    // Objects 0 to 3 answer the four moves, so this is the position all the hints see; the hints
    // themselves are objects 4 to 9, in the order of their lines.
    const Board board = printedBoard(run.objects[3]);
    for (int level = 0; level <= 2; ++level) {
        // The classic rule for the player at that level, whatever the game's.
        Game classic(board.size());
        classic.loadBoard(board);
        EXPECT_EQ(hintOf(run.objects[static_cast<std::size_t>(4 + level)]),
                  classic.hint(static_cast<AiLevel>(level)))
            << "hint " << level;
    }
    const auto engine = choose(board, Side::Player, Level::master().limits()).best;
    // Without this, two empty lists would pass the comparisons below as equal.
    EXPECT_FALSE(engine.empty());
    EXPECT_EQ(hintOf(run.objects[7]), engine) << master;
    EXPECT_EQ(hintOf(run.objects[8]), engine) << "the plain hint is the engine's";
    EXPECT_EQ(hintOf(run.objects[9]), hintOf(run.objects[6])) << "blanks before the level";
    // At level 2 the classic hint here differs from the engine's, so that the
    // comparisons above tell the two apart.
    EXPECT_NE(hintOf(run.objects[6]), engine);
}

TEST(CliHint, RefusesAnUnknownLevel) {
    const std::string beyond = "hint " + std::to_string(Level::count());
    for (const std::string& line : {beyond, std::string("hint -1"), std::string("hint 12"),
                                    std::string("hint x"), std::string("hint 1 2")}) {
        const ToolRun run = runTool({"play"}, "7 7\n" + std::string(line) + "\n");
        EXPECT_EQ(run.status, 2) << line;
        EXPECT_EQ(run.objects.size(), 1u) << line;
        EXPECT_NE(run.err.find("input line 2"), std::string::npos) << run.err;
    }
}

// Fits only a run whose second line is "6 6", since that cell is fixed below, and the computer's
// first answer must have left it free.
void expectSearchsCells(const ToolRun& run, const SearchLimits& limits) {
    // The board the computer's second move found: the first answer, then the player's cell.
    Board before = printedBoard(run.objects[0]);
    before.setKind({6, 6}, CellText::LowerX);
    const auto best = choose(before, Side::Computer, limits).best;
    const auto& move = run.objects[1]["moves"][0];
    std::vector<Cell> listed;
    // MMAXY1 holds the columns and MMAXY2 the rows of the same cells, index by index.
    for (std::size_t i = 0; i < move["MMAXY1"].size(); ++i) {
        listed.push_back({move["MMAXY1"][i].get<int>(), move["MMAXY2"][i].get<int>()});
    }
    EXPECT_EQ(listed, best);
    EXPECT_EQ(move["MMAX1"], move["MMAXY1"]);
    const Cell cell{move["cell"][0].get<int>(), move["cell"][1].get<int>()};
    // The search may find several equally good cells, so the cell played only has to be one of
    // them.
    EXPECT_NE(std::find(best.begin(), best.end(), cell), best.end());
    EXPECT_EQ(run.objects[1]["board"][cell.row][cell.col], "o");
}

// Each searching level answers with its own search's cells (their budgets
// differ, and so may the cells).
TEST(CliPlay, EachSearchingLevelPlaysItsSearchsCells) {
    // Goes through the levels by number instead of naming them, so a searching level added later
    // is tested as well.
    for (int number = 0; number < Level::count(); ++number) {
        const Level level = *Level::at(number);
        if (!level.searches()) {
            continue;
        }
        // Failures inside the helper point at the helper's own lines, so the trace adds which
        // level was running.
        SCOPED_TRACE(level.key());
        const ToolRun run =
            runTool({"play", "--level", std::to_string(number), "--seed", "2"}, "7 7\n6 6\n");
        ASSERT_EQ(run.status, 0) << run.err;
        ASSERT_EQ(run.objects.size(), 2u);
        expectSearchsCells(run, level.limits());
    }
}

TEST(StateJson, EveryByteSurvivesAsItsOwnCodePoint) {
    std::string all;
    // Starts at 1, so the zero byte is not covered and the expected code point at index i is i +
    // 1.
    for (int b = 1; b < 256; ++b) {
        all.push_back(static_cast<char>(b));
    }
    const auto decoded = nlohmann::json(bytesAsLatin1(all)).get<std::string>();
    // Back from UTF-8 to code points.
    std::u32string points;
    for (std::size_t i = 0; i < decoded.size(); ++i) {
        const auto byte = static_cast<unsigned char>(decoded[i]);
        if (byte < 0x80) {
            points.push_back(byte);
        } else {
            // Two bytes are enough, as no code point here is above 255. E9 arrives as C3 A9: C3
            // gives 3 * 64 = 192, A9 gives 41, together 233, which is E9 again. The ++i uses up
            // the second byte.
            points.push_back(((byte & 0x1F) << 6) |
                             (static_cast<unsigned char>(decoded[++i]) & 0x3F));
        }
    }
    ASSERT_EQ(points.size(), 255u);
    for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_EQ(points[i], i + 1);
    }
}

} // namespace
} // namespace kvarnis::cli

// Tools find a level by its name: one line per level, weakest first, the
// classic three, then the searching ones.
TEST(CliLevels, ListsEveryLevelWeakestFirst) {
    // Calls runCli directly, because this command prints tab-separated text that runTool would
    // fail to parse as JSON. The first column is the number that --level and hint take, so adding
    // or reordering levels changes this table.
    const auto run = kvarnis::testing::runCli({"levels"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "0\tЗащита\tclassic\n"
                       "1\tКомпетентный\tclassic\n"
                       "2\tНападение\tclassic\n"
                       "3\tУченик\tsearch\n"
                       "4\tМастер\tsearch\n"
                       "5\tГроссмейстер\tsearch\n");
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "Commands.h"

#include "StateJson.h"
#include "game/Match.h"
#include "game/Player.h"
#include "game/Search.h"
#include "kvarnis/Version.h"
#include "storage/GameFile.h"

#include <CLI/CLI.hpp>
#include <QCryptographicHash>

#include <algorithm>
#include <cstdint>
#include <iomanip>
#include <iostream>
#include <sstream>

namespace kvarnis::cli {

namespace {

// The exit status for every failure reported through fail(), be it a bad option, a bad input line
// or an exception; success is 0.
constexpr int kUsageStatus = 2;

// Returns the status, so that a caller can report and leave in one statement: return fail(err,
// ...).
int fail(std::ostream& err, const std::string& message) {
    err << "kvarnis-cli: " << message << '\n';
    return kUsageStatus;
}

// Only space and tab count. A carriage return does not, so one left in a line makes
// parseCellLine() refuse it.
bool isBlank(char ch) {
    return ch == ' ' || ch == '\t';
}

// Counts characters of the line before quoting; escapes can make the printed text longer.
constexpr std::size_t kQuotedLineLimit = 80;

// The line quoted as JSON, so that the message stays one printable line; a
// long line only by its start, so that a huge one does not flood the output.
std::string quotedLine(const std::string& line) {
    if (line.size() <= kQuotedLineLimit) {
        return Json(bytesAsLatin1(line)).dump();
    }
    // Cut before the conversion, so only the first 80 characters of a huge line are converted and
    // quoted. The size named at the end is that of the whole line.
    return Json(bytesAsLatin1(std::string_view(line).substr(0, kQuotedLineLimit))).dump() +
           " (the first " + std::to_string(kQuotedLineLimit) + " of " +
           std::to_string(line.size()) + " characters)";
}

// Hands the error back instead of throwing it, so that the throw stays visible where
// parseCellLine() gives up.
UsageError notTwoIntegers(const std::string& line) {
    return UsageError{"not two decimal integers: " + quotedLine(line)};
}

// "hint", or "hint" and a level: the level, -1 for the plain hint; nothing
// when the line is not a hint.
std::optional<int> hintLevel(const std::string& line) {
    // How lines come out: "hint" gives -1, "hint 2" gives 2, "hints" gives nothing and is tried as
    // another command, while "hint " and "hint 2 " throw. compare() copes with a line shorter than
    // the word; it is simply unequal.
    constexpr std::string_view word = "hint";
    if (line.compare(0, word.size(), word) != 0) {
        return std::nullopt;
    }
    std::size_t pos = word.size();
    if (pos == line.size()) {
        return -1;
    }
    if (!isBlank(line[pos])) {
        return std::nullopt;
    }
    while (pos < line.size() && isBlank(line[pos])) {
        ++pos;
    }
    const int top = Level::count() - 1;
    // Exactly one character may follow the blanks, so this form can name levels 0 to 9 at most.
    // The length is tested first, which also covers a line that ends in blanks, where no character
    // is left to look at.
    if (pos + 1 != line.size() || line[pos] < '0' || line[pos] > '0' + top) {
        throw UsageError{"the hint's level must be 0 to " + std::to_string(top) + ": " +
                         quotedLine(line)};
    }
    return line[pos] - '0';
}

// The cells of the hint at the level: as the window shows it (the searching
// engine's) without one, else the cells a player of that level offers "x".
std::vector<Cell> hintAt(Match& match, int level) {
    if (level < 0) {
        return match.showHint();
    }
    // Dereferences the level unchecked: it relies on hintLevel() having refused numbers outside
    // the range.
    return Player(*Level::at(level)).offer(match.game().board(), Side::Player);
}

// "0, 1, 2 or 3": the level numbers there are.
std::string levelNumbers() {
    std::string text;
    for (int i = 0; i < Level::count(); ++i) {
        text += std::to_string(i);
        // With four levels, 0 and 1 are followed by a comma (2 < 4, 3 < 4), 2 by "or" (4 == 4) and
        // 3 by nothing.
        if (i + 2 < Level::count()) {
            text += ", ";
        } else if (i + 2 == Level::count()) {
            text += " or ";
        }
    }
    return text;
}

// The seed's low 32 bits, as the draws keep them.
std::unique_ptr<MoveRandom> seededRandom(std::uint64_t seed) {
    // Seeds that differ by a multiple of 2^32 therefore draw alike: 4294967296 plays as 0 does.
    return std::make_unique<SeededRandom>(static_cast<std::uint32_t>(seed & 0xFFFFFFFFu));
}

// The SHA-1 of the board as its game file holds it.
std::string boardDigest(const Board& board) {
    std::ostringstream bytes;
    storage::writeGameFile(board, bytes);
    // Needs a name of its own: the QByteArrayView below only points into the text and does not
    // keep it alive.
    const std::string text = bytes.str();
    return QCryptographicHash::hash(
               QByteArrayView(text.data(), static_cast<qsizetype>(text.size())),
               QCryptographicHash::Sha1)
        .toHex()
        .toStdString();
}

} // namespace

// Takes digits only, with no sign or blanks, and nothing above 2^64-1. That number has 20 digits,
// hence the length limit; leading zeros count towards it.
std::optional<std::uint64_t> parseSeed(const std::string& text) {
    if (text.empty() || text.size() > 20 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (const char digit : text) {
        const auto d = static_cast<std::uint64_t>(digit - '0');
        // Tests before multiplying, as unsigned arithmetic would wrap silently. With value
        // 1844674407370955161 a last digit 5 just fits, since (UINT64_MAX - 5) / 10 is that same
        // number; for a 6 the bound is one lower and the seed is refused.
        if (value > (UINT64_MAX - d) / 10) {
            return std::nullopt;
        }
        value = value * 10 + d;
    }
    return value;
}

// Reads "COLUMN ROW" with blanks allowed before, between and after: " 3  4 " gives {3, 4}. Signs
// are not accepted, so neither number can be negative, and runPlay() relies on that when it checks
// only the upper bounds.
std::pair<long long, long long> parseCellLine(const std::string& line) {
    std::size_t pos = 0;
    auto skipBlanks = [&] {
        while (pos < line.size() && isBlank(line[pos])) {
            ++pos;
        }
    };
    auto readNumber = [&]() -> long long {
        const std::size_t start = pos;
        long long value = 0;
        while (pos < line.size() && line[pos] >= '0' && line[pos] <= '9') {
            // Capped at 10^12, so that even a line of a thousand digits cannot overflow: the
            // largest step is 10^13 + 9. The cap has to stay well above the board's sides, so that
            // a capped number is still reported as off the board.
            value = std::min<long long>(value * 10 + (line[pos] - '0'), 1'000'000'000'000LL);
            ++pos;
        }
        // No digit was read: an empty line, a sign or a letter ends up here.
        if (pos == start) {
            throw notTwoIntegers(line);
        }
        return value;
    };
    skipBlanks();
    const long long col = readNumber();
    const std::size_t gap = pos;
    skipBlanks();
    // No blank after the column, as in "3" or "3,4".
    if (pos == gap) {
        throw notTwoIntegers(line);
    }
    const long long row = readNumber();
    skipBlanks();
    // Anything behind the row, such as a third number, makes the whole line invalid.
    if (pos != line.size()) {
        throw notTwoIntegers(line);
    }
    return {col, row};
}

// Carries out one command per input line until the input ends or a line is wrong. The first wrong
// line ends the run with the usage status; the output of the commands before it stands.
int runPlay(const PlayOptions& options, std::istream& in, std::ostream& out, std::ostream& err) {
    try {
        Match match(BoardSize{options.size, options.size});
        const Game& game = match.game();
        // The level must already be in range, as runTool() checks it; the result of at() is
        // dereferenced as it is.
        match.setLevel(*Level::at(options.level));
        if (options.seed) {
            match.setRandom(seededRandom(*options.seed));
        }
        std::vector<int> sounds;
        std::vector<int> progress;
        Json moves = Json::array();
        // The three handlers only collect; printState() writes the lists out and empties them.
        // They are set before the file is loaded, so anything reported during the load appears in
        // the first state line.
        match.onSound = [&](SoundKind kind) { sounds.push_back(static_cast<int>(kind)); };
        match.onProgress = [&](int position) { progress.push_back(position); };
        match.onMove = [&](ChoiceMode mode, std::optional<Cell> cell) {
            // Each candidate list goes out as two parallel arrays, columns and rows, where entries
            // at the same position belong to one cell.
            const auto& first = game.firstPassCandidates();
            const auto& final = game.finalCandidates();
            Json move;
            move["mode"] = static_cast<int>(mode);
            move["MMAX1"] = columnsOf(first);
            move["MMAX2"] = rowsOf(first);
            move["MMAXY1"] = columnsOf(final);
            move["MMAXY2"] = rowsOf(final);
            // A report without a cell is kept as null, so the entry still shows the mode and the
            // candidates.
            move["cell"] = cell ? Json::array({cell->col, cell->row}) : Json(nullptr);
            moves.push_back(std::move(move));
        };
        if (options.loadFile) {
            match.clearCrossedOut();
            match.load(storage::readGameFile(std::filesystem::path(*options.loadFile)));
        }

        // One state line after each command: what it did and where it left the match.
        const auto printState = [&] {
            Json extra;
            extra["panel"] = match.view().panel;
            extra["progress"] = progress;
            extra["moves"] = moves;
            out << stateLine(game, sounds, extra) << '\n';
            sounds.clear();
            progress.clear();
            // Set back to an empty array, so that a command without a move prints [] rather than
            // null.
            moves = Json::array();
        };
        std::string line;
        long long lineNumber = 0;
        while (std::getline(in, line)) {
            // A CR belongs to the line end only right before the LF.
            if (!in.eof() && !line.empty() && line.back() == '\r') {
                // getline() sets eof only when the input ends without an LF, so a last line "3
                // 4\r" with no LF keeps its CR and is refused as a cell.
                line.pop_back();
            }
            ++lineNumber;
            // The order of the tests matters: hint first, then undo and redo, and whatever is left
            // must be a cell. An unknown word is thus reported as not being two integers. The
            // inner try only puts the line number in front of the message.
            const std::optional<int> hint = [&] {
                try {
                    return hintLevel(line);
                } catch (const UsageError& error) {
                    throw UsageError{"input line " + std::to_string(lineNumber) + ": " +
                                     error.message};
                }
            }();
            if (hint) {
                Json cells = Json::array();
                for (const Cell cell : hintAt(match, *hint)) {
                    cells.push_back(Json::array({cell.col, cell.row}));
                }
                out << Json{{"hint", cells}}.dump() << '\n';
                // A hint prints its own line and no state line; whatever the handlers collected
                // meanwhile goes out with the next state line.
                continue;
            }
            if (line == "undo" || line == "redo") {
                // Neither call's outcome is looked at: a state line follows in any case, and it
                // shows whether something changed.
                line == "undo" ? match.undo() : match.redo();
                printState();
                continue;
            }
            const auto [col, row] = [&] {
                try {
                    return parseCellLine(line);
                } catch (const UsageError& error) {
                    throw UsageError{"input line " + std::to_string(lineNumber) + ": " +
                                     error.message};
                }
            }();
            // Compared as long long, before the cast to int below, since parseCellLine() can
            // return up to 10^12. Rows and columns count from 0, so a side of 15 allows 0 to 14.
            if (col >= game.size().cols || row >= game.size().rows) {
                throw UsageError{"input line " + std::to_string(lineNumber) + ": cell (" +
                                 std::to_string(col) + ", " + std::to_string(row) +
                                 ") is off the board"};
            }
            match.play(Cell{static_cast<int>(col), static_cast<int>(row)});
            printState();
        }
        out.flush();
        return 0;
    } catch (const UsageError& error) {
        // Flushed before fail() writes, so that the lines of the finished commands come out ahead
        // of the message.
        out.flush();
        return fail(err, error.message);
    } catch (const std::exception& error) {
        out.flush();
        return fail(err, error.what());
    }
}

// Writes a single state line, and only after loading and scanning have succeeded, so a failure
// leaves nothing on out.
int runAnalyse(const std::string& file, std::ostream& out, std::ostream& err) {
    try {
        Game game;
        std::vector<int> sounds;
        // Set before the load and the scan, so that sounds from both are in the line.
        game.onSound = [&](SoundKind kind) { sounds.push_back(static_cast<int>(kind)); };
        game.clearCrossedOut();
        game.loadBoard(storage::readGameFile(std::filesystem::path(file)));
        game.scanPosition();
        out << stateLine(game, sounds) << '\n';
        out.flush();
        return 0;
    } catch (const std::exception& error) {
        return fail(err, error.what());
    }
}
// Plays the matches one after another, each with a new Match and its own seed, and writes a JSON
// line per match and a plain text summary at the end. Needs both levels in range, as runTool()
// checks.
int runDuel(const DuelOptions& options, std::ostream& out, std::ostream& err) {
    try {
        const Level x = *Level::at(options.x);
        const Level o = *Level::at(options.o);
        // Exactly one of the three goes up per match, so after the loop they add up to the number
        // of games.
        int xWon = 0;
        int drawn = 0;
        int oWon = 0;
        long long xRows = 0;
        long long oRows = 0;
        for (int g = 0; g < options.games; ++g) {
            // Match g can be repeated alone by giving its printed seed with one game. The sum is
            // unsigned, so past 2^64-1 it goes on from 0.
            const std::uint64_t seed = options.seed + static_cast<std::uint64_t>(g);
            Match match(BoardSize{options.size, options.size});
            match.setRandom(seededRandom(seed));
            match.setPlayers({x, o});
            long long moves = 0;
            // Counts only the reports that carry a cell; the loop below adds one more for each
            // turn played.
            match.onMove = [&](ChoiceMode, std::optional<Cell> cell) { moves += cell ? 1 : 0; };
            while (!match.game().boardFull()) {
                if (!match.playTurn()) {
                    // The loop has just seen a free cell, so a turn without a move contradicts it.
                    // Throwing also keeps the loop from running forever on a board that no longer
                    // fills.
                    throw std::logic_error("x found no cell on a board with a free one");
                }
                ++moves;
            }
            // The player's score belongs to "x" and the computer's to "o", matching the order
            // given to setPlayers().
            const Scores scores = match.game().scores();
            xRows += scores.player;
            oRows += scores.computer;
            (scores.player > scores.computer   ? xWon
             : scores.player < scores.computer ? oWon
                                               : drawn)++;
            Json line;
            line["x"] = options.x;
            line["o"] = options.o;
            line["seed"] = seed;
            line["scores"] = Json::array({scores.player, scores.computer});
            line["moves"] = moves;
            // A digest in place of the cells keeps the line short, yet still lets two runs be
            // compared for the same final board.
            line["board"] = boardDigest(match.game().board());
            // Flushed after each match, so a long run can be followed and a later failure does not
            // hold back finished lines.
            out << line.dump() << '\n' << std::flush;
        }
        const auto mean = [&](long long rows) {
            std::ostringstream text;
            // Two decimals: 7 rows in 2 games give "3.50". With no games it gives "0.00" instead
            // of dividing by zero.
            text << std::fixed << std::setprecision(2)
                 << (options.games > 0 ? static_cast<double>(rows) / options.games : 0.0);
            return text.str();
        };
        out << "x won " << xWon << ", drawn " << drawn << ", o won " << oWon << " of "
            << options.games << "; mean rows x " << mean(xRows) << ", o " << mean(oRows) << '\n';
        out.flush();
        return 0;
    } catch (const std::exception& error) {
        out.flush();
        return fail(err, error.what());
    }
}

// The numbers in the first column are those that --level, --x, --o and the hint command take. The
// columns are separated by tabs.
int runLevels(std::ostream& out) {
    for (int i = 0; i < Level::count(); ++i) {
        const Level level = *Level::at(i);
        out << i << '\t' << level.name() << '\t' << (level.searches() ? "search" : "classic")
            << '\n';
    }
    out.flush();
    return 0;
}

// Parses the command line, checks the ranges and only then hands over to one of the run functions,
// which take levels and sizes as already checked.
int runTool(int argc, char** argv, std::istream& in, std::ostream& out, std::ostream& err) {
    CLI::App app{"Кварнис: the game engine from the command line"};
    app.require_subcommand(1);
    // The two literals are joined at compile time, so KVARNIS_VERSION has to be a string literal.
    app.set_version_flag("--version", "kvarnis-cli " KVARNIS_VERSION);

    PlayOptions play;
    // Numbers are parsed as long long and narrowed to int only after the range checks, so a value
    // such as 3000000000 is refused with the range in the message.
    long long size = 15;
    long long level = 1;
    std::string seed;
    std::string loadFile;
    auto* playCommand = app.add_subcommand(
        "play",
        "Play a match: one \"COLUMN ROW\", \"undo\", \"redo\" or \"hint [LEVEL]\" per line");
    playCommand->add_option("--size", size, "board side (1 to 1000)");
    playCommand->add_option("--level", level,
                            "the computer's level: 0 defends, 1 competent, 2 attacks, then the "
                            "searching ones (see `levels`)");
    // The seed stays text here and is checked by parseSeed(). For the validator an empty string
    // means accepted; any other text is the complaint. The option's pointer is kept to tell later
    // whether a seed was given.
    auto* seedOption = playCommand->add_option("--seed", seed, "a fixed seed instead of the clock")
                           ->check(CLI::Validator(
                               [](const std::string& text) -> std::string {
                                   return parseSeed(text) ? "" : "a whole number from 0 to 2^64-1";
                               },
                               "SEED"));
    auto* loadOption = playCommand->add_option("--load", loadFile, "start from a game file");

    std::string analyseFile;
    auto* analyseCommand = app.add_subcommand("analyse", "Scan a game file once for each side");
    analyseCommand->add_option("FILE", analyseFile, "game file")->required();

    DuelOptions duel;
    long long duelX = 0;
    long long duelO = 0;
    long long duelSize = 15;
    long long duelGames = 1;
    // Has to be a seed that parseSeed() accepts, as the default is dereferenced below when the
    // option is not given.
    std::string duelSeed = "0";
    auto* duelCommand = app.add_subcommand(
        "duel", "Play whole matches of the computer against itself, either side at any level");
    duelCommand->add_option("--x", duelX, "the level playing \"x\"")->required();
    duelCommand->add_option("--o", duelO, "the level playing \"o\"")->required();
    duelCommand->add_option("--size", duelSize, "board side (1 to 1000)");
    duelCommand->add_option("--games", duelGames, "how many matches (match g has seed SEED+g)");
    duelCommand->add_option("--seed", duelSeed, "the first match's seed")
        ->check(CLI::Validator(
            [](const std::string& text) -> std::string {
                return parseSeed(text) ? "" : "a whole number from 0 to 2^64-1";
            },
            "SEED"));

    auto* levelsCommand =
        app.add_subcommand("levels", "List the levels: number, name, classic or search");

    try {
        // Help and version arrive as exceptions derived from ParseError, so their handlers must
        // come before its own, or both would be reported as errors.
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        out << app.help();
        return 0;
    } catch (const CLI::CallForVersion& version) {
        out << version.what() << '\n';
        return 0;
    } catch (const CLI::ParseError& error) {
        return fail(err, error.what());
    }

    // A subcommand converts to true when it was the one on the command line. Exactly one is
    // required, so once the others are ruled out below, play is left.
    if (*analyseCommand) {
        return runAnalyse(analyseFile, out, err);
    }
    if (*levelsCommand) {
        return runLevels(out);
    }
    const auto badLevel = [](long long value) { return value < 0 || value >= Level::count(); };
    if (*duelCommand) {
        if (duelSize < 1 || duelSize > kMaxBoardSide) {
            return fail(err, "--size must be 1 to " + std::to_string(kMaxBoardSide));
        }
        if (badLevel(duelX) || badLevel(duelO)) {
            return fail(err, "--x and --o must be " + levelNumbers());
        }
        // Zero games are allowed: runDuel() then prints the summary alone.
        if (duelGames < 0 || duelGames > 1'000'000) {
            return fail(err, "--games must be 0 to 1000000");
        }
        duel.x = static_cast<int>(duelX);
        duel.o = static_cast<int>(duelO);
        duel.size = static_cast<int>(duelSize);
        duel.games = static_cast<int>(duelGames);
        duel.seed = *parseSeed(duelSeed);
        return runDuel(duel, out, err);
    }
    if (size > kMaxBoardSide) {
        return fail(err, "--size must not exceed " + std::to_string(kMaxBoardSide));
    }
    if (badLevel(level)) {
        return fail(err, "--level must be " + levelNumbers());
    }
    // A size below 1 is raised to 1 here, whereas duel refuses it.
    play.size = size < 1 ? 1 : static_cast<int>(size);
    play.level = static_cast<int>(level);
    // Left unset when no seed was given; runPlay() then does not replace the match's own random
    // source.
    if (*seedOption) {
        play.seed = parseSeed(seed);
    }
    if (*loadOption) {
        play.loadFile = loadFile;
    }
    return runPlay(play, in, out, err);
}

} // namespace kvarnis::cli

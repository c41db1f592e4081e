#pragma once

#include "game/MoveRandom.h"
#include "scan/Board.h"
#include "scan/Grids.h"
#include "scan/LineScan.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kvarnis {

// How the computer weighs its choice.
enum class AiLevel : int { Defensive = 0, Competent = 1, Aggressive = 2 };

inline constexpr double kDefenceMode = 1.0;
inline constexpr double kAttackMode = 2.0;

// The whole state of a match and the operations of the game core. The windows,
// the tests and the command-line tool all drive this one object.
class Game {
  public:
    // The state at program start: empty grids of the given size, firststep raised.
    explicit Game(BoardSize size = {15, 15});

    // --- The board and the computer's working grids ---
    Board StringGrid1;      // the visible board
    WeightGrid StringGrid2; // defence weights (from the player's marks)
    WeightGrid Prov1;       // attack weights (from the computer's marks)
    MarkGrid bizy;          // "." on occupied cells

    // --- Crossed-out lists (column list, row list) ---
    std::vector<int> Memo1x, Memo2x; // the player's rows
    std::vector<int> Memo1y, Memo2y; // the computer's rows

    // --- Candidate lists of the latest MaxMin ---
    std::vector<int> MMAX1, MMAX2;   // first pass
    std::vector<int> MMAXY1, MMAXY2; // final candidates (free cells only)

    // --- Flags ---
    bool firststep = true;
    bool line3a = false;
    bool line4a = false;
    bool line3b = false; // nothing raises it
    bool line4b = false;
    bool line5a = false;
    bool clos = false;

    // --- Scores ---
    int LabCom = 0; // rows the computer crossed out this match
    int labPl = 0;  // rows the player crossed out this match
    int LabMat = 0; // matches begun since program start

    // --- What the window shows of the engine ---
    bool PanelNew = false; // the end-of-match panel is visible
    std::string Label5 = "_", Label6 = "_", Label7 = "_", Label8 = "_";

    // --- The board press ---
    bool pressed = false;
    int pressCol = 0;
    int pressRow = 0;

    // --- Observers; each may be empty ---
    std::function<void(int)> onProgress; // the progress bar's positions
    std::function<void(double)> onSound; // SetSound's argument
    // After each move choice: the mode given to MaxMin and the cell taken.
    std::function<void(double, std::optional<Cell>)> onMove;

    [[nodiscard]] BoardSize size() const { return StringGrid1.size(); }
    [[nodiscard]] AiLevel aiLevel() const { return aiLevel_; }
    // Any value outside 0..2 is brought into that range.
    void setAiLevel(int level);
    void setRandom(std::unique_ptr<MoveRandom> random);

    // Gives all four grids a new size, keeping the cells inside both sizes.
    void resize(BoardSize size);
    // Puts a loaded board in place; the hidden grids take its size.
    void loadBoard(Board board);
    // Empties the four crossed-out lists (loading a game does this first).
    void clearCrossedOut();

    // --- Operations of the game core ---
    void NewGame();
    void Zamena();
    void ClearBizy();
    void ProverX();
    void ProverY();
    void SetSound(double kind);
    void Step();
    void GetStep();
    void MaxMin(double mode);

    // The press and release on the board: the press records the board's current
    // cell; the release plays it when it is free. Returns whether a cycle ran.
    void press(Cell current);
    bool release();

  private:
    void preparationPass(WeightGrid& weights);
    void applyReport(const scan::ScanReport& report, bool player);
    void progress(int position);
    [[nodiscard]] double chooseMode() const;
    void lowerFlags();

    AiLevel aiLevel_ = AiLevel::Competent;
    std::unique_ptr<MoveRandom> random_;
};

} // namespace kvarnis

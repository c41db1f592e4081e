#include "game/Game.h"

namespace kvarnis {

void Game::progress(int position) {
    if (onProgress) {
        onProgress(position);
    }
}

// The cycle runs again in full, as a loop rather than nested, while the
// computer's move completes a row; each repeat ends with its own 100.
void Game::Step() {
    int repeats = 0;
    for (;;) {
        progress(0);
        clos = false;
        ProverX();
        progress(20);
        ProverY();
        progress(40);
        ClearBizy();
        progress(45);
        Zamena();
        progress(50);
        GetStep();
        progress(60);
        Zamena();
        ProverX();
        progress(75);
        ProverY();
        progress(90);
        ClearBizy();
        Zamena();
        if (!clos) {
            break;
        }
        clos = false;
        ++repeats;
    }
    for (int i = 0; i <= repeats; ++i) {
        progress(100);
    }
}

void Game::press(Cell current) {
    pressed = true;
    pressCol = current.col;
    pressRow = current.row;
}

bool Game::release() {
    struct LowerPressed {
        bool& flag;
        ~LowerPressed() { flag = false; }
    } lower{pressed};
    const Cell cell{pressCol, pressRow};
    if (!pressed || !size().contains(cell) || !StringGrid1.isFree(cell)) {
        return false;
    }
    StringGrid1.setKind(cell, CellText::LowerX);
    Step();
    return true;
}

} // namespace kvarnis

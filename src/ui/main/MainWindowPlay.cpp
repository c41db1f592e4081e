// SPDX-License-Identifier: GPL-3.0-or-later
// What the player does in the main window: presses and releases on the board,
// the end-of-match buttons and the menu commands.
#include "ui/common/GameSession.h"
#include "ui/main/BoardView.h"
#include "ui/main/TForm1.h"

#include <utility>

void TForm1::StringGrid1MouseDown(kvarnis::Cell current) {
    pressedCell_ = current;
}

void TForm1::StringGrid1MouseUp() {
    // Only a release that follows a press on the board plays.
    if (const std::optional<kvarnis::Cell> cell = std::exchange(pressedCell_, std::nullopt)) {
        session_.playCell(*cell);
    }
}

void TForm1::StringGrid1KeyPlay(kvarnis::Cell current) {
    StringGrid1MouseDown(current);
    StringGrid1MouseUp();
}

void TForm1::SBNYClick() {
    session_.startOver();
}

void TForm1::SBNNClick() {
    close();
}

void TForm1::N1Click() {
    session_.newMatch();
}

void TForm1::N2Click() {
    // Loading from the menu empties the crossed-out lists first, whatever the
    // dialog then does.
    session_.clearCrossedOut();
    emit loadRequested();
}

void TForm1::N3Click() {
    emit saveRequested();
}

void TForm1::N5Click() {
    close();
}

void TForm1::N8Click() {
    emit optionsRequested(OptionsTab::About);
}

void TForm1::N9Click() {
    emit optionsRequested(OptionsTab::Rules);
}

void TForm1::N11Click() {
    emit optionsRequested(OptionsTab::Size);
}

void TForm1::N12Click() {
    emit optionsRequested(OptionsTab::Font);
}

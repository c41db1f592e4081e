// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/MatchReplay.h"

#include <QWidget>

#include <cstddef>
#include <memory>

class QAbstractButton;
class QLabel;
class QListView;
class QSlider;
class ReplayMoveList;

// The replay's controls beside the board: the list of moves, which follows
// the step and goes to a line clicked, the buttons and the slider, the step
// reached, and a button that leaves. It holds the replay while it is open.
class ReplayPanel : public QWidget {
    Q_OBJECT

  public:
    explicit ReplayPanel(QWidget* parent = nullptr);
    ~ReplayPanel() override;

    // A replay of the match where it stands, at its last step. The match must
    // not change until the replay is ended.
    void begin(const kvarnis::Match& match);
    void end();
    [[nodiscard]] bool isOpen() const { return replay_ != nullptr; }
    // The replay while it is open.
    [[nodiscard]] const kvarnis::MatchReplay& replay() const { return *replay_; }

    // Steps to show; each shows on the list, the slider and the label, and
    // is told by stepShown.
    void goTo(std::size_t step);
    void stepBy(int steps);
    void goToStart() { goTo(0); }
    void goToEnd();

    // A line under the controls, until the next step (a move refused).
    void showNote(const QString& note);

  signals:
    void stepShown(std::size_t step);
    // The panel's own button asks to leave the replay.
    void leaveRequested();

  private:
    void showStep();

    std::unique_ptr<kvarnis::MatchReplay> replay_;
    ReplayMoveList* moves_ = nullptr;
    QListView* list_ = nullptr;
    QSlider* slider_ = nullptr;
    QLabel* stepLabel_ = nullptr;
    QLabel* note_ = nullptr;
};

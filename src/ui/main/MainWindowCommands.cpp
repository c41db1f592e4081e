// SPDX-License-Identifier: GPL-3.0-or-later
// Commands beyond the classic menu: the switches, the record, zoom, the
// computer's latest move framed and the result of a finished match.
#include "ui/common/AppSettings.h"
#include "ui/common/GameSession.h"
#include "ui/common/Guarded.h"
#include "ui/common/Named.h"
#include "ui/main/BoardView.h"
#include "ui/main/MainWindow.h"

#include <QAction>
#include <QMenu>
#include <QMessageBox>
#include <QPointF>

#include <algorithm>

namespace {
const QString kTitle = QStringLiteral("Кварнис.");
} // namespace

void MainWindow::buildCommands() {
    const auto command = [this](QMenu* menu, const char* name, const QString& caption,
                                auto handler) {
        return namedAction(this, menu, name, caption, std::move(handler));
    };
    const auto on = [this](auto* sender, auto signal, auto action) {
        connect(sender, signal, this, guarded(this, std::move(action)));
    };
    // The turns' commands go with the game's own, before the separator of "Выход".
    QAction* const exitGroup =
        gameMenu_->findChild<QAction*>(QStringLiteral("N6"), Qt::FindDirectChildrenOnly);
    const auto turnCommand = [this, &command, exitGroup](const char* name, const QString& caption,
                                                         auto handler) {
        QAction* a = command(nullptr, name, caption, std::move(handler));
        gameMenu_->insertAction(exitGroup, a);
        return a;
    };
    gameMenu_->insertSeparator(exitGroup)->setObjectName(QStringLiteral("SeparatorTurns"));
    undoItem_ =
        turnCommand("actionUndo", QStringLiteral("Отменить ход"), [this] { session_.undo(); });
    undoItem_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    redoItem_ =
        turnCommand("actionRedo", QStringLiteral("Вернуть ход"), [this] { session_.redo(); });
    redoItem_->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    QAction* hint =
        turnCommand("actionHint", QStringLiteral("Подсказка"), [this] { session_.showHint(); });
    hint->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
    for (QAction* a : {undoItem_, redoItem_, hint}) {
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
    }
    on(&session_, &GameSession::hintChanged, [this](const std::vector<kvarnis::Cell>& cells) {
        board_->setFramedCells(BoardView::Frames::Hint, cells);
    });
    showHistory();

    using Switch = AppSettings::Switch;
    const auto toggle = [this, &command](const char* name, const QString& caption, Switch which) {
        QAction* a = command(optionsMenu_, name, caption,
                             [this, which](bool on) { settings_.setOn(which, on); });
        a->setCheckable(true);
        a->setChecked(settings_.isOn(which));
        connect(&settings_, &AppSettings::switchChanged, a,
                guarded(this, [a, which](Switch changed, bool on) {
                    if (changed == which) {
                        a->setChecked(on);
                    }
                }));
    };
    optionsMenu_->addSeparator()->setObjectName(QStringLiteral("SeparatorSwitches"));
    toggle("actionMarkComputerMove", QStringLiteral("Отмечать ход компьютера"),
           Switch::MarkComputerMove);
    toggle("actionResumeMatch", QStringLiteral("Продолжать прерванную игру"), Switch::ResumeMatch);
    toggle("actionSound", QStringLiteral("Звук"), Switch::Sound);

    command(helpMenu_, "actionStatistics", QStringLiteral("Статистика"),
            [this] { showStatistics(); });

    // Zoom has no menu item of its own: Ctrl+=, Ctrl+-, Ctrl+0 and Ctrl with the wheel.
    const auto zoomKeys = [this](int steps) {
        zoomAround(board_->zoomCentre(), [this, steps] { settings_.zoomFont(steps); });
    };
    QAction* zoomIn =
        command(nullptr, "actionZoomIn", QStringLiteral("Крупнее"), [zoomKeys] { zoomKeys(1); });
    zoomIn->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Equal), QKeySequence(Qt::CTRL | Qt::Key_Plus)});
    QAction* zoomOut =
        command(nullptr, "actionZoomOut", QStringLiteral("Мельче"), [zoomKeys] { zoomKeys(-1); });
    zoomOut->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus));
    QAction* zoomReset =
        command(nullptr, "actionZoomReset", QStringLiteral("Обычный размер"),
                [this] { zoomAround(board_->zoomCentre(), [this] { settings_.resetZoom(); }); });
    zoomReset->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    for (QAction* a : {zoomIn, zoomOut, zoomReset}) {
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
    }
    on(board_, &BoardView::zoomRequested, [this](int steps, QPoint at) {
        zoomAround(at, [this, steps] { settings_.zoomFont(steps); });
    });

    on(&session_, &GameSession::turnPlayed, [this] { followComputerMove(); });
    on(&settings_, &AppSettings::switchChanged, [this](Switch which, bool) {
        if (which == Switch::MarkComputerMove) {
            showComputerMove();
        }
    });
}

void MainWindow::showHistory() {
    undoItem_->setEnabled(session_.canUndo());
    redoItem_->setEnabled(session_.canRedo());
}

QString MainWindow::resultText(const kvarnis::Scores& scores) {
    // The winner's score first.
    const QString score = QStringLiteral("%1:%2")
                              .arg(std::max(scores.player, scores.computer))
                              .arg(std::min(scores.player, scores.computer));
    if (scores.player > scores.computer) {
        return QStringLiteral("Вы выиграли ") + score;
    }
    if (scores.player < scores.computer) {
        return QStringLiteral("Компьютер выиграл ") + score;
    }
    return QStringLiteral("Ничья ") + score;
}

void MainWindow::showResult() {
    const std::optional<kvarnis::Scores> result = session_.result();
    setWindowTitle(result ? kTitle + QStringLiteral(" ") + resultText(*result) : kTitle);
}

void MainWindow::showComputerMove() {
    const bool on = settings_.isOn(AppSettings::Switch::MarkComputerMove);
    const std::vector<kvarnis::Cell>& cells = session_.computerCells();
    board_->setFramedCells(BoardView::Frames::ComputerMove,
                           on ? cells : std::vector<kvarnis::Cell>{});
}

void MainWindow::followComputerMove() {
    const std::vector<kvarnis::Cell>& cells = session_.computerCells();
    if (settings_.isOn(AppSettings::Switch::MarkComputerMove) && !cells.empty()) {
        // On a board larger than the view the answer may lie out of sight;
        // brought to the middle, it is seen with what lies around it.
        board_->centreCellIfHidden(cells.back());
    }
}

void MainWindow::zoomAround(QPoint at, const std::function<void()>& change) {
    const QPointF held = board_->boardPointAt(at);
    change();
    board_->placeBoardPoint(held, at);
}

QString MainWindow::recordText() const {
    const kvarnis::storage::Record& record = settings_.record();
    return QStringLiteral("Выиграно матчей: %1\nПроиграно матчей: %2\nНичьих: %3\n"
                          "Лучший счёт (вычеркнутых рядов за матч): %4")
        .arg(record.won.value())
        .arg(record.lost.value())
        .arg(record.drawn.value())
        .arg(record.best.value());
}

void MainWindow::showStatistics() {
    QMessageBox box(QMessageBox::Information, QStringLiteral("Статистика"), recordText(),
                    QMessageBox::Ok, this);
    box.exec();
}

// SPDX-License-Identifier: GPL-3.0-or-later
// Commands beyond the classic menu: the switches, the record, zoom, the
// computer's latest move framed and the result of a finished match.
#include "ui/common/AppSettings.h"
#include "ui/common/GameSession.h"
#include "ui/common/Guarded.h"
#include "ui/common/Named.h"
#include "ui/main/BoardView.h"
#include "ui/main/TForm1.h"

#include <QAction>
#include <QMenu>
#include <QMessageBox>

namespace {
const QString kTitle = QStringLiteral("Кварнис.");
} // namespace

void TForm1::buildCommands() {
    const auto command = [this](QMenu* menu, const char* name, const QString& caption,
                                auto handler) {
        return namedAction(this, menu, name, caption, std::move(handler));
    };
    MGame->addSeparator()->setObjectName(QStringLiteral("SeparatorTurns"));
    actionUndo =
        command(MGame, "actionUndo", QStringLiteral("Отменить ход"), [this] { session_.undo(); });
    actionUndo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    actionRedo =
        command(MGame, "actionRedo", QStringLiteral("Вернуть ход"), [this] { session_.redo(); });
    actionRedo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    actionHint =
        command(MGame, "actionHint", QStringLiteral("Подсказка"), [this] { session_.showHint(); });
    actionHint->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
    for (QAction* a : {actionUndo, actionRedo, actionHint}) {
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
    }
    connect(&session_, &GameSession::hintChanged, this,
            [this](const std::vector<kvarnis::Cell>& cells) {
                StringGrid1->setFramedCells(BoardView::Frames::Hint, cells);
            });
    showHistory();

    using Switch = AppSettings::Switch;
    const auto toggle = [this, &command](const char* name, const QString& caption, Switch which) {
        QAction* a = command(MOptions, name, caption,
                             [this, which](bool on) { settings_.setOn(which, on); });
        a->setCheckable(true);
        a->setChecked(settings_.isOn(which));
        connect(&settings_, &AppSettings::switchChanged, a, [a, which](Switch changed, bool on) {
            if (changed == which) {
                a->setChecked(on);
            }
        });
        return a;
    };
    MOptions->addSeparator()->setObjectName(QStringLiteral("SeparatorSwitches"));
    actionMarkComputerMove =
        toggle("actionMarkComputerMove", QStringLiteral("Отмечать ход компьютера"),
               Switch::MarkComputerMove);
    actionResumeMatch = toggle("actionResumeMatch", QStringLiteral("Продолжать прерванную игру"),
                               Switch::ResumeMatch);
    actionSound = toggle("actionSound", QStringLiteral("Звук"), Switch::Sound);

    actionStatistics = command(MHelp, "actionStatistics", QStringLiteral("Статистика"),
                               [this] { showStatistics(); });

    // Zoom has no menu item of its own: Ctrl+= and Ctrl+- and Ctrl with the wheel.
    actionZoomIn = command(nullptr, "actionZoomIn", QStringLiteral("Крупнее"),
                           [this] { settings_.zoomFont(1); });
    actionZoomIn->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Equal), QKeySequence(Qt::CTRL | Qt::Key_Plus)});
    actionZoomOut = command(nullptr, "actionZoomOut", QStringLiteral("Мельче"),
                            [this] { settings_.zoomFont(-1); });
    actionZoomOut->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus));
    for (QAction* a : {actionZoomIn, actionZoomOut}) {
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
    }
    connect(StringGrid1, &BoardView::zoomRequested, this,
            guarded(this, [this](int steps) { settings_.zoomFont(steps); }));

    connect(&session_, &GameSession::turnPlayed, this, [this] { followComputerMove(); });
    connect(&settings_, &AppSettings::switchChanged, this, [this](Switch which, bool) {
        if (which == Switch::MarkComputerMove) {
            showComputerMove();
        }
    });
}

void TForm1::showHistory() {
    actionUndo->setEnabled(session_.canUndo());
    actionRedo->setEnabled(session_.canRedo());
}

QString TForm1::resultText(const kvarnis::Scores& scores) {
    const QString score = QStringLiteral("%1:%2").arg(scores.player).arg(scores.computer);
    if (scores.player > scores.computer) {
        return QStringLiteral("Вы выиграли ") + score;
    }
    if (scores.player < scores.computer) {
        return QStringLiteral("Компьютер выиграл ") + score;
    }
    return QStringLiteral("Ничья ") + score;
}

void TForm1::showResult() {
    const std::optional<kvarnis::Scores> result = session_.result();
    setWindowTitle(result ? kTitle + QStringLiteral(" ") + resultText(*result) : kTitle);
}

void TForm1::showComputerMove() {
    const bool on = settings_.isOn(AppSettings::Switch::MarkComputerMove);
    const std::vector<kvarnis::Cell>& cells = session_.computerCells();
    StringGrid1->setFramedCells(BoardView::Frames::ComputerMove,
                                on ? cells : std::vector<kvarnis::Cell>{});
}

void TForm1::followComputerMove() {
    const std::vector<kvarnis::Cell>& cells = session_.computerCells();
    if (settings_.isOn(AppSettings::Switch::MarkComputerMove) && !cells.empty()) {
        // On a board larger than the view the answer may lie out of sight.
        StringGrid1->ensureCellVisible(cells.back());
    }
}

QString TForm1::recordText() const {
    const AppSettings::Record& record = settings_.record();
    return QStringLiteral("Выиграно матчей: %1\nПроиграно матчей: %2\nНичьих: %3\n"
                          "Лучший счёт (вычеркнутых рядов за матч): %4")
        .arg(record.won)
        .arg(record.lost)
        .arg(record.drawn)
        .arg(record.best);
}

void TForm1::showStatistics() {
    QMessageBox box(QMessageBox::Information, QStringLiteral("Статистика"), recordText(),
                    QMessageBox::Ok, this);
    box.exec();
}

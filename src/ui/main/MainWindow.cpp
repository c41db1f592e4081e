// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/MainWindow.h"

#include "game/MatchState.h"
#include "ui/common/AppSettings.h"
#include "ui/common/GameSession.h"
#include "ui/common/Guarded.h"
#include "ui/common/Icons.h"
#include "ui/common/UiFonts.h"
#include "ui/main/BoardView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>

#include <utility>

namespace {
// Returns true only for a press of "Да". "Нет" is both the default and the escape button, so Enter
// on the fresh box, Esc or closing it all give false.
bool askYesNo(QWidget* parent, const QString& message) {
    QMessageBox box(QMessageBox::Warning, QCoreApplication::translate("MainWindow", "Кварн"),
                    message, QMessageBox::NoButton, parent);
    QPushButton* yes =
        box.addButton(QCoreApplication::translate("MainWindow", "Да"), QMessageBox::YesRole);
    QPushButton* no =
        box.addButton(QCoreApplication::translate("MainWindow", "Нет"), QMessageBox::NoRole);
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}
} // namespace

MainWindow::MainWindow(GameSession& session, AppSettings& settings, QWidget* parent)
    : QMainWindow(parent), session_(session), settings_(settings) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(tr("Кварнис."));
    setWindowIcon(applicationIcon());
    setFont(windowFont());

    auto* central = new QWidget(this);
    QPalette face = central->palette();
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    central->setPalette(face);
    // A child widget does not paint its own background unless told to; without this the button
    // colour set above would not be filled in.
    central->setAutoFillBackground(true);
    setCentralWidget(central);
    auto* row = new QHBoxLayout(central);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // Stretch 1 against 0: extra width goes to the board, while the right column keeps the width
    // it asks for.
    row->addWidget(buildBoard(), 1);
    row->addWidget(buildRightColumn(), 0);
    buildMenu();
    // Needs the menus and the board in place: it inserts into gameMenu_, fills optionsMenu_ and
    // helpMenu_, and calls methods of board_ and turnStatus_ at once.
    buildCommands();
    connectSession();

    applyMinimumSize();
    resizeToDesign();
    // Taken after resizeToDesign(), so it holds the size the window really got.
    designSize_ = size();
    showScores();
    showNotes();
    showMarkColours();
    board_->setFocus();
    askCloseWithoutSaving = [this](const QString& message) { return askYesNo(this, message); };
    askPlayer = [this](const QString& question) { return askYesNo(this, question); };
    tellPlayer = [this](const QString& message) {
        QMessageBox box(QMessageBox::Information, windowTitle(), message, QMessageBox::Ok, this);
        box.exec();
    };
}

MainWindow::~MainWindow() = default;

// Connects the session, the settings and the board to the window. The window is the context object
// of the connections made through the helper, so they end with it even though the session and the
// settings are only referenced here.
void MainWindow::connectSession() {
    const auto on = [this](auto* sender, auto signal, auto action) {
        connect(sender, signal, this, guarded(this, std::move(action)));
    };
    // The signal carries no data: each part is read afresh from the session, so a turn, an undo
    // and a new match all take the same path.
    on(&session_, &GameSession::matchChanged, [this] {
        // Where the bar stood with this position: after an undo, a redo or a
        // resumed match as well as after a turn.
        progress_->setValue(session_.match().view().progress);
        board_->refresh();
        showScores();
        showNotes();
        showResult();
        showComputerMove();
        showHistory();
        board_->setPendingCell(session_.pendingCell());
    });
    on(&session_, &GameSession::thinkingChanged, [this](bool thinking) {
        // The window stays alive: only the board waits, and says so.
        thinkingLabel_->setVisible(thinking);
        if (thinking) {
            board_->viewport()->setCursor(Qt::BusyCursor);
        } else {
            board_->viewport()->unsetCursor();
        }
        board_->setPendingCell(session_.pendingCell());
    });
    connect(&session_, &GameSession::progressed, progress_, &QProgressBar::setValue);
    connect(&session_, &GameSession::panelChanged, endPanel_, &QWidget::setVisible);
    on(&session_, &GameSession::sizeApplied,
       [this](const QString& text) { sizeLabel_->setText(text + QLatin1Char('x') + text); });
    on(&settings_, &AppSettings::fontChanged, [this] { showBoardFont(); });
    on(&settings_, &AppSettings::coloursChanged, [this] { showMarkColours(); });
    // System colours are taken from the board's palette, which follows the desktop.
    on(board_, &BoardView::boardPaletteChanged, [this] { showMarkColours(); });

    // With the mouse a cell is handed over on the press and played on the release, which brings no
    // cell of its own. Activation brings its cell and needs no release.
    on(board_, &BoardView::cellPressed, [this](kvarnis::Cell cell) { keepPressedCell(cell); });
    on(board_, &BoardView::mouseReleased, [this] { playPressedCell(); });
    on(board_, &BoardView::cellActivated, [this](kvarnis::Cell cell) { playCurrentCell(cell); });
}

void MainWindow::showScores() {
    showScoresOf(session_.game().scores());
}

void MainWindow::showScoresOf(const kvarnis::Scores& scores) {
    // Labels grow with their text, so a score of any length stays whole.
    for (auto [label, value] :
         {std::pair{computerScore_, scores.computer}, std::pair{playerScore_, scores.player},
          std::pair{matches_, scores.matches}}) {
        label->setText(QString::number(value));
        label->adjustSize();
    }
}

void MainWindow::showNotes() {
    const auto notes = kvarnis::threatNoteTexts(session_.game().lastChoice());
    for (std::size_t i = 0; i < notes.size(); ++i) {
        // The index is not checked: noteLabels_ must hold at least as many labels as there are
        // note texts.
        noteLabels_[i]->setText(QString::fromStdString(notes[i]));
    }
}

void MainWindow::showBoardFont() {
    // Zoom held at its limit, or the same face picked again, changes nothing:
    // measuring and redrawing the marks is skipped.
    const QFont font = boardFont(settings_.fontName(), settings_.fontPoints());
    if (font != board_->boardFont()) {
        board_->setBoardFont(font);
    }
}

void MainWindow::showMarkColours() {
    // The result depends on both the chosen colours and the board's palette, so this has to run
    // again when either of them changes.
    board_->setMarkColours(drawnColours(settings_.colours(), board_->boardPalette()));
}

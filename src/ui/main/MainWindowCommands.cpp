// SPDX-License-Identifier: GPL-3.0-or-later
// Commands beyond the classic menu: the switches, the record, zoom, the
// computer's latest move framed and the result of a finished match.
#include "ui/common/AppSettings.h"
#include "ui/common/GameSession.h"
#include "ui/common/Guarded.h"
#include "ui/common/KvarnisApplication.h"
#include "ui/common/Language.h"
#include "ui/common/Named.h"
#include "ui/main/BoardView.h"
#include "ui/main/HandbookWindow.h"
#include "ui/main/MainWindow.h"
#include "ui/main/MenuStyle.h"
#include "ui/main/RecordWindow.h"
#include "ui/main/TurnReport.h"

#include <QAction>
#include <QActionGroup>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPointF>
#include <QTranslator>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace {
// Only marked for translation, not translated here: tellLanguageAtNextStart() needs the untouched
// source text as the key for another translator, and as the fallback.
const char* const kLanguageAtNextStart =
    QT_TRANSLATE_NOOP("MainWindow", "Язык сменится при следующем запуске программы.");
} // namespace

// Runs once, from the constructor, after the menus and the board are made. Signals report only
// later changes, so the present state is also applied by hand: showHistory(), tellTurn(), the
// check marks and setFitToView() are called here directly.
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
    // Each action goes in directly before exitGroup, so the order of the calls is the order in the
    // menu. Were "N6" not found, Qt would append the actions at the end instead.
    const auto turnCommand = [this, &command, exitGroup](const char* name, const QString& caption,
                                                         auto handler) {
        QAction* a = command(nullptr, name, caption, std::move(handler));
        gameMenu_->insertAction(exitGroup, a);
        return a;
    };
    gameMenu_->insertSeparator(exitGroup)->setObjectName(QStringLiteral("SeparatorTurns"));
    undoItem_ = turnCommand("actionUndo", tr("Отменить ход"), [this] { session_.undo(); });
    undoItem_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    redoItem_ = turnCommand("actionRedo", tr("Вернуть ход"), [this] { session_.redo(); });
    // The first sequence is the primary one, which a menu shows; the second works as well.
    redoItem_->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    QAction* hint = turnCommand("actionHint", tr("Подсказка"), [this] { session_.showHint(); });
    hint->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
    for (QAction* a : {undoItem_, redoItem_, hint}) {
        a->setShortcutContext(Qt::WindowShortcut);
        // Added to the window itself too, so that the shortcut does not depend on the menu alone.
        // With the window context it works wherever the focus is inside this window.
        addAction(a);
    }
    buildDemoMenu(exitGroup);
    on(&session_, &GameSession::hintChanged, [this](const std::vector<kvarnis::Cell>& cells) {
        // A replay shows the hint again when it ends.
        if (!replaying()) {
            board_->setFramedCells(BoardView::Frames::Hint, cells);
        }
    });
    // Needs undoItem_ and redoItem_, which it enables or disables, so it comes after both are
    // made.
    showHistory();
    buildReplay();

    using Switch = AppSettings::Switch;
    optionsMenu_->addSeparator()->setObjectName(QStringLiteral("SeparatorSwitches"));
    // The items come from the table: a new entry there gets its menu item without a change here.
    for (const kvarnis::storage::SwitchEntry& entry : kvarnis::storage::switchTable()) {
        // Copied out of the entry, so that the handlers below keep a value and no reference to the
        // loop's variable.
        const Switch which = entry.which;
        QAction* a = command(optionsMenu_, entry.itemName, tr(entry.caption),
                             [this, which](bool on) { settings_.setOn(which, on); });
        a->setCheckable(true);
        a->setChecked(settings_.isOn(which));
        connect(&settings_, &AppSettings::switchChanged, a,
                guarded(this, [a, which](Switch changed, bool on) {
                    if (changed == which) {
                        // Keeps the item right when the setting changes elsewhere. Setting a check
                        // mark to the state it already has does nothing in Qt, so item and setting
                        // do not call each other without end.
                        a->setChecked(on);
                    }
                }));
    }

    buildThemeMenu();
    buildLanguageMenu();

    QAction* handbook =
        command(helpMenu_, "actionHandbook", tr("Руководство"), [this] { openHandbook(); });
    handbook->setShortcut(QKeySequence(Qt::Key_F1));
    command(helpMenu_, "actionStatistics", tr("Статистика"), [this] { showStatistics(); });
    // Quits as "Выход" does; the classic item itself shows no shortcut.
    QAction* quit = command(nullptr, "actionQuit", tr("Выход"), [this] { close(); });
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    for (QAction* a : {handbook, quit}) {
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
    }

    // Zoom has no menu item of its own: Ctrl+=, Ctrl+-, Ctrl+0 and Ctrl with the wheel.
    const auto zoomKeys = [this](int steps) {
        zoomAround(board_->zoomCentre(), [this, steps] { settings_.zoomFont(steps); });
    };
    QAction* zoomIn = command(nullptr, "actionZoomIn", tr("Крупнее"), [zoomKeys] { zoomKeys(1); });
    // Both sequences are needed: on many layouts plus is typed with Shift on the equals key, while
    // the number pad has a plus of its own.
    zoomIn->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Equal), QKeySequence(Qt::CTRL | Qt::Key_Plus)});
    QAction* zoomOut =
        command(nullptr, "actionZoomOut", tr("Мельче"), [zoomKeys] { zoomKeys(-1); });
    zoomOut->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus));
    QAction* zoomReset = command(nullptr, "actionZoomReset", tr("Обычный размер"), [this] {
        zoomAround(board_->zoomCentre(), [this] { settings_.resetZoom(); });
    });
    zoomReset->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    for (QAction* a : {zoomIn, zoomOut, zoomReset}) {
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
    }
    on(board_, &BoardView::zoomRequested, [this](int steps, QPoint at) {
        zoomAround(at, [this, steps] { settings_.zoomFont(steps); });
    });

    on(&session_, &GameSession::turnPlayed, [this] { followComputerMove(); });
    // After a turn, and after undo, redo or a new match, the reader is told
    // where the match stands.
    on(&session_, &GameSession::matchChanged, [this] { tellTurn(); });
    tellTurn();
    // Switches that change what the board shows take effect at once, not with the next turn.
    on(&settings_, &AppSettings::switchChanged, [this](Switch which, bool on) {
        if (which == Switch::MarkComputerMove) {
            showComputerMove();
        }
        if (which == Switch::FitBoard) {
            board_->setFitToView(on);
        }
    });
    board_->setFitToView(settings_.isOn(Switch::FitBoard));
}

void MainWindow::buildThemeMenu() {
    using kvarnis::storage::Theme;
    QMenu* menu = named(optionsMenu_->addMenu(tr("Тема")), "MTheme");
    // An action group is exclusive by default, so checking one theme unchecks the others.
    auto* group = new QActionGroup(menu);
    const struct {
        const char* name;
        QString caption;
        Theme theme;
    } items[] = {
        {"actionThemeClassic", tr("Классическая"), Theme::Classic},
        {"actionThemeStones", tr("Камни на доске"), Theme::Stones},
        {"actionThemeContrast", tr("Высокий контраст"), Theme::Contrast},
    };
    for (const auto& item : items) {
        // The item is captured by value because the array is local to this function, while the
        // handler lives on with the action. A call with the item unchecked is ignored: the newly
        // checked one sets the theme.
        QAction* a = namedAction(this, menu, item.name, item.caption, [this, item](bool on) {
            if (on) {
                settings_.setTheme(item.theme);
            }
        });
        a->setCheckable(true);
        a->setActionGroup(group);
        a->setChecked(settings_.theme() == item.theme);
        connect(&settings_, &AppSettings::themeChanged, a,
                guarded(this, [a, item](Theme chosen) { a->setChecked(chosen == item.theme); }));
    }
    connect(&settings_, &AppSettings::themeChanged, board_,
            guarded(this, [this](Theme chosen) { board_->setTheme(chosen); }));
    // themeChanged reports later choices only; the theme already stored is given to the board
    // here.
    board_->setTheme(settings_.theme());
}

// Built like the theme menu, but a choice is only stored and announced: nothing in the open
// windows is translated again.
void MainWindow::buildLanguageMenu() {
    using kvarnis::storage::LanguageChoice;
    QMenu* menu = named(optionsMenu_->addMenu(tr("Язык")), "MLanguage");
    auto* group = new QActionGroup(menu);
    // Each language by its own name, so that anyone finds theirs.
    const struct {
        const char* name;
        QString caption;
        LanguageChoice language;
    } items[] = {
        {"actionLanguageRussian", QStringLiteral("Русский"), LanguageChoice::Russian},
        {"actionLanguageEnglish", QStringLiteral("English"), LanguageChoice::English},
        {"actionLanguageDesktop", tr("Как в системе"), LanguageChoice::Desktop},
    };
    for (const auto& item : items) {
        QAction* a = namedAction(this, menu, item.name, item.caption, [this, item](bool on) {
            // Choosing the current language again neither stores it nor shows the message a second
            // time.
            if (on && settings_.language() != item.language) {
                settings_.setLanguage(item.language);
                tellLanguageAtNextStart(item.language);
            }
        });
        a->setCheckable(true);
        a->setActionGroup(group);
        a->setChecked(settings_.language() == item.language);
        connect(&settings_, &AppSettings::languageChanged, a,
                guarded(this, [a, item](LanguageChoice chosen) {
                    a->setChecked(chosen == item.language);
                }));
    }
    applyFlatMenuStyle(menuBar());
}

void MainWindow::tellLanguageAtNextStart(kvarnis::storage::LanguageChoice language) {
    // Told in the language chosen, which the windows speak from the next start.
    const QString code = languageFor(language, QLocale::system().uiLanguages());
    // Never installed in the application, so it answers this one lookup and leaves the language of
    // the open windows alone.
    QTranslator chosen;
    QString text;
    if (chosen.load(QStringLiteral(":/translations/kvarnis_%1.qm").arg(code))) {
        text = chosen.translate("MainWindow", kLanguageAtNextStart);
    }
    // Reached when the translation file did not load or has no such text. The source text is
    // Russian, so Russian needs no file for this message.
    if (text.isEmpty()) {
        text = QString::fromUtf8(kLanguageAtNextStart);
    }
    if (tellPlayer) {
        tellPlayer(text);
    }
}

void MainWindow::showHistory() {
    undoItem_->setEnabled(session_.canUndo());
    redoItem_->setEnabled(session_.canRedo());
}

// Builds the caption from its start each time, so an undo that takes the result away also takes
// its text away. A finished demo match reads "Кварнис. Демонстрация." followed by the result.
void MainWindow::showResult() {
    const std::optional<kvarnis::Scores> result = session_.result();
    QString title = tr("Кварнис.");
    if (session_.demo()) {
        title += QStringLiteral(" ") + tr("Демонстрация.");
    }
    setWindowTitle(result ? title + QStringLiteral(" ") + resultText(*result) : title);
}

void MainWindow::showComputerMove() {
    const bool on = settings_.isOn(AppSettings::Switch::MarkComputerMove);
    const std::vector<kvarnis::Cell>& cells = session_.computerCells();
    // An empty list removes the frames drawn earlier, so turning the switch off clears them at
    // once.
    board_->setFramedCells(BoardView::Frames::ComputerMove,
                           on ? cells : std::vector<kvarnis::Cell>{});
}

// Scrolls to the last of the computer's cells. The check for an empty list must stay, since back()
// has no meaning on one.
void MainWindow::followComputerMove() {
    const std::vector<kvarnis::Cell>& cells = session_.computerCells();
    // A demo is watched: its moves are followed whatever the switch.
    if ((session_.demo() || settings_.isOn(AppSettings::Switch::MarkComputerMove)) &&
        !cells.empty()) {
        // On a board larger than the view the answer may lie out of sight;
        // brought to the middle, it is seen with what lies around it.
        board_->centreCellIfHidden(cells.back());
    }
}

void MainWindow::tellTurn() {
    QString sentence = turnReport(session_.match());
    if (sentence.isEmpty()) {
        sentence = tr("Ваш ход.");
    }
    // A changed accessible name is reported to screen readers, so it is set only when the sentence
    // differs and the same one is not announced again.
    if (turnStatus_->accessibleName() != sentence) {
        turnStatus_->setAccessibleName(sentence);
    }
}

// Keeps the board point under "at" in its place on the screen. The point must be read before the
// change, while the old cell size still holds, and the change must have reached the board when it
// returns, because the point is put back right after.
void MainWindow::zoomAround(QPoint at, const std::function<void()>& change) {
    const QPointF held = board_->boardPointAt(at);
    change();
    board_->placeBoardPoint(held, at);
}

QString MainWindow::recordText() const {
    const kvarnis::storage::Record& record = settings_.record();
    const auto* app = qobject_cast<const KvarnisApplication*>(QCoreApplication::instance());
    const QLocale numbers(app != nullptr ? app->language() : kOwnLanguage);
    const QString none = QStringLiteral("—");
    // The sign is put on by hand, so that a gain shows its plus: 12 gives "+12", -3.5 gives a
    // minus and the digits, and 0 has no sign. Taking the absolute value first keeps the minus
    // from appearing twice.
    const auto signedText = [&numbers](double value, int decimals) {
        const QString text = numbers.toString(std::abs(value), 'f', decimals);
        return value > 0 ? QLatin1Char('+') + text : value < 0 ? QLatin1Char('-') + text : text;
    };
    const std::int64_t matches = record.matches();
    // 3 wins in 8 matches are 37.5, rounded to "38 %". With no matches a dash is shown and the
    // division is never made.
    const QString share =
        matches > 0 ? tr("%1 %").arg(numbers.toString(
                          std::round(100.0 * record.won.value() / static_cast<double>(matches))))
                    : none;
    const auto best = record.bestMargin();
    const auto average = record.averageMargin();
    return tr("Выиграно матчей: %1\nПроиграно матчей: %2\nНичьих: %3\n"
              "Лучший счёт (вычеркнутых рядов за матч): %4")
               .arg(record.won.value())
               .arg(record.lost.value())
               .arg(record.drawn.value())
               .arg(record.best.value()) +
           QLatin1Char('\n') +
           tr("Доля побед: %1\nЛучший перевес: %2\nСредний перевес: %3\n"
              "Матчей в графике: %4")
               .arg(share, best ? signedText(static_cast<double>(*best), 0) : none,
                    average ? signedText(*average, 1) : none,
                    QString::number(record.recent.size()));
}

void MainWindow::showStatistics() {
    // Made on first use and kept: later calls bring the same window to the front. This window is
    // its parent and deletes it.
    if (recordWindow_ == nullptr) {
        recordWindow_ = new RecordWindow(
            settings_, [this] { return recordText(); },
            [this](const QString& question) { return askPlayer && askPlayer(question); }, this);
    }
    recordWindow_->show();
    recordWindow_->raise();
    recordWindow_->activateWindow();
}

// Draws the handbook's picture with a temporary board view that is never shown. Cells are given as
// column and row on a board of 9 by 3, so the middle row holds five crosses in columns 2 to 6 with
// a nought at each end.
QImage MainWindow::crossedRowPicture() const {
    // A short match: the player's row of five crossed out, the computer's
    // marks around it, drawn by a board as this one draws now.
    kvarnis::Board board({9, 3});
    using kvarnis::CellText;
    for (int col = 2; col < 7; ++col) {
        board.setKind({col, 1}, CellText::UpperX);
    }
    for (const kvarnis::Cell cell :
         {kvarnis::Cell{1, 1}, kvarnis::Cell{3, 0}, kvarnis::Cell{5, 2}, kvarnis::Cell{7, 0}}) {
        board.setKind(cell, CellText::LowerO);
    }
    board.setKind({4, 0}, CellText::LowerX);
    board.setKind({7, 1}, CellText::LowerO);
    BoardView view(board);
    // Half as large again as the board: a picture to look at closely.
    QFont font = board_->boardFont();
    // Qt gives -1 as the point size of a font set in pixels; then the pixel size is scaled
    // instead, so 12 becomes 18.
    if (font.pointSizeF() > 0) {
        font.setPointSizeF(font.pointSizeF() * 1.5);
    } else {
        font.setPixelSize(font.pixelSize() * 3 / 2);
    }
    view.setBoardFont(font);
    view.setMarkColours(board_->markColours());
    view.setTheme(board_->theme());
    // No cell is selected in a picture.
    QPalette palette = view.palette();
    // The highlight takes the background's colour, so the current cell does not stand out. The
    // classic theme has its background in the palette, the others in their own colours.
    palette.setColor(QPalette::Highlight, board_->theme() == BoardTheme::Classic
                                              ? view.boardPalette().color(QPalette::Base)
                                              : drawnThemeColours(board_->theme()).background);
    view.setPalette(palette);
    view.refresh();
    // One cell with one grid line. At a pitch of 30 the picture is 270 by 90 pixels, just the
    // board.
    const int pitch = view.cellSide() + BoardGeometry::kGridLine;
    view.resize(9 * pitch, 3 * pitch);
    return view.grab().toImage();
}

void MainWindow::openHandbook() {
    if (handbook_ == nullptr) {
        const auto* app = qobject_cast<const KvarnisApplication*>(QCoreApplication::instance());
        // The language is passed only here, when the window is first made.
        handbook_ = new HandbookWindow(app != nullptr ? app->language() : kOwnLanguage, this);
    }
    // Drawn again at each opening, so the picture follows the font, colours and theme the board
    // has now. It is set before the window is shown.
    handbook_->setCrossedRowPicture(crossedRowPicture());
    handbook_->open();
}

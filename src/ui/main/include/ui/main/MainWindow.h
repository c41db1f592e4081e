// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/MatchState.h"
#include "scan/Cell.h"
#include "storage/ConfFile.h"
#include "storage/ExtraFile.h"
#include "ui/common/Icons.h"
#include "ui/common/OptionsTab.h"

#include <QImage>
#include <QList>
#include <QMainWindow>
#include <QRect>
#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <vector>

class AppSettings;
class BoardView;
class GameSession;
class HandbookWindow;
class RecordWindow;
class QAction;
class QLabel;
class QMenu;
class QDockWidget;
class QProgressBar;
class ReplayPanel;
class QToolButton;
class QWidget;

// The main window (object name Form1): the board, the match statistics, the
// progress of the computer's move, the end-of-match panel and the main menu.
// It shows the match the session holds and the settings, and passes the
// player's commands on to them.
class MainWindow : public QMainWindow {
    Q_OBJECT

  public:
    MainWindow(GameSession& session, AppSettings& settings, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The start from what conf.dat gave the settings: the size label and the
    // board's size, the window's placement, then the icons. A fault throws and
    // leaves the rest undone, as the classic start did.
    void start();
    // Writes conf.dat (silently) and Font.dat (throws when it cannot).
    void saveSettings();

    // The cell pressed on the board, played at the release; none between.
    [[nodiscard]] std::optional<kvarnis::Cell> pressedCell() const { return pressedCell_; }

    // Asked when closing cannot write a file (Font.dat, match.dat); true closes
    // all the same. Tests answer it without a message box.
    std::function<bool(const QString& question)> askCloseWithoutSaving;
    // Asks the player a question to answer yes (true) or no; tests answer it.
    std::function<bool(const QString& question)> askPlayer;
    // Tells the player something that needs no answer; tests read it instead.
    std::function<void(const QString& message)> tellPlayer;
    // What closing keeps after the settings: the match, as the application
    // keeps it (throws when it cannot). Nothing when empty.
    std::function<void()> keepMatch;

    // The player's record, as "Статистика" shows it.
    [[nodiscard]] QString recordText() const;

  signals:
    // The window is shown for the first time; the settings of the board follow.
    void firstShown();
    // The menu asks for the options window on a tab.
    void optionsRequested(OptionsTab tab);
    // The menu asks to load or save a game.
    void loadRequested();
    void saveRequested();

  protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    // Layout
    QWidget* buildBoard();
    QWidget* buildRightColumn();
    void buildMenu();
    void applyIcons();
    // What the session and the settings tell
    void connectSession();
    void showScores();
    void showScoresOf(const kvarnis::Scores& scores);
    void showNotes();
    void showBoardFont();
    void showMarkColours();
    void showResult();
    void showComputerMove();
    void followComputerMove();
    // A change of the board font that keeps the board point under `at` in place.
    void zoomAround(QPoint at, const std::function<void()>& change);
    void showHistory();
    void showStatistics();
    void openHandbook();
    [[nodiscard]] QImage crossedRowPicture() const;
    void tellTurn();
    // What the player does
    void keepPressedCell(kvarnis::Cell current);
    void playPressedCell();
    void playCurrentCell(kvarnis::Cell current);
    void askToLoad();
    // Commands beyond the classic menu
    void buildCommands();
    void buildThemeMenu();
    // "Игра → Демонстрация": the level of "o", the pace, the end.
    void buildDemoMenu(QAction* before);
    void buildLanguageMenu();
    void tellLanguageAtNextStart(kvarnis::storage::LanguageChoice language);
    // The replay of the match (MainWindowReplay.cpp)
    void buildReplay();
    void beginReplay();
    void leaveReplay();
    void showReplayStep();
    void refuseMoveInReplay();
    [[nodiscard]] bool replaying() const;
    // Placement
    [[nodiscard]] kvarnis::storage::WindowFrame storedFrame() const;
    void applyMinimumSize();
    void resizeToDesign();
    void applyPlacement(const kvarnis::storage::WindowPlacement& placement);
    void applyPendingPlacement();
    void waitForFrame(int checksLeft);
    [[nodiscard]] QPoint onScreen(QPoint frameTopLeft) const;
    void fitStoredSize();

    GameSession& session_;
    AppSettings& settings_;

    // --- Widgets the window changes after building them ---
    BoardView* board_ = nullptr;            // StringGrid1
    QLabel* computerScore_ = nullptr;       // LabCom
    QLabel* playerScore_ = nullptr;         // labPl
    QLabel* matches_ = nullptr;             // LabMat
    QLabel* turnStatus_ = nullptr;          // TurnStatus: what a screen reader is told
    QLabel* thinkingLabel_ = nullptr;       // LabThinking: shown while the computer thinks
    QProgressBar* progress_ = nullptr;      // PBT1
    QWidget* endPanel_ = nullptr;           // PanelNew
    QToolButton* newMatchButton_ = nullptr; // SBNY
    QToolButton* closeButton_ = nullptr;    // SBNN
    std::array<QLabel*, 4> noteLabels_{};   // Label5 to Label8
    QLabel* sizeLabel_ = nullptr;           // LabSyze
    QMenu* gameMenu_ = nullptr;             // MGame
    QMenu* optionsMenu_ = nullptr;          // MOptions
    QMenu* helpMenu_ = nullptr;             // MHelp
    QAction* undoItem_ = nullptr;           // actionUndo
    QAction* redoItem_ = nullptr;           // actionRedo
    HandbookWindow* handbook_ = nullptr;    // Handbook, made when first opened
    RecordWindow* recordWindow_ = nullptr;  // RecordWindow, made when first opened
    QAction* replayItem_ = nullptr;         // actionReplay
    QDockWidget* replayDock_ = nullptr;     // DockReplay: beside the board while replaying
    ReplayPanel* replayPanel_ = nullptr;    // PanelReplay
    std::vector<QAction*> replayKeys_;      // the keys that step, live only while replaying
    // Where the board's cursor and view stood when the replay began.
    kvarnis::Cell cellBeforeReplay_{};
    QPoint scrollBeforeReplay_;
    // The menu items' pictures, given by the start.
    std::vector<std::pair<QAction*, ImageIndex>> itemIcons_;

    std::optional<kvarnis::Cell> pressedCell_;
    bool shownOnce_ = false;
    QSize designSize_;
    // conf.dat keeps the whole window's size, frame included; the client size
    // that gives it is known once the window manager has framed the window.
    std::optional<int> storedWidth_;
    std::optional<int> storedHeight_;
    std::optional<QSize> fittedSize_;
    // A stored coordinate whose partner the system chooses: applied once it has.
    std::optional<int> pendingTop_;
    std::optional<int> pendingLeft_;
    bool placementPending_ = false;
};

// Where a window whose title bar is `titleBar` should stand: where it is when
// any of the bar is on a screen, else moved just far enough for the whole bar
// to be on the nearest screen.
[[nodiscard]] QPoint titleBarOnScreen(const QRect& titleBar, const QList<QRect>& screens);

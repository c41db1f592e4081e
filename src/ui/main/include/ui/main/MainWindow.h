// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/MatchState.h"
#include "scan/Cell.h"
#include "storage/ConfFile.h"
#include "ui/common/OptionsTab.h"

#include <QList>
#include <QMainWindow>
#include <QRect>
#include <QString>

#include <functional>
#include <optional>

class AppSettings;
class BoardView;
class GameSession;
class QAction;
class QFrame;
class QGroupBox;
class QLabel;
class QMenu;
class QProgressBar;
class QToolButton;

// The main window: the board, the match statistics, the progress of the
// computer's move, the end-of-match panel and the main menu. It shows the
// match the session holds and passes the player's commands on to it.
class TForm1 : public QMainWindow {
    Q_OBJECT

  public:
    TForm1(GameSession& session, AppSettings& settings, QWidget* parent = nullptr);
    ~TForm1() override;

    [[nodiscard]] BoardView* boardView() { return StringGrid1; }
    // The cell pressed on the board, played at the release; none between.
    [[nodiscard]] std::optional<kvarnis::Cell> pressedCell() const { return pressedCell_; }

    // Start-up work of the window, run once from the constructor.
    void Start();
    // Writes conf.dat (silently) and Font.dat (throws when it cannot).
    void SaveForm();
    // On closing: the match in progress kept when the switch asks for it, or
    // no match kept at all. Throws when the file cannot be written.
    void keepMatch();
    // The whole window's frame as conf.dat keeps it.
    [[nodiscard]] kvarnis::storage::WindowFrame storedFrame() const;

    // Asked when closing cannot write Font.dat; true closes all the same.
    // Tests answer it without a message box.
    std::function<bool(const QString& message)> askCloseWithoutFont;

    // --- Components, named as in the design ---
    QFrame* Posn = nullptr;
    BoardView* StringGrid1 = nullptr;
    QFrame* Pright = nullptr;
    QGroupBox* GB1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* LabCom = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* labPl = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* LabMat = nullptr;
    QFrame* Panel1 = nullptr;
    QProgressBar* PBT1 = nullptr;
    QFrame* PanelNew = nullptr;
    QLabel* Label1 = nullptr;
    QToolButton* SBNY = nullptr;
    QToolButton* SBNN = nullptr;
    QGroupBox* DEBAG = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label8 = nullptr;
    QGroupBox* GB2 = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* LabSyze = nullptr;
    QLabel* Label10 = nullptr;

    QMenu* MGame = nullptr;
    QMenu* MOptions = nullptr;
    QMenu* MHelp = nullptr;
    QAction* N1 = nullptr;
    QAction* N4 = nullptr;
    QAction* N2 = nullptr;
    QAction* N3 = nullptr;
    QAction* N6 = nullptr;
    QAction* N5 = nullptr;
    QAction* N11 = nullptr;
    QAction* N12 = nullptr;
    QAction* N9 = nullptr;
    QAction* N8 = nullptr;

    // --- Commands beyond the classic menu ---
    QAction* actionUndo = nullptr;
    QAction* actionRedo = nullptr;
    QAction* actionHint = nullptr;
    QAction* actionMarkComputerMove = nullptr;
    QAction* actionResumeMatch = nullptr;
    QAction* actionSound = nullptr;
    QAction* actionStatistics = nullptr;
    QAction* actionZoomIn = nullptr;
    QAction* actionZoomOut = nullptr;

    // --- Handlers, named after component and event ---
    void StringGrid1MouseDown(kvarnis::Cell current);
    void StringGrid1MouseUp();
    void StringGrid1KeyPlay(kvarnis::Cell current);
    void SBNYClick();
    void SBNNClick();
    void N1Click();
    void N2Click();
    void N3Click();
    void N5Click();
    void N8Click();
    void N9Click();
    void N11Click();
    void N12Click();

    // The result of a finished match as the title shows it, "" while it goes on.
    [[nodiscard]] static QString resultText(const kvarnis::Scores& scores);
    // The player's record, as "Статистика" shows it.
    [[nodiscard]] QString recordText() const;
    void showStatistics();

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
    void buildBoard();
    void buildRightColumn();
    void buildMenu();
    void applyIcons();
    // What the session tells
    void connectSession();
    void showScores();
    void showNotes();
    void showBoardFont();
    void showResult();
    void showComputerMove();
    void followComputerMove();
    void showHistory();
    // Commands beyond the classic menu
    void buildCommands();
    // Placement
    void applyMinimumSize();
    void resizeToDesign();
    void applyPlacement(const kvarnis::storage::WindowPlacement& placement);
    void applyPendingPlacement();
    void waitForFrame(int checksLeft);
    [[nodiscard]] QPoint onScreen(QPoint frameTopLeft) const;
    void fitStoredSize();

    GameSession& session_;
    AppSettings& settings_;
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

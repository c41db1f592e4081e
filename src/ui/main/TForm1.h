#pragma once

#include "MarkColours.h"
#include "game/Game.h"
#include "storage/ConfFile.h"

#include <QMainWindow>
#include <QString>

#include <filesystem>
#include <functional>
#include <optional>

class BoardView;
class TFOpt;
class QAction;
class QFrame;
class QGroupBox;
class QLabel;
class QMenu;
class QProgressBar;
class QToolButton;

// The main window: the board, the match statistics, the progress of the
// computer's move, the end-of-match panel and the main menu. It owns the one
// game and drives it; the rules themselves live in the engine.
class TForm1 : public QMainWindow {
    Q_OBJECT

  public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    [[nodiscard]] kvarnis::Game& game() { return game_; }
    [[nodiscard]] bool panelVisible() const { return panelVisible_; }
    void setPanelVisible(bool visible) {
        panelVisible_ = visible;
        refreshAll();
    }
    [[nodiscard]] bool boardPressed() const { return pressed_; }
    [[nodiscard]] BoardView* boardView() { return StringGrid1; }

    void setOptionsWindow(TFOpt* options) { options_ = options; }
    [[nodiscard]] TFOpt* optionsWindow() const { return options_; }

    // Starts a new match on the current board size.
    void NewGame();
    // Applies a board size typed as text; empty or non-positive sizes do nothing.
    void ResizeS(const QString& sizeText);
    // Shows the engine's state in the widgets.
    void refreshAll();
    // Loading and saving go through the options window's buttons. Load empties
    // the crossed-out lists first, whatever the dialog then does.
    void Load();
    void Save();
    // The board to and from a game file. A load is checked whole before the
    // board changes; scores, flags, panel and size box stay as they are.
    void SaveGrid(const QString& fileName);
    void LoadGrid(const QString& fileName);
    // Start-up work of the window, run once from the constructor.
    void Start();
    // Writes conf.dat (silently) and Font.dat (throws when it cannot).
    void SaveForm();
    void save_f();

    // The program folder, set by Start, and the settings list stored in conf.dat.
    std::filesystem::path AppDir;
    kvarnis::storage::SettingsList Msave;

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

  public slots:
    void StringGrid1MouseDown();
    void StringGrid1MouseUp();
    void StringGrid1KeyPlay();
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

  signals:
    // The window is shown for the first time; the settings of the board follow.
    void firstShown();

  protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void buildBoard();
    void buildRightColumn();
    void buildMenu();
    void applyIcons();
    void applyMinimumSize();
    void resizeToDesign();
    void openOptions(int tab);
    void applyPlacement(const kvarnis::storage::WindowPlacement& placement);
    void fitStoredSize();

    kvarnis::Game game_;
    // The board press: the cell the player pressed, played at the release.
    bool pressed_ = false;
    kvarnis::Cell pressedCell_{};
    bool panelVisible_ = false;
    TFOpt* options_ = nullptr;
    bool shownOnce_ = false;
    QSize designSize_;
    // conf.dat keeps the whole window's size, frame included; the client size
    // that gives it is known once the window manager has framed the window.
    std::optional<int> storedWidth_;
    std::optional<int> storedHeight_;
    std::optional<QSize> fittedSize_;
};

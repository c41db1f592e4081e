#pragma once

#include <QFont>
#include <QImage>
#include <QWidget>

#include <functional>
#include <memory>

class QComboBox;
class QFileDialog;
class QFrame;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSlider;
class QTabWidget;
class QTimer;
class QToolButton;
class QSvgWidget;
class TForm1;

namespace kvarnis::ui {
class ColourPicker;
class CreditsBox;
} // namespace kvarnis::ui

// The options window: board size and AI level, board font and mark colours,
// loading and saving a game, the rules, and the credits. Its controls are the
// live settings the main window reads. It is made once and only hidden and
// shown afterwards; every change takes effect at once, so closing undoes nothing.
class TFOpt : public QWidget {
    Q_OBJECT

  public:
    enum Tab : int { TabSize = 0, TabFont = 1, TabFiles = 2, TabRules = 3, TabAbout = 4 };

    explicit TFOpt(TForm1& mainWindow, QWidget* parent = nullptr);
    ~TFOpt() override;

    // Selects the tab, then shows the window without blocking: centred the
    // first time, where it was left afterwards.
    void openOnTab(int index);

    // Applies the two font boxes to the board font and the cell side.
    void ChangeSizeFont();
    // Makes the scroller's off-screen picture.
    void CreateBasicImage();

    // Font.dat into the font boxes and colour pickers, then onto the board; run
    // on the main window's first showing.
    void LoadConfig();
    // The board font and the four colours into Font.dat; throws when it cannot.
    void SaveConfig();

    enum class GameFileDialog { Open, Save };
    // The dialog the load or save button runs, ready to be shown: the game-file
    // filter, the save folder, the file chosen in it the previous time.
    [[nodiscard]] std::unique_ptr<QFileDialog> makeGameFileDialog(GameFileDialog kind);
    // Asks for a game file's full name; empty when cancelled. By default the
    // modal dialog above; tests put a chooser of their own here.
    std::function<QString(GameFileDialog)> chooseGameFile;

    [[nodiscard]] int scrollOffset() const { return scrollOffset_; }
    [[nodiscard]] const QImage& scrollImage() const { return scrollImage_; }

    // --- Components, named as in the design ---
    QTabWidget* Pap = nullptr;
    // Tab 0
    QGroupBox* GroupBox2 = nullptr;
    QLineEdit* ESize = nullptr;
    QToolButton* SBPR = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QGroupBox* GBAI = nullptr;
    QSlider* TBAI = nullptr;
    QLabel* PAI = nullptr;
    QPushButton* BSALL = nullptr;
    QPushButton* Button1 = nullptr;
    // Tab 1
    QGroupBox* GroupBox1 = nullptr;
    QLabel* Label21 = nullptr;
    QComboBox* CBFONTS = nullptr;
    QComboBox* CBFONT = nullptr;
    QListWidget* LB = nullptr;
    kvarnis::ui::ColourPicker* CB_OB_X = nullptr;
    kvarnis::ui::ColourPicker* CB_OB_O = nullptr;
    kvarnis::ui::ColourPicker* CB_V_X = nullptr;
    kvarnis::ui::ColourPicker* CB_V_O = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label22 = nullptr;
    QLabel* Label23 = nullptr;
    QLabel* Label24 = nullptr;
    QPushButton* Button3 = nullptr;
    QPushButton* Button2 = nullptr;
    // Tab 2
    QLabel* Label2 = nullptr;
    QPushButton* ButtonLoad = nullptr;
    QPushButton* ButtonSave = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* ENAME = nullptr;
    QPushButton* BOK = nullptr;
    QPushButton* BNO = nullptr;
    // Tab 3
    QPushButton* Button4 = nullptr;
    // Tab 4
    QSvgWidget* Image1 = nullptr;
    QLabel* Label13 = nullptr;
    QLabel* Label14 = nullptr;
    kvarnis::ui::CreditsBox* PSB = nullptr;
    QLabel* iblack = nullptr;
    QPushButton* Button5 = nullptr;
    QTimer* ScrollText = nullptr;

  public slots:
    void SBPRClick();
    void TBAIChange(int position);
    void CBFONTChange();
    void CBFONTSChange();
    void CB_OB_XChange();
    void PapChange(int newTab);
    void ScrollTextTimer();
    void PSBClick();
    void PSBDblClick();
    void BOKClick();
    void CloseF();
    void BSALLClick();
    void ButtonLoadClick();
    void ButtonSaveClick();

  public:
    // The size box's key filter; true when the key is discarded.
    bool ESizeKeyPress(const QKeyEvent& event);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildWindow();
    void buildSizePage(QWidget* page);
    void buildFontPage(QWidget* page);
    void buildFilesPage(QWidget* page);
    void buildRulesPage(QWidget* page);
    void buildAboutPage(QWidget* page);
    void connectHandlers();

    // Start-up in two parts, each ended on its own by an error, so that a bad
    // settings line still leaves the scroller and the font boxes made.
    void start();
    // Icons, dialog folder, size box and AI level from the settings list.
    void startFromSettings();
    // Scroller picture, font list and font boxes.
    void startPictures();
    void fillFontList();

    TForm1& mainWindow_;
    QImage scrollImage_;
    QFont scrollFont_;
    int scrollOffset_ = 0;
    bool placed_ = false;
    QString dialogFolder_;
    QString lastOpenFile_;
    QString lastSaveFile_;
};

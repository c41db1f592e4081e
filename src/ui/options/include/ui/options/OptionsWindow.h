// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/common/OptionsTab.h"

#include <QFont>
#include <QImage>
#include <QWidget>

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
class AppSettings;
class GameFiles;
class GameSession;

namespace kvarnis::ui {
class ColourPicker;
class CreditsBox;
} // namespace kvarnis::ui

// The options window: board size and AI level, board font and mark colours,
// loading and saving a game, the rules, and the credits. Its controls show
// the settings and change them, and act on the match through the session. It
// is made once and only hidden and shown afterwards; every change takes
// effect at once, so closing undoes nothing.
class TFOpt : public QWidget {
    Q_OBJECT

  public:
    TFOpt(GameSession& session, AppSettings& settings, GameFiles& files, QWidget* parent = nullptr);
    ~TFOpt() override;

    // Selects the tab, then shows the window without blocking: centred the
    // first time, where it was left afterwards; brought back when minimised.
    void openOnTab(OptionsTab tab);
    // Selects the tab without showing the window.
    void selectTab(OptionsTab tab);

    // Applies the two font boxes to the board font and the cell side.
    void ChangeSizeFont();
    // Makes the scroller's off-screen picture.
    void CreateBasicImage();

    // Font.dat into the font boxes and colour pickers, then onto the board; run
    // on the main window's first showing.
    void LoadConfig();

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

    // --- Handlers, named after component and event ---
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
    // The size box's key filter; true when the key is discarded.
    bool ESizeKeyPress(const QKeyEvent& event);

  signals:
    // "Сохранить параметры настройки": both settings files, as closing writes them.
    void saveSettingsRequested();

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
    // The size box's text as a new board: checked first, so that a size the
    // board cannot take changes nothing.
    void applySizeBox();
    // The font size box and the measuring list follow the board font.
    void showFontSize();

    // Start-up in two parts, each ended on its own by an error, so that a bad
    // settings line still leaves the scroller and the font boxes made.
    void start();
    // Icons, dialog folder, size box and AI level from the settings list.
    void startFromSettings();
    // Scroller picture, font list and font boxes.
    void startPictures();
    void fillFontList();

    GameSession& session_;
    AppSettings& settings_;
    GameFiles& files_;
    QImage scrollImage_;
    QFont scrollFont_;
    int scrollOffset_ = 0;
    bool placed_ = false;
};

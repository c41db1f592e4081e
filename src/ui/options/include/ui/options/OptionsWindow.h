// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/common/MarkColours.h"
#include "ui/common/OptionsTab.h"

#include <QFont>
#include <QImage>
#include <QWidget>

#include <array>

class AppSettings;
class GameFiles;
class GameSession;
class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QSlider;
class QTabWidget;
class QTimer;
class QToolButton;

namespace kvarnis::ui {
class ColourPicker;
class CreditsBox;
} // namespace kvarnis::ui

// The options window (object name FOpt): board size and AI level, board font
// and mark colours, loading and saving a game, the rules, and the credits. Its
// controls show the settings and change them, and act on the match through the
// session. It is made once and only hidden and shown afterwards; every change
// takes effect at once, so closing undoes nothing.
class OptionsWindow : public QWidget {
    Q_OBJECT

  public:
    OptionsWindow(GameSession& session, AppSettings& settings, GameFiles& files,
                  QWidget* parent = nullptr);
    ~OptionsWindow() override;

    // Selects the tab, then shows the window without blocking: centred the
    // first time, where it was left afterwards; brought back when minimised.
    void openOnTab(OptionsTab tab);
    // Selects the tab without showing the window.
    void selectTab(OptionsTab tab);

    // One step of the credits, as the timer takes it every 100 ms.
    void scrollCredits();
    [[nodiscard]] int scrollOffset() const { return scrollOffset_; }
    [[nodiscard]] const QImage& scrollImage() const { return scrollImage_; }

  signals:
    // "Сохранить параметры настройки": both settings files, as closing writes them.
    void saveSettingsRequested();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Layout
    void buildWindow();
    void buildSizePage(QWidget* page);
    void buildFontPage(QWidget* page);
    void buildFilesPage(QWidget* page);
    void buildRulesPage(QWidget* page);
    void buildAboutPage(QWidget* page);
    void closeButton(QWidget* page, const char* name, const QString& text, int x);
    void connectControls();
    // What the settings hold, shown
    void showSettings();
    void showSizeText();
    void showAiLevel();
    void showFontSize();
    // The name list opens on the board's font; the box keeps its text.
    void showFontInList();
    void showColours();
    // What the user does
    // The size box's key filter; true when the key is discarded.
    bool filterSizeKey(const QKeyEvent& event);
    // The size box's text as a new board: checked first, so that a size the
    // board cannot take changes nothing.
    void applySizeBox();
    void applyFontBoxes();
    // Any of the four pickers: all four colours into the settings.
    void applyPickedColours();
    // The credits run while their tab is current.
    void followTab(int tab);
    void pauseOrResumeCredits();
    void restartCredits();
    void makeScrollImage();

    GameSession& session_;
    AppSettings& settings_;
    GameFiles& files_;

    // --- Widgets the window changes after building them ---
    QTabWidget* tabs_ = nullptr;         // Pap
    QLineEdit* sizeBox_ = nullptr;       // ESize
    QToolButton* sizeButton_ = nullptr;  // SBPR
    QSlider* levelSlider_ = nullptr;     // TBAI
    QLabel* levelCaption_ = nullptr;     // PAI
    QComboBox* fontSizeBox_ = nullptr;   // CBFONTS
    QComboBox* fontNameBox_ = nullptr;   // CBFONT
    QListWidget* measureList_ = nullptr; // LB
    // CB_OB_X, CB_OB_O, CB_V_X, CB_V_O, by MarkKind
    std::array<kvarnis::ui::ColourPicker*, kMarkKinds> pickers_{};
    QLineEdit* lastFileBox_ = nullptr;              // ENAME
    kvarnis::ui::CreditsBox* creditsBox_ = nullptr; // PSB
    QLabel* blackPicture_ = nullptr;                // iblack
    QTimer* creditsTimer_ = nullptr;                // ScrollText

    QImage scrollImage_;
    QFont scrollFont_;
    int scrollOffset_ = 0;
    bool placed_ = false;
};

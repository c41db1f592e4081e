// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/options/OptionsWindow.h"

#include "ui/common/AppSettings.h"
#include "ui/common/GameFiles.h"
#include "ui/common/Guarded.h"
#include "ui/common/UiFonts.h"
#include "ui/options/ColourPicker.h"
#include "ui/options/CreditsBox.h"

#include <QAction>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QSlider>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

namespace {
constexpr QSize kClientSize{508, 266};
} // namespace

OptionsWindow::OptionsWindow(GameSession& session, AppSettings& settings, GameFiles& files,
                             QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      session_(session), settings_(settings), files_(files) {
    setObjectName(QStringLiteral("FOpt"));
    setWindowTitle(tr("Настройки"));
    setWindowIcon(QIcon(QStringLiteral(":/options/tools.svg")));
    setFont(windowFont());
    setFixedSize(kClientSize);
    // The program ends with the main window, whether or not this one is open.
    setAttribute(Qt::WA_QuitOnClose, false);

    // Esc acts as "Отмена" does: the window hides, every change kept.
    auto* escape = new QAction(this);
    escape->setObjectName(QStringLiteral("actionEscape"));
    escape->setShortcut(QKeySequence(Qt::Key_Escape));
    escape->setShortcutContext(Qt::WindowShortcut);
    addAction(escape);
    connect(escape, &QAction::triggered, this, guarded(this, [this] { hide(); }));

    buildWindow();
    makeScrollImage();
    showSettings();
    connectControls();
}

OptionsWindow::~OptionsWindow() = default;

void OptionsWindow::connectControls() {
    const auto on = [this](auto* sender, auto signal, auto action) {
        connect(sender, signal, this, guarded(this, std::move(action)));
    };
    // The controls change the settings...
    sizeBox_->installEventFilter(this);
    on(sizeBox_, &QLineEdit::textChanged,
       [this](const QString& text) { settings_.setSizeText(text); });
    on(sizeButton_, &QToolButton::clicked, [this] { applySizeBox(); });
    on(levelSlider_, &QSlider::valueChanged, [this](int level) { settings_.setAiLevel(level); });
    // Only the user's edits apply the font boxes; text set from code does not.
    on(fontSizeBox_->lineEdit(), &QLineEdit::textEdited, [this] { applyFontBoxes(); });
    on(fontSizeBox_, &QComboBox::textActivated, [this] { applyFontBoxes(); });
    on(fontNameBox_->lineEdit(), &QLineEdit::textEdited, [this] { applyFontBoxes(); });
    on(fontNameBox_, &QComboBox::textActivated, [this] { applyFontBoxes(); });
    for (kvarnis::ui::ColourPicker* picker : pickers_) {
        on(picker, &QComboBox::currentIndexChanged, [this] { applyPickedColours(); });
    }

    // ...and show them, wherever they were changed.
    on(&settings_, &AppSettings::sizeTextChanged, [this] { showSizeText(); });
    on(&settings_, &AppSettings::aiLevelChanged, [this] { showAiLevel(); });
    on(&settings_, &AppSettings::fontChanged, [this] { showFontSize(); });
    on(&settings_, &AppSettings::coloursChanged, [this] { showColours(); });
    on(&settings_, &AppSettings::fontFileRead, [this](const QString& name, const QString& size) {
        // Text set from code applies nothing: the settings apply the file's font.
        fontSizeBox_->setEditText(size);
        fontNameBox_->setEditText(name);
    });
    on(&files_, &GameFiles::fileUsed,
       [this](const QString& file) { lastFileBox_->setText(QStringLiteral(" > ") + file); });

    on(tabs_, &QTabWidget::currentChanged, [this](int tab) {
        followTab(tab);
        if (tab == static_cast<int>(OptionsTab::Font)) {
            showFontInList();
        }
    });
    on(creditsTimer_, &QTimer::timeout, [this] { scrollCredits(); });
    on(creditsBox_, &kvarnis::ui::CreditsBox::clicked, [this] { pauseOrResumeCredits(); });
    on(creditsBox_, &kvarnis::ui::CreditsBox::doubleClicked, [this] { restartCredits(); });
}

void OptionsWindow::showSettings() {
    showSizeText();
    showAiLevel();
    fontNameBox_->setEditText(settings_.fontName());
    showFontSize();
    showColours();
}

void OptionsWindow::selectTab(OptionsTab tab) {
    tabs_->setCurrentIndex(static_cast<int>(tab));
}

void OptionsWindow::openOnTab(OptionsTab tab) {
    selectTab(tab);
    if (tab == OptionsTab::Font) {
        showFontInList(); // the tab may have been current already
    }
    if (!placed_) {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect desk = screen->availableGeometry();
            move(desk.center() - QPoint(width() / 2, height() / 2));
        }
        placed_ = true;
    }
    // A window manager may have let the user minimise it.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
    // The notebook starts on the credits, so their first opening is no change
    // of tab: start them here, or the box would stay empty.
    if (tab == OptionsTab::About && !creditsTimer_->isActive()) {
        followTab(static_cast<int>(OptionsTab::About));
        scrollCredits();
    }
}

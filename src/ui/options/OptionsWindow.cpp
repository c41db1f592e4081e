// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/options/TFOpt.h"

#include "ui/common/AppSettings.h"
#include "ui/common/GameFiles.h"
#include "ui/common/GameSession.h"
#include "ui/common/Guarded.h"
#include "ui/common/UiFonts.h"
#include "ui/options/ColourPicker.h"
#include "ui/options/CreditsBox.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

namespace {

constexpr QSize kClientSize{508, 266};

} // namespace

TFOpt::TFOpt(GameSession& session, AppSettings& settings, GameFiles& files, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      session_(session), settings_(settings), files_(files) {
    setObjectName(QStringLiteral("FOpt"));
    setWindowTitle(QStringLiteral("Настройки"));
    setWindowIcon(QIcon(QStringLiteral(":/options/tools.svg")));
    setFont(windowFont());
    setFixedSize(kClientSize);
    // The program ends with the main window, whether or not this one is open.
    setAttribute(Qt::WA_QuitOnClose, false);

    buildWindow();
    connectHandlers();
    start();
}

TFOpt::~TFOpt() = default;

void TFOpt::connectHandlers() {
    const auto on = [this](auto* sender, auto signal, auto handler) {
        connect(sender, signal, this, guarded(this, handler));
    };
    ESize->installEventFilter(this);
    connect(ESize, &QLineEdit::textChanged, &settings_, &AppSettings::setSizeText);
    on(SBPR, &QToolButton::clicked, [this] { SBPRClick(); });
    on(TBAI, &QSlider::valueChanged, [this](int position) { TBAIChange(position); });
    on(BSALL, &QPushButton::clicked, [this] { BSALLClick(); });

    // Only the user's edits run the font handlers; text set from code does not.
    on(CBFONTS->lineEdit(), &QLineEdit::textEdited, [this] { CBFONTSChange(); });
    on(CBFONTS, &QComboBox::textActivated, [this] { CBFONTSChange(); });
    on(CBFONT->lineEdit(), &QLineEdit::textEdited, [this] { CBFONTChange(); });
    on(CBFONT, &QComboBox::textActivated, [this] { CBFONTChange(); });
    for (kvarnis::ui::ColourPicker* picker : {CB_OB_X, CB_OB_O, CB_V_X, CB_V_O}) {
        on(picker, &QComboBox::currentIndexChanged, [this] { CB_OB_XChange(); });
    }

    on(ButtonLoad, &QPushButton::clicked, [this] { ButtonLoadClick(); });
    on(ButtonSave, &QPushButton::clicked, [this] { ButtonSaveClick(); });
    on(BOK, &QPushButton::clicked, [this] { BOKClick(); });
    for (QPushButton* close : {Button1, Button2, Button3, BNO, Button4, Button5}) {
        on(close, &QPushButton::clicked, [this] { CloseF(); });
    }
    connect(&settings_, &AppSettings::fontChanged, this, [this] { showFontSize(); });
    connect(&files_, &GameFiles::fileUsed, ENAME,
            [this](const QString& file) { ENAME->setText(QStringLiteral(" > ") + file); });

    on(Pap, &QTabWidget::currentChanged, [this](int tab) { PapChange(tab); });
    on(ScrollText, &QTimer::timeout, [this] { ScrollTextTimer(); });
    on(PSB, &kvarnis::ui::CreditsBox::clicked, [this] { PSBClick(); });
    on(PSB, &kvarnis::ui::CreditsBox::doubleClicked, [this] { PSBDblClick(); });
}

void TFOpt::selectTab(OptionsTab tab) {
    Pap->setCurrentIndex(static_cast<int>(tab));
}

void TFOpt::openOnTab(OptionsTab tab) {
    selectTab(tab);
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
    if (tab == OptionsTab::About && !ScrollText->isActive()) {
        PapChange(static_cast<int>(OptionsTab::About));
        ScrollTextTimer();
    }
}

void TFOpt::BOKClick() {
    hide();
}

void TFOpt::CloseF() {
    hide();
}

// --- Tab 2: loading and saving ---

void TFOpt::ButtonLoadClick() {
    files_.load(this);
}

void TFOpt::ButtonSaveClick() {
    files_.save(this);
}

/*
 * Builds the game's main window and passes mouse, keyboard, menu and button events on to game_,
 * after which refreshAll copies the state of the game into the widgets. The constructor builds the
 * widgets first and then runs Start, which reads the settings, sizes the board, places the window
 * and sets the icons. A stored window size includes the frame, which may be unknown until the
 * window is shown, so fitStoredSize is tried again from showEvent and event. Closing goes through
 * closeEvent, which writes the settings back. The menu's loading and saving work by clicking the
 * buttons of options_.
 */
#include "TForm1.h"

#include "BoardView.h"
#include "Icons.h"
#include "KvarnisApplication.h"
#include "MenuStyle.h"
#include "storage/AppDir.h"
#include "storage/GameFile.h"
#include "storage/WholeNumber.h"
#include "ui/options/TFOpt.h"

#include <QAction>
#include <QCloseEvent>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <utility>

namespace {
constexpr QSize kDesignClientSize{574, 347};
constexpr QSize kMinimumWindowSize{133, 400}; // frame included
constexpr int kRightColumnWidth = 126;

template <typename T> T* named(T* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QLabel* label(QWidget* parent, const char* name, const QString& text, QPoint at) {
    auto* l = named(new QLabel(text, parent), name);
    l->move(at);
    l->adjustSize();
    return l;
}

// The strict decimal conversion the size box's text goes through.
// The size box's text, converted as every whole number of the settings is.
int parseSize(const QString& text) {
    const auto value = kvarnis::storage::parseWholeNumberSaturated(text.toStdString());
    if (!value) {
        throw std::runtime_error(
            QStringLiteral("«%1» — недопустимое целое число.").arg(text).toStdString());
    }
    // Checked in the wide type, before the cast to int, so that the cast cannot lose digits.
    if (*value > kvarnis::kMaxBoardSide) {
        throw std::runtime_error(QStringLiteral("Размер поля %1 больше наибольшего (%2).")
                                     .arg(text)
                                     .arg(kvarnis::kMaxBoardSide)
                                     .toStdString());
    }
    // A negative number becomes 0, which ResizeS takes as nothing to do.
    return static_cast<int>(std::max<std::int64_t>(*value, 0));
}

std::filesystem::path toPath(const QString& fileName) {
    return std::filesystem::path(QFile::encodeName(fileName).toStdString());
}

// True only for a click on "Да". "Нет" is both the default and the escape button, so Enter, Esc
// and closing the box all answer no.
bool askYesNo(QWidget* parent, const QString& message) {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Кварн"), message, QMessageBox::NoButton,
                    parent);
    QPushButton* yes = box.addButton(QStringLiteral("Да"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("Нет"), QMessageBox::NoRole);
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}
} // namespace

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Кварнис."));
    setWindowIcon(applicationIcon());
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));

    auto* central = new QWidget(this);
    QPalette face = central->palette();
    // The form behind the widgets takes the colour of buttons. A plain child widget does not fill
    // its own background, hence setAutoFillBackground below.
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    central->setPalette(face);
    central->setAutoFillBackground(true);
    setCentralWidget(central);
    auto* row = new QHBoxLayout(central);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    // These two create Posn and Pright, which the row needs next. The frames have no parent until
    // addWidget hands them to the central widget.
    buildBoard();
    buildRightColumn();
    row->addWidget(Posn, 1);
    row->addWidget(Pright, 0);
    buildMenu();

    game_.onProgress = [this](int position) { PBT1->setValue(position); };
    connect(StringGrid1, &BoardView::mousePressed, this, &TForm1::StringGrid1MouseDown);
    connect(StringGrid1, &BoardView::mouseReleased, this, &TForm1::StringGrid1MouseUp);
    connect(StringGrid1, &BoardView::cellActivated, this, &TForm1::StringGrid1KeyPlay);

    // The order counts: resizeToDesign reads the minimum height set here, and designSize_ takes
    // the size that really resulted, so that showEvent can tell whether anyone has changed it
    // since.
    applyMinimumSize();
    resizeToDesign();
    designSize_ = size();
    refreshAll();
    StringGrid1->setFocus();
    askCloseWithoutFont = [this](const QString& message) { return askYesNo(this, message); };

    // Last, because Start fills widgets made above and can throw part of the way through; by then
    // the window is complete and shows an ordinary board.
    runRoutine([this] { Start(); });
}

// The callback points at PBT1, so it is taken away before the window's members and child widgets
// are destroyed.
TForm1::~TForm1() {
    game_.onProgress = nullptr;
}

void TForm1::buildBoard() {
    Posn = named(new QFrame, "Posn");
    Posn->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Posn->setLineWidth(1);
    auto* fill = new QVBoxLayout(Posn);
    fill->setContentsMargins(1, 1, 1, 1);
    StringGrid1 = named(new BoardView(game_.board(), Posn), "StringGrid1");
    // Takes the form's font, so the constructor has to call setFont before it builds the board.
    StringGrid1->setBoardFont(font());
    fill->addWidget(StringGrid1);
}

void TForm1::buildRightColumn() {
    Pright = named(new QFrame, "Pright");
    Pright->setFixedWidth(kRightColumnWidth);
    Pright->setFrameShape(QFrame::NoFrame);

    GB1 = named(new QGroupBox(QStringLiteral(" Статистика игры "), Pright), "GB1");
    GB1->setGeometry(8, 8, 113, 81);
    Label2 = label(GB1, "Label2", QStringLiteral("Компьютер = "), {8, 24});
    LabCom = label(GB1, "LabCom", QStringLiteral("0"), {80, 24});
    Label3 = label(GB1, "Label3", QStringLiteral("Игрок = "), {8, 40});
    labPl = label(GB1, "labPl", QStringLiteral("0"), {56, 40});
    Label4 = label(GB1, "Label4", QStringLiteral("Матчей ="), {8, 56});
    LabMat = label(GB1, "LabMat", QStringLiteral("0"), {64, 56});
    // A substitute font may be wider than the design's: keep each value clear of its caption.
    for (auto [caption, value] :
         {std::pair{Label2, LabCom}, std::pair{Label3, labPl}, std::pair{Label4, LabMat}}) {
        // The caption's end plus one space is the leftmost place for the value. A caption at 8
        // that is 90 pixels wide gives 98, so a value designed for 80 moves to 98; with a width of
        // 60 it stays at 80. Values are only ever moved to the right.
        const int clear = caption->x() + caption->fontMetrics().horizontalAdvance(
                                             caption->text().trimmed() + QLatin1Char(' '));
        value->move(std::max(value->x(), clear), value->y());
    }

    Panel1 = named(new QFrame(Pright), "Panel1");
    Panel1->setGeometry(8, 96, 113, 22);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    PBT1 = named(new QProgressBar(Panel1), "PBT1");
    PBT1->setGeometry(4, 6, 105, 10);
    PBT1->setRange(0, 100);
    PBT1->setValue(0);
    PBT1->setTextVisible(false);
    PBT1->setToolTip(QStringLiteral("Индикатор раздумий компьютера"));

    PanelNew = named(new QFrame(Pright), "PanelNew");
    PanelNew->setGeometry(6, 128, 115, 81);
    PanelNew->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Label1 = label(PanelNew, "Label1", QStringLiteral("Игра закончилась.\nНачать заново?"), {8, 8});
    const auto speedButton = [this](const char* name, int x, const QString& hint) {
        auto* b = named(new QToolButton(PanelNew), name);
        b->setGeometry(x, 48, 23, 22);
        b->setAutoRaise(true);
        b->setIconSize({16, 16});
        b->setCursor(Qt::PointingHandCursor);
        b->setToolTip(hint);
        return b;
    };
    SBNY = speedButton("SBNY", 48, QStringLiteral("Начать новую игру"));
    SBNN = speedButton("SBNN", 80, QStringLiteral("Нажмешь и пожалеешь..."));
    connect(SBNY, &QToolButton::clicked, this, &TForm1::SBNYClick);
    connect(SBNN, &QToolButton::clicked, this, &TForm1::SBNNClick);
    PanelNew->hide();

    // Kept for the move choice's notes and the size label; never shown.
    DEBAG = named(new QGroupBox(QStringLiteral(" DEBAGER "), Pright), "DEBAG");
    DEBAG->setGeometry(8, 232, 113, 105);
    Label5 = label(DEBAG, "Label5", QStringLiteral("_"), {16, 20});
    Label6 = label(DEBAG, "Label6", QStringLiteral("_"), {16, 36});
    Label7 = label(DEBAG, "Label7", QStringLiteral("_"), {16, 52});
    Label8 = label(DEBAG, "Label8", QStringLiteral("_"), {16, 68});
    DEBAG->hide();

    GB2 = named(new QGroupBox(QStringLiteral(" Параметры игры "), Pright), "GB2");
    GB2->setGeometry(8, 160, 113, 57);
    Label9 = label(GB2, "Label9", QStringLiteral("Поле ="), {8, 16});
    LabSyze = label(GB2, "LabSyze", QStringLiteral("15x15"), {48, 16});
    Label10 = label(GB2, "Label10", QStringLiteral("Время игры ="), {8, 32});
    Label10->hide();
    // Hidden, GB2 leaves the room to PanelNew: the two share the pixels from 160 down to 209.
    GB2->hide();
}

void TForm1::buildMenu() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("Menu"));
    // Makes a menu entry and ties it to a slot without arguments; the checked flag that triggered
    // carries is dropped.
    const auto item = [this](QMenu* menu, const char* name, const QString& caption,
                             void (TForm1::*slot)()) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    const auto separator = [](QMenu* menu, const char* name) {
        QAction* a = menu->addSeparator();
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };

    MGame = named(bar->addMenu(QStringLiteral("Игра")), "MGame");
    N1 = item(MGame, "N1", QStringLiteral("Новая игра"), &TForm1::N1Click);
    N1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    N4 = separator(MGame, "N4");
    N2 = item(MGame, "N2", QStringLiteral("Загрузить игру"), &TForm1::N2Click);
    N2->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    N3 = item(MGame, "N3", QStringLiteral("Сохранить игру           "), &TForm1::N3Click);
    N3->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    N6 = separator(MGame, "N6");
    N5 = item(MGame, "N5", QStringLiteral("Выход"), &TForm1::N5Click);

    MOptions = named(bar->addMenu(QStringLiteral("Настройки")), "MOptions");
    N11 = item(MOptions, "N11", QStringLiteral("Настройки I"), &TForm1::N11Click);
    N12 = item(MOptions, "N12", QStringLiteral("Настройки II"), &TForm1::N12Click);

    MHelp = named(bar->addMenu(QStringLiteral("Помощь")), "MHelp");
    N9 = item(MHelp, "N9", QStringLiteral("Правила игры"), &TForm1::N9Click);
    N8 = item(MHelp, "N8", QStringLiteral("Об авторе..."), &TForm1::N8Click);

    // Shortcuts work from anywhere in the window without opening the menu.
    for (QAction* a : {N1, N2, N3}) {
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
    }
    // Comes last, since the style reaches only the menus already on the bar.
    applyFlatMenuStyle(bar);
}

// Start calls this as its final step, so when Start throws over the board size or the placement,
// the menu and the two buttons stay without icons.
void TForm1::applyIcons() {
    SBNY->setIcon(imageListIcon(ImageIndex::Tick));
    SBNN->setIcon(imageListIcon(ImageIndex::Cross));
    N2->setIcon(imageListIcon(ImageIndex::TextSheet));
    N3->setIcon(imageListIcon(ImageIndex::SheetWithPen));
    N11->setIcon(imageListIcon(ImageIndex::Tools));
    N12->setIcon(imageListIcon(ImageIndex::Tools));
    N1->setIcon(imageListIcon(ImageIndex::BlankSheet));
    N9->setIcon(imageListIcon(ImageIndex::Question));
    N8->setIcon(imageListIcon(ImageIndex::Head));
    N5->setIcon(imageListIcon(ImageIndex::ExitSign));
}

// Msave holds the settings from here on, and the board size and the placement are both read from
// it. Each of them can carry a fault text, and its weight differs: a missing side or any placement
// fault ends Start with a SettingsError, while a fault that comes with a usable side is only
// shown.
void TForm1::Start() {
    namespace storage = kvarnis::storage;
    AppDir = storage::appDir();
    const std::filesystem::path confFile = storage::confFilePath(AppDir);
    storage::loadConfFile(confFile, Msave);
    storage::ensureSaveFolder(AppDir);

    const storage::BoardSizeSetting size = storage::boardSizeSetting(Msave, confFile);
    // Set before the side is checked, so the label shows the stored size even when Start stops on
    // the next test.
    if (size.sizeLabel) {
        LabSyze->setText(QString::fromStdString(*size.sizeLabel));
    }
    if (!size.side) {
        throw storage::SettingsError(size.fault);
    }
    game_.resize({*size.side, *size.side});
    refreshAll();
    if (!size.fault.empty()) {
        // Too large a size: the board is 15 by 15 and start-up goes on.
        KvarnisApplication::showError(QString::fromStdString(size.fault));
    }

    const storage::WindowPlacement placement = storage::windowPlacement(Msave, confFile);
    // Whatever parts of the placement could be read are applied before its fault is thrown.
    applyPlacement(placement);
    if (!placement.fault.empty()) {
        throw storage::SettingsError(placement.fault);
    }
    applyIcons();
}

// Each of the four values may be missing. With only left = 100 stored, the window moves to 100 and
// keeps its present top.
void TForm1::applyPlacement(const kvarnis::storage::WindowPlacement& placement) {
    // move() places the frame; the size waits for the frame to be known.
    if (placement.top || placement.left) {
        move(placement.left.value_or(x()), placement.top.value_or(y()));
    }
    storedWidth_ = placement.width;
    storedHeight_ = placement.height;
    fitStoredSize();
}

// Turns the stored frame size into a client size: 600 by 450 with a frame taking 8 by 30 gives 592
// by 420. While the frame is still unknown it counts as 0 by 0, so the window gets the full 600 by
// 450, the stored values are kept, and a later call corrects the size.
void TForm1::fitStoredSize() {
    if (!storedWidth_ && !storedHeight_) {
        return;
    }
    if (fittedSize_ && size() != *fittedSize_) {
        // Sized by someone else since (the user, the window manager): theirs stands.
        storedWidth_.reset();
        storedHeight_.reset();
        return;
    }
    const QSize frame = frameGeometry().size() - size();
    resize(storedWidth_ ? *storedWidth_ - frame.width() : width(),
           storedHeight_ ? *storedHeight_ - frame.height() : height());
    // Read back and not computed, because the minimum size may have held the resize back; the test
    // above would otherwise take that for somebody else's change.
    fittedSize_ = size();
    // A real frame makes this fit final, and the empty stored values turn later calls into no-ops.
    if (!frame.isNull()) {
        storedWidth_.reset();
        storedHeight_.reset();
    }
}

// Without options_ the size text is empty and the level comes from the game itself. The position
// is passed top first, then left, and the size is that of the whole frame, the same measure
// fitStoredSize starts from.
void TForm1::SaveForm() {
    const QRect frame = frameGeometry();
    const std::string sizeText =
        options_ != nullptr ? options_->ESize->text().toStdString() : std::string();
    const int aiLevel =
        options_ != nullptr ? options_->TBAI->value() : static_cast<int>(game_.aiLevel());
    Msave = kvarnis::storage::composeSettings(
        sizeText, {frame.y(), frame.x(), frame.width(), frame.height()}, aiLevel);
    // Written before SaveConfig, so an exception from there, which closeEvent catches, finds this
    // file already dealt with.
    save_f();
    if (options_ != nullptr) {
        options_->SaveConfig();
    }
}

void TForm1::save_f() {
    // A settings file that cannot be written is no reason to bother the user.
    (void)kvarnis::storage::saveConfFileQuietly(Msave, kvarnis::storage::confFilePath(AppDir));
}

void TForm1::closeEvent(QCloseEvent* event) {
    try {
        SaveForm();
    } catch (const std::exception& error) {
        // Without an answer of Yes the window stays open, so nothing is lost unasked.
        const QString question =
            QString::fromUtf8(error.what()) +
            QStringLiteral("\n\nЗакрыть программу без сохранения настроек шрифта?");
        // With no askCloseWithoutFont set, the answer counts as no.
        if (!askCloseWithoutFont || !askCloseWithoutFont(question)) {
            event->ignore();
            return;
        }
    }
    event->accept();
}

void TForm1::SaveGrid(const QString& fileName) {
    kvarnis::storage::writeGameFile(game_.board(), toPath(fileName));
}

void TForm1::LoadGrid(const QString& fileName) {
    // The file is read in full before the game is touched, so if reading throws, the match and the
    // window stay as they were.
    game_.loadBoard(kvarnis::storage::readGameFile(toPath(fileName)));
    refreshAll();
}

void TForm1::applyMinimumSize() {
    // The limit counts the frame, which is known only once the window is managed.
    const QSize frame = frameGeometry().size() - geometry().size();
    // setMinimumSize counts the client area only. With a frame of 8 by 30 the limit of 133 by 400
    // becomes 125 by 370; before the frame is known it is the full 133 by 400.
    setMinimumSize(std::max(0, kMinimumWindowSize.width() - frame.width()),
                   std::max(0, kMinimumWindowSize.height() - frame.height()));
}

// The menu bar's height is added to the design's, and the minimum may still win. With a menu of 21
// the design needs 368: the height is 400 while no frame is known, and 370 once a frame of 30 has
// lowered the minimum. This is why showEvent calls it a second time.
void TForm1::resizeToDesign() {
    resize(kDesignClientSize.width(),
           std::max(kDesignClientSize.height() + menuBar()->sizeHint().height(), minimumHeight()));
}

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // The minimum goes first, because every resize below is held to it. Both calls run at each
    // showing, the rest only at the first.
    applyMinimumSize();
    fitStoredSize();
    if (!shownOnce_) {
        shownOnce_ = true;
        // The frame is known now; a size nobody has changed is the design's again.
        if (!storedWidth_ && !storedHeight_ && size() == designSize_) {
            resizeToDesign();
        }
        emit firstShown();
    }
}

// The frame can appear or change with any of these three events, so the sizes that depend on it
// are worked out again. The base class goes first, so that the geometry read here is the new one.
// A hidden window is left to showEvent.
bool TForm1::event(QEvent* event) {
    const bool handled = QMainWindow::event(event);
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize ||
        event->type() == QEvent::WindowStateChange) {
        applyMinimumSize();
        if (isVisible()) {
            fitStoredSize();
        }
    }
    return handled;
}

// Changes nothing in the game, so it can be called at any time after the widgets are built. The
// visibility of PanelNew comes from panelVisible_ alone: set the flag and refresh, rather than
// showing the panel directly.
void TForm1::refreshAll() {
    StringGrid1->refresh();
    LabCom->setText(QString::number(game_.scores().computer));
    labPl->setText(QString::number(game_.scores().player));
    LabMat->setText(QString::number(game_.scores().matches));
    const auto notes = kvarnis::threatNoteTexts(game_.lastChoice());
    // Four labels, so the notes may number four at most.
    QLabel* const noteLabels[] = {Label5, Label6, Label7, Label8};
    for (std::size_t i = 0; i < notes.size(); ++i) {
        noteLabels[i]->setText(QString::fromStdString(notes[i]));
    }
    PanelNew->setVisible(panelVisible_);
}

void TForm1::NewGame() {
    game_.newMatch();
    refreshAll();
}

// Empty text and sizes of 0 or less leave the board alone. Text that parseSize rejects throws
// before the label or the game has changed. The label repeats the text as given: "20" is shown as
// "20x20".
void TForm1::ResizeS(const QString& sizeText) {
    if (sizeText.isEmpty()) {
        return;
    }
    const int n = parseSize(sizeText);
    if (n <= 0) {
        return;
    }
    LabSyze->setText(sizeText + QLatin1Char('x') + sizeText);
    game_.resize({n, n});
    refreshAll();
}

// The cell is remembered at the press, and the release plays that one even if the current cell has
// changed in between.
void TForm1::StringGrid1MouseDown() {
    pressed_ = true;
    pressedCell_ = StringGrid1->currentCell();
}

void TForm1::StringGrid1MouseUp() {
    // Whatever the cycle throws, the window shows what it did up to there.
    struct Refresh {
        TForm1* form;
        ~Refresh() { form->refreshAll(); }
    } refresh{this};
    // The flag is cleared before the move is played, so a release without its own press does
    // nothing, also after a move that threw.
    const bool pressed = std::exchange(pressed_, false);
    if (pressed && game_.playerMove(pressedCell_)) {
        // Once set, the flag stays until SBNYClick clears it. A move that playerMove turns down
        // does not reach this line.
        panelVisible_ = panelVisible_ || game_.boardFull();
    }
}

// Playing by key is a press and a release on the current cell, so both ways of playing share one
// path.
void TForm1::StringGrid1KeyPlay() {
    StringGrid1MouseDown();
    StringGrid1MouseUp();
}

void TForm1::SBNYClick() {
    game_.newMatch();
    // Has to be cleared before refreshAll, which is what hides the panel.
    panelVisible_ = false;
    refreshAll();
}

// Declining a new match closes the window just as the exit item does, by way of closeEvent, so the
// settings are still saved.
void TForm1::SBNNClick() {
    close();
}

void TForm1::N1Click() {
    NewGame();
}

void TForm1::N2Click() {
    Load();
}

void TForm1::N3Click() {
    Save();
}

void TForm1::N5Click() {
    close();
}

void TForm1::N8Click() {
    openOptions(4);
}

void TForm1::N9Click() {
    openOptions(3);
}

void TForm1::N11Click() {
    openOptions(0);
}

void TForm1::N12Click() {
    openOptions(1);
}

// tab is the index of a page in the options window: the menu uses 0 and 1 for the two settings
// items, 3 for the rules and 4 for the item about the author. While options_ is not set, these
// items do nothing.
void TForm1::openOptions(int tab) {
    if (options_ != nullptr) {
        options_->openOnTab(tab);
    }
}

void TForm1::Load() {
    game_.clearCrossedOut();
    if (options_ != nullptr) {
        options_->Pap->setCurrentIndex(TFOpt::TabFiles);
        // click() acts as the user's own click would: the button's slots run before it returns,
        // and a disabled button ignores it.
        options_->ButtonLoad->click();
    }
}

// Like Load, this leaves the choice of file and the writing to the options window, and does
// nothing without one.
void TForm1::Save() {
    if (options_ != nullptr) {
        options_->Pap->setCurrentIndex(TFOpt::TabFiles);
        options_->ButtonSave->click();
    }
}

/*
 * Runs the options window: it shows the board size, AI level, font and mark colours in its
 * controls and hands changes on to the main window, its game and its board view. The constructor
 * builds the controls, connects their handlers and then fills them, so setting the slider already
 * runs its handler. The font file is read later, when the main window reports that it was first
 * shown, and replaces the font and colours shown until then. The main window is held by reference
 * and must outlive this one, whose destructor still calls it.
 */
#include "ui/options/TFOpt.h"

#include "storage/AppDir.h"
#include "storage/ConfFile.h"
#include "storage/FontFile.h"
#include "storage/WholeNumber.h"
#include "ui/main/BoardView.h"
#include "ui/main/Icons.h"
#include "ui/main/KvarnisApplication.h"
#include "ui/main/MarkColours.h"
#include "ui/main/TForm1.h"
#include "ui/options/ColourPicker.h"
#include "ui/options/CreditsBox.h"

#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QSlider>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include <array>
#include <stdexcept>

// Outside any namespace, as the resource initialiser requires.
static void initOptionsResources() {
    Q_INIT_RESOURCE(options);
}

namespace {

// Has to run before the first ":/options/" path is used, which is why the constructor calls it
// before it sets the window icon. Later calls do nothing, as the static is already set.
void ensureResources() {
    // The pictures live in the static library; its resources need this once.
    static const bool loaded = [] {
        initOptionsResources();
        return true;
    }();
    (void)loaded;
}

constexpr QSize kClientSize{508, 266};
// The largest font size Qt renders reliably.
constexpr int kMaxFontSize = 500;

// "MS Sans Serif", 8 points; where it is missing, the face of the same metrics
// as Arial, not the much wider default sans-serif that would overrun the pages.
QFont windowFont() {
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("Arial")});
    font.setPointSize(8);
    return font;
}

// The font size box's text as a whole number of points.
int fontSizeFrom(const QString& text) {
    // Text that is no whole number gives an empty result, kept apart from a number out of range so
    // that each gets its own message.
    const auto value = kvarnis::storage::parseWholeNumber(text.toStdString());
    if (!value) {
        throw std::runtime_error(
            QStringLiteral("«%1» — недопустимое целое число.").arg(text).toStdString());
    }
    // Both ends are allowed: 1 and 500 pass, 0 and 501 are refused.
    if (*value < 1 || *value > kMaxFontSize) {
        // Each arg fills the lowest marker still left, so the value goes to %1 and the limit to
        // %2.
        throw std::runtime_error(QStringLiteral("Размер шрифта %1 вне допустимых пределов (1–%2).")
                                     .arg(*value)
                                     .arg(kMaxFontSize)
                                     .toStdString());
    }
    return *value;
}

// The path's bytes are decoded the way Qt decodes file names, so that a folder with Cyrillic
// letters keeps its name.
QString fromPath(const std::filesystem::path& path) {
    return QFile::decodeName(QByteArray::fromStdString(path.string()));
}

} // namespace

TFOpt::TFOpt(TForm1& mainWindow, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      mainWindow_(mainWindow) {
    ensureResources();
    setObjectName(QStringLiteral("FOpt"));
    setWindowTitle(QStringLiteral("Настройки"));
    setWindowIcon(QIcon(QStringLiteral(":/options/tools.svg")));
    setFont(windowFont());
    setFixedSize(kClientSize);
    // The program ends with the main window, whether or not this one is open.
    setAttribute(Qt::WA_QuitOnClose, false);

    // The controls must exist before they are connected, and start comes after both because it
    // relies on the slider's handler.
    buildWindow();
    connectHandlers();
    // The load and save buttons both ask for their file through this callable. An empty string
    // means that the user cancelled or chose nothing, and the callers then leave everything as it
    // is.
    chooseGameFile = [this](GameFileDialog kind) {
        const std::unique_ptr<QFileDialog> dialog = makeGameFileDialog(kind);
        if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) {
            return QString();
        }
        return dialog->selectedFiles().front();
    };
    mainWindow_.setOptionsWindow(this);
    // With this window as the context object, the connection ends when the window is destroyed, so
    // a late firstShown cannot reach a dead window.
    connect(&mainWindow_, &TForm1::firstShown, this,
            [this] { runRoutine([this] { LoadConfig(); }); });
    start();
}

TFOpt::~TFOpt() {
    // Another window may have registered itself since; its entry must not be cleared by this one.
    if (mainWindow_.optionsWindow() == this) {
        mainWindow_.setOptionsWindow(nullptr);
    }
}

void TFOpt::connectHandlers() {
    // The filter sees a key before the box does, which lets ESizeKeyPress keep a character from
    // being typed at all.
    ESize->installEventFilter(this);
    connect(SBPR, &QToolButton::clicked, this, &TFOpt::SBPRClick);
    connect(TBAI, &QSlider::valueChanged, this, &TFOpt::TBAIChange);
    connect(BSALL, &QPushButton::clicked, this, &TFOpt::BSALLClick);

    // Only the user's edits run the font handlers; text set from code does not.
    connect(CBFONTS->lineEdit(), &QLineEdit::textEdited, this, &TFOpt::CBFONTSChange);
    // An item chosen from the list is not an edit of the text, so it needs this second signal to
    // reach the same handler.
    connect(CBFONTS, &QComboBox::textActivated, this, &TFOpt::CBFONTSChange);
    connect(CBFONT->lineEdit(), &QLineEdit::textEdited, this, &TFOpt::CBFONTChange);
    connect(CBFONT, &QComboBox::textActivated, this, &TFOpt::CBFONTChange);
    // One handler serves the four pickers: it reads all of them again, so it need not know which
    // one changed.
    for (kvarnis::ui::ColourPicker* picker : {CB_OB_X, CB_OB_O, CB_V_X, CB_V_O}) {
        connect(picker, &QComboBox::currentIndexChanged, this, &TFOpt::CB_OB_XChange);
    }

    connect(ButtonLoad, &QPushButton::clicked, this, &TFOpt::ButtonLoadClick);
    connect(ButtonSave, &QPushButton::clicked, this, &TFOpt::ButtonSaveClick);
    connect(BOK, &QPushButton::clicked, this, &TFOpt::BOKClick);
    for (QPushButton* close : {Button1, Button2, Button3, BNO, Button4, Button5}) {
        connect(close, &QPushButton::clicked, this, &TFOpt::CloseF);
    }

    connect(Pap, &QTabWidget::currentChanged, this, &TFOpt::PapChange);
    connect(ScrollText, &QTimer::timeout, this, &TFOpt::ScrollTextTimer);
    connect(PSB, &kvarnis::ui::CreditsBox::clicked, this, &TFOpt::PSBClick);
    connect(PSB, &kvarnis::ui::CreditsBox::doubleClicked, this, &TFOpt::PSBDblClick);
}

void TFOpt::start() {
    runRoutine([this] { startFromSettings(); });
    runRoutine([this] { startPictures(); });
}

void TFOpt::startFromSettings() {
    namespace storage = kvarnis::storage;
    SBPR->setIcon(imageListIcon(ImageIndex::Tick));
    iblack->setPixmap(imageListIcon(ImageIndex::BlackSquare).pixmap(16, 16));
    const std::filesystem::path& dir = mainWindow_.AppDir;
    // Each file dialog starts in this folder, unless a file chosen before leads it elsewhere.
    dialogFolder_ = fromPath(storage::saveFolderPath(dir));
    ESize->setText(QString::fromStdString(storage::sizeBoxText(mainWindow_.Msave)));
    // A new position runs TBAIChange, as a move of the slider does.
    TBAI->setValue(storage::aiLevelSetting(mainWindow_.Msave, storage::confFilePath(dir)));
}

// The list is filled before the name is set: the first items added to an empty combo box select
// one of themselves and would overwrite the name.
void TFOpt::startPictures() {
    CreateBasicImage();
    fillFontList();
    const QFont boardFont = mainWindow_.boardView()->boardFont();
    // A font sized in pixels reports -1 as its point size; QFontInfo gives the size in points of
    // the font really used.
    CBFONTS->setEditText(QString::number(QFontInfo(boardFont).pointSize()));
    CBFONT->setEditText(boardFont.family());
}

// Puts the stored font and colours into the controls, then applies them through the same two
// methods that serve the user's edits.
void TFOpt::LoadConfig() {
    const kvarnis::storage::FontSettings settings =
        kvarnis::storage::readFontFile(kvarnis::storage::fontFilePath(mainWindow_.AppDir));
    // Text set from code runs no font handler: the font is applied once, below.
    CBFONTS->setEditText(QString::fromStdString(settings.fontSize));
    CBFONT->setEditText(QString::fromStdString(settings.fontName));
    {
        // Without the blockers each setColour could run CB_OB_XChange while some pickers still
        // hold old colours. They end with this block, and the single call below applies the four
        // together.
        const QSignalBlocker blockX(CB_OB_X);
        const QSignalBlocker blockO(CB_OB_O);
        const QSignalBlocker blockCrossedX(CB_V_X);
        const QSignalBlocker blockCrossedO(CB_V_O);
        CB_OB_X->setColour(settings.playerMark);
        CB_OB_O->setColour(settings.computerMark);
        CB_V_X->setColour(settings.playerCrossed);
        CB_V_O->setColour(settings.computerCrossed);
    }
    CB_OB_XChange();
    // This comes last because it throws when the size is refused; the colours are already on the
    // board by then.
    ChangeSizeFont();
}

void TFOpt::SaveConfig() {
    // The font is taken from the board and not from the boxes, so a size that is half typed or was
    // refused does not get into the file.
    const QFont font = mainWindow_.boardView()->boardFont();
    kvarnis::storage::FontSettings settings;
    settings.fontName = font.family().toStdString();
    // A point size of -1, as a font set in pixels has, would be no use in the file; the size of
    // the font really used is written instead.
    settings.fontSize =
        std::to_string(font.pointSize() > 0 ? font.pointSize() : QFontInfo(font).pointSize());
    settings.playerMark = CB_OB_X->colour();
    settings.computerMark = CB_OB_O->colour();
    settings.playerCrossed = CB_V_X->colour();
    settings.computerCrossed = CB_V_O->colour();
    kvarnis::storage::writeFontFile(settings, kvarnis::storage::fontFilePath(mainWindow_.AppDir));
}

void TFOpt::fillFontList() {
    CBFONT->addItems(QFontDatabase::families());
}

void TFOpt::openOnTab(int index) {
    Pap->setCurrentIndex(index);
    // The window is centred on its first opening and afterwards stays where the user left it. On a
    // free area of 1920 x 1040 the centre is (959, 519); less half of 508 x 266, the corner goes
    // to (705, 386).
    if (!placed_) {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect desk = screen->availableGeometry();
            move(desk.center() - QPoint(width() / 2, height() / 2));
        }
        placed_ = true;
    }
    show();
    raise();
    activateWindow();
}

// --- Tab 0: board size and AI level ---

bool TFOpt::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ESize && event->type() == QEvent::KeyPress) {
        return ESizeKeyPress(static_cast<const QKeyEvent&>(*event));
    }
    return QWidget::eventFilter(watched, event);
}

// Returning true swallows the key and false passes it on to the box. Keys that edit or move the
// focus are let through by name first, because some carry a control character as text, which the
// digit test at the end would refuse.
bool TFOpt::ESizeKeyPress(const QKeyEvent& event) {
    switch (event.key()) {
    case Qt::Key_Backspace:
        return false;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter in an empty box starts nothing, so the running game is left alone.
        if (!ESize->text().isEmpty()) {
            mainWindow_.NewGame();
            mainWindow_.ResizeS(ESize->text());
        }
        return false; // the single-line box inserts nothing for it
    case Qt::Key_Delete:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return false; // editing and focus keys type no character
    default:
        break;
    }
    const QString text = event.text();
    if (text.isEmpty()) {
        return false; // arrows, Home, Shift+Insert: no character typed
    }
    // The comparison admits 0 to 9 alone: "5" goes through and "-" is swallowed. QChar's isDigit
    // would also accept the digits of other scripts.
    const QChar typed = text.front();
    return !(typed >= QLatin1Char('0') && typed <= QLatin1Char('9'));
}

void TFOpt::SBPRClick() {
    mainWindow_.NewGame();
    mainWindow_.ResizeS(ESize->text());
}

// The position is both the index of the caption and the level handed to the game, so the captions
// must stay in the order of the levels. A position without a caption leaves the old text standing.
void TFOpt::TBAIChange(int position) {
    static const std::array<QString, 3> kCaptions{
        QStringLiteral("Защита. Не знает как нападать."),
        QStringLiteral("Компетентный. Знает все приемы."),
        QStringLiteral("Нападение. С повышеным самомнением."),
    };
    if (position >= 0 && position < static_cast<int>(kCaptions.size())) {
        PAI->setText(kCaptions[static_cast<std::size_t>(position)]);
    }
    mainWindow_.game().setAiLevel(position);
}

void TFOpt::BSALLClick() {
    mainWindow_.SaveForm();
}

// --- Tab 1: board font and mark colours ---

void TFOpt::CBFONTChange() {
    ChangeSizeFont();
}

void TFOpt::CBFONTSChange() {
    ChangeSizeFont();
}

// Applies both boxes at once, whichever was edited. An empty name keeps the present family and
// changes just the size.
void TFOpt::ChangeSizeFont() {
    // Convert first: a bad size changes nothing.
    const int size = fontSizeFrom(CBFONTS->currentText());
    const QString name = CBFONT->currentText();

    // LB is the list control whose line height the board's cells copy.
    QFont measure = LB->font();
    measure.setPointSize(size);
    if (!name.isEmpty()) {
        measure.setFamily(name);
    }
    // The hidden list gets its font before the board does, so it is up to date when setBoardFont
    // runs.
    LB->setFont(measure);

    BoardView* board = mainWindow_.boardView();
    // Starting from the board's own font keeps its other attributes, such as weight; only the
    // family and size are replaced.
    QFont font = board->boardFont();
    if (!name.isEmpty()) {
        font.setFamily(name);
    }
    font.setPointSize(size);
    board->setBoardFont(font);
}

// The board is given drawColour, whereas SaveConfig stores what colour returns; the two calls are
// not interchangeable.
void TFOpt::CB_OB_XChange() {
    MarkColours colours;
    colours.normalX = CB_OB_X->drawColour();
    colours.normalO = CB_OB_O->drawColour();
    colours.crossedX = CB_V_X->drawColour();
    colours.crossedO = CB_V_O->drawColour();
    mainWindow_.boardView()->setMarkColours(colours);
}

// --- Tab 2: loading and saving ---

std::unique_ptr<QFileDialog> TFOpt::makeGameFileDialog(GameFileDialog kind) {
    const bool open = kind == GameFileDialog::Open;
    auto dialog = std::make_unique<QFileDialog>(this);
    dialog->setObjectName(open ? QStringLiteral("OpenDialog") : QStringLiteral("SaveDialog"));
    // Qt's own dialog: it is the one that honours every option below.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    // A name that does not exist is accepted, so that loading it reports the error.
    dialog->setFileMode(QFileDialog::AnyFile);
    // When saving, an existing file is accepted without a question; the option is off for opening.
    dialog->setOption(QFileDialog::DontConfirmOverwrite, !open);
    dialog->setOption(QFileDialog::HideNameFilterDetails);
    dialog->setNameFilter(QStringLiteral("Dorv save (*.dorv)"));
    // A name typed without an ending gets this one: "game" becomes "game.dorv".
    dialog->setDefaultSuffix(QStringLiteral("dorv"));
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->setSizeGripEnabled(true);
    dialog->setDirectory(dialogFolder_);
    // Opening and saving each remember their own last file. selectFile also moves to that file's
    // folder, so it must follow setDirectory, which would otherwise lead back to the default one.
    const QString& previous = open ? lastOpenFile_ : lastSaveFile_;
    if (!previous.isEmpty()) {
        dialog->selectFile(previous);
    }
    return dialog;
}

void TFOpt::ButtonLoadClick() {
    const QString file = chooseGameFile(GameFileDialog::Open);
    if (file.isEmpty()) {
        return;
    }
    // The name is remembered before loading, so the next dialog offers it even if LoadGrid throws.
    // The line on the page changes only after LoadGrid has returned.
    lastOpenFile_ = file;
    mainWindow_.LoadGrid(file);
    ENAME->setText(QStringLiteral(" > ") + file);
}

void TFOpt::ButtonSaveClick() {
    const QString file = chooseGameFile(GameFileDialog::Save);
    if (file.isEmpty()) {
        return;
    }
    // The order is the same as for loading: a save that throws is remembered for the dialog but
    // not shown as the last file used.
    lastSaveFile_ = file;
    mainWindow_.SaveGrid(file);
    ENAME->setText(QStringLiteral(" > ") + file);
}

void TFOpt::BOKClick() {
    // Hiding keeps the window and its controls alive, so openOnTab can show it again as it was
    // left.
    hide();
}

void TFOpt::CloseF() {
    hide();
}

// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up, closing and saved games as the two windows wire them to the files:
// each case runs in a program folder of its own, with the dialogs replaced.
#include "OptionsTestSupport.h"

#include "storage/AppDir.h"
#include "storage/FontFile.h"
#include "ui/main/BoardView.h"
#include "ui/options/ColourPicker.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>

#include <filesystem>
#include <optional>

using kvarnis::BoardSize;
using kvarnis::Cell;
using kvarnis::StoredColour;

namespace {

// Answers every game-file dialog with the next name, or cancels when there is none.
void answerDialogs(GameFiles& files, std::optional<QString> name) {
    // The name is captured by copy, so the handler outlives this call. It gives the same answer to
    // each dialog until another call replaces it, and std::nullopt becomes the empty name that
    // stands for cancelling.
    files.chooseFile = [name](GameFiles::Dialog, QWidget*) { return name.value_or(QString()); };
}

// An environment variable set for as long as this lives.
class EnvironmentVariable {
  public:
    EnvironmentVariable(const char* name, const QString& value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
        qputenv(name, value.toUtf8());
    }
    ~EnvironmentVariable() {
        // A variable that did not exist before is removed again. Restoring it as empty would leave
        // it set for the cases that run later in this process.
        if (had_) {
            qputenv(name_, old_);
        } else {
            qunsetenv(name_);
        }
    }
    // A copy would restore the variable a second time, at the end of its own life, so copying is
    // ruled out.
    EnvironmentVariable(const EnvironmentVariable&) = delete;
    EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;

  private:
    // Only the pointer is kept, so the name must outlive this object. A string literal does.
    const char* name_;
    bool had_;
    QByteArray old_;
};

// A few marks of every kind, a crossed-out row in the lists and scores.
void playSomething(GameSession& session) {
    // Cells are given as column, then row. {14, 14} is the last cell of a board of 15 a side, so
    // the board must be at least that large. The two scores differ, so that a mix-up between them
    // would show.
    editMatch(session, [](kvarnis::MatchState& s) {
        s.board.setText({0, 0}, "x");
        s.board.setText({3, 4}, "o");
        s.board.setText({14, 14}, "X");
        s.board.setText({7, 2}, "O");
        s.playerCrossedOut = {{1, 3}, {2, 3}};
        s.computerCrossedOut = {{4, 5}};
        s.scores.computer = 2;
        s.scores.player = 1;
    });
}

bool sameCells(const kvarnis::Board& a, const kvarnis::Board& b) {
    // The sizes are compared first, so that the loops never ask b for a cell it does not have.
    if (a.size() != b.size()) {
        return false;
    }
    for (int c = 0; c < a.cols(); ++c) {
        for (int r = 0; r < a.rows(); ++r) {
            if (a.text({c, r}) != b.text({c, r})) {
                return false;
            }
        }
    }
    return true;
}

bool crossedOutListsEmpty(const kvarnis::Game& game) {
    return game.playerCrossedOut().empty() && game.computerCrossedOut().empty();
}

} // namespace

// A case creates its ProgramFolder, and puts conf.dat into it, before it builds Windows, because
// building the windows already reads that file. Font.dat is read later, when the main window is
// first shown. An ErrorCollector gathers the messages raised while it lives, each with the window
// it belongs to, so it has to exist before the step that may fail.
class SettingsWiringTest : public QObject {
    Q_OBJECT

  private slots:
    void gameRoundTripThroughTheMenu();
    void failedLoadChangesOnlyTheLists_data();
    void failedLoadChangesOnlyTheLists();
    void errorsShowAboveTheWindowActedIn();
    void dialogsInAFolderNamedInAnotherCodePage();
    void cancelledLoadEmptiesOnlyTheLists();
    void dialogsAsTheButtonsRunThem();
    void dialogsOfAnInstalledGameOpenInTheDocuments();
    void firstStartInAnEmptyFolder();
    void startTakesConfDat_data();
    void startTakesConfDat();
    void badAiLevelStillMakesTheRestOfTheWindow();
    void windowsMadeBeforeTheFilesShowWhatTheyHold();
    void loadConfigRunsNoFontHandler();
    void bsallWritesBothFiles();
    void refusedSizeIsNeverStored_data();
    void refusedSizeIsNeverStored();
    void closingWhenFontDatCannotBeWritten_data();
    void closingWhenFontDatCannotBeWritten();
};

void SettingsWiringTest::gameRoundTripThroughTheMenu() {
    ProgramFolder folder;
    Windows w;
    const kvarnis::Game& game = w.session.game();
    playSomething(w.session);
    const kvarnis::Board played = game.board();
    // The name has Cyrillic letters, so the trip also covers paths outside ASCII.
    const QString file = folder.file(QStringLiteral("save/партия.dorv"));

    answerDialogs(w.files, file);
    widget<QAction>(w.form, "N3")->trigger();
    QCOMPARE(widget<QLineEdit>(w.options, "ENAME")->text(), QStringLiteral(" > ") + file);
    const QByteArray bytes = folder.read(QStringLiteral("save/партия.dorv"));
    // Two lines for the size and one for each cell: 2 + 15 * 15 = 227. The first cell follows the
    // size, hence the "x" of {0, 0} on the third line.
    QCOMPARE(bytes.count("\r\n"), 227);
    QVERIFY(bytes.startsWith("15\r\n15\r\nx\r\n"));

    // The session is moved well away from what was saved, with an empty board of another size, so
    // that the load has to bring everything back itself.
    w.session.newMatch();
    w.session.resizeBoard(QStringLiteral("20"));
    // The list must be filled again for its emptying to be seen. The score of 4 differs from the 2
    // held when the game was saved, which tells a kept value from a restored one.
    editMatch(w.session, [](kvarnis::MatchState& s) {
        s.playerCrossedOut = {{9, 9}};
        s.scores.computer = 4;
    });
    const int matches = game.scores().matches;
    widget<QLineEdit>(w.options, "ESize")->setText(QStringLiteral("20"));
    widget<QLineEdit>(w.options, "ENAME")->setText(QStringLiteral(" > "));

    widget<QAction>(w.form, "N2")->trigger();
    QCOMPARE(game.occupied().size(), (BoardSize{15, 15}));
    QVERIFY(sameCells(game.board(), played));
    QVERIFY(crossedOutListsEmpty(game));
    // What the file does not hold stays as it was.
    QCOMPARE(game.scores().computer, 4);
    QCOMPARE(game.scores().matches, matches);
    // Loading puts back the board of 15 a side but leaves the size box and the size label at the
    // 20 set before.
    QCOMPARE(widget<QLineEdit>(w.options, "ESize")->text(), QStringLiteral("20"));
    QCOMPARE(widget<QLabel>(w.form, "LabSyze")->text(), QStringLiteral("20x20"));
    QCOMPARE(widget<QLineEdit>(w.options, "ENAME")->text(), QStringLiteral(" > ") + file);
}

void SettingsWiringTest::failedLoadChangesOnlyTheLists_data() {
    QTest::addColumn<QByteArray>("bytes"); // empty: no such file
    QTest::addColumn<QString>("fault");
    QTest::newRow("no such file") << QByteArray() << QStringLiteral("Не удалось открыть");
    QTest::newRow("letters for a count") << QByteArray("abc\r\n15\r\n") << QStringLiteral("abc");
    // Both counts are well-formed numbers, so this row is refused for their range and not for
    // their form.
    QTest::newRow("count above the largest")
        << QByteArray("1001\r\n1001\r\n") << QStringLiteral("1001");
}

void SettingsWiringTest::failedLoadChangesOnlyTheLists() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, fault);
    ProgramFolder folder;
    Windows w;
    const kvarnis::Game& game = w.session.game();
    playSomething(w.session);
    const kvarnis::Board before = game.board();
    // A row without bytes creates no file, so the load fails on opening and not on reading.
    if (!bytes.isEmpty()) {
        folder.put(QStringLiteral("bad.dorv"), bytes);
    }
    const QString file = folder.file(QStringLiteral("bad.dorv"));
    widget<QLineEdit>(w.options, "ENAME")->setText(QStringLiteral(" > earlier"));
    answerDialogs(w.files, file);

    ErrorCollector errors;
    widget<QAction>(w.form, "N2")->trigger();
    QCOMPARE(errors.messages.size(), 1);
    // The message has to name both the file and the fault. For a bad count the fault is the text
    // as it stands in the file.
    QVERIFY2(errors.messages.front().contains(file) && errors.messages.front().contains(fault),
             qPrintable(errors.messages.front()));
    QCOMPARE(errors.parents.front(), &w.form); // above the window the user acted in
    QVERIFY(sameCells(game.board(), before));
    QCOMPARE(game.occupied().size(), before.size());
    // The lists are emptied even though the load failed. Board, scores and file name keep what
    // they had, so a bad file must be found out before any of these is touched.
    QVERIFY(crossedOutListsEmpty(game));
    QCOMPARE(game.scores().computer, 2);
    QCOMPARE(widget<QLineEdit>(w.options, "ENAME")->text(), QStringLiteral(" > earlier"));
}

void SettingsWiringTest::errorsShowAboveTheWindowActedIn() {
    ProgramFolder folder;
    Windows w;
    w.options.openOnTab(OptionsTab::Files);
    ErrorCollector errors;
    // The folder "nowhere" is never created, so loading from this path and saving to it both fail,
    // and one answer serves all three actions.
    answerDialogs(w.files, folder.file(QStringLiteral("nowhere/none.dorv")));
    QTest::mouseClick(widget<QPushButton>(w.options, "ButtonLoad"), Qt::LeftButton);
    QTest::mouseClick(widget<QPushButton>(w.options, "ButtonSave"), Qt::LeftButton);
    widget<QAction>(w.form, "N3")->trigger();
    QCOMPARE(errors.messages.size(), 3);
    // The same failure is shown above the options window when its own button was clicked and above
    // the main window when the menu was used.
    QCOMPARE(errors.parents, (QList<QWidget*>{&w.options, &w.options, &w.form}));
}

void SettingsWiringTest::dialogsInAFolderNamedInAnotherCodePage() {
    QTemporaryDir base;
    // "Пр" in the Windows Cyrillic code page: no UTF-8 name.
    const std::filesystem::path folder =
        std::filesystem::path(base.path().toStdString()) / "\xcf\xf0";
    std::filesystem::create_directory(folder);
    // The folder is passed as a filesystem path, which keeps its bytes as they are. It must be set
    // before the windows are built, since building them creates the "save" folder checked next.
    kvarnis::storage::setAppDirForProcess(folder);
    Windows w;
    QVERIFY(std::filesystem::is_directory(folder / "save"));
    const auto dialog = w.files.makeDialog(GameFiles::Dialog::Open, &w.options);
    // A QString can't carry this folder name unharmed, so the dialog opens in the home folder
    // instead. The game's own files still go by the native path.
    QCOMPARE(dialog->directory().absolutePath(), QDir::homePath());
}

void SettingsWiringTest::cancelledLoadEmptiesOnlyTheLists() {
    ProgramFolder folder;
    Windows w;
    const kvarnis::Game& game = w.session.game();
    playSomething(w.session);
    answerDialogs(w.files, std::nullopt);
    ErrorCollector errors;
    widget<QAction>(w.form, "N2")->trigger();
    QVERIFY(errors.messages.isEmpty());
    // Cancelling raises no error and loads nothing, yet the crossed-out lists are emptied. Their
    // clearing therefore does not depend on the dialog's answer.
    QVERIFY(crossedOutListsEmpty(game));
    QCOMPARE(game.board().text({3, 4}), std::string("o"));
    QCOMPARE(game.scores().player, 1);
    QCOMPARE(widget<QLineEdit>(w.options, "ENAME")->text(), QStringLiteral(" > "));
}

void SettingsWiringTest::dialogsAsTheButtonsRunThem() {
    ProgramFolder folder;
    Windows w;
    const QString saveFolder = folder.file(QStringLiteral("save"));
    for (const auto kind : {GameFiles::Dialog::Open, GameFiles::Dialog::Save}) {
        const bool open = kind == GameFiles::Dialog::Open;
        const auto dialog = w.files.makeDialog(kind, &w.options);
        QCOMPARE(dialog->nameFilters(), QStringList{QStringLiteral("Dorv save (*.dorv)")});
        QVERIFY(dialog->testOption(QFileDialog::HideNameFilterDetails));
        QCOMPARE(dialog->defaultSuffix(), QStringLiteral("dorv"));
        QCOMPARE(dialog->fileMode(), QFileDialog::AnyFile); // a missing name is accepted
        QCOMPARE(dialog->acceptMode(), open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
        // Only the save dialog has this option set, so Qt does not ask before an existing file is
        // chosen for saving.
        QCOMPARE(dialog->testOption(QFileDialog::DontConfirmOverwrite), !open);
        QCOMPARE(dialog->windowModality(), Qt::ApplicationModal);
        QVERIFY(dialog->isSizeGripEnabled());
        // Canonical paths are compared because a temporary folder may be reached through a
        // symbolic link, which would give one folder two spellings.
        QCOMPARE(QDir(dialog->directory()).canonicalPath(), QDir(saveFolder).canonicalPath());
    }

    // Each dialog offers the file chosen in it the previous time, even after a failure.
    const QString saved = folder.file(QStringLiteral("save/one.dorv"));
    const QString missing = folder.file(QStringLiteral("save/missing.dorv"));
    answerDialogs(w.files, saved);
    widget<QAction>(w.form, "N3")->trigger();
    answerDialogs(w.files, missing);
    ErrorCollector errors;
    widget<QAction>(w.form, "N2")->trigger();
    QCOMPARE(errors.messages.size(), 1);
    // The two kinds remember their files apart: the failed load of missing.dorv does not replace
    // one.dorv in the save dialog.
    QCOMPARE(w.files.makeDialog(GameFiles::Dialog::Save, &w.options)->selectedFiles(),
             QStringList{saved});
    QCOMPARE(w.files.makeDialog(GameFiles::Dialog::Open, &w.options)->selectedFiles(),
             QStringList{missing});
}

void SettingsWiringTest::dialogsOfAnInstalledGameOpenInTheDocuments() {
    // A home of its own, whose documents folder has a name of the user's choosing.
    const QTemporaryDir home;
    const QString documents = home.filePath(QStringLiteral("Документы"));
    QVERIFY(QDir().mkpath(documents));
    QVERIFY(QDir().mkpath(home.filePath(QStringLiteral(".config"))));
    // On Linux, Qt takes the place of the documents folder from this file, which it looks for
    // under XDG_CONFIG_HOME.
    QFile userDirs(home.filePath(QStringLiteral(".config/user-dirs.dirs")));
    QVERIFY(userDirs.open(QIODevice::WriteOnly));
    userDirs.write("XDG_DOCUMENTS_DIR=\"" + documents.toUtf8() + "\"\n");
    // Closing flushes the text to disk, so it is there when QStandardPaths reads the file.
    userDirs.close();
    // Both variables are put back when the case ends, so the cases after it see the real
    // environment again.
    const EnvironmentVariable config("XDG_CONFIG_HOME", home.filePath(QStringLiteral(".config")));
    const EnvironmentVariable data("XDG_DATA_HOME", home.filePath(QStringLiteral(".local/share")));
    QCOMPARE(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), documents);
    // The game's files in the per-user folder, as an installed game keeps them.
    const QString perUser = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // Checked before anything is created, so that the case stops here if the per-user folder were
    // to lie outside the temporary home.
    QVERIFY(perUser.startsWith(home.path()));
    QVERIFY(QDir().mkpath(perUser));
    // This is what makes the game count as installed: its program folder is now the per-user
    // folder. The dialogs then start in the documents and not in a "save" folder beside the game's
    // files.
    kvarnis::storage::setAppDirForProcess(toPath(perUser));

    Windows w;
    // Builds a new dialog on each call, so the answer reflects what is remembered at that moment.
    const auto folderOf = [&w](GameFiles::Dialog kind) {
        return QDir(w.files.makeDialog(kind, &w.options)->directory()).canonicalPath();
    };
    for (const auto kind : {GameFiles::Dialog::Open, GameFiles::Dialog::Save}) {
        QCOMPARE(folderOf(kind), QDir(documents).canonicalPath());
    }
    // Once a game has been saved, both dialogs open where it went.
    const QString games = home.filePath(QStringLiteral("игры"));
    QVERIFY(QDir().mkpath(games));
    // Only a save takes place, yet the open dialog is expected to follow it to the new folder too.
    answerDialogs(w.files, games + QStringLiteral("/one.dorv"));
    widget<QAction>(w.form, "N3")->trigger();
    QVERIFY(QFile::exists(games + QStringLiteral("/one.dorv")));
    for (const auto kind : {GameFiles::Dialog::Open, GameFiles::Dialog::Save}) {
        QCOMPARE(folderOf(kind), QDir(games).canonicalPath());
    }
}

void SettingsWiringTest::firstStartInAnEmptyFolder() {
    ProgramFolder folder;
    ErrorCollector errors;
    Windows w;
    w.form.show();
    // Showing the window for the first time also reads Font.dat, so the checks on fonts and
    // colours have to wait until it is on the screen.
    QVERIFY(QTest::qWaitForWindowExposed(&w.form));
    QVERIFY(errors.messages.isEmpty());
    QVERIFY(QFileInfo(folder.file(QStringLiteral("save"))).isDir());
    QCOMPARE(w.session.game().size(), (BoardSize{15, 15}));
    QCOMPARE(w.form.frameGeometry().topLeft(), QPoint(100, 100));
    QCOMPARE(widget<QLineEdit>(w.options, "ESize")->text(), QStringLiteral("15"));
    QCOMPARE(widget<QSlider>(w.options, "TBAI")->value(), 1);
    QCOMPARE(widget<QComboBox>(w.options, "CBFONT")->currentText(), QStringLiteral("Arial"));
    QCOMPARE(widget<QComboBox>(w.options, "CBFONTS")->currentText(), QStringLiteral("8"));
    QCOMPARE(widget<BoardView>(w.form, "StringGrid1")->boardFont().family(),
             QStringLiteral("Arial"));
    QCOMPARE(widget<BoardView>(w.form, "StringGrid1")->boardFont().pointSize(), 8);
    QCOMPARE(widget<ColourPicker>(w.options, "CB_OB_X")->colour(), StoredColour(128));
    QCOMPARE(widget<ColourPicker>(w.options, "CB_OB_O")->colour(), StoredColour(32768));
    QCOMPARE(widget<ColourPicker>(w.options, "CB_V_X")->colour(), StoredColour(0));
    QCOMPARE(widget<ColourPicker>(w.options, "CB_V_O")->colour(), StoredColour(0));
    QCOMPARE(widget<BoardView>(w.form, "StringGrid1")->markColours(), defaultColours());
    // Starting and showing the windows must not create conf.dat. It is written on closing, which
    // the next step sets off.
    QVERIFY(!QFile::exists(folder.file(QStringLiteral("conf.dat"))));

    QVERIFY(w.form.close());
    const QByteArray conf = folder.read(QStringLiteral("conf.dat"));
    const QRect frame = w.form.frameGeometry();
    // The lines are the board size, the top, the left, the width, the height and the level,
    // followed by two more values. Width and height are those of the whole frame and depend on the
    // window system, so they are filled in from the window.
    QCOMPARE(conf, QStringLiteral("15\r\n100\r\n100\r\n%1\r\n%2\r\n1\r\n0\r\n300\r\n")
                       .arg(frame.width())
                       .arg(frame.height())
                       .toLatin1());
    const kvarnis::storage::FontSettings font =
        kvarnis::storage::readFontFile(folder.file(QStringLiteral("Font.dat")).toStdString());
    // A missing Font.dat starts the game with the default settings, and closing writes those same
    // defaults out.
    QCOMPARE(font, kvarnis::storage::FontSettings{});
}

void SettingsWiringTest::startTakesConfDat_data() {
    QTest::addColumn<QByteArray>("conf");
    QTest::addColumn<int>("side");
    QTest::addColumn<QString>("sizeBox");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("level");
    QTest::addColumn<QRect>("frame");     // null: not checked
    QTest::addColumn<QString>("error");   // empty: none
    QTest::addColumn<bool>("startEnded"); // before the icons
    QTest::newRow("all lines") << QByteArray("20\r\n150\r\n200\r\n700\r\n520\r\n2\r\n0\r\n300\r\n")
                               << 20 << "20"
                               << "20x20" << 2 << QRect(200, 150, 700, 520) << "" << false;
    // A level of -1 becomes 0. The negative position is read without an error, and the null
    // rectangle leaves the resulting frame unchecked.
    QTest::newRow("LF only, level clamped down")
        << QByteArray("12\n-30\n-40\n640\n480\n-1\n") << 12 << "12"
        << "12x12" << 0 << QRect() << "" << false;
    // A level of 7 becomes 2, although the slider itself goes up to 5. A size of 0 is kept as it
    // is in the box and the label, while the board gets a side of 1.
    QTest::newRow("CR only, level clamped up")
        << QByteArray("0\r5\r6\r600\r450\r7\r") << 1 << "0"
        << "0x0" << 2 << QRect(6, 5, 600, 450) << "" << false;
    QTest::newRow("empty lines take the defaults")
        << QByteArray("\r\n\r\n\r\n\r\n\r\n\r\n") << 15 << "15"
        << "15x15" << 1 << QRect() << "" << false;
    // A refused size costs only the size: the board falls back to 15, the error names 5000, and
    // the placement and the level are still taken from the file.
    QTest::newRow("size above the largest")
        << QByteArray("5000\r\n10\r\n20\r\n600\r\n450\r\n0\r\n") << 15 << "15"
        << "15x15" << 0 << QRect(20, 10, 600, 450) << "5000" << false;
    // The size and the level are still taken, but a bad placement ends the main window's start
    // before its icons are loaded.
    QTest::newRow("placement not a number")
        << QByteArray("16\r\n10\r\nleft\r\n600\r\n450\r\n2\r\n") << 16 << "16"
        << "16x16" << 2 << QRect() << "left" << true;
}

void SettingsWiringTest::startTakesConfDat() {
    QFETCH(QByteArray, conf);
    QFETCH(int, side);
    QFETCH(QString, sizeBox);
    QFETCH(QString, label);
    QFETCH(int, level);
    QFETCH(QRect, frame);
    QFETCH(QString, error);
    QFETCH(bool, startEnded);
    ProgramFolder folder;
    folder.put(QStringLiteral("conf.dat"), conf);
    // Exists before the windows, because a bad conf.dat is reported while they are being built or
    // first shown.
    ErrorCollector errors;
    Windows w;
    QCOMPARE(w.session.game().size(), (BoardSize{side, side}));
    QCOMPARE(w.session.game().occupied().size(), (BoardSize{side, side}));
    QCOMPARE(widget<QLineEdit>(w.options, "ESize")->text(), sizeBox);
    QCOMPARE(widget<QLabel>(w.form, "LabSyze")->text(), label);
    QCOMPARE(widget<QSlider>(w.options, "TBAI")->value(), level);
    QCOMPARE(static_cast<int>(w.session.game().aiLevel()), level);
    w.form.show();
    // The frame is only final once the window system has put the window on the screen.
    QVERIFY(QTest::qWaitForWindowExposed(&w.form));
    if (!frame.isNull()) {
        QCOMPARE(w.form.frameGeometry(), frame);
    }
    if (error.isEmpty()) {
        QCOMPARE(errors.messages, QStringList());
    } else {
        QCOMPARE(errors.messages.size(), 1);
        QVERIFY2(errors.messages.front().contains(folder.file(QStringLiteral("conf.dat"))) &&
                     errors.messages.front().contains(error),
                 qPrintable(errors.messages.front()));
        QCOMPARE(errors.parents.front(), &w.form);
    }
    // The menu icon serves as the sign of how far the start got: it is missing just when the start
    // ended early.
    QCOMPARE(widget<QAction>(w.form, "N2")->icon().isNull(), startEnded);
}

void SettingsWiringTest::badAiLevelStillMakesTheRestOfTheWindow() {
    ProgramFolder folder;
    folder.put(QStringLiteral("conf.dat"),
               "18\r\n100\r\n100\r\n600\r\n450\r\nмного\r\n0\r\n300\r\n");
    ErrorCollector errors;
    Windows w;
    QCOMPARE(errors.messages.size(), 1);
    // The level stands on the sixth line of conf.dat, and the message gives that number along with
    // the text that could not be read.
    QVERIFY2(errors.messages.front().contains(QStringLiteral("строка 6")) &&
                 errors.messages.front().contains(QStringLiteral("много")),
             qPrintable(errors.messages.front()));
    // The bad level is reported above the options window, whereas a bad size or placement in the
    // same file is reported above the main window.
    QCOMPARE(errors.parents.front(), &w.options);
    QCOMPARE(static_cast<int>(w.session.game().aiLevel()), 1);
    QCOMPARE(widget<QSlider>(w.options, "TBAI")->value(), 1);
    QCOMPARE(widget<QLineEdit>(w.options, "ESize")->text(), QStringLiteral("18"));
    // The second part of the start ran all the same.
    QVERIFY(!w.options.scrollImage().isNull());
    QVERIFY(widget<QComboBox>(w.options, "CBFONT")->count() > 0);
    QVERIFY(!widget<QComboBox>(w.options, "CBFONTS")->currentText().isEmpty());
}

void SettingsWiringTest::windowsMadeBeforeTheFilesShowWhatTheyHold() {
    ProgramFolder folder;
    // The values differ from the starting ones, 21 against 15 and level 0 against 1, so a window
    // that missed the change would be caught.
    folder.put(QStringLiteral("conf.dat"), "21\r\n100\r\n100\r\n600\r\n450\r\n0\r\n");
    folder.put(QStringLiteral("Font.dat"),
               "[Name]\nFont=Liberation Serif\n[Size]\nSizeFont=13\n[Color]\nOB_X=255\n");
    // The windows first, the files read afterwards: what the windows show
    // follows the settings, whenever they were read.
    AppSettings settings;
    // Locals are destroyed in reverse order, so declaring both windows last makes them go before
    // the session, settings and files they were built with.
    GameSession session;
    GameFiles files{session, settings};
    OptionsWindow options{session, settings, files};
    MainWindow form{session, settings};
    settings.locateProgramFolder();
    settings.loadConfFile();
    // The main window is never shown in this case, so nothing else would read Font.dat.
    settings.loadFontFile();
    QCOMPARE(widget<QLineEdit>(options, "ESize")->text(), QStringLiteral("21"));
    QCOMPARE(widget<QSlider>(options, "TBAI")->value(), 0);
    QCOMPARE(widget<QLabel>(options, "PAI")->text(),
             QStringLiteral("Защита. Не знает как нападать."));
    QCOMPARE(widget<QComboBox>(options, "CBFONT")->currentText(),
             QStringLiteral("Liberation Serif"));
    QCOMPARE(widget<QComboBox>(options, "CBFONTS")->currentText(), QStringLiteral("13"));
    QCOMPARE(widget<ColourPicker>(options, "CB_OB_X")->colour(), StoredColour(255));
    const BoardView* board = widget<BoardView>(form, "StringGrid1");
    QCOMPARE(board->boardFont().family(), QStringLiteral("Liberation Serif"));
    QCOMPARE(board->boardFont().pointSize(), 13);
    // The lowest byte of a stored colour is its red part, so 255 is pure red.
    QCOMPARE(board->markColours().normalX, QColor(Qt::red));
}

void SettingsWiringTest::loadConfigRunsNoFontHandler() {
    ProgramFolder folder;
    // The size is bad: had a box's handler run when its text was set, it would
    // have failed before the name and the colours were taken.
    folder.put(QStringLiteral("Font.dat"), "[Name]\nFont=Liberation Mono\n[Size]\nSizeFont=abc\n"
                                           "[Color]\nOB_X=0x0000FF\nOB_O=$FF0000\nV_X=oops\n"
                                           "V_O=-2147483640\n");
    Windows w;
    // Taken before the window is shown, because the first showing is what reads Font.dat.
    const QFont fontBefore = widget<BoardView>(w.form, "StringGrid1")->boardFont();
    ErrorCollector errors;
    w.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.form));
    // Two values in the file are bad, but only the size is reported. The unreadable V_X silently
    // falls back to 0, as checked below.
    QCOMPARE(errors.messages.size(), 1);
    // A whole sentence naming the file and the line of the size.
    const QString& message = errors.messages.front();
    QVERIFY2(message.contains(QStringLiteral("«abc»")) &&
                 message.contains(folder.file(QStringLiteral("Font.dat"))) &&
                 message.contains(QStringLiteral("строка 4")) && message.endsWith(QLatin1Char('.')),
             qPrintable(message));
    QCOMPARE(widget<QComboBox>(w.options, "CBFONTS")->currentText(), QStringLiteral("abc"));
    QCOMPARE(widget<QComboBox>(w.options, "CBFONT")->currentText(),
             QStringLiteral("Liberation Mono"));
    // The name was good, but name and size are applied together, so a bad size leaves the board's
    // font wholly unchanged. The boxes still show both texts from the file.
    QCOMPARE(widget<BoardView>(w.form, "StringGrid1")->boardFont(), fontBefore);
    // The colours went onto the board before the font failed.
    QCOMPARE(widget<ColourPicker>(w.options, "CB_OB_X")->colour(), StoredColour::rgb(255, 0, 0));
    // Both hexadecimal forms are understood, with 0x and with $. Red is in the lowest byte and
    // blue in the third: 0x0000FF gives rgb(255, 0, 0) and $FF0000 gives rgb(0, 0, 255).
    QCOMPARE(widget<ColourPicker>(w.options, "CB_OB_O")->colour(), StoredColour::rgb(0, 0, 255));
    QCOMPARE(widget<ColourPicker>(w.options, "CB_V_X")->colour(), StoredColour(0));
    // A system colour is stored as its index above the lowest 32-bit number: -2147483648 + 8 =
    // -2147483640.
    QCOMPARE(widget<ColourPicker>(w.options, "CB_V_O")->colour(), StoredColour::system(8));
    const MarkColours shown = widget<BoardView>(w.form, "StringGrid1")->markColours();
    QCOMPARE(shown.normalX, QColor(255, 0, 0));
    QCOMPARE(shown.normalO, QColor(0, 0, 255));
    // What a system colour looks like can depend on the desktop, so the board is compared with the
    // picker and not with fixed numbers.
    QCOMPARE(shown.crossedO, widget<ColourPicker>(w.options, "CB_V_O")->drawColour());

    // A good size is applied once the font boxes hold it.
    errors.messages.clear();
    folder.put(QStringLiteral("Font.dat"), "[Name]\nFont=Liberation Mono\n[Size]\nSizeFont=14\n");
    w.settings.loadFontFile();
    QVERIFY(errors.messages.isEmpty());
    QCOMPARE(widget<BoardView>(w.form, "StringGrid1")->boardFont().family(),
             QStringLiteral("Liberation Mono"));
    QCOMPARE(widget<BoardView>(w.form, "StringGrid1")->boardFont().pointSize(), 14);
    // The new file has no [Color] section, so the colours of the earlier file give way to the
    // defaults and do not linger.
    QCOMPARE(widget<BoardView>(w.form, "StringGrid1")->markColours(), defaultColours());
}

void SettingsWiringTest::bsallWritesBothFiles() {
    ProgramFolder folder;
    Windows w;
    widget<QLineEdit>(w.options, "ESize")->setText(QStringLiteral("33")); // typed, never applied
    widget<QSlider>(w.options, "TBAI")->setValue(0);
    widget<ColourPicker>(w.options, "CB_OB_O")->setColour(StoredColour::system(15));
    // The two coordinates differ, so that their order in the file can be told: the top, 50, is
    // written before the left, 40.
    w.form.move(40, 50);
    QTest::mouseClick(widget<QPushButton>(w.options, "BSALL"), Qt::LeftButton);
    const QByteArray conf = folder.read(QStringLiteral("conf.dat"));
    // Width and height in the middle are left unchecked. Of the last three lines, the first 0 is
    // the level set on the slider above.
    QVERIFY2(conf.startsWith("33\r\n50\r\n40\r\n") && conf.endsWith("\r\n0\r\n0\r\n300\r\n"),
             conf.constData());
    const kvarnis::storage::FontSettings font =
        kvarnis::storage::readFontFile(folder.file(QStringLiteral("Font.dat")).toStdString());
    QCOMPARE(font.computerMark, StoredColour::system(15));
    QCOMPARE(font.playerMark, StoredColour(128));
    // The system colour is written as a decimal number: -2147483648 + 15 = -2147483633.
    QVERIFY(folder.read(QStringLiteral("Font.dat")).contains("OB_O=-2147483633"));
}

void SettingsWiringTest::refusedSizeIsNeverStored_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QByteArray>("stored");
    // A usable number in the box is stored even if it was never applied to the board. An empty box
    // stores 15, and a box that can't be used stores the board's own size, 12.
    QTest::newRow("typed, never applied") << "33" << QByteArray("33");
    QTest::newRow("empty") << "" << QByteArray("15");
    QTest::newRow("zero") << "0" << QByteArray("0");
    QTest::newRow("too large") << "1001" << QByteArray("12");
    QTest::newRow("pasted letters") << "1a" << QByteArray("12");
}

void SettingsWiringTest::refusedSizeIsNeverStored() {
    QFETCH(QString, box);
    QFETCH(QByteArray, stored);
    ProgramFolder folder;
    Windows w;
    ErrorCollector errors;
    // With the board at 12, falling back to its size can be told from falling back to the default
    // of 15.
    w.session.resizeBoard(QStringLiteral("12"));
    widget<QLineEdit>(w.options, "ESize")->setText(box);
    QTest::mouseClick(widget<QPushButton>(w.options, "BSALL"), Qt::LeftButton);
    QVERIFY(errors.messages.isEmpty());
    // The line end belongs to the comparison. Without it, an expected "12" would also accept a
    // stored 120.
    QVERIFY2(folder.read(QStringLiteral("conf.dat")).startsWith(stored + "\r\n"),
             folder.read(QStringLiteral("conf.dat")).constData());
    // And the next start shows no error and goes through its whole start-up.
    Windows next;
    // The collector is still alive from before, so it would also have caught an error raised while
    // the second pair read the file just written.
    QVERIFY(errors.messages.isEmpty());
}

void SettingsWiringTest::closingWhenFontDatCannotBeWritten_data() {
    QTest::addColumn<bool>("closeAnyway");
    QTest::newRow("no keeps the window open") << false;
    QTest::newRow("yes closes") << true;
}

void SettingsWiringTest::closingWhenFontDatCannotBeWritten() {
    QFETCH(bool, closeAnyway);
    ProgramFolder folder;
    // A folder in the file's place makes both reading and writing fail for any user. Taking away
    // permissions would not stop an administrator account.
    QVERIFY(QDir(folder.file(QString())).mkdir(QStringLiteral("Font.dat"))); // cannot be a file
    Windows w;
    {
        // Reading it at the first showing is refused as well.
        ErrorCollector errors;
        // The inner block ends the collector's life before the window is closed, so it takes in
        // only the error from reading.
        w.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.form));
        QCOMPARE(errors.messages.size(), 1);
        QVERIFY2(errors.messages.front().contains(folder.file(QStringLiteral("Font.dat"))),
                 qPrintable(errors.messages.front()));
    }
    QStringList asked;
    // Stands in for the question put to the user. It keeps the text for the checks below, and its
    // answer decides whether the window closes.
    w.form.askCloseWithoutSaving = [&](const QString& message) {
        asked << message;
        return closeAnyway;
    };
    // close() returns false when the window refuses, so its result has to match the answer given,
    // and so does the visibility after it.
    QCOMPARE(w.form.close(), closeAnyway);
    QCOMPARE(w.form.isVisible(), !closeAnyway);
    QCOMPARE(asked.size(), 1);
    // The question must name the file that failed and say what closing now would lose, so that the
    // user can decide.
    QVERIFY2(asked.front().contains(folder.file(QStringLiteral("Font.dat"))) &&
                 asked.front().contains(QStringLiteral("без сохранения настроек шрифта")),
             qPrintable(asked.front()));
    // conf.dat is written all the same.
    QVERIFY(folder.read(QStringLiteral("conf.dat")).startsWith("15\r\n"));
}

KVARNIS_UI_TEST_MAIN(SettingsWiringTest)
#include "SettingsWiringTest.moc"

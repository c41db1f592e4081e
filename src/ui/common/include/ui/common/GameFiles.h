// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

#include <filesystem>
#include <functional>
#include <memory>

class AppSettings;
class GameSession;
class QFileDialog;
class QWidget;

// Loading and saving the board of a match through the game-file dialogs, for
// the menu and the options window alike. It remembers the folder and the file
// chosen in each dialog the previous time, and the last file used.
class GameFiles : public QObject {
    Q_OBJECT

  public:
    enum class Dialog { Open, Save };

    GameFiles(GameSession& session, const AppSettings& settings, QObject* parent = nullptr);

    // The dialog ready to be shown above `parent`: the game-file filter, the
    // starting folder, the file chosen in it the previous time.
    [[nodiscard]] std::unique_ptr<QFileDialog> makeDialog(Dialog kind, QWidget* parent) const;
    // Asks for a game file's full name; empty when cancelled. By default the
    // modal dialog above; tests put a chooser of their own here.
    std::function<QString(Dialog, QWidget*)> chooseFile;

    // A board from a file the user chooses, and the board into one.
    void load(QWidget* parent);
    void save(QWidget* parent);

    [[nodiscard]] const QString& lastFile() const { return lastFile_; }

  signals:
    // A file was loaded or saved: its full name.
    void fileUsed(const QString& file);

  private:
    // The save folder of a portable game; for an installed one the user's
    // documents until a game has been saved or loaded, then that game's folder.
    [[nodiscard]] QString startFolder() const;

    GameSession& session_;
    const AppSettings& settings_;
    QString lastOpenFile_;
    QString lastSaveFile_;
    QString lastFile_;
};

// A file name as the file system wants its bytes.
[[nodiscard]] std::filesystem::path toPath(const QString& fileName);
[[nodiscard]] QString fromPath(const std::filesystem::path& path);

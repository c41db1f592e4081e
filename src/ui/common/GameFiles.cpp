// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/GameFiles.h"

#include "ui/common/AppSettings.h"
#include "ui/common/GameSession.h"

#include "storage/AppDir.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

std::filesystem::path toPath(const QString& fileName) {
    return std::filesystem::path(QFile::encodeName(fileName).toStdString());
}

QString fromPath(const std::filesystem::path& path) {
    return QFile::decodeName(QByteArray::fromStdString(path.string()));
}

GameFiles::GameFiles(GameSession& session, const AppSettings& settings, QObject* parent)
    : QObject(parent), session_(session), settings_(settings) {
    chooseFile = [this](Dialog kind, QWidget* parent) {
        const std::unique_ptr<QFileDialog> dialog = makeDialog(kind, parent);
        if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) {
            return QString();
        }
        return dialog->selectedFiles().front();
    };
}

std::unique_ptr<QFileDialog> GameFiles::makeDialog(Dialog kind, QWidget* parent) const {
    const bool open = kind == Dialog::Open;
    auto dialog = std::make_unique<QFileDialog>(parent);
    dialog->setObjectName(open ? QStringLiteral("OpenDialog") : QStringLiteral("SaveDialog"));
    // Qt's own dialog: it is the one that honours every option below.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    // A name that does not exist is accepted, so that loading it reports the error.
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setOption(QFileDialog::DontConfirmOverwrite, !open);
    dialog->setOption(QFileDialog::HideNameFilterDetails);
    dialog->setNameFilter(QStringLiteral("Dorv save (*.dorv)"));
    dialog->setDefaultSuffix(QStringLiteral("dorv"));
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->setSizeGripEnabled(true);
    dialog->setDirectory(startFolder());
    const QString& previous = open ? lastOpenFile_ : lastSaveFile_;
    if (!previous.isEmpty()) {
        dialog->selectFile(previous);
    }
    return dialog;
}

QString GameFiles::startFolder() const {
    if (kvarnis::storage::isPerUserFolder(settings_.programFolder())) {
        // The files of an installed game lie in a hidden folder: its games go
        // where the user keeps documents, and then where the last one went.
        if (!lastFile_.isEmpty()) {
            return QFileInfo(lastFile_).absolutePath();
        }
        const QString documents =
            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        return QFileInfo(documents).isDir() ? documents : QDir::homePath();
    }
    // A folder whose name is not UTF-8 cannot be given to the dialog as it is;
    // it opens in the home folder rather than in a folder of a garbled name.
    const std::string folder = settings_.saveFolder().string();
    return QString::fromUtf8(folder.data(), static_cast<qsizetype>(folder.size())).toStdString() ==
                   folder
               ? fromPath(settings_.saveFolder())
               : QDir::homePath();
}

void GameFiles::load(QWidget* parent) {
    const QString file = chooseFile(Dialog::Open, parent);
    if (file.isEmpty()) {
        return;
    }
    lastOpenFile_ = file;
    session_.loadGame(toPath(file));
    lastFile_ = file;
    emit fileUsed(file);
}

void GameFiles::save(QWidget* parent) {
    const QString file = chooseFile(Dialog::Save, parent);
    if (file.isEmpty()) {
        return;
    }
    lastSaveFile_ = file;
    session_.saveGame(toPath(file));
    lastFile_ = file;
    emit fileUsed(file);
}

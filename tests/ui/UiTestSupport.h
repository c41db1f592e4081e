// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "scan/Board.h"
#include "storage/AppDir.h"
#include "ui/common/GameSession.h"
#include "ui/common/KvarnisApplication.h"
#include "ui/common/MarkColours.h"

#include <QFile>
#include <QObject>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <cstddef>

// Runs one Qt Test class, in a program folder of its own, under the game's own application, so that
// its top-level error handler is the one in use.
#define KVARNIS_UI_TEST_MAIN(TestClass)                                                            \
    int main(int argc, char** argv) {                                                              \
        KvarnisApplication app(argc, argv);                                                        \
        const QTemporaryDir programFolder;                                                         \
        kvarnis::storage::setAppDirForProcess(programFolder.path().toStdString());                 \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }

// The one child of `root` (a window, a page) that carries `objectName`, found the
// way tools find it; the test program stops with the name when there is none,
// or more than one, or one of another kind.
template <typename W> W* widget(const QObject& root, const QString& objectName) {
    const QList<QObject*> found = root.findChildren<QObject*>(objectName);
    if (found.size() != 1) {
        qFatal("%d objects named %s under %s", static_cast<int>(found.size()),
               qPrintable(objectName), qPrintable(root.objectName()));
    }
    auto* typed = qobject_cast<W*>(found.front());
    if (typed == nullptr) {
        qFatal("%s under %s is a %s", qPrintable(objectName), qPrintable(root.objectName()),
               found.front()->metaObject()->className());
    }
    return typed;
}

template <typename W> W* widget(const QObject& root, const char* objectName) {
    return widget<W>(root, QString::fromLatin1(objectName));
}

// A fresh program folder that the windows made after it will use.
class ProgramFolder {
  public:
    ProgramFolder() { kvarnis::storage::setAppDirForProcess(dir_.path().toStdString()); }
    [[nodiscard]] QString file(const QString& name) const { return dir_.filePath(name); }
    void put(const QString& name, const QByteArray& bytes) const {
        QFile f(file(name));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    [[nodiscard]] QByteArray read(const QString& name) const {
        QFile f(file(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    [[nodiscard]] bool exists(const QString& name) const { return QFile::exists(file(name)); }

  private:
    QTemporaryDir dir_;
};

// Collects the messages the error box would show while it lives, and the
// windows it would show them above.
class ErrorCollector {
  public:
    ErrorCollector() {
        KvarnisApplication::setErrorSink([this](const QString& m, QWidget* parent) {
            messages.append(m);
            parents.append(parent);
        });
    }
    ~ErrorCollector() { KvarnisApplication::setErrorSink(nullptr); }
    ErrorCollector(const ErrorCollector&) = delete;
    ErrorCollector& operator=(const ErrorCollector&) = delete;

    QStringList messages;
    QList<QWidget*> parents;
};

// Changes the session's match as a fixture needs it.
template <typename Change> void editMatch(GameSession& session, Change&& change) {
    kvarnis::MatchState state = session.game().state();
    change(state);
    session.restore(std::move(state));
}

// A board whose every cell but the last is taken, so that one click at
// (side - 1, side - 1) ends the match with these scores.
inline void almostFull(GameSession& session, int side, int player, int computer) {
    editMatch(session, [&](kvarnis::MatchState& s) {
        s.board = kvarnis::Board({side, side});
        s.defenceWeights = kvarnis::WeightGrid({side, side});
        s.attackWeights = kvarnis::WeightGrid({side, side});
        s.occupied = kvarnis::MarkGrid({side, side});
        for (int r = 0; r < side; ++r) {
            for (int c = 0; c < side; ++c) {
                if (c != side - 1 || r != side - 1) {
                    s.board.setKind({c, r}, (c + r) % 2 == 0 ? kvarnis::CellText::UpperX
                                                             : kvarnis::CellText::UpperO);
                }
            }
        }
        s.scores.player = player;
        s.scores.computer = computer;
        s.flags.firstMove = false;
    });
}

// The state as a resumed match's replay gives it back: the candidate lists
// are those of the cells the replay is given, not those of the draw.
inline kvarnis::MatchState withoutCandidates(kvarnis::MatchState state) {
    state.firstPassCandidates.clear();
    state.finalCandidates.clear();
    return state;
}

// The mark colours of the settings' defaults, as the board draws them.
inline MarkColours defaultColours() {
    return drawnColours(defaultMarkColours(), QPalette());
}

inline std::size_t countKind(const kvarnis::Board& board, kvarnis::CellText kind) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < board.size().cellCount(); ++i) {
        n += board.kindAt(i) == kind ? 1 : 0;
    }
    return n;
}

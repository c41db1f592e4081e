// SPDX-License-Identifier: GPL-3.0-or-later
// Shows both windows in a chosen state, for looking at under X:
//   kvarnis-windows-shot [options]
//     --tab N        the options window open on tab N (0 to 4)
//     --ticks N      the credits run that many ticks first
//     --popup        the "x" colour list open
//     --colour I     the "x" picker on item I
//     --scores C,P,M the computer's and the player's score and the matches
//     --panel        the end-of-match panel shown
//     --dark         a dark desktop palette
//     --marks        a few marks of every kind on the board
//     --mark-move    the computer's move framed (the switch on)
//     --play C,R/... the player's moves, one turn each
//     --hint         the hint shown
//     --level N      the computer at level N (4: "Мастер", 5: "Гроссмейстер")
//     --think C,R    the player's move at C,R, the computer left thinking over it
//     --grab FILE    the main window drawn into FILE (PNG) at once, before
//                    any search has ended
//     --finish       a 5 by 5 board played to its end
//     --zoom N       the board font N points larger
//     --size N       a board of N by N
//     --three C,R    the computer's three from C,R to the right
//     --lost C,P     a 5 by 5 board played to its end, C:P for the computer
//     --game-menu    the "Игра" menu open
//     --language L   the windows in language L ("en"), as the program chooses it at start
//     --menu N       the main menu N (0 to 2) open, after a while
//     --window WxH   the main window that large
//     --fit          the board fitting the window (the switch on)
//     --theme N      the board's look N (0 classic, 1 stones, 2 high contrast)
//     --results N    N matches of made-up results counted in the record
//     --record       "Статистика" open
//     --handbook     the handbook open
//     --fours        fours of "o" on rows 2 and 8 and of "x" on row 5, to be crossed out
//     --replay N     the replay of the match begun, at step N
//     --demo N       a demo running, "o" at level N (the fast pace)
#include "game/MoveRandom.h"
#include "ui/app/KvarnisWindows.h"
#include "ui/common/KvarnisApplication.h"
#include "ui/main/ReplayPanel.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QStringList>
#include <QTimer>

namespace {
QPalette darkPalette() {
    QPalette dark(QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::Window, QColor(0x30, 0x30, 0x30));
    dark.setColor(QPalette::WindowText, QColor(0xE0, 0xE0, 0xE0));
    dark.setColor(QPalette::Base, QColor(0x1E, 0x1E, 0x1E));
    dark.setColor(QPalette::Text, QColor(0xE0, 0xE0, 0xE0));
    dark.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::ButtonText, QColor(0xE0, 0xE0, 0xE0));
    return dark;
}
} // namespace

int main(int argc, char** argv) {
    KvarnisApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const auto value = [&](const QString& name) {
        const auto at = args.indexOf(name);
        return at >= 0 && at + 1 < args.size() ? args[at + 1] : QString();
    };
    if (const QString language = value(QStringLiteral("--language")); !language.isEmpty()) {
        app.useLanguage(language);
    }
    if (args.contains(QStringLiteral("--dark"))) {
        QApplication::setPalette(darkPalette());
    }
    KvarnisWindows windows;
    windows.form.show();

    if (const QString size = value(QStringLiteral("--size")); !size.isEmpty()) {
        windows.session.resizeBoard(size);
    }
    kvarnis::MatchState state = windows.session.game().state();
    if (const QString three = value(QStringLiteral("--three")); !three.isEmpty()) {
        const QStringList parts = three.split(QLatin1Char(','));
        for (int i = 0; i < 3; ++i) {
            state.board.setKind({parts.value(0).toInt() + i, parts.value(1).toInt()},
                                kvarnis::CellText::LowerO);
        }
        state.flags.firstMove = false;
    }
    if (args.contains(QStringLiteral("--marks"))) {
        const char* marks[] = {"x", "o", "X", "O"};
        for (int i = 0; i < 12; ++i) {
            state.board.setText({3 + i % 6, 3 + i / 3}, marks[i % 4]);
        }
    }
    if (args.contains(QStringLiteral("--fours"))) {
        for (int c = 0; c < 4; ++c) {
            state.board.setKind({2 + c, 2}, kvarnis::CellText::LowerO);
            state.board.setKind({9 + c, 8}, kvarnis::CellText::LowerO);
            state.board.setKind({6 + c, 5}, kvarnis::CellText::LowerX);
        }
    }
    if (const QString scores = value(QStringLiteral("--scores")); !scores.isEmpty()) {
        const QStringList parts = scores.split(QLatin1Char(','));
        state.scores = {parts.value(0).toInt(), parts.value(1).toInt(), parts.value(2).toInt()};
    }
    windows.session.restore(state);
    if (args.contains(QStringLiteral("--panel"))) {
        windows.session.setPanelVisible(true);
    }
    windows.session.setRandom(std::make_unique<kvarnis::SeededRandom>(4));
    if (const QString level = value(QStringLiteral("--level")); !level.isEmpty()) {
        windows.settings.setAiLevel(level.toInt());
    }
    if (args.contains(QStringLiteral("--mark-move"))) {
        windows.settings.setOn(AppSettings::Switch::MarkComputerMove, true);
    }
    for (const QString& move :
         value(QStringLiteral("--play")).split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        const QStringList parts = move.split(QLatin1Char(','));
        windows.session.playCell({parts.value(0).toInt(), parts.value(1).toInt()});
    }
    if (args.contains(QStringLiteral("--finish"))) {
        windows.session.resizeBoard(QStringLiteral("5"));
        for (int r = 0; r < 5; ++r) {
            for (int c = 0; c < 5; ++c) {
                windows.session.playCell({c, r});
            }
        }
    }
    if (const QString lost = value(QStringLiteral("--lost")); !lost.isEmpty()) {
        windows.session.resizeBoard(QStringLiteral("5"));
        kvarnis::MatchState full = windows.session.game().state();
        for (int r = 0; r < 5; ++r) {
            for (int c = 0; c < 5; ++c) {
                if (c != 4 || r != 4) {
                    full.board.setKind({c, r}, (c + r) % 2 == 0 ? kvarnis::CellText::UpperX
                                                                : kvarnis::CellText::UpperO);
                }
            }
        }
        const QStringList parts = lost.split(QLatin1Char(','));
        full.scores.computer = parts.value(0).toInt();
        full.scores.player = parts.value(1).toInt();
        full.flags.firstMove = false;
        windows.session.restore(full);
        windows.session.playCell({4, 4});
    }
    if (const QString think = value(QStringLiteral("--think")); !think.isEmpty()) {
        const QStringList parts = think.split(QLatin1Char(','));
        windows.session.playCell({parts.value(0).toInt(), parts.value(1).toInt()});
    }
    if (const QString step = value(QStringLiteral("--replay")); !step.isEmpty()) {
        windows.form.findChild<QAction*>(QStringLiteral("actionReplay"))->trigger();
        windows.form.findChild<ReplayPanel*>(QStringLiteral("PanelReplay"))
            ->goTo(static_cast<std::size_t>(step.toInt()));
    }
    if (const QString file = value(QStringLiteral("--grab")); !file.isEmpty()) {
        windows.form.grab().save(file);
    }
    if (args.contains(QStringLiteral("--hint"))) {
        windows.session.showHint();
        while (windows.session.thinking()) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
    }
    if (const QString zoom = value(QStringLiteral("--zoom")); !zoom.isEmpty()) {
        windows.settings.loadFontFile();
        windows.settings.zoomFont(zoom.toInt());
    }

    if (const QString size = value(QStringLiteral("--window")); !size.isEmpty()) {
        const QStringList parts = size.split(QLatin1Char('x'));
        windows.form.resize(parts.value(0).toInt(), parts.value(1).toInt());
    }
    if (args.contains(QStringLiteral("--fit"))) {
        windows.settings.setOn(AppSettings::Switch::FitBoard, true);
    }
    if (const QString theme = value(QStringLiteral("--theme")); !theme.isEmpty()) {
        windows.settings.setTheme(static_cast<kvarnis::storage::Theme>(theme.toInt()));
    }
    for (int i = 0; i < value(QStringLiteral("--results")).toInt(); ++i) {
        // Made-up matches whose margins wander around a slow improvement.
        const int player = (i * 7 + 3) % 11 + i / 10;
        const int computer = (i * 5 + 6) % 13;
        windows.settings.recordMatch(kvarnis::storage::MatchId::fresh(),
                                     kvarnis::Scores{computer, player, i + 1});
    }
    if (const QString demo = value(QStringLiteral("--demo")); !demo.isEmpty()) {
        windows.form.findChild<QAction*>(QStringLiteral("actionDemoFast"))->setChecked(true);
        windows.form.findChild<QAction*>(QStringLiteral("actionDemo") + demo)->trigger();
    }
    if (args.contains(QStringLiteral("--record"))) {
        QTimer::singleShot(300, &windows.form, [&windows] {
            windows.form.findChild<QAction*>(QStringLiteral("actionStatistics"))->trigger();
        });
    }
    if (args.contains(QStringLiteral("--handbook"))) {
        QTimer::singleShot(300, &windows.form, [&windows] {
            windows.form.findChild<QAction*>(QStringLiteral("actionHandbook"))->trigger();
        });
    }
    if (const QString tab = value(QStringLiteral("--tab")); !tab.isEmpty()) {
        const auto which = static_cast<OptionsTab>(tab.toInt());
        if (which == OptionsTab::About) {
            windows.options.selectTab(OptionsTab::Rules);
        }
        windows.options.openOnTab(which);
        for (int i = 0; i < value(QStringLiteral("--ticks")).toInt(); ++i) {
            windows.options.scrollCredits();
        }
    }
    auto* pickerX = windows.options.findChild<QComboBox*>(QStringLiteral("CB_OB_X"));
    if (const QString item = value(QStringLiteral("--colour")); !item.isEmpty()) {
        pickerX->setCurrentIndex(item.toInt());
    }
    if (args.contains(QStringLiteral("--game-menu"))) {
        auto* gameMenu = windows.form.findChild<QMenu*>(QStringLiteral("MGame"));
        QTimer::singleShot(500, gameMenu, [&windows, gameMenu] {
            windows.form.menuBar()->setActiveAction(gameMenu->menuAction());
        });
    }
    if (args.contains(QStringLiteral("--popup"))) {
        QTimer::singleShot(500, pickerX, &QComboBox::showPopup);
    }
    if (const QString menu = value(QStringLiteral("--menu")); !menu.isEmpty()) {
        QTimer::singleShot(500, &windows.form, [&windows, menu] {
            const QList<QAction*> menus = windows.form.menuBar()->actions();
            windows.form.menuBar()->setActiveAction(menus.value(menu.toInt()));
        });
    }
    return KvarnisApplication::exec();
}

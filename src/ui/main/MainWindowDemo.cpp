// SPDX-License-Identifier: GPL-3.0-or-later
// "Игра → Демонстрация": the computer plays both sides, "x" at the level of
// the options, "o" at the level chosen here.
#include "game/Level.h"
#include "ui/common/AppSettings.h"
#include "ui/common/GameSession.h"
#include "ui/common/Guarded.h"
#include "ui/common/Named.h"
#include "ui/main/MainWindow.h"

#include <QActionGroup>
#include <QCoreApplication>
#include <QMenu>

#include <chrono>
#include <string>
#include <vector>

namespace {
// A pace a person can follow, and a faster one.
constexpr std::chrono::milliseconds kPace{500};
constexpr std::chrono::milliseconds kFastPace{150};
} // namespace

// Inserts the submenu ahead of `before`. The level and pace items are created with empty actions
// and connected further down, once `fast` and `levelItems` exist for the handlers to use. Clicks
// only ask session_ to start, end or change pace; demoChanged then enables the end item and clears
// the level tick.
void MainWindow::buildDemoMenu(QAction* before) {
    auto* menu = new QMenu(tr("Демонстрация"), gameMenu_);
    menu->setObjectName(QStringLiteral("MDemo"));
    menu->menuAction()->setObjectName(QStringLiteral("actionDemo"));
    gameMenu_->insertMenu(before, menu);
    menu->addSection(tr("«o» играет:"));
    auto* levels = new QActionGroup(menu);
    // None of the levels may be ticked, which is how the group starts and what it returns to when
    // a demo ends.
    levels->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    std::vector<QAction*> levelItems;
    for (int number = 0; number < kvarnis::Level::count(); ++number) {
        const kvarnis::Level level = *kvarnis::Level::at(number);
        // The number in the object name, as in "actionDemo0", is also the item's index in
        // levelItems, so the second loop can pair them. Level names are translated in the "Level"
        // context, not this window's.
        QAction* item = namedAction(this, menu, ("actionDemo" + std::to_string(number)).c_str(),
                                    QCoreApplication::translate("Level", level.name()), [] {});
        item->setCheckable(true);
        levels->addAction(item);
        levelItems.push_back(item);
    }
    menu->addSeparator();
    QAction* fast = namedAction(this, menu, "actionDemoFast", tr("Быстрее"), [] {});
    fast->setCheckable(true);
    QAction* end = namedAction(this, menu, "actionDemoEnd", tr("Закончить демонстрацию"),
                               [this] { session_.endDemo(); });
    end->setEnabled(false);

    // The level of "x" and the pace are read at the click, so changed options count for the next
    // demo. `number` must lie in 0 to count() - 1, since the result of at() is dereferenced
    // unchecked.
    const auto run = [this, fast](int number) {
        session_.startDemo(kvarnis::Level::nearest(settings_.aiLevel()),
                           *kvarnis::Level::at(number), fast->isChecked() ? kFastPace : kPace);
    };
    for (int number = 0; number < kvarnis::Level::count(); ++number) {
        // Connected to triggered rather than toggled: clearing the tick from code when a demo ends
        // emits toggled but not triggered, so it starts no new demo.
        connect(levelItems[static_cast<std::size_t>(number)], &QAction::triggered, this,
                guarded(this, [run, number] { run(number); }));
    }
    connect(fast, &QAction::toggled, this, guarded(this, [this](bool on) {
                // A change of pace applies from the next move of a demo under way.
                session_.setDemoPace(on ? kFastPace : kPace);
            }));
    connect(&session_, &GameSession::demoChanged, this,
            guarded(this, [this, end, levels](bool running) {
                end->setEnabled(running);
                // checkedAction() is null when no level is ticked, for instance after a click on
                // the ticked one.
                if (!running && levels->checkedAction() != nullptr) {
                    levels->checkedAction()->setChecked(false);
                }
                showResult();
                showHistory();
            }));
}

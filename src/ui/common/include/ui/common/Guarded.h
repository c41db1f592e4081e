// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/common/KvarnisApplication.h"

#include <exception>
#include <type_traits>
#include <utility>

class QWidget;

// Wraps an action for connect(): no exception crosses Qt's signal dispatch.
// What the action throws is reported above the window of `parent`, and the
// action ends there. The signal's arguments are passed on when the action
// takes them.
template <typename Action> auto guarded(QWidget* parent, Action action) {
    return [parent, action = std::move(action)](auto&&... args) mutable {
        try {
            if constexpr (std::is_invocable_v<Action&, decltype(args)...>) {
                action(std::forward<decltype(args)>(args)...);
            } else {
                action();
            }
        } catch (...) {
            reportError(std::current_exception(), parent);
        }
    };
}

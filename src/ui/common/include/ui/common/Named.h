// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/common/Guarded.h"

#include <QAction>
#include <QMenu>
#include <QString>

#include <utility>

// Widgets and actions carry the object names by which tests and tools find them.
template <typename T> T* named(T* object, const char* name) {
    object->setObjectName(QString::fromLatin1(name));
    return object;
}

// A named action: an item of `menu`, or without a menu an action for `owner`
// to add. The handler runs guarded, its errors shown above `owner`; it may
// take the action's checked state.
template <typename Handler>
QAction* namedAction(QWidget* owner, QMenu* menu, const char* name, const QString& caption,
                     Handler handler) {
    QAction* action =
        named(menu != nullptr ? menu->addAction(caption) : new QAction(caption, owner), name);
    QObject::connect(action, &QAction::triggered, owner, guarded(owner, std::move(handler)));
    return action;
}

#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Reads the running game through AT-SPI, as a screen reader does, and plays it
# with real X events where the reader found the cells.
#   screen_reader.py play DUMP READY
#                                a 15 by 15 board: the table, a click, the
#                                cursor keys, Space, the status after each turn,
#                                the replay's steps told and read;
#                                writes what it read to DUMP. Creates READY once
#                                it listens, so that the game is started after:
#                                a program learns at its start which events
#                                anybody listens for
#   screen_reader.py large       a 1000 by 1000 board answers
# Every wait polls with a time-out; nothing sleeps for a fixed time.
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

events = []


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def pump():
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def wait_for(limit, what, probe):
    deadline = time.monotonic() + limit
    while True:
        pump()
        try:
            value = probe()
        except Exception:  # the tree may be changing under us
            value = None
        if value:
            return value
        if time.monotonic() > deadline:
            fail(f"{what} (waited {limit}s)")
        time.sleep(0.1)


def on_event(event):
    try:
        source = event.source
        events.append((event.type, source.getRole(), source.name, event.detail1))
    except Exception:
        pass


def game():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "kvarnis":
            return app
    return None


def find(root, predicate, depth=12):
    """The first object under root, in tree order, that meets predicate;
    tables are not entered (a board has up to a million cells)."""
    if predicate(root):
        return root
    if depth == 0 or root.getRole() == pyatspi.ROLE_TABLE:
        return None
    for child in root:
        if child is None:
            continue
        found = find(child, predicate, depth - 1)
        if found is not None:
            return found
    return None


def main_frame(app):
    return find(app, lambda o: o.getRole() == pyatspi.ROLE_FRAME and o.name == "Кварнис.")


def board_of(frame):
    return find(frame, lambda o: o.getRole() == pyatspi.ROLE_TABLE)


def status_of(frame):
    # The label of the statistics group that has no caption of its own.
    group = find(frame, lambda o: o.getRole() == pyatspi.ROLE_PANEL and o.name == " Статистика игры ")
    if group is None:
        return None
    labels = [c for c in group if c is not None and c.getRole() == pyatspi.ROLE_LABEL]
    return labels[6] if len(labels) == 7 else None


def cell(table, col, row):
    return table.queryTable().getAccessibleAt(row, col)


def click(obj):
    x, y, w, h = obj.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    subprocess.run(["xdotool", "mousemove", "--sync", str(x + w // 2), str(y + h // 2),
                    "click", "1"], check=True)


def key(name):
    subprocess.run(["xdotool", "key", name], check=True)


def cells_named(table, start):
    t = table.queryTable()
    found = []
    for row in range(t.nRows):
        for col in range(t.nColumns):
            name = t.getAccessibleAt(row, col).name
            if name.startswith(start):
                found.append(name)
    return found


def focus_events_on(name):
    return [e for e in events if e[0].startswith("object:state-changed:focused")
            and e[1] == pyatspi.ROLE_TABLE_CELL and e[2] == name and e[3] == 1]


def name_events_on(role, name):
    return [e for e in events if e[0] == "object:property-change:accessible-name"
            and e[1] == role and e[2] == name]


def play(dump_path, ready_path):
    pyatspi.Registry.registerEventListener(on_event, "object:property-change:accessible-name",
                                           "object:state-changed:focused")
    pump()
    open(ready_path, "w").close()
    frame = wait_for(20, "no main window in the accessibility tree", lambda: main_frame(game()))
    board = wait_for(10, "no table in the main window", lambda: board_of(frame))
    table = board.queryTable()
    if (table.nRows, table.nColumns, board.childCount) != (15, 15, 225):
        fail(f"the board reads {table.nRows} rows, {table.nColumns} columns, "
             f"{board.childCount} cells")
    if board.name != "Игровое поле":
        fail(f"the board is named '{board.name}'")
    status = wait_for(10, "no status label in the statistics", lambda: status_of(frame))

    # The end-of-match panel's buttons say what they do.
    buttons = []
    def collect(o, depth=0):
        if o.getRole() == pyatspi.ROLE_PUSH_BUTTON:
            buttons.append((o.name, o.description))
        if depth < 8 and o.getRole() != pyatspi.ROLE_TABLE:
            for c in o:
                collect(c, depth + 1)
    collect(frame)
    for wanted in [("Новая игра", "Начать новую игру"), ("Выход", "Нажмешь и пожалеешь...")]:
        if wanted not in buttons:
            fail(f"no button {wanted}: {buttons}")

    # A click where the reader finds column 8, row 3.
    target = cell(board, 7, 2)
    if target.name != "пусто, столбец 8, строка 3":
        fail(f"the cell reads '{target.name}' before the click")
    before = status.name
    click(target)
    wait_for(10, "the clicked cell does not read x",
             lambda: cell(board, 7, 2).name == "x, столбец 8, строка 3")
    first = wait_for(10, "the status did not change after the turn",
                     lambda: status.name if status.name != before else None)
    computer = cells_named(board, "o, ")
    if len(computer) != 1:
        fail(f"the computer's cells read {computer}")
    place = computer[0][len("o, "):]
    if f"Компьютер: {place}." not in first or "Вы: столбец 8, строка 3." not in first:
        fail(f"the status does not tell the turn: '{first}' (computer at {place})")
    wait_for(10, "no name-changed event from the status",
             lambda: name_events_on(pyatspi.ROLE_LABEL, first))

    # The cursor keys move the focus, and the reader hears of it.
    key("Right")
    wait_for(10, "no focus event for the cell right of the click",
             lambda: focus_events_on(cell(board, 8, 2).name))
    focused = board.queryTable().getAccessibleAt(2, 8)
    if not focused.getState().contains(pyatspi.STATE_FOCUSED):
        fail("the cell under the cursor is not focused")
    free = "пусто, столбец 9, строка 3"
    if focused.name != free:
        # The computer took it: go down to a free cell.
        key("Down")
        wait_for(10, "no focus event after Down", lambda: focus_events_on(cell(board, 8, 3).name))
        free = cell(board, 8, 3).name
        played_at = (8, 3)
    else:
        played_at = (8, 2)
    if not free.startswith("пусто, "):
        fail(f"no free cell to play by keyboard: '{free}'")
    key("space")
    wait_for(10, "Space did not play the cell under the cursor",
             lambda: cell(board, *played_at).name.startswith("x, "))
    second = wait_for(10, "the status did not change after the second turn",
                      lambda: status.name if status.name not in (before, first) else None)

    # The replay: each step is told, and the board reads the step's cells.
    last_o = [n for n in cells_named(board, "o, ") if n not in computer]
    if len(last_o) != 1:
        fail(f"the computer's second cells read {last_o}")
    key("ctrl+r")
    at_end = wait_for(10, "the replay did not tell its last step",
                      lambda: status.name if status.name.startswith("Ход ") else None)
    steps = at_end.split(" ")[3].rstrip(".")
    if not at_end.startswith(f"Ход {steps} из {steps}. Компьютер: {last_o[0][len('o, '):]}."):
        fail(f"the replay's last step reads '{at_end}'")
    key("Left")
    back = int(steps) - 1
    one_back = wait_for(10, "the step back was not told",
                        lambda: status.name if status.name.startswith(f"Ход {back} из ") else None)
    wait_for(10, "no name-changed event for the step back",
             lambda: name_events_on(pyatspi.ROLE_LABEL, one_back))
    freed = "пусто, " + last_o[0][len("o, "):]
    if not cells_named(board, freed):
        fail(f"the board does not read the step back: no '{freed}'")
    key("Escape")
    wait_for(10, "leaving the replay did not tell the turn again",
             lambda: status.name == second)
    if not cells_named(board, last_o[0]):
        fail(f"after the replay the board does not read '{last_o[0]}'")

    with open(dump_path, "w") as dump:
        print("board:", board.getRoleName(), repr(board.name),
              f"{table.nRows} rows x {table.nColumns} columns", file=dump)
        for row in range(1, 5):
            for col in range(6, 10):
                c = cell(board, col, row)
                state = "focused" if c.getState().contains(pyatspi.STATE_FOCUSED) else ""
                print(f"  cell ({col}, {row}): {c.getRoleName()} {c.name!r} {state}", file=dump)
        print("status after turn 1:", repr(first), file=dump)
        print("status after turn 2:", repr(second), file=dump)
        print("replay at its end:", repr(at_end), file=dump)
        print("replay a step back:", repr(one_back), file=dump)
        print("focus events:", [e[2] for e in events if "focused" in e[0] and e[3] == 1],
              file=dump)
        print("buttons:", buttons, file=dump)
    print("read through AT-SPI: the board table, both turns, the status and the buttons")


def large():
    frame = wait_for(20, "no main window in the accessibility tree", lambda: main_frame(game()))
    board = wait_for(10, "no table in the main window", lambda: board_of(frame))
    table = board.queryTable()
    if (table.nRows, table.nColumns, board.childCount) != (1000, 1000, 1000000):
        fail(f"the board reads {table.nRows} rows, {table.nColumns} columns")
    corner = cell(board, 999, 999)
    if corner.name != "пусто, столбец 1000, строка 1000":
        fail(f"the far corner reads '{corner.name}'")
    print("read through AT-SPI: a 1000 by 1000 board and its far corner")


if __name__ == "__main__":
    if sys.argv[1] == "play":
        play(sys.argv[2], sys.argv[3])
    else:
        large()

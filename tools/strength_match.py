#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Plays two builds of kvarnis-cli against each other and prints how the new one fared.

In every match one build is the computer ("o", `play --level L`) and the other the player ("x"):
the board as it stands is written to a game file, loaded into the player's build and its `hint L`
asked; the player's move is drawn (seeded) among the hint's cells. Each build plays each side the
same number of times on every size, and match k of a size uses the same seed from both sides.

Prints one line per match, a line per size, how often each build let a single four of the other
stand (the other side had one cell to complete a row and the build's turn left it free, with no
two cells of its own to complete a row in return), and a last
line with the new build's won / drawn / lost, its score and the Elo difference with its 95 %
interval (a normal approximation over the matches' scores). Exit status 2 when a build ends early or prints something that is not its state."""
import argparse
import json
import math
import os
import random
import subprocess
import sys
import tempfile

TIMEOUT = 600  # seconds for one answer of a build


def fail(message):
    sys.exit(f"strength: {message}")


def level_number(cli, level):
    """The number of the level given by number or by its Russian name, as the build lists them."""
    if level.isdigit():
        return int(level)
    listed = subprocess.run([cli, "levels"], capture_output=True, text=True)
    if listed.returncode != 0:
        if level == "Мастер":
            return 3  # a build from before the list of levels, whose "Мастер" was the fourth
        fail(f"{cli} lists no levels to find {level!r} in")
    for line in listed.stdout.splitlines():
        number, name, _ = line.split("\t")
        if name == level:
            return int(number)
    fail(f"{cli} has no level named {level!r}")


def write_game(path, board, size):
    """A game file: the column count, the row count, then the cells column by column."""
    texts = [str(size), str(size)] + [board[r][c] if board else "" for c in range(size) for r in range(size)]
    with open(path, "wb") as f:
        f.write("".join(t + "\r\n" for t in texts).encode())


def hint(cli, board, size, level, seed, folder):
    path = os.path.join(folder, "position.dorv")
    write_game(path, board, size)
    p = subprocess.run([cli, "play", "--load", path, "--seed", str(seed)], input=f"hint {level}\n",
                       capture_output=True, text=True, timeout=TIMEOUT)
    try:
        cells = json.loads(p.stdout.splitlines()[0])["hint"]
    except (ValueError, KeyError, IndexError):
        fail(f"no hint from {cli} (seed {seed}): {p.stdout[:200]!r} {p.stderr[:200]!r}")
    if not cells:
        fail(f"an empty hint from {cli} on a board with free cells (seed {seed})")
    return cells


def row_cells(board, mark, size):
    """The free cells where `mark` completes a row of five or more."""
    if board is None:
        return []
    cells = []
    for r in range(size):
        for c in range(size):
            if board[r][c] != "":
                continue
            for dc, dr in ((1, 0), (0, 1), (1, 1), (1, -1)):
                run = 1
                for sign in (1, -1):
                    k = 1
                    while 0 <= c + sign * k * dc < size and 0 <= r + sign * k * dr < size \
                            and board[r + sign * k * dr][c + sign * k * dc] == mark:
                        run += 1
                        k += 1
                if run >= 5:
                    cells.append((c, r))
                    break
    return cells


def play_match(computer, computer_level, player, player_level, size, seed, folder):
    """One match: `player` moves "x" by its hint, `computer` answers. Returns the scores (x, o)
    and how often each side let a single four of the other stand: the other side had exactly one
    cell to complete a row, and the side ended its turn with that cell still free and without two
    cells of its own to complete a row (which would be a fair trade of one row each)."""
    rng = random.Random(seed)
    proc = subprocess.Popen([computer, "play", "--size", str(size), "--level", str(computer_level),
                             "--seed", str(seed)], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, bufsize=1)
    board = None
    scores = (0, 0)
    missed = [0, 0]
    try:
        while True:
            col, row = rng.choice(hint(player, board, size, player_level, seed, folder))
            threats = row_cells(board, "o", size)
            before = [list(r) for r in board] if board else [[""] * size for _ in range(size)]
            proc.stdin.write(f"{col} {row}\n")
            proc.stdin.flush()
            line = proc.stdout.readline()
            try:
                state = json.loads(line)
                board = state["board"]
            except (ValueError, KeyError):
                fail(f"{computer} printed no state after {col} {row} (seed {seed}): {line[:200]!r}")
            now = (state["scores"]["labPl"], state["scores"]["LabCom"])
            if now[0] == scores[0]:  # the player's move crossed nothing out: its turn ended
                before[row][col] = "x"
                if len(threats) == 1 and threats[0] != (col, row) and len(row_cells(before, "x", size)) < 2:
                    missed[0] += 1
                answered = row_cells(before, "x", size)
                if len(answered) == 1 and board[answered[0][1]][answered[0][0]] == "" \
                        and len(row_cells(board, "o", size)) < 2:
                    missed[1] += 1
            scores = now
            if state["panel"] or not any(t == "" for r in board for t in r):
                return scores, missed
    finally:
        proc.stdin.close()
        proc.wait(timeout=TIMEOUT)


def elo(score):
    return -400 * math.log10(1 / score - 1)


def elo_text(value):
    return f"{round(value):+d}" if math.isfinite(value) else ("+inf" if value > 0 else "-inf")


def summary(results):
    """Won, drawn, lost, score and the Elo difference with its 95 % interval, from the new build's side."""
    n = len(results)
    won = sum(1 for r in results if r == 1)
    drawn = sum(1 for r in results if r == 0.5)
    lost = n - won - drawn
    score = sum(results) / n
    deviation = math.sqrt(sum((r - score) ** 2 for r in results) / n)
    margin = 1.96 * deviation / math.sqrt(n)

    def to_elo(s):
        if s <= 0:
            return -math.inf
        if s >= 1:
            return math.inf
        return elo(s)

    low, mid, high = to_elo(score - margin), to_elo(score), to_elo(score + margin)
    return (f"won {won}, drawn {drawn}, lost {lost} of {n}; score {100 * score:.1f} %; "
            f"Elo {elo_text(mid)} (95 %: {elo_text(low)} to {elo_text(high)})")


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--new", required=True, help="the kvarnis-cli under test")
    ap.add_argument("--base", required=True, help="the baseline kvarnis-cli")
    ap.add_argument("--level", default="Мастер", help="the level both builds play at: its number or name")
    ap.add_argument("--base-level", default=None, help="the baseline's level, when not --level")
    ap.add_argument("--sizes", default="15,30", help="board sides, comma-separated")
    ap.add_argument("--games", type=int, default=10, help="matches per side and size")
    ap.add_argument("--seed", type=int, default=1)
    a = ap.parse_args()
    new_level = level_number(a.new, a.level)
    base_level = level_number(a.base, a.level if a.base_level is None else a.base_level)
    print(json.dumps({"new_level": new_level, "base_level": base_level}), flush=True)
    results = []
    missed = [0, 0]  # single fours of the other side let stand, by the new build and the baseline
    with tempfile.TemporaryDirectory() as folder:
        for size in [int(s) for s in a.sizes.split(",")]:
            at_size = []
            for game in range(a.games):
                seed = a.seed * 100003 + size * 1009 + game
                for new_is_o in (True, False):
                    if new_is_o:
                        (x, o), (base_missed, new_missed) = play_match(a.new, new_level, a.base, base_level,
                                                                       size, seed, folder)
                        mine, theirs = o, x
                    else:
                        (x, o), (new_missed, base_missed) = play_match(a.base, base_level, a.new, new_level,
                                                                       size, seed, folder)
                        mine, theirs = x, o
                    result = 1 if mine > theirs else (0.5 if mine == theirs else 0)
                    at_size.append(result)
                    missed[0] += new_missed
                    missed[1] += base_missed
                    print(json.dumps({"size": size, "seed": seed, "new": "o" if new_is_o else "x",
                                      "scores": [x, o], "result": result,
                                      "fours_let_stand": {"new": new_missed, "base": base_missed}}), flush=True)
            print(f"size {size}: new {summary(at_size)}", flush=True)
            results += at_size
    print(f"single fours let stand: new {missed[0]}, base {missed[1]}", flush=True)
    print(f"all: new {summary(results)}", flush=True)


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""check_resumed_moves.py WHOLE KILLED RESTART: a killed run's restart plays on as if never killed.

Three logs of the same seeded autoplay: WHOLE ran uninterrupted, KILLED was killed during one of
its saves, RESTART ran on KILLED's data folder afterwards. The moves (one line per play or pass,
without the clock) of KILLED are the first moves of WHOLE, and RESTART's moves follow on in WHOLE
from KILLED's last saved move: its last move, or the one before it (logged, then killed before
its save). Prints the move counts; exits 1 with the reason otherwise.
"""

import sys


def moves(path):
    found = []
    with open(path, encoding="utf-8", errors="replace") as log:
        for line in log:
            if " fire " not in line and "BO LUOT : " not in line:
                continue
            # "[clock] [level] text": the text alone, since the clock differs between runs.
            found.append(line[line.find("]", line.find("]") + 1) + 2:].rstrip("\n"))
    return found


def main():
    if len(sys.argv) != 4:
        print("usage: check_resumed_moves.py WHOLE KILLED RESTART", file=sys.stderr)
        return 2
    whole, killed, restart = (moves(path) for path in sys.argv[1:])
    summary = f"{len(whole)} moves whole, {len(killed)} before the kill, {len(restart)} after the restart"
    if not restart:
        print(f"check_resumed_moves: the restart made no move ({summary})", file=sys.stderr)
        return 1
    if killed != whole[:len(killed)]:
        print(f"check_resumed_moves: the killed run played otherwise ({summary})", file=sys.stderr)
        return 1
    for unsaved in (0, 1):
        start = len(killed) - unsaved
        if start >= 0 and whole[start:start + len(restart)] == restart:
            print(f"check_resumed_moves: {summary}; the restart went on from move {start}")
            return 0
    print(f"check_resumed_moves: the restart did not go on from the last saved move ({summary}; "
          f"its first: {restart[0]!r})", file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main())

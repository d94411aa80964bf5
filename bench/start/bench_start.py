#!/usr/bin/env python3
"""Cold starts of the game beside the bare SDL window, under the display already set up.

Each round starts the floor program, then the game on a fresh data folder, and reads from each
the wall-clock instant of its first frame (the floor prints it; the game's log lines carry it)
against the instant it was started. Peak resident memory comes from the kernel's own count of
each finished child. Prints each round, both medians, the ratio, and the game's log lines up to
its first frame in the median round, as milliseconds after exec (the start-up breakdown).
"""
import argparse
import datetime
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

LOG_LINE = re.compile(r"^\[(\d\d):(\d\d):(\d\d)\.(\d\d\d)\] \[[a-z]+\] (.*)$")


def run(argv, env):
    """Runs argv; returns (launch wall ms, output lines, peak RSS in MB, exit status)."""
    launched = time.time_ns() / 1e6
    child = subprocess.Popen(argv, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, env=env,
                             text=True)
    output = child.stdout.read()
    _, status, usage = os.wait4(child.pid, 0)
    child.returncode = os.waitstatus_to_exitcode(status)
    return launched, output.splitlines(), usage.ru_maxrss / 1024, child.returncode


def log_ms(line, launched):
    """A log line's instant as ms after `launched`, or None for a line without a time stamp."""
    found = LOG_LINE.match(line)
    if not found:
        return None, line
    h, m, s, ms = (int(g) for g in found.groups()[:4])
    day = datetime.datetime.fromtimestamp(launched / 1000)
    stamp = day.replace(hour=h, minute=m, second=s, microsecond=ms * 1000)
    if stamp < day - datetime.timedelta(hours=12):  # past midnight since the launch
        stamp += datetime.timedelta(days=1)
    return stamp.timestamp() * 1000 - launched, found.group(5)


def floor_round(floor, env):
    launched, lines, peak, status = run([floor, "1.5"], env)
    for line in lines:
        if line.startswith("first frame at "):
            return int(line.split()[-1]) - launched, peak
    sys.exit(f"the floor program showed no frame (exit {status}): {lines}")


def game_round(game, run_for, extra, env):
    with tempfile.TemporaryDirectory(prefix="tienlen-bench-") as data:
        argv = [game, "--data-dir", data, "--run-for", str(run_for)] + extra
        launched, lines, peak, status = run(argv, env)
    timeline, first, longest = [], None, None
    for line in lines:
        at, text = log_ms(line, launched)
        if at is None:
            continue
        if first is None:
            timeline.append((at, text))
        if text.startswith("first frame shown"):
            first = at
        found = re.match(r"longest frame of the first \d+ s: (\d+) ms", text)
        if found:
            longest = int(found.group(1))
    if first is None:
        sys.exit(f"the game showed no frame (exit {status}): {lines[-20:]}")
    return first, peak, longest, timeline


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--floor", required=True)
    parser.add_argument("--game", required=True)
    parser.add_argument("--starts", type=int, default=5)
    parser.add_argument("--run-for", type=float, default=7, help="seconds each start runs")
    parser.add_argument("--autoplay-for", type=float, default=20,
                        help="seconds of one more start that plays by itself (0: none)")
    args = parser.parse_args()
    env = dict(os.environ)

    floors, games = [], []
    print(f"{'start':>5} {'floor ms':>9} {'floor MB':>9} {'game ms':>8} {'game MB':>8} "
          f"{'longest frame ms':>17}")
    for start in range(1, args.starts + 1):
        floor_ms, floor_mb = floor_round(args.floor, env)
        first, peak, longest, timeline = game_round(args.game, args.run_for, [], env)
        floors.append((floor_ms, floor_mb))
        games.append((first, peak, longest, timeline))
        print(f"{start:>5} {floor_ms:>9.0f} {floor_mb:>9.1f} {first:>8.0f} {peak:>8.1f} "
              f"{longest if longest is not None else '-':>17}")

    floor_median = statistics.median(f[0] for f in floors)
    game_median = statistics.median(g[0] for g in games)
    floor_peak = statistics.median(f[1] for f in floors)
    game_peak = statistics.median(g[1] for g in games)
    print(f"first frame: floor median {floor_median:.0f} ms, game median {game_median:.0f} ms, "
          f"ratio {game_median / floor_median:.2f}")
    print(f"peak memory: floor median {floor_peak:.1f} MB, game median {game_peak:.1f} MB, "
          f"{game_peak - floor_peak:+.1f} MB above the floor")
    longest = [g[2] for g in games if g[2] is not None]
    if longest:
        print(f"longest frame of the first 5 s: worst {max(longest)} ms, "
              f"median {statistics.median(longest):.0f} ms")
    if args.autoplay_for > 0:
        _, peak, _, _ = game_round(args.game, args.autoplay_for, ["--autoplay"], env)
        print(f"peak memory after {args.autoplay_for:.0f} s of autoplay: {peak:.1f} MB, "
              f"{peak - floor_peak:+.1f} MB above the floor")

    ordered = sorted(games, key=lambda g: g[0])
    print("start-up of the median start (ms after exec):")
    for at, text in ordered[len(ordered) // 2][3]:
        print(f"{at:>7.0f}  {text}")


if __name__ == "__main__":
    main()

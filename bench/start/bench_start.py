#!/usr/bin/env python3
"""Cold starts of the game beside the bare SDL window, under the display already set up.

Each round starts the floor program, then the game three times, each on a fresh data folder:
without the picture cache, on an empty cache, and on a copy of the cache that one warming run
left (a player's every start after the first). It reads from each the wall-clock instant of its
first frame (the floor prints it; the game's log lines carry it) against the instant it was
started. Peak resident memory comes from the kernel's own count of each finished child. Prints
each round, the medians, the ratios, and the game's log lines up to its first frame in the
median round of each kind, as milliseconds after exec (the start-up breakdown).
"""
import argparse
import datetime
import os
import re
import shutil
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


CACHE_FILE = "pictures.cache"

# The game's three starts: without the picture cache (every picture painted), the first start on
# an empty cache (painted and kept), and a start that finds the cache a previous run left.
MODES = [("no cache", ["--no-picture-cache"]), ("empty cache", []), ("warm cache", [])]


def game_round(game, run_for, extra, env, cache=None):
    """One start on a fresh data folder (holding a copy of `cache` when given)."""
    with tempfile.TemporaryDirectory(prefix="tienlen-bench-") as data:
        if cache:
            shutil.copyfile(cache, os.path.join(data, CACHE_FILE))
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


def warm_cache(game, env, folder):
    """Runs the game once on `folder` so that it leaves its picture cache there."""
    argv = [game, "--data-dir", folder, "--run-for", "8"]
    _, lines, _, status = run(argv, env)
    cache = os.path.join(folder, CACHE_FILE)
    if status != 0 or not os.path.exists(cache):
        sys.exit(f"the warming run left no picture cache (exit {status}): {lines[-20:]}")
    return cache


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

    with tempfile.TemporaryDirectory(prefix="tienlen-bench-warm-") as warm:
        cache = warm_cache(args.game, env, warm)
        floors, games = [], {name: [] for name, _ in MODES}
        print(f"{'start':>5} {'floor ms':>9} {'floor MB':>9}" +
              "".join(f" {name + ' ms':>15} {'MB':>6} {'longest':>8}" for name, _ in MODES))
        for start in range(1, args.starts + 1):
            floors.append(floor_round(args.floor, env))
            row = f"{start:>5} {floors[-1][0]:>9.0f} {floors[-1][1]:>9.1f}"
            # The three kinds of start alternate, so that the machine's load weighs on each alike.
            for name, extra in MODES:
                result = game_round(args.game, args.run_for, extra, env,
                                    cache if name == "warm cache" else None)
                games[name].append(result)
                first, peak, longest, _ = result
                row += f" {first:>15.0f} {peak:>6.1f} {longest if longest is not None else '-':>8}"
            print(row, flush=True)
        if args.autoplay_for > 0:
            _, autoplay_peak, _, _ = game_round(args.game, args.autoplay_for, ["--autoplay"], env,
                                                cache)

    floor_median = statistics.median(f[0] for f in floors)
    floor_peak = statistics.median(f[1] for f in floors)
    print(f"floor: first frame median {floor_median:.0f} ms, peak memory median "
          f"{floor_peak:.1f} MB")
    for name, _ in MODES:
        runs = games[name]
        game_median = statistics.median(g[0] for g in runs)
        game_peak = statistics.median(g[1] for g in runs)
        longest = [g[2] for g in runs if g[2] is not None]
        print(f"{name}: first frame median {game_median:.0f} ms, ratio "
              f"{game_median / floor_median:.2f}; peak memory {game_peak:.1f} MB, "
              f"{game_peak - floor_peak:+.1f} MB above the floor" +
              (f"; longest frame of the first 5 s: worst {max(longest)} ms, median "
               f"{statistics.median(longest):.0f} ms" if longest else ""))
    if args.autoplay_for > 0:
        print(f"peak memory after {args.autoplay_for:.0f} s of autoplay (warm cache): "
              f"{autoplay_peak:.1f} MB, {autoplay_peak - floor_peak:+.1f} MB above the floor")

    for name, _ in MODES:
        ordered = sorted(games[name], key=lambda g: g[0])
        print(f"start-up of the median start, {name} (ms after exec):")
        for at, text in ordered[len(ordered) // 2][3]:
            print(f"{at:>7.0f}  {text}")


if __name__ == "__main__":
    main()

#!/usr/bin/python3
"""Many starts of the real game, each ended with SIGTERM once its first question is painted.

Each start runs in a copy of the demo data with BRIMORA_STARTUP_TRACE set and is ended as soon as
it reports "erste Frage gezeichnet"; the game takes SIGTERM for an orderly end. Its stderr is kept
(DIR/<series>/NNNN.log); the exit codes are counted, and every line that a normal start does not
write is counted as abnormal output and printed at the end (but for the offscreen platform's
notice about size hints). A start that paints nothing within
--patience seconds is ended with SIGABRT, so its stack shows where it stood.

  tests/faults/starts.py --game build/test/src/brimora --demo build/test/demo-data \
      --platform offscreen --starts 500 --out /tmp/starts-normal

--platform xvfb starts an Xvfb of its own for the series. Exit status 1 when any start ended other
than with status 0 or wrote abnormal output.
"""

import argparse
import collections
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

NORMAL_LINES = (
    re.compile(r"^Brimora 2\.0: Daten in .*, Fenster \d+ x \d+ \(Faktor [\d.]+\), Sound \d+$"),
    re.compile(r"^Brimora 2\.0: Start .* nach [\d.]+ ms$"),
)
# Qt's offscreen platform says this whenever a window gets a fixed size; it is no fault of the game.
PLATFORM_NOTICES = {"This plugin does not support propagateSizeHints()"}
PAINTED = "erste Frage gezeichnet"


def start_xvfb():
    # -noreset as in the end-to-end tests: without it the server resets when its last client leaves,
    # and a game starting in that moment cannot connect (Qt then aborts).
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1600x1200x24",
                               "-nolisten", "tcp", "-noreset"], pass_fds=(write_end,),
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as f:
        display = f.readline().strip()
    if not display:
        server.kill()
        raise RuntimeError("Xvfb did not start")
    return server, ":" + display


def one_start(game, data, env, log_path, patience):
    """Returns (exit code, seconds to the first paint or None, the log's text)."""
    with open(log_path, "wb") as log:
        begun = time.monotonic()
        process = subprocess.Popen([game], cwd=data, env=env, stdout=log, stderr=log)
        painted = None
        while time.monotonic() - begun < patience and process.poll() is None:
            time.sleep(0.005)
            with open(log_path, "rb") as so_far:
                if PAINTED.encode() in so_far.read():
                    painted = time.monotonic() - begun
                    break
        if process.poll() is None:
            process.send_signal(signal.SIGTERM if painted is not None else signal.SIGABRT)
        try:
            code = process.wait(timeout=patience)
        except subprocess.TimeoutExpired:
            process.kill()
            code = process.wait()
    with open(log_path, "rb") as f:
        return code, painted, f.read().decode("utf-8", errors="replace")


def abnormal_lines(text):
    return [line for line in text.splitlines()
            if line and line not in PLATFORM_NOTICES and not any(p.match(line) for p in NORMAL_LINES)]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--game", required=True)
    parser.add_argument("--demo", required=True, help="the demo data folder of the build")
    parser.add_argument("--platform", choices=("offscreen", "xvfb"), default="offscreen")
    parser.add_argument("--starts", type=int, default=500)
    parser.add_argument("--patience", type=float, default=30)
    parser.add_argument("--out", required=True, help="folder for the logs of every start")
    args = parser.parse_args()
    game = os.path.abspath(args.game)

    os.makedirs(args.out, exist_ok=True)
    work = tempfile.mkdtemp(prefix="brimora-starts-")
    data = os.path.join(work, "daten")
    shutil.copytree(args.demo, data)
    # A desktop session has its own runtime folder; without one Qt warns on every start.
    runtime = os.path.join(work, "runtime")
    os.mkdir(runtime, 0o700)
    env = dict(os.environ, BRIMORA_STARTUP_TRACE="1", HOME=work, XDG_RUNTIME_DIR=runtime,
               ASAN_OPTIONS=os.environ.get("ASAN_OPTIONS", "detect_leaks=0"))
    env.pop("BRIMORA_ANSWERS", None)
    server = None
    if args.platform == "xvfb":
        server, env["DISPLAY"] = start_xvfb()
        env.pop("QT_QPA_PLATFORM", None)
    else:
        env["QT_QPA_PLATFORM"] = "offscreen"

    codes = collections.Counter()
    abnormal = collections.Counter()
    unpainted = []
    paint_times = []
    try:
        for n in range(args.starts):
            log_path = os.path.join(args.out, "%04d.log" % n)
            code, painted, text = one_start(game, data, env, log_path, args.patience)
            codes[code] += 1
            if painted is None:
                unpainted.append(n)
            else:
                paint_times.append(painted)
            for line in abnormal_lines(text):
                abnormal[line] += 1
            if code != 0 or painted is None or abnormal_lines(text):
                print("start %d: exit %d, %s, see %s" % (n, code, "painted" if painted else "no paint", log_path),
                      flush=True)
    finally:
        if server:
            server.kill()
            server.wait()
        shutil.rmtree(work, ignore_errors=True)

    paint_times.sort()
    print("starts %d (%s, %s)" % (args.starts, args.platform, game))
    print("exit codes: %s" % ", ".join("%d: %d" % (c, k) for c, k in sorted(codes.items())))
    print("no first paint: %d" % len(unpainted))
    if paint_times:
        print("first paint: median %.0f ms, max %.0f ms" % (1000 * paint_times[len(paint_times) // 2],
                                                           1000 * paint_times[-1]))
    print("abnormal output: %d lines (%d kinds)" % (sum(abnormal.values()), len(abnormal)))
    for line, count in abnormal.most_common():
        print("  %5d  %s" % (count, line))
    failed = set(codes) - {0} or unpainted or abnormal
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Replays a keyboard-only scenario in the real window under Xvfb.

    tests/window/replay_keys.py SCENARIO DISPLAY_NUMBER OUT_DIR [GAME]
    tests/window/replay_keys.py tests/scenarios/chapter0_keys.scn 41 /tmp/keys-shots
    tests/window/replay_keys.py --attach DATA_DIR --from LINE SCENARIO DISPLAY_NUMBER OUT_DIR

With --attach the game is already open on DISPLAY_NUMBER with DATA_DIR as its data
folder (keys_only.sh hands over so): the replay starts at the scenario's line LINE
and reads only what the game logs from then on.

The scenario's set-up lines (record, clear, lang) are played headless first into a
fresh data folder; then the game opens its window on that folder and the play is
replayed with xdotool: `key NAME down|up` become key presses, `wait S` waits S
seconds of wall time, `until log "TEXT" [max S]` waits for TEXT in the game's log
file (the figure's triggers, loads and the focus are logged there), `screenshot
NAME` saves the screen into OUT_DIR. Expectations are left to the headless run.
Waits keep to one schedule, so the time a key press takes is not added up, and
key lines with no wait between them go in one xdotool call (one frame, as headless).

The replay, the game and the display run with real-time priority when the user
may set it, so a loaded machine does not stretch the play. Needs xvfb, xdotool, imagemagick.
Exits 1 when a log line does not come (a screenshot fail.png shows why).
"""
import argparse
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile
import time

KEYS = {"return": "Return", "escape": "Escape", "space": "space", "left": "Left",
        "right": "Right", "up": "Up", "down": "Down", "w": "w", "a": "a", "s": "s", "d": "d"}
SETUP = ("record", "clear", "lang", "seed")
SKIPPED = ("mode", "expect")  # desktop is the window's own mode; checks stay headless


def words(line):
    return shlex.split(line, comments=True)


def replayable(w):
    if w[0] in SETUP or w[0] in SKIPPED or w[0] in ("wait", "screenshot"):
        return True
    if w[0] == "key":
        return len(w) == 3 and w[1] in KEYS and w[2] in ("down", "up")
    return w[0] == "until" and len(w) > 2 and w[1] == "log"


def realtime(cmd):
    return ["chrt", "-r", "10", *cmd] if os.sched_getscheduler(0) == os.SCHED_RR else cmd


class Log:
    def __init__(self, path):
        self.path, self.offset = path, 0

    def skip_to_end(self):
        try:
            self.offset = os.path.getsize(self.path)
        except OSError:
            self.offset = 0

    def wait_for(self, text, seconds):
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            try:
                with open(self.path, errors="replace") as f:
                    f.seek(self.offset)
                    new = f.read()
            except OSError:
                new = ""
            if text in new:
                # Like the headless runner: everything logged so far is used up.
                self.offset += len(new.encode())
                return True
            time.sleep(0.004)
        return False


def main():
    parser = argparse.ArgumentParser(usage=__doc__)
    parser.add_argument("script")
    parser.add_argument("display")
    parser.add_argument("out")
    parser.add_argument("game", nargs="?", default="build/src/app/tumbleverse")
    parser.add_argument("--attach", metavar="DATA_DIR")
    parser.add_argument("--from", dest="first", type=int, default=1, metavar="LINE")
    args = parser.parse_args()
    # The replay itself keeps time too: its sleeps and the key presses it starts.
    try:
        os.sched_setscheduler(0, os.SCHED_RR, os.sched_param(10))
    except (AttributeError, PermissionError):
        pass
    lines = [(n, words(l)) for n, l in enumerate(open(args.script), 1)]
    lines = [(n, w) for n, w in lines if w]
    for n, w in lines:
        if not replayable(w):
            sys.exit(f"{args.script}:{n}: a window cannot replay: {shlex.join(w)}")
    os.makedirs(args.out, exist_ok=True)
    env = dict(os.environ, DISPLAY=":" + args.display)
    if args.attach:
        log = Log(os.path.join(args.attach, "logs", "tumbleverse.log"))
        log.skip_to_end()
        return replay([(n, w) for n, w in lines if n >= args.first and w[0] not in SETUP], log, env, args.out)
    return launch(args, lines, env)


def launch(args, lines, env):
    game, out = args.game, args.out
    data = tempfile.mkdtemp(prefix="replay-")
    setup = os.path.join(data, "setup.scn")
    with open(setup, "w") as f:
        f.writelines(shlex.join(w) + "\n" for _, w in lines if w[0] in SETUP)
    subprocess.run([game, "--headless", "--data-dir", os.path.join(data, "d"), "--script", setup],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    xvfb = subprocess.Popen(realtime(["Xvfb", ":" + args.display, "-screen", "0", "1136x640x24"]),
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    procs = [xvfb]
    try:
        for _ in range(100):
            if subprocess.run(["xdotool", "getdisplaygeometry"], env=env, capture_output=True).returncode == 0:
                break
            time.sleep(0.1)
        # What the game prints goes to OUT_DIR/game.out: a window game should print nothing.
        printed = open(os.path.join(out, "game.out"), "w")
        procs.append(subprocess.Popen(realtime([game, "--data-dir", os.path.join(data, "d")]), env=env,
                                      stdout=printed, stderr=subprocess.STDOUT))
        log = Log(os.path.join(data, "d", "logs", "tumbleverse.log"))
        if not log.wait_for("Init Success", 60):
            sys.exit("FAIL: the game did not start")
        return replay(lines, log, env, out)
    finally:
        for p in reversed(procs):
            p.terminate()
            p.wait()
        shutil.rmtree(data, ignore_errors=True)


def replay(lines, log, env, out):
    shots = []

    def shot(name):
        shots.append(subprocess.Popen(["import", "-window", "root", os.path.join(out, name)], env=env))
        return shots[-1]

    xdo = lambda *a: subprocess.run(["xdotool", *a], env=env)
    start = due = time.monotonic()
    keys = []  # key events with no wait between them reach the game in one frame, as headless
    for i, (n, w) in enumerate(lines):
        cmd = w[0]
        if cmd == "key":
            # xdotool waits 12 ms after each key unless told not to: enough to split a turn.
            keys += ["keydown" if w[2] == "down" else "keyup", "--delay", "0", KEYS[w[1]]]
            if i + 1 == len(lines) or lines[i + 1][1][0] != "key":
                xdo(*keys)
                keys = []
        elif cmd == "wait":
            due += float(w[1])
            time.sleep(max(0.0, due - time.monotonic()))
        elif cmd == "until" and w[1] == "log":
            limit = float(w[w.index("max") + 1]) if "max" in w else 30.0
            if not log.wait_for(w[2], limit):
                shot("fail.png").wait()
                print(f"FAIL line {n}: {shlex.join(w)}", flush=True)
                return 1
            due = time.monotonic()
            print(f"{due - start:7.2f} s ok line {n}: {shlex.join(w)}", flush=True)
        elif cmd == "screenshot":
            shot(w[1])
    for p in shots:  # the game must still be there to be photographed
        p.wait()
    print("replayed", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/bin/sh
# The real window under Xvfb, played with xdotool key presses only: the prologue's
# buttons, the start screen into chapter 0, a death at the old man's choice retried
# with Enter, the pause menu opened and left with Escape, back to the start screen,
# and the settings screen left with Escape. The language comes from LANG.
#
#   tests/window/keys_only.sh DISPLAY_NUMBER LANG OUT_DIR [GAME]
#   tests/window/keys_only.sh 18 en_US.UTF-8 /tmp/shots-en
#
# Needs xvfb, xdotool and imagemagick. Exits 1 when a step does not show in the log.
set -eu
num=$1 lang=$2 out=$3
game=${4:-build/src/app/tumbleverse}
data=$(mktemp -d)
mkdir -p "$out"
export DISPLAY=":$num"
Xvfb "$DISPLAY" -screen 0 1136x640x24 >/dev/null 2>&1 &
xvfb=$!
pid=
trap 'kill $pid $xvfb 2>/dev/null; rm -rf "$data"' EXIT
# The game cannot open its window before the display server answers.
i=0
until xdotool getdisplaygeometry >/dev/null 2>&1; do
    i=$((i + 1))
    [ $i -gt 50 ] && { echo "FAIL: no display server on $DISPLAY" >&2; exit 1; }
    sleep 0.1
done
LANG=$lang LC_ALL= LC_MESSAGES= "$game" --data-dir "$data" >/dev/null 2>&1 &
pid=$!
log="$data/logs"

wait_log() {  # TEXT SECONDS [TIMES]: until the log holds TEXT that many times
    i=0
    while [ "$(cat "$log"/* 2>/dev/null | grep -c -- "$1")" -lt "${3:-1}" ]; do
        i=$((i + 1))
        [ $i -gt $(($2 * 10)) ] && { echo "FAIL: \"$1\" not ${3:-1} times in the log" >&2; exit 1; }
        kill -0 $pid 2>/dev/null || { echo "FAIL: the game ended while waiting for \"$1\"" >&2; exit 1; }
        sleep 0.1
    done
    echo "ok: $1 (${3:-1})"
}
key() { xdotool key --delay 120 "$@"; sleep 0.3; }
hold() { xdotool keydown "$1"; sleep "$2"; xdotool keyup "$1"; }
shot() { import -window root "$out/$1"; }

wait_log "show fight bts" 20
sleep 0.5
shot prologue_focus.png
key Return                      # scene 1: fight
wait_log "load ------flash1_1" 20
wait_log "show fight bts" 20 2
key Right Return                # scene 2: defend
wait_log "load ------flash1_2" 30
wait_log "show fight bts" 30 3
sleep 0.5
key Right Right                 # scene 3: run
shot prologue_escape_focus.png
key Return
wait_log "focus play" 30
sleep 1.5
shot start_focus.png
key Down Up Return              # to "chapters" and back, then play
wait_log "load level:0" 10
sleep 1
hold Right 6                    # up to the old man, whose choice takes the focus
sleep 4
shot choice_focus.png
key Return                      # pray
sleep 6
shot end_focus.png
key Return                      # redo
wait_log "load level:0" 10 2
sleep 1
key Escape
wait_log "\\] pause" 5
shot pause.png
key Escape
wait_log "\\] resume" 5
key Escape Up Return            # the last button: back to the start screen
wait_log "focus play" 10 2
sleep 1
key Left Down Return            # the gear at the bottom left: settings
wait_log "load ------set" 10
sleep 1
shot settings.png
key Escape
wait_log "focus play" 5 3
shot start_again.png

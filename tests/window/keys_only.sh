#!/bin/sh
# The real window under Xvfb, played with xdotool key presses only, from an empty
# data folder as a new player: the prologue's three scenes (the last one fled), the
# three warnings at "play" closed with Enter, the gear's hint followed into the
# settings, the bird's seven lines, the oil and the clear button, the coded message
# answered, the ending's three questions, the continue screen and its two dialogs
# into chapter 0; there a death at the old man's choice retried with Enter, the
# pause menu opened and left with Escape, back to the start screen from it, and the
# settings left with Escape. The language comes from LANG.
#
#   tests/window/keys_only.sh DISPLAY_NUMBER LANG OUT_DIR [GAME]
#   tests/window/keys_only.sh 18 en_US.UTF-8 /tmp/shots-en
#
# With THEN=tests/scenarios/chapter0_keys.scn the play goes on instead, once
# chapter 0 has loaded: that scenario's keys are replayed in the same window from
# its first "game start" on (tests/window/replay_keys.py --attach), so one run goes
# from the first launch to the end of chapter 0.
#
# Needs xvfb, xdotool, imagemagick and sqlite3 (progress is read from the store).
# Every step waits for its log line or record (the waits are long: a loaded machine
# runs the game slowly) and the script exits 1 when one does not come.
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

fail() { echo "FAIL: $*" >&2; exit 1; }
alive() { kill -0 $pid 2>/dev/null || fail "the game ended"; }
count() { cat "$log"/* 2>/dev/null | grep -c -- "$1" || true; }
wait_log() {  # TEXT SECONDS [TIMES]: until the log holds TEXT that many times
    i=0
    while [ "$(count "$1")" -lt "${3:-1}" ]; do
        i=$((i + 1))
        [ $i -gt $(($2 * 10)) ] && fail "\"$1\" not ${3:-1} times in the log"
        alive
        sleep 0.1
    done
    echo "ok: $1 (${3:-1})"
}
record() { sqlite3 "$data/store.db" "select value from records where key='$1'" 2>/dev/null || true; }
wait_record() {  # KEY VALUE SECONDS
    i=0
    while [ "$(record "$1")" != "$2" ]; do
        i=$((i + 1))
        [ $i -gt $(($3 * 10)) ] && fail "record $1 is not $2 (it is \"$(record "$1")\")"
        alive
        sleep 0.1
    done
    echo "ok: record $1 $2"
}
after() { echo $(($(count "$1") + 1)); }  # TEXT: the count to wait for after one more
focused() { cat "$log"/* | grep "\] focus " | tail -1 | sed 's/.*\] focus //'; }
seek() {  # NAME KEY...: presses the keys one by one until NAME has the focus
    name=$1
    shift
    [ "$(focused)" = "$name" ] && return 0
    for k in "$@"; do
        key "$k"
        [ "$(focused)" = "$name" ] && { echo "ok: focus $name"; return 0; }
    done
    fail "no focus on $name (it is on $(focused))"
}
key() { xdotool key --delay 120 "$@"; sleep 0.3; }
shot() { import -window root "$out/$1"; }

# The prologue: fight, defend, run.
wait_log "show fight bts" 60
sleep 0.5
shot prologue_focus.png
key Return
wait_log "load ------flash1_1" 60
wait_log "show fight bts" 60 2
key Right Return
wait_log "load ------flash1_2" 60
wait_log "show fight bts" 60 3
sleep 0.5
key Right Right
shot prologue_escape_focus.png
key Return
wait_log "focus play" 60
sleep 1.5
shot start_focus.png

# "play" only warns; Enter on the warning's back button closes it (once the screen
# takes keys again), and from the third warning on the gear points to the settings.
for n in 1 2 3; do
    key Return
    wait_log "focus warn_exit" 20 $n
    [ $n = 1 ] && { sleep 0.5; shot warning_focus.png; }
    t=0
    while [ "$(count 'focus play')" -lt $((n + 1)) ] && [ $t -lt 20 ]; do
        sleep 1
        key Return
        t=$((t + 1))
    done
    wait_log "focus play" 10 $((n + 1))
done
sleep 4
seek set_icon Left Down Left
shot hint_focus.png
key Return
wait_log "load ------set" 20
sleep 1.5

# The bird flies to and fro: catch it with ↑ and Enter until it has told its seven lines.
t=0
while [ "$(record set_back)" != 1 ]; do
    t=$((t + 1))
    [ $t -gt 200 ] && fail "the bird did not finish its story (line $(record tapBird_no))"
    alive
    if [ "$(focused)" != set_bird ]; then
        key Up
        continue
    fi
    key Return
    sleep 1.5
done
echo "ok: the bird's story"
sleep 2
seek oil Down Down Down Right Right Right Right
key Return
wait_record oil 1 20
sleep 4
# Half the time the coded message breaks off: clear again until it leads to the puzzle.
tries=0
until [ "$(count 'load ------bin_an')" -ge 1 ]; do
    tries=$((tries + 1))
    [ $tries -gt 8 ] && fail "the coded message never led to the puzzle"
    dialogs=$(count "focus dialog_bt") infos=$(count "load ------bin_info")
    seek clear Right Right Right Down Right Up Right
    key Return
    wait_log "focus dialog_bt" 20 $((dialogs + 1))
    sleep 0.5
    [ $tries = 1 ] && shot dialog_focus.png
    key Return                  # yes: nothing is wiped, a coded message plays
    wait_log "load ------bin_info" 20 $((infos + 1))
    i=0
    while [ "$(count 'load ------bin_an')" -lt 1 ] && [ $i -lt 400 ]; do
        sleep 0.1
        i=$((i + 1))
    done
    [ "$(count 'load ------bin_an')" -ge 1 ] || sleep 4
done
wait_log "focus InputField" 30
sleep 0.5
xdotool type --delay 150 40358
key Return
wait_log "input ok" 20

# The ending's three questions, then the continue screen: yes, and yes again.
wait_log "load ------manOk1" 30
t=0
until [ "$(focused)" = ask0 ]; do
    t=$((t + 1))
    [ $t -gt 60 ] && fail "the ending's question never took the focus"
    key Down
    sleep 0.5
done
plays=$(after "focus play")
t=0
while [ "$(record start_type)" != 8 ]; do  # each Enter answers one question
    t=$((t + 1))
    [ $t -gt 20 ] && fail "the ending's questions did not end"
    alive
    key Return
    sleep 2.5
done
echo "ok: the ending's questions"
wait_log "focus play" 60 $plays
sleep 1
key Return
seek contin Down Up Right Left
choices=$(after "focus contin1")
key Return
wait_log "focus contin1" 60 $choices   # the dialog talks before it offers its two choices
sleep 0.5
dialogs=$(after "focus dialog_bt")
key Return
wait_log "focus dialog_bt" 30 $dialogs
sleep 0.8
key Return                      # yes; the same dialog asks once more, its "yes" still focused
sleep 3
key Return
wait_log "load level:0" 90
if [ -n "${THEN:-}" ]; then
    from=$(grep -n 'until log "game start"' "$THEN" | head -1 | cut -d: -f1)
    python3 "$(dirname "$0")/replay_keys.py" --attach "$data" --from $((from + 1)) "$THEN" "$num" "$out"
    exit
fi

# Chapter 0: up to the old man, whose choice takes the focus; pray, die, redo.
sleep 1
choices=$(after "focus bt_0")
xdotool keydown Right
wait_log "focus bt_0" 60 $choices
xdotool keyup Right
# He talks first; the choice comes with its first answer focused: pray.
t=0
while [ "$(count 'focus redo')" -lt 1 ]; do
    t=$((t + 1))
    [ $t -gt 20 ] && fail "praying did not bring the end screen"
    alive
    sleep 2
    [ $t = 3 ] && shot choice_focus.png
    key Return
done
sleep 1
shot end_focus.png
key Return                      # redo
wait_log "load level:0" 20 2
sleep 1
key Escape
wait_log "\\] pause" 10
sleep 0.5
shot pause.png
key Escape
wait_log "\\] resume" 10
plays=$(after "focus play")
pauses=$(after "\\] pause")
key Escape
wait_log "\\] pause" 10 $pauses
sleep 0.5
seek home Down Down Down Down Down Down Down Down   # the last button: back to the start screen
key Return
wait_log "focus play" 20 $plays
sleep 1
seek set_icon Left Down Left    # the gear at the bottom left: settings
key Return                      # the settings screen, kept from the first visit (no new load line)
sleep 2
shot settings.png
plays=$(after "focus play")
key Escape
wait_log "focus play" 20 $plays
shot start_again.png
echo "ok: keys only, from the first launch into chapter 0 and back"

# shellcheck shell=bash
# window_common.sh - sourced by the window benchmarks: a private Xvfb (with a
# window manager when full screen is asked for, as only a window manager resizes
# a full-screen window), a data folder past the first launch's opening, the game
# launched in it, and waits on the game's log lines.
#
# The caller sets GAME, ROOT, DISP (display number), SCREEN (WxH) and FULL (0/1)
# and calls start_display, then launch_game [ARGS...]; stop_all ends what was
# started. Only processes started here are signalled, by their ids.

WORK=$(mktemp -d "${TMPDIR:-/tmp}/tv_window.XXXXXX") || exit 1
XVFB_PID='' WM_PID='' GAME_PID=''
stop_all() {
    if [ -n "$GAME_PID" ] && kill "$GAME_PID" 2>/dev/null; then
        local i=0
        while kill -0 "$GAME_PID" 2>/dev/null && [ $i -lt 50 ]; do
            i=$((i + 1))
            sleep 0.1
        done
        kill -9 "$GAME_PID" 2>/dev/null  # a game that hangs does not hold up the next run
        wait "$GAME_PID" 2>/dev/null
    fi
    [ -n "$WM_PID" ] && kill "$WM_PID" 2>/dev/null && wait "$WM_PID" 2>/dev/null
    # The next run's display server takes the same number once this one is gone.
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null && wait "$XVFB_PID" 2>/dev/null
    GAME_PID='' WM_PID='' XVFB_PID=''
}
trap 'stop_all; rm -rf "$WORK"' EXIT

fail() { echo "error: $*" >&2; exit 1; }

start_display() {
    export DISPLAY=":$DISP"
    # Another server on that number would answer for ours and mix two runs.
    [ -e "/tmp/.X$DISP-lock" ] && fail "display $DISPLAY is in use (pass -d)"
    Xvfb "$DISPLAY" -screen 0 "${SCREEN}x24" >/dev/null 2>&1 &
    XVFB_PID=$!
    local i=0
    until xdotool getdisplaygeometry >/dev/null 2>&1; do
        i=$((i + 1))
        [ $i -gt 50 ] && fail "no display server on $DISPLAY"
        kill -0 "$XVFB_PID" 2>/dev/null || fail "Xvfb did not start on $DISPLAY"
        sleep 0.1
    done
    if [ "$FULL" = 1 ]; then
        command -v openbox >/dev/null || fail "full screen needs a window manager (apt-get install openbox)"
        openbox >/dev/null 2>&1 &
        WM_PID=$!
        sleep 1
    fi
}

# A data folder seeded by a headless run, so that "play" goes straight to chapter 0.
seed_data() {
    DATA=$WORK/data.$RANDOM
    printf 'record flash0 1\nwait 0.1\n' >"$WORK/seed.scn"
    "$GAME" --headless --data-dir "$DATA" --content "$ROOT/content" --script "$WORK/seed.scn" >/dev/null 2>&1 ||
        fail "the game did not make its data folder"
}

launch_game() {  # ARGS...: after --data-dir and --content
    seed_data
    ${PIN:+taskset -c "$PIN"} "$GAME" --data-dir "$DATA" --content "$ROOT/content" "$@" >"$WORK/game.out" 2>&1 &
    GAME_PID=$!
    wait_log "focus play" 60
    if [ "$FULL" = 1 ]; then
        xdotool key F11
        sleep 2
    fi
}

log_count() { cat "$DATA"/logs/* 2>/dev/null | grep -c -- "$1" || true; }
wait_log() {  # TEXT SECONDS
    local i=0
    while [ "$(log_count "$1")" -lt 1 ]; do
        i=$((i + 1))
        [ $i -gt $(($2 * 10)) ] && fail "\"$1\" not in the game's log after $2 s"
        kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended (see $WORK/game.out)"
        sleep 0.1
    done
}
focused() { cat "$DATA"/logs/* | grep "\] focus " | tail -1 | sed 's/.*\] focus //'; }
seek() {  # NAME KEY...: presses the keys one by one until NAME has the focus
    local name=$1
    shift
    [ "$(focused)" = "$name" ] && return 0
    for k in "$@"; do
        xdotool key "$k"
        sleep 0.3
        [ "$(focused)" = "$name" ] && return 0
    done
    fail "no focus on $name (it is on $(focused))"
}

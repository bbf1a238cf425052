#!/usr/bin/env bash
# window_memory.sh - the resident memory of the game in a window playing chapter 0:
# a private Xvfb, the start screen, then "play" and SECS seconds of walking and
# jumping (xdotool keys), sampled every second. Prints "name: value" lines: RSS
# and PSS on the start screen, the highest in play, and where the pages are at the
# end (the heap and other private memory, the window surface shared with the X
# server, shared libraries, the game's own file).
#
# Usage: bench/window_memory.sh [-b BUILD_DIR] [-d DISPLAY_NUM] [-s WxH] [-f] [-n SECS] [-- GAME_ARGS...]
#   -b  the build folder holding src/app/tumbleverse (default: build)
#   -d  X display number for the private Xvfb (default 63)
#   -s  the screen (default 1280x720); -f  play full screen (needs openbox)
#   -n  seconds of play (default 30)
# Needs xvfb and xdotool. Sprites come from the user's cache folder: run twice
# (or point XDG_CACHE_HOME at a warm one) for the usual, warm figure.
set -u
export LC_ALL=C
HERE=$(cd "$(dirname "$0")" && pwd)
ROOT=$(cd "$HERE/.." && pwd)
BUILD=build DISP=63 SCREEN=1280x720 FULL=0 SECS=30
while getopts ":b:d:s:fn:h" opt; do
    case $opt in
        b) BUILD=$OPTARG ;; d) DISP=$OPTARG ;; s) SCREEN=$OPTARG ;; f) FULL=1 ;; n) SECS=$OPTARG ;;
        h) sed -n '2,15p' "$0"; exit 0 ;;
        *) echo "usage: $0 [-b BUILD_DIR] [-d DISPLAY_NUM] [-s WxH] [-f] [-n SECS] [-- GAME_ARGS...]" >&2; exit 2 ;;
    esac
done
shift $((OPTIND - 1))
case $BUILD in /*) ;; *) BUILD=$ROOT/$BUILD ;; esac
GAME=$BUILD/src/app/tumbleverse
[ -x "$GAME" ] || { echo "error: no game at $GAME (build it, or pass -b)" >&2; exit 1; }
# shellcheck source=bench/window_common.sh
. "$HERE/window_common.sh"

kib() { awk -v k="$1:" '$1 == k { print $2 }' "/proc/$GAME_PID/smaps_rollup"; }
# Rss and Pss (KiB) of the process's mappings by kind.
breakdown() {
    awk '
        /^[0-9a-f]+-[0-9a-f]+ / {
            name = NF >= 6 ? $6 : ""
            if (name == "" || name == "[heap]" || name == "[stack]") kind = "heap_and_private"
            else if (name ~ /^\/SYSV/) kind = "window_surface"
            else if (name ~ /\.so/) kind = "libraries"
            else if (name ~ /tumbleverse$/) kind = "game_file"
            else kind = "other"
            next
        }
        $1 == "Rss:" { rss[kind] += $2 }
        $1 == "Pss:" { pss[kind] += $2 }
        END { for (k in rss) printf "%s_rss_kib: %d\n%s_pss_kib: %d\n", k, rss[k], k, pss[k] }
    ' "/proc/$GAME_PID/smaps" | sort
}

start_display
launch_game "$@"
sleep 2
echo "screen: $SCREEN$([ "$FULL" = 1 ] && echo ' full screen')"
echo "start_screen_rss_kib: $(kib Rss)"
echo "start_screen_pss_kib: $(kib Pss)"
xdotool key Return
wait_log "game start" 30
sleep 1
peak_rss=0 peak_pss=0 t0=$(date +%s) i=0
while [ $(($(date +%s) - t0)) -lt "$SECS" ]; do
    key=Right
    [ $((i / 3 % 3)) = 2 ] && key=Left
    xdotool keydown $key
    sleep 0.6
    xdotool keydown Up
    sleep 0.15
    xdotool keyup Up
    sleep 0.25
    xdotool keyup $key
    i=$((i + 1))
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended (see $WORK/game.out)"
    r=$(kib Rss) p=$(kib Pss)
    [ "$r" -gt "$peak_rss" ] && peak_rss=$r
    [ "$p" -gt "$peak_pss" ] && peak_pss=$p
done
echo "play_seconds: $SECS"
echo "play_peak_rss_kib: $peak_rss"
echo "play_peak_pss_kib: $peak_pss"
echo "play_end_rss_kib: $(kib Rss)"
echo "play_hwm_kib: $(awk '$1 == "VmHWM:" { print $2 }' "/proc/$GAME_PID/status")"
breakdown

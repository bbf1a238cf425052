#!/usr/bin/env bash
# renderer_fps.sh - frames presented per second and CPU of `--renderer software`
# against `--renderer gl` on a scene that moves by itself: the settings screen,
# where the bird flies to and fro. Each run starts the game on a private Xvfb,
# walks the focus to the gear with keys, opens the settings and measures SECS
# seconds. Frames are counted by a small LD_PRELOAD shim around SDL_RenderPresent
# (built with cc); the game draws only frames whose picture changed, so the
# scene's own rate (about 42 of its 60 frames change here) is the ceiling.
#
# With -l the scene is chapter 0 instead, the figure standing still at its start
# (what moves there by itself, the clouds, sets that ceiling).
#
# Usage: bench/renderer_fps.sh [-b BUILD_DIR] [-d DISPLAY_NUM] [-s WxH] [-f] [-l] [-n SECS] [-r RUNS] [-p CPUS]
#   -b  the build folder holding src/app/tumbleverse (default: build)
#   -d  X display number for the private Xvfb (default 73)
#   -s  the screen (default 1280x720); -f  full screen (needs openbox)
#   -n  seconds measured per run (default 8); -r  runs per renderer, medians printed (default 3)
#   -p  pin the game to these CPUs (taskset -c), e.g. 0,1
#   -l  chapter 0, standing still, instead of the settings screen
# Needs xvfb, xdotool and cc.
set -u
export LC_ALL=C
HERE=$(cd "$(dirname "$0")" && pwd)
ROOT=$(cd "$HERE/.." && pwd)
BUILD=build DISP=73 SCREEN=1280x720 FULL=0 SECS=8 RUNS=3 PIN= LEVEL=0
while getopts ":b:d:s:fln:r:p:h" opt; do
    case $opt in
        b) BUILD=$OPTARG ;; d) DISP=$OPTARG ;; s) SCREEN=$OPTARG ;; f) FULL=1 ;; n) SECS=$OPTARG ;;
        r) RUNS=$OPTARG ;; p) PIN=$OPTARG ;; l) LEVEL=1 ;;
        h) sed -n '2,22p' "$0"; exit 0 ;;
        *) echo "usage: $0 [-b BUILD_DIR] [-d DISPLAY_NUM] [-s WxH] [-f] [-l] [-n SECS] [-r RUNS] [-p CPUS]" >&2; exit 2 ;;
    esac
done
case $BUILD in /*) ;; *) BUILD=$ROOT/$BUILD ;; esac
GAME=$BUILD/src/app/tumbleverse
[ -x "$GAME" ] || { echo "error: no game at $GAME (build it, or pass -b)" >&2; exit 1; }
# shellcheck source=bench/window_common.sh
. "$HERE/window_common.sh"

# The shim counts into the first 8 bytes of $PRESENTS_FILE, mapped shared, so the
# count is read from outside while the game runs.
cat >"$WORK/presents.c" <<'EOF'
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdint.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <unistd.h>
static uint64_t unused;
static uint64_t* count = &unused;
__attribute__((constructor)) static void init(void) {
    const char* path = getenv("PRESENTS_FILE");
    int fd = path ? open(path, O_RDWR) : -1;
    if (fd < 0) return;
    void* m = mmap(NULL, sizeof *count, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    close(fd);
    if (m != MAP_FAILED) count = m;
}
void SDL_RenderPresent(void* renderer) {
    static void (*real)(void*);
    if (!real) real = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
    __atomic_add_fetch(count, 1, __ATOMIC_RELAXED);
    real(renderer);
}
EOF
cc -O1 -shared -fPIC -o "$WORK/presents.so" "$WORK/presents.c" -ldl || fail "cannot build the frame counter"
export PRESENTS_FILE=$WORK/presents

presents() { od -An -t u8 -N 8 "$PRESENTS_FILE" | tr -d ' '; }
ticks() { awk '{ print $14 + $15 }' "/proc/$GAME_PID/stat"; }
now_ms() { date +%s%3N; }
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

one_run() {  # RENDERER: prints "fps cpu_pct rss_kib"
    head -c 8 /dev/zero >"$PRESENTS_FILE"
    start_display
    LD_PRELOAD=$WORK/presents.so launch_game --renderer "$1"
    sleep 1
    if [ "$LEVEL" = 1 ]; then
        xdotool key Return
        wait_log "game start" 30
        sleep 3  # the figure lands
    else
        seek set_icon Left Down Left Left Down
        xdotool key Return
        wait_log "load ------set" 20
        sleep 2
    fi
    local p0 c0 t0 p1 c1 t1
    p0=$(presents) c0=$(ticks) t0=$(now_ms)
    sleep "$SECS"
    p1=$(presents) c1=$(ticks) t1=$(now_ms)
    local rss
    rss=$(awk '$1 == "VmRSS:" { print $2 }' "/proc/$GAME_PID/status")
    awk -v p=$((p1 - p0)) -v c=$((c1 - c0)) -v ms=$((t1 - t0)) -v hz="$(getconf CLK_TCK)" -v rss="$rss" \
        'BEGIN { printf "%.1f %.1f %d\n", p * 1000 / ms, 100 * c / hz * 1000 / ms, rss }'
    stop_all
}

echo "screen: $SCREEN$([ "$FULL" = 1 ] && echo ' full screen'), $([ "$LEVEL" = 1 ] && echo 'chapter 0 standing' || echo 'settings'), cpus: ${PIN:-all}, $RUNS runs of $SECS s"
printf '%-10s %8s %10s %10s\n' renderer fps cpu_pct rss_kib
for renderer in software gl; do
    : >"$WORK/$renderer.txt"
    for _ in $(seq "$RUNS"); do one_run "$renderer" >>"$WORK/$renderer.txt"; done
    printf '%-10s %8s %10s %10s\n' "$renderer" "$(cut -d' ' -f1 "$WORK/$renderer.txt" | median)" \
        "$(cut -d' ' -f2 "$WORK/$renderer.txt" | median)" "$(cut -d' ' -f3 "$WORK/$renderer.txt" | median)"
done

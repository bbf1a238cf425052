#!/usr/bin/env bash
# compare_peer.sh - measures the game and a peer game (SuperTux, from Debian) in
# one go with the shared window-metrics script, on every core and again pinned to
# two (taskset -c 0,1), and prints both sets of figures and their ratios.
#
# Usage: bench/compare_peer.sh [-b BUILD_DIR] [-r RUNS] [-n SECS] [-w SECS] [-d DISPLAY_NUM]
#   -b  the build folder holding src/app/tumbleverse (default: build)
#   -r  runs per program and condition; figures are medians (default 3)
#   -n  seconds measured per run (default 5); -w  seconds waited after the window maps (default 6)
#   -d  X display number for the private Xvfb (default: a free one)
# PEER_METRICS names the metrics script (default ../shared/bench/peer_window_metrics.sh
# beside the repository). The peer is installed with apt-get when missing.
# The game starts on its start screen, the opening animation already seen, so
# cpu_pct is the cost of a still screen; the peer shows its title screen.
set -u
export LC_ALL=C
HERE=$(cd "$(dirname "$0")" && pwd)
ROOT=$(cd "$HERE/.." && pwd)
BUILD=build RUNS=3 SECS=5 WARM=6 DISP=()
while getopts ":b:r:n:w:d:h" opt; do
  case $opt in
    b) BUILD=$OPTARG ;; r) RUNS=$OPTARG ;; n) SECS=$OPTARG ;; w) WARM=$OPTARG ;; d) DISP=(-d "$OPTARG") ;;
    h) sed -n '2,16p' "$0"; exit 0 ;;
    *) echo "usage: $0 [-b BUILD_DIR] [-r RUNS] [-n SECS] [-w SECS] [-d DISPLAY_NUM]" >&2; exit 2 ;;
  esac
done
METRICS=${PEER_METRICS:-$ROOT/../shared/bench/peer_window_metrics.sh}
[ -f "$METRICS" ] || { echo "error: no metrics script at $METRICS (set PEER_METRICS)" >&2; exit 1; }
case $BUILD in /*) ;; *) BUILD=$ROOT/$BUILD ;; esac
GAME=$BUILD/src/app/tumbleverse
[ -x "$GAME" ] || { echo "error: no game at $GAME (build it, or pass -b)" >&2; exit 1; }
# Debian puts games in /usr/games, which is not on every PATH.
peer() { command -v supertux2 || { [ -x /usr/games/supertux2 ] && echo /usr/games/supertux2; }; }
if [ -z "$(peer)" ]; then
  echo "installing the peer (Debian package supertux)..." >&2
  if [ "$(id -u)" = 0 ]; then apt-get install -y supertux >&2; else sudo apt-get install -y supertux >&2; fi
  [ -n "$(peer)" ] || { echo "error: supertux2 still missing" >&2; exit 1; }
fi
PEER=$(peer)

WORK=$(mktemp -d "${TMPDIR:-/tmp}/compare_peer.XXXXXX") || exit 1
trap 'rm -rf "$WORK"' EXIT

# A data folder past the first launch's opening, copied fresh for every launch.
printf 'record flash0 1\nwait 0.1\n' >"$WORK/seed.scn"
"$GAME" --headless --data-dir "$WORK/seed" --content "$ROOT/content" --script "$WORK/seed.scn" >/dev/null 2>&1 ||
  { echo "error: the game did not make its data folder" >&2; exit 1; }
cat >"$WORK/game.sh" <<LAUNCH
#!/usr/bin/env bash
d=\$(mktemp -d "$WORK/game.XXXXXX"); rmdir "\$d"; cp -r "$WORK/seed" "\$d"
exec "$GAME" --data-dir "\$d" --content "$ROOT/content"
LAUNCH
cat >"$WORK/peer.sh" <<LAUNCH
#!/usr/bin/env bash
h=\$(mktemp -d "$WORK/peer.XXXXXX")
HOME=\$h XDG_CONFIG_HOME=\$h/config XDG_DATA_HOME=\$h/data exec "$PEER"
LAUNCH
chmod +x "$WORK/game.sh" "$WORK/peer.sh"

KEYS="startup_to_window_ms startup_to_first_frame_ms cpu_pct rss_kib threads fps"
measure() { # OUT PREFIX... -- COMMAND
  local out=$1; shift
  "$@" >"$out" 2>&1
}
value() { # FILE NAME -> the median (several runs) or the value (one run)
  awk -v k="$2" -F': ' '$1 == k ".median" || ($1 == k && m == "") { v = $2; if ($1 != k) m = 1 } END { split(v, w, " "); print w[1] }' "$1"
}

for cond in all two; do
  prefix=()
  [ "$cond" = two ] && prefix=(taskset -c 0,1)
  for who in game peer; do
    echo "measuring $who ($cond cores)..." >&2
    measure "$WORK/$who-$cond.txt" "${prefix[@]}" bash "$METRICS" "${DISP[@]}" -r "$RUNS" -n "$SECS" -w "$WARM" "$WORK/$who.sh"
  done
done

printf '%-28s %-6s %12s %12s %8s\n' metric cores game peer ratio
for cond in all two; do
  label=$([ "$cond" = all ] && nproc || echo 2)
  for k in $KEYS; do
    g=$(value "$WORK/game-$cond.txt" "$k"); p=$(value "$WORK/peer-$cond.txt" "$k")
    r=$(awk -v g="$g" -v p="$p" 'BEGIN { if (g == "" || p == "" || p + 0 == 0) print "-"; else printf "%.2f", g / p }')
    printf '%-28s %-6s %12s %12s %8s\n' "$k" "$label" "${g:--}" "${p:--}" "$r"
  done
done
for f in "$WORK"/*-all.txt "$WORK"/*-two.txt; do
  grep -q '^run1.status: ok\|^status: ok' "$f" || { echo "note: $(basename "$f" .txt) did not run cleanly:" >&2; grep status "$f" >&2; }
done

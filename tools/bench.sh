#!/usr/bin/env bash
# Builds the benchmarks in Release in build-bench and runs them: the headless
# cases against their floors and peer, the ways of presenting in a real
# window, then the game itself in a real window against a bare SDL loop.
# The windows are those of a private Xvfb. Flags are passed on to the
# benchmark binary (for example --benchmark_filter=frame).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=$root/build-bench

tools/setup.sh >/dev/null
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUINTAREL_TESTS=OFF >/dev/null
cmake --build "$build" -j2 --target quintarel quintarel-bench quintarel-bare-loop quintarel-frame-count >/dev/null

export QUINTAREL=$build/quintarel
source tests/xvfb/lib.sh     # a private Xvfb, and everything started here ended at exit
start_xvfb
cd "$root"

echo "machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2-)"
"$build/bench/quintarel-bench" --benchmark_color=false "$@" | sed -n '/^case /,$p'

seconds=10

# measure_window NAME PID WINDOW: frames shown per second, CPU milliseconds
# per second and peak resident memory over $seconds s, as one table row.
measure_window() {
  local cpu start elapsed_us shown
  cpu=$(cpu_ns "$2")
  start=$(date +%s%N)
  shown=$("$build/bench/quintarel-frame-count" "$3" "$seconds")
  cpu=$(($(cpu_ns "$2") - cpu))
  elapsed_us=$((($(date +%s%N) - start) / 1000))
  local cpu_ms
  cpu_ms=$(awk -v c="$cpu" -v e="$elapsed_us" 'BEGIN { printf "%.1f", c / e }')
  local rss_kib
  rss_kib=$(awk '/^VmHWM/ { print $2 }' "/proc/$2/status")
  printf '%-13s %14s %14s %16s\n' "$1" "${shown%% *}" "$cpu_ms" "$((rss_kib / 1024))"
  eval "cpu_$1+=\" $cpu_ms\""
}

# median VALUES...: the middle one (of an even count, the mean of the two).
median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print (v[int((NR + 1) / 2)] + v[int(NR / 2) + 1]) / 2 }'; }

rounds=${QUINTAREL_BENCH_ROUNDS:-3}
echo
echo "in the real window, over $seconds s each, $rounds rounds (Xvfb):"
printf '%-13s %14s %14s %16s\n' program "frames shown/s" "CPU ms per s" "peak RSS (MiB)"

# measure_bare NAME [FLAGS]: the bare loop, as SDL's documentation presents
# or (--as-kit) as the kit does.
measure_bare() {
  "$build/bench/quintarel-bare-loop" $((seconds + 5)) "${@:2}" 2>"$WORK/bare.err" &
  local bare=$! bare_window="" i
  STARTED+=("$bare")
  for ((i = 0; i < 100; i++)); do
    bare_window=$(xdotool search --onlyvisible --name '^Quintarel bare loop$' 2>/dev/null | head -n1 || true)
    [ -n "$bare_window" ] && break
    sleep 0.1
  done
  [ -n "$bare_window" ] || fail "the bare loop showed no window"
  sleep 1
  measure_window "$1" "$bare" "$bare_window"
  wait "$bare" || true
}
cpu_bare="" cpu_bare_as_kit="" cpu_game=""
for ((round = 1; round <= rounds; round++)); do
  measure_bare bare
  measure_bare bare_as_kit --as-kit
  # The game plays: Return starts a game, Z held fires.
  start_focused_game game
  xdotool key Return
  xdotool keydown z
  sleep 1
  measure_window game "$GAME_PID" "$WID"
  xdotool keyup z
  press Escape
  wait_exit "$GAME_PID" 5
done
# shellcheck disable=SC2086 # the lists are split on purpose
awk -v g="$(median $cpu_game)" -v b="$(median $cpu_bare)" -v k="$(median $cpu_bare_as_kit)" 'BEGIN {
  printf "medians, CPU ms per s: bare loop %.1f, bare loop presenting as the kit does %.1f, game %.1f\n", b, k, g
  printf "game CPU / bare loop CPU: %.2f (goal 1.2); / bare loop presenting as the kit does: %.2f\n",
         b ? g / b : 0, k ? g / k : 0 }'

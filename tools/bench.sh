#!/usr/bin/env bash
# Builds the benchmarks in Release in build-bench and runs them: the headless
# cases against their floors and peer, the ways of presenting in a real
# window, then, in a real window, the game on each of its screens beside the
# game drawing and sending every frame, the peers (SDL, SFML, Allegro 5) and
# two bare SDL loops; then start-up to the first frame against decoding.
# The windows are those of a private Xvfb. Flags are passed on to the
# benchmark binary (for example --benchmark_filter=frame).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=$(cmake -P cmake/build-folder.cmake bench)

QUINTAREL_NO_BUILD=1 tools/setup.sh play bench >/dev/null
# Configured once, by its preset (CMake configures it again itself when its
# CMakeLists change).
[ -f "$build/CMakeCache.txt" ] || cmake --preset bench >/dev/null
cmake --build --preset bench -j2 --target quintarel quintarel-every-frame quintarel-bench quintarel-bare-loop \
  quintarel-frame-count quintarel-key-latency quintarel-first-frame quintarel-peers display_shim \
  no_viewporter >/dev/null
shims=$build/tests/shims

export QUINTAREL=$build/quintarel
# The tests' harness: a private Xvfb, weston in it, the game's window found
# and waited for, and everything started here ended at exit.
source "$root/tests/harness/wayland.sh"
start_xvfb
cd "$root"

echo "machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2-)"
seconds=${QUINTAREL_BENCH_SECONDS:-5}
rounds=${QUINTAREL_BENCH_ROUNDS:-3}
bin=$build/bench
# median VALUES...: the middle one (of an even count, the mean of the two).
median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { if (NR) print (v[int((NR + 1) / 2)] + v[int(NR / 2) + 1]) / 2; else print "-" }'; }

# QUINTAREL_BENCH_PLAY_ONLY=1: only the last part, play at both sizes.
if [ "${QUINTAREL_BENCH_PLAY_ONLY:-0}" != 1 ]; then
"$build/bench/quintarel-bench" --benchmark_color=false "$@" | sed -n '/^case /,$p' | tee "$WORK/bench.txt"

declare -A fps game_cpu x_cpu latency

# measure KEY PID WINDOW: over $seconds s, frames shown per second (the
# window's damage), the program's and the X server's CPU ms per second.
measure() {
  local g x start shown elapsed_us
  g=$(cpu_ns "$2")
  x=$(cpu_ns "$XVFB_PID")
  start=$(date +%s%N)
  shown=$("$bin/quintarel-frame-count" "$3" "$seconds")
  g=$(($(cpu_ns "$2") - g))
  x=$(($(cpu_ns "$XVFB_PID") - x))
  elapsed_us=$((($(date +%s%N) - start) / 1000))
  fps[$1]+=" ${shown%% *}"
  game_cpu[$1]+=" $(awk -v c="$g" -v e="$elapsed_us" 'BEGIN { printf "%.2f", c / e }')"
  x_cpu[$1]+=" $(awk -v c="$x" -v e="$elapsed_us" 'BEGIN { printf "%.2f", c / e }')"
}

# key_latency KEY WINDOW PRESSES: Down pressed, timed to the first frame
# that differs; the median of the presses.
key_latency() {
  local m
  m=$("$bin/quintarel-key-latency" "$2" "$3") || fail "no key latency for $1"
  latency[$1]+=" ${m%% *}"
}


# The game (GAME is quintarel or quintarel-every-frame) on each screen:
# title, how to play, play (Z held), pause; the game over once, waited for.
measure_game() {
  local name=$1 with_game_over=$2
  QUINTAREL=$3 start_focused_game "$name"
  sleep 1
  measure "$name/title" "$GAME_PID" "$WID"
  key_latency "$name/title" "$WID" 10          # the cursor ends on "how to play"
  press Return
  sleep 0.5
  measure "$name/how-to-play" "$GAME_PID" "$WID"
  press x
  press Up
  press Return
  xdotool keydown z
  sleep 1
  measure "$name/play" "$GAME_PID" "$WID"
  xdotool keyup z
  press x
  sleep 0.5
  measure "$name/pause" "$GAME_PID" "$WID"
  key_latency "$name/pause" "$WID" 8           # the cursor comes back to "resume"
  press x
  if [ "$with_game_over" = 1 ]; then
    # Left alone the ship is hit until the game is over, the one screen of
    # play that stands: the window stops being drawn into.
    wait_until 120 "the game over" window_stands "$WID"
    measure "$name/game-over" "$GAME_PID" "$WID"
  fi
  press Escape
  wait_exit "$GAME_PID" 5
}

# window_stands WINDOW: fewer than 5 frames a second shown in it, watched
# for half a second (for wait_until).
window_stands() {
  SEEN="$("$bin/quintarel-frame-count" "$1" 0.5 | cut -d' ' -f1) frames a second"
  [ "${SEEN%%.*}" -lt 5 ]
}

# A program that draws every frame the same way on every screen.
measure_program() {
  local name=$1 caption=$2
  shift 2
  "$@" $((seconds * 2 + 8)) 2>"$WORK/${name//\//-}.err" &
  local pid=$!
  STARTED+=("$pid")
  local window
  window=$(wait_for_window "$pid" "$caption" 10)
  xdotool windowmove "$window" 0 0
  sleep 1
  measure "$name" "$pid" "$window"
  [ "$caption" = "Quintarel peer" ] && key_latency "$name" "$window" 10
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

peers=("sdl-vsync:$bin/quintarel-peer-sdl --vsync" "sdl-delay:$bin/quintarel-peer-sdl --delay")
[ -x "$bin/quintarel-peer-sfml" ] && peers+=("sfml-limit:$bin/quintarel-peer-sfml")
[ -x "$bin/quintarel-peer-allegro" ] && peers+=("allegro-timer:$bin/quintarel-peer-allegro")

echo
echo "in the real window (Xvfb), $rounds rounds of $seconds s; medians:"
cd "$root"   # the games read ./img
for ((round = 1; round <= rounds; round++)); do
  measure_game game "$((round == 1))" "$build/quintarel"
  measure_game every-frame 0 "$build/bench/quintarel-every-frame"
  for peer in "${peers[@]}"; do
    # shellcheck disable=SC2086 # the command is split on purpose
    measure_program "peer/${peer%%:*}" "Quintarel peer" ${peer#*:}
  done
  measure_program bare-loop "Quintarel bare loop" "$bin/quintarel-bare-loop"
  measure_program bare-loop-as-kit "Quintarel bare loop" "$bin/quintarel-bare-loop" --as-kit
done

printf '%-26s %10s %10s %10s %12s %12s\n' "program/screen" "frames/s" "game ms/s" "X ms/s" "key ms" "vs before"
rows=(game/title game/how-to-play game/pause game/game-over game/play
      every-frame/title every-frame/how-to-play every-frame/pause every-frame/play)
for peer in "${peers[@]}"; do rows+=("peer/${peer%%:*}"); done
rows+=(bare-loop bare-loop-as-kit)
for row in "${rows[@]}"; do
  # shellcheck disable=SC2086
  f=$(median ${fps[$row]:-}) g=$(median ${game_cpu[$row]:-}) x=$(median ${x_cpu[$row]:-}) l=$(median ${latency[$row]:-})
  before=""
  if [[ $row == game/* ]]; then
    screen=${row#game/}
    [ "$screen" = game-over ] && screen=title   # drawn every frame, every standing screen costs alike
    # shellcheck disable=SC2086
    b=$(awk -v g="$(median ${game_cpu[every-frame/$screen]:-})" -v x="$(median ${x_cpu[every-frame/$screen]:-})" \
      -v h="$g" -v y="$x" 'BEGIN { if (g + x > 0) printf "%.2f", (h + y) / (g + x) }')
    before="$b"
  fi
  printf '%-26s %10s %10s %10s %12s %12s\n' "$row" "$f" "$g" "$x" "$l" "$before"
done
echo "vs before: the game's and the X server's CPU together, against the game drawing every frame (same run)"

# Start-up: from the program's start to its first frame in the window,
# against decoding the 108 pictures alone on one core (the headless table's
# floor/decode-108, measured above in this run).
starts=""
for ((i = 0; i < 5; i++)); do
  starts+=" $("$bin/quintarel-first-frame" Quintarel "$build/quintarel")"
  sleep 0.3
done
# shellcheck disable=SC2086
first=$(median $starts)
decode=$(awk '$1 == "startup/first-flip" { print ($6 == "us") ? $5 / 1000 : $5 }' "$WORK/bench.txt")
awk -v f="$first" -v d="$decode" 'BEGIN {
  printf "start-up to the first frame in the window: %.1f ms (median of 5); decoding alone %.1f ms; ratio %.2f (goal 1.0)\n",
         f, d, d ? f / d : 0 }'
fi

# Play in the 800 x 600 window and at 1920 x 1080, each way of showing the
# frames: under X11 (a private 1920 x 1080 Xvfb with no window manager, the
# window resized to the whole screen as full screen would) on the window's
# surface and through SDL's accelerated renderer (OpenGL, here llvmpipe);
# under Wayland (weston nested in that Xvfb, pixman, its output 1920 x 1080,
# F11 for full screen) with the compositor scaling (its viewporter), and
# with the viewporter hidden from the game (the game scales). Per second:
# frames shown, the game's CPU time, the display server's (under Wayland,
# weston's and the X server's it draws into), and the game's peak memory.
declare -A play_fps play_game play_server play_memory
start_xvfb 1920x1080

# peak_mib PID: the most memory the process has had resident, in MiB.
peak_mib() { awk '/^VmHWM/ { printf "%.0f", $2 / 1024 }' "/proc/$1/status"; }

# measure_play KEY PID DAMAGED SHARE SERVERS...: over $seconds s, frames
# shown (the damage of window DAMAGED, of which the game's frame is SHARE),
# the game's and the servers' CPU ms per second; its peak memory.
measure_play() {
  local key=$1 pid=$2 damaged=$3 share=$4 start g s shown elapsed_us server
  shift 4
  g=$(cpu_ns "$pid")
  s=0
  for server in "$@"; do s=$((s - $(cpu_ns "$server"))); done
  start=$(date +%s%N)
  shown=$("$bin/quintarel-frame-count" "$damaged" "$seconds")
  g=$(($(cpu_ns "$pid") - g))
  for server in "$@"; do s=$((s + $(cpu_ns "$server"))); done
  elapsed_us=$((($(date +%s%N) - start) / 1000))
  play_fps[$key]+=" $(awk -v f="${shown%% *}" -v a="$share" 'BEGIN { printf "%.2f", f / a }')"
  play_game[$key]+=" $(awk -v c="$g" -v e="$elapsed_us" 'BEGIN { printf "%.1f", c / e }')"
  play_server[$key]+=" $(awk -v c="$s" -v e="$elapsed_us" 'BEGIN { printf "%.1f", c / e }')"
  play_memory[$key]+=" $(peak_mib "$pid")"
}

# play_x11 WAY [PRELOAD]: the game playing (Return, Z held) in its window,
# then in a 1920 x 1080 one; with PRELOAD, the display shim that makes it
# take the accelerated renderer.
play_x11() {
  QUINTAREL=$build/quintarel LD_PRELOAD=${2:-} SHIM_DIRECT_RENDERING=${2:+1} start_focused_game "play-$1"
  xdotool windowmove "$WID" 0 0
  press Return
  xdotool keydown z
  sleep 1
  measure_play "x11 $1/window" "$GAME_PID" "$WID" 1 "$XVFB_PID"
  xdotool windowsize "$WID" 1920 1080
  sleep 1
  measure_play "x11 $1/1920x1080" "$GAME_PID" "$WID" 1 "$XVFB_PID"
  xdotool keyup z
  press Escape
  wait_exit "$GAME_PID" 5
}

# play_wayland WAY SHARE [PRELOAD]: the same under weston, the game its
# client; in full screen the game's surfaces take SHARE of weston's output
# (the frame's 1440 x 1080 where the compositor scales, bars drawn once).
play_wayland() {
  local weston_window i
  WESTON_SOCKET=wayland-bench OUTPUT_WIDTH=1920 OUTPUT_HEIGHT=1080 XVFB_SIZE=1920x1080 start_weston
  weston_window=$WESTON_WINDOW
  xdotool windowfocus --sync "$weston_window"
  env -u DISPLAY SDL_VIDEODRIVER=wayland ${3:+LD_PRELOAD=$3} "$build/quintarel" \
    2>"$WORK/play-wayland-$1.err" &
  GAME_PID=$!
  STARTED+=("$GAME_PID")
  wait_until_running "$GAME_PID"
  sleep 1
  press Return
  xdotool keydown z
  sleep 1
  measure_play "wayland $1/window" "$GAME_PID" "$weston_window" "$(awk 'BEGIN { print 800 * 600 / (1920 * 1080) }')" \
    "$WESTON_PID" "$XVFB_PID"
  press F11
  sleep 1
  measure_play "wayland $1/1920x1080" "$GAME_PID" "$weston_window" "$2" "$WESTON_PID" "$XVFB_PID"
  xdotool keyup z
  press Escape
  wait_exit "$GAME_PID" 5
  kill "$WESTON_PID" "$XVFB_PID" 2>/dev/null || true
  wait "$WESTON_PID" "$XVFB_PID" 2>/dev/null || true
  start_xvfb 1920x1080   # the next round's X11 play on a screen of its own
}

echo
echo "play in the window and at 1920 x 1080, $rounds rounds of $seconds s; medians:"
for ((round = 1; round <= rounds; round++)); do
  play_x11 "window surface"
  play_x11 "accelerated renderer" "$shims/libdisplay_shim.so"
  play_wayland "viewport" 0.75
  play_wayland "game scales" 1 "$shims/libno_viewporter.so"
done
printf '%-36s %10s %10s %12s %10s\n' "way/size" "frames/s" "game ms/s" "server ms/s" "peak MiB"
for way in "x11 window surface" "x11 accelerated renderer" "wayland viewport" "wayland game scales"; do
  for size in window 1920x1080; do
    row="$way/$size"
    # shellcheck disable=SC2086
    printf '%-36s %10s %10s %12s %10s\n' "$row" "$(median ${play_fps[$row]:-})" "$(median ${play_game[$row]:-})" \
      "$(median ${play_server[$row]:-})" "$(median ${play_memory[$row]:-})"
  done
done
echo "server: the X server; under Wayland weston and the X server it draws into. Frames shown under Wayland: weston's repaints of the game's part of its output"
# The browser's page beside the native game, where dists/web/build.sh has built it.
web=$(cmake -P cmake/build-folder.cmake web)
[ ! -f "$web/stage/quintarel/index.html" ] || { cmake --build "$build" --target quintarel-headless >/dev/null && /usr/bin/python3 "$root/tools/web/bench.py" "$web" "$build/quintarel-headless"; }

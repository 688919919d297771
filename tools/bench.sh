#!/usr/bin/env bash
# Builds the benchmarks in Release in build-bench and runs them: the headless
# cases against their floors and peer, the ways of presenting in a real
# window, then, in a real window, the game on each of its screens beside the
# game drawing and sending every frame, the peers (SDL, SFML, Allegro 5) and
# two bare SDL loops; then start-up to the first frame against decoding.
# The windows are those of a private Xvfb. Flags are passed on to the
# benchmark binary (for example --benchmark_filter=frame). This script
# starts the programs and drives them; bench/window_bench.py measures them
# and computes the figures, bench/page_bench.py the browser's page's.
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
figures=("/usr/bin/python3" "$root/bench/window_bench.py")
# The browser's build, where dists/web/build.sh makes it.
web_build=${QUINTAREL_WEB_BUILD:-$(cmake -P cmake/build-folder.cmake web)}

# QUINTAREL_BENCH_PLAY_ONLY=1: only the last part, play at both sizes.
if [ "${QUINTAREL_BENCH_PLAY_ONLY:-0}" != 1 ]; then
"$build/bench/quintarel-bench" --benchmark_color=false "$@" | sed -n '/^case /,$p' | tee "$WORK/bench.txt"

samples=$WORK/window-samples

# measure KEY PID WINDOW: over $seconds s, frames shown per second (the
# window's damage), the program's and the X server's CPU ms per second.
measure() { "${figures[@]}" measure "$samples" "$1" "$seconds" "$bin/quintarel-frame-count" "$3" 1 "$2" "$XVFB_PID"; }

# key_latency KEY WINDOW PRESSES: Down pressed, timed to the first frame
# that differs; the median of the presses.
key_latency() {
  local m
  m=$("$bin/quintarel-key-latency" "$2" "$3") || fail "no key latency for $1"
  printf 'latency\t%s\t%s\n' "$1" "${m%% *}" >>"$samples"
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

"${figures[@]}" window "$samples"

# Start-up: from the program's start to its first frame in the window,
# against decoding the 108 pictures alone on one core (the headless table's
# floor/decode-108, measured above in this run).
for ((i = 0; i < 5; i++)); do
  printf 'start\t-\t%s\n' "$("$bin/quintarel-first-frame" Quintarel "$build/quintarel")" >>"$samples"
  sleep 0.3
done
"${figures[@]}" start-up "$samples" "$WORK/bench.txt"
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
play_samples=$WORK/play-samples
start_xvfb 1920x1080

# measure_play KEY PID DAMAGED SHARE SERVERS...: over $seconds s, frames
# shown (the damage of window DAMAGED, of which the game's frame is SHARE),
# the game's and the servers' CPU ms per second; its peak memory.
measure_play() {
  local key=$1 pid=$2 damaged=$3 share=$4
  shift 4
  "${figures[@]}" measure "$play_samples" "$key" "$seconds" "$bin/quintarel-frame-count" "$damaged" "$share" "$pid" "$@"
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
  # The window's 800 x 600 of the output's 1920 x 1080, to six figures.
  measure_play "wayland $1/window" "$GAME_PID" "$weston_window" 0.231481 \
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
"${figures[@]}" play "$play_samples"
# The browser's page beside the native game, where dists/web/build.sh has built it.
if /usr/bin/python3 "$root/bench/page_bench.py" --built "$web_build"; then
  cmake --build "$build" --target quintarel-headless >/dev/null
  /usr/bin/python3 "$root/bench/page_bench.py" "$web_build" "$build/quintarel-headless"
fi

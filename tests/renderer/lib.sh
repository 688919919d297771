# Helpers for the real-window tests through SDL's accelerated renderer, the
# way an X11 desktop with a graphics card shows the game: on top of the X11
# tests' helpers, the game started with the display shim saying that the X
# server has direct rendering, so that the kit takes the renderer with its
# vsync, which Mesa draws with llvmpipe through GLX.
source "$XVFB_HELPERS"
# In a sanitised build, stacks on malloc taken by the fast unwinder: llvmpipe's
# JIT registers its unwind tables under libgcc's lock, and a slow unwind of
# a malloc made there waits on that lock for ever. And no leak check: Mesa
# leaves blocks behind in its driver, which SDL has unloaded by the end, so
# that no suppression can name them (the game's own code is leak-checked on
# the window surface's path and by the unit tests).
LSAN_OPTIONS=${LSAN_OPTIONS/:fast_unwind_on_malloc=0/}
[ -z "${ASAN_OPTIONS:-}" ] || export ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0"

# llvmpipe draws each frame on the processor, some 13 ms of it on an idle
# core: on a loaded machine passes come late, and many are missed (at a
# load of 10 on 2 cores, half). The pacer's grid is checked exactly all the
# same.
PACE_LEAST=33

# start_game [NAME]: as the X11 tests' own, through the renderer.
start_game() { start_shimmed_game "${1:-game}" SHIM_DIRECT_RENDERING=1 "${GAME_SHIM_SETTINGS[@]}"; }
GAME_SHIM_SETTINGS=()

# expect_renderer [NAME]: the game took SDL's OpenGL renderer with its vsync.
expect_renderer() {
  local made
  made=$(grep -m1 '^renderer' "$WORK/${1:-game}.shim" || true)
  [ "$made" = "renderer opengl vsync" ] || fail "the game did not take the accelerated renderer (${made:-none made})"
}

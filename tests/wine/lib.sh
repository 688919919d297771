# Helpers for the Windows build's tests under Wine, sourced by each
# tests/wine/*_test.sh: a Wine prefix of the test's own (a copy of one made
# once per test run), a private Xvfb, running a Windows program and waiting
# for its window. Everything started here is ended, and the folder removed,
# when the test exits.
#
# The environment names what is tested (tests/CMakeLists.txt sets it):
# QUINTAREL_WINDOWS_BUILD, the Windows build folder (tools/windows.sh), and
# QUINTAREL_WINE_TEMPLATE, where the prefix made once is kept. A test whose
# tools or build are missing is skipped (status 77), and fails when CI=true.
set -euo pipefail

# The checks shared with the X11 tests (a private Xvfb, waiting for a process
# to end), the one way these tests wait among them.
source "$(dirname "${BASH_SOURCE[0]}")/../xvfb/checks.sh"

fail() {
  echo "FAIL: $*" >&2
  local log
  for log in "${WORK:-/nonexistent}"/*.err; do
    [ -s "$log" ] || continue
    echo "--- $(basename "$log"):" >&2
    tail -n 20 "$log" >&2
  done
  exit 1
}

# skip_unless_ready WHAT: skips the test, saying WHAT is missing (or fails it in CI).
skip_unless_ready() {
  [ "${CI:-}" = true ] && fail "$1"
  echo "skip: $1"
  exit 77
}

for tool in wine wineserver Xvfb xdotool; do
  command -v "$tool" >/dev/null || skip_unless_ready "$tool is not installed"
done
WINDOWS_BUILD=${QUINTAREL_WINDOWS_BUILD:-}
[ -n "$WINDOWS_BUILD" ] && [ -d "$WINDOWS_BUILD" ] ||
  skip_unless_ready "no Windows build (tools/windows.sh makes build-windows/)"
WINDOWS_BUILD=$(cd "$WINDOWS_BUILD" && pwd)

# Quiet, 64-bit, no offer to install Wine's Mono or Gecko (a dialog nobody
# answers would hold the test), and no menu entries made on the Linux
# desktop for the shortcuts an installer makes.
export WINEDEBUG=-all WINEARCH=win64 WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

WORK=$(mktemp -d /tmp/quintarel-wine.XXXXXX)
export WINEPREFIX=$WORK/prefix
cd "$WORK"

STARTED=()
cleanup() {
  local pid
  for pid in "${STARTED[@]}"; do kill "$pid" 2>/dev/null || true; done
  [ -d "$WINEPREFIX" ] && wineserver -k 2>/dev/null || true
  for pid in "${STARTED[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$WORK"
}
trap cleanup EXIT

# make_wine_template: the prefix made once (wineboot takes half a minute)
# in QUINTAREL_WINE_TEMPLATE, unless it is there; one maker at a time.
WINE_TEMPLATE=${QUINTAREL_WINE_TEMPLATE:-${TMPDIR:-/tmp}/quintarel-wine-template-$(id -u)}
make_wine_template() {
  mkdir -p "$(dirname "$WINE_TEMPLATE")"
  (
    flock 9
    [ -f "$WINE_TEMPLATE/.made" ] && exit 0
    rm -rf "$WINE_TEMPLATE"
    # With no display: wineboot needs none, and shows nothing.
    env -u DISPLAY WINEPREFIX="$WINE_TEMPLATE" wineboot --init >"$WORK/wineboot.err" 2>&1 ||
      fail "wineboot failed"
    WINEPREFIX="$WINE_TEMPLATE" wineserver -w
    touch "$WINE_TEMPLATE/.made"
  ) 9>"$WINE_TEMPLATE.lock"
}

# new_prefix: the test's own prefix, a copy of the one made once.
new_prefix() {
  make_wine_template
  rm -rf "$WINEPREFIX"
  cp -a "$WINE_TEMPLATE" "$WINEPREFIX"
}

# start_wine_session [WIDTHxHEIGHT]: Xvfb and the test's prefix, Wine's
# server started, ready to run programs.
start_wine_session() {
  start_xvfb "${1:-}"
  new_prefix
  wineserver -p0 # stays up between the programs; ended by cleanup
}

# wine_wait: until every program in the prefix has ended (an NSIS
# uninstaller starts a copy of itself and ends at once).
wine_wait() { wineserver -w; }

# run_windows PROGRAM [ARGUMENT...]: runs it to its end, stderr in
# NAME.err; its exit status in EXIT_STATUS.
run_windows() {
  EXIT_STATUS=0
  wine "$@" >"$WORK/$(basename "$1").out" 2>"$WORK/$(basename "$1").err" || EXIT_STATUS=$?
}

# start_windows NAME PROGRAM [ARGUMENT...]: the program in the background,
# from the current folder, stderr in NAME.err; its pid in WINDOWS_PID.
start_windows() {
  local name=$1
  shift
  wine "$@" >"$WORK/$name.out" 2>"$WORK/$name.err" &
  WINDOWS_PID=$!
  STARTED+=("$WINDOWS_PID")
}

# wait_for_window PID [CAPTION] [SECONDS]: prints the id of the first mapped
# window captioned CAPTION (Quintarel unless given) once it shows, within
# SECONDS (30 unless given: Wine's first start in a prefix is slow); fails
# early if process PID ends first (PID - : a program started by another,
# which is not waited for).
wait_for_window() {
  local caption=${2:-Quintarel}
  poll "${3:-30}" "a window captioned $caption" captioned_window_shown "$1" "$caption"
  echo "$SHOWN_WINDOW"
}
captioned_window_shown() {
  SHOWN_WINDOW=$(xdotool search --onlyvisible --name "^$2\$" 2>/dev/null | head -n1 || true)
  [ -n "$SHOWN_WINDOW" ] && return 0
  [ "$1" = - ] || is_running "$1" || fail "the program ended before showing its window"
  return 1
}

# windows_folder NAME: the Unix path of a folder of the prefix's user
# (LOCALAPPDATA, APPDATA, USERPROFILE...), as Windows names it.
windows_folder() {
  local path
  path=$(wine cmd /c echo "%$1%" 2>/dev/null | tr -d '\r')
  winepath -u "$path" 2>/dev/null | sed 's:/$::'
}

# The Windows build's artefacts, once tools/windows.sh has made them.
windows_zip() { find "$WINDOWS_BUILD" -maxdepth 1 -name 'quintarel-*-windows-x64.zip' | sort | tail -n1; }
windows_setup() { find "$WINDOWS_BUILD" -maxdepth 1 -name 'quintarel-*-setup.exe' | sort | tail -n1; }

# The game as the player gets it: the folder Quintarel that the zip holds
# (quintarel.exe with img, fonts, README.txt and the licences beside it).
WINDOWS_GAME_DIR=$WINDOWS_BUILD/stage/Quintarel
[ -f "$WINDOWS_GAME_DIR/quintarel.exe" ] ||
  skip_unless_ready "no $WINDOWS_GAME_DIR/quintarel.exe (tools/windows.sh makes it)"

# copy_game FOLDER: a copy of that folder at FOLDER (any name: spaces,
# letters outside ASCII), for a game started from elsewhere.
copy_game() {
  mkdir -p "$1"
  cp -a "$WINDOWS_GAME_DIR/." "$1/"
}

# The test harness's Windows side, sourced by the Windows release's tests:
# its build's artefacts (need_windows_build), and under Wine (need_wine) a
# prefix of the test's own (a copy of one made once per test run), a
# private Xvfb (x11.sh), running Windows programs and waiting for their
# windows, and the game as the player unpacks it, started from any folder
# and checked as the X11 tests check the Linux game, against the Linux
# runner's pictures.
#
# The environment names what is tested (tests/CMakeLists.txt sets it):
# QUINTAREL_WINDOWS_BUILD, the Windows build folder (dists/windows/build.sh), and
# QUINTAREL_WINE_TEMPLATE, where the prefix made once is kept. A test whose
# tools or build are missing is skipped (status 77), and fails when CI=true.
source "$(dirname "${BASH_SOURCE[0]}")/x11.sh"
[ -z "${HARNESS_WINE:-}" ] || return 0
HARNESS_WINE=1

# need_windows_build: WINDOWS_BUILD, the build folder with its artefacts,
# and WINDOWS_ZIP, the zip.
need_windows_build() {
  WINDOWS_BUILD=${QUINTAREL_WINDOWS_BUILD:-}
  [ -n "$WINDOWS_BUILD" ] && [ -d "$WINDOWS_BUILD" ] ||
    skip_unless_ready "no Windows build (dists/windows/build.sh makes it)"
  WINDOWS_BUILD=$(cd "$WINDOWS_BUILD" && pwd)
  WINDOWS_ZIP=$(windows_zip)
  [ -n "$WINDOWS_ZIP" ] || skip_unless_ready "no zip in $WINDOWS_BUILD (dists/windows/build.sh makes it)"
  # The game as the player gets it: the folder Quintarel that the zip holds
  # (quintarel.exe with img, fonts, README.txt and the licences beside it).
  WINDOWS_GAME_DIR=$WINDOWS_BUILD/stage/Quintarel
}

# need_wine: Wine and the Windows build, the test's prefix named (made by
# new_prefix), and Wine quiet.
need_wine() {
  need wine wineserver Xvfb xdotool
  need_windows_build
  [ -f "$WINDOWS_GAME_DIR/quintarel.exe" ] ||
    skip_unless_ready "no $WINDOWS_GAME_DIR/quintarel.exe (dists/windows/build.sh makes it)"
  # Quiet, 64-bit, no offer to install Wine's Mono or Gecko (a dialog nobody
  # answers would hold the test), and no menu entries made on the Linux
  # desktop for the shortcuts an installer makes.
  export WINEDEBUG=-all WINEARCH=win64 WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  export WINEPREFIX=$WORK/prefix
  AT_EXIT+=('[ ! -d "$WINEPREFIX" ] || wineserver -k')
}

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

# windows_folder NAME: the Unix path of a folder of the prefix's user
# (LOCALAPPDATA, APPDATA, USERPROFILE...), as Windows names it.
windows_folder() {
  local path
  path=$(wine cmd /c echo "%$1%" 2>/dev/null | tr -d '\r')
  winepath -u "$path" 2>/dev/null | sed 's:/$::'
}

# The Windows build's artefacts, once dists/windows/build.sh has made them.
windows_zip() { find "$WINDOWS_BUILD" -maxdepth 1 -name 'quintarel-*-windows-x64.zip' | sort | tail -n1; }
windows_setup() { find "$WINDOWS_BUILD" -maxdepth 1 -name 'quintarel-*-setup.exe' | sort | tail -n1; }

# game_folder FOLDER: a copy of the game's folder at FOLDER (any name:
# spaces, letters outside ASCII), for a game started from elsewhere.
game_folder() {
  mkdir -p "$1"
  cp -a "$WINDOWS_GAME_DIR/." "$1/"
}

# need_windows_game: need_wine, and the game's folder made once for the
# test in GAME_DIR, with the runner's pictures read from the test's folder.
need_windows_game() {
  : "${QUINTAREL_HEADLESS:?QUINTAREL_HEADLESS must name the Linux runner}" "${QUINTAREL_SOURCE_DIR:?}"
  need_wine
  cp -r "$QUINTAREL_SOURCE_DIR/img" "$WORK/img"
  GAME_DIR=$WORK/Quintarel
  game_folder "$GAME_DIR"
}

# launch_windows_game NAME [FOLDER [FROM]]: FOLDER's quintarel.exe (the
# test's game unless given) started in the folder FROM (the test's own
# unless given), stderr in NAME.err, with the runner's title pictures made
# first; once its window shows: GAME_PID and WID.
launch_windows_game() {
  local name=$1 folder=${2:-$GAME_DIR} from=${3:-$WORK}
  [ -f "$WORK/title.png" ] || (cd "$WORK" && runner_title_pictures)
  (cd "$from" && exec wine "$folder/quintarel.exe") >"$WORK/$name.out" 2>"$WORK/$name.err" &
  GAME_PID=$!
  STARTED+=("$GAME_PID")
  WID=$(wait_for_window "$GAME_PID")
}

# give_keys: the pointer over window WID (X then gives the window the keys),
# and a moment for the game to take them.
give_keys() {
  xdotool mousemove --window "$WID" 400 300
  # Kept: the window takes the keys a moment after it shows, and under Wine
  # nothing outside the game tells when (X's focus follows the pointer; the
  # Wine process's sleeps and processor time are the same with the keys
  # and without).
  sleep 0.5
}

# start_windows_game NAME [FOLDER [FROM]]: the game launched
# (launch_windows_game); once its window shows the title (the runner's
# title.png, or TITLE_PICTURE in the test's folder) and the game takes keys
# (give_keys): GAME_PID and WID.
start_windows_game() {
  launch_windows_game "$@"
  same_picture title "$WORK/${TITLE_PICTURE:-title.png}" 30
  give_keys
}

# install_game: the test's Wine session (start_wine_session) with the
# installer run silently (/S) to its end, with status 0: SETUP, the
# installer; VERSION, its version; UNINSTALL_KEY, the installed apps'
# entry; INSTALLED, the Unix path of the folder it installs into, and
# INSTALLED_WINDOWS, the same as Windows names it.
install_game() {
  need_wine
  SETUP=$(windows_setup)
  [ -n "$SETUP" ] || skip_unless_ready "no installer in $WINDOWS_BUILD (dists/windows/build.sh makes it)"
  VERSION=$(basename "$SETUP" | sed 's/^quintarel-\(.*\)-setup\.exe$/\1/')
  UNINSTALL_KEY='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Quintarel'
  start_wine_session
  run_windows "$SETUP" /S
  wine_wait
  [ "$EXIT_STATUS" = 0 ] || fail "the installer ended with $EXIT_STATUS"
  INSTALLED=$(windows_folder LOCALAPPDATA)/Programs/Quintarel
  [ -d "$INSTALLED" ] || fail "nothing installed in $INSTALLED"
  INSTALLED_WINDOWS=$(winepath -w "$INSTALLED" 2>/dev/null | tr -d '\r')
}

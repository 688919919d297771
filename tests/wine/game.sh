# Helpers for the Windows game's own tests under Wine, sourced after
# tests/wine/lib.sh (the prefix, Xvfb, running Windows programs): the game's
# folder as the player unpacks it, the game started from any folder and
# waited for, and the checks the X11 tests make (tests/xvfb/checks.sh, which
# lib.sh sources) against the Linux runner's pictures.
: "${QUINTAREL_HEADLESS:?QUINTAREL_HEADLESS must name the Linux runner}" "${QUINTAREL_SOURCE_DIR:?}"

# The runner reads its pictures from the test's folder.
cp -r "$QUINTAREL_SOURCE_DIR/img" "$WORK/img"

# game_folder FOLDER: the game's folder (quintarel.exe with img and fonts
# beside it) copied to FOLDER, which may have any name.
game_folder() {
  if declare -F copy_game >/dev/null; then
    copy_game "$1"
  else
    [ -f "$WINDOWS_BUILD/quintarel.exe" ] || skip_unless_ready "no quintarel.exe in $WINDOWS_BUILD"
    ls "$WINDOWS_BUILD"/fonts/*.otf >/dev/null 2>&1 || skip_unless_ready "no fonts in $WINDOWS_BUILD/fonts"
    mkdir -p "$1/fonts"
    cp "$WINDOWS_BUILD/quintarel.exe" "$1/"
    cp -r "$QUINTAREL_SOURCE_DIR/img" "$1/img"
    cp "$WINDOWS_BUILD"/fonts/*.otf "$1/fonts/"
  fi
}

# snap NAME: window WID's picture as $WORK/NAME.png; differing A B: the
# number of pixels in which two of them differ.
snap() { import -silent -window "$WID" "$WORK/$1.png"; }
differing() { compare -metric AE "$WORK/$1.png" "$WORK/$2.png" null: 2>&1 || true; }

# A game's folder, made once for the test.
GAME_DIR=$WORK/Quintarel
game_folder "$GAME_DIR"

# wait_until_showing PICTURE SECONDS: until window WID shows PICTURE, pixel
# for pixel (Wine's first start in a prefix is slow).
wait_until_showing() { poll "$2" "the window to show $1" window_showing "$1"; }
window_showing() {
  if import -silent -window "$WID" "$WORK/shown.png" 2>/dev/null; then
    SEEN="$(compare -metric AE "$WORK/shown.png" "$1" null: 2>&1 || true) pixels differ"
    [ "$SEEN" = "0 pixels differ" ] && return 0
  fi
  is_running "$GAME_PID" || fail "the game ended"
  return 1
}

# start_windows_game NAME [FOLDER [FROM]]: FOLDER's quintarel.exe (the
# test's game unless given) started in the folder FROM (the test's own
# unless given), stderr in NAME.err. Once its window shows the title and
# the game takes keys: GAME_PID and WID, the pointer over the window (X then
# gives the window the keys).
start_windows_game() {
  local name=$1 folder=${2:-$GAME_DIR} from=${3:-$WORK}
  [ -f "$WORK/title.png" ] || (cd "$WORK" && runner_title_pictures)
  (cd "$from" && exec wine "$folder/quintarel.exe") >"$WORK/$name.out" 2>"$WORK/$name.err" &
  GAME_PID=$!
  STARTED+=("$GAME_PID")
  WID=$(wait_for_window "$GAME_PID")
  [ -z "${MISSING_BOX:-}" ] || WID=$(past_missing_box "$WID")
  xdotool mousemove --window "$WID" 400 300
  wait_until_showing "$WORK/${TITLE_PICTURE:-title.png}" 30
  sleep 0.5   # the window takes the keys a moment after it shows
}

# past_missing_box BOX: the box that says what is missing (window BOX, shown
# before the game's window) closed with Return; prints the id of the game's
# window that follows it (800 x 600, another than BOX). Then no box is left.
past_missing_box() {
  grep -q '^kit: the folder.* missing from ' "$WORK/game.err" || fail "no line on stderr says what is missing"
  xdotool mousemove --window "$1" 10 10 click 1 sleep 0.3 key Return
  BOX=$1
  poll 30 "the game's window after the box" game_window_after_box
  echo "$SHOWN_WINDOW"
}
game_window_after_box() {
  local id
  is_running "$GAME_PID" || fail "the game ended after its box"
  for id in $(xdotool search --onlyvisible --name '^Quintarel$' 2>/dev/null || true); do
    [ "$id" != "$BOX" ] || { SEEN="the box still shows"; return 1; }
    SEEN="a window of $(xwininfo -id "$id" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }')"
    [ "${SEEN#a window of }" = 800x600 ] && SHOWN_WINDOW=$id && return 0
  done
  return 1
}

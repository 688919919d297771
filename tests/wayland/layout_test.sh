# Under Wayland too, Z and X are the keys that type z and x in the layout
# the compositor gives: weston takes the X server's keyboard layout, so a
# German one (QWERTZ) set before the game starts and a French one (AZERTY)
# set while it runs each put Z where the key labelled Z is, and the keys on
# a US keyboard's Z place (labelled Y, then W) do nothing.
source "$WAYLAND_HELPERS"
: "${QUINTAREL_HEADLESS:?}" "${QUINTAREL_SOURCE_DIR:?}"
command -v setxkbmap > /dev/null || { [ "${CI:-}" = true ] && fail "setxkbmap is not installed"; echo "skip: no setxkbmap (package x11-xkb-utils)"; exit 77; }
cp -r "$QUINTAREL_SOURCE_DIR/img" "$WORK/img"
runner_title_pictures

# stays NAME WHAT: the drawing area still shows the runner's NAME.png a moment later.
stays() {
  sleep 0.4
  snap "still-$1"
  [ "$(compare -metric AE "$WORK/still-$1.png" "$1.png" null: 2>&1 || true)" = 0 ] ||
    fail "$2: the window no longer shows $1"
}

# walk WHAT NOT_Z: the cursor on the how-to row, NOT_Z does nothing, z opens
# the how-to page, x leaves it.
walk() {
  same_area_picture title
  press Down
  same_area_picture down
  press "$2"
  stays down "$1: $2"
  press z
  same_area_picture howto
  press x
  same_area_picture down
  press Up
  echo "ok: $1: z opens the how-to page and x leaves it; $2: nothing"
}

start_weston
setxkbmap -layout de || fail "setxkbmap cannot set de"
start_playing_game
walk German y
setxkbmap -layout fr || fail "setxkbmap cannot set fr"
walk "then French" w
press Escape
expect_exit "$GAME_PID" 5 0 "Escape"

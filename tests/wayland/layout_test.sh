# Under Wayland too, Z and X are the keys that type z and x in the layout
# the compositor gives: weston takes the X server's keyboard layout, so a
# German one (QWERTZ) set before the game starts and a French one (AZERTY)
# set while it runs each put Z where the key labelled Z is, and the keys on
# a US keyboard's Z place (labelled Y, then W) do nothing.
source "$(dirname "$0")/../harness/wayland.sh"
: "${QUINTAREL_HEADLESS:?}" "${QUINTAREL_SOURCE_DIR:?}"
need setxkbmap
cp -r "$QUINTAREL_SOURCE_DIR/img" "$WORK/img"
runner_title_pictures

# The harness's walk, with the drawing area's pictures on weston's output.
SHOWS=same_area_picture

start_weston
setxkbmap -layout de || fail "setxkbmap cannot set de"
start_playing_game
walk German z x y -
setxkbmap -layout fr || fail "setxkbmap cannot set fr"
walk "then French" z x w -
press Escape
expect_exit "$GAME_PID" 5 0 "Escape"

# Z and X are the keys that type z and x in the keyboard's layout, whatever
# their places: on the title, with the cursor on the how-to row, the key that
# types z opens the how-to page and the one that types x closes it, while the
# keys on a US keyboard's Z and X places, which type other letters there, do
# nothing. Under a layout without Latin letters a US keyboard's places
# serve. The layout is also changed while the game runs, once with Z held
# across the change: let go, it is up again, and the next press is one.
source "$XVFB_HELPERS"
: "${QUINTAREL_HEADLESS:?}" "${QUINTAREL_SOURCE_DIR:?}"
command -v setxkbmap > /dev/null || { [ "${CI:-}" = true ] && fail "setxkbmap is not installed"; echo "skip: no setxkbmap (package x11-xkb-utils)"; exit 77; }
cp -r "$QUINTAREL_SOURCE_DIR/img" "$WORK/img"
runner_title_pictures
start_xvfb   # with -noreset: the layout set stays for the next client

# layout LAYOUT [VARIANT]: the keyboard's layout from now on. The game hears
# of it before any key sent later: X keeps the order of its events.
layout() {
  setxkbmap -layout "$1" ${2:+-variant "$2"} || fail "setxkbmap cannot set $*"
}

# stays NAME: the window still shows the runner's NAME.png a moment later.
stays() {
  sleep 0.4
  import -silent -window "$WID" "window-still-$1.png"
  local differing
  differing=$(compare -metric AE "window-still-$1.png" "$1.png" null: 2>&1 || true)
  [ "$differing" = 0 ] || fail "$2: the window no longer shows $1 ($differing pixels differ)"
}

# walk WHAT Z X NOT_Z NOT_X: on the title, the cursor moved to the how-to
# row; the keys NOT_Z and NOT_X (xdotool's names or X key codes; - for none)
# do nothing, Z opens the how-to page, X leaves it.
walk() {
  local what=$1 z=$2 x=$3 not_z=$4 not_x=$5
  same_picture title
  press Down
  same_picture down
  if [ "$not_z" != - ]; then
    press "$not_z"
    stays down "$what: $not_z"
  fi
  press "$z"
  same_picture howto
  if [ "$not_x" != - ]; then
    press "$not_x"
    stays howto "$what: $not_x"
  fi
  press "$x"
  same_picture down
  press Up
  local idle=""
  [ "$not_z" = - ] || idle+=" $not_z"
  [ "$not_x" = - ] || idle+=" $not_x"
  echo "ok: $what: $z opens the how-to page and $x leaves it${idle:+;$idle: nothing}"
}

# Each layout in a game started under it. NOT_Z and NOT_X are the keys on a
# US keyboard's Z and X places when they type another letter; 52 and 53 are
# the X key codes of those places (evdev's), for a layout without z or x.
#      layout   variant  z    x    not z      not x
while read -r name variant z x not_z not_x; do
  [ "$variant" != - ] || variant=""
  layout "$name" $variant
  start_focused_game "game-$name$variant"
  walk "$name${variant:+ $variant}" "$z" "$x" "$not_z" "$not_x"
  press Escape
  expect_exit "$GAME_PID" 5 0 "Escape under $name"
done << 'LAYOUTS'
us       -       z    x    -          -
de       -       z    x    y          -
fr       -       z    x    w          -
us       dvorak  z    x    semicolon  q
ru       -       52   53   -          -
LAYOUTS

# The layout changed while the game runs: from US to German and back.
layout us
start_focused_game game-changed
walk "US in a running game" z x - -
layout de
walk "then German" z x y -
layout us
walk "then US again" z x - -

# Z held across a change (down on its US place, up under the German layout,
# where that place types y): once up it no longer holds Z, and the key that
# types z now (Y's place, X key code 29) makes a new press.
Z_PLACE=52 Y_PLACE=29
press Down
same_picture down
xdotool keydown "$Z_PLACE"
same_picture howto
layout de
xdotool keyup "$Z_PLACE"
press x
same_picture down
press "$Y_PLACE"
same_picture howto
press x
same_picture down
echo "ok: Z held across a change of layout is up once let go"
press Escape
expect_exit "$GAME_PID" 5 0 "Escape after the changes"
layout us

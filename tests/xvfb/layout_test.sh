# Z and X are the keys that type z and x in the keyboard's layout, whatever
# their places: on the title, with the cursor on the how-to row, the key that
# types z opens the how-to page and the one that types x closes it, while the
# keys on a US keyboard's Z and X places, which type other letters there, do
# nothing. Under a layout without Latin letters a US keyboard's places
# serve. The layout is also changed while the game runs, once with Z held
# across the change (let go, it is up again, and the next press is one),
# and switched within a keymap of two, as desktops switch layouts.
source "$(dirname "$0")/../harness/x11.sh"
: "${QUINTAREL_HEADLESS:?}" "${QUINTAREL_SOURCE_DIR:?}" "${GROUP_KEY:?}"
need setxkbmap
cp -r "$QUINTAREL_SOURCE_DIR/img" "$WORK/img"
runner_title_pictures
start_xvfb   # with -noreset: the layout set stays for the next client

# The X key codes (evdev's) of the places of a US keyboard's Z, X and Y, and
# of the arrows.
Z_PLACE=52 X_PLACE=53 Y_PLACE=29 UP=111 DOWN=116

# layout LAYOUT [VARIANT]: the keyboard's layout from now on. The game hears
# of it before any key sent later: X keeps the order of its events.
layout() {
  setxkbmap -layout "$1" ${2:+-variant "$2"} || fail "setxkbmap cannot set $*"
}

# Each layout in a game started under it. NOT_Z and NOT_X are the keys on a
# US keyboard's Z and X places when they type another letter; a layout
# without z or x gets those places by their key codes.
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
# types z now (Y's place) makes a new press.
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

# Two layouts in one keymap, switched as desktops switch them (the XKB
# group): the keys follow each switch. Keys go by key code through
# group_key, in the group in force (xdotool would lock the group where it
# finds a key's letter).
in_group() {
  local key=$2
  case $key in
    Down) key=$DOWN ;;
    Up) key=$UP ;;
  esac
  "$GROUP_KEY" "$1" "$key" || fail "group_key failed"
}
in_us() { in_group 0 "$1"; }
in_german() { in_group 1 "$1"; }
layout us,de
start_focused_game game-groups
PRESS=in_us walk "US of US and German" "$Z_PLACE" "$X_PLACE" "$Y_PLACE" -
"$GROUP_KEY" 1 || fail "cannot switch to the German layout"
PRESS=in_german walk "then German" "$Y_PLACE" "$X_PLACE" "$Z_PLACE" -
"$GROUP_KEY" 0 || fail "cannot switch back to the US layout"
PRESS=in_us walk "then US again" "$Z_PLACE" "$X_PLACE" "$Y_PLACE" -
press Escape
expect_exit "$GAME_PID" 5 0 "Escape after the switches"
layout us

# While the focus is away for two seconds the picture does not change, and
# when it comes back play goes on from the same state: the ship is where it
# was left, at the right edge, which nothing else on the field can reach.
source "$(dirname "$0")/../harness/x11.sh"
: "${QUINTAREL_SOURCE_DIR:?}"
cp -r "$QUINTAREL_SOURCE_DIR/img" "$WORK/img"
start_xvfb
start_focused_game


# The ship's own pixels (fully opaque in its picture) where it stands at the
# right edge, everything else black.
convert "$WORK/img/spaceship.png" -alpha extract -threshold 99.9% "$WORK/ship-mask.png"
ship_of() {
  convert "$WORK/$1.png" -crop 50x50+750+550 +repage "$WORK/ship-mask.png" -compose multiply -composite \
    "$WORK/ship-$1.png"
}

press Return
xdotool keydown Right
sleep 2                                   # 75 passes bring it from the middle to the edge
xdotool keyup Right
wait_until 5 "the picture to change in play" moves playing

xdotool windowfocus --sync "$(root_window)"
wait_until_still "$GAME_PID"
snap away-1
sleep 2
snap away-2
changed=$(differing away-1 away-2)
[ "$changed" = 0 ] || fail "the picture changed in $changed pixels while the focus was away"
echo "ok: the picture stood still for 2 s without the focus"

xdotool windowfocus --sync "$WID"
wait_for_focus "$WID"
wait_until_running "$GAME_PID"
snap back
[ "$(differing away-2 back)" != 0 ] || fail "play does not go on when the focus comes back"
ship_of away-2
ship_of back
moved=$(compare -metric AE "$WORK/ship-away-2.png" "$WORK/ship-back.png" null: 2>&1 || true)
[ "$moved" = 0 ] || fail "the ship is not where it was left ($moved of its pixels differ)"
echo "ok: play went on from the same state"

press Escape
expect_exit "$GAME_PID" 5 0 "Escape"

# At a display scaling above 100 % (HKCU\Control Panel\Desktop LogPixels),
# the window is 800 x 600 in the display's units and the game draws its
# frames at the density above the scale (the program's manifest declares it
# aware of each monitor's scale, so Windows stretches nothing): at 200 %
# (192 dpi) the 1600 x 1200 drawing area shows the runner's frames at
# density 2 pixel for pixel; at 150 % (144 dpi) the same frames reduced
# smoothly to its 1200 x 900 pixels, within the X11 tests' tolerance of the
# frame scaled bilinearly (an enlarged frame of density 1 stands further off).
source "$(dirname "$0")/../harness/wine.sh"
need_windows_game
start_wine_session 1920x1440
"$QUINTAREL_HEADLESS" --scale 2 --shot 1:title-2x.png --shot 2:down-2x.png - >/dev/null 2>runner.err <<'KEYS' ||
1
1 DOWN
KEYS
  fail "the runner failed: $(cat runner.err)"

# exact_picture NAME AREA SECONDS: within SECONDS the drawing area shows the
# runner's NAME.png pixel for pixel. reduced_picture NAME AREA SECONDS: the
# same reduced to AREA, within the X11 tests' tolerance (x11.sh's
# scaled_picture, with a longer wait). The first picture is waited for
# longer: the pictures of density 2 take a while to load under Wine.
exact_picture() { same_picture "$1" "$1.png" "$3"; }
reduced_picture() {
  SCALE_MASK=()
  scaled_expected "$1" "$2"
  wait_until "$3" "the drawing area of $2 to show $1 reduced, with black bars" \
    shows_scaled capture_window "window-$1-$2.png" "expected-$1-$2.png" "$2"
}

# LOGPIXELS|AREA|CHECK: CHECK NAME, with the drawing area AREA.
while IFS='|' read -r dpi area check; do
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1 ||
    fail "cannot set LogPixels"
  wineserver -w   # the registry written before the game reads it
  launch_windows_game "game-$dpi"
  wait_for_size "$area"
  "$check" title-2x "$area" 30
  give_keys
  press Down
  "$check" down-2x "$area" 5
  press Escape
  expect_exit "$GAME_PID" 10 0 "Escape"
  echo "ok: at $dpi dpi the drawing area is $area, showing the frames of density 2 ($check)"
done <<'CASES'
192|1600x1200|exact_picture
144|1200x900|reduced_picture
CASES

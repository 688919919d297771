# At a display scaling of 200 % (192 dots per inch, HKCU\Control Panel\Desktop
# LogPixels), the window is 800 x 600 in the display's units: its drawing
# area is 1600 x 1200 pixels and shows the runner's frame scaled to them,
# sharp (the program's manifest declares it aware of each monitor's scale),
# not stretched by Windows as a bitmap.
source "$(dirname "$0")/../harness/wine.sh"
need_windows_game
start_wine_session 1920x1440
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 192 /f >/dev/null 2>&1 ||
  fail "cannot set LogPixels"
wineserver -w   # the registry written before the game reads it

launch_windows_game game
wait_for_size 1600x1200
scaled_picture title 1600x1200
give_keys
press Down
scaled_picture down 1600x1200
press Escape
expect_exit "$GAME_PID" 10 0 "Escape"
echo "ok: at 192 dpi the drawing area is 1600 x 1200, showing the frame scaled"

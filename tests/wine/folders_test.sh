# The Windows game finds the img and fonts folders beside its .exe wherever
# it is started from, in folders of any name: started from another folder,
# and from folders whose names have spaces and letters outside ASCII (which
# no ANSI code page holds all of). Each shows the Linux runner's title.
source "$(dirname "$0")/../harness/wine.sh"
need_windows_game
start_wine_session
export LC_ALL=C.UTF-8   # Unix file names are UTF-8 to Wine

mkdir -p "$WORK/elsewhere"
for folder in "$GAME_DIR" "$WORK/Quintarel Jürgen 1.0" "$WORK/Downloads/クインタレル Ærø 1.0"; do
  [ -d "$folder" ] || game_folder "$folder"
  start_windows_game game "$folder" "$WORK/elsewhere"
  press Escape
  expect_exit "$GAME_PID" 10 0 "Escape"
  echo "ok: started from another folder, in $(basename "$folder")"
done

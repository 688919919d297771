# The X errors that a window manager going or coming brings, each made to
# happen on the request that SDL makes at that moment: focus asked for a
# window that is not viewable, stacking against a window that is no
# sibling, and each request that names a window gone (a window manager's,
# once it has gone). The game lets each pass: it goes on, its keys work, and
# Escape ends it with 0.
source "$(dirname "$0")/../harness/x11.sh"
with_title_pictures

# How the game is made to make the requests: the window minimised and
# brought back (it asks for the focus and to be raised), or full screen and
# back (it asks the window manager, reads its state, follows its place and
# hides the pointer).
restored() {
  xdotool windowminimize --sync "$WID"
  xdotool windowactivate "$WID"
}
# A state read refused leaves SDL unsure of it for one F11, which a player
# would press again.
full_screen() {
  f11_to 1024x768
  f11_to 800x600
}
f11_to() {
  local tries
  for tries in 1 2 3; do
    press F11
    wait_until 5 - has_size "$1" && return
    is_running "$GAME_PID" || fail "$kind: the game ended ($(cat "$WORK/$kind.err"))"
  done
  fail "$kind: F11 did not bring the window to $1 (it is $(window_size))"
}

# kind | how | the errors "CODE REQUEST" that reach the game (BadMatch 8,
# BadWindow 3; X_SetInputFocus 42, X_ConfigureWindow 12, X_GetProperty 20,
# X_ChangeProperty 18, X_GetWindowAttributes 3, X_ChangeWindowAttributes 2,
# X_TranslateCoords 40, X_SendEvent 25)
cases='
focus-unviewable       restored     8 42
stack-unmatched        restored     8 12
focus-gone             restored     3 42
raise-gone             restored     3 12
attributes-gone        restored     3 3
read-property-gone     full_screen  3 20
write-property-gone    full_screen  3 18
change-attributes-gone full_screen  3 2
translate-gone         full_screen  3 40
send-gone              full_screen  3 25
'
start_xvfb
start_window_manager
while read -r kind how errors; do
  [ -n "$kind" ] || continue
  touch "$WORK/armed-$kind.not-yet"
  start_refusing_game "$kind" SHIM_REFUSE="$kind" SHIM_ARM="$WORK/armed-$kind"
  WID=$(wait_for_window "$GAME_PID")
  wait_for_focus "$WID"
  wait_until_running "$GAME_PID"
  same_picture title
  mv "$WORK/armed-$kind.not-yet" "$WORK/armed-$kind"
  "$how"
  log=$WORK/$kind.shim
  wait_until 10 "the request to be refused" grep -qx "refusing $kind" "$log"
  IFS=, read -ra expected <<<"$errors"
  for error in "${expected[@]}"; do
    wait_until 5 "error $error to reach the game ($(tr '\n' ' ' <"$log"))" grep -qx "error $error" "$log"
  done
  is_running "$GAME_PID" || fail "$kind: the game ended ($(cat "$WORK/$kind.err"))"
  # It goes on: with the focus, Down moves the title's cursor.
  xdotool windowactivate --sync "$WID" 2>/dev/null || xdotool windowfocus --sync "$WID"
  wait_for_focus "$WID"
  wait_until_running "$GAME_PID"
  for tries in 1 2 3; do   # a press before SDL heard of the focus is dropped
    press Down
    wait_until 5 - shows_picture down down.png && break
  done
  same_picture down
  press Escape
  expect_exit "$GAME_PID" 10 0 "$kind, then Escape"
  echo "ok: $kind: $(grep -c '^error' "$log") error(s) let pass; the game went on and ended with 0"
done <<<"$cases"

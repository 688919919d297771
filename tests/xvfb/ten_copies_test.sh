# Ten copies started at once: exactly one stays, with one window; the nine
# others end at once with 0 and say nothing.
source "$(dirname "$0")/../harness/x11.sh"
start_xvfb

copies=()
for i in 0 1 2 3 4 5 6 7 8 9; do
  start_game "copy$i"
  copies+=("$GAME_PID")
done

running() {
  local pid n=0
  for pid in "${copies[@]}"; do is_running "$pid" && n=$((n + 1)); done
  echo "$n"
}
one_left() {
  SEEN="$(running) copies running"
  [ "${SEEN%% *}" -le 1 ]
}
wait_until 30 "all copies but one to end" one_left
[ "$(running)" = 1 ] || fail "no copy stayed"

stayed=""
for i in "${!copies[@]}"; do
  pid=${copies[$i]}
  if is_running "$pid"; then
    stayed=$pid
    continue
  fi
  expect_exit "$pid" 1 0 "copy $i"
  [ ! -s "$WORK/copy$i.err" ] || fail "copy $i wrote: $(cat "$WORK/copy$i.err")"
done
WID=$(wait_for_window "$stayed")
wait_for_focus "$WID"
wait_until_running "$stayed"
# The others have ended: no window of theirs can come up any more.
[ "$(game_windows)" = "$WID" ] || fail "windows now: $(game_windows | tr '\n' ' ')"
press Escape
expect_exit "$stayed" 5 0 "the copy that stayed"
echo "ok: of ten copies started at once one stayed, nine ended with 0"

# Ten copies started at once: exactly one stays, with one window; the nine
# others end at once with 0 and say nothing.
source "$XVFB_HELPERS"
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
for ((i = 0; i < 300; i++)); do
  [ "$(running)" -le 1 ] && break
  sleep 0.1
done
[ "$(running)" = 1 ] || fail "$(running) copies still run after 30 s"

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
sleep 0.5
[ "$(game_windows)" = "$WID" ] || fail "windows now: $(game_windows | tr '\n' ' ')"
wait_for_focus "$WID"
wait_until_running "$stayed"
press Escape
expect_exit "$stayed" 5 0 "the copy that stayed"
echo "ok: of ten copies started at once one stayed, nine ended with 0"

# The Windows game standing on its title under Wine sleeps between its
# passes: a sleep that returned at once would keep a whole core busy. Judged
# by what the scheduler says of the game's own threads: the share of the
# time that they ran or waited to run (a spinning game wants the processor
# all the time however busy the machine, a paced one a small part of it).
source "$(dirname "$0")/../harness/wine.sh"
need_windows_game
start_wine_session
start_windows_game game

# ran_and_waited PID: the time the process's threads ran, and the time
# they ran or waited to run, in ns.
ran_and_waited() {
  cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ ran += $1; wanted += $1 + $2 } END { printf "%.0f %.0f\n", ran, wanted }'
}

# The Linux process that Wine runs quintarel.exe in.
windows_game_pid() {
  local pid
  for pid in $(pgrep -u "$(id -u)" -f 'quintarel\.exe'); do
    tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null | grep -q "$GAME_DIR/quintarel.exe" && { echo "$pid"; return; }
  done
}
pid=$(windows_game_pid)
[ -n "$pid" ] || fail "no process runs quintarel.exe"

start=$(date +%s%N)
read -r ran wanted < <(ran_and_waited "$pid")
sleep 3   # the game standing on its title, watched
read -r ran_now wanted_now < <(ran_and_waited "$pid")
elapsed=$(($(date +%s%N) - start))
ran=$((ran_now - ran)) wanted=$((wanted_now - wanted))
percent=$((wanted * 100 / elapsed))
echo "cpu: on the title, the game ran $((ran / 1000000)) ms and wanted the processor $percent% of $((elapsed / 1000000)) ms"
[ "$percent" -lt 50 ] || fail "the game wanted the processor $percent% of the time on its title: its sleep does not sleep"
press Escape
expect_exit "$GAME_PID" 10 0 "Escape"

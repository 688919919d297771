# The installer and the uninstaller mind a running game: while the installed
# game runs, a silent install over it and a silent uninstall end with a
# status other than 0 and change nothing (no file, the shortcut and the
# installed apps' entry as they were); run by a player, each asks to close
# the game first: Cancel ends it, changing nothing, and Retry, once the game
# is closed, goes on. The shortcut carries a description.
source "$(dirname "$0")/../harness/wine.sh"
: "${WM_CLOSE:?WM_CLOSE must name the wm_close helper}"
install_game
shortcut=$(windows_folder APPDATA)/Microsoft/Windows/Start\ Menu/Programs/Quintarel.lnk
[ -f "$shortcut" ] || fail "no shortcut in the Start menu"
/usr/bin/python3 -c '
import sys
text = "Shoot the falling number that adds up with yours to 128"
data = open(sys.argv[1], "rb").read()
sys.exit(0 if text.encode("utf-16-le") in data or text.encode() in data else 1)' "$shortcut" ||
  fail "the shortcut has no description"
echo "ok: installed, the shortcut with its description"

# everything: the installed files with their contents, the shortcut, the entry.
everything() {
  (cd "$INSTALLED" 2>/dev/null && find . -type f -print0 | sort -z | xargs -0 md5sum)
  md5sum "$shortcut" 2>/dev/null | cut -d' ' -f1
  wine reg query "$UNINSTALL_KEY" 2>/dev/null | tr -d '\r' | sort
}

# copies_ended: the uninstaller's copy of itself (Un_A.exe, in the user's
# temporary folder), which it starts and does not wait for, has ended.
# (wineserver -w would wait for the running game as well.)
copies_ended() { ! pgrep -f 'Un_[A-Z]\.exe|Au_\.exe' >/dev/null; }
wait_for_copies() { wait_until 30 "the uninstaller's copy to end" copies_ended; }

start_windows game "$INSTALLED/quintarel.exe"
GAME_PID=$WINDOWS_PID
WID=$(wait_for_window "$GAME_PID")
before=$(everything)
[ -n "$before" ] || fail "nothing to compare"

run_windows "$SETUP" /S
[ "$EXIT_STATUS" != 0 ] || fail "a silent install over the running game ended with 0"
[ "$(everything)" = "$before" ] || fail "a silent install over the running game changed something"
echo "ok: a silent install over the running game: status $EXIT_STATUS, nothing changed"

# In place (_?=), the uninstaller waits for itself and gives its status.
run_windows "$INSTALLED/uninstall.exe" /S "_?=$INSTALLED_WINDOWS"
status=$EXIT_STATUS
[ "$status" != 0 ] || fail "a silent uninstall under the running game ended with 0"
run_windows "$INSTALLED/uninstall.exe" /S   # as the installed apps' entry runs it
wait_for_copies
[ "$(everything)" = "$before" ] || fail "a silent uninstall under the running game changed something"
echo "ok: a silent uninstall under the running game: status $status, nothing changed"

# asks NAME PROGRAM...: the program started by a player shows a box (titled
# NAME) asking to close the game; Cancel ends it with a status other than 0.
asks() {
  local name=$1
  shift
  start_windows asker "$@"
  local asker=$WINDOWS_PID box
  box=$(wait_for_window - "$name")
  is_running "$GAME_PID" || fail "the game ended"
  xdotool mousemove --window "$box" 10 10 click 1 sleep 0.3 key Escape
  wait_exit "$asker" 10
  [ "$EXIT_STATUS" != 0 ] || fail "$name, cancelled, ended with 0"
  wait_for_copies
  [ "$(everything)" = "$before" ] || fail "$name, cancelled, changed something"
  echo "ok: $name asks to close the game; Cancel changes nothing"
}
asks "Quintarel $VERSION Setup" "$SETUP"
asks "Quintarel $VERSION Uninstall" "$INSTALLED/uninstall.exe" "_?=$INSTALLED_WINDOWS"   # in place: it waits for itself

# installer_page: the installer's window shows a page (larger than its box;
# NSIS puts a space after the page's caption).
installer_page() {
  local id
  is_running "$WINDOWS_PID" || fail "the installer ended after Retry"
  for id in $(xdotool search --onlyvisible --name "^Quintarel $VERSION Setup *\$" 2>/dev/null || true); do
    SEEN="a window of $(xwininfo -id "$id" | awk '/Width:/ { print $2 }') pixels across"
    [ "${SEEN//[^0-9]/}" -ge 500 ] && PAGE=$id && return 0
  done
  return 1
}

# game_started: the installer's pages gone through (Install, then Finish
# with "Run Quintarel" ticked, as it comes) until the game's window shows:
# the pages' right-hand button clicked, where NSIS puts it, then the page
# watched until it moves on (or goes) before the next click.
game_started() {
  game_shown && return 0
  import -silent -window "$PAGE" "$WORK/page-before.png" 2>/dev/null || true
  xdotool mousemove --window "$PAGE" 420 338 click 1 2>/dev/null || true
  wait_until 10 - page_moved_on || true
  return 1
}
game_shown() {
  GAME_WID=$(game_windows | head -n1)
  [ -n "$GAME_WID" ]
}
page_moved_on() {
  game_shown && return 0
  import -silent -window "$PAGE" "$WORK/page-now.png" 2>/dev/null || return 0   # the last page gone
  [ "$(compare -metric AE "$WORK/page-before.png" "$WORK/page-now.png" null: 2>&1 || true)" != 0 ]
}

# Retry once the game has ended: the installer goes on to its first page.
start_windows asker "$SETUP"
box=$(wait_for_window - "Quintarel $VERSION Setup")
"$WM_CLOSE" "$WID" || fail "could not close the game's window"
expect_exit "$GAME_PID" 10 0 "its window closed"
xdotool mousemove --window "$box" 10 10 click 1 sleep 0.3 key Return
wait_until 10 "the installer's page after Retry" installer_page
echo "ok: Retry, once the game has ended, goes on to the installer's pages"
wait_until 60 "the game started from the installer's last page" game_started
pgrep -f 'Programs\\Quintarel\\quintarel.exe' >/dev/null || fail "the window is not the installed game's"
echo "ok: the last page's Run Quintarel starts the installed game"

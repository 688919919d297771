# The installer under Wine: run silently (/S) it installs the zip's files
# for the current user into %LOCALAPPDATA%\Programs\Quintarel, with a
# Start-menu shortcut that starts the game and an entry among the installed
# apps; its uninstaller, silent too, leaves no file, shortcut or entry behind.
source "$(dirname "$0")/../harness/wine.sh"
install_game

# The same files as the zip's folder, byte for byte, and the uninstaller.
(cd "$WINDOWS_GAME_DIR" && find . -type f | sort) >expected.txt
echo ./uninstall.exe >>expected.txt
sort -o expected.txt expected.txt
(cd "$INSTALLED" && find . -type f | sort) >installed.txt
diff expected.txt installed.txt >files.diff || fail "the installed files differ from the zip's: $(cat files.diff)"
while read -r file; do
  [ "$file" = ./uninstall.exe ] || cmp -s "$WINDOWS_GAME_DIR/$file" "$INSTALLED/$file" || fail "$file differs from the zip's"
done <installed.txt
echo "ok: $(wc -l <installed.txt) files installed in %LOCALAPPDATA%\\Programs\\Quintarel"

# reg_value NAME: the entry's value NAME, as reg shows it.
reg_value() {
  wine reg query "$UNINSTALL_KEY" /v "$1" 2>/dev/null | tr -d '\r' | awk -v name="$1" '$1 == name { $1 = ""; $2 = ""; sub(/^  */, ""); print }'
}
while IFS='|' read -r name expected; do
  value=$(reg_value "$name")
  [ "$value" = "$expected" ] || fail "the entry's $name is \"$value\", expected \"$expected\""
done <<TABLE
DisplayName|Quintarel
DisplayVersion|$VERSION
Publisher|The Quintarel developers
DisplayIcon|$INSTALLED_WINDOWS\\quintarel.exe,0
InstallLocation|$INSTALLED_WINDOWS
UninstallString|"$INSTALLED_WINDOWS\\uninstall.exe"
QuietUninstallString|"$INSTALLED_WINDOWS\\uninstall.exe" /S
TABLE
size=$(reg_value EstimatedSize)
size_kb=$(($(du -sk --apparent-size "$WINDOWS_GAME_DIR" | cut -f1)))
# A DWORD in kilobytes, as the files' size (reg prints it in hex).
[ $((size)) -ge $((size_kb / 2)) ] && [ $((size)) -le $((size_kb * 2)) ] ||
  fail "the entry's EstimatedSize is $size KB, the files take $size_kb KB"
echo "ok: the installed apps' entry names Quintarel $VERSION, its icon, size and uninstaller"

# The Start menu's shortcut starts the installed game.
shortcut=$(windows_folder APPDATA)/Microsoft/Windows/Start\ Menu/Programs/Quintarel.lnk
[ -f "$shortcut" ] || fail "no shortcut in the Start menu"
# (start opens the shortcut through the shell, which may not wait for it.)
start_windows game start /unix "$shortcut"
wait_for_window - >/dev/null
# The game runs from the installed folder.
pgrep -f 'Programs\\Quintarel\\quintarel.exe' >/dev/null || fail "the window is not the installed game's"
echo "ok: the Start menu's shortcut starts the installed game"
wineserver -k # the game has shown its window: enough
wineserver -w
wineserver -p0

run_windows "$INSTALLED/uninstall.exe" /S
wine_wait # the uninstaller runs as a copy of itself, which it starts and does not wait for
[ "$EXIT_STATUS" = 0 ] || fail "the uninstaller ended with $EXIT_STATUS"
[ ! -e "$INSTALLED" ] || fail "the uninstaller left $(cd "$INSTALLED" && find . | tr '\n' ' ')"
[ ! -e "$shortcut" ] || fail "the uninstaller left the shortcut"
! wine reg query "$UNINSTALL_KEY" >/dev/null 2>&1 || fail "the uninstaller left the installed apps' entry"
echo "ok: the uninstaller leaves no file, shortcut or entry behind"

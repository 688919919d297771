# The installer under Wine: run silently (/S) it installs the zip's files
# for the current user into %LOCALAPPDATA%\Programs\Quintarel, with a
# Start-menu shortcut that starts the game and an entry among the installed
# apps; its uninstaller, silent too, leaves no file, shortcut or entry behind.
source "$(dirname "$0")/../harness/wine.sh"
need_wine
setup=$(windows_setup)
[ -n "$setup" ] || skip_unless_ready "no installer in $WINDOWS_BUILD (tools/windows.sh makes it)"
version=$(basename "$setup" | sed 's/^quintarel-\(.*\)-setup\.exe$/\1/')
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Quintarel'
start_wine_session

run_windows "$setup" /S
wine_wait
[ "$EXIT_STATUS" = 0 ] || fail "the installer ended with $EXIT_STATUS"
installed=$(windows_folder LOCALAPPDATA)/Programs/Quintarel
[ -d "$installed" ] || fail "nothing installed in $installed"

# The same files as the zip's folder, byte for byte, and the uninstaller.
(cd "$WINDOWS_GAME_DIR" && find . -type f | sort) >expected.txt
echo ./uninstall.exe >>expected.txt
sort -o expected.txt expected.txt
(cd "$installed" && find . -type f | sort) >installed.txt
diff expected.txt installed.txt >files.diff || fail "the installed files differ from the zip's: $(cat files.diff)"
while read -r file; do
  [ "$file" = ./uninstall.exe ] || cmp -s "$WINDOWS_GAME_DIR/$file" "$installed/$file" || fail "$file differs from the zip's"
done <installed.txt
echo "ok: $(wc -l <installed.txt) files installed in %LOCALAPPDATA%\\Programs\\Quintarel"

# reg_value NAME: the entry's value NAME, as reg shows it.
reg_value() {
  wine reg query "$key" /v "$1" 2>/dev/null | tr -d '\r' | awk -v name="$1" '$1 == name { $1 = ""; $2 = ""; sub(/^  */, ""); print }'
}
dir_windows=$(winepath -w "$installed" 2>/dev/null | tr -d '\r')
while IFS='|' read -r name expected; do
  value=$(reg_value "$name")
  [ "$value" = "$expected" ] || fail "the entry's $name is \"$value\", expected \"$expected\""
done <<TABLE
DisplayName|Quintarel
DisplayVersion|$version
Publisher|The Quintarel developers
DisplayIcon|$dir_windows\\quintarel.exe,0
InstallLocation|$dir_windows
UninstallString|"$dir_windows\\uninstall.exe"
QuietUninstallString|"$dir_windows\\uninstall.exe" /S
TABLE
size=$(reg_value EstimatedSize)
size_kb=$(($(du -sk --apparent-size "$WINDOWS_GAME_DIR" | cut -f1)))
# A DWORD in kilobytes, as the files' size (reg prints it in hex).
[ $((size)) -ge $((size_kb / 2)) ] && [ $((size)) -le $((size_kb * 2)) ] ||
  fail "the entry's EstimatedSize is $size KB, the files take $size_kb KB"
echo "ok: the installed apps' entry names Quintarel $version, its icon, size and uninstaller"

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

run_windows "$installed/uninstall.exe" /S
wine_wait # the uninstaller runs as a copy of itself, which it starts and does not wait for
[ "$EXIT_STATUS" = 0 ] || fail "the uninstaller ended with $EXIT_STATUS"
[ ! -e "$installed" ] || fail "the uninstaller left $(cd "$installed" && find . | tr '\n' ' ')"
[ ! -e "$shortcut" ] || fail "the uninstaller left the shortcut"
! wine reg query "$key" >/dev/null 2>&1 || fail "the uninstaller left the installed apps' entry"
echo "ok: the uninstaller leaves no file, shortcut or entry behind"

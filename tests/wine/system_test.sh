# The kit's Windows system side on Windows itself: the clock and its sleep
# to absolute deadlines, files by wide names and what is refused, a changed
# file told by its identity, a folder's listing, and the one-copy lock
# between two processes (tests/windows/system_test.cpp, in a scratch folder).
source "$(dirname "$0")/../harness/wine.sh"
need_wine
program=$WINDOWS_BUILD/quintarel-system-test.exe
[ -f "$program" ] || skip_unless_ready "no $program (the Windows build makes it with the game)"
new_prefix
export LC_ALL=C.UTF-8   # Unix file names are UTF-8 to Wine
mkdir "$WORK/scratch"
status=0
(cd "$WORK/scratch" && exec wine "$program") >"$WORK/system.out" 2>"$WORK/system.err" || status=$?
cat "$WORK/system.out"
[ "$status" = 0 ] || fail "$status of the system's checks failed"

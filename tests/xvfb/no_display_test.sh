# With no display the game says why in one line and fails with status 1.
source "$(dirname "$0")/../harness/x11.sh"
unset WAYLAND_DISPLAY

for display in unset :999; do
  if [ "$display" = unset ]; then unset DISPLAY; else export DISPLAY=$display; fi
  status=0
  timeout 20 "$QUINTAREL" 2>"$WORK/nodisplay.err" || status=$?
  [ "$status" = 1 ] || fail "DISPLAY $display: exit status $status, expected 1"
  lines=$(wc -l <"$WORK/nodisplay.err")
  [ "$lines" = 1 ] || fail "DISPLAY $display: $lines lines on stderr, expected 1"
  grep -q '^kit: cannot start: no display could be opened' "$WORK/nodisplay.err" ||
    fail "DISPLAY $display: said '$(cat "$WORK/nodisplay.err")'"
  echo "ok: DISPLAY $display: $(cat "$WORK/nodisplay.err")"
done

# The single-copy lock without a usable runtime folder: with XDG_RUNTIME_DIR
# unset, missing or read-only it falls back to /tmp/Quintarel-UID.lock and
# still keeps a second copy out. A lock file that another user owns is not
# trusted: in the runtime folder it is passed over for the one in /tmp; in
# /tmp the game does not start, and says why.
source "$(dirname "$0")/../harness/x11.sh"
fallback=/tmp/Quintarel-$(id -u).lock
if [ -e "$fallback" ] && ! flock -n "$fallback" true; then
  echo "skip: a copy of the game holds $fallback"
  exit 77
fi
remove_fallback() { rm -f "$fallback"; }   # only ever ours: it was free when the test began
trap 'remove_fallback; cleanup' EXIT
start_xvfb

# one_copy_stays SETUP...: two copies started one after the other with the
# same environment; the first holds the lock in /tmp, the second ends with 0.
one_copy_stays() {
  remove_fallback
  start_focused_game first
  local first=$GAME_PID
  [ -f "$fallback" ] || fail "$case: no lock file $fallback"
  ! flock -n "$fallback" true || fail "$case: $fallback is not held"
  start_game second
  expect_exit "$GAME_PID" 5 0 "$case: second copy"
  [ ! -s "$WORK/second.err" ] || fail "$case: the second copy wrote: $(cat "$WORK/second.err")"
  is_running "$first" || fail "$case: the first copy ended"
  press Escape
  expect_exit "$first" 5 0 "$case: first copy"
  echo "ok: $case: the lock fell back to $fallback and kept a second copy out"
}

run_dir=$XDG_RUNTIME_DIR

case="XDG_RUNTIME_DIR unset"
unset XDG_RUNTIME_DIR
one_copy_stays

case="XDG_RUNTIME_DIR missing"
export XDG_RUNTIME_DIR=$WORK/gone
one_copy_stays

case="XDG_RUNTIME_DIR read-only"
mkdir -m 700 "$WORK/read-only"
export XDG_RUNTIME_DIR=$WORK/read-only
if [ "$(id -u)" != 0 ]; then
  chmod 500 "$WORK/read-only"
  one_copy_stays
elif unshare -m true 2>/dev/null; then
  # root writes through mode bits: a read-only mount instead, in each copy's
  # own mount namespace.
  QUINTAREL_REAL=$QUINTAREL
  QUINTAREL=$WORK/read-only-game
  cat >"$QUINTAREL" <<SCRIPT
#!/bin/sh
exec unshare -m sh -c 'mount -t tmpfs -o ro none "\$XDG_RUNTIME_DIR" && exec "\$0"' "$QUINTAREL_REAL"
SCRIPT
  chmod +x "$QUINTAREL"
  one_copy_stays
  QUINTAREL=$QUINTAREL_REAL
else
  echo "skip: $case: root, and no mount namespace to make the folder read-only"
fi

if [ "$(id -u)" = 0 ]; then
  other=65534                             # nobody
  case="a lock file of another user in the runtime folder"
  export XDG_RUNTIME_DIR=$run_dir
  touch "$run_dir/Quintarel.lock"
  chown "$other" "$run_dir/Quintarel.lock"
  one_copy_stays

  case="a lock file of another user in /tmp"
  unset XDG_RUNTIME_DIR
  remove_fallback
  touch "$fallback"
  chown "$other" "$fallback"
  start_game planted
  expect_exit "$GAME_PID" 10 1 "$case"
  [ "$(cat "$WORK/planted.err")" = "kit: cannot start: the lock file $fallback belongs to another user" ] ||
    fail "$case: said '$(cat "$WORK/planted.err")'"
  [ -z "$(game_windows)" ] || fail "$case: a window was shown"
  echo "ok: $case is not trusted: the game did not start and said so"
else
  echo "skip: lock files of another user need root to be made"
fi

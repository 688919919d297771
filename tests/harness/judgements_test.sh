# The harness's own verdicts, judged: records made up here, each of which
# the verdict must pass or must fail, so that a verdict that lost one of its
# bounds shows here and not as a faulty game let through. No display: the
# verdicts only read records.
source "$(dirname "$0")/x11.sh"

# pace_record DEADLINES STEP FRAMES [EVERY MISSED [REPEAT [LATE]]]: the
# display shim's lines over DEADLINES passes, their deadlines STEP ns apart,
# FRAMES frames sent for every 60 of them spread evenly; after every
# EVERY-th, MISSED deadlines missed; each sleep logged REPEAT times (begun
# again after a signal); LATE more passes after each, a frame with no sleep.
pace_record() {
  awk -v n="$1" -v step="$2" -v f="$3" -v every="${4:-0}" -v missed="${5:-0}" -v repeat="${6:-1}" \
    -v late="${7:-0}" 'BEGIN {
    deadline = 1000000000000
    for (i = 0; i < n; i++) {
      deadline += step
      if (every && i % every == every - 1) deadline += missed * step
      for (r = 0; r < repeat; r++) printf "sleep %.0f\n", deadline
      for (k = int(i * f / 60); k < int((i + 1) * f / 60); k++) print "frame surface"
      for (k = 0; k < late; k++) print "frame surface"
    }
  }'
}
# close_deadline RECORD...: pace_record's lines with one deadline half a
# step before the 11th.
close_deadline() { pace_record "$@" | awk '/^sleep/ && ++sleeps == 11 { printf "sleep %.0f\n", $2 - 8333333 } 1'; }

# judged WANT WHAT VERDICT...: the verdict, run apart (a failing one ends
# its shell), passes (WANT pass) or fails (WANT fail).
judged() {
  local want=$1 what=$2 got=pass
  shift 2
  ("$@") >"$WORK/verdict.out" 2>&1 || got=fail
  [ "$got" = "$want" ] || fail "$what: the verdict should ${want} but did not: $(tail -n 3 "$WORK/verdict.out")"
  local why=""
  [ "$got" = pass ] || why=" ($(grep -m1 '^FAIL' "$WORK/verdict.out" || echo false))"
  echo "ok: $what: ${want}ed$why"
}

# expect_pace: the grid of 60 a second (no two deadlines closer, usually
# that far apart), some 60 passes a second of it and FRAMES frames for every
# 60 passes, the last two bounded from above and below. Each failing case
# breaks one bound alone. SENT: the frames counted elsewhere (- for none).
tick=16666667
while IFS='|' read -r want frames sent what record; do
  # shellcheck disable=SC2086 # the record's words split on purpose
  judged "$want" "pace: $what" expect_pace "$($record)" "$frames" "$what" ${sent/#-/}
done <<CASES
pass|0|-|standing, no frames|pace_record 120 $tick 0
pass|60|-|playing, a frame every pass|pace_record 120 $tick 60
pass|50|-|a 50 Hz display, 50 frames in 60 passes|pace_record 120 $tick 50
pass|60|-|each sleep begun again after a signal|pace_record 120 $tick 60 0 0 2
pass|60|-|a busy machine missing one deadline in 6|pace_record 120 $tick 60 5 1
pass|60|120|the frames counted elsewhere|pace_record 120 $tick 0
fail|50|-|a 50 Hz display sent a frame every pass|pace_record 120 $tick 60
fail|60|-|playing, a frame every other pass|pace_record 120 $tick 30
fail|0|-|standing, yet frames sent|pace_record 120 $tick 10
fail|60|30|the frames counted elsewhere, too few|pace_record 120 $tick 60
fail|60|-|half the deadlines missed|pace_record 120 $tick 60 4 4
fail|60|-|a late pass after every deadline's|pace_record 120 $tick 60 0 0 1 1
fail|60|-|two deadlines half a step apart|close_deadline 120 $tick 60
fail|50|-|deadlines at 50 a second|pace_record 100 20000000 50
CASES

# Through the renderer a third of the passes are enough, and still not more
# frames than asked.
renderer_pace() {
  PACE_LEAST=33
  expect_pace "$(pace_record 120 $tick "$1" 4 2)" "$2" renderer
}
judged pass "pace through the renderer: a deadline in 3 missed" renderer_pace 60 60
judged fail "pace through the renderer: a frame every pass at 50 Hz" renderer_pace 60 50

# rate_told: the game was told the rate, by the log's lines from a byte on.
printf 'rate-told 60\nsdl-rate 60\n' >"$WORK/told.shim"
from=$(($(stat -c %s "$WORK/told.shim") + 1))
printf 'rate-told 144\n' >>"$WORK/told.shim"
judged pass "rate told: 144 since the change" rate_told told 144 "$from"
judged fail "rate told: 60 only before it" rate_told told 60 "$from"
judged fail "rate told: 14, a part of 144" rate_told told 14 "$from"

# expect_renderer: the first renderer the game made, and only OpenGL's with vsync.
# The later renderers (the game's other windows) do not count.
for made in "renderer opengl vsync\nrenderer software:pass" "renderer software\nrenderer opengl vsync:fail" \
  "renderer opengl:fail" "sdl-rate 60:fail"; do
  printf '%b\n' "${made%:*}" >"$WORK/made.shim"
  judged "${made##*:}" "renderer: made ${made%:*}" expect_renderer made
done

# expect_exit: the status the process ended with, and no other.
ends_with() {
  sh -c "exit $1" &
  expect_exit $! 5 "$2" exit
}
judged pass "exit: status 3 when 3" ends_with 3 3
judged fail "exit: status 0 when 3" ends_with 0 3

# wait_until: with WHAT -, false once the time is up; else the test fails.
judged fail "wait_until: a condition never met" wait_until 0 "nothing" false
judged pass "wait_until: a condition met" wait_until 0 "something" true
judged fail "wait_until -: a condition never met" wait_until 0 - false

# No font installed: fontconfig's configuration is empty and the font
# folders are an empty tmpfs (in a mount namespace of the game's own). The
# game says so once, draws its pictures without the texts, and plays on.
source "$(dirname "$0")/../harness/x11.sh"
: "${QUINTAREL_HEADLESS:?}" "${QUINTAREL_SOURCE_DIR:?}"
if ! unshare -m true 2>/dev/null; then
  echo "skip: no mount namespace can be made here (unshare -m needs root or user namespaces)"
  exit 77
fi
cp -r "$QUINTAREL_SOURCE_DIR/img" "$WORK/img"
printf '<?xml version="1.0"?>\n<fontconfig></fontconfig>\n' >"$WORK/no-fonts.conf"

# without-fonts COMMAND...: runs it, in the same process, with no font to be found.
without_fonts=$WORK/without-fonts
cat >"$without_fonts" <<SCRIPT
#!/bin/sh
export FONTCONFIG_FILE="$WORK/no-fonts.conf"
exec unshare -m sh -c '
  for folder in /usr/share/fonts /usr/local/share/fonts "\$HOME/.fonts" "\$HOME/.local/share/fonts"; do
    if [ -d "\$folder" ]; then mount -t tmpfs -o ro none "\$folder" || exit 99; fi
  done
  exec "\$@"' sh "\$@"
SCRIPT
chmod +x "$without_fonts"

shots() {
  "$@" --shot 1:"$prefix"title.png --shot 3:"$prefix"howto.png - >/dev/null 2>"$WORK/runner.err" <<'KEYS'
1
1 DOWN
1 RETURN
KEYS
}
prefix=lettered- shots "$QUINTAREL_HEADLESS" || fail "the runner failed: $(cat "$WORK/runner.err")"
prefix=plain- shots "$without_fonts" "$QUINTAREL_HEADLESS" || fail "the runner failed: $(cat "$WORK/runner.err")"
[ "$(compare -metric AE lettered-title.png plain-title.png null: 2>&1 || true)" != 0 ] ||
  fail "the title looks the same with and without fonts"

start_xvfb
"$without_fonts" "$QUINTAREL" 2>"$WORK/game.err" &
GAME_PID=$!
STARTED+=("$GAME_PID")
WID=$(wait_for_window "$GAME_PID")
wait_for_focus "$WID"
wait_until_running "$GAME_PID"

same_picture title plain-title.png
press Down
press Return
same_picture howto plain-howto.png
press Return
press Return                              # a game
sleep 1                                   # played for a while: nothing is waited for
press Escape
expect_exit "$GAME_PID" 5 0 "Escape"

lines=$(wc -l <"$WORK/game.err")
grep -q '^kit: no font found for texts' "$WORK/game.err" && [ "$lines" = 1 ] ||
  fail "expected one line about the fonts, got: $(cat "$WORK/game.err")"
echo "ok: without fonts: $(cat "$WORK/game.err")"
echo "ok: the title and how-to page show without texts, and the game plays"

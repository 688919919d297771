# The font the Windows release ships (dists/common/font.sh) draws every
# screen as the Linux game's own faces do: with a fontconfig that knows only
# those files, fontconfig picks them for every thickness, as Japanese faces,
# and the headless runner's pictures of the title, the menus, the play
# field, the pause and the game over equal, pixel for pixel, those drawn
# with the system's Noto Sans CJK.
source "$(dirname "$0")/../harness/wine.sh"
need_windows_build
need /usr/bin/pyftsubset fc-match compare
: "${QUINTAREL_HEADLESS:?}" "${QUINTAREL_SOURCE_DIR:?}"
[ -f /usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc ] || skip_unless_ready "fonts-noto-cjk is not installed"

"$QUINTAREL_SOURCE_DIR/dists/common/font.sh" fonts >font.log 2>&1 || fail "font.sh failed: $(cat font.log)"
cat >fonts.conf <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>$WORK/fonts</dir>
  <cachedir>$WORK/cache</cachedir>
</fontconfig>
CONF

# Thickness n asks weight n x 100; fontconfig's weights for 100..900 (its
# FcWeightFromOpenType), with the file each must give: Regular up to 500,
# Bold from 600, as the system's faces go.
while read -r thickness weight style; do
  picked=$(FONTCONFIG_FILE=$WORK/fonts.conf fc-match -f '%{file}' "Noto Sans CJK JP:lang=ja:weight=$weight")
  [ "$picked" = "$WORK/fonts/quintarel-sans-$style.otf" ] || fail "thickness $thickness picks $picked, not the $style face"
  system=$(fc-match -f '%{file}' "Noto Sans CJK JP:lang=ja:weight=$weight")
  case $system in
    *-$(sed 's/./\U&/' <<<"$style").ttc) ;;
    *) fail "the system picks $system for thickness $thickness, the shipped font $style" ;;
  esac
done <<'WEIGHTS'
1 0 regular
3 50 regular
5 100 regular
6 180 bold
9 210 bold
WEIGHTS
# The characters the kit tells a Japanese face by are in both.
for style in regular bold; do
  FONTCONFIG_FILE=$WORK/fonts.conf fc-list ':charset=30d7 6f22' file | grep -q "quintarel-sans-$style.otf" ||
    fail "the $style face lacks the characters the kit looks for"
done
echo "ok: fontconfig picks the shipped faces, as Japanese ones, for every thickness"

# The screens: the title (and its second row chosen), the play field, the
# pause (both rows), the game over, with the scripts and seed of the README's pictures.
busy=$'1 RETURN\n330\n20 LEFT\n40 Z\n20 RIGHT\n20 Z RIGHT\n40 Z\n12 RIGHT\n'
printf '%s' "$busy"$'18 RIGHT\n11 Z\n1 X\n1 DOWN\n' >pause.txt
over=$'1 Z\n100 Z LEFT\n200 Z RIGHT\n200 Z LEFT\n200 Z RIGHT\n110 UP\n'
for _ in $(seq 25); do over+=$'100 RIGHT\n100 LEFT\n'; done
printf '%s' "$over" >over.txt
printf '1\n1 DOWN\n' >title.txt
last=$(awk '{ n += $1 } END { print n }' over.txt)
ln -s "$QUINTAREL_SOURCE_DIR/img" img
for fonts in system shipped; do
  env=()
  [ $fonts = shipped ] && env=(FONTCONFIG_FILE="$WORK/fonts.conf")
  env "${env[@]}" "$QUINTAREL_HEADLESS" --seed 1 --shot 1:$fonts-title.png --shot 2:$fonts-title-down.png title.txt >/dev/null
  env "${env[@]}" "$QUINTAREL_HEADLESS" --seed 1 --shot 483:$fonts-playing.png --shot 513:$fonts-paused.png \
    --shot 514:$fonts-paused-down.png pause.txt >/dev/null
  env "${env[@]}" "$QUINTAREL_HEADLESS" --seed 1 --shot "$last:$fonts-game-over.png" over.txt >/dev/null
done
for screen in title title-down playing paused paused-down game-over; do
  differing=$(compare -metric AE "system-$screen.png" "shipped-$screen.png" null: 2>&1 || true)
  [ "$differing" = 0 ] || fail "the $screen screen differs in $differing pixels with the shipped font"
done
echo "ok: the title, play field, pause and game-over screens are the same to the pixel"

# The zip's dates are the epoch's own, whatever the time zone of the machine
# that builds it: dists/common/zip.py run on one small folder under time
# zones fourteen hours ahead of UTC and ten behind makes the same bytes as
# under UTC, and every entry reads the epoch's UTC date and time. (A zip
# stores a date in no time zone; one taken from the local clock would move
# with the builder's.)
source "$(dirname "$0")/../harness/common.sh"
need python3
: "${QUINTAREL_SOURCE_DIR:?}"

mkdir -p folder/Quintarel/img
echo game >folder/Quintarel/quintarel.exe
echo picture >folder/Quintarel/img/a.png
epoch=1765958400   # 2025-12-17 08:00:00 UTC: a local date would be another day on either side
for zone in UTC Pacific/Kiritimati America/Adak; do
  [ -f "/usr/share/zoneinfo/$zone" ] || [ "$zone" = UTC ] || skip_unless_ready "no time zone $zone (tzdata)"
  TZ=$zone /usr/bin/python3 "$QUINTAREL_SOURCE_DIR/dists/common/zip.py" "${zone//\//-}.zip" folder/Quintarel "$epoch" ||
    fail "zip.py failed under TZ=$zone"
  dates=$(/usr/bin/python3 -c '
import sys, zipfile
print(" ".join(sorted({"%04d-%02d-%02d %02d:%02d:%02d" % i.date_time for i in zipfile.ZipFile(sys.argv[1]).infolist()})))
' "${zone//\//-}.zip")
  [ "$dates" = "2025-12-17 08:00:00" ] || fail "under TZ=$zone the entries are dated $dates, not 2025-12-17 08:00:00 (UTC)"
  cmp -s UTC.zip "${zone//\//-}.zip" || fail "under TZ=$zone the zip's bytes differ from UTC's"
  echo "ok: under TZ=$zone every entry is dated 2025-12-17 08:00:00, the same bytes"
done

# The manifest that Windows reads from the program before it starts it, as
# built into quintarel.exe (its resources: RT_MANIFEST, 1) and shipped in
# the zip: sharp at any display scaling on every monitor (per-monitor v2,
# with per-monitor as the older systems' fallback, never the system's scale
# alone, which Windows would stretch blurred on a second monitor), made for
# Windows 10 and 11, run as invoked, its identity the program's version; and
# the source's manifest as it stands, so that a build that kept an older
# one (an incremental build that did not embed a changed manifest) fails.
source "$(dirname "$0")/../harness/wine.sh"
need python3
need_windows_build
: "${QUINTAREL_SOURCE_DIR:?}"
version4=$(sed -n 's/^FILEVERSION //p' "$WINDOWS_BUILD/quintarel.rc" | tr , .)
[ -n "$version4" ] || fail "no version in $WINDOWS_BUILD/quintarel.rc"
sed "s/@QUINTAREL_VERSION_DOTS@/$version4/g" "$QUINTAREL_SOURCE_DIR/src/app/resources/quintarel.manifest" >source.manifest

for exe in "$WINDOWS_BUILD/quintarel.exe" "$WINDOWS_GAME_DIR/quintarel.exe"; do
  PYTHONPATH=$QUINTAREL_SOURCE_DIR/tests/harness /usr/bin/python3 - "$exe" "$version4" source.manifest <<'PY' || fail "$exe: its manifest is not the one it should carry"
import sys
import xml.etree.ElementTree as ET
from pe_resources import resources

exe, version, source = sys.argv[1], sys.argv[2], sys.argv[3]
try:
    found = resources(exe, every_language=True)
except ValueError as error:
    sys.exit(str(error))
RT_MANIFEST = 24
names = sorted(name for kind, name in found if kind == RT_MANIFEST)
if not names:
    sys.exit("no RT_MANIFEST resources")
if names != [1]:
    sys.exit(f"manifests named {names}, expected the one numbered 1")
blobs = found[(RT_MANIFEST, 1)]
if len(blobs) != 1:
    sys.exit(f"{len(blobs)} manifests numbered 1")
manifest = blobs[0]

if manifest != open(source, "rb").read():
    sys.exit("the manifest differs from the source's (an older one was embedded?)")

# What it declares.
root = ET.fromstring(manifest)
asm1, asm3 = "{urn:schemas-microsoft-com:asm.v1}", "{urn:schemas-microsoft-com:asm.v3}"
def text(path):
    found = root.find(path)
    return None if found is None else (found.text or "").strip()
def attribute(path, name):
    found = root.find(path)
    return None if found is None else found.get(name)
settings = f"{asm3}application/{asm3}windowsSettings/"
checks = [
    ("per-monitor v2 DPI awareness", text(settings + "{http://schemas.microsoft.com/SMI/2016/WindowsSettings}dpiAwareness"), "PerMonitorV2"),
    ("per-monitor DPI awareness before it", text(settings + "{http://schemas.microsoft.com/SMI/2005/WindowsSettings}dpiAware"), "true/pm"),
    ("made for Windows 10 and 11", attribute("{urn:schemas-microsoft-com:compatibility.v1}compatibility/"
        "{urn:schemas-microsoft-com:compatibility.v1}application/{urn:schemas-microsoft-com:compatibility.v1}supportedOS", "Id"),
        "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"),
    ("run as invoked", attribute(f"{asm3}trustInfo/{asm3}security/{asm3}requestedPrivileges/{asm3}requestedExecutionLevel", "level"), "asInvoker"),
    ("no UI access", attribute(f"{asm3}trustInfo/{asm3}security/{asm3}requestedPrivileges/{asm3}requestedExecutionLevel", "uiAccess"), "false"),
    ("the program's version", attribute(f"{asm1}assemblyIdentity", "version"), version),
    ("for 64-bit processors", attribute(f"{asm1}assemblyIdentity", "processorArchitecture"), "amd64"),
]
wrong = [f"{what}: {seen!r}, expected {expected!r}" for what, seen, expected in checks if seen != expected]
if wrong:
    sys.exit("; ".join(wrong))
PY
  echo "ok: $exe carries the source's manifest: per-monitor v2 DPI awareness, Windows 10 and 11, run as invoked, version $version4"
done

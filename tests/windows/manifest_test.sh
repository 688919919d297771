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
  /usr/bin/python3 - "$exe" "$version4" source.manifest <<'PY' || fail "$exe: its manifest is not the one it should carry"
import struct, sys
import xml.etree.ElementTree as ET

exe, version, source = sys.argv[1], sys.argv[2], sys.argv[3]
data = open(exe, "rb").read()

def u16(at): return struct.unpack_from("<H", data, at)[0]
def u32(at): return struct.unpack_from("<I", data, at)[0]

# The PE headers: the resource table's place (data directory 2) and the
# sections that map addresses to the file.
pe = u32(0x3C)
if data[pe:pe + 4] != b"PE\0\0":
    sys.exit("not a PE program")
sections, optional_size = u16(pe + 6), u16(pe + 20)
optional = pe + 24
if u16(optional) != 0x20B:
    sys.exit("not a 64-bit program")
resources_rva = u32(optional + 112 + 2 * 8)
table = optional + optional_size
def offset(rva):
    for i in range(sections):
        s = table + 40 * i
        size, address, raw = max(u32(s + 8), u32(s + 16)), u32(s + 12), u32(s + 20)
        if address <= rva < address + size:
            return raw + rva - address
    sys.exit(f"address {rva:#x} in no section")
base = offset(resources_rva)

# The resource tree: type, name, language; each level a directory of
# entries (named ones first, then those with numbers).
def entries(directory):
    count = u16(directory + 12) + u16(directory + 14)
    for i in range(count):
        e = directory + 16 + 8 * i
        yield u32(e), u32(e + 4)
def child(directory, number):
    for name, target in entries(directory):
        if name == number:
            return target
    return None
manifests = child(base, 24)
if manifests is None or not manifests & 0x80000000:
    sys.exit("no RT_MANIFEST resources")
manifests = base + (manifests & 0x7FFFFFFF)
names = [name for name, _ in entries(manifests)]
if names != [1]:
    sys.exit(f"manifests named {names}, expected the one numbered 1")
languages = base + (child(manifests, 1) & 0x7FFFFFFF)
blobs = []
for _, leaf in entries(languages):
    entry = base + leaf
    at, size = offset(u32(entry)), u32(entry + 4)
    blobs.append(data[at:at + size])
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

#!/usr/bin/python3
"""release.py FOLDER VERSION: writes the release into the staged page in
FOLDER: into quintarel.js the SHA-256 of index.data and index.wasm, by
which the page knows them whole; then into sw.js (the service worker) the
release it keeps: every other file at the folder's top with its SHA-256 (as
a fetch's integrity takes it), in the order of their names, under VERSION
and the digest of them all, so that a release built again with other bytes
is another release."""
import base64
import hashlib
import json
import os
import re
import sys



def digest(path):
    with open(path, "rb") as f:
        return "sha256-" + base64.b64encode(hashlib.sha256(f.read()).digest()).decode()


def write(name, variable, value):
    """Sets the one line `const VARIABLE = ...;` of FOLDER/name to value."""
    path = os.path.join(folder, name)
    with open(path, encoding="utf-8") as f:
        text = f.read()
    text, count = re.subn(rf"^(\s*)const {variable} = .*;(.*)$",
                          lambda m: f"{m[1]}const {variable} = {json.dumps(value, sort_keys=True)};{m[2]}",
                          text, count=2, flags=re.M)
    if count != 1:
        sys.exit(f"release: no one line 'const {variable} = ...;' in {path}")
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


folder, version = sys.argv[1], sys.argv[2]
write("quintarel.js", "DIGESTS", {name: digest(os.path.join(folder, name)) for name in ("index.data", "index.wasm")})
files = {}
for name in sorted(os.listdir(folder)):
    path = os.path.join(folder, name)
    if name != "sw.js" and os.path.isfile(path):
        files[name] = digest(path)
whole = hashlib.sha256(json.dumps(files, sort_keys=True).encode()).hexdigest()[:12]
write("sw.js", "RELEASE", {"version": f"{version}-{whole}", "files": files})

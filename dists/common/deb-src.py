#!/usr/bin/env python3
"""Prints deb-src lines for the archives this machine's apt already uses.

Reads /etc/apt/sources.list and /etc/apt/sources.list.d/ (one-line *.list and
deb822 *.sources files) and turns every `deb` entry into a `deb-src` entry
for the same archive, suites, components and signing key. The system's own
files are only read.
"""
import glob
import os
import sys

etc = sys.argv[1] if len(sys.argv) > 1 else "/etc/apt"


def one_line(path):
    for line in open(path, encoding="utf-8"):
        line = line.split("#", 1)[0].strip()
        if not line:
            continue
        words = line.split()
        if words[0] != "deb":
            continue
        options = ""
        rest = words[1:]
        if rest and rest[0].startswith("["):
            # Options may hold spaces between the brackets.
            joined = " ".join(rest)
            end = joined.index("]")
            options = joined[: end + 1]
            rest = joined[end + 1 :].split()
        if len(rest) >= 2:
            yield options, rest[0], rest[1:2], rest[2:]


def deb822(path):
    stanzas, fields, key = [], {}, None
    for raw in open(path, encoding="utf-8").read().splitlines() + [""]:
        if raw.startswith("#"):
            continue
        if not raw.strip():
            if fields:
                stanzas.append(fields)
            fields, key = {}, None
        elif raw[0] in " \t" and key:
            fields[key] += "\n" + raw.strip()
        elif ":" in raw:
            key, value = raw.split(":", 1)
            key = key.strip().lower()
            fields[key] = value.strip()
    for f in stanzas:
        if f.get("enabled", "yes").lower() == "no" or "deb" not in f.get("types", "").split():
            continue
        signed = f.get("signed-by", "")
        # A key written inline (several lines) cannot go on one line: skip it.
        options = f"[signed-by={signed}]" if signed and "\n" not in signed else ""
        for uri in f.get("uris", "").split():
            for suite in f.get("suites", "").split():
                yield options, uri, [suite], f.get("components", "").split()


entries = []
main = os.path.join(etc, "sources.list")
if os.path.exists(main):
    entries += one_line(main)
for path in sorted(glob.glob(os.path.join(etc, "sources.list.d", "*.list"))):
    entries += one_line(path)
for path in sorted(glob.glob(os.path.join(etc, "sources.list.d", "*.sources"))):
    entries += deb822(path)

seen = set()
for options, uri, suite, components in entries:
    line = " ".join(["deb-src"] + ([options] if options else []) + [uri] + suite + components)
    if line not in seen:
        seen.add(line)
        print(line)
if not seen:
    sys.exit("deb-src: no deb entry in " + etc)

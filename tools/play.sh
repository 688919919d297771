#!/usr/bin/env bash
# Sets everything up, then plays. The game reads its pictures from ./img.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
exec ./build/quintarel

# Helpers for the checks of the Windows release that need no Wine, sourced
# by each tests/windows/*_test.sh: a scratch folder removed at the end, and
# skipping (status 77, a failure when CI=true) when a tool or the Windows
# build is missing. QUINTAREL_WINDOWS_BUILD names the build (tools/windows.sh).
set -euo pipefail

WORK=$(mktemp -d /tmp/quintarel-windows.XXXXXX)
trap 'rm -rf "$WORK"' EXIT
cd "$WORK"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

skip_unless_ready() {
  [ "${CI:-}" = true ] && fail "$1"
  echo "skip: $1"
  exit 77
}

# need TOOL...: skips the test unless every tool is there.
need() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || skip_unless_ready "$tool is not installed"
  done
}

# need_windows_build: WINDOWS_BUILD, the build folder with its artefacts.
need_windows_build() {
  WINDOWS_BUILD=${QUINTAREL_WINDOWS_BUILD:-}
  [ -n "$WINDOWS_BUILD" ] && [ -d "$WINDOWS_BUILD" ] ||
    skip_unless_ready "no Windows build (tools/windows.sh makes build-windows/)"
  WINDOWS_ZIP=$(find "$WINDOWS_BUILD" -maxdepth 1 -name 'quintarel-*-windows-x64.zip' | sort | tail -n1)
  [ -n "$WINDOWS_ZIP" ] || skip_unless_ready "no zip in $WINDOWS_BUILD (tools/windows.sh makes it)"
}

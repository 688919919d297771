# The installer asks for no administrator rights: it installs for the
# current user alone, so the manifest Windows reads before it starts the
# program asks to run as invoked. One that asked for more would meet a
# player without an administrator's password with a prompt they cannot pass
# (Wine, whose user is an administrator, would never show it).
source "$(dirname "$0")/../harness/wine.sh"
need_windows_build
setup=$(windows_setup)
[ -n "$setup" ] || skip_unless_ready "no installer in $WINDOWS_BUILD (dists/windows/build.sh makes it)"

levels=$(grep -ao 'requestedExecutionLevel[^>]*level="[A-Za-z]*"' "$setup" | sed 's/.*level="//;s/"$//' | sort -u)
[ -n "$levels" ] || fail "$(basename "$setup") carries no manifest with an execution level"
[ "$levels" = asInvoker ] || fail "$(basename "$setup") asks to run as: $(echo $levels) (not asInvoker alone)"
echo "ok: $(basename "$setup") runs as invoked, with no administrator rights"

# The Wine prefix the Wine tests copy, made anew once per test run (a CTest
# fixture): wineboot takes half a minute, a copy a moment.
source "$(dirname "$0")/../harness/wine.sh"
need_wine
rm -rf "$WINE_TEMPLATE"
started=$(date +%s)
make_wine_template
echo "ok: a Wine prefix made in $(($(date +%s) - started)) s"

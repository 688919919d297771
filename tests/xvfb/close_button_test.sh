# The close button (WM_DELETE_WINDOW, as a window manager sends it) ends the
# game with status 0, also while the game stands still without the focus.
source "$(dirname "$0")/../harness/x11.sh"
: "${WM_CLOSE:?WM_CLOSE must name the wm_close helper}"
start_xvfb

close_button() { "$WM_CLOSE" "$WID"; }
ends_both_ways 5 close_button "the close button"

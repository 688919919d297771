# A window destroyed from outside (xdotool windowclose destroys it instead of
# asking) ends the game at once with status 0, also while it stands still.
source "$(dirname "$0")/../harness/x11.sh"
start_xvfb

destroy() { xdotool windowclose "$WID"; }
ends_both_ways 2 destroy "a destroyed window"

#!/bin/sh
# Starts the real program on a private X server, finds its window from outside with the
# standard X tools, checks its title and client size, then closes it as a user does.
set -eu
program=$1
# shellcheck source=tests/x11_display.sh
. "$(dirname "$0")/x11_display.sh"

"$program" &
app=$!
window=$(wait_window)
[ -n "$window" ] || { echo "no window titled '$title'"; exit 1; }
[ "$(xdotool getwindowname "$window")" = "$title" ] || { echo "wrong title"; exit 1; }
[ "$(xdotool getwindowpid "$window")" = "$app" ] || { echo "window of another process"; exit 1; }
size=$(xwininfo -id "$window" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }')
[ "$size" = "397x209" ] || { echo "client size is $size, expected 397x209"; exit 1; }
xprop -id "$window" _NET_WM_ICON | grep -q '^_NET_WM_ICON(CARDINAL) = ' ||
    { echo "the window carries no icon"; exit 1; }
close_window || { echo "the program exited with status $?"; exit 1; }
echo "window '$title' at $size with its icon, closed cleanly"

#!/bin/sh
# Starts the real program on a private X server, finds its window from outside with the
# standard X tools, checks its title, client size, class and icon, then closes it as a user
# does. The program is started with Qt's own options, each of which would change one of those
# (or, with -platform offscreen, show no window at all): the program takes no arguments, and
# none of them may change anything.
set -eu
program=$1
# shellcheck source=tests/x11_display.sh
. "$(dirname "$0")/x11_display.sh"

"$program" -qwindowtitle Other -qwindowgeometry 200x100+10+10 -name other -platform offscreen &
app=$!
window=$(wait_window)
[ -n "$window" ] || { echo "no window titled '$title'"; exit 1; }
[ "$(xdotool getwindowname "$window")" = "$title" ] || { echo "wrong title"; exit 1; }
[ "$(xdotool getwindowpid "$window")" = "$app" ] || { echo "window of another process"; exit 1; }
size=$(xwininfo -id "$window" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }')
[ "$size" = "397x209" ] || { echo "client size is $size, expected 397x209"; exit 1; }
class=$(xprop -id "$window" WM_CLASS)
[ "$class" = 'WM_CLASS(STRING) = "treelist", "treelist"' ] || { echo "window class: $class"; exit 1; }
# The icon at each size a window manager asks for, drawn for that size.
icons=$(xprop -id "$window" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | tr '\n' ' ')
for size in 16 24 32 48; do
    echo "$icons" | grep -q "Icon ($size x $size)" ||
        { echo "the window's icons are $icons, without $size x $size"; exit 1; }
done
close_window || { echo "the program exited with status $?"; exit 1; }
echo "window '$title' at $size with its icon, closed cleanly"

#!/bin/sh
# Runs the real program under valgrind's memcheck on a private X server through a short
# session typed and clicked with xdotool, closes it, and requires no invalid read or write
# and no definite leak.
set -eu
program=$1
suppressions=$2
. "$(dirname "$0")/x11_display.sh"

valgrind --tool=memcheck --leak-check=full --show-leak-kinds=definite \
    --errors-for-leak-kinds=definite --error-exitcode=99 --num-callers=30 \
    --suppressions="$suppressions" --log-file="$work/memcheck.log" "$program" &
app=$!
window=$(wait_window 120)
[ -n "$window" ] || { echo "no window under valgrind"; exit 1; }

# Client coordinates of the controls.
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; sleep 0.5; }
type_label() {
    xdotool mousemove --window "$window" 28 18 click 1 key ctrl+a
    xdotool type --delay 20 "$1"
}
add=350,18 subitem=250,16 delete=40,193 up=120,193 down=200,193
at() { echo "$1" | tr ',' ' '; }
type_label "first";  click $(at $add)
type_label "second"; click $(at $add)
click $(at $subitem)
type_label "child";  click $(at $add)
click $(at $subitem)
click 80 41;         click $(at $down)
click 80 41;         click $(at $up)
click 80 52;         click $(at $delete)
type_label "last";   click $(at $add)

status=0
close_window 120 || status=$?
if [ $status -ne 0 ]; then
    cat "$work/memcheck.log"
    echo "memcheck failed (exit status $status)"
    exit 1
fi
grep -E "Command:|ERROR SUMMARY|definitely lost" "$work/memcheck.log"

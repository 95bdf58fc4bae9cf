#!/bin/sh
# Runs the real program under valgrind's memcheck on a private X server through a session
# typed and clicked with xdotool that uses every command, reads the tree it ends with back
# through the in-place editor and the clipboard, closes the window, and requires no invalid
# read or write and no definite leak.
set -eu
program=$1
suppressions=$2
# shellcheck source=tests/x11_display.sh
. "$(dirname "$0")/x11_display.sh"

valgrind --tool=memcheck --leak-check=full --show-leak-kinds=definite \
    --errors-for-leak-kinds=definite --error-exitcode=99 --num-callers=30 \
    --suppressions="$suppressions" --log-file="$work/memcheck.log" "$program" &
app=$!
# memcheck runs the program tens of times slower.
patience=$((patience * 3))
window=$(wait_window)
[ -n "$window" ] || { echo "no window under valgrind"; exit 1; }

# Waits until the program has handled what it was sent: until it has used no more than a tenth
# of the processor in each of two windows of 0.3 s in a row. Handling input under memcheck keeps
# it busy; waiting for input, it wakes only to blink the text cursor.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$app/stat"; }
pause() {
    window_ticks=$(($(getconf CLK_TCK) * 3 / 10))
    deadline=$(($(date +%s) + patience))
    quiet=0
    last=$(cpu_ticks)
    while [ "$quiet" -lt 2 ]; do
        sleep 0.3
        now=$(cpu_ticks)
        if [ $((now - last)) -le $((window_ticks / 10)) ]; then quiet=$((quiet + 1)); else quiet=0; fi
        last=$now
        [ "$(date +%s)" -lt "$deadline" ] ||
            { echo "gave up after $patience s waiting for the program to handle its input"; exit 1; }
    done
}
# Client coordinates: the controls, and the tree's rows, 16 pixels apart below its frame.
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; pause; }
key() { xdotool key --window "$window" "$@"; pause; }
# On the label of a top-level row: only a click on a label selects.
row() { click 34 $((45 + 16 * $1)); }
type_label() {
    click 28 18
    key ctrl+a
    xdotool type --window "$window" --delay 20 "$1"
    pause
}
add() { click 350 18; }
subitem() { click 250 16; }
delete() { click 40 193; }
up() { click 120 193; }
down() { click 200 193; }

type_label first; add              # first
type_label second; add             # first, second: Add picked the last node
subitem; type_label child; add     # first(child), second
subitem; row 1; up                 # second, first(child); first is then selected
row 0; down                        # first(child), second
row 0; delete                      # second
type_label last; add               # second, last
row 1; key F2; xdotool type --window "$window" --delay 20 renamed; key Return

# The labels as the tree shows them, top to bottom, each copied out of its editor.
labels=
row 0
for _ in 1 2; do
    key F2
    key ctrl+c
    labels="$labels $(xclip -o -selection clipboard)"
    key Escape
    key Down
done
[ "$labels" = " second renamed" ] || { echo "the tree ends as:$labels"; exit 1; }

status=0
close_window || status=$?
if [ $status -ne 0 ]; then
    cat "$work/memcheck.log"
    echo "memcheck failed (exit status $status)"
    exit 1
fi
grep -E "Command:|ERROR SUMMARY|definitely lost" "$work/memcheck.log"
echo "tree read back:$labels"

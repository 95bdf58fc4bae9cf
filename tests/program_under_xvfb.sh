#!/bin/sh
# Starts the real program on a private X server, finds its window from outside with the
# standard X tools, checks its title and client size, then ends it. (A bare X server has no
# window manager to pass a close request on, so the program is ended with SIGTERM.)
set -eu
program=$1
title='Компонент TTreeview и динамические структуры'
work=$(mktemp -d)
trap 'kill "$app" "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT INT TERM
app=
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
DISPLAY=:$(cat "$work/display")
export DISPLAY
unset QT_QPA_PLATFORM

"$program" &
app=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name "^$title\$" | head -n 1)
[ -n "$window" ] || { echo "no window titled '$title'"; exit 1; }
[ "$(xdotool getwindowname "$window")" = "$title" ] || { echo "wrong title"; exit 1; }
size=$(xwininfo -id "$window" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }')
[ "$size" = "397x209" ] || { echo "client size is $size, expected 397x209"; exit 1; }
[ "$(xdotool getwindowpid "$window")" = "$app" ] || { echo "window of another process"; exit 1; }

kill -TERM "$app"
wait "$app" || true
app=
echo "window '$title' at $size"

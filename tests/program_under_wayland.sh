#!/bin/sh
# Starts the real program in a Wayland session of its own, on weston's headless backend, with
# only WAYLAND_DISPLAY to find it (no X server), and reads weston's scene graph from outside:
# the window must show with its caption, its desktop id and a 397 x 209 client area. weston
# has no way for one client to ask another's window to close, so the session then ends, and
# the program must end with it.
set -eu
program=$1
# shellcheck source=tests/wait_for.sh
. "$(dirname "$0")/wait_for.sh"
title='Компонент TTreeview и динамические структуры'
app_id=org.treelist.treelist
runtime=$(mktemp -d)
compositor=
app=
cleanup() {
    for process in "$app" "$compositor"; do
        [ -z "$process" ] || kill "$process" 2>/dev/null || true
    done
    rm -rf "$runtime"
    return 0
}
trap cleanup EXIT
trap 'exit 1' INT TERM

chmod 700 "$runtime"
export XDG_RUNTIME_DIR="$runtime"
unset DISPLAY QT_QPA_PLATFORM
weston --backend=headless-backend.so --socket=treelist-test --idle-time=0 --debug \
    >"$runtime/weston.log" 2>&1 &
compositor=$!
wait_for "weston's socket" "$compositor" test -S "$runtime/treelist-test" ||
    { cat "$runtime/weston.log"; exit 1; }
export WAYLAND_DISPLAY=treelist-test

"$program" >"$runtime/program.log" 2>&1 &
app=$!
# The scene graph's line for the window, and the line after it that gives its opaque region:
# the client area, inside the decorations the program draws itself.
window_scene() {
    scene=$(weston-debug scene-graph 2>/dev/null | grep -A 2 "top-level window '$title' of $app_id")
}
wait_for "a window titled '$title' of $app_id" "$app" window_scene ||
    { cat "$runtime/program.log"; exit 1; }
window_scene
size=$(echo "$scene" | sed -n 's/.*\[opaque: (\([0-9]*\), \([0-9]*\)) -> (\([0-9]*\), \([0-9]*\))\].*/\1 \2 \3 \4/p' |
    awk '{ print $3 - $1 "x" $4 - $2 }')
[ "$size" = "397x209" ] || { echo "$scene"; echo "client area is $size, expected 397x209"; exit 1; }

kill "$compositor"
wait "$compositor" || true
compositor=
wait_gone "the program to end with its session" "$app" || exit 1
app=
echo "window '$title' of $app_id at $size on Wayland; ended with its session"

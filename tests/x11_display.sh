# shellcheck shell=sh
# Sourced by the X tests: a private Xvfb server with a window manager, so that the program
# gets a real frame and a real close request, and helpers to find and close its window.
# Whatever it started is stopped when the test ends, however it ends.
# shellcheck disable=SC2034 # title and app are the sourcing script's
title='Компонент TTreeview и динамические структуры'
work=$(mktemp -d)
# Folders of the session's own, for its runtime files, caches and settings: the window
# manager, the accessibility bus and their settings store make theirs at first use, and tests
# running at once would otherwise share, and race to make, one set.
mkdir -m 700 "$work/runtime" "$work/cache" "$work/config"
export XDG_RUNTIME_DIR="$work/runtime" XDG_CACHE_HOME="$work/cache" XDG_CONFIG_HOME="$work/config"
app=
xvfb=
wm=
cleanup() {
    for process in "$app" "$wm" "$xvfb"; do
        [ -z "$process" ] || kill "$process" 2>/dev/null || true
    done
    rm -rf "$work"
    return 0
}
trap cleanup EXIT
trap 'exit 1' INT TERM

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
if [ ! -s "$work/display" ] || ! kill -0 "$xvfb" 2>/dev/null; then
    echo "Xvfb did not start"
    exit 1
fi
DISPLAY=:$(cat "$work/display")
export DISPLAY
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
export QT_XCB_GL_INTEGRATION=none
# No session bus: nothing forks to start one.
export DBUS_SESSION_BUS_ADDRESS=disabled:
openbox >/dev/null 2>&1 &
wm=$!
for _ in $(seq 50); do wmctrl -m >/dev/null 2>&1 && break; sleep 0.1; done
wmctrl -m >/dev/null 2>&1 || { echo "the window manager did not start"; exit 1; }

# Prints the program's window once it shows, within $1 seconds.
wait_window() {
    timeout "$1" xdotool search --sync --onlyvisible --name "^$title\$" | head -n 1
}

# Asks the window manager to close the window, as the frame's close button does, and waits
# up to $1 seconds for the program to end; its exit status is the function's.
close_window() {
    wmctrl -c "$title"
    for _ in $(seq $(($1 * 10))); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$app" 2>/dev/null; then
        echo "the program did not end after its window was closed"
        return 1
    fi
    status=0
    wait "$app" || status=$?
    app=
    return $status
}

# shellcheck shell=sh
# Sourced by the X tests: a private Xvfb server with a window manager, so that the program
# gets a real frame and a real close request, and helpers to find and close its window.
# Whatever it started is stopped when the test ends, however it ends.
# A script sourcing this one from outside tests/ names that folder in tests_dir.
# shellcheck source=tests/wait_for.sh
. "${tests_dir:-$(dirname "$0")}/wait_for.sh"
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

# The screen is 1024 by 768 pixels, or TREELIST_TEST_SCREEN (WIDTHxHEIGHT). The server takes the
# lowest free display, or with TREELIST_TEST_DISPLAYS=FIRST-LAST the
# lowest free one of that range, for a shared machine whose other displays are someone else's.
start_xvfb() {
    Xvfb "$@" -displayfd 3 -screen 0 "${TREELIST_TEST_SCREEN:-1024x768}x24" -nolisten tcp \
        3>"$work/display" >/dev/null 2>&1 &
    xvfb=$!
    wait_for "Xvfb to give its display number" "$xvfb" test -s "$work/display"
}
if [ -z "${TREELIST_TEST_DISPLAYS:-}" ]; then
    start_xvfb || exit 1
else
    first=${TREELIST_TEST_DISPLAYS%-*} last=${TREELIST_TEST_DISPLAYS#*-}
    case $first$last in *[!0-9]* | '')
        echo "TREELIST_TEST_DISPLAYS is not a range FIRST-LAST: $TREELIST_TEST_DISPLAYS"
        exit 1 ;;
    esac
    number=$first
    # A display in use ends the server at once; the next one is tried.
    until start_xvfb ":$number" >/dev/null; do
        number=$((number + 1))
        if [ "$number" -gt "$last" ]; then
            echo "no display free from :$first to :$last (TREELIST_TEST_DISPLAYS)"
            exit 1
        fi
    done
fi
DISPLAY=:$(cat "$work/display")
export DISPLAY
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
export QT_XCB_GL_INTEGRATION=none
# No session bus: nothing forks to start one.
export DBUS_SESSION_BUS_ADDRESS=disabled:
# A window manager is running once the root window names its check window and that window
# names itself: what every EWMH manager sets up when it has taken over the screen.
wm_check_window() {
    check=$(xprop -root _NET_SUPPORTING_WM_CHECK | sed -n 's/.*# \(0x[0-9a-f]*\).*/\1/p')
    [ -n "$check" ] && xprop -id "$check" _NET_SUPPORTING_WM_CHECK | grep -q "# $check\$"
}
# A manager that ends before it has taken over the screen says why, and is started again, up to
# three times: seen once under a fully busy machine, with nothing of the program's involved.
for attempt in 1 2 3; do
    openbox >"$work/wm.log" 2>&1 &
    wm=$!
    wait_for "the window manager's check window" "$wm" wm_check_window && break
    sed 's/^/openbox: /' "$work/wm.log"
    kill "$wm" 2>/dev/null || true
    wm=
    [ "$attempt" -lt 3 ] || exit 1
done

# Prints the program's window once it shows, within $patience seconds.
wait_window() {
    timeout "$patience" xdotool search --sync --onlyvisible --name "^$title\$" | head -n 1
}

# Asks the window manager to close the window, as the frame's close button does, and waits for
# the program to end, within $patience seconds; its exit status is the function's.
close_window() {
    wmctrl -c "$title"
    wait_gone "the program to end after its window was closed" "$app" || return 1
    status=0
    wait "$app" || status=$?
    app=
    return $status
}

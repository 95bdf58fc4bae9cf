#!/bin/sh
# Runs a test program where a screen reader would meet it: on a private X server, with a
# session bus and the accessibility bus a desktop starts, so that Qt talks to readers.
# The arguments are the program and its own arguments.
set -eu
# shellcheck source=tests/x11_display.sh
. "$(dirname "$0")/x11_display.sh"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 TREELIST_ACCESSIBILITY_BUS=1
TREELIST_TESTS=$(dirname "$0")
export TREELIST_TESTS
# shellcheck disable=SC2016 # expanded by the inner shell
dbus-run-session -- sh -c '
    /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
    launcher=$!
    trap "kill $launcher 2>/dev/null || true" EXIT
    . "$TREELIST_TESTS/wait_for.sh"
    bus_named() {
        dbus-send --session --print-reply --dest=org.freedesktop.DBus / \
            org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus | grep -q true
    }
    wait_for "the accessibility bus to take its name" "$launcher" bus_named || exit 1
    # The registry that readers talk to starts on the first call for it, as on a desktop
    # session long before any program: started now, it answers the program at once, where a
    # first start under a busy machine held up the program'"'"'s own calls for many seconds.
    bus=$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
        org.a11y.Bus.GetAddress 2>/dev/null | tr -d " ")
    [ -z "$bus" ] || dbus-send --bus="$bus" --print-reply --reply-timeout=60000 \
        --dest=org.a11y.atspi.Registry /org/a11y/atspi/registry \
        org.freedesktop.DBus.Peer.Ping >/dev/null 2>&1 || true
    "$@"' sh "$@"

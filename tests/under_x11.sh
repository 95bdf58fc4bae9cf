#!/bin/sh
# Runs a test program on a private X server with a window manager, where a real pointer
# moves and clicks. The arguments are the program and its own arguments.
set -eu
# shellcheck source=tests/x11_display.sh
. "$(dirname "$0")/x11_display.sh"
"$@"

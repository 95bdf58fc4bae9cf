# shellcheck shell=sh
# Sourced by the test scripts: they wait for what a server or a program does, never for a
# fixed time, and say what they waited for when they give up.

# How long anything may take to start or end. On an idle machine each takes well under a
# second; the limit is for one whose every core is busy.
patience=${TREELIST_TEST_PATIENCE:-120}

# wait_for WHAT PID COMMAND...: runs COMMAND, quietly, every tenth of a second until it
# succeeds. Gives up, saying what it waited for, after $patience seconds, or at once when the
# process PID (unless empty) has ended.
wait_for() {
    what=$1 pid=$2
    shift 2
    deadline=$(($(date +%s) + patience))
    until "$@" >/dev/null 2>&1; do
        if [ -n "$pid" ] && ! kill -0 "$pid" 2>/dev/null; then
            echo "ended before $what"
            return 1
        fi
        if [ "$(date +%s)" -ge "$deadline" ]; then
            echo "gave up after $patience s waiting for $what"
            return 1
        fi
        sleep 0.1
    done
}

# wait_gone WHAT PID: waits for the process PID to end; gives up as wait_for does.
wait_gone() {
    deadline=$(($(date +%s) + patience))
    while kill -0 "$2" 2>/dev/null; do
        if [ "$(date +%s)" -ge "$deadline" ]; then
            echo "gave up after $patience s waiting for $1"
            return 1
        fi
        sleep 0.1
    done
}

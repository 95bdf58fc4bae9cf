# Sourced by the benchmark scripts. `pinned COMMAND...` runs a command on the same core as every
# other, the last the script may run on: processors of a shared machine differ, and a process
# that lands on a slow one is slow from start to end.
core=$(taskset -pc $$ 2>/dev/null | sed 's/.*: *//; s/.*[,-]//') || core=
pinned() {
    if [ -n "$core" ]; then taskset -c "$core" "$@"; else "$@"; fi
}

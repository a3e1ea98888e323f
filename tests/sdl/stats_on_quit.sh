#!/usr/bin/env bash
# Quits the game RUNS times right after it has started a game, each time with a data folder of
# its own under $XDG_DATA_HOME, and checks that every run left its started-games counter in the
# statistics: stats_on_quit.sh RUNS COMMAND...
# The counter is a read answered on the database's thread and then a write, so it is the last
# thing to land before the process ends.
set -uo pipefail
runs=$1
shift
base=${XDG_DATA_HOME:?needs a folder of its own}
lost=0
for ((run = 1; run <= runs; ++run)); do
    data=$base/run-$run
    rm -rf "$data"
    mkdir -p "$data"
    output=$(XDG_DATA_HOME=$data "$@" 2>&1)
    status=$?
    file=$data/vorlin/statistics.json
    tree=$(tr -d ' \n' 2>/dev/null <"$file")
    if [ "$status" -ne 0 ] || ! grep -Eq '"STARTED":\{[^}]*"REGULAR":1[,}]' <<<"$tree"; then
        lost=$((lost + 1))
        echo "stats_on_quit.sh: run $run: exit status $status, statistics: ${tree:-none}" >&2
        printf '%s\n' "$output" >&2
    fi
done
echo "stats_on_quit.sh: $((runs - lost)) of $runs runs kept the started game"
[ "$lost" -eq 0 ]

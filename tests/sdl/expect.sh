#!/usr/bin/env bash
# Runs a command and checks how it ended: expect.sh STATUS PATTERN COMMAND...
# The command must exit with STATUS and its output (both streams) must match the extended
# regular expression PATTERN ("" matches anything). The output is shown either way.
set -uo pipefail
status=$1
pattern=$2
shift 2
output=$("$@" 2>&1)
actual=$?
printf '%s\n' "$output"
if [ "$actual" -ne "$status" ]; then
    echo "expect.sh: exit status $actual, expected $status" >&2
    exit 1
fi
if [ -n "$pattern" ] && ! grep -Eq -- "$pattern" <<<"$output"; then
    echo "expect.sh: no output line matches: $pattern" >&2
    exit 1
fi
exit 0

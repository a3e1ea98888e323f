#!/usr/bin/env bash
# scripts/test builds, tests and fuzzes on VORLIN_JOBS cores, every core nproc reports when it is
# not set, and refuses a count that is not a whole number above 0 before anything runs. Runs a
# copy of the script on stand-ins for cmake, ctest, setarch, nproc and the scripts it calls,
# which record what they were asked.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/root/scripts"
cp "$source_dir/scripts/test" "$work/root/scripts/"
for tool in cmake ctest; do
    printf '#!/bin/sh\necho "%s $*" >>"%s/calls"\n' "$tool" "$work" >"$work/bin/$tool"
done
for script in setup check-format check-variant check-static-state fuzz; do
    printf '#!/bin/sh\necho "%s VORLIN_JOBS=$VORLIN_JOBS FUZZ_JOBS=${FUZZ_JOBS:-}" >>"%s/calls"\n' \
        "$script" "$work" >"$work/root/scripts/$script"
done
printf '#!/bin/sh\nshift 2\nexec "$@"\n' >"$work/bin/setarch"
printf '#!/bin/sh\necho 7\n' >"$work/bin/nproc"
chmod +x "$work/bin/"* "$work/root/scripts/"*

failed=0
fail() {
    echo "FAILED: $1" >&2
    sed 's/^/  | /' "$work/calls" "$work/log" >&2
    failed=1
}

# The job count every build, test run and script was given.
for case in "3 3" "- 7"; do
    read -r asked expected <<<"$case"
    : >"$work/calls"
    env_line=(env -u VORLIN_JOBS)
    [ "$asked" != - ] && env_line=(env VORLIN_JOBS="$asked")
    if ! PATH="$work/bin:$PATH" "${env_line[@]}" "$work/root/scripts/test" >"$work/log" 2>&1; then
        fail "VORLIN_JOBS=$asked: the run failed"
        continue
    fi
    builds=$(grep -c '^cmake --build' "$work/calls" || true)
    runs=$(grep -c '^ctest' "$work/calls" || true)
    [ "$builds" -eq 3 ] && [ "$runs" -eq 3 ] || fail "VORLIN_JOBS=$asked: $builds builds, $runs test runs"
    if grep -E '^(cmake --build|ctest)' "$work/calls" | grep -vq -- "-j $expected\( \|$\)"; then
        fail "VORLIN_JOBS=$asked: a build or test run not on $expected jobs"
    fi
    for script in setup check-format; do
        grep -q "^$script VORLIN_JOBS=$expected " "$work/calls" ||
            fail "VORLIN_JOBS=$asked: $script was not told $expected jobs"
    done
    grep -q "^fuzz VORLIN_JOBS=$expected FUZZ_JOBS=$expected$" "$work/calls" ||
        fail "VORLIN_JOBS=$asked: fuzz was not told $expected jobs"
done

# A wrong count is refused before anything runs.
for asked in 0 abc -2 "4 5"; do
    : >"$work/calls"
    status=0
    PATH="$work/bin:$PATH" VORLIN_JOBS="$asked" "$work/root/scripts/test" >"$work/log" 2>&1 || status=$?
    if [ "$status" -ne 2 ] || [ -s "$work/calls" ] ||
        ! grep -q "VORLIN_JOBS must be a whole number above 0" "$work/log"; then
        fail "VORLIN_JOBS=\"$asked\": status $status"
    fi
done
[ "$failed" -eq 0 ] && echo "scripts/test takes its job count from VORLIN_JOBS"
exit "$failed"

#!/usr/bin/env bash
# scripts/setup (through scripts/apt-get-waiting) waits for apt's locks when another apt holds them, instead of failing at once:
# every apt-get call carries DPkg::Lock::Timeout (the dpkg lock), and a call that found the lists
# lock held is made again until VORLIN_APT_LOCK_WAIT is up. Other failures end it at once.
# Runs a copy of the script on stand-ins for dpkg-query (nothing installed), sudo and apt-get.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/scripts"
cp "$source_dir/scripts/setup" "$source_dir/scripts/apt-get-waiting" "$work/scripts/"
printf '#!/bin/sh\n' >"$work/scripts/fetch-nats-server"
printf '#!/bin/sh\nexit 1\n' >"$work/bin/dpkg-query"
printf '#!/bin/sh\nexec "$@"\n' >"$work/bin/sudo"
# apt-get records its arguments; while $work/locked-calls holds a number above 0, an update
# finds the lists lock held, as apt-get says it; $work/failure makes every call fail so.
cat >"$work/bin/apt-get" <<'STUB'
#!/usr/bin/env bash
work=$(dirname "$(dirname "$0")")
echo "$*" >>"$work/calls"
if [ -s "$work/failure" ]; then cat "$work/failure" >&2; exit 100; fi
locked=$(cat "$work/locked-calls")
if [[ " $* " == *" update "* ]] && [ "$locked" -gt 0 ]; then
    echo $((locked - 1)) >"$work/locked-calls"
    echo "E: Could not get lock /var/lib/apt/lists/lock. It is held by process 4242 (apt-get)" >&2
    echo "E: Unable to lock directory /var/lib/apt/lists/" >&2
    exit 100
fi
STUB
chmod +x "$work/bin/"* "$work/scripts/fetch-nats-server"

failed=0
# check NAME WAIT LOCKED_CALLS FAILURE EXPECTED_STATUS EXPECTED_CALLS
check() {
    local name=$1 wait=$2 locked=$3 failure=$4 expected_status=$5 expected_calls=$6 status=0
    : >"$work/calls"
    echo "$locked" >"$work/locked-calls"
    printf '%s' "$failure" >"$work/failure"
    PATH="$work/bin:$PATH" VORLIN_APT_LOCK_WAIT=$wait "$work/scripts/setup" >"$work/log" 2>&1 ||
        status=$?
    local calls
    calls=$(cut -d' ' -f1-4 "$work/calls" | sed 's/ -qq$//; s/ -y$//' | paste -sd';' -)
    if [ "$status" -ne "$expected_status" ] || [ "$calls" != "$expected_calls" ]; then
        echo "FAILED: $name: status $status (expected $expected_status), apt-get calls:" >&2
        echo "  $calls" >&2
        echo "  expected: $expected_calls" >&2
        sed 's/^/  | /' "$work/log" >&2
        failed=1
    fi
}

update="-o DPkg::Lock::Timeout=300 update"
install="-o DPkg::Lock::Timeout=300 install"
check "nothing in the way" 300 0 "" 0 "$update;$install"
check "the lists lock held for two tries" 300 2 "" 0 "$update;$update;$update;$install"
check "the lists lock held past the wait" 0 5 "" 100 "-o DPkg::Lock::Timeout=0 update"
check "another failure is not waited out" 300 0 "E: Unable to locate package x" 100 "$update"
[ "$failed" -eq 0 ] && echo "setup waits for apt's locks: 4 cases passed"
exit "$failed"

#!/usr/bin/env bash
# Starts the game with files it cannot use in place of its own: a FIFO for the preferences
# (the start used to wait for a writer), a statistics file nested 15,000 levels (a crash at
# every start) and a folder for the settings file (the app ended as the game started). The game
# must start a game on the defaults, set the two stores aside and leave the settings alone:
# unusable_files.sh FOLDER COMMAND...
set -uo pipefail
folder=$1
shift
rm -rf "$folder"
mkdir -p "$folder/vorlin" "$folder/config/settings.json"
mkfifo "$folder/vorlin/prefs.json"
python3 -c "n=15000;print('{\"Android\":{'+'\"a\":{'*n+'}'*n+'}}')" >"$folder/vorlin/statistics.json"
output=$(XDG_DATA_HOME=$folder VORLIN_PREFS_FILE= VORLIN_DB_FILE= \
    VORLIN_SETTINGS_FILE=$folder/config/settings.json timeout 120 "$@" 2>&1)
status=$?
printf '%s\n' "$output"
failed=0
check() {
    if ! eval "$2"; then
        echo "unusable_files.sh: $1" >&2
        failed=1
    fi
}
check "exit status $status, expected 0" '[ "$status" -eq 0 ]'
check "no game started" 'grep -q "screen loaded: GameScene" <<<"$output"'
check "the preferences were not set aside" '[ -p "$(ls -d "$folder"/vorlin/prefs.json.corrupt-* | head -1)" ]'
check "the statistics were not set aside" 'ls "$folder"/vorlin/statistics.json.corrupt-* >/dev/null 2>&1'
check "the statistics were not saved anew" 'grep -q "STARTED" "$folder/vorlin/statistics.json"'
check "the settings folder is gone" '[ -d "$folder/config/settings.json" ]'
for owner in prefs db settings; do
    check "no log line of $owner" 'grep -q "$owner: .* is unusable" <<<"$output"'
done
exit $failed

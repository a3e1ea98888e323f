#!/usr/bin/env bash
# Two game windows on one virtual display find each other through a local cluster and the
# matchmaker and play; both write a picture of their window at the same moment.
#   two_windows.sh VORLIN_CLI VORLIN_MATCHMAKER VORLIN SHOTS_DIR
set -euo pipefail
cli="$1" matchmaker="$2" game="$3" shots="$4"
# A cross build's programs run behind its emulator (VORLIN_EMULATOR, empty when native).
read -ra emulator <<<"${VORLIN_EMULATOR:-}"
play_ms=30000

work="$(mktemp -d "${TMPDIR:-/tmp}/vorlin-two-windows-XXXXXX")"
pids=()
stop() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
}
fail() {
    echo "two windows: $*" >&2
    for log in "$work"/*.log; do echo "--- $log" >&2; tail -n 20 "$log" >&2; done
    exit 1
}
trap stop EXIT
export VORLIN_SETTINGS_FILE="$work/settings.json"

"${emulator[@]}" "$cli" server --cluster 3 --dir "$work/server" >"$work/server.log" 2>&1 &
pids+=($!)
for _ in $(seq 1 750); do
    grep -q "Stop it with Ctrl-C" "$work/server.log" && break
    sleep 0.1
done
grep -q "Stop it with Ctrl-C" "$work/server.log" || fail "the server did not start"
"${emulator[@]}" "$matchmaker" --credentials "$work/server/matchmaker.json" >"$work/matchmaker.log" 2>&1 &
pids+=($!)

# A display number the X server picks itself, so that two runs never meet.
exec {displayfd}<> <(:)
Xvfb -displayfd "$displayfd" -screen 0 1700x700x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
read -r -t 10 -u "$displayfd" display || fail "no virtual display"
export DISPLAY=":$display" SDL_VIDEODRIVER=x11 SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy
# No OpenGL surface behind the window either: what is drawn stays the software renderer's.
export SDL_FRAMEBUFFER_ACCELERATION=0

mkdir -p "$shots"
for player in first second; do
    XDG_DATA_HOME="$work/$player" "${emulator[@]}" "$game" --lang en --touch 2500:MultiplayerButton --autoplay \
        --quit-after-ms "$play_ms" --window-shot "$shots/online_$player.png" \
        >"$work/$player.log" 2>&1 &
    pids+=($!)
done
for i in 3 4; do wait "${pids[$i]}" || fail "a window ended badly"; done
grep -q "deals" "$work/matchmaker.log" || fail "the two were not paired"
for player in first second; do
    grep -q "screen loaded: GameScene" "$work/$player.log" || fail "$player never reached the game"
    grep -q "online: the online game ends" "$work/$player.log" && fail "$player stopped on an alert"
done
echo "two windows: $shots/online_first.png and $shots/online_second.png"
rm -rf "$work"

#!/usr/bin/env bash
# The desktop window at rest: starts the release game in a window on a virtual display (Xvfb,
# software GL), lets the main menu settle, then measures the share of one core the process uses
# over the next seconds. Goal: at most 2 % at the main menu with nothing moving.
#
#   bench/desktop-rest.sh [GAME]     GAME: the program (default build/release/app/caseroll)
#   SECONDS_MEASURED=N               the measured span (default 10)
set -euo pipefail
cd "$(dirname "$0")/.."
game="$(realpath "${1:-build/release/app/caseroll}")"
measured="${SECONDS_MEASURED:-10}"
tools/apt-install.sh xvfb xauth >/dev/null

data="$(mktemp -d)"
game_pid=""
stop() {
    [[ -n "$game_pid" ]] && kill "$game_pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    rm -rf "$data"
}
trap stop EXIT
# No sound card here: SDL's and OpenAL's dummy outputs keep the audio thread quiet and equal.
SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null XDG_DATA_HOME="$data" \
    xvfb-run -a -s "-screen 0 1280x800x24" "$game" --data-dir "$data/game" >"$data/log" 2>&1 &
pid=$!
# xvfb-run starts the game as its child; measure the game itself.
for _ in $(seq 100); do
    game_pid="$(pgrep -f "^$game --data-dir $data/game" || true)"
    [[ -n "$game_pid" ]] && break
    sleep 0.1
done
[[ -n "$game_pid" ]] || { echo "the game did not start:"; cat "$data/log"; exit 1; }
sleep 6 # the start, the banner's arrival and the first screen settling
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
hz="$(getconf CLK_TCK)"
before="$(ticks "$game_pid")"
start="$(date +%s.%N)"
sleep "$measured"
after="$(ticks "$game_pid")"
end="$(date +%s.%N)"
python3 - "$before" "$after" "$start" "$end" "$hz" <<'PY'
import json, sys
before, after, start, end, hz = map(float, sys.argv[1:])
share = (after - before) / hz / (end - start) * 100
print(f"desktop window at rest: {share:.2f} % of one core over {end - start:.1f} s (goal <= 2 %)")
print(json.dumps({"desktopRestCorePercent": round(share, 2)}))
PY

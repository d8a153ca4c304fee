#!/usr/bin/env bash
# Peak memory of the application showing a 20,000-item catalogue from solk-server --seed large,
# beside a bare Qt Quick Controls window in the Material style.
# Usage: bench/peak_memory.sh [build folder]   (after cmake --build build --target benchmarks)
set -euo pipefail
build=${1:-build}
work=$(mktemp -d)
server=""
trap '[ -n "$server" ] && kill "$server" 2>/dev/null; rm -rf "$work"' EXIT

# The highest resident memory of a process, sampled until it ends (MiB).
peak_of() {
  local pid=$1 peak=0 now
  while kill -0 "$pid" 2>/dev/null; do
    now=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)
    [ -n "$now" ] && [ "$now" -gt "$peak" ] && peak=$now
    sleep 0.1
  done
  wait "$pid" || true
  echo $((peak / 1024))
}

"$build/server/solk-server" --db "$work/large.db" --port 0 --seed large \
  --picture-root "$work/pictures" > "$work/server.out" 2> "$work/server.log" &
server=$!
address=""
for _ in $(seq 1 300); do
  address=$(sed -n 's/^solk-server listening on \(http:\/\/[^ ]*\/\)$/\1/p' "$work/server.out" | head -n 1)
  [ -n "$address" ] && break
  sleep 0.2
done
[ -n "$address" ] || { echo "solk-server did not start" >&2; exit 1; }

SOLK_API_URL="${address}api/" SOLK_PICTURE_URL="${address}public/" \
  "$build/src/solk" --screenshot-tour "$work/shots" > /dev/null 2>&1 &
app=$(peak_of $!)
"$build/bench/bench_bare_window" > /dev/null 2>&1 &
bare=$(peak_of $!)
echo "peak resident memory: application $app MiB (20,000 items, every layout shown)," \
  "bare Material window $bare MiB, goal 150 MiB"

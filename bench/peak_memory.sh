#!/usr/bin/env bash
# Peak memory of the application showing a 20,000-item catalogue from solk-server --seed large.
# Usage: bench/peak_memory.sh [build folder]
set -euo pipefail
build=${1:-build}
work=$(mktemp -d)
trap 'kill "$server" 2>/dev/null || true; rm -rf "$work"' EXIT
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
app=$!
peak=0
while kill -0 "$app" 2>/dev/null; do
  now=$(awk '/VmHWM/ {print $2}' "/proc/$app/status" 2>/dev/null || echo 0)
  [ -n "$now" ] && [ "$now" -gt "$peak" ] && peak=$now
  sleep 0.1
done
wait "$app" || true
echo "peak resident memory: $((peak / 1024)) MiB (20,000 items, every layout shown)"

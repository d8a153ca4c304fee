#!/usr/bin/env bash
# Renders the screenshot tour against a real solk-server with the demonstration vendor.
set -euo pipefail
server_bin=$1 solk_bin=$2 out=$3
work=$(mktemp -d)
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; rm -rf "$work"' EXIT
"$server_bin" --db "$work/demo.db" --port 0 --seed demo --picture-root "$work/pictures" \
  > "$work/server.out" 2> "$work/server.log" &
server=$!
address=""
for _ in $(seq 1 150); do
  address=$(sed -n 's/^solk-server listening on \(http:\/\/[^ ]*\/\)$/\1/p' "$work/server.out" | head -n 1)
  [ -n "$address" ] && break
  kill -0 "$server" 2>/dev/null || { cat "$work/server.log"; exit 1; }
  sleep 0.2
done
[ -n "$address" ] || { echo "solk-server did not start" >&2; exit 1; }
rm -rf "$out"
SOLK_API_URL="${address}api/" SOLK_PICTURE_URL="${address}public/" "$solk_bin" --screenshot-tour "$out"

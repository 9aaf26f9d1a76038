#!/usr/bin/env bash
# run_installed_demo.sh PREFIX: copies the installed tree to a scratch folder of its own, opens
# a sample player's CS:GO summary in the copy's demo and waits until the screen's cache file
# holds the statistics that the demo's stand-in served from the copy's sample data (the same in
# either service forms; nothing but the stand-in can fill that file).
set -euo pipefail
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp -a "$1" "$scratch/prefix"
storage=$scratch/storage
player=76561198092006615
"$scratch/prefix/bin/vorandel-demo" --screen "csgo:$player" --storage "$storage" &
demo=$!
for _ in $(seq 1200); do
  if grep -qs '<playerstats>' "$storage/go_$player.xml"; then
    kill "$demo"; wait "$demo" || true
    exit 0
  fi
  if ! kill -0 "$demo" 2>/dev/null; then
    wait "$demo" || echo "the demo stopped with status $?"
    exit 3
  fi
  sleep 0.1
done
kill "$demo"
echo "the demo's statistics never came from its sample data"
exit 4

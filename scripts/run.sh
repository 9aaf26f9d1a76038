#!/usr/bin/env bash
# Installs what is missing, builds and starts the app. Pass --demo to start the demo build,
# which serves sample data from a stand-in server of its own (no network needed).
# Every VORANDEL_* variable of the environment goes to the build (scripts/build.sh), so
# `VORANDEL_STEAM_API_KEY=... ./scripts/run.sh` builds and starts the app with that key.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/build.sh
build_dir=${VORANDEL_BUILD_DIR:-build}
program="$build_dir/app/vorandel"
if [ "${1:-}" = "--demo" ]; then
  program="$build_dir/app/vorandel-demo"
  shift
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  # No display: start it on a virtual one and keep a picture of the first screen.
  echo "No display found: starting under Xvfb, screenshot in vorandel-screenshot.png"
  exec xvfb-run -a -s "-screen 0 1080x1920x24" "$program" --screenshot vorandel-screenshot.png "$@"
fi
exec "$program" "$@"

#!/usr/bin/env bash
# Runs a command in a Wayland session of its own: a headless weston with the kiosk shell (every
# window full screen, as a phone's shell shows it), in a private runtime folder. The command's
# exit status is the script's.
set -euo pipefail

runtime=$(mktemp -d "${TMPDIR:-/tmp}/vorandel-wayland.XXXXXX")
chmod 700 "$runtime"
socket=vorandel-test
weston_pid=
cleanup() {
  if [ -n "$weston_pid" ]; then
    kill "$weston_pid" 2>/dev/null || true
    wait "$weston_pid" 2>/dev/null || true
  fi
  rm -rf "$runtime"
}
trap cleanup EXIT

# Without a GPU the compositor takes only shared-memory buffers (its pixman renderer): Mesa's GL
# draws but hands it none it can show, so it sends no frame callbacks and Qt takes the window
# for hidden. Qt Quick's software scene graph draws into shared memory, and the web engine
# composites in software beside it.
XDG_RUNTIME_DIR="$runtime" weston --backend=headless-backend.so --use-pixman --shell=kiosk-shell.so --socket="$socket" \
  --idle-time=0 --width=1080 --height=1920 --log="$runtime/weston.log" &
weston_pid=$!

# Until the compositor listens (or has given up).
for _ in $(seq 1 400); do
  [ -S "$runtime/$socket" ] && break
  if ! kill -0 "$weston_pid" 2>/dev/null; then
    echo "weston did not start:" >&2
    cat "$runtime/weston.log" >&2 || true
    exit 1
  fi
  sleep 0.05
done
if [ ! -S "$runtime/$socket" ]; then
  echo "weston made no socket" >&2
  exit 1
fi

set +e
env -u DISPLAY XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland \
  QT_QUICK_BACKEND="${QT_QUICK_BACKEND:-software}" "$@"
status=$?
set -e
exit "$status"

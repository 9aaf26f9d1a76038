#!/usr/bin/env bash
# Builds the Debian packages for arm64 on an amd64 machine with Debian's multiarch cross tools,
# then runs the unit tests that need no web view under qemu-user (binfmt):
#   tools/build-arm64.sh [OUT_DIR]          (default build-arm64/; as root)
# Everything happens in an amd64 Debian 12 root of its own (debootstrap, kept as a tarball under
# $VORANDEL_CACHE_DIR, default ~/.cache/vorandel), so this machine's dpkg gets no arm64
# architecture and its /usr stays as it was. The build tree runs arm64 programs it builds (the
# artwork drawer) and the tests through qemu-user's binfmt entry, which must be on:
#   apt-get install qemu-user-static binfmt-support
# Results: OUT_DIR/*.deb, OUT_DIR/unit-tests.log, OUT_DIR/times.txt.
set -euo pipefail
cd "$(dirname "$0")/.."
src=$PWD
out=$(realpath -m "${1:-build-arm64}")
cache=${VORANDEL_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/vorandel}
root=$cache/arm64-cross-root
jobs=${VORANDEL_JOBS:-$(nproc)}
source tools/debian-root.sh

if [ "$(id -u)" -ne 0 ]; then
  echo "build-arm64.sh: run as root (it makes and enters a Debian root with chroot)" >&2
  exit 2
fi
if [ ! -e /proc/sys/fs/binfmt_misc/qemu-aarch64 ]; then
  echo "build-arm64.sh: no binfmt entry for arm64: apt-get install qemu-user-static binfmt-support" >&2
  exit 2
fi
for tool in debootstrap; do
  command -v $tool >/dev/null || { echo "build-arm64.sh: $tool is missing (scripts/install-deps.sh)" >&2; exit 2; }
done

mkdir -p "$out"
times=$out/times.txt
: >"$times"
stamp() { echo "$1: $(($(date +%s) - $2)) s" | tee -a "$times"; }

trap 'debian_root_unmount "$root"' EXIT
trap 'exit 130' INT TERM HUP  # so that the EXIT trap unmounts on these too
start=$(date +%s)
debian_root_make "$root" "$cache/bookworm-buildd-amd64.tar" --variant=buildd
debian_root_mount "$root"
stamp "root" "$start"

# The build's dependencies for arm64 (the host tools: cmake, ninja, Qt's moc, rcc, qmlcachegen,
# stay amd64), and the unit tests' own.
start=$(date +%s)
mkdir -p "$root/src"
rm -rf "$root/src/vorandel"
mkdir "$root/src/vorandel"
git ls-files -z --cached --others --exclude-standard | tar -c --null -T - | tar -x -C "$root/src/vorandel"
in_root "$root" dpkg --add-architecture arm64
in_root "$root" apt-get update -q >"$out/apt.log" 2>&1
in_root "$root" apt-get install -y -q --no-install-recommends crossbuild-essential-arm64 >>"$out/apt.log" 2>&1
in_root "$root" sh -c 'cd /src/vorandel && apt-get build-dep -y -q -aarm64 -Pcross,nocheck ./' >>"$out/apt.log" 2>&1
# Qt's host tools read their own CMake files (Qt6CoreTools and the like) from the amd64 -dev packages.
in_root "$root" apt-get install -y -q --no-install-recommends \
  qt6-base-dev:amd64 qt6-declarative-dev:amd64 \
  libgtest-dev:arm64 qml6-module-qttest:arm64 >>"$out/apt.log" 2>&1
stamp "dependencies" "$start"

start=$(date +%s)
in_root "$root" env DEB_BUILD_OPTIONS="parallel=$jobs" sh -c 'cd /src/vorandel && dpkg-buildpackage -aarm64 -Pcross,nocheck -b -us -uc' >"$out/package-build.log" 2>&1 || {
  tail -40 "$out/package-build.log" >&2
  exit 1
}
cp "$root"/src/vorandel*_arm64.deb "$root"/src/vorandel*_arm64.ddeb "$out/" 2>/dev/null || true
stamp "package build" "$start"
ls -l "$out"/*.deb | tee -a "$times"

# The unit tests: the code below the screens, built for arm64 and run under qemu-user. Not
# tst_display: it starts itself again through QProcess, whose vfork-style clone with a pidfd
# (CLONE_VM|CLONE_VFORK|CLONE_PIDFD) qemu-user refuses with EINVAL, so its child never starts.
start=$(date +%s)
in_root "$root" sh -c '
  cd /src/vorandel && cmake -S . -B build-arm64-tests -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_SYSTEM_NAME=Linux -DCMAKE_SYSTEM_PROCESSOR=aarch64 \
    -DCMAKE_C_COMPILER=aarch64-linux-gnu-gcc -DCMAKE_CXX_COMPILER=aarch64-linux-gnu-g++ \
    -DPKG_CONFIG_EXECUTABLE=/usr/bin/aarch64-linux-gnu-pkg-config \
    -DVORANDEL_BUILD_BENCHMARKS=OFF "-DVORANDEL_ONLY=tools/artgen;platform;store;services;tools/standin" &&
  cmake --build build-arm64-tests -j '"$jobs" >"$out/unit-tests-build.log" 2>&1 || {
  tail -40 "$out/unit-tests-build.log" >&2
  exit 1
}
stamp "unit tests build" "$start"
start=$(date +%s)
status=0
in_root "$root" sh -c 'cd /src/vorandel && readelf -h build-arm64-tests/tests/store/tst_schema | grep Machine &&
  ctest --test-dir build-arm64-tests -LE gui -E "^tst_display$" --output-on-failure -j '"$jobs"' --timeout 900' \
  >"$out/unit-tests.log" 2>&1 || status=$?
tail -5 "$out/unit-tests.log"
stamp "unit tests under qemu" "$start"
exit $status

#!/usr/bin/env bash
# Builds the Debian packages, checks them with lintian, installs them with apt into a fresh
# minimal Debian 12 root, runs both programs' self-tests there, purges them and checks that
# nothing of them is left in /usr. As root (chroot, mounts):
#   tests/packaging/deb-install.sh [WORK_DIR]        (default build/deb)
#   VORANDEL_PREBUILT=build tests/packaging/deb-install.sh build/deb   (packs that build tree)
# The bare root is made once with debootstrap and kept, with the packages apt downloads into it,
# under $VORANDEL_CACHE_DIR (default ~/.cache/vorandel). Ends with "N passed, N failed".
set -euo pipefail
cd "$(dirname "$0")/../.."
source tools/debian-root.sh
work=$(realpath -m "${1:-build/deb}")
cache=${VORANDEL_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/vorandel}
jobs=${VORANDEL_JOBS:-$(nproc)}
root=$work/root
arch=$(dpkg --print-architecture)
archives=$cache/apt-archives-bookworm-$arch

if [ "$(id -u)" -ne 0 ]; then
  echo "deb-install.sh: run as root (it enters a Debian root with chroot)" >&2
  exit 2
fi

passed=0
failed=0
check() { # check NAME COMMAND...: runs COMMAND, counts and reports it
  local name=$1
  shift
  if "$@"; then
    echo "PASS $name"
    passed=$((passed + 1))
  else
    echo "FAIL $name"
    failed=$((failed + 1))
    return 1
  fi
}
finish() {
  echo "$passed passed, $failed failed"
  [ "$failed" -eq 0 ]
}
elapsed() { echo "$(($(date +%s) - $1)) s"; }

# --- The package build, on a copy of the sources (dpkg-buildpackage writes beside them) ---------
version=$(dpkg-parsechangelog -l debian/changelog -S Version)
src=$work/src/vorandel-$version
rm -rf "$work/src"
mkdir -p "$src"
if git rev-parse --git-dir >/dev/null 2>&1; then
  git ls-files -z --cached --others --exclude-standard | tar -c --null -T - | tar -x -C "$src"
else
  tar -c --exclude='./build*' --exclude=./.git . | tar -x -C "$src"
fi
build_package() {
  # ccache's compiler links where there are (Debian's ccache package), so a second run is quick.
  # Its folder is named here: debhelper gives the build a HOME of its own, inside the sources.
  local path=$PATH
  if [ -d /usr/lib/ccache ]; then path=/usr/lib/ccache:$PATH; fi
  # With VORANDEL_PREBUILT (a build folder) the packages hold that tree's programs, built and
  # tested already. Otherwise they are built unoptimised and without debugging data: the test
  # installs and runs them, and a build at -O0 without -g is quick on a small machine.
  (cd "$src" && PATH=$path CCACHE_DIR=${CCACHE_DIR:-$cache/ccache} \
    DEB_BUILD_OPTIONS="nocheck noopt noddebs parallel=$jobs" DEB_CFLAGS_STRIP=-g DEB_CXXFLAGS_STRIP=-g \
    VORANDEL_PREBUILT=${VORANDEL_PREBUILT:-} dpkg-buildpackage -b -us -uc) >"$work/package-build.log" 2>&1 || {
    tail -40 "$work/package-build.log"
    return 1
  }
}
start=$(date +%s)
check "package build (dpkg-buildpackage -b)" build_package || { finish; exit 1; }
echo "package build: $(elapsed "$start")"
debs=("$work/src/vorandel_${version}_$arch.deb" "$work/src/vorandel-demo_${version}_$arch.deb")
ls -l "${debs[@]}"

run_lintian() {
  # Errors and warnings fail; overrides carry their reasons in debian/*.lintian-overrides.
  lintian --fail-on error,warning --display-level '>=warning' "$work/src/vorandel_${version}_$arch.changes"
}
check "lintian: no error, no warning" run_lintian || true

# --- A fresh minimal Debian 12 ---------------------------------------------------------------
start=$(date +%s)
trap 'debian_root_unmount "$root"; umount "$root/var/cache/apt/archives" 2>/dev/null || true' EXIT
trap 'exit 130' INT TERM HUP  # so that the EXIT trap unmounts on these too
umount "$root/var/cache/apt/archives" 2>/dev/null || true
debian_root_make "$root" "$cache/bookworm-minbase-$arch.tar" --variant=minbase
debian_root_mount "$root"
mkdir -p "$archives"
mount --bind "$archives" "$root/var/cache/apt/archives"
echo "root ready: $(elapsed "$start")"
usr_files() { (cd "$root" && find usr -xdev | LC_ALL=C sort); }
usr_files >"$work/usr-before.txt"

mkdir -p "$root/tmp/debs"
cp "${debs[@]}" "$root/tmp/debs/"
install_packages() {
  in_root "$root" apt-get update -q >"$work/apt.log" 2>&1 &&
    in_root "$root" sh -c 'cd /tmp/debs && apt-get install -y -q ./vorandel_*.deb ./vorandel-demo_*.deb' >>"$work/apt.log" 2>&1 || {
    tail -30 "$work/apt.log"
    return 1
  }
}
start=$(date +%s)
check "apt-get install ./vorandel_*.deb ./vorandel-demo_*.deb" install_packages || { finish; exit 1; }
echo "install: $(elapsed "$start")"

# The programs run as a user does, not as root (who may write to /usr).
in_root "$root" useradd --create-home --user-group vorandel-user
self_test() { # self_test PROGRAM: its self-test offscreen, as the user, in a storage folder of its own
  local program=$1
  in_root "$root" chroot --userspec=vorandel-user:vorandel-user / env HOME=/home/vorandel-user \
    QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software \
    "$program" --self-test --storage "/home/vorandel-user/storage-$program" >"$work/$program-self-test.log" 2>&1 || {
    tail -30 "$work/$program-self-test.log"
    return 1
  }
}
start=$(date +%s)
check "vorandel --self-test in the installed system" self_test vorandel || true
check "vorandel-demo --self-test in the installed system" self_test vorandel-demo || true
echo "self-tests: $(elapsed "$start")"

# --- Purge: nothing of the packages is left -------------------------------------------------
purge_packages() {
  in_root "$root" apt-get purge -y -q vorandel vorandel-demo >"$work/purge.log" 2>&1 &&
    in_root "$root" apt-get autoremove --purge -y -q >>"$work/purge.log" 2>&1 || {
    tail -30 "$work/purge.log"
    return 1
  }
}
check "apt-get purge vorandel vorandel-demo, then autoremove" purge_packages || true
nothing_left() {
  usr_files >"$work/usr-after.txt"
  local left
  left=$(LC_ALL=C comm -13 "$work/usr-before.txt" "$work/usr-after.txt")
  if [ -n "$left" ]; then
    echo "left in /usr after the purge (not there before the install):"
    echo "$left"
    return 1
  fi
  if in_root "$root" dpkg-query -W vorandel vorandel-demo >/dev/null 2>&1; then
    echo "dpkg still knows the packages"
    return 1
  fi
}
check "nothing of the packages left in /usr" nothing_left || true

if [ "$failed" -eq 0 ]; then
  debian_root_unmount "$root"
  umount "$root/var/cache/apt/archives"
  rm -rf --one-file-system "$root"
fi
finish

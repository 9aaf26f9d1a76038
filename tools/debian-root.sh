# Sourced by the scripts that work inside a Debian 12 root made with debootstrap (the package's
# install test, the arm64 build). Needs root. Functions:
#   debian_sources                    "deb URI SUITE main" lines of this machine's Debian mirrors
#   debian_root_make DIR TARBALL ARGS  a fresh root in DIR: unpacked from TARBALL when it exists,
#                                     else made by `debootstrap ARGS bookworm DIR <mirror>` and
#                                     kept as TARBALL for the next run
#   debian_root_mount DIR             /proc, /dev, /dev/pts, /dev/shm and /sys in DIR; undone by
#                                     debian_root_unmount DIR (set a trap: every exit path)
#   in_root DIR COMMAND...            runs COMMAND in DIR as root, with a plain environment

debian_sources() {
  # The mirrors apt uses here, by suite (bookworm, bookworm-updates, bookworm-security).
  apt-cache policy 2>/dev/null |
    awk '$3 ~ /^bookworm(-[a-z]+)?\/main$/ && $4 ~ /^(amd64|all)$/ { split($3, s, "/"); print "deb " $2 " " s[1] " main" }' |
    sort -u
}

debian_mirror() {
  local line
  line=$(debian_sources | awk '$3 == "bookworm" { print $2; exit }')
  echo "${line:-http://deb.debian.org/debian}"
}

debian_root_make() {
  local dir=$1 tarball=$2
  shift 2
  # Never remove a root that still has this machine's /dev mounted in it.
  debian_root_unmount "$dir"
  rm -rf --one-file-system "$dir"
  mkdir -p "$dir" "$(dirname "$tarball")"
  if [ -s "$tarball" ]; then
    tar -xf "$tarball" -C "$dir"
  else
    debootstrap "$@" bookworm "$dir" "$(debian_mirror)" >"$dir.debootstrap.log" 2>&1 || {
      tail -20 "$dir.debootstrap.log" >&2
      return 1
    }
    debian_sources >"$dir/etc/apt/sources.list"
    tar -cf "$tarball.part" -C "$dir" . && mv "$tarball.part" "$tarball"
  fi
  # The root resolves names as this machine does (apt inside it reaches the same mirrors).
  cp /etc/resolv.conf "$dir/etc/resolv.conf" 2>/dev/null || true
}

debian_root_mount() {
  local dir=$1
  mount -t proc proc "$dir/proc"
  mount --bind /dev "$dir/dev"
  mount --bind /dev/pts "$dir/dev/pts"
  mount -t tmpfs -o mode=1777,nosuid,nodev tmpfs "$dir/dev/shm"
  mount -t sysfs sysfs "$dir/sys"
}

debian_root_unmount() {
  local dir=$1 point pid
  # A program left running in the root (a browser helper, a bus) would keep its mounts busy.
  dir=$(realpath -m "$dir")
  for pid in /proc/[0-9]*; do
    if [ "$(readlink "$pid/root" 2>/dev/null)" = "$dir" ]; then kill -KILL "${pid#/proc/}" 2>/dev/null || true; fi
  done
  for point in sys dev/shm dev/pts dev proc; do
    if mountpoint -q "$dir/$point"; then umount "$dir/$point" || umount -l "$dir/$point"; fi
  done
}

in_root() {
  local dir=$1
  shift
  env -i HOME=/root TERM=dumb LANG=C.UTF-8 PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive \
    chroot "$dir" "$@"
}

#!/usr/bin/env bash
# Installs what building, running and testing Vorandel needs (Debian 12 packages only).
set -euo pipefail

packages=(
  cmake g++ make ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-declarative-dev qt6-declarative-dev-tools
  qml6-module-qtqml qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-layouts
  qml6-module-qtquick-window qml6-module-qtquick-templates qml6-module-qtqml-workerscript
  qml6-module-qtquick-dialogs qml6-module-qttest
  qml6-module-qtwebengine qt6-webengine-dev
  libxkbcommon-dev  # Qt's CMake files look for XKB on every configure
  libsqlite3-dev libpugixml-dev libcpp-httplib-dev libsimdjson-dev
  libgtest-dev libbenchmark-dev
  clang-14 libclang-rt-14-dev llvm-14
  fonts-bebas-neue fonts-league-spartan fonts-roboto-unhinted fonts-materialdesignicons-webfont
  fonts-liberation2
  xvfb xauth libgl1-mesa-dri dbus
  desktop-file-utils appstream
  qt6-wayland  # the app on Wayland (phones' sessions)
  weston  # the tests' headless Wayland compositor
  qml6-module-qtquick-virtualkeyboard  # the tests' on-screen keyboard
  qt6-virtualkeyboard-plugin  # its input method
  qml6-module-qt-labs-folderlistmodel  # which its layouts need
  debhelper dpkg-dev lintian debootstrap ccache  # the Debian packages and their install test
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  echo "Installing: ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

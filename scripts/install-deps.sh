#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what building, running and testing Kalvet needs on Debian 12,
# skipping what is already there. Uses sudo when not run as root.
set -euo pipefail

packages=(
  build-essential cmake ninja-build clang libclang-rt-14-dev
  qt6-base-dev libgl-dev libx11-dev libxdamage-dev fonts-wqy-microhei fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev libmpfr-dev libgmp-dev
  locales xvfb xdotool x11-utils xclip imagemagick
  dpkg-dev file
  libeigen3-dev python3-scipy python3-lmfit qt6-svg-dev zlib1g-dev
  # The Python module and its tests.
  pybind11-dev python3-dev python3-numpy python3-pytest
  hyperfine time
  # The test command's format and shell-script checks.
  git clang-format shellcheck
  lintian appstream desktop-file-utils scdoc man-db groff-base
  # The Windows builds and their tests: MinGW-w64 (posix threads; 64 and 32
  # bits), GoogleTest's source for it, Wine's 64-bit loader only (this kernel
  # runs no 32-bit code), Python for the .ico, a CJK face for the window.
  g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix googletest wine64 python3 fonts-wqy-microhei
  # The Windows installer (cpack -G NSIS): makensis and its 64-bit stubs.
  nsis
)

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  as_root apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

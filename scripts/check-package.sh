#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks a built tree as a packager would: the version the programs print,
# the manual pages (man with groff warnings on), the desktop entry and the
# AppStream metadata (their validators), then builds the Debian package with
# CPack and runs lintian on it. Fails on the first finding.
# Usage: bash scripts/check-package.sh BUILD_DIR (default build/default)
set -euo pipefail
build=$(cd "${1:-build/default}" && pwd)
top=$(cd "$(dirname "$0")/.." && pwd)

fail() { echo "check-package: $*" >&2; exit 1; }
for tool in cpack lintian appstreamcli desktop-file-validate man dpkg-deb; do
  command -v "$tool" >/dev/null || fail "$tool is missing (bash scripts/install-deps.sh installs it)"
done

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[ -n "$version" ] || fail "no project version in $build/CMakeCache.txt"

# The programs of the tree, wherever their folder builds them; kalvet-fit
# once it is built.
declare -A programs=()
for name in kalvet kalvet-convert kalvet-fit; do
  path=$(find "$build" -path "$build/_CPack_Packages" -prune -o -type f -name "$name" -perm -u+x -print -quit)
  if [ -n "$path" ]; then
    programs[$name]=$path
  elif [ "$name" != kalvet-fit ]; then
    fail "no $name in $build"
  fi
done

echo "-- --version"
for name in "${!programs[@]}"; do
  got=$(env -u DISPLAY -u WAYLAND_DISPLAY "${programs[$name]}" --version)
  [ "$got" = "$name $version" ] || fail "$name --version printed '$got', not '$name $version'"
  echo "$got"
done

echo "-- manual pages"
for page in "$build"/man/*.1; do
  # man -l with groff's warnings on (-ww); any message on stderr is a fault.
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "$(basename "$page"): $warnings"
  echo "$(basename "$page"): renders without warnings"
done

echo "-- desktop entry and AppStream metadata"
desktop-file-validate "$top/packaging/org.kalvet.Kalvet.desktop"
appstreamcli validate --no-net "$build/packaging/org.kalvet.Kalvet.metainfo.xml"

echo "-- Debian package"
rm -f "$build"/kalvet_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/kalvet_"$version"_*.deb)
contents=$(dpkg-deb -c "$deb" | awk '{ print $6 }')
for file in ./usr/share/doc/kalvet/copyright ./usr/share/doc/kalvet/changelog.gz \
  ./usr/share/applications/org.kalvet.Kalvet.desktop ./usr/share/metainfo/org.kalvet.Kalvet.metainfo.xml; do
  grep -qxF "$file" <<<"$contents" || fail "$(basename "$deb") lacks $file"
done
for name in "${!programs[@]}"; do
  grep -qxF "./usr/bin/$name" <<<"$contents" || fail "$(basename "$deb") lacks /usr/bin/$name"
  grep -qxF "./usr/share/man/man1/$name.1.gz" <<<"$contents" || fail "$(basename "$deb") lacks the manual page of $name"
done
# The Python module, where the tree builds it, and its stubs where python3 finds them.
if grep -q '^KALVET_PYTHON:BOOL=ON' "$build/CMakeCache.txt"; then
  for pattern in '^\./usr/lib/python3/dist-packages/kalvet\.cpython-[^/]*\.so$' '^\./usr/lib/python3/dist-packages/kalvet\.pyi$'; do
    grep -q "$pattern" <<<"$contents" || fail "$(basename "$deb") lacks the Python module ($pattern)"
  done
  dpkg-deb -f "$deb" Depends | grep -q 'python3-numpy' || fail "$(basename "$deb") does not depend on python3-numpy"
fi
# lintian warns about running as root on stderr; its findings go to stdout.
lintian --fail-on error,warning --display-info "$deb" 2>/dev/null | tee "$build/lintian.log" || fail "lintian: see above"
if grep -q '^[EW]:' "$build/lintian.log"; then fail "lintian reported errors or warnings"; fi
echo "$(basename "$deb"): lintian reports no error and no warning"

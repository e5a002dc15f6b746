#!/usr/bin/env bash
# Builds the Debian package of Varnhold, checks it and leaves it in FOLDER (default: the
# project's root), where `apt install ./varnhold_*.deb` installs it.
#   bash scripts/package.sh [FOLDER]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root}
mkdir -p "$out"
out=$(cd "$out" && pwd)
bash "$root/scripts/setup.sh"

# Its own optimised build with Debian's hardening flags and without debug information: the
# package ships the program stripped.
cd "$root"
dir="$root/build/package"
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(DEB_CXXFLAGS_MAINT_STRIP=-g dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVARNHOLD_SANITIZE=OFF \
  -DVARNHOLD_TESTS=OFF -DVARNHOLD_BENCHMARKS=OFF \
  -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" >/dev/null
cmake --build "$dir" --parallel "$(nproc)"
rm -rf "$dir/deb"
cpack --config "$dir/CPackConfig.cmake" -B "$dir/deb" >/dev/null
debs=("$dir"/deb/varnhold_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "package.sh: cpack made no single package" >&2; exit 1; }
deb=${debs[0]}

# What an installed copy needs must be in it.
fail() { echo "package.sh: $*" >&2; exit 1; }
listing=$(dpkg-deb -c "$deb" | awk '{print $6}')
expected=(./usr/bin/varnhold ./usr/share/applications/varnhold.desktop
  ./usr/share/icons/hicolor/scalable/apps/varnhold.svg ./usr/share/doc/varnhold/copyright
  ./usr/share/doc/varnhold/changelog.gz)
for size in 48 128 256; do expected+=("./usr/share/icons/hicolor/${size}x${size}/apps/varnhold.png"); done
for sound in "$root"/assets/*.mp3; do expected+=("./usr/share/varnhold/$(basename "$sound")"); done
for file in "${expected[@]}"; do
  grep -qxF "$file" <<<"$listing" || fail "$file is missing from $(basename "$deb")"
done
# dpkg-shlibdeps names the libraries the program links; the rest it needs are named by hand.
depends=$(dpkg-deb -f "$deb" Depends)
for need in libqt6widgets6 libqt6multimedia6 libsqlite3-0 libmdb3 \
  fonts-wqy-microhei gstreamer1.0-plugins-good qt6-translations-l10n; do
  grep -qE "(^|[ ,|])$need( |,|$)" <<<"$depends" || fail "Depends lacks $need: $depends"
done
lintian --fail-on error "$deb"

rm -f "$out"/varnhold_*.deb
cp "$deb" "$out/"
echo "Package: $out/$(basename "$deb")"

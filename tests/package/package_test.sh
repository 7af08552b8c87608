#!/usr/bin/env bash
# Builds the Debian package with CPack, unpacks it into a throw-away folder (nothing is installed into
# the machine) and checks it as a player's system would see it: the files in their folders, computed
# library dependencies, no path of the build machine in the programs, valid desktop entry and
# AppStream metadata, and the unpacked game started from another folder draws the same title screen
# after 120 frames as the game in the build tree.
#   package_test.sh BUILD_DIR SOURCE_DIR TREE_GAME WORK_DIR
set -euo pipefail
build=$1
source=$2
tree_game=$3
work=$4
rm -rf "$work"
mkdir -p "$work"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
unset WOBBLEPARADE_ASSET_DIR

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

(cd "$build" && cpack -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; fail "cpack"; }
debs=("$work"/out/*.deb)
deb=${debs[0]}
[[ -f $deb ]] || fail "no package in $work/out"
echo "package: $(basename "$deb")"

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for library in libc6 libsdl2-2.0-0 libsdl2-mixer-2.0-0 libfreetype6 libharfbuzz0b libpng16-16 libpugixml1v5 \
  libcurl4 zlib1g libgles2 libegl1 libstdc++6; do
  [[ ",$depends" == *[,\ ]$library[\ ,]* || ",$depends" == *[,\ ]$library ]] || fail "Depends lacks $library"
done

dpkg-deb -x "$deb" "$work/root"
usr=$work/root/usr
for file in bin/wobbleparade bin/savetool share/wobbleparade/config.plist share/wobbleparade/fonts/font_kronika.ttf \
  share/doc/wobbleparade/LICENSES.md share/doc/wobbleparade/README.md \
  share/applications/com.tavik.wobbleparade.desktop share/metainfo/com.tavik.wobbleparade.metainfo.xml; do
  [[ -f $usr/$file ]] || fail "the package lacks /usr/$file"
done
for size in 16 24 32 48 64 128 256 512; do
  icon=$usr/share/icons/hicolor/${size}x${size}/apps/com.tavik.wobbleparade.png
  [[ $(identify -format '%wx%h' "$icon") == "${size}x${size}" ]] || fail "icon $icon is not ${size}x${size}"
done
[[ ! -e $usr/share/wobbleparade/LICENSES.md ]] || fail "LICENSES.md belongs in the doc folder only"

for program in "$usr/bin/wobbleparade" "$usr/bin/savetool"; do
  for path in "$(realpath "$source")" "$(realpath "$build")"; do
    if strings -a "$program" | grep -F -q "$path"; then fail "$program names $path"; fi
  done
done

version=$(dpkg-deb -f "$deb" Version)
[[ $("$usr/bin/wobbleparade" --version) == "wobbleparade $version" ]] || fail "--version does not say $version"

if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$usr/share/applications/com.tavik.wobbleparade.desktop" || fail "desktop entry"
else
  echo "desktop-file-validate not installed: desktop entry not validated"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net --pedantic "$usr/share/metainfo/com.tavik.wobbleparade.metainfo.xml" ||
    fail "AppStream metadata"
else
  echo "appstreamcli not installed: AppStream metadata not validated"
fi

mkdir -p "$work/elsewhere"
run_game() {
  (cd "$work/elsewhere" && "$1" --headless --frames 120 --seed 7 --lang en --screenshot "$2" --writable-dir "$3")
}
run_game "$usr/bin/wobbleparade" "$work/unpacked.png" "$work/save-unpacked/" || fail "the unpacked game did not run"
run_game "$tree_game" "$work/tree.png" "$work/save-tree/" || fail "the build tree's game did not run"
[[ $(identify -format '%wx%h' "$work/unpacked.png") == 640x960 ]] || fail "the screenshot is not 640x960"
colours=$(identify -format '%k' "$work/unpacked.png")
((colours > 2000)) || fail "the screenshot has only $colours colours: not the title screen"
cmp -s "$work/unpacked.png" "$work/tree.png" || fail "the unpacked game drew another picture than the build tree's"
echo "the unpacked game draws the title screen ($colours colours): $work/unpacked.png"

#!/usr/bin/env bash
# Builds the Debian package with CPack, unpacks it into a throw-away folder (nothing is installed into
# the machine) and checks it as a player's system would see it: the files in their folders (games in
# /usr/games, manual pages, copyright and changelog), computed library dependencies, no path of the
# build machine in the programs and no placeholder address anywhere, lintian, a valid desktop entry
# and AppStream metadata (each tool when installed; an error fails), and the unpacked game started
# from another folder draws the same title screen after 120 frames as the game in the build tree.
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
for file in games/wobbleparade games/wobbleparade-savetool share/wobbleparade/config.plist \
  share/wobbleparade/fonts/font_kronika.ttf share/wobbleparade/pages/privacy.html share/wobbleparade/pages/about.html \
  share/doc/wobbleparade/LICENSES.md share/doc/wobbleparade/README.md share/doc/wobbleparade/copyright \
  share/doc/wobbleparade/changelog.gz share/man/man6/wobbleparade.6.gz share/man/man6/wobbleparade-savetool.6.gz \
  share/applications/com.tavik.wobbleparade.desktop share/metainfo/com.tavik.wobbleparade.metainfo.xml; do
  [[ -f $usr/$file ]] || fail "the package lacks /usr/$file"
done
for size in 16 24 32 48 64 128 256 512; do
  icon=$usr/share/icons/hicolor/${size}x${size}/apps/com.tavik.wobbleparade.png
  [[ $(identify -format '%wx%h' "$icon") == "${size}x${size}" ]] || fail "icon $icon is not ${size}x${size}"
done
[[ ! -e $usr/share/wobbleparade/LICENSES.md ]] || fail "LICENSES.md belongs in the doc folder only"
[[ ! -e $usr/bin ]] || fail "programs in /usr/bin: a game's belong in /usr/games"
# Nothing that ships names a placeholder host (compressed files are read uncompressed).
placeholders=$( (grep -r -l -a -E '[A-Za-z0-9-]+\.example([/:"<]|$)' "$usr" || true;
  find "$usr" -name '*.gz' -exec sh -c 'zcat "$1" | grep -q -a -E "[A-Za-z0-9-]+\.example([/:\"<]|$)" && echo "$1"' _ {} \;) |
  sed "s#^$usr#/usr#")
[[ -z $placeholders ]] || fail "placeholder hosts in: $placeholders"
grep -q -F 'man 6 wobbleparade' <("$usr/games/wobbleparade" --help) || fail "--help does not point to the manual page"

for program in "$usr/games/wobbleparade" "$usr/games/wobbleparade-savetool"; do
  for path in "$(realpath "$source")" "$(realpath "$build")"; do
    if strings -a "$program" | grep -F -q "$path"; then fail "$program names $path"; fi
  done
done

version=$(dpkg-deb -f "$deb" Version)
[[ $("$usr/games/wobbleparade" --version) == "wobbleparade $version" ]] || fail "--version does not say $version"
zcat "$usr/share/doc/wobbleparade/changelog.gz" | head -1 | grep -q -F "wobbleparade ($version)" ||
  fail "the changelog's latest entry is not $version"

# lintian's errors fail the test; its warnings are printed. The maintainer's address is the
# distributor's to set (WP_PACKAGE_MAINTAINER): the default one names no real mail host.
if command -v lintian >/dev/null; then
  lintian --suppress-tags bogus-mail-host,bogus-mail-host-in-debian-changelog "$deb" >"$work/lintian.log" 2>&1 || true
  cat "$work/lintian.log"
  ! grep -q '^E:' "$work/lintian.log" || fail "lintian: $(grep '^E:' "$work/lintian.log")"
else
  echo "lintian not installed: the package is not checked"
fi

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
run_game "$usr/games/wobbleparade" "$work/unpacked.png" "$work/save-unpacked/" || fail "the unpacked game did not run"
run_game "$tree_game" "$work/tree.png" "$work/save-tree/" || fail "the build tree's game did not run"
[[ $(identify -format '%wx%h' "$work/unpacked.png") == 640x960 ]] || fail "the screenshot is not 640x960"
colours=$(identify -format '%k' "$work/unpacked.png")
((colours > 2000)) || fail "the screenshot has only $colours colours: not the title screen"
cmp -s "$work/unpacked.png" "$work/tree.png" || fail "the unpacked game drew another picture than the build tree's"
echo "the unpacked game draws the title screen ($colours colours): $work/unpacked.png"

#!/usr/bin/env bash
# Regenerates every shipped asset in assets/ from the sources in tools/art/ (same bytes every run).
#   bash tools/assets/regen.sh            everything
#   bash tools/assets/regen.sh fonts spots sounds sheets pet icons    only the named steps
# Needs the generator tools: tools/setup.sh --regen installs them. Intermediate files (atlas PNGs,
# the texarchive build) go to build-assets/ (override with WP_ASSET_BUILD).
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$(pwd)

bash tools/setup.sh --regen

# Debian's Python carries the PIL / numpy / fontTools modules installed by the setup script.
py=/usr/bin/python3
[[ -x $py ]] || py=python3

build=${WP_ASSET_BUILD:-$root/build-assets}
mkdir -p "$build"
export WP_ASSET_WORK=$build/art
# fixed locale and time zone: nothing in the outputs may depend on the machine
export LC_ALL=C.UTF-8 TZ=UTC SOURCE_DATE_EPOCH=0

steps=("$@")
[[ ${#steps[@]} -eq 0 ]] && steps=(fonts spots sounds sheets pet icons)

build_texarchive() {
  if ! { cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo &&
         cmake --build "$build" -j"$(nproc)" --target texarchive; } >"$build/texarchive.log" 2>&1; then
    echo "regen: building texarchive failed, see $build/texarchive.log" >&2
    exit 1
  fi
}

for step in "${steps[@]}"; do
  case $step in
    fonts)  "$py" tools/assets/make_fonts.py ;;
    spots)  "$py" tools/assets/make_spots.py ;;
    sounds) "$py" tools/assets/make_sounds.py ;;
    sheets)
      build_texarchive
      "$py" tools/assets/make_ui.py
      "$py" tools/assets/pack_sheets.py --texarchive "$build/texarchive"
      "$py" tools/assets/preview.py
      ;;
    pet)
      build_texarchive
      "$py" tools/assets/make_pet.py --texarchive "$build/texarchive"
      ;;
    icons)  "$py" tools/assets/make_icon.py ;;
    *) echo "unknown step: $step (fonts, spots, sounds, sheets, pet, icons)" >&2; exit 2 ;;
  esac
  echo "regen: $step done"
done

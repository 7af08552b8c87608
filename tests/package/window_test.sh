#!/usr/bin/env bash
# The game in a real X window (Xvfb, on a display of its own): a window of another shape shows the
# whole portrait picture between black bars, the size the player left the window at is the size it
# opens at next time, and the window carries the game's icon and the class its desktop entry names.
# (Full screen is the window manager's to grant, and Xvfb has none, so F11 is not checked here.)
# Then the messages, and exit status 1, when there is no display at all or no GL ES 2 driver.
#   window_test.sh GAME WORK_DIR
set -euo pipefail
game=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
export SDL_AUDIODRIVER=dummy

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

SDL_VIDEODRIVER=offscreen "$game" --headless --frames 240 --seed 3 --lang en --screenshot "$work/headless.png" \
  --writable-dir "$work/headless/"
convert "$work/headless.png" -resize 400x600 "$work/expected.png"

cat >"$work/window.sh" <<SCRIPT
#!/usr/bin/env bash
set -euo pipefail
unset SDL_VIDEODRIVER
find_window() {
  for _ in \$(seq 200); do
    id=\$(xdotool search --name Wobbleparade 2>/dev/null | head -1) && [ -n "\$id" ] && echo "\$id" && return
    sleep 0.1
  done
  return 1
}
geometry() { xdotool getwindowgeometry "\$1" | sed -n 's/.*Geometry: //p'; }

# First run: made 900 x 600 and captured once it has drawn at that size; SIGTERM ends it as closing
# the window does, and it keeps its size.
"$game" --seed 3 --lang en --writable-dir "$work/save/" &
pid=\$!
id=\$(find_window)
xdotool windowsize "\$id" 900 600
for _ in \$(seq 30); do
  sleep 0.5
  import -window "\$id" "$work/wide.png" || continue
  # drawn at the new size, and the title's entrance over (a busy machine gets there later)
  convert "$work/wide.png" -crop 400x600+250+0 +repage "$work/picture.png"
  difference=\$( (compare -metric RMSE "$work/picture.png" "$work/expected.png" null: 2>&1 || true) |
    sed 's/.*(\(.*\))/\1/')
  awk -v d="\$difference" 'BEGIN { exit !(d < 0.08) }' && break
done
kill -TERM \$pid
wait \$pid

# A page to open with no browser installed: xdg-open's dozen lines of complaint stay off the
# terminal, and the game says so in one line.
mkdir -p "$work/bin"
printf '#!/bin/sh\nfor i in 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16; do echo "xdg-open: no browser \$i" >&2; done\nexit 3\n' \
  >"$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"
printf '90 tap @like\n+60 quit\n' >"$work/like.txt"
PATH="$work/bin:\$PATH" WOBBLEPARADE_LikePageUrl=https://127.0.0.1/like/ \
  "$game" --seed 3 --lang en --script "$work/like.txt" --writable-dir "$work/browser/" >"$work/browser.log" 2>&1

# Second run: opens at the kept size.
"$game" --seed 3 --lang en --writable-dir "$work/save/" &
pid=\$!
id=\$(find_window)
geometry "\$id" >"$work/reopened.txt"
xprop -id "\$id" WM_CLASS >"$work/class.txt"
xprop -id "\$id" _NET_WM_ICON >"$work/icon.txt"
kill -TERM \$pid
wait \$pid
SCRIPT
chmod +x "$work/window.sh"
bash "$(dirname "$0")/../e2e/with_xvfb.sh" "$work/window.sh" || fail "the window runs"

# 600 px high keeps 640 x 960 as 400 x 600: bars of 250 px on either side.
[[ $(identify -format '%wx%h' "$work/wide.png") == 900x600 ]] || fail "the window was not resized to 900x600"
pixel() { convert "$work/wide.png" -format "%[pixel:p{$1,$2}]" info:; }
for x in 5 245 655 895; do
  [[ $(pixel $x 300) == "srgb(0,0,0)" || $(pixel $x 300) == "black" ]] || fail "no black bar at x=$x: $(pixel $x 300)"
done
difference=$( (compare -metric RMSE "$work/picture.png" "$work/expected.png" null: 2>&1 || true) | sed 's/.*(\(.*\))/\1/')
echo "letterboxed picture against the headless frame: RMSE $difference"
awk -v d="$difference" 'BEGIN { exit !(d < 0.08) }' || fail "the letterboxed picture is not the frame"

grep -A1 -E 'WindowWidth' "$work/save/Settings.plist" | grep -q '<integer>900</integer>' || fail "width not kept"
grep -A1 -E 'WindowHeight' "$work/save/Settings.plist" | grep -q '<integer>600</integer>' || fail "height not kept"
[[ $(cat "$work/reopened.txt") == 900x600 ]] || fail "reopened at $(cat "$work/reopened.txt"), not 900x600"
entry=$(dirname "$0")/../../packaging/com.tavik.wobbleparade.desktop
class=$(sed -n 's/^StartupWMClass=//p' "$entry")
grep -q -F "\"$class\"" "$work/class.txt" || fail "the window's class is not $class: $(cat "$work/class.txt")"
grep -q -E '_NET_WM_ICON\(CARDINAL\) = ' "$work/icon.txt" || fail "the window has no icon: $(head -c 200 "$work/icon.txt")"

# No display, and no GL ES driver: a message for the player and status 1, not a crash.
check_refusal() {
  local what=$1 message=$2
  shift 2
  local status=0
  "$@" >"$work/refusal.log" 2>&1 || status=$?
  [[ $status == 1 ]] || fail "$what: status $status"
  grep -q -F "$message" "$work/refusal.log" || fail "$what: $(cat "$work/refusal.log")"
}
check_refusal "no display" "Cannot open a window: no display is available" \
  env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR="$work" \
  "$game" --frames 5 --writable-dir "$work/refused/"
check_refusal "no display, no runtime folder" "Cannot open a window: no display is available" \
  env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XDG_RUNTIME_DIR "$game" --frames 5 --writable-dir "$work/refused/"
[[ $(head -1 "$work/refusal.log") == "Cannot open a window:"* ]] || fail "a line before the game's own: $(head -1 "$work/refusal.log")"
check_refusal "no GL ES" "Cannot start: OpenGL ES 2.0 is not available" \
  env SDL_VIDEODRIVER=offscreen SDL_VIDEO_EGL_DRIVER="$work/no-such-libEGL.so.1" \
  "$game" --headless --frames 5 --writable-dir "$work/refused/"
grep -q -F 'Open URL: https://127.0.0.1/like/' "$work/browser.log" || fail "no page opened: $(cat "$work/browser.log")"
[[ $(grep -c -F 'Open URL: no browser opened it (xdg-open exit status 3)' "$work/browser.log") == 1 ]] &&
  ! grep -q -F 'xdg-open: no browser' "$work/browser.log" || fail "not one line without a browser: $(cat "$work/browser.log")"
echo "window letterboxed, size kept, icon and class set, one line without a browser, refusals clear"

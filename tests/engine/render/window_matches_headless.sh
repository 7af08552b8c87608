#!/usr/bin/env bash
# Draws the render test scene headless and in a real X window (Xvfb), captures the window with
# ImageMagick's import and requires both pictures to match pixel for pixel (the capture is retried a
# few times, in case the window has not drawn its first frame yet on a busy machine).
#   window_matches_headless.sh RENDERDEMO WORK_DIR
set -euo pipefail
demo=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
export SDL_AUDIODRIVER=dummy

SDL_VIDEODRIVER=offscreen "$demo" --headless --frames 3 --screenshot "$work/headless.png" --writable-dir "$work/headless/"

cat >"$work/window.sh" <<SCRIPT
#!/usr/bin/env bash
unset SDL_VIDEODRIVER
"$demo" --frames 3600 --writable-dir "$work/window/" &
pid=\$!
id=
for _ in \$(seq 200); do
  id=\$(xdotool search --name renderdemo 2>/dev/null | head -1) && [ -n "\$id" ] && break
  sleep 0.1
done
result=1
for _ in \$(seq 10); do
  sleep 0.5
  import -window "\$id" "$work/window.png" || continue
  differing=\$(compare -metric AE "$work/headless.png" "$work/window.png" "$work/diff.png" 2>&1 || true)
  echo "differing pixels: \$differing"
  if [ "\$differing" = "0" ]; then result=0; break; fi
done
kill \$pid 2>/dev/null || true
wait \$pid 2>/dev/null || true
exit \$result
SCRIPT
chmod +x "$work/window.sh"
bash "$(dirname "$0")/../../e2e/with_xvfb.sh" "$work/window.sh"

#!/usr/bin/env bash
# Builds the program and starts it. Without a display (no DISPLAY or WAYLAND_DISPLAY)
# it starts the program in a virtual X server instead, saves a screenshot of the
# window to build/lumivex-screenshot.png and closes it again after a few seconds.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  bash "$here/deps.sh" xvfb xauth imagemagick
else
  bash "$here/deps.sh"
fi
bash "$here/build.sh"
build="$here/../build"
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$build/workspace/lumivex"
fi
echo "No display: running Lumivex in a virtual X server for a screenshot."
xvfb-run -a -s "-screen 0 1280x900x24" bash -c '
  "$1/workspace/lumivex" & pid=$!
  sleep 3
  import -window root "$1/lumivex-screenshot.png"
  kill $pid; wait $pid 2>/dev/null || true
' _ "$build"
echo "Screenshot: $(cd "$build" && pwd)/lumivex-screenshot.png"

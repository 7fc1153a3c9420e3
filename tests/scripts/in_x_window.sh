#!/bin/sh
# Runs a window test in a virtual X server, so that what needs a real X window
# and OpenGL (the staged units' 3D surfaces) is drawn and tested rather than
# its offscreen fallback. xvfb-run is looked up when the test runs, not when the
# build is configured: a machine that lacks it fails here, saying what to install.
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "in_x_window: xvfb-run is not installed; scripts/install-deps.sh installs it (packages xvfb, xauth)" >&2
  exit 1
fi
exec xvfb-run -a -s "-screen 0 1280x1024x24" "$@"

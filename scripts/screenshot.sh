#!/usr/bin/env bash
# Builds the program, starts it on the demo case (or on the arguments) under
# a virtual X display with a small window manager, saves a picture of the
# screen once the program runs to build/screenshots/main-window.png, and
# closes the program the normal way. Needs a build with the test hooks (the
# default, as tests are built).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
build=${BUILD_DIR:-$root/build}
out="$build/screenshots"
picture="$out/main-window.png"
mkdir -p "$out"
rm -f "$picture"
if (($# == 0)); then
  set -- "$build/content/demo/Musterfall.stf"
fi

# A home of its own, so the picture shows the program as installed, not the
# user's settings. Questions on the way out (whether to save what reaching
# the first topic changed) are answered "Nein", so the demo case stays as
# it was; a program that still does not end is stopped after two minutes.
# SHOW_COMMANDS names the commands run first (default: the step from the
# welcome page to the first input dialog; empty: none).
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" XDG_CACHE_HOME="$home/.cache" \
XDG_RUNTIME_DIR="$home" QT_QPA_PLATFORM=xcb \
JVX_TEST_SCREENSHOT="$picture" JVX_TEST_AUTOCLOSE_MS=1500 \
JVX_TEST_ANSWERS=1 JVX_TEST_COMMANDS="${SHOW_COMMANDS-NavNextNode}" \
  timeout 120 xvfb-run -a -s "-screen 0 1440x960x24" \
  sh -c 'matchbox-window-manager -use_titlebar yes 2>/dev/null & sleep 1; exec "$0" "$@"' "$build/bin/taxapp" "$@"

if [[ ! -s "$picture" ]]; then
  echo "No picture taken: is $build/bin/taxapp built with JVX_TEST_HOOKS?" >&2
  exit 1
fi
echo "$picture"

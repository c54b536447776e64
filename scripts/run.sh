#!/usr/bin/env bash
# Installs what is missing, builds and starts the program. Without
# arguments it opens the demo case; any arguments go to the program
# (a tax file, "-m<mode>", ...).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
build=${BUILD_DIR:-$root/build}
if (($# == 0)); then
  set -- "$build/content/demo/Musterfall.stf"
fi
exec "$build/bin/taxapp" "$@"

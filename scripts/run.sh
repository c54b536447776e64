#!/usr/bin/env bash
# Installs what is missing, builds and starts the program.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
build=${BUILD_DIR:-$root/build}
if [[ -x "$build/bin/taxapp" ]]; then
  exec "$build/bin/taxapp" "$@"
fi
echo "Built the libraries in $build; the program taxapp does not exist yet."

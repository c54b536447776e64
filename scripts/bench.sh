#!/usr/bin/env bash
# Builds and runs every benchmark (bench/*.cpp); arguments go to each run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
build=${BUILD_DIR:-$root/build-bench}
BUILD_DIR=$build "$root/scripts/build.sh" -DCMAKE_BUILD_TYPE=Release -DJVX_BUILD_BENCH=ON
export TZ=Europe/Berlin LC_ALL=C QT_QPA_PLATFORM=offscreen
for b in "$build"/bench/bench_*; do
  echo "== $(basename "$b")"
  "$b" "$@"
done

#!/usr/bin/env bash
# Builds and runs every benchmark (bench/*.cpp); arguments go to each run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
build=${BUILD_DIR:-$root/build-bench}
BUILD_DIR=$build "$root/scripts/build.sh" -DCMAKE_BUILD_TYPE=Release -DJVX_BUILD_BENCH=ON
export TZ=Europe/Berlin LC_ALL=C QT_QPA_PLATFORM=offscreen
# Freed memory stays with the process: first touches of fresh pages are slow
# on some machines, and a benchmark of large buffers would otherwise time
# the kernel handing them out again on every run.
export GLIBC_TUNABLES=glibc.malloc.mmap_threshold=33554432:glibc.malloc.trim_threshold=4294967295
for b in "$build"/bench/bench_*; do
  echo "== $(basename "$b")"
  "$b" "$@"
done

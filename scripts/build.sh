#!/usr/bin/env bash
# Configures and builds the project in ./build (or $BUILD_DIR).
# Extra arguments go to cmake's configure step, e.g. -DJVX_SANITIZE=ON.
# JOBS sets the number of parallel build jobs (default: all cores);
# BUILD_TARGET builds one target instead of all.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
# The compiler cache lives in the user's cache folder, outside the clone, so
# a fresh clone on the same machine finds it; paths below the clone are
# stored relative, so two clones share their hits.
export CCACHE_DIR=${CCACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/ccache}
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$root}
export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
if [[ ! -f "$build/CMakeCache.txt" ]]; then
  cmake -S "$root" -B "$build" "${generator[@]}" "$@"
else
  cmake -S "$root" -B "$build" "$@"
fi
cmake --build "$build" --parallel "${JOBS:-$(nproc)}" ${BUILD_TARGET:+--target "$BUILD_TARGET"}

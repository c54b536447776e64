#!/usr/bin/env bash
# Configures and builds the project in ./build (or $BUILD_DIR).
# Extra arguments go to cmake's configure step, e.g. -DJVX_SANITIZE=ON.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
# Compiler cache inside the work tree: nothing is kept outside the clone.
export CCACHE_DIR=${CCACHE_DIR:-$root/.cache/ccache}
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
if [[ ! -f "$build/CMakeCache.txt" ]]; then
  cmake -S "$root" -B "$build" "${generator[@]}" "$@"
else
  cmake -S "$root" -B "$build" "$@"
fi
cmake --build "$build" --parallel "$(nproc)"

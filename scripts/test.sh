#!/usr/bin/env bash
# Installs what is missing, builds and runs every test.
# JVX_SANITIZE=ON runs the suite under AddressSanitizer and UBSan.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
build=${BUILD_DIR:-$root/build}
if [[ "${JVX_SANITIZE:-OFF}" == ON ]]; then
  build=${BUILD_DIR:-$root/build-asan}
fi
BUILD_DIR=$build "$root/scripts/build.sh" -DJVX_SANITIZE="${JVX_SANITIZE:-OFF}"
export TZ=Europe/Berlin LC_ALL=C QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" "$@"

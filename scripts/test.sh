#!/usr/bin/env bash
# Installs what is missing, builds, checks the include layers and runs every
# test. Arguments go to ctest: `bash scripts/test.sh -R '^datamodel'` runs
# one folder's tests. JOBS sets the number of build and test jobs.
# JVX_SANITIZE=ON runs the suite under AddressSanitizer and UBSan.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
build=${BUILD_DIR:-$root/build}
if [[ "${JVX_SANITIZE:-OFF}" == ON ]]; then
  build=${BUILD_DIR:-$root/build-asan}
  export LSAN_OPTIONS=suppressions=$root/scripts/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}
fi
BUILD_DIR=$build "$root/scripts/build.sh" -DJVX_SANITIZE="${JVX_SANITIZE:-OFF}"
"$root/scripts/check-includes.sh" "$build/jvx_layers.txt"
export TZ=Europe/Berlin LC_ALL=C QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build" --output-on-failure --parallel "${JOBS:-$(nproc)}" "$@"

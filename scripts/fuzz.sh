#!/usr/bin/env bash
# Fuzzes the readers with clang's libFuzzer, AddressSanitizer and UBSan:
#
#   scripts/fuzz.sh [target|all] [seconds]
#
# runs one target (tests/fuzz/<target>.cpp beside the tests of its reader)
# or every one, each for the seconds given (60 by default). Each starts
# from its seeds (written with the test kit's writers and from the demo
# content), the inputs kept beside its tests and the corpus it grew before
# (build-fuzz/corpus/<target>). An input that crashes, hangs or exhausts
# memory is copied to tests/fuzz/<target>/, where the ordinary test suite
# replays it; keep it in the repository with its fix. Installs clang when
# it is missing. JOBS sets the number of build jobs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
target=${1:-all}
seconds=${2:-60}
"$root/scripts/install-deps.sh" fuzz
build=${BUILD_DIR:-$root/build-fuzz}
BUILD_DIR=$build BUILD_TARGET=fuzz_targets "$root/scripts/build.sh" \
  -DCMAKE_CXX_COMPILER=clang++ -DJVX_FUZZ=ON -DJVX_BUILD_BENCH=OFF
export TZ=Europe/Berlin LC_ALL=C QT_QPA_PLATFORM=offscreen

names=()
if [[ "$target" == all ]]; then
  for program in "$build"/bin/fuzz_*; do names+=("${program##*/fuzz_}"); done
else
  names=("$target")
fi

found=0
for name in "${names[@]}"; do
  program="$build/bin/fuzz_$name"
  source=$(find "$root" -path "$build" -prune -o -path "*/tests/fuzz/$name.cpp" -print | head -n 1)
  if [[ ! -x "$program" || -z "$source" ]]; then
    echo "no fuzz target $name" >&2
    exit 2
  fi
  kept="${source%.cpp}"
  corpus="$build/corpus/$name"
  seeds="$build/seeds/$name"
  artifacts="$build/artifacts/$name"
  rm -rf "$seeds" "$artifacts"
  mkdir -p "$corpus" "$artifacts"
  JVX_FUZZ_SEEDS="$seeds" "$program" || echo "the seeds of $name were not written" >&2
  inputs=("$corpus" "$seeds")
  [[ -d "$kept" ]] && inputs+=("$kept")
  echo "== $name: ${seconds} s"
  "$program" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$artifacts/" "${inputs[@]}" 2>&1 | tail -n 40 || true
  for input in "$artifacts"/*; do
    [[ -f "$input" ]] || continue
    mkdir -p "$kept"
    cp "$input" "$kept/"
    echo "kept ${input##*/} in ${kept#"$root"/}"
    found=1
  done
done
exit $found

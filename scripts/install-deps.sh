#!/usr/bin/env bash
# Installs the Debian packages the project needs, only when some are missing.
# `install-deps.sh fuzz` adds clang with its libFuzzer, which only the
# fuzzing (scripts/fuzz.sh) needs.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config
  qtbase5-dev libqt5webkit5-dev libqt5svg5-dev libqt5xmlpatterns5-dev qttools5-dev
  qtmultimedia5-dev
  libcrypto++-dev libbz2-dev libhunspell-dev hunspell-de-de
  zlib1g-dev
  libgtest-dev libgmock-dev libbenchmark-dev liblua5.4-dev libssl-dev libcpp-httplib-dev
  xvfb xauth tzdata openssl
  libktoblzcheck1v5 unzip librsvg2-bin zlib1g-dev
  fonts-dejavu-core fonts-liberation
  qttranslations5-l10n matchbox-window-manager
)
if [[ "${1:-}" == fuzz ]]; then
  packages+=(clang libclang-rt-dev)
fi

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

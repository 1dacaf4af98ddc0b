#!/usr/bin/env bash
# Builds Rivurazi and runs it.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Debug >/dev/null
ninja -C build rivurazi_sim
exec ./build/src/rivurazi_sim "$@"

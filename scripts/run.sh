#!/usr/bin/env bash
# Builds Rivurazi and runs the desktop program (build/rivurazi). With a display it stays up until
# it is quit; without one it writes a capture to out/rivurazi.png and exits.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Debug -DRIVURAZI_BUILD_DESKTOP=ON >/dev/null
ninja -C build rivurazi rivurazi-defaults
exec ./build/rivurazi "$@"

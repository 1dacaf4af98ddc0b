#!/usr/bin/env bash
# Builds everything and runs every test: the format check, the main suite built with warnings as
# errors, clang-tidy over the core and the views, the core's suite again under ASan/UBSan with the
# fuzz smoke runs (clang/libFuzzer), and the thread-sanitised run of the threaded code.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh

jobs=$(nproc)

# First, as it takes seconds: every C++ file as clang-format writes it (--fix formats them).
./scripts/format.sh

# The fuzz targets run in the sanitised clang build below, so this one leaves them out. A warning
# fails the build.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Debug -DRIVURAZI_BUILD_FUZZ=OFF \
      -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
ninja -C build
QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure -j"$jobs" -LE fuzz

# clang-tidy over the core and the views, as the build above compiles them; a finding fails.
./scripts/tidy.sh build

# The desktop program on a private X server under openbox with xcompmgr and under icewm: window
# roles, click-through, struts, workspaces, focus and frames, which only a real X server shows.
if command -v Xvfb >/dev/null 2>&1; then
  ./tests/x11/desktop_on_x11.sh build
fi

if command -v clang++ >/dev/null 2>&1; then
  # The core's whole suite under AddressSanitizer and UndefinedBehaviorSanitizer (any finding fails
  # the test), and the fuzz targets replaying their seed corpora under libFuzzer, in one build.
  # Like every build here, with warnings as errors: clang warns where g++ does not (unused
  # private fields, for one).
  cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ -DRIVURAZI_ASAN=ON \
        -DRIVURAZI_ASAN_OPTIMIZATION=-O0 -DRIVURAZI_BUILD_DESKTOP=OFF -DRIVURAZI_BUILD_BENCH=OFF \
        -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
  ninja -C build-asan
  ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" UBSAN_OPTIONS="print_stacktrace=1" \
    ctest --test-dir build-asan --output-on-failure -j"$jobs"

  # Code that runs on real threads, under ThreadSanitizer: the core's and the desktop's.
  cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ -DRIVURAZI_TSAN=ON \
        -DRIVURAZI_BUILD_DESKTOP=ON -DRIVURAZI_BUILD_BENCH=OFF -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
  threaded=$(ninja -C build-tsan -t targets all | sed -n 's/^\(rivurazi_tests_[a-z_]*threaded\):.*/\1/p' | sort -u)
  if [ -n "$threaded" ]; then
    ninja -C build-tsan $threaded
    # Qt is not sanitised; the suppressions keep to its own libraries.
    TSAN_OPTIONS="halt_on_error=1 suppressions=$PWD/tests/backends/desktop/tsan_qt.supp" QT_QPA_PLATFORM=offscreen \
      ctest --test-dir build-tsan --output-on-failure -j"$jobs" -L tsan
  fi
fi

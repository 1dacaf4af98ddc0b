#!/usr/bin/env bash
# Runs clang-tidy (the project's .clang-tidy, where every finding is an error) over the sources of
# the core, the backends, the desktop program's own code and the views, as the given build tree
# (default: build) compiles them. Needs that tree built: the generated headers and Qt's moc output.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build}
if [ ! -f "$build/compile_commands.json" ]; then
  echo "no $build/compile_commands.json: configure and build $build first" >&2
  exit 1
fi

folders='settings|dock|overlay|apple_indicators|app|platform|backends|desktop_main|widgets|tooltip|settings_ui|shell_ui'
pattern="$PWD/src/($folders)/.*\\.cpp\$"
jobs=${TIDY_JOBS:-$(nproc)}

if command -v run-clang-tidy >/dev/null 2>&1; then
  # Its own line per file is left out; the findings and the summary stay.
  run-clang-tidy -quiet -p "$build" -j "$jobs" "$pattern" | sed '/^clang-tidy[-0-9]* -/d'
  exit 0
fi

# Without run-clang-tidy: the same files, one clang-tidy each, in parallel.
python3 -c 'import json, sys; [print(e["file"]) for e in json.load(open(sys.argv[1]))]' \
    "$build/compile_commands.json" | grep -E "$pattern" | sort -u |
  xargs -P"$jobs" -n 1 clang-tidy -quiet -p "$build"

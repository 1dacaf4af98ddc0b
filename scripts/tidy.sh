#!/usr/bin/env bash
# Runs clang-tidy (the project's .clang-tidy, where every finding is an error) over the core and
# the views as the given build tree (default: build) compiles them; with --all also over the
# backends and the desktop program's own code. Needs that tree built: the generated headers and
# Qt's moc output. On two cores the core and the views take about three minutes, --all six.
set -euo pipefail
cd "$(dirname "$0")/.."

folders='settings|dock|overlay|apple_indicators|app|platform|widgets|tooltip|settings_ui|shell_ui'
if [ "${1:-}" = "--all" ]; then
  folders="$folders|backends|desktop_main"
  shift
fi
build=${1:-build}
if [ ! -f "$build/compile_commands.json" ]; then
  echo "no $build/compile_commands.json: configure and build $build first" >&2
  exit 1
fi

pattern="$PWD/src/($folders)/.*\\.cpp\$"
jobs=${TIDY_JOBS:-$(nproc)}

if command -v run-clang-tidy >/dev/null 2>&1; then
  # Its command line per file and the counts of warnings it left out are dropped; the findings
  # and their summary stay.
  run-clang-tidy -quiet -p "$build" -j "$jobs" "$pattern" 2>&1 |
    sed -e '/clang-tidy[-0-9]* .*-p=/d' -e '/[0-9]* warnings\{0,1\} generated\.$/d'
  exit 0
fi

# Without run-clang-tidy: the same files, one clang-tidy each, in parallel.
python3 -c 'import json, sys; [print(e["file"]) for e in json.load(open(sys.argv[1]))]' \
    "$build/compile_commands.json" | grep -E "$pattern" | sort -u |
  xargs -P"$jobs" -n 1 clang-tidy -quiet -p "$build"

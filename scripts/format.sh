#!/usr/bin/env bash
# Checks that every tracked C++ and Objective-C++ file is as clang-format (the project's
# .clang-format) writes it, and fails listing those that are not. With --fix it formats them.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=check
if [ "${1:-}" = "--fix" ]; then mode=fix; fi

mapfile -t files < <(git ls-files -- src tests bench fuzz | grep -E '\.(c|cc|cpp|h|hpp|mm)$')

if [ "$mode" = fix ]; then
  printf '%s\0' "${files[@]}" | xargs -0 -P"$(nproc)" -n 32 clang-format -i
  exit 0
fi

unformatted=$(printf '%s\0' "${files[@]}" |
  xargs -0 -P"$(nproc)" -n 1 sh -c 'clang-format --dry-run -Werror "$0" >/dev/null 2>&1 || echo "$0"' | sort)
if [ -n "$unformatted" ]; then
  echo "clang-format would change these files (scripts/format.sh --fix formats them):" >&2
  echo "$unformatted" >&2
  exit 1
fi
echo "clang-format: ${#files[@]} files as formatted"

#!/usr/bin/env bash
# Formats the C++ sources of the game, its tools, tests, benchmarks and fuzzing harnesses with
# clang-format and the project's .clang-format.
# Usage: scripts/format.sh           formats every source in place
#        scripts/format.sh --check   changes nothing; fails and names the files that are not formatted
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t sources < <(git ls-files -- '*.cpp' '*.h' | grep -E '^(src|tests|tools|bench|fuzz)/')
if [ "${1:-}" = --check ]; then
  unformatted=()
  for file in "${sources[@]}"; do
    clang-format --dry-run --Werror "$file" >/dev/null 2>&1 || unformatted+=("$file")
  done
  if [ ${#unformatted[@]} -gt 0 ]; then
    echo "not formatted (run scripts/format.sh): ${unformatted[*]}" >&2
    exit 1
  fi
  echo "format: ${#sources[@]} sources formatted"
else
  clang-format -i "${sources[@]}"
fi

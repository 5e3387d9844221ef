#!/usr/bin/env bash
# Checks (or with --fix applies) the repository's .clang-format on every C++ source, with the
# clang-format of Debian 12 (14), so every machine lays the code out alike.
set -euo pipefail
cd "$(dirname "$0")/.."
formatter=clang-format-14
command -v "$formatter" >/dev/null || { echo "check_format: $formatter is not installed (tools/packages.txt)" >&2; exit 1; }
mapfile -t files < <(git ls-files '*.h' '*.cpp' 2>/dev/null || find src tests bench fuzz -name '*.h' -o -name '*.cpp')
if [ "${1:-}" = "--fix" ]; then
  "$formatter" -i "${files[@]}"
  exit 0
fi
report="$(mktemp)"
trap 'rm -f "$report"' EXIT
if ! "$formatter" --dry-run -Werror "${files[@]}" 2>"$report"; then
  grep -E '^[^ ].*: (error|warning):' "$report" | cut -d: -f1 | sort -u | sed 's/$/: not formatted/' >&2
  echo "run make format (tools/check_format.sh --fix) and commit the result" >&2
  exit 1
fi

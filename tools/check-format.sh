#!/usr/bin/env bash
# Checks that every C++ source of the project is laid out as .clang-format says; lists the files
# that are not (clang-format -i FILE mends one) and exits non-zero.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if ! report=$(clang-format --dry-run -Werror "${files[@]}" 2>&1); then
    echo "check-format: not laid out as .clang-format says (clang-format -i FILE mends one):" >&2
    grep -oE '^[^:]+\.(cpp|h):' <<<"$report" | sort -u | sed 's/:$//; s/^/  /' >&2
    exit 1
fi

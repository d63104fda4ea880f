#!/usr/bin/env bash
# Runs bigint_bench and break_infinity.js (the approximate library incremental games choose for
# speed) in the same minute and prints each figure side by side: our median, theirs from one run, and
# the ratio ours / theirs. Needs the release build and node with npm.
#   bench/compare-break-infinity.sh [path/to/bigint_bench]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bench=${1:-$root/build/release/bench/bigint_bench}
peer_src=${PEER_DIR:-$root/../shared/peers/break-infinity}
peer=$root/build/break-infinity-peer

[[ -x $bench ]] || { echo "no $bench: build the release preset first" >&2; exit 1; }
if [[ ! -d $peer/node_modules ]]; then
    mkdir -p "$peer"
    cp "$peer_src"/package.json "$peer_src"/bench.js "$peer"
    (cd "$peer" && npm install --no-audit --no-fund >/dev/null)
fi

ours=$(mktemp) theirs=$(mktemp)
trap 'rm -f "$ours" "$theirs"' EXIT
"$bench" --benchmark_filter='BM_(Add|Multiply|Format/)' --benchmark_repetitions=7 \
    --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null >"$ours"
(cd "$peer" && node bench.js) >"$theirs"

# bigint_bench names BM_Format/Scientific/400_median, the peer names scientific/400.
awk -F, '
    FNR == NR { if ($1 == "break_infinity") theirs[$2] = $3; next }
    $1 ~ /_median"$/ {
        name = $1
        gsub(/"/, "", name)
        gsub(/^BM_(Format\/)?|_median$/, "", name)
        split(name, part, "/")
        op = part[1] == "F2" ? "F2" : tolower(part[1])
        figure = op "/" part[2]
        time = $3
        if ($5 == "us") time *= 1000
        if (figure in theirs)
            printf "%-16s %10.1f ns %10.1f ns %8.2fx\n", figure, time, theirs[figure], time / theirs[figure]
    }
    BEGIN { printf "%-16s %13s %13s %9s\n", "figure", "BigInt", "break_inf", "ratio" }
' FS=' ' "$theirs" FS=, "$ours"

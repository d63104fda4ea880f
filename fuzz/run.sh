#!/usr/bin/env bash
# Runs each fuzz target built by the fuzz preset over a copy of its seed corpus for SECONDS, one after
# the other (or only the NAMEs given); non-zero when any of them finds a fault. Builds nothing.
#   fuzz/run.sh SECONDS [NAME...]
set -euo pipefail
cd "$(dirname "$0")/.."

if [[ $# -lt 1 || ! $1 =~ ^[0-9]+$ ]]; then
    echo "usage: fuzz/run.sh SECONDS [NAME...]" >&2
    exit 2
fi
seconds=$1
shift
programs=build/fuzz/fuzz
runs=build/fuzz/fuzz-runs
names=("$@")
if ((${#names[@]} == 0)); then
    for folder in fuzz/corpus/*/; do
        names+=("$(basename "$folder")")
    done
fi

# New inputs the fuzzer finds stay out of the committed corpus: each run grows a copy.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$runs"

failed=0
for name in "${names[@]}"; do
    if [[ ! -x $programs/$name || ! -d fuzz/corpus/$name ]]; then
        echo "$name: no such fuzz target built (cmake --preset fuzz && cmake --build --preset fuzz)" >&2
        failed=1
        continue
    fi
    cp -r "fuzz/corpus/$name" "$work/$name"
    log=$runs/$name.log
    # An input that takes more than ten seconds is a hang; a finding is kept as $runs/$name-crash-*.
    if UBSAN_OPTIONS=print_stacktrace=1 "$programs/$name" -max_total_time="$seconds" -timeout=10 \
        -print_final_stats=1 -artifact_prefix="$runs/$name-" "$work/$name" >"$log" 2>&1; then
        executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
        echo "$name: ${executions:-?} executions in ${seconds}s, no finding"
    else
        echo "$name: FINDING, see $log" >&2
        grep -E '^(==[0-9]+==ERROR|SUMMARY|property broken|artifact_prefix|Test unit written)' "$log" >&2 || true
        failed=1
    fi
done
exit "$failed"

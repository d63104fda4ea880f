#!/usr/bin/env bash
# Runs each fuzz target built by the sanitizer build (the asan preset) over a copy of its seed corpus
# for SECONDS, as many at once as the machine has cores (or only the NAMEs given); non-zero when any
# of them finds a fault. Builds nothing.
#   fuzz/run.sh SECONDS [NAME...]
set -euo pipefail
cd "$(dirname "$0")/.."

if [[ $# -lt 1 || ! $1 =~ ^[0-9]+$ ]]; then
    echo "usage: fuzz/run.sh SECONDS [NAME...]" >&2
    exit 2
fi
seconds=$1
shift
programs=build/asan/fuzz
runs=build/asan/fuzz-runs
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

# One target; its verdict goes to $work/NAME.verdict, its whole output to $runs/NAME.log.
fuzz_one() {
    local name=$1 log=$runs/$1.log verdict=$work/$1.verdict
    if [[ ! -x $programs/$name || ! -d fuzz/corpus/$name ]]; then
        echo "$name: no such fuzz target built (cmake --preset asan && cmake --build --preset asan)" >"$verdict"
        return 1
    fi
    cp -r "fuzz/corpus/$name" "$work/$name"
    # An input that takes more than ten seconds is a hang; a finding is kept as $runs/$name-crash-*.
    if UBSAN_OPTIONS=print_stacktrace=1 "$programs/$name" -max_total_time="$seconds" -timeout=10 \
        -print_final_stats=1 -artifact_prefix="$runs/$name-" "$work/$name" >"$log" 2>&1; then
        local executions
        executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
        echo "$name: ${executions:-?} executions in ${seconds}s, no finding" >"$verdict"
    else
        {
            echo "$name: FINDING, see $log"
            grep -E '^(==[0-9]+==ERROR|SUMMARY|property broken|artifact_prefix|Test unit written)' "$log" || true
        } >"$verdict"
        return 1
    fi
}

at_once=$(nproc)
running=0
for name in "${names[@]}"; do
    fuzz_one "$name" &
    if ((++running >= at_once)); then
        wait -n || true
        ((running--))
    fi
done
wait || true

failed=0
for name in "${names[@]}"; do
    if grep -q "no finding$" "$work/$name.verdict" 2>/dev/null; then
        cat "$work/$name.verdict"
    else
        cat "$work/$name.verdict" >&2 2>/dev/null || echo "$name: did not run" >&2
        failed=1
    fi
done
exit "$failed"

#!/usr/bin/env bash
# Installs what is missing, checks the layout of the sources, builds what players get (the release
# build: the game, its benchmarks, so they keep compiling, and the soak), then the sanitizer build
# with every test and fuzz target. The soak plays on the release build while the sanitizer build
# compiles; then every test runs under the sanitizers and each fuzz target for a few seconds.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
jobs=$(nproc)
tools/check-format.sh

cmake --preset release >/dev/null
cmake --build --preset release-checks -j "$jobs"
# A simulated day of play on the build players get (a minute or so): its memory, log and saves,
# with the figures printed; and the benchmarks that play the game, which must still play it.
soak_log=$(mktemp)
trap 'rm -f "$soak_log"' EXIT
ctest --preset release -L 'soak|bench' -V >"$soak_log" 2>&1 &
soak=$!

# In the sanitizer build every finding, a leak too, ends its program with status 23 (the asan test
# preset's environment), which no test expects of a program, so it fails the test that ran it.
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
soak_status=0
wait "$soak" || soak_status=$?
cat "$soak_log"
if ((soak_status != 0)); then
    echo "test.sh: the soak or a benchmark on the release build failed" >&2
    exit 1
fi
ctest --preset asan -j "$jobs"
fuzz/run.sh 10

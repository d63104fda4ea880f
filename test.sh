#!/usr/bin/env bash
# Installs what is missing, builds the release build (which holds the benchmarks, so they keep
# compiling) and plays its soak, then builds the debug and sanitizer builds and runs every test in
# both, and last runs each fuzz target of the fuzz build for 30 seconds over its seed corpus.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
jobs=$(nproc)
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"
# A simulated day of play on the build players get (about a minute and a half): its memory, log and
# saves, with the figures printed; and the benchmarks that play the game, which must still play it.
ctest --preset release -L 'soak|bench' -V
# In the sanitizer build every finding, a leak too, ends its program with status 23 (the asan test
# preset's environment), which no test expects of a program, so it fails the test that ran it.
for preset in debug asan; do
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -j "$jobs"
    ctest --preset "$preset" -j "$jobs"
done
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs"
fuzz/run.sh 30

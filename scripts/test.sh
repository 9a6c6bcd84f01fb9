#!/usr/bin/env bash
# Sets everything up and passes the tests: installs the Debian packages, checks
# the formatting, builds the test suite normally and under AddressSanitizer and
# UndefinedBehaviorSanitizer, runs the sanitizer build, replays the fuzzing
# corpora, then runs the normal build. The test runs have a throw-away
# PostgreSQL 15 server of their own (pg_virtualenv), so the PostgreSQL tests
# run for real there and fail rather than skip when it is missing.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
bash scripts/check-format.sh

export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)

with_postgres() {
    pg_virtualenv -t -v 15 env AMBREL_PG_REQUIRED=1 "$@"
}

# The normal build is the Release build that packagers ship (and that
# bench/compare measures); here warnings are errors.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DAMBREL_WERROR=ON
cmake --build build -j "$jobs"

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DAMBREL_SANITIZE=ON \
    -DAMBREL_WERROR=ON -DAMBREL_BUILD_BENCHMARKS=OFF
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp" \
    UBSAN_OPTIONS=print_stacktrace=1 \
    with_postgres ctest --test-dir build-asan --output-on-failure -j "$jobs"

# Replays every fuzzing corpus under the fuzzers' sanitizers (clang 14).
bash scripts/fuzz.sh

with_postgres ctest --test-dir build --output-on-failure -j "$jobs"

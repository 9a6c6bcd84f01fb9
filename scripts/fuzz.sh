#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs them.
#   scripts/fuzz.sh                 replay every corpus once (what CI does)
#   scripts/fuzz.sh TARGET SECONDS  fuzz one target, growing its corpus
set -euo pipefail
cd "$(dirname "$0")/.."

CC=clang-14 CXX=clang++-14 cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DAMBREL_FUZZ=ON -DAMBREL_WERROR=ON -DAMBREL_WITH_QT=OFF -DAMBREL_BUILD_TESTS=OFF -DAMBREL_BUILD_BENCHMARKS=OFF \
    >/dev/null
cmake --build build-fuzz --target fuzzers -j "$(nproc)"

if (($# == 0)); then
    ctest --test-dir build-fuzz/fuzz --output-on-failure
    exit 0
fi

target=$1
seconds=${2:-600}
# Absolute paths: a target may change its working folder when it starts.
mkdir -p "fuzz/corpus/$target" fuzz/findings
"build-fuzz/fuzz/$target" -max_total_time="$seconds" -artifact_prefix="$PWD/fuzz/findings/" \
    -max_len=65536 "$PWD/fuzz/corpus/$target"

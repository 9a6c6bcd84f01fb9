#!/usr/bin/env bash
# Installs the package "ambrel" from a build tree into a scratch prefix, then
# builds the example hosts against it, through find_package(Ambrel) and through
# pkg-config, and checks that each lists the fields of the model file.
# Usage: BUILD_DIR WORK_DIR MODEL_FILE EXPECTED_OUTPUT_FILE [EXTRA_COMPILE_FLAGS]
set -euo pipefail
build=$1 work=$2 model=$3 expected=$4 flags=${5:-}
examples=$(cd "$(dirname "$0")/../../examples" && pwd)
cc=${CC:-cc}

rm -rf "$work"
mkdir -p "$work"
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" --component ambrel

# Runs one host on the model and compares what it prints with the expected bytes.
check_host() {
    "$1" "$model" >"$work/output"
    if ! cmp -s "$work/output" "$expected"; then
        echo "$1 printed:" >&2
        cat -v "$work/output" >&2
        exit 1
    fi
    echo "$(basename "$1"): ok"
}

echo "== find_package(Ambrel)"
cmake -S "$examples" -B "$work/cmake" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="${CXX:-c++}" \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" >/dev/null
cmake --build "$work/cmake" >/dev/null
check_host "$work/cmake/first_host_c"
check_host "$work/cmake/first_host_cpp"

echo "== pkg-config ambrel"
pc=$(find "$prefix" -name ambrel.pc)
export PKG_CONFIG_PATH=$(dirname "$pc")
# shellcheck disable=SC2046,SC2086
"$cc" -std=c11 $flags "$examples/first_host.c" $(pkg-config --cflags --libs ambrel) \
    -o "$work/first_host_pc"
LD_LIBRARY_PATH=$(pkg-config --variable=libdir ambrel) check_host "$work/first_host_pc"

test -L "$(pkg-config --variable=libdir ambrel)/libambrel.so.5"

# No two installed headers differ in letter case only (case-insensitive file systems).
clashes=$(find "$prefix/include/ambrel" -type f -printf '%f\n' | tr '[:upper:]' '[:lower:]' | sort | uniq -d)
if [[ -n "$clashes" ]]; then
    echo "headers that differ in letter case only: $clashes" >&2
    exit 1
fi

# The library exports its public interface only: the C functions and the
# classes and functions of namespace ambrel that its headers mark AMBREL_API. (A sanitizer build adds
# the sanitizers' own symbols, so only the plain build is checked.)
if [[ -z "$flags" ]]; then
    # Global symbols only (an upper-case type letter); local ones are not exported.
    exported=$(nm -D --defined-only "$(pkg-config --variable=libdir ambrel)/libambrel.so.5" |
        awk '$2 ~ /^[A-Z]$/' | c++filt | cut -d' ' -f3-)
    # A class's hidden inside (its Impl) counts as more, whatever its namespace.
    others=$(grep -v -E '^(ambrel_|ambrel::|(typeinfo|typeinfo name|vtable) for ambrel::)' \
        <<<"$exported"; grep -E '::Impl\b' <<<"$exported" || true)
    if [[ -n "$others" ]]; then
        echo "libambrel.so.5 exports more than its public interface:" >&2
        echo "$others" >&2
        exit 1
    fi
fi
echo "installed package: ok"

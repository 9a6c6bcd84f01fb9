#!/usr/bin/env bash
# Installs the package "ambrel" from a build tree into a scratch prefix, then
# builds and runs hosts against it: through find_package(Ambrel) and through
# pkg-config. Usage: BUILD_DIR WORK_DIR MODEL_FILE [EXTRA_COMPILE_FLAGS]
set -euo pipefail
build=$1 work=$2 model=$3 flags=${4:-}
here=$(cd "$(dirname "$0")" && pwd)
cc=${CC:-cc}

rm -rf "$work"
mkdir -p "$work"
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" --component ambrel

echo "== find_package(Ambrel)"
cmake -S "$here/consumer" -B "$work/cmake" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="${CXX:-c++}" \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" >/dev/null
cmake --build "$work/cmake" >/dev/null
"$work/cmake/consumer_c" "$model"
"$work/cmake/consumer_cxx" "$model"

echo "== pkg-config ambrel"
pc=$(find "$prefix" -name ambrel.pc)
export PKG_CONFIG_PATH=$(dirname "$pc")
# shellcheck disable=SC2046,SC2086
"$cc" -std=c11 $flags "$here/consumer/consumer.c" $(pkg-config --cflags --libs ambrel) \
    -o "$work/consumer-pc"
LD_LIBRARY_PATH=$(pkg-config --variable=libdir ambrel) "$work/consumer-pc" "$model"

test -L "$(pkg-config --variable=libdir ambrel)/libambrel.so.5"
echo "installed package: ok"

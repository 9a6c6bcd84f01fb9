#!/usr/bin/env bash
# Fails when clang-format 14 would change any C or C++ file of the repository.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.h' '*.cpp' '*.c')
if ((${#files[@]} == 0)); then exit 0; fi
clang-format-14 --dry-run --Werror "${files[@]}"

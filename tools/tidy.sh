#!/usr/bin/env bash
# Runs clang-tidy over the product, or over the files whose path matches the patterns given.
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")/.."

[[ -f build/release/compile_commands.json ]] || cmake --preset release
run-clang-tidy-19 -quiet -p build/release -j "${JOBS:-$(nproc)}" "${@:-/(src|host|content)/}"

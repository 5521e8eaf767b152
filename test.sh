#!/usr/bin/env bash
# Installs what is missing, checks the sources, builds under the sanitizers and runs the tests. Options go to CTest.
set -euo pipefail
root=$(dirname "$(readlink -f "$0")")
source "$root/tools/prepare.sh"

install_packages
"$root/tools/format.sh" --check
"$root/tools/check-floors.sh"
build_preset test

cd "$root"
ctest --preset test --parallel "$(nproc)" "$@"

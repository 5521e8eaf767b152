#!/usr/bin/env bash
# Installs what is missing, builds the release programs and starts the desktop host with the options given.
set -euo pipefail
root=$(dirname "$(readlink -f "$0")")
source "$root/tools/prepare.sh"

install_packages
build_preset release

exec "$root/build/release/bin/avatar-builder" "$@"

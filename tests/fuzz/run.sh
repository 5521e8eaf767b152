#!/usr/bin/env bash
# Fuzzes every reader of outside input side by side, each for SECONDS (600), guided by coverage.
# What it learns and finds stays in build/fuzz/corpus.
set -euo pipefail
root=$(dirname "$(readlink -f "$0")")/../..
source "$root/tools/prepare.sh"

install_packages
build_preset fuzz

cd "$root/build/fuzz"
bin/avatar-fuzz-seeds corpus
for target in bldx bundles catalogue outfit messages pictures; do
    # A picture may not take more than its bound allows, whatever its header says.
    limit=$([ $target = pictures ] && echo "-malloc_limit_mb=64" || true)
    bin/avatar-fuzz --target=$target -max_total_time="${1:-600}" -timeout=20 -max_len=32768 $limit \
        -artifact_prefix=corpus/$target- corpus/$target >corpus/$target.log 2>&1 &
done
status=0
for job in $(jobs -p); do wait "$job" || status=1; done
tail -n 2 corpus/*.log
exit $status

#!/usr/bin/env bash
# Builds the tests under ThreadSanitizer and runs every one of them; options go to CTest. Fails on any report, also on
# one from a process that a test started and killed, or whose status it did not look at.
#
# The race preset sets the environment for the build and the tests:
# - TSAN_OPTIONS names tools/race-suppressions.txt and writes every report to build/race/races/, where this script
#   looks for them.
# - LP_NUM_THREADS=1 gives the software rasteriser one thread. Its own threads race with each other on its fences, out
#   of sight of the sanitizer; with its usual one thread a core, the long runs that draw hung in the sanitizer's lock
#   checker. Our threads still meet the rasteriser's as they do on any driver.
# - TZ=UTC: glibc sets the time zone up lazily, unseen by the sanitizer, on the first mktime of each thread that
#   writes a ZIP archive; a fixed zone is read once, and takes no file of the machine into the result.
set -euo pipefail
root=$(dirname "$(readlink -f "$0")")/..
source "$root/tools/prepare.sh"
reports=$root/build/race/races

show_reports() {
    compgen -G "$reports/report.*" >/dev/null || return 0
    cat "$reports"/report.*
    echo "ThreadSanitizer reported races; the reports above are kept in $reports." >&2
    return 1
}

install_packages
rm -rf "$reports"
mkdir -p "$reports"
build_preset race || { show_reports; exit 1; }

cd "$root"
status=0
nice ctest --preset race --parallel "$(nproc)" "$@" || status=$?
show_reports || status=1
exit $status

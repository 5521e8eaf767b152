#!/usr/bin/env bash
# Builds the tests under ThreadSanitizer and runs every one of them; options go to CTest. Fails on any report, also on
# one from a process that a test started and killed, or whose status it did not look at.
#
# The race preset sets the environment for the build and the tests:
# - TSAN_OPTIONS names tools/race-suppressions.txt and writes every report to build/race/races/, where this script
#   looks for them.
# - LP_NUM_THREADS=0 has the software rasteriser draw on the thread that calls it, in each process. It then reads our
#   pixels and buffers in our own calls, where the sanitizer checks them against our threads, such as the workers that
#   decode pictures. With threads of its own, the rasteriser's fences (mutexes and conditions that it signals through
#   atomics) would need suppressing, and a line for its library would hide those reads as well. With a thread for
#   every core in each of the test processes side by side, the machine would also be swamped under the sanitizer; a
#   long run that draws has been seen to hang in the sanitizer's lock checker then. The stress runs keep this value.
# - TZ=UTC: where TZ is not set, glibc reads the time zone again on every mktime, which libzip calls for each entry of
#   an archive that it opens on the threads that unpack bundles, and frees the old one under a lock of its own that
#   the sanitizer does not see. With TZ set, it is read once.
set -euo pipefail
root=$(readlink -f "$(dirname "$(readlink -f "$0")")/..")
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

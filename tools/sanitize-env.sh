#!/usr/bin/env bash
# Runs a command with the sanitizer settings of the hardening builds: every finding stops the program
# with its stack. The GL driver stays loaded to the end of each program, so the leak checker still sees
# what the driver holds instead of reporting it lost when the driver is unloaded with the last window;
# lsan-suppressions.txt names the few system libraries whose own leaks are ignored.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1:strict_init_order=1:detect_stack_use_after_return=1:check_initialization_order=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$here/lsan-suppressions.txt:print_suppressions=0"
driver=/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so
[ -f "$driver" ] && export LD_PRELOAD="$driver${LD_PRELOAD:+:$LD_PRELOAD}"
exec "$@"

#!/usr/bin/env bash
# Builds Corvane into build/ and starts it there, beside its font. Without a
# display it runs on a virtual one (Xvfb), where nothing is seen.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

packages=("${CORVANE_RUN_PACKAGES[@]}")
[ -z "${DISPLAY:-}" ] && packages+=(xvfb)
ensure_packages "${packages[@]}"

# The program alone: no test or benchmark frameworks needed.
cmake -S "$CORVANE_ROOT" -B "$CORVANE_ROOT/build" -DCORVANE_TESTS=OFF -DCORVANE_BENCH=OFF >&2
cmake --build "$CORVANE_ROOT/build" -j "$(nproc)" --target corvane >&2

if [ -z "${DISPLAY:-}" ]; then
    start_xvfb
    log "No display (DISPLAY is unset): running Corvane on the virtual X display $DISPLAY (Xvfb)."
    log "Its windows are not visible; end it with Ctrl+C."
fi

cd "$CORVANE_ROOT/build"
status=0
./corvane || status=$?
exit "$status"

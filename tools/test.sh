#!/usr/bin/env bash
# Builds Corvane with warnings as errors into build/ and runs every test
# (unit, OpenGL, end-to-end) with ctest. Exits with ctest's status.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

ensure_packages "${CORVANE_TEST_PACKAGES[@]}"
build_into "$CORVANE_ROOT/build" -DCORVANE_WERROR=ON -DCORVANE_TESTS=ON -DCORVANE_BENCH=ON

# OpenGL tests read DISPLAY; the end-to-end tests start their own Xvfb.
[ -z "${DISPLAY:-}" ] && start_xvfb

cd "$CORVANE_ROOT/build"
status=0
ctest --output-on-failure -j "$(nproc)" || status=$?
exit "$status"

#!/usr/bin/env bash
# Runs the real program on a private Xvfb, fills and runs the world a little,
# and saves both windows as docs/main-window.png and docs/3d-window.png.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

ensure_packages "${CORVANE_TEST_PACKAGES[@]}"
cmake -S "$CORVANE_ROOT" -B "$CORVANE_ROOT/build" -DCORVANE_TESTS=ON >&2
cmake --build "$CORVANE_ROOT/build" -j "$(nproc)" --target corvane corvane_e2e_x >&2
mkdir -p "$CORVANE_ROOT/docs"

# The end-to-end harness starts the program on its own Xvfb and drives it.
PYTHONPATH="$CORVANE_ROOT/tests/e2e" python3 - "$CORVANE_ROOT" <<'PY'
import os, subprocess, sys, time
from corvane_e2e import Session, cell_centre

root = sys.argv[1]
build = os.path.join(root, "build")
with Session(os.path.join(build, "corvane"), os.path.join(build, "corvane_e2e_x"), build, "screenshot") as s:
    s.key(s.main, "r", "space")
    time.sleep(3)  # some generations, so that the cells' ages differ
    s.key(s.main, "space", "2")
    for column in range(40, 47):  # a row of population 2 cells
        s.click(s.main, *cell_centre(column, 8))
    s.xdo("mousemove", "--window", s.main, *cell_centre(43, 9))
    s.key(s.view3d, "g")
    time.sleep(0.5)
    for window, name in ((s.main, "main-window"), (s.view3d, "3d-window")):
        image = s.grab(window)
        target = os.path.join(root, "docs", name + ".png")
        subprocess.run(["convert", image.path, target], check=True)
        print("wrote " + target)
    s.key(s.main, "Escape")
    s.expect_clean_end("Escape")
PY

"""End-to-end scenarios: each starts the real program once and uses it as a
person would. Run as: scenarios.py NAME PROGRAM HELPER WORKDIR."""

import os
import shutil
import tempfile
import time

from corvane_e2e import (Session, cell_centre, cell_tint, check, is_bright, is_lit, log, main, project_3d,
                         VIEW3D_ORIGIN)

GRID = (0, 0, 576, 576)
HELP_BOX = (490, 10, 640, 420)  # the 3D window's help text, top right
VIEW3D_SCENE = (0, 0, 480, 480)  # the 3D picture left of the help text


def is_population1(tint):
    # A new cell of population 1 is cyan: red 0, green and blue 1.
    return tint[0] < 60 and tint[1] > 100 and tint[2] > 100


def is_population2(tint):
    # A new cell of population 2 is orange: red 1, green 0.5, blue 0.
    return tint[0] > 100 and 40 < tint[1] < tint[0] and tint[2] < 60


def is_empty(tint):
    return max(tint) < 60


def generation(session):
    return int(session.wait_for_panel(r"Gen:\s*(\d+)", "a generation number").group(1))


def blinker_shape(image):
    """'horizontal', 'vertical' or None for the blinker around cell (32, 32)."""
    lit = lambda c, r: not is_empty(cell_tint(image, c, r))
    across = lit(31, 32) and lit(33, 32)
    down = lit(32, 31) and lit(32, 33)
    if lit(32, 32) and across != down:
        return "horizontal" if across else "vertical"
    return None


def scenario_main_window(program, helper, workdir, name):
    with Session(program, helper, workdir, name) as s:
        s.wait_for_panel(r"Sim:\s*off", "'Sim: off' at start")
        s.wait_for_panel(r"Speed:\s*16\b", "'Speed: 16' at start")

        log("left click draws, right click erases")
        s.click(s.main, *cell_centre(10, 10))
        s.wait_for(s.main, lambda img: is_population1(cell_tint(img, 10, 10)), "a population 1 cell at (10, 10)")
        s.click(s.main, *cell_centre(10, 10), button=3)
        s.wait_for(s.main, lambda img: is_empty(cell_tint(img, 10, 10)), "cell (10, 10) erased")

        log("'2' selects population 2")
        s.key(s.main, "2")
        s.click(s.main, *cell_centre(20, 10))
        s.wait_for(s.main, lambda img: is_population2(cell_tint(img, 20, 10)), "a population 2 cell at (20, 10)")
        s.wait_for_panel(r"Player:\s*2", "'Player: 2'")
        # The panel names the cell under the pointer, column first.
        s.wait_for_panel(r"20\s*[,.]\s*10\b", "'( 20, 10 )' for the pointer over that cell")
        s.key(s.main, "1")

        log("a left drag draws a row: a blinker, then Space runs it")
        s.focus(s.main)
        x, y = cell_centre(31, 32)
        s.xdo("mousemove", "--window", s.main, x - 2, y)
        s.xdo("mousedown", 1)
        # The X server merges pointer moves that the program has not taken
        # yet, so each move waits until its cell shows.
        for column in (31, 32, 33):
            s.xdo("mousemove", "--window", s.main, *cell_centre(column, 32))
            s.wait_for(s.main, lambda img, c=column: is_population1(cell_tint(img, c, 32)),
                       "cell (%d, 32) drawn by the drag" % column)
        s.xdo("mouseup", 1)
        s.wait_for(s.main, lambda img: blinker_shape(img) == "horizontal", "a horizontal blinker")
        s.key(s.main, "space")
        s.wait_for_panel(r"Sim:\s*on", "'Sim: on'")
        seen = set()
        deadline = time.monotonic() + 15
        while seen != {"horizontal", "vertical"} and time.monotonic() < deadline:
            shape = blinker_shape(s.grab(s.main))
            check(shape is not None, "the running blinker lost its shape")
            seen.add(shape)
        check(seen == {"horizontal", "vertical"}, "the blinker did not alternate: saw %s" % sorted(seen))
        first = generation(s)
        s.wait_until(lambda: generation(s) > first, "the generation to grow past %d" % first)
        s.key(s.main, "space")
        s.wait_for_panel(r"Sim:\s*off", "'Sim: off' after the second Space")
        stopped = generation(s)
        time.sleep(0.5)
        check(generation(s) == stopped, "the generation changed while stopped")

        log("'c' clears")
        s.key(s.main, "c")
        s.wait_for(s.main, lambda img: img.count(GRID, lambda p: max(p) > 100) == 0, "an empty grid after 'c'")
        s.wait_for_panel(r"Gen:\s*0\b", "'Gen: 0' after 'c'")

        log("keypad plus doubles the speed")
        s.key(s.main, "KP_Add")
        s.wait_for_panel(r"Speed:\s*32\b", "'Speed: 32' after keypad plus")

        log("Escape ends the program")
        s.key(s.main, "Escape")
        s.expect_clean_end("Escape in the main window")


def scenario_window_3d(program, helper, workdir, name):
    with Session(program, helper, workdir, name) as s:
        help_shown = lambda img: img.count(HELP_BOX, is_bright) > 200
        help_hidden = lambda img: img.count(HELP_BOX, is_bright) == 0
        s.wait_for(s.view3d, help_shown, "the help text at start")

        log("'i' hides and shows the help text")
        s.key(s.view3d, "i")
        s.wait_for(s.view3d, help_hidden, "the help text hidden after 'i'")
        s.key(s.view3d, "i")
        s.wait_for(s.view3d, help_shown, "the help text back after a second 'i'")

        log("a cell drawn in the main window rises in the 3D window")
        x, y = project_3d(32, 32, 6)
        around = (x - 12, y - 12, x + 13, y + 13)
        cyan = lambda p: p[1] > 100 and p[2] > 100 and p[0] < 80
        check(s.grab(s.view3d).count(around, cyan) == 0, "cyan near (%d, %d) before drawing" % (x, y))
        s.click(s.main, *cell_centre(32, 32))
        s.wait_for(s.view3d, lambda img: img.count(around, cyan) >= 4, "the new cell near (%d, %d)" % (x, y))

        log("'g' shows and hides the grid lines")
        flat = s.grab(s.view3d).count(VIEW3D_SCENE, is_lit)
        s.key(s.view3d, "g")
        s.wait_for(s.view3d, lambda img: img.count(VIEW3D_SCENE, is_lit) > flat + 5000, "grid lines after 'g'")
        s.key(s.view3d, "g")
        s.wait_for(s.view3d, lambda img: img.count(VIEW3D_SCENE, is_lit) < flat + 500, "no grid lines after 'g'")
        s.key(s.view3d, "g")
        s.wait_for(s.view3d, lambda img: img.count(VIEW3D_SCENE, is_lit) > flat + 5000, "grid lines again")

        log("a left drag turns the view and leaves the pointer at the centre")
        before = s.grab(s.view3d)
        s.focus(s.view3d)
        # The press is at the centre: a move that the program takes in the
        # same batch as the press already counts as the drag's first move,
        # which then sets the reference where the pointer is put back anyway.
        # After it, each move waits until the program has put the pointer
        # back at the centre, so that the X server cannot merge two moves.
        s.xdo("mousemove", "--window", s.view3d, 320, 240)
        s.xdo("mousedown", 1)
        centre = (VIEW3D_ORIGIN[0] + 320, VIEW3D_ORIGIN[1] + 240)
        for x_, y_ in ((300, 230), (350, 260)):
            s.xdo("mousemove", "--window", s.view3d, x_, y_)
            s.wait_until(lambda: s.pointer() == centre, "the pointer at the 3D window's centre %s" % (centre,))
        s.xdo("mouseup", 1)
        turned = s.wait_for(s.view3d, lambda img: img.differing(before, VIEW3D_SCENE) > 2000,
                            "the picture to turn after the drag")

        log("holding 'w' flies forward; its release turns wrapping off")
        s.wait_for_panel(r"Wrap:\s*on", "'Wrap: on' at start")
        s.focus(s.view3d)
        s.xdo("keydown", "w")
        time.sleep(1.0)
        s.xdo("keyup", "w")
        s.wait_for(s.view3d, lambda img: img.differing(turned, VIEW3D_SCENE) > 2000, "the camera to move")
        s.wait_for_panel(r"Wrap:\s*off", "'Wrap: off' after releasing 'w' once")

        log("Escape in the 3D window ends the program")
        s.key(s.view3d, "Escape")
        s.expect_clean_end("Escape in the 3D window")


def scenario_no_font(program, helper, workdir, name):
    # Started from a folder without meridian.ttf: both windows still draw
    # and cells are still edited; only the text is lost.
    fontless = tempfile.mkdtemp(prefix="corvane-nofont-")
    try:
        check(not os.path.exists(os.path.join(fontless, "meridian.ttf")), "the font is present")
        with Session(program, helper, fontless, name) as s:
            s.click(s.main, *cell_centre(32, 32))
            s.wait_for(s.main, lambda img: is_population1(cell_tint(img, 32, 32)), "a drawn cell without font")
            x, y = project_3d(32, 32, 6)
            s.wait_for(s.view3d, lambda img: img.count((x - 12, y - 12, x + 13, y + 13), is_lit) >= 4,
                       "the cell in the 3D window without font")
            log("a close request on the main window ends the program")
            s.close_request(s.main)
            s.expect_clean_end("closing the main window")
    finally:
        shutil.rmtree(fontless, ignore_errors=True)


def scenario_close_3d(program, helper, workdir, name):
    with Session(program, helper, workdir, name) as s:
        s.close_request(s.view3d)
        s.expect_clean_end("closing the 3D window")


if __name__ == "__main__":
    main({
        "main_window": scenario_main_window,
        "window_3d": scenario_window_3d,
        "no_font": scenario_no_font,
        "close_3d": scenario_close_3d,
    })

"""Drives the real Corvane program on a private Xvfb, as a person would:
real windows, real input through xdotool, and what the screen shows."""

import math
import os
import re
import select
import shutil
import subprocess
import sys
import tempfile
import time

MAIN_TITLE = "Corvane"
VIEW3D_TITLE = "Corvane 3D View"
MAIN_ORIGIN = (0, 0)
VIEW3D_ORIGIN = (820, 0)
CELL = 9  # main window cell size at 800 by 600


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def log(message):
    print(message, flush=True)


class Image:
    """A window's client area, RGB, read from the helper's PPM."""

    def __init__(self, path):
        with open(path, "rb") as f:
            data = f.read()
        match = re.match(rb"P6\s+(\d+)\s+(\d+)\s+255\s", data)
        check(match is not None, "unreadable screenshot " + path)
        self.width = int(match.group(1))
        self.height = int(match.group(2))
        self.pixels = data[match.end():]
        self.path = path

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.pixels[i:i + 3])

    def box(self, left, top, right, bottom):
        """Pixels of the half-open box, row by row."""
        for y in range(max(top, 0), min(bottom, self.height)):
            for x in range(max(left, 0), min(right, self.width)):
                yield self.pixel(x, y)

    def count(self, box, predicate):
        return sum(1 for p in self.box(*box) if predicate(p))

    def differing(self, other, box):
        return sum(1 for a, b in zip(self.box(*box), other.box(*box)) if a != b)

    def crop_ppm(self, box, path):
        left, top, right, bottom = box
        with open(path, "wb") as f:
            f.write(b"P6\n%d %d\n255\n" % (right - left, bottom - top))
            for y in range(top, bottom):
                i = (y * self.width + left) * 3
                f.write(self.pixels[i:i + (right - left) * 3])


def is_bright(p):
    return min(p) > 200


def is_lit(p):
    return max(p) > 40


def cell_centre(column, row):
    return CELL * column + CELL // 2, CELL * row + CELL // 2


def cell_tint(image, column, row):
    """Mean colour of four pixels just off a cell's centre: the centre itself
    lies under the lattice lines, the gradient around it shows the cell."""
    x, y = cell_centre(column, row)
    samples = [image.pixel(x + dx, y + dy) for dx in (-2, 2) for dy in (-2, 2)]
    return tuple(sum(p[k] for p in samples) / 4.0 for k in range(3))


def project_3d(column, row, height, width=640, window_height=480):
    """Where the 3D window's start camera shows the scene point of a cell:
    camera at (0, 0, 250) looking along (1/2, 1/2, -sqrt(2)/2), 60 degree
    vertical field of view, cell size 7."""
    size = window_height // 64
    point = (column * size, 64 * size - row * size, height)
    camera = (0.0, 0.0, 250.0)
    h = math.sqrt(0.5)
    forward = (0.5, 0.5, -h)
    right = (h, -h, 0.0)
    up = (0.5, 0.5, h)
    v = [point[i] - camera[i] for i in range(3)]
    depth = sum(v[i] * forward[i] for i in range(3))
    f = 1.0 / math.tan(math.radians(30))
    x_ndc = f / (width / window_height) * sum(v[i] * right[i] for i in range(3)) / depth
    y_ndc = f * sum(v[i] * up[i] for i in range(3)) / depth
    return int((x_ndc + 1) / 2 * width), int((1 - y_ndc) / 2 * window_height)


class Session:
    """One run of the program on its own Xvfb, torn down whatever happens."""

    def __init__(self, program, helper, workdir, name):
        self.program = program
        self.helper = helper
        self.workdir = workdir
        self.name = name
        self.tmp = tempfile.mkdtemp(prefix="corvane-e2e-")
        self.xvfb = None
        self.process = None
        self.env = dict(os.environ)
        self.main = None
        self.view3d = None
        self.shots = 0
        self.stderr_path = os.path.join(self.tmp, "program-stderr.txt")

    # -- lifecycle --------------------------------------------------------

    def __enter__(self):
        try:
            return self.start()
        except BaseException:
            self.__exit__(*sys.exc_info())
            raise

    def start(self):
        self.start_xvfb()
        program_env = dict(self.env)
        if os.environ.get("CORVANE_E2E_PRELOAD"):
            program_env["LD_PRELOAD"] = os.environ["CORVANE_E2E_PRELOAD"]
        with open(self.stderr_path, "wb") as err:
            self.process = subprocess.Popen([self.program], cwd=self.workdir, env=program_env,
                                            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=err)
        self.main = self.find_window(MAIN_TITLE)
        self.view3d = self.find_window(VIEW3D_TITLE)
        self.xdo("windowmove", self.main, *MAIN_ORIGIN)
        self.xdo("windowmove", self.view3d, *VIEW3D_ORIGIN)
        self.wait_until(lambda: self.window_origin(self.main) == MAIN_ORIGIN
                        and self.window_origin(self.view3d) == VIEW3D_ORIGIN, "windows moved apart")
        # The first frame is there once the lattice lines are.
        self.wait_for(self.main, lambda img: img.count((0, 0, 576, 576), is_lit) > 1000,
                      "first frame of the main window")
        return self

    def __exit__(self, kind, value, trace):
        failed = kind is not None
        if failed and self.process is not None and self.process.poll() is not None:
            log("the program had ended with status %d" % self.process.returncode)
        if self.process is not None and self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        if self.xvfb is not None:
            self.xvfb.kill()
            self.xvfb.wait()
        if failed:
            self.keep_evidence()
        else:
            shutil.rmtree(self.tmp, ignore_errors=True)
        return False

    def start_xvfb(self):
        read_end, write_end = os.pipe()
        with open(os.path.join(self.tmp, "xvfb-stderr.txt"), "wb") as err:
            self.xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1600x1000x24",
                                          "-nolisten", "tcp", "-noreset"], pass_fds=(write_end,),
                                         stdout=subprocess.DEVNULL, stderr=err)
        os.close(write_end)
        # Xvfb writes the number and then a newline, and dies if the pipe is
        # closed in between: read up to the newline.
        reply = b""
        deadline = time.monotonic() + 30
        while not reply.endswith(b"\n"):
            ready, _, _ = select.select([read_end], [], [], max(deadline - time.monotonic(), 0))
            check(ready, "Xvfb did not report a display within 30 s")
            chunk = os.read(read_end, 64)
            check(chunk, "Xvfb ended before reporting a display")
            reply += chunk
        os.close(read_end)
        number = reply.decode().strip()
        check(number.isdigit(), "Xvfb gave no display number")
        self.env["DISPLAY"] = ":" + number
        log("Xvfb on display :" + number)

    def keep_evidence(self):
        target = os.path.join(os.getcwd(), "e2e-evidence", self.name)
        shutil.rmtree(target, ignore_errors=True)
        shutil.copytree(self.tmp, target)
        shutil.rmtree(self.tmp, ignore_errors=True)
        log("evidence (screenshots, program stderr) kept in " + target)

    def expect_clean_end(self, cause, timeout=20):
        try:
            status = self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise Failure("%s: the program did not end within %d s" % (cause, timeout))
        check(status == 0, "%s: the program ended with status %d" % (cause, status))

    # -- X ----------------------------------------------------------------

    def run(self, *args, capture=False, extra_env=None):
        env = dict(self.env, **(extra_env or {}))
        result = subprocess.run([str(a) for a in args], env=env, stdin=subprocess.DEVNULL,
                                stdout=subprocess.PIPE if capture else subprocess.DEVNULL,
                                stderr=subprocess.PIPE, timeout=30)
        if result.returncode != 0 and not capture:
            raise Failure("%s failed: %s" % (" ".join(map(str, args)), result.stderr.decode().strip()))
        return result

    def xdo(self, *args):
        return self.run("xdotool", *args)

    def find_window(self, title):
        pattern = "^" + re.escape(title) + "$"
        found = []

        def search():
            self.check_running()
            result = self.run("xdotool", "search", "--onlyvisible", "--name", pattern, capture=True)
            found[:] = result.stdout.decode().split()
            return len(found) == 1

        self.wait_until(search, "window '%s'" % title, timeout=30)
        return found[0]

    def window_origin(self, window):
        out = self.run("xdotool", "getwindowgeometry", "--shell", window, capture=True).stdout.decode()
        values = dict(line.split("=", 1) for line in out.split() if "=" in line)
        return int(values.get("X", -1)), int(values.get("Y", -1))

    def pointer(self):
        out = self.run("xdotool", "getmouselocation", "--shell", capture=True).stdout.decode()
        values = dict(line.split("=", 1) for line in out.split() if "=" in line)
        return int(values["X"]), int(values["Y"])

    def check_running(self):
        if self.process.poll() is not None:
            raise Failure("the program ended early with status %d" % self.process.returncode)

    def focus(self, window):
        self.xdo("windowfocus", "--sync", window)

    def key(self, window, *keys):
        self.focus(window)
        for k in keys:
            self.xdo("key", k)

    def click(self, window, x, y, button=1):
        self.focus(window)
        self.xdo("mousemove", "--window", window, x, y)
        self.xdo("click", button)

    def close_request(self, window):
        self.run(self.helper, "close", window)

    # -- screen -----------------------------------------------------------

    def grab(self, window):
        self.check_running()
        self.shots += 1
        path = os.path.join(self.tmp, "shot-%03d-%s.ppm" % (self.shots, "main" if window == self.main else "3d"))
        self.run(self.helper, "grab", window, path)
        return Image(path)

    def wait_until(self, predicate, what, timeout=15):
        deadline = time.monotonic() + timeout
        while True:
            if predicate():
                return
            if time.monotonic() > deadline:
                raise Failure("timed out after %g s waiting for %s" % (timeout, what))
            time.sleep(0.05)

    def wait_for(self, window, predicate, what, timeout=15):
        """Polls screenshots until one satisfies the predicate; returns it."""
        last = []

        def probe():
            last[:] = [self.grab(window)]
            return predicate(last[0])

        self.wait_until(probe, what, timeout)
        return last[0]

    def panel_text(self, image):
        """OCR of the status lines of the main window's panel."""
        crop = os.path.join(self.tmp, "panel-%03d.ppm" % self.shots)
        image.crop_ppm((576, 0, 800, 240), crop)
        png = crop[:-4] + ".png"
        self.run("convert", crop, "-negate", "-scale", "300%", png)
        # One thread: by default tesseract starts one per core, and under
        # parallel tests on a loaded machine that ran past the time limit.
        result = self.run("tesseract", png, "stdout", "--psm", "6", capture=True,
                          extra_env={"OMP_THREAD_LIMIT": "1"})
        return result.stdout.decode(errors="replace")

    def wait_for_panel(self, pattern, what, timeout=15):
        """Polls the panel until its text matches the regular expression."""
        found = []

        def probe():
            text = self.panel_text(self.grab(self.main))
            found[:] = [re.search(pattern, text)]
            return found[0] is not None

        self.wait_until(probe, what, timeout)
        return found[0]


def main(scenarios):
    """Runs the scenario named on the command line: NAME PROGRAM HELPER WORKDIR."""
    if len(sys.argv) != 5 or sys.argv[1] not in scenarios:
        sys.exit("usage: %s {%s} PROGRAM HELPER WORKDIR" % (sys.argv[0], ",".join(scenarios)))
    name = sys.argv[1]
    program, helper, workdir = (os.path.abspath(a) for a in sys.argv[2:])
    try:
        scenarios[name](program, helper, workdir, name)
    except Failure as failure:
        log("FAILED: %s" % failure)
        sys.exit(1)
    log("passed")

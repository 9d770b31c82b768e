#!/usr/bin/env python3
"""End-to-end tests of the real bar under Xvfb, driven by xdotool.

    bar_e2e.py PATH_TO_TAVILUNE TEST_NAME

Each test starts its own Xvfb (no window manager: the window states are then only
properties, read back with xprop), copies the program into a fresh program directory
and exits non-zero with a message at the first failed check.
"""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

WAIT = 15  # seconds for anything that should happen at once
PAUSE = 0.15  # between pointer steps: Qt merges moves that arrive together
TWIPS_PER_PIXEL = 15
FRAME = 3  # the bar's own frame, pixels
DEFAULT_LAYOUT = (53, 6, 12, 18)
EXIT_ZONE_X, CUSTOMIZE_ZONE_X = 10, 210  # client x inside each hint's hot zone


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def settings_text(left, top, layout=DEFAULT_LAYOUT, colour="&H8000000F", extra_lines=()):
    """The 67 lines of a settings file: ten slot records, position, colour, layout."""
    lines = []
    for slot in range(10):
        lines += [f"/bin/true{slot}" if slot == 0 else "", f"name {slot}", "", "0", "", ""]
    lines += [str(left), str(top), colour] + [str(value) for value in layout]
    lines += list(extra_lines)
    return "".join(line + "\r\n" for line in lines).encode("latin-1")


class Display:
    """A private Xvfb on a display number it picks itself."""

    def __enter__(self):
        read_end, write_end = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-br"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as announcement:
            number = announcement.readline().strip()
        check(number, "Xvfb did not start")
        self.env = dict(os.environ, DISPLAY=":" + number)
        for name in ("WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "SESSION_MANAGER"):
            self.env.pop(name, None)
        return self

    def __exit__(self, *exc):
        self.server.terminate()
        try:
            self.server.wait(5)
        except subprocess.TimeoutExpired:
            self.server.kill()
            self.server.wait()

    def run(self, *command, timeout=WAIT):
        return subprocess.run(command, env=self.env, capture_output=True, text=True, timeout=timeout)

    def xdotool(self, *arguments):
        return self.run("xdotool", *arguments).stdout.split()

    def pointer_to(self, x, y):
        self.xdotool("mousemove", str(x), str(y))
        time.sleep(PAUSE)

    def visible_windows(self):
        return set(self.xdotool("search", "--onlyvisible", "--name", ""))

    def wait_for_new_window(self, known, seconds=5):
        """Whether a visible window other than the known ones appears in time."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            if self.visible_windows() - known:
                return True
            time.sleep(0.1)
        return False

    def wait_for_window(self, name, other_than, seconds=5):
        """Whether a visible window of that name, besides other_than, appears in time."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            if set(self.xdotool("search", "--onlyvisible", "--name", name)) - {other_than}:
                return True
            time.sleep(0.1)
        return False

    def geometry(self, window):
        values = {}
        for line in self.run("xwininfo", "-id", window).stdout.splitlines():
            key, _, value = line.strip().partition(":")
            values[key] = value.strip()
        return (int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"]),
                int(values["Width"]), int(values["Height"]))

    def stacking_order(self):
        """Top-level windows from the bottom up."""
        tree = self.run("xwininfo", "-root", "-children").stdout.splitlines()
        return [line.split()[0] for line in tree if line.startswith("     0x")][::-1]


class Bar:
    """A copy of the program in its own directory, with the settings it is given."""

    def __init__(self, display, program, settings=None, backup=None):
        self.display = display
        self.directory = tempfile.mkdtemp(prefix="tavilune-e2e-")
        self.runtime = tempfile.mkdtemp(prefix="tavilune-e2e-run-")
        self.program = os.path.join(self.directory, "tavilune")
        shutil.copy2(program, self.program)
        self.ini = os.path.join(self.directory, "Tavilune.ini")
        self.bak = os.path.join(self.directory, "Tavilune.bak")
        for path, content in ((self.ini, settings), (self.bak, backup)):
            if content is not None:
                with open(path, "wb") as file:
                    file.write(content)
        self.process = None

    def start(self):
        # Started from elsewhere: the settings file belongs to the program's directory.
        env = dict(self.display.env, XDG_RUNTIME_DIR=self.runtime)
        return subprocess.Popen([self.program], cwd="/", env=env,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def __enter__(self):
        self.process = self.start()
        found = self.display.xdotool("search", "--sync", "--onlyvisible", "--pid", str(self.process.pid))
        check(len(found) == 1, f"expected one bar window, found {found}")
        self.window = found[0]
        time.sleep(0.3)  # let the first frame reach the screen before the pointer moves
        return self

    def __exit__(self, *exc):
        if self.process and self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        shutil.rmtree(self.directory, ignore_errors=True)
        shutil.rmtree(self.runtime, ignore_errors=True)

    def geometry(self):
        return self.display.geometry(self.window)

    def ended(self):
        try:
            return self.process.wait(WAIT)
        except subprocess.TimeoutExpired:
            raise Failure("the bar did not end")

    def drag_handle_to(self, x, y):
        """Presses inside the handle and drags; the handle's corner follows the pointer."""
        left, top, _, _ = self.geometry()
        d = self.display
        d.pointer_to(left + FRAME + 2, top + FRAME + 2)
        d.xdotool("mousedown", "1")
        time.sleep(PAUSE)
        for step in (1, 2, 3, 4):
            d.pointer_to(left + (x - left) * step // 4, top + (y - top) * step // 4)
        d.xdotool("mouseup", "1")
        time.sleep(PAUSE)

    def click_exit_hint(self, button, answered):
        self.click_hint(EXIT_ZONE_X, button, answered)

    def click_customize_hint(self, answered):
        self.click_hint(CUSTOMIZE_ZONE_X, 1, answered)

    def click_hint(self, zone_x, button, answered):
        """Shows a hint from its hot zone at the bottom edge and clicks on it, until
        answered() reports what the click does. A click that comes before a slow bar has
        shown the hint lands on the bar itself, which only switches rows."""
        left, top, _, height = self.geometry()
        x, y = left + FRAME + zone_x, top + height - FRAME - 6
        for attempt in range(3):
            self.display.pointer_to(x - 4 - attempt, y - 1)
            self.display.pointer_to(x, y)
            time.sleep(0.3)
            self.display.xdotool("click", str(button))
            if answered():
                return
        raise Failure("the exit hint did not answer the click")

    def has_ended(self):
        try:
            self.process.wait(5)
            return True
        except subprocess.TimeoutExpired:
            return False

    def files(self):
        return {path: (read(path), os.stat(path).st_mtime_ns) if os.path.exists(path) else None
                for path in (self.ini, self.bak)}


def read(path):
    with open(path, "rb") as file:
        return file.read()


def saved_lines(bar):
    data = read(bar.ini)
    check(data.endswith(b"\r\n"), "the saved file must end with CR LF")
    return data[:-2].split(b"\r\n")


def check_saved_position(bar, left_pixels, top_pixels):
    lines = saved_lines(bar)
    check(len(lines) == 67, f"the saved file has {len(lines)} lines, not 67")
    saved = (float(lines[60]), float(lines[61]))
    expected = (left_pixels * TWIPS_PER_PIXEL, top_pixels * TWIPS_PER_PIXEL)
    check(saved == expected, f"saved position {saved}, expected {expected}")


# ---------------------------------------------------------------------------------------


def test_window_placement(program):
    """The bar appears at the file's position with the outer size of its layout."""
    cases = [
        ("file position, default layout", settings_text(1500, 3000), (100, 200, 624, 96)),
        ("smallest layout", settings_text(0, 0, layout=(35, 0, 0, 0)), (0, 0, 366, 42)),
        ("widest spacing", settings_text(-150, 15, layout=(61, 30, 120, 200)), (-10, 1, 1136, 468)),
        ("no settings file", None, (9, 160, 624, 96)),
        ("garbage settings file", b"garbage\x00\xff\r\nmore", (9, 160, 624, 96)),
        ("colour that is no colour", settings_text(1500, 3000, colour="grey"), (9, 160, 624, 96)),
    ]
    with Display() as display:
        for what, settings, expected in cases:
            with Bar(display, program, settings) as bar:
                check(bar.geometry() == expected, f"{what}: window at {bar.geometry()}, expected {expected}")
                states = display.run("xprop", "-id", bar.window, "_NET_WM_STATE").stdout
                for state in ("_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"):
                    check(state in states, f"{what}: {state} missing from {states!r}")


def test_drag_then_exit_hint_left_click_saves(program):
    original = settings_text(1500, 3000)
    with Display() as display, Bar(display, program, original) as bar:
        bar.drag_handle_to(300, 400)
        check(bar.geometry()[:2] == (297, 397), f"dragged bar at {bar.geometry()[:2]}, expected (297, 397)")
        bar.click_exit_hint(1, bar.has_ended)
        check(bar.ended() == 0, "the bar should end normally")
        check_saved_position(bar, 297, 397)
        check(read(bar.bak) == original, "the previous settings file should become the backup")


def test_exit_hint_right_click_ok_keeps_both_files(program):
    original, backup = settings_text(1500, 3000), settings_text(0, 0)
    with Display() as display, Bar(display, program, original, backup) as bar:
        before = bar.files()
        bar.drag_handle_to(400, 300)
        # The bar carries the application title too.
        bar.click_exit_hint(3, lambda: display.wait_for_window("^Tavilune v2.0$", other_than=bar.window))
        time.sleep(0.3)
        display.xdotool("key", "Return")
        check(bar.ended() == 0, "the bar should end after OK")
        check(bar.files() == before, "the settings file and its backup must stay as they were")


def test_second_start_raises_the_first_and_touches_no_file(program):
    original, backup = settings_text(1500, 3000), settings_text(0, 0)
    with Display() as display, Bar(display, program, original, backup) as bar:
        before = bar.files()
        listing = sorted(os.listdir(bar.directory))
        cover = subprocess.Popen(["xmessage", "-geometry", "700x150+50+150", "covering the bar"], env=display.env,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        second = None
        try:
            covering = display.xdotool("search", "--sync", "--onlyvisible", "--class", "^Xmessage$")[0]
            order = display.stacking_order()
            check(order.index(hex(int(bar.window))) < order.index(hex(int(covering))), "the cover should be on top")

            second = bar.start()
            check(second.wait(WAIT) == 0, "the second start should end with 0")
            shown = display.xdotool("search", "--onlyvisible", "--classname", "^tavilune$")
            check(shown == [bar.window], f"expected only the first bar, found {shown}")
            order = display.stacking_order()
            check(order.index(hex(int(bar.window))) > order.index(hex(int(covering))), "the bar was not raised")
            check(display.xdotool("getwindowfocus") == [bar.window], "the bar was not activated")
            check(bar.files() == before, "the second start touched the settings file or its backup")
            check(sorted(os.listdir(bar.directory)) == listing, "the second start wrote into the program directory")
            check(bar.process.poll() is None, "the first bar should still run")
        finally:
            for process in (cover, second):
                if process and process.poll() is None:
                    process.kill()
                    process.wait()


def test_simultaneous_starts_show_one_bar(program):
    with Display() as display:
        bar = Bar(display, program)
        starts = [bar.start() for _ in range(3)]
        try:
            ended = []
            deadline = time.monotonic() + WAIT
            while len(ended) < 2 and time.monotonic() < deadline:
                ended = [p for p in starts if p.poll() is not None]
                time.sleep(0.1)
            check(len(ended) == 2 and all(p.returncode == 0 for p in ended),
                  f"expected two starts to end with 0, got {[p.returncode for p in starts]}")
            first = next(p for p in starts if p.poll() is None)
            display.xdotool("search", "--sync", "--onlyvisible", "--classname", "^tavilune$")
            time.sleep(0.5)  # a second bar, were there one, would show by now
            found = display.xdotool("search", "--onlyvisible", "--classname", "^tavilune$")
            owner = display.xdotool("getwindowpid", found[0]) if len(found) == 1 else []
            check(owner == [str(first.pid)], f"expected the running start's one bar, found {found}")
            check(bar.files() == {bar.ini: None, bar.bak: None}, "no start may write a settings file yet")
        finally:
            for process in starts:
                if process.poll() is None:
                    process.kill()
                    process.wait()
            shutil.rmtree(bar.directory, ignore_errors=True)
            shutil.rmtree(bar.runtime, ignore_errors=True)


def check_signal_saves(program, signal_number):
    # One line too many: any save writes exactly 67, so the rewrite shows.
    original = settings_text(1500, 3000, extra_lines=["surplus"])
    with Display() as display, Bar(display, program, original) as bar:
        bar.drag_handle_to(200, 500)
        bar.process.send_signal(signal_number)
        check(bar.ended() == 0, "the bar should end normally on the signal")
        check_saved_position(bar, 197, 497)
        check(read(bar.bak) == original, "the previous settings file should become the backup")


def test_sigterm_with_a_dialog_open_saves_and_ends(program):
    """A logout may come while a modal dialog is open; the bar still saves and ends."""
    def open_properties(bar, known):
        left, top, _, _ = bar.geometry()
        for _ in range(3):
            bar.display.pointer_to(left + FRAME + 30, top + FRAME + 40)
            bar.display.xdotool("click", "3")
            if bar.display.wait_for_new_window(known):
                return
        raise Failure("the properties dialog did not open")

    def open_bar_settings(bar, known):
        bar.click_customize_hint(lambda: bar.display.wait_for_new_window(known))

    original = settings_text(1500, 3000, extra_lines=["surplus"])
    for what, open_dialog in (("properties", open_properties), ("bar settings", open_bar_settings)):
        with Display() as display, Bar(display, program, original) as bar:
            open_dialog(bar, display.visible_windows())
            bar.process.send_signal(signal.SIGTERM)
            check(bar.ended() == 0, f"{what}: the bar should end normally on the signal")
            check_saved_position(bar, 100, 200)
            check(read(bar.bak) == original, f"{what}: the previous settings file should become the backup")


def test_sigterm_saves(program):
    check_signal_saves(program, signal.SIGTERM)


def test_sighup_saves(program):
    check_signal_saves(program, signal.SIGHUP)


def main():
    program, name = sys.argv[1], sys.argv[2]
    test = globals().get("test_" + name)
    if test is None:
        sys.exit(f"no test named {name}")
    try:
        test(program)
    except (Failure, subprocess.TimeoutExpired) as failure:
        print(f"FAILED {name}: {failure}")
        sys.exit(1)
    print(f"passed {name}")


if __name__ == "__main__":
    main()

"""What the end-to-end scripts share: a private Xvfb, a copy of a program in a fresh
program directory, the running bar, and the xdotool and xwininfo steps that drive them.

There is no window manager on the private display: a window sits exactly where the
program puts it, and its states are only properties, read back with xprop.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

WAIT = 15  # seconds for anything that should happen at once
PAUSE = 0.15  # between pointer steps: Qt merges moves that arrive together
TWIPS_PER_PIXEL = 15
FRAME = 3  # the bar's own frame, pixels
GRIP = FRAME + 2  # where a drag presses, from the bar's corner: inside the handle
DEFAULT_LAYOUT = (53, 6, 12, 18)
DEFAULT_COLOUR = "&H8000000F"
EXIT_ZONE_X, CUSTOMIZE_ZONE_X = 10, 210  # client x inside each hint's hot zone


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def poll(condition, seconds=WAIT):
    """Whether condition() comes true within the time."""
    deadline = time.monotonic() + seconds
    while True:
        if condition():
            return True
        if time.monotonic() >= deadline:
            return False
        time.sleep(0.1)


def wait_for(condition, what, seconds=WAIT):
    if not poll(condition, seconds):
        raise Failure(f"timed out waiting for {what}")


def run_test(name, test, *arguments):
    """Runs a test; its first failed check ends the script with a message and status 1."""
    try:
        test(*arguments)
    except (Failure, subprocess.TimeoutExpired) as failure:
        print(f"FAILED {name}: {failure}")
        sys.exit(1)
    print(f"passed {name}")


def slot_record(command, name):
    """A slot's six lines: command, name, icon file, icon number, start-in, argument."""
    return (command, name, "", "0", "", "")


# The first row of most tests: one configured button, names on all ten.
TEST_ROW = [slot_record("/bin/true0" if slot == 0 else "", f"name {slot}") for slot in range(10)]


def settings_text(left, top, layout=DEFAULT_LAYOUT, colour=DEFAULT_COLOUR, extra_lines=(), slots=TEST_ROW):
    """A settings file: the first row's slot records, the position in twips, the colour
    and the layout, then any extra lines."""
    lines = [field for slot in slots for field in slot]
    lines += [str(left), str(top), colour] + [str(value) for value in layout]
    lines += list(extra_lines)
    return "".join(line + "\r\n" for line in lines).encode("latin-1")


def read(path):
    with open(path, "rb") as file:
        return file.read()


def saved_lines(path):
    data = read(path)
    check(data.endswith(b"\r\n"), "the saved file must end with CR LF")
    return data[:-2].split(b"\r\n")


class Display:
    """A private Xvfb on a display number it picks itself."""

    def __init__(self, pause=PAUSE):
        self.pause = pause

    def __enter__(self):
        read_end, write_end = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-br"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as announcement:
            number = announcement.readline().strip()
        if not number:
            self.__exit__()
            raise Failure("Xvfb did not start")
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
        time.sleep(self.pause)

    def click(self, x, y, button):
        self.pointer_to(x, y)
        self.xdotool("click", str(button))
        time.sleep(self.pause)

    def visible_windows(self, name=""):
        return self.xdotool("search", "--onlyvisible", "--name", name)

    def find_windows(self, *criteria, seconds=WAIT):
        """The visible windows that match xdotool search criteria, once there is one."""
        found = []

        def any_found():
            found[:] = self.xdotool("search", "--onlyvisible", *criteria)
            return found

        wait_for(any_found, f"a window for {' '.join(criteria)}", seconds)
        return found

    def wait_for_new_window(self, known, seconds=5):
        """Whether a visible window other than the known ones appears in time."""
        return poll(lambda: set(self.visible_windows()) - set(known), seconds)

    def wait_for_window(self, name, other_than, seconds=5):
        """Whether a visible window of that name, besides other_than, appears in time."""
        return poll(lambda: set(self.visible_windows(name)) - {other_than}, seconds)

    def geometry(self, window):
        """Left, top, width and height of a window on the screen."""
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

    def colour_count(self, screen_colours, left, top, width, height):
        """How many different colours a rectangle of the screen shows, as the
        screen_colours tool counts them."""
        shown = self.run(screen_colours, str(left), str(top), str(width), str(height))
        check(shown.returncode == 0, f"screen_colours failed: {shown.stderr}")
        return int(shown.stdout)


class ProgramDirectory:
    """A copy of a program in a fresh directory of its own, under its own name unless
    given another, with the settings file and backup it is given."""

    def __init__(self, program, settings=None, backup=None, name=None, prefix="tavilune-e2e-"):
        self.directory = tempfile.mkdtemp(prefix=prefix)
        self.program = os.path.join(self.directory, name or os.path.basename(program))
        shutil.copy2(program, self.program)
        self.ini = os.path.join(self.directory, "Tavilune.ini")
        self.bak = os.path.join(self.directory, "Tavilune.bak")
        for path, content in ((self.ini, settings), (self.bak, backup)):
            if content is not None:
                with open(path, "wb") as file:
                    file.write(content)

    def remove(self):
        shutil.rmtree(self.directory, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.remove()


class Bar:
    """The bar, run from a copy of the program with the settings it is given."""

    def __init__(self, display, program, settings=None, backup=None):
        self.display = display
        # The window's class comes from the program's name.
        self.copy = ProgramDirectory(program, settings, backup, name="tavilune")
        self.directory, self.program = self.copy.directory, self.copy.program
        self.ini, self.bak = self.copy.ini, self.copy.bak
        self.runtime = tempfile.mkdtemp(prefix="tavilune-e2e-run-")
        self.process = None

    def start(self):
        # Started from elsewhere: the settings file belongs to the program's directory.
        env = dict(self.display.env, XDG_RUNTIME_DIR=self.runtime)
        return subprocess.Popen([self.program], cwd="/", env=env,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def __enter__(self):
        try:
            self.process = self.start()
            found = self.display.find_windows("--pid", str(self.process.pid))
            check(len(found) == 1, f"expected one bar window, found {found}")
        except BaseException:
            self.clean_up()
            raise
        self.window = found[0]
        time.sleep(0.3)  # let the first frame reach the screen before the pointer moves
        return self

    def __exit__(self, *exc):
        self.clean_up()

    def clean_up(self):
        """Ends the bar if it still runs and removes its directories."""
        if self.process and self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        self.copy.remove()
        shutil.rmtree(self.runtime, ignore_errors=True)

    def geometry(self):
        return self.display.geometry(self.window)

    def ended(self):
        try:
            return self.process.wait(WAIT)
        except subprocess.TimeoutExpired:
            raise Failure("the bar did not end")

    def has_ended(self):
        try:
            self.process.wait(5)
            return True
        except subprocess.TimeoutExpired:
            return False

    def files(self):
        """The settings file and its backup: content and modification time, or None."""
        return {path: (read(path), os.stat(path).st_mtime_ns) if os.path.exists(path) else None
                for path in (self.ini, self.bak)}

    def drag_to(self, left, top):
        """Drags the bar by its handle until its top-left corner is at (left, top): the
        point pressed in the handle stays under the pointer."""
        start_left, start_top, _, _ = self.geometry()
        d = self.display
        d.pointer_to(start_left + GRIP, start_top + GRIP)
        d.xdotool("mousedown", "1")
        time.sleep(d.pause)
        for step in (1, 2, 3, 4):
            d.pointer_to(start_left + GRIP + (left - start_left) * step // 4,
                         start_top + GRIP + (top - start_top) * step // 4)
        d.xdotool("mouseup", "1")
        time.sleep(d.pause)

    def point_at_hint(self, zone_x, attempt=0):
        """Moves into a hint's hot zone at the bottom edge in two steps, the last one
        inside it, so that the bar sees a move there; returns the client point."""
        left, top, _, height = self.geometry()
        x, y = zone_x, height - 2 * FRAME - 6
        self.display.pointer_to(left + FRAME + x - 4 - attempt, top + FRAME + y - 1)
        self.display.pointer_to(left + FRAME + x, top + FRAME + y)
        return x, y

    def click_exit_hint(self, button, answered):
        self.click_hint(EXIT_ZONE_X, button, answered)

    def click_customize_hint(self, answered):
        self.click_hint(CUSTOMIZE_ZONE_X, 1, answered)

    def click_hint(self, zone_x, button, answered):
        """Shows a hint from its hot zone and clicks on it, until answered() reports what
        the click does. A click that comes before a slow bar has shown the hint lands on
        the bar itself, which only switches rows."""
        for attempt in range(3):
            self.point_at_hint(zone_x, attempt)
            time.sleep(0.3)
            self.display.xdotool("click", str(button))
            if answered():
                return
        raise Failure("the hint did not answer the click")

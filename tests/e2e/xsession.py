"""What the end-to-end scripts share: a private Xvfb, optionally with a window manager, a
copy of a program in a fresh program directory, the running bar, and the xdotool and
xwininfo steps that drive them.

Bare or under a window manager: every test makes its own Display. Display() is a bare
Xvfb: a window sits exactly where the program puts it, nothing moves, focuses or closes
it, and its states are only properties, read back with xprop. Display(openbox=True) also
runs Openbox (openbox.py) with a private configuration and home, and is ready only once
Openbox manages the screen: windows are then framed, placed, focused and closed by it,
as on a user's desktop. A script whose tests run both ways takes --openbox on its command
line and hands it on to Display; a test that needs the window manager asks for it itself.

When a test fails, the display's window tree, a screenshot (a PNG under e2e-failures/ in
the working directory, which CTest makes the test's build folder) and the output of every
program the test started are printed before the display goes away.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time
from typing import NamedTuple

from openbox import Openbox

WAIT = 60  # seconds for anything that should happen at once, even on a loaded machine
PAUSE = 0.15  # between pointer steps: Qt merges moves that arrive together
TWIPS_PER_PIXEL = 15
FRAME = 3  # the bar's own frame, pixels
GRIP = FRAME + 2  # where a drag presses, from the bar's corner: inside the handle
DEFAULT_LAYOUT = (53, 6, 12, 18)
DEFAULT_COLOUR = "&H8000000F"
HINT_RISE = 17  # the hint label's top above the client's bottom
BUTTON_0 = (FRAME + 12 + 26, FRAME + 18 + 26)  # the middle of the first button, from the bar's corner
NAME_FIELD = (105 + 20, 81 + 12)  # inside the "Application Property" dialog
FAILURE_FOLDER = "e2e-failures"


class Failure(Exception):
    pass


class Hint(NamedTuple):
    """A hint at the bar's bottom edge, in client pixels: a point of its hot zone, and
    where its label shows."""
    zone_x: int
    label_left: int


EXIT_HINT = Hint(zone_x=10, label_left=1)
CUSTOMIZE_HINT = Hint(zone_x=210, label_left=200)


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


test_name = "e2e"  # names the screenshot of a failure


def run_test(name, test, *arguments):
    """Runs a test; its first failed check ends the script with a message and status 1."""
    global test_name
    test_name = name
    try:
        test(*arguments)
    except (Failure, subprocess.TimeoutExpired) as failure:
        print(f"FAILED {name}: {failure}")
        sys.exit(1)
    print(f"passed {name}")


def run_named_test(tests, *parameters):
    """Runs the test that the command line names, `SCRIPT PARAMETER... TEST_NAME`, from a
    script's test_NAME functions (its globals()), given the parameters' values, as many of the
    first as the test takes; the one parameter is PATH_TO_TAVILUNE unless told."""
    parameters = parameters or ("PATH_TO_TAVILUNE",)
    test = tests.get("test_" + sys.argv[-1]) if len(sys.argv) == len(parameters) + 2 else None
    if test is None:
        sys.exit(f"usage: {sys.argv[0]} {' '.join(parameters)} TEST_NAME")
    run_test(sys.argv[-1], test, *sys.argv[1:-1][:test.__code__.co_argcount])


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


def rows_text(slots):
    """Tavilune.rows: slots 10 ... 99, six lines each, `slots` giving some of them by number."""
    lines = []
    for slot in range(10, 100):
        lines += slots.get(slot, slot_record("", ""))
    return "".join(line + "\r\n" for line in lines).encode("latin-1")


def read(path):
    with open(path, "rb") as file:
        return file.read()


def saved_lines(path):
    data = read(path)
    check(data.endswith(b"\r\n"), "the saved file must end with CR LF")
    return data[:-2].split(b"\r\n")


def check_saved_position(bar, left_pixels, top_pixels):
    lines = saved_lines(bar.ini)
    check(len(lines) == 67, f"the saved file has {len(lines)} lines, not 67")
    saved = (float(lines[60]), float(lines[61]))
    expected = (left_pixels * TWIPS_PER_PIXEL, top_pixels * TWIPS_PER_PIXEL)
    check(saved == expected, f"saved position {saved}, expected {expected}")


class Display:
    """A private Xvfb on a display number it picks itself, with Openbox when asked, and a
    scratch folder for the output of the programs started on it."""

    def __init__(self, pause=PAUSE, openbox=False):
        self.pause = pause
        self.openbox = None
        self.wants_openbox = openbox
        self.outputs = []  # (what, path) of every program's captured output
        self.failure_reported = False

    def __enter__(self):
        self.scratch = tempfile.mkdtemp(prefix="tavilune-e2e-display-")
        try:
            self.start_server()
        except BaseException:
            shutil.rmtree(self.scratch, ignore_errors=True)
            raise
        self.env = dict(os.environ, DISPLAY=":" + self.number)
        for name in ("WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "SESSION_MANAGER"):
            self.env.pop(name, None)
        if self.wants_openbox:
            try:
                self.start_openbox()
            except BaseException as failure:
                self.report_failure(failure)
                self.shut_down()
                raise
        return self

    def start_server(self):
        """Starts an Xvfb and returns once it accepts clients. Xvfb takes the first free
        display number itself, which no other server can take at the same time, and
        announces it.

        It runs with -noreset: without it the server resets whenever its last client leaves
        and drops every client that connected meanwhile. On a bare display clients come and
        go all the time (each xdotool or xprop call is one), and a bar or Openbox that
        connected at such a moment ended saying that it could not open the display."""
        log = self.output_file("Xvfb")
        read_end, write_end = os.pipe()
        with open(log, "wb") as output:
            self.server = subprocess.Popen(
                ["Xvfb", "-displayfd", str(write_end), "-noreset", "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                 "-br"], pass_fds=(write_end,), stdout=output, stderr=subprocess.STDOUT)
        os.close(write_end)
        with os.fdopen(read_end) as announcement:
            self.number = announcement.readline().strip()
        if not self.number:
            self.server.wait(WAIT)
            raise Failure(f"Xvfb ended with {self.server.returncode} before it took a display: "
                          f"{read(log).decode(errors='replace')}")

    def start_openbox(self):
        self.openbox = Openbox(self.env, os.path.join(self.scratch, "openbox"))
        self.outputs.append(("openbox", self.openbox.output))
        self.openbox.start()

        def taken():
            check(self.openbox.process.poll() is None, f"openbox ended with {self.openbox.process.returncode}")
            return self.openbox.has_taken_the_display()

        wait_for(taken, "openbox to take the display")

    def __exit__(self, exc_type, exc, traceback):
        if exc_type is not None:
            self.report_failure(exc)
        self.shut_down()

    def shut_down(self):
        if self.openbox:
            self.openbox.stop()
        self.server.terminate()
        try:
            self.server.wait(5)
        except subprocess.TimeoutExpired:
            self.server.kill()
            self.server.wait()
        shutil.rmtree(self.scratch, ignore_errors=True)

    def output_file(self, what):
        """A fresh file for a program's stdout and stderr, printed if the test fails."""
        path = os.path.join(self.scratch, f"output-{len(self.outputs)}.log")
        self.outputs.append((what, path))
        return path

    def report_failure(self, failure):
        """Prints what the display and its programs show at a failure, once."""
        if self.failure_reported:
            return
        self.failure_reported = True
        print(f"--- the display :{self.number} at the failure: {failure}")
        try:
            tree = self.run("xwininfo", "-root", "-tree")
            print(tree.stdout + tree.stderr)
        except (OSError, subprocess.TimeoutExpired) as error:
            print(f"no window tree: {error}")
        print(f"screenshot: {self.screenshot()}")
        for what, path in self.outputs:
            content = read(path).decode(errors="replace") if os.path.exists(path) else "(no file)"
            print(f"--- output of {what}:\n{content}--- end of {what}")
        sys.stdout.flush()

    def screenshot(self):
        """Saves the whole screen as a PNG under the failure folder; its path, or why not."""
        folder = os.path.abspath(FAILURE_FOLDER)
        os.makedirs(folder, exist_ok=True)
        manager = "-openbox" if self.openbox else ""
        path = os.path.join(folder, f"{test_name}{manager}-display{self.number}.png")
        try:
            shot = self.run("import", "-window", "root", "png:" + path)
        except (OSError, subprocess.TimeoutExpired) as error:
            return f"none ({error})"
        return path if shot.returncode == 0 else f"none ({shot.stderr.strip()})"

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

    def is_managed(self, window):
        """Whether the window manager has taken the window in: it sets WM_STATE then."""
        return "Normal" in self.run("xprop", "-id", window, "WM_STATE").stdout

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

    def top_level(self, window):
        """The root's child that holds the window: the window itself on a bare display,
        the window manager's frame around it under one."""
        current = hex(int(window))
        while True:
            ids = {}
            for line in self.run("xwininfo", "-id", current, "-tree").stdout.splitlines():
                key, _, value = line.strip().partition(":")
                if key in ("Root window id", "Parent window id"):
                    ids[key] = value.split()[0]
            if ids["Parent window id"] == ids["Root window id"]:
                return current
            current = ids["Parent window id"]

    def is_stacked_above(self, upper, lower):
        order = self.stacking_order()
        return order.index(self.top_level(upper)) > order.index(self.top_level(lower))

    def focus(self, window):
        """Gives the window the keyboard focus, through the window manager when there is
        one, as a click on the window or a task list would."""
        self.xdotool("windowactivate" if self.openbox else "windowfocus", window)
        wait_for(lambda: self.xdotool("getwindowfocus") == [window], f"window {window} to have the focus")

    def colour_count(self, left, top, width, height):
        """How many different colours a rectangle of the screen shows."""
        return self.colours_shown("root", "-crop", f"{width}x{height}+{left}+{top}")

    def is_painted(self, window):
        """Whether a window that appeared over the empty desktop shows its first frame: till
        then it shows the one colour that was there before."""
        return self.colours_shown(window) > 1

    def colours_shown(self, window, *options):
        """How many different colours a picture of the window shows, taken with
        ImageMagick's import and those options."""
        shown = self.run("import", "-window", window, *options, "-format", "%k", "info:")
        check(shown.returncode == 0, f"no picture of window {window}: {shown.stderr}")
        return int(shown.stdout)


def drag_from(display, source_window, target):
    """Presses on a drag source's window and lets go at `target`, moving there in steps as a
    hand does, so that the drop target sees the drag arrive."""
    source_left, source_top, _, _ = display.geometry(source_window)
    start = (source_left + 60, source_top + 60)
    display.pointer_to(*start)
    display.xdotool("mousedown", "1")
    for step in range(1, 11):
        display.pointer_to(start[0] + (target[0] - start[0]) * step // 10,
                           start[1] + (target[1] - start[1]) * step // 10)
    display.pointer_to(target[0] + 1, target[1])
    display.xdotool("mouseup", "1")


def window_of(display, process):
    """The one window that a program just started shows, once it does; a program that ends
    before is a failure."""
    found = []

    def shown():
        found[:] = display.xdotool("search", "--onlyvisible", "--pid", str(process.pid))
        check(found or process.poll() is None, f"the program ended with {process.returncode} before it showed a window")
        return found

    wait_for(shown, f"a window for pid {process.pid}")
    check(len(found) == 1, f"expected one window, found {found}")
    return found[0]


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

    def __init__(self, display, program, settings=None, backup=None, arguments=()):
        self.display = display
        self.arguments = list(arguments)
        # The window's class comes from the program's name.
        self.copy = ProgramDirectory(program, settings, backup, name="tavilune")
        self.directory, self.program = self.copy.directory, self.copy.program
        self.ini, self.bak = self.copy.ini, self.copy.bak
        self.runtime = tempfile.mkdtemp(prefix="tavilune-e2e-run-")
        self.process = None

    def start(self):
        # Started from elsewhere: the settings file belongs to the program's directory.
        # Its own icon cache too: a test neither reads nor leaves one in the user's home.
        env = dict(self.display.env, XDG_RUNTIME_DIR=self.runtime, XDG_CACHE_HOME=self.runtime)
        self.output = self.display.output_file(f"tavilune started at {time.strftime('%H:%M:%S')}")
        with open(self.output, "wb") as file:
            return subprocess.Popen([self.program, *self.arguments], cwd="/", env=env, stdout=file,
                                    stderr=subprocess.STDOUT)

    def start_with_a_window(self):
        """Starts the bar and returns its window."""
        self.process = self.start()
        return window_of(self.display, self.process)

    def __enter__(self):
        try:
            self.window = self.start_with_a_window()
            if self.display.openbox:
                wait_for(lambda: self.display.is_managed(self.window), "openbox to manage the bar")
        except BaseException as failure:
            self.display.report_failure(failure)
            self.clean_up()
            raise
        # Tests read the screen and point at what it shows: they begin once the first frame is there.
        wait_for(lambda: self.display.is_painted(self.window), "the bar's first frame")
        return self

    def __exit__(self, exc_type, exc, traceback):
        if exc_type is not None:
            self.display.report_failure(exc)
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

    def own_windows(self):
        """The visible windows of the bar's process: the bar and its dialogs and messages."""
        return self.display.xdotool("search", "--onlyvisible", "--pid", str(self.process.pid))

    def find_dialog(self, what):
        """The one visible window of the bar's process besides the bar, once it shows."""
        found = []

        def shown():
            found[:] = set(self.own_windows()) - {self.window}
            return found

        wait_for(shown, what)
        check(len(found) == 1, f"expected {what} alone, found the windows {found}")
        return found[0]

    def ended(self):
        try:
            return self.process.wait(WAIT)
        except subprocess.TimeoutExpired:
            raise Failure("the bar did not end")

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
        wait_for(lambda: self.geometry()[:2] == (left, top), f"the bar to follow the drag to {(left, top)}")

    def show_hint(self, hint):
        """Moves into a hint's hot zone at the bottom edge in two steps, the last one inside
        it, so that the bar sees a move there, and waits for the hint's label: the strip
        under it holds the bar's colour alone while the label is hidden."""
        left, top, _, height = self.geometry()
        x, y = FRAME + hint.zone_x, height - FRAME - 6
        self.display.pointer_to(left + x - 4, top + y - 1)
        self.display.pointer_to(left + x, top + y)
        strip = (left + FRAME + hint.label_left + 1, top + height - FRAME - HINT_RISE + 3, 60, HINT_RISE - 3)
        wait_for(lambda: self.display.colour_count(*strip) > 1, "the hint's label to show")

    def click_exit_hint(self, button):
        self.show_hint(EXIT_HINT)
        self.display.xdotool("click", str(button))

    def click_customize_hint(self):
        self.show_hint(CUSTOMIZE_HINT)
        self.display.xdotool("click", "1")

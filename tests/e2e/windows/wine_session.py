"""What the end-to-end tests of tavilune.exe under Wine share, on top of xsession.py: Wine's
windows are X11 windows on the test's private Xvfb, so the same helpers drive them.

The prefix is the one WINEPREFIX names (CTest's fixture boots one for each run of the
tests); the tests use it one at a time. Each test's display gives the prefix the system
colours and the DPI the test asks for before anything starts, and ends every program of the
prefix (wineserver -k) when it goes, so that the next test starts afresh on its own display.
"""

import json
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from xsession import WAIT, Bar, Display, Failure, ProgramDirectory, check, wait_for  # noqa: E402

TITLE = "^Tavilune v2.0$"

# The system colours of every test's prefix (registry names), each told apart from the others
# and from black, so that a pixel says which one it is. The index is the system colour's.
COLOURS = {
    "WindowFrame": (6, (96, 96, 96)),
    "ButtonFace": (15, (192, 192, 192)),
    "ButtonShadow": (16, (128, 128, 128)),
    "ButtonHilight": (20, (255, 255, 255)),
    "ButtonDkShadow": (21, (64, 64, 64)),
    "ButtonLight": (22, (224, 224, 224)),
    "InfoWindow": (24, (255, 255, 225)),
}


def system_colour(index):
    return next(rgb for number, rgb in COLOURS.values() if number == index)


def windows_path(path):
    """A Linux path as the program under Wine names it: drive Z: is the Linux root."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def linux_path(windows_path):
    """Where a path of the prefix's drive C: is on Linux."""
    drive, rest = windows_path.split(":", 1)
    check(drive.upper() == "C", f"not on drive C: {windows_path}")
    return os.path.join(os.environ["WINEPREFIX"], "drive_c", *[part for part in rest.split("\\") if part])


def appdata_folder(display):
    """The Linux path of the prefix's user's %APPDATA%\\Tavilune."""
    done = display.wine("cmd", "/c", "echo %APPDATA%")
    roaming = done.stdout.strip()
    check(done.returncode == 0 and roaming.startswith("C:"), f"no %APPDATA%: {done.stdout!r} {done.stderr!r}")
    return os.path.join(linux_path(roaming), "Tavilune")


class WineDisplay(Display):
    """A private Xvfb with the prefix set up for the test: its colours and DPI."""

    def __init__(self, dpi=96, colours=None, **options):
        super().__init__(**options)
        self.dpi = dpi
        self.colours = colours or {name: rgb for name, (_, rgb) in COLOURS.items()}

    def __enter__(self):
        super().__enter__()
        prefix = os.environ.get("WINEPREFIX")
        if not prefix or not os.path.isdir(prefix):
            self.shut_down()
            raise Failure("WINEPREFIX names no booted Wine prefix")
        self.env.update(WINEPREFIX=prefix, WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=")
        try:
            self.end_wine()
            self.set_registry()
        except BaseException as failure:
            self.report_failure(failure)
            self.shut_down()
            raise
        return self

    def set_registry(self):
        lines = ["REGEDIT4", "", r"[HKEY_CURRENT_USER\Control Panel\Colors]"]
        lines += [f'"{name}"="{r} {g} {b}"' for name, (r, g, b) in self.colours.items()]
        lines += ["", r"[HKEY_CURRENT_USER\Control Panel\Desktop]", f'"LogPixels"=dword:{self.dpi:08x}', ""]
        path = os.path.join(self.scratch, "settings.reg")
        with open(path, "w", newline="\r\n") as file:
            file.write("\n".join(lines))
        done = self.run("wine", "regedit", "/S", windows_path(path))
        check(done.returncode == 0, f"regedit failed: {done.stdout}{done.stderr}")
        # The registry reaches its file, and every later program, once the server has settled.
        self.end_wine()

    def end_wine(self):
        self.run("wineserver", "-k")
        self.run("wineserver", "-w")

    def shut_down(self):
        if hasattr(self, "env") and "WINEPREFIX" in self.env:
            self.end_wine()
        super().shut_down()

    def wine(self, *command, **options):
        return self.run("wine", *command, **options)


class WindowsBar(Bar):
    """tavilune.exe under Wine, run from a copy in a fresh folder with the settings given."""

    def __init__(self, display, program, settings=None, backup=None, arguments=()):
        self.display = display
        self.arguments = list(arguments)
        self.copy = ProgramDirectory(program, settings, backup, name="tavilune.exe", prefix="tavilune-e2e-win-")
        self.directory, self.program = self.copy.directory, self.copy.program
        self.ini, self.bak = self.copy.ini, self.copy.bak
        self.recover = os.path.join(self.directory, "Tavilune.recover")
        self.runtime = tempfile.mkdtemp(prefix="tavilune-e2e-win-run-")
        self.process = None

    def start(self):
        self.output = self.display.output_file(f"tavilune.exe started at {time.strftime('%H:%M:%S')}")
        with open(self.output, "wb") as file:
            # Started from elsewhere: the settings belong to the program's folder.
            return subprocess.Popen(["wine", self.program, *self.arguments], cwd="/", env=self.display.env,
                                    stdout=file, stderr=subprocess.STDOUT)

    def start_with_a_window(self):
        self.process = self.start()
        found = []

        def shown_or_ended():
            found[:] = self.bar_windows()
            return found or self.process.poll() is not None

        wait_for(shown_or_ended, "the bar's window")
        check(found, f"tavilune.exe ended with {self.process.returncode} before it showed a window")
        check(len(found) == 1, f"expected one bar, found {found}")
        return found[0]

    def bar_windows(self):
        return self.display.xdotool("search", "--onlyvisible", "--pid", str(self.process.pid), "--name", TITLE)

    def __enter__(self):
        try:
            self.window = self.start_with_a_window()
            wait_for(self.painted, "the bar to be painted")
        except BaseException as failure:
            self.display.report_failure(failure)
            self.clean_up()
            raise
        return self

    def painted(self):
        """Whether the bar shows its frame: its outer top-left pixel is the 3D light colour."""
        left, top, _, _ = self.geometry()
        return screen_pixels(self.display, left, top, 1, 1)[0][0] == self.display.colours["ButtonLight"]

    def own_windows(self):
        """The visible windows of the bar's process that have a size: the bar and its messages.
        A window that closes between the search and the look at its size is gone."""
        found = self.display.xdotool("search", "--onlyvisible", "--pid", str(self.process.pid))
        return [window for window in found if self.shown_width(window) > 1]

    def shown_width(self, window):
        """The window's width, or 0 once it has closed."""
        shown = self.display.run("xwininfo", "-id", window)
        if shown.returncode != 0:
            return 0
        widths = [line.split(":")[1] for line in shown.stdout.splitlines() if line.strip().startswith("Width:")]
        return int(widths[0]) if widths else 0


def screen_pixels(display, left, top, width, height):
    """The rows of (r, g, b) that a rectangle of the screen shows."""
    shot = subprocess.run(["import", "-window", "root", "-crop", f"{width}x{height}+{left}+{top}", "+repage",
                           "-depth", "8", "rgb:-"], env=display.env, capture_output=True, timeout=WAIT)
    check(shot.returncode == 0 and len(shot.stdout) == 3 * width * height, f"no screenshot: {shot.stderr!r}")
    data = shot.stdout
    return [[tuple(data[3 * (y * width + x):3 * (y * width + x) + 3]) for x in range(width)] for y in range(height)]


def ico_bytes(colour, side=32):
    """An .ico of one square image, side x side, 32 bits, opaque in the colour (r, g, b) but
    for its transparent top-left quarter."""
    r, g, b = colour
    pixels = bytearray()
    for y in reversed(range(side)):
        for x in range(side):
            transparent = x < side // 4 and y < side // 4
            pixels += bytes((0, 0, 0, 0)) if transparent else bytes((b, g, r, 255))
    stride = ((side + 31) // 32) * 4
    mask = bytearray()
    for y in reversed(range(side)):
        row = bytearray(stride)
        for x in range(side // 4 if y < side // 4 else 0):
            row[x // 8] |= 0x80 >> (x % 8)
        mask += row
    header = (40).to_bytes(4, "little") + side.to_bytes(4, "little") + (2 * side).to_bytes(4, "little")
    header += (1).to_bytes(2, "little") + (32).to_bytes(2, "little") + bytes(24)
    image = header + pixels + mask
    entry = bytes((side % 256, side % 256, 0, 0)) + (1).to_bytes(2, "little") + (32).to_bytes(2, "little")
    entry += len(image).to_bytes(4, "little") + (22).to_bytes(4, "little")
    return bytes((0, 0, 1, 0, 1, 0)) + entry + image


class AccessibleReader:
    """The bar, or with `control` (a dialog's caption and a control's id) that control, as
    read_accessible.exe reads it through MSAA from its own process."""

    def __init__(self, display, tool, control=None):
        self.display, self.tool = display, tool
        self.prefix = ["--control", control[0], str(control[1])] if control else []

    def run(self, *arguments):
        done = self.display.wine(self.tool, *self.prefix, *arguments)
        check(done.returncode == 0, f"read_accessible {arguments}: {done.returncode} {done.stdout!r} {done.stderr!r}")
        return done.stdout.strip()

    def read(self):
        return json.loads(self.run())

    def press(self, child):
        return self.run("press", str(child))

    def select(self, child):
        return self.run("select", str(child))


class Dialogs:
    """The program's dialogs as dialog_controls.exe reads them: their places, controls and states."""

    def __init__(self, display, tool):
        self.display, self.tool = display, tool

    def read(self, caption):
        """The dialog on show with this caption ("" for none), or None."""
        done = self.display.run("wine", self.tool, caption)
        if done.returncode != 0:
            return None
        return json.loads(done.stdout)

    def foreground(self):
        """The window that has the keyboard: its class, and whether it is the bar."""
        return json.loads(self.display.run("wine", self.tool, "--foreground").stdout)

    def wait_for_the_bar_to_have_the_keyboard(self):
        wait_for(lambda: self.foreground()["bar"], "the bar to have the keyboard back")

    def wait(self, caption, what=None):
        found = []
        wait_for(lambda: found.append(self.read(caption)) or found[-1], what or f"the dialog {caption!r}")
        return found[-1]

    def wait_closed(self, caption):
        wait_for(lambda: self.read(caption) is None, f"the dialog {caption!r} to close")

    @staticmethod
    def control(dialog, text=None, kind=None, index=0):
        """The index-th control with this text and/or class, in Tab order."""
        found = [c for c in dialog["controls"]
                 if (text is None or c["text"] == text) and (kind is None or c["class"] == kind)]
        check(len(found) > index, f"no control {text!r} of class {kind!r} in {dialog['caption']!r}: {dialog['controls']}")
        return found[index]

    def point(self, dialog, control, x=None, y=None):
        """A point of the control on the screen: its centre unless told."""
        left, top = dialog["client"][0] + control["rect"][0], dialog["client"][1] + control["rect"][1]
        return (left + (control["rect"][2] // 2 if x is None else x), top + (control["rect"][3] // 2 if y is None else y))

    def click(self, dialog, control, x=None, y=None, button=1):
        px, py = self.point(dialog, control, x, y)
        self.display.xdotool("mousemove", "--sync", str(px), str(py))
        self.display.xdotool("click", str(button))

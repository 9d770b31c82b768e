#!/usr/bin/env python3
"""The Windows bar under Wine looks like the Linux bar pixel for pixel, frame and buttons, at
96 dpi: both show the same settings on private displays, Wine given the system colours the
Linux bar draws with, and their pictures must match, at rest and with a button held down.

    compare_with_linux_e2e.py PATH_TO_TAVILUNE_EXE LINUX_BUILD_FOLDER

LINUX_BUILD_FOLDER holds the Linux bar (tavilune) and tests/e2e/bar_system_colours; without
them the test is skipped (status 77).
"""

import os
import subprocess
import sys
import tempfile

from wine_session import COLOURS, WindowsBar, WineDisplay, ico_bytes, windows_path
from xsession import FRAME, WAIT, Bar, Display, check, run_test, settings_text, wait_for

SKIPPED = 77
PRESSED_COLUMN = 6  # an empty button: its click only beeps
ICON_COLOURS = [(255, 0, 0), (0, 128, 0), (0, 0, 255), (255, 255, 0)]


def linux_colours(display, tool):
    """The Linux bar's system colours on this display, by registry name."""
    shown = display.run(tool)
    check(shown.returncode == 0, f"{tool} failed: {shown.stderr}")
    by_index = {}
    for line in shown.stdout.splitlines():
        index, red, green, blue = (int(word) for word in line.split())
        by_index[index] = (red, green, blue)
    return {name: by_index[index] for name, (index, _) in COLOURS.items()}


def picture(display, window):
    taken = subprocess.run(["import", "-window", window, "-depth", "8", "rgb:-"], env=display.env,
                           capture_output=True, timeout=WAIT)
    check(taken.returncode == 0, f"no picture of window {window}: {taken.stderr!r}")
    return taken.stdout


def settled_picture(display, window):
    """The window's picture once two in a row are the same: its drawing is done."""
    pictures = [None]

    def settled():
        pictures.append(picture(display, window))
        return pictures[-1] == pictures[-2]

    wait_for(settled, f"window {window} to settle")
    return pictures[-1]


def first_row(icons, command):
    """Icons from .ico files on the first five buttons, one of which has no command and so shows
    none; the other buttons empty. No names: a tooltip's text is the desktop's font."""
    return [("" if column == 3 or column >= 5 else command, "", icons[column % len(icons)] if column < 5 else "", "0",
             "", "") for column in range(10)]


def bar_pictures(display, bar):
    """The bar at rest, with the pointer away, and with a button held down."""
    display.pointer_to(1200, 1000)
    left, top, _, _ = bar.geometry()
    rest = settled_picture(display, bar.window)
    display.pointer_to(left + FRAME + 12 + 60 * PRESSED_COLUMN + 26, top + FRAME + 18 + 26)
    display.xdotool("mousedown", "1")
    held = settled_picture(display, bar.window)
    display.xdotool("mouseup", "1")
    display.pointer_to(1200, 1000)
    return rest, held


def differences(linux, windows, width):
    return [(i // 3 % width, i // 3 // width) for i in range(0, len(linux), 3) if linux[i:i + 3] != windows[i:i + 3]]


def main(program, linux_build):
    linux_program = os.path.join(linux_build, "tavilune")
    tool = os.path.join(linux_build, "tests", "e2e", "bar_system_colours")
    if not (os.path.exists(linux_program) and os.path.exists(tool)):
        print(f"skipped: no Linux bar and colour tool in {linux_build}")
        sys.exit(SKIPPED)
    with tempfile.TemporaryDirectory() as folder:
        icons = []
        for number, colour in enumerate(ICON_COLOURS):
            path = os.path.join(folder, f"icon {number}.ico")
            with open(path, "wb") as file:
                file.write(ico_bytes(colour))
            icons.append(path)

        with Display() as display:
            colours = linux_colours(display, tool)
            settings = settings_text(1500, 3000, slots=first_row(icons, "/bin/true"))
            with Bar(display, linux_program, settings) as bar:
                linux_rest, linux_held = bar_pictures(display, bar)
                linux_size = bar.geometry()[2:]

        settings = settings_text(1500, 3000, slots=first_row([windows_path(icon) for icon in icons], "Z:\\bin\\true"))
        with WineDisplay(colours=colours) as display, WindowsBar(display, program, settings) as bar:
            windows_rest, windows_held = bar_pictures(display, bar)
            windows_size = bar.geometry()[2:]

    check(windows_size == linux_size, f"the Windows bar is {windows_size}, the Linux bar {linux_size}")
    width = linux_size[0]
    for what, linux, windows in (("at rest", linux_rest, windows_rest), ("with a button held", linux_held, windows_held)):
        differing = differences(linux, windows, width)
        check(not differing, f"{what}: {len(differing)} pixels differ, the first at {differing[:10]}")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(f"usage: {sys.argv[0]} PATH_TO_TAVILUNE_EXE LINUX_BUILD_FOLDER")
    run_test("looks_like_the_linux_bar", main, *sys.argv[1:])

#!/usr/bin/env python3
"""Takes the README's pictures from the built bar under a private Xvfb: the bar with a fixed
row of buttons, a button's tooltip, "Application Property", "Select Icon Path" and the
bar-settings dialog, as PNGs in the folder given.

    screenshots.py PATH_TO_TAVILUNE DOCS_DIR
"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "e2e"))
from xsession import FRAME, WAIT, Bar, Display, settings_text, wait_for  # noqa: E402

ICONS = "/usr/share/icons/Adwaita/48x48"
# Name, command and icon of each button: programs and places of a fresh desktop, with icons
# from the Adwaita theme that scripts/run installs.
BUTTONS = [
    ("Terminal", "x-terminal-emulator", "legacy/utilities-terminal.png"),
    ("Text Editor", "editor", "legacy/accessories-text-editor.png"),
    ("Calculator", "gnome-calculator", "legacy/accessories-calculator.png"),
    ("Home Folder", "~", "places/user-home.png"),
    ("Web Browser", "x-www-browser", "legacy/web-browser.png"),
    ("Mail", "xdg-email", "legacy/mail-unread.png"),
    ("Pictures", "~/Pictures", "places/folder-pictures.png"),
    ("Music", "~/Music", "places/folder-music.png"),
    ("Settings", "gnome-control-center", "legacy/preferences-system.png"),
    ("Help", "yelp", "legacy/help-browser.png"),
]
PITCH = 53 + 6 + 1  # the default layout's button size + spacing + 1
BUTTON_CENTRE = (12 + 26, 18 + 26)  # button 0's centre inside the frame
CHANGE_ICON_BUTTON = (3 + 252, 3 + 39)  # "Change Icon..." inside "Application Property"
FIRST_FILE = (60, 118)  # the first name in the icon picker's file list, under its path field


class BarAmongIcons(Bar):
    """The bar started in the icon theme's folder, where the icon picker begins to browse."""

    def start(self):
        env = dict(self.display.env, XDG_RUNTIME_DIR=self.runtime, XDG_CACHE_HOME=self.runtime)
        return subprocess.Popen([self.program], cwd=os.path.join(ICONS, "legacy"), env=env,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def row():
    slots = []
    for name, command, icon in BUTTONS:
        path = os.path.join(ICONS, icon)
        if not os.path.exists(path):
            sys.exit(f"screenshots: {path} is missing; scripts/run installs the icon theme")
        slots.append((command, name, path, "0", "", ""))
    return slots


def grab(display, window, path, unlike=None):
    """Writes the window's picture once two pictures in a row are the same, and unlike the
    one given: drawing is done. Returns the picture."""
    pictures = [None]

    def settled():
        # -strip leaves out the time stamps, so that an unchanged window gives the same file.
        taken = subprocess.run(["import", "-window", window, "-strip", "png:-"], env=display.env,
                               capture_output=True, timeout=WAIT)
        picture = taken.stdout if taken.returncode == 0 and taken.stdout else None
        pictures.append(picture)
        return picture is not None and picture == pictures[-2] and picture != unlike

    wait_for(settled, f"a picture of window {window}")
    with open(path, "wb") as file:
        file.write(pictures[-1])
    print(f"wrote {path}")
    return pictures[-1]


def button_centre(bar, column):
    left, top, _, _ = bar.geometry()
    return left + FRAME + BUTTON_CENTRE[0] + PITCH * column, top + FRAME + BUTTON_CENTRE[1]


def bar_and_dialogs(display, program, docs):
    with BarAmongIcons(display, program, settings_text(300, 300, slots=row())) as bar:
        plain = grab(display, bar.window, os.path.join(docs, "bar.png"))
        display.pointer_to(*button_centre(bar, 2))
        display.pointer_to(*(coordinate + 1 for coordinate in button_centre(bar, 2)))
        grab(display, bar.window, os.path.join(docs, "tooltip.png"), unlike=plain)

        display.click(*button_centre(bar, 0), 3)
        properties = display.find_windows("--name", "Application Property")[0]
        grab(display, properties, os.path.join(docs, "properties-dialog.png"))
        left, top, _, _ = display.geometry(properties)
        display.click(left + CHANGE_ICON_BUTTON[0], top + CHANGE_ICON_BUTTON[1], 1)
        picker = display.find_windows("--name", "Select Icon Path")[0]
        left, top, _, _ = display.geometry(picker)
        display.click(left + FIRST_FILE[0], top + FIRST_FILE[1], 1)
        grab(display, picker, os.path.join(docs, "icon-picker.png"))


def bar_settings(display, program, docs):
    with Bar(display, program, settings_text(300, 300, slots=row())) as bar:
        bar.click_customize_hint()
        dialog = bar.find_dialog("the bar-settings dialog")
        grab(display, dialog, os.path.join(docs, "bar-settings-dialog.png"))


def main(program, docs):
    os.makedirs(docs, exist_ok=True)
    with Display() as display:
        bar_and_dialogs(display, program, docs)
        bar_settings(display, program, docs)


if __name__ == "__main__":
    main(*sys.argv[1:])

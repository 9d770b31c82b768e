#!/usr/bin/env python3
"""Takes the README's pictures of the Windows program under Wine on a private Xvfb: the bar
with a row of Wine's own programs, "Application Property", "Select Icon Path" and the
bar-settings dialog, as PNGs in the folder given. Wine runs in a prefix of its own, made
afresh and removed at the end, with the colours of a Windows 10 desktop.

    windows_screenshots.py PATH_TO_TAVILUNE_EXE PATH_TO_DIALOG_CONTROLS_EXE DOCS_DIR
"""

import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "e2e"))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "e2e", "windows"))
from wine_session import Dialogs, WindowsBar, WineDisplay  # noqa: E402
from xsession import FRAME, settings_text  # noqa: E402
from screenshots import grab  # noqa: E402

# The system colours of a Windows 10 desktop, by registry name.
WINDOWS_10_COLOURS = {
    "WindowFrame": (100, 100, 100),
    "ButtonFace": (240, 240, 240),
    "ButtonShadow": (160, 160, 160),
    "ButtonHilight": (255, 255, 255),
    "ButtonDkShadow": (105, 105, 105),
    "ButtonLight": (227, 227, 227),
    "InfoWindow": (255, 255, 225),
}
SYSTEM = r"C:\windows\system32"
# Name and command of each button: programs that come with Wine.
BUTTONS = [
    ("Notepad", SYSTEM + r"\notepad.exe"),
    ("Command Prompt", SYSTEM + r"\cmd.exe"),
    ("Explorer", r"C:\windows\explorer.exe"),
    ("Registry Editor", r"C:\windows\regedit.exe"),
    ("Task Manager", SYSTEM + r"\taskmgr.exe"),
    ("Control Panel", SYSTEM + r"\control.exe"),
    ("Minesweeper", SYSTEM + r"\winemine.exe"),
    ("Wine Configuration", SYSTEM + r"\winecfg.exe"),
    ("WordPad", r"C:\Program Files\Windows NT\Accessories\wordpad.exe"),
    ("Help", r"C:\windows\winhlp32.exe"),
]
PITCH = 53 + 6 + 1
BUTTON_CENTRE = (FRAME + 12 + 26, FRAME + 18 + 26)


class BarInWindowsFolder(WindowsBar):
    """The bar started in Wine's Windows folder, where the icon picker begins to browse."""

    def start(self):
        folder = os.path.join(self.display.env["WINEPREFIX"], "drive_c", "windows")
        return subprocess.Popen(["wine", self.program], cwd=folder, env=self.display.env,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def row():
    return [(command, name, "", "0", "", "") for name, command in BUTTONS]


def take(program, tool, docs):
    with WineDisplay(colours=WINDOWS_10_COLOURS) as display, \
            BarInWindowsFolder(display, program, settings_text(300, 300, slots=row())) as bar:
        dialogs = Dialogs(display, tool)
        grab(display, bar.window, os.path.join(docs, "windows-bar.png"))

        left, top, _, _ = bar.geometry()
        display.xdotool("mousemove", "--sync", str(left + BUTTON_CENTRE[0]), str(top + BUTTON_CENTRE[1]))
        display.xdotool("click", "3")
        properties = dialogs.wait("Application Property")
        window = display.find_windows("--name", "^Application Property$")[0]
        grab(display, window, os.path.join(docs, "windows-properties-dialog.png"))

        dialogs.click(properties, dialogs.control(properties, "Change Icon..."))
        picker = dialogs.wait("Select Icon Path")
        # The third file of Wine's own folder (Notepad), its icons in the strip and the first
        # selected.
        files = dialogs.control(picker, kind="ListBox")
        dialogs.click(picker, files, x=20, y=8)
        display.xdotool("key", "Down", "Down")
        strip = next(c for c in picker["controls"] if c["class"] not in ("Button", "Static", "ListBox", "ComboBox"))
        dialogs.click(picker, strip, x=20, y=20)
        window = display.find_windows("--name", "^Select Icon Path$")[0]
        grab(display, window, os.path.join(docs, "windows-icon-picker.png"))
        display.xdotool("key", "Escape")
        dialogs.wait_closed("Select Icon Path")
        # Clicked: on a display without a window manager the keyboard stays with the closed
        # picker's window.
        properties = dialogs.wait("Application Property")
        dialogs.click(properties, dialogs.control(properties, "Cancel"))
        dialogs.wait_closed("Application Property")

        bar.click_customize_hint()
        dialogs.wait("")
        window = bar.find_dialog("the bar-settings dialog")
        grab(display, window, os.path.join(docs, "windows-bar-settings-dialog.png"))


def main(program, tool, docs):
    os.makedirs(docs, exist_ok=True)
    prefix = tempfile.mkdtemp(prefix="tavilune-screenshots-wine-")
    env = dict(os.environ, WINEPREFIX=prefix, WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=")
    try:
        subprocess.run(["wineboot", "-i"], env=env, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        subprocess.run(["wineserver", "-w"], env=env, check=True)
        os.environ.update(env)
        take(program, tool, docs)
    finally:
        subprocess.run(["wineserver", "-k"], env=env)
        shutil.rmtree(prefix, ignore_errors=True)


if __name__ == "__main__":
    main(*sys.argv[1:])

#!/usr/bin/env python3
"""The Windows bar from the keyboard, under Wine on a private Xvfb, driven by xdotool.

    bar_keyboard_e2e.py PATH_TO_TAVILUNE_EXE PATH_TO_RECORD_LAUNCH_EXE PATH_TO_DIALOG_CONTROLS_EXE TEST_NAME

A second start summons the bar with the keyboard, as a shortcut key would: Wine's keyboard
focus, which decides which Windows window gets a key. Wine moves the X focus only to the
windows a window manager would manage, which the bar is not; the test gives the bar's X
window the X focus, as a window manager's focus-follows-pointer would, so that the keys
reach Wine at all.
"""

import os
import shutil
import subprocess
import sys
import tempfile

from wine_session import Dialogs, WindowsBar, WineDisplay, ico_bytes, screen_pixels, system_colour, windows_path
from xsession import FRAME, WAIT, check, read, run_test, saved_lines, settings_text, slot_record, wait_for

FACE = system_colour(15)
GREEN = (0, 255, 0)
PITCH, SIZE, LEFT_MARGIN, TOP_MARGIN = 60, 53, 12, 18  # the default layout
CAPTION = "Application Property"
NAME, COMMAND = 104, 106  # the dialog's fields by their ids


def button_corner(bar, column):
    left, top, _, _ = bar.geometry()
    return left + FRAME + LEFT_MARGIN + PITCH * column, top + FRAME + TOP_MARGIN


def marked(bar):
    """The buttons whose strip left of the icon shows anything but the face: the focus mark's
    left side runs there."""
    found = []
    for column in range(10):
        x, y = button_corner(bar, column)
        strip = screen_pixels(bar.display, x + 3, y + 12, 6, SIZE - 24)
        if any(pixel != FACE for row in strip for pixel in row):
            found.append(column)
    return found


def icon_colour(bar, column):
    x, y = button_corner(bar, column)
    return screen_pixels(bar.display, x + SIZE // 2 + 5, y + SIZE // 2 + 5, 1, 1)[0][0]


def summon(bar, column=0):
    """A second start; the mark shows on `column`, where the keys last left it."""
    second = bar.start()
    check(second.wait(WAIT) == 0, "the second start should end with 0")
    wait_for(lambda: marked(bar) == [column], f"the focus mark on button {column + 1} after the summons, "
                                              f"found {marked(bar)}")
    bar.display.focus(bar.window)


def keyboard_to(display, caption):
    window = display.find_windows("--name", f"^{caption}$")[0]
    if display.xdotool("getwindowfocus") != [window]:
        display.focus(window)


def field(dialog, control_id):
    return next(c for c in dialog["controls"] if c["id"] == control_id)


def test_a_second_start_hands_the_bar_the_keys(program, recorder, dialog_tool):
    """Summoned from Notepad, the bar shows the mark on button 1; the arrows move it, Return
    opens the marked button, a digit the numbered one, Shift+F10 edits the marked one, and
    Escape gives the keyboard back to Notepad."""
    with tempfile.TemporaryDirectory() as folder, WineDisplay() as display:
        shutil.copy(recorder, os.path.join(folder, "record launch.exe"))
        record = os.path.join(folder, "launched.txt")
        command = windows_path(os.path.join(folder, "record launch.exe"))
        slots = [slot_record("", "")] * 10
        slots[0] = (command, "first", "", "0", "", "button 1")
        slots[2] = (command, "third", "", "0", "", "button 3")

        def launched():
            return read(record).decode("utf-8").splitlines()[1::2] if os.path.exists(record) else []

        with WindowsBar(display, program, settings_text(1500, 3000, slots=slots)) as bar:
            check(marked(bar) == [], f"a mark before any key or summons, on {marked(bar)}")
            subprocess.Popen(["wine", "notepad.exe"], env=display.env, stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL)
            display.find_windows("--name", "Notepad$")
            keyboard_to(display, "Untitled - Notepad")

            summon(bar)
            display.xdotool("key", "--delay", "100", "Right", "Right")
            wait_for(lambda: marked(bar) == [2], f"Right, Right to mark button 3, found {marked(bar)}")
            display.xdotool("key", "Return")
            wait_for(lambda: launched() == ["button 3"], "Return to open the marked button 3")
            display.xdotool("key", "1")
            wait_for(lambda: launched() == ["button 3", "button 1"], "1 to open button 1")
            check(marked(bar) == [2], f"a digit moved the mark to {marked(bar)}")

            display.xdotool("key", "shift+F10")
            dialogs = Dialogs(display, dialog_tool)
            dialog = dialogs.wait(CAPTION)
            check(field(dialog, NAME)["text"] == "third", f"Shift+F10 edits {field(dialog, NAME)['text']!r}")
            display.xdotool("key", "Escape")
            dialogs.wait_closed(CAPTION)

            # The dialog gave the keyboard back to the bar; the bar gives it back to Notepad.
            summon(bar, 2)
            display.xdotool("key", "Escape")
            wait_for(lambda: dialogs.foreground()["class"] == "Notepad",
                     f"Escape to give Notepad the keyboard, not {dialogs.foreground()['class']!r}")
            wait_for(lambda: marked(bar) == [], f"the mark to go with the keyboard, on {marked(bar)}")
            check(launched() == ["button 3", "button 1"], f"the keys launched {launched()}")


def test_undo_and_redo_a_properties_edit(program, dialog_tool):
    """An empty button given an icon through the Menu key and the dialog; Ctrl+Z takes it back,
    Ctrl+Y and Ctrl+Shift+Z make it again, and Ctrl+Q saves what the last step left."""
    with tempfile.TemporaryDirectory() as folder, WineDisplay() as display:
        green = os.path.join(folder, "green.ico")
        with open(green, "wb") as file:
            file.write(ico_bytes(GREEN))
        with WindowsBar(display, program, settings_text(1500, 3000, slots=[slot_record("", "")] * 10)) as bar:
            summon(bar)
            display.xdotool("key", "Menu")
            dialogs = Dialogs(display, dialog_tool)
            wait_for(lambda: field(dialogs.wait(CAPTION), COMMAND)["focused"], "the empty button's Command: field")
            display.xdotool("type", "--delay", "20", "--", windows_path(green))
            display.xdotool("key", "Return")
            dialogs.wait_closed(CAPTION)
            wait_for(lambda: icon_colour(bar, 0) == GREEN, "button 1 to show the green icon")

            summon(bar)
            for keys, colour in [("ctrl+z", FACE), ("ctrl+y", GREEN), ("ctrl+z", FACE), ("ctrl+shift+z", GREEN),
                                 ("ctrl+z", FACE)]:
                display.xdotool("key", keys)
                wait_for(lambda: icon_colour(bar, 0) == colour, f"{keys} to show button 1 {colour}")
            display.xdotool("key", "ctrl+q")
            check(bar.ended() == 0, "Ctrl+Q should end the bar normally")
            check(saved_lines(bar.ini)[:6] == [b"", b"", b"", b"0", b"", b""],
                  f"button 1 saved as {saved_lines(bar.ini)[:6]}")


def main():
    if len(sys.argv) != 5:
        sys.exit(f"usage: {sys.argv[0]} PATH_TO_TAVILUNE_EXE PATH_TO_RECORD_LAUNCH_EXE PATH_TO_DIALOG_CONTROLS_EXE "
                 "TEST_NAME")
    program, recorder, dialog_tool, name = sys.argv[1:]
    test = globals().get("test_" + name)
    if test is None:
        sys.exit(f"no test {name}")
    given = {"program": program, "recorder": recorder, "dialog_tool": dialog_tool}
    run_test(name, test, *(given[parameter] for parameter in test.__code__.co_varnames[:test.__code__.co_argcount]))


if __name__ == "__main__":
    main()

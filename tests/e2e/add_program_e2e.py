#!/usr/bin/env python3
"""End to end under Xvfb: a program added in two clicks from "Application Property": a click
on "Applications...", a few letters of its name and Enter take it from the installed
applications; Enter again stores it. The button then shows the application's icon and the
recovery file holds its entry and name.

    add_program_e2e.py PATH_TO_TAVILUNE [--openbox]
"""

import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xsession import BUTTON_0, FRAME, Bar, Display, check, read, run_test, settings_text, slot_record, wait_for  # noqa: E402

APPLICATIONS_BUTTON = (319 + 40, 156 + 12)  # inside "Application Property"
FIND_FIELD = (50 + 100, 10 + 12)  # inside "Applications"
ICON_LEFT, ICON_TOP, ICON_SIZE = 23, 29, 32  # button 0's icon inside the frame, default layout
ICON_SVG = ('<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32">'
            '<rect width="32" height="16" fill="#ff0000"/><rect y="16" width="32" height="16" fill="#0000ff"/></svg>')


def installed_applications(data):
    """A desktop of its own: two applications, one with an icon of the hicolor theme."""
    applications = os.path.join(data, "share", "applications")
    icons = os.path.join(data, "share", "icons", "hicolor", "scalable", "apps")
    os.makedirs(applications)
    os.makedirs(icons)
    with open(os.path.join(data, "share", "icons", "hicolor", "index.theme"), "w") as file:
        file.write("[Icon Theme]\nName=Hicolor\nDirectories=scalable/apps\n\n"
                   "[scalable/apps]\nSize=32\nMinSize=8\nMaxSize=512\nType=Scalable\n")
    with open(os.path.join(icons, "e2e-clock.svg"), "w") as file:
        file.write(ICON_SVG)
    entry = os.path.join(applications, "org.example.Clock.desktop")
    with open(entry, "w") as file:
        file.write("[Desktop Entry]\nType=Application\nName=Wall Clock\nExec=true\nIcon=e2e-clock\n")
    with open(os.path.join(applications, "org.example.Calendar.desktop"), "w") as file:
        file.write("[Desktop Entry]\nType=Application\nName=Calendar\nExec=true\n")
    return entry


def slot_zero(recovery):
    """Command and name of the first button as the recovery file has them."""
    if not os.path.exists(recovery):
        return None
    lines = read(recovery).split(b"\r\n")
    return (lines[0].decode(), lines[1].decode()) if len(lines) > 2 else None


def main(program, openbox):
    with tempfile.TemporaryDirectory() as data, Display(openbox=openbox) as display:
        entry = installed_applications(data)
        display.env.update(XDG_DATA_DIRS=os.path.join(data, "share"), XDG_DATA_HOME=os.path.join(data, "home"))
        display.env.pop("XDG_CURRENT_DESKTOP", None)
        empty_row = [slot_record("", "") for _ in range(10)]
        with Bar(display, program, settings_text(1500, 3000, slots=empty_row)) as bar:
            left, top, _, _ = bar.geometry()
            display.click(left + BUTTON_0[0], top + BUTTON_0[1], 3)
            dialog = display.find_windows("--name", "Application Property")[0]
            dialog_left, dialog_top, _, _ = display.geometry(dialog)
            display.click(dialog_left + APPLICATIONS_BUTTON[0], dialog_top + APPLICATIONS_BUTTON[1], 1)

            chooser = display.find_windows("--name", "^Applications$")[0]
            chooser_left, chooser_top, _, _ = display.geometry(chooser)
            if not openbox:  # no window manager gives the new window the keyboard
                display.click(chooser_left + FIND_FIELD[0], chooser_top + FIND_FIELD[1], 1)
            display.xdotool("type", "--delay", "30", "clo")
            display.xdotool("key", "Return")
            wait_for(lambda: not display.visible_windows("^Applications$"), "the chooser to close")
            if not openbox:  # nor gives it back to the dialog the chooser opened beside
                display.focus(dialog)
            display.xdotool("key", "Return")
            wait_for(lambda: not display.visible_windows("Application Property"), "the dialog to close")

            recovery = os.path.join(bar.directory, "Tavilune.recover")
            wait_for(lambda: slot_zero(recovery) is not None, "the new button to be recorded")
            check(slot_zero(recovery) == (entry, "Wall Clock"), f"the first button holds {slot_zero(recovery)}")
            icon = (left + FRAME + ICON_LEFT, top + FRAME + ICON_TOP, ICON_SIZE, ICON_SIZE)
            # Its red and blue halves, nothing of the button or of a fallback icon.
            wait_for(lambda: display.colour_count(*icon) == 2, "the application's icon on the button")


if __name__ == "__main__":
    run_test("add_a_program_from_applications", main, sys.argv[1], sys.argv[2:] == ["--openbox"])

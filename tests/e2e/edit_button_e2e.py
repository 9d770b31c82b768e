#!/usr/bin/env python3
"""End to end under Xvfb: a button edited through "Application Property" shows an icon,
runs its command on a click and is in the settings file after an exit with saving.

    edit_button_e2e.py PATH_TO_TAVILUNE [--openbox]
"""

import os
import stat
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xsession import BUTTON_0, FRAME, NAME_FIELD, Bar, Display, check, run_test, saved_lines, wait_for  # noqa: E402

PAUSE = 0.2  # between input steps
# The default layout: button 0's icon is 32 x 32 at (vertical border + inset, horizontal
# border + inset) = (12 + 11, 18 + 11) inside the frame.
ICON_LEFT, ICON_TOP, ICON_SIZE = 23, 29, 32
COMMAND_FIELD = (105 + 20, 118 + 12)  # inside the dialog


def main(program, openbox):
    with Display(pause=PAUSE, openbox=openbox) as display, Bar(display, program) as bar:
        marker = os.path.join(bar.directory, "it ran")
        script = os.path.join(bar.directory, "record.sh")
        with open(script, "w") as file:
            file.write(f"#!/bin/sh\necho ran > '{marker}'\n")
        os.chmod(script, os.stat(script).st_mode | stat.S_IXUSR | stat.S_IXGRP | stat.S_IXOTH)
        left, top, _, _ = bar.geometry()

        def icon_colours():
            return display.colour_count(left + FRAME + ICON_LEFT, top + FRAME + ICON_TOP, ICON_SIZE, ICON_SIZE)

        check(icon_colours() == 1, "an empty button shows no icon")
        button = (left + BUTTON_0[0], top + BUTTON_0[1])
        display.click(*button, 3)
        dialog = display.find_windows("--name", "Application Property")[0]
        display.focus(dialog)
        dialog_left, dialog_top, _, _ = display.geometry(dialog)

        display.click(dialog_left + NAME_FIELD[0], dialog_top + NAME_FIELD[1], 1)
        display.xdotool("type", "--delay", "20", "Recorder")
        display.click(dialog_left + COMMAND_FIELD[0], dialog_top + COMMAND_FIELD[1], 1)
        display.xdotool("type", "--delay", "20", script)
        display.xdotool("key", "Return")
        wait_for(lambda: not display.visible_windows("Application Property"), "the dialog to close")
        wait_for(lambda: icon_colours() > 1, "the button's new icon")

        display.click(*button, 1)
        wait_for(lambda: os.path.exists(marker), "the command to run")

        # "Click here to exit." shows over the hot zone at the bottom-left; a left click saves.
        bar.click_exit_hint(1)
        check(bar.ended() == 0, "the bar should end normally")
        lines = saved_lines(bar.ini)
        check(lines[0] == script.encode(), f"slot 0's command is {lines[0]!r}")
        check(lines[1] == b"Recorder", f"slot 0's name is {lines[1]!r}")


if __name__ == "__main__":
    run_test("edit_button", main, sys.argv[1], sys.argv[2:] == ["--openbox"])

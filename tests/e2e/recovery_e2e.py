#!/usr/bin/env python3
"""End to end: an edit survives kill -9. A button edited through its dialog goes to the
recovery file at once; after kill -9 the next start shows the edit; leaving that session
with the exit hint's right click then leaves both settings files as they were before the
first session and removes the recovery file.

    recovery_e2e.py PATH_TO_TAVILUNE

The tooltip's text is read off the screen with tesseract.
"""

import os
import signal
import sys

from bar_settings_e2e import click_in_dialog
from xsession import BUTTON_0, FRAME, NAME_FIELD, Bar, Display, check, run_test, settings_text, wait_for

EDITED_NAME = "Recovered Name"
TOP_MARGIN_HEIGHT = 18  # the default layout's top margin, which holds the tooltips


def tooltip_text(display, bar):
    """The text in the bar's top margin, read off the screen: the tooltip's red text turned
    black on white and enlarged, which tesseract reads reliably."""
    shot, image = (os.path.join(display.scratch, name) for name in ("bar.png", "tooltip.png"))
    _, _, width, _ = bar.geometry()
    taken = display.run("import", "-window", bar.window, "png:" + shot)
    check(taken.returncode == 0, f"no picture of the bar: {taken.stderr}")
    display.run("convert", shot, "-crop", f"{width}x{TOP_MARGIN_HEIGHT}+0+{FRAME}", "-colorspace", "Gray",
                "-threshold", "60%", "-resize", "400%", "png:" + image)
    return " ".join(display.run("tesseract", image, "-", "--psm", "7").stdout.split())


def main(program):
    with Display() as display, Bar(display, program, settings_text(1500, 3000)) as bar:
        before = bar.files()
        recovery = os.path.join(bar.directory, "Tavilune.recover")
        left, top, _, _ = bar.geometry()
        display.click(left + BUTTON_0[0], top + BUTTON_0[1], 3)
        dialog = bar.find_dialog("the properties dialog")
        display.focus(dialog)
        click_in_dialog(display, dialog, *NAME_FIELD)
        display.xdotool("key", "ctrl+a")
        display.xdotool("type", "--delay", "20", EDITED_NAME)
        display.xdotool("key", "Return")
        wait_for(lambda: os.path.exists(recovery), "the recovery file after the dialog's OK")

        bar.process.send_signal(signal.SIGKILL)
        bar.process.wait()
        check(bar.files() == before, "kill -9 must leave the settings file and its backup as they were")

        bar.window = bar.start_with_a_window()
        left, top, _, _ = bar.geometry()
        display.pointer_to(left + BUTTON_0[0] - 5, top + BUTTON_0[1])
        display.pointer_to(left + BUTTON_0[0], top + BUTTON_0[1])

        def tooltip_reads_the_edit():
            return EDITED_NAME in tooltip_text(display, bar)

        wait_for(tooltip_reads_the_edit, f"the tooltip to read {EDITED_NAME!r} after the restart")
        check(os.path.exists(recovery), "the recovery file stays until the recovered session ends")

        bar.click_exit_hint(3)
        display.focus(bar.find_dialog("the question whether to exit without saving"))
        display.xdotool("key", "Return")
        check(bar.ended() == 0, "the bar should end normally")
        check(bar.files() == before, "leaving without saving keeps both settings files as they were")
        check(not os.path.exists(recovery), "every normal ending removes the recovery file")


if __name__ == "__main__":
    run_test("recovery_after_kill", main, sys.argv[1])

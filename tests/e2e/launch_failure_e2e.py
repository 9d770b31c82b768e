#!/usr/bin/env python3
"""End to end: a button whose command cannot start shows a message saying so, and once the
message is answered the bar goes on as before, without having saved anything.

    launch_failure_e2e.py PATH_TO_TAVILUNE [--openbox]

The message's text is read off the screen with tesseract.
"""

import os
import sys

from xsession import BUTTON_0, FRAME, Bar, Display, check, run_test, saved_lines, settings_text, slot_record, wait_for

COMMAND = "/nonexistent/program"
ROW = [slot_record(COMMAND if slot == 0 else "", f"name {slot}") for slot in range(10)]
# From the bar's top-left corner, in the default layout: a point of the top margin clear
# of the handle, the buttons and the hints' zones, and a strip inside the first button's
# tooltip, which the top margin holds.
MARGIN = (FRAME + 300, FRAME + 8)
TOOLTIP_STRIP = (FRAME + 20, FRAME + 3, 30, 11)


def message_lines(display, window):
    """The lines of text a window shows, read off the screen, blanks collapsed."""
    image = os.path.join(display.scratch, "message.png")
    # Tripled, the small dialog font reads reliably.
    shot = display.run("import", "-window", window, "-resize", "300%", "png:" + image)
    check(shot.returncode == 0, f"no picture of the message: {shot.stderr}")
    text = display.run("tesseract", image, "-").stdout
    return [" ".join(line.split()) for line in text.splitlines() if line.strip()]


def main(program, openbox):
    with Display(openbox=openbox) as display, Bar(display, program, settings_text(1500, 3000, slots=ROW)) as bar:
        before = bar.files()
        left, top, _, _ = bar.geometry()
        display.click(left + BUTTON_0[0], top + BUTTON_0[1], 1)
        message = bar.find_dialog("the message that the command cannot start")
        lines = message_lines(display, message)
        check(any(COMMAND in line and line.endswith("cannot be started.") for line in lines),
              f"the message reads {lines}")
        display.focus(message)
        display.xdotool("key", "Return")
        wait_for(lambda: message not in display.visible_windows(), "the message to close")

        def tooltip_shows():
            check(bar.process.poll() is None, f"the bar ended, with {bar.process.returncode}, after the message's OK")
            strip = (left + TOOLTIP_STRIP[0], top + TOOLTIP_STRIP[1]) + TOOLTIP_STRIP[2:]
            return display.colour_count(*strip) > 1

        # The bar still answers the pointer: off the button its tooltip hides, back on it shows.
        display.pointer_to(left + MARGIN[0], top + MARGIN[1])
        wait_for(lambda: not tooltip_shows(), "the tooltip to hide")
        display.pointer_to(left + BUTTON_0[0], top + BUTTON_0[1])
        wait_for(tooltip_shows, "the tooltip to show again")
        check(bar.window in display.visible_windows(), "the bar's window should still show")
        check(bar.files() == before, "answering the message must leave the settings file and its backup alone")

        bar.click_exit_hint(1)
        check(bar.ended() == 0, "the bar should end normally")
        lines = saved_lines(bar.ini)
        check(len(lines) == 67 and lines[0] == COMMAND.encode(), f"the saved file has {len(lines)} lines, "
              f"the first {lines[0]!r}")


if __name__ == "__main__":
    run_test("launch_failure", main, sys.argv[1], sys.argv[2:] == ["--openbox"])

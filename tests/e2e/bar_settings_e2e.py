#!/usr/bin/env python3
"""End to end under Xvfb: the customize hint opens the bar-settings dialog, a larger
button size chosen there resizes the bar at once, "OK" keeps it, and an exit with saving
writes it.

    bar_settings_e2e.py PATH_TO_TAVILUNE [--openbox]
"""

import sys

from xsession import DEFAULT_LAYOUT, TWIPS_PER_PIXEL, Bar, Display, check, poll, read, run_test, saved_lines, \
    settings_text, wait_for

DIALOG_SIZE = (407, 103)
DIALOG_FRAME = 3  # the frame the frameless dialog draws itself


def dialog_control(left, top, width, height):
    """A control's rectangle in the dialog, in pixels, from its place in twips."""
    return (DIALOG_FRAME + left // TWIPS_PER_PIXEL, DIALOG_FRAME + top // TWIPS_PER_PIXEL,
            width // TWIPS_PER_PIXEL, height // TWIPS_PER_PIXEL)


BUTTON_SIZE_SCROLL_BAR = dialog_control(3090, 150, 1005, 240)  # size_scroll
OK_BUTTON = dialog_control(5025, 180, 870, 375)  # ok_button


def bar_outer_size(size, spacing, vertical, horizontal):
    """The bar window's width and height in pixels, its frame included."""
    return ((150 * size + 135 * spacing + 30 * vertical + 240) // TWIPS_PER_PIXEL,
            (15 * size + 30 * horizontal + 105) // TWIPS_PER_PIXEL)


def click_in_dialog(display, dialog, x, y):
    left, top, _, _ = display.geometry(dialog)
    display.click(left + x, top + y, 1)


def main(program, openbox):
    original = settings_text(1500, 3000)
    with Display(openbox=openbox) as display, Bar(display, program, original) as bar:
        left, top, width, height = bar.geometry()
        check((width, height) == bar_outer_size(*DEFAULT_LAYOUT), f"the bar starts at {width} x {height}")

        bar.click_customize_hint()
        dialog = bar.find_dialog("the bar-settings dialog")
        check(display.geometry(dialog)[2:] == DIALOG_SIZE, f"the dialog is {display.geometry(dialog)[2:]}")
        display.focus(dialog)

        x, y, width, height = BUTTON_SIZE_SCROLL_BAR
        for _ in range(2):  # each click on the right arrow adds 2: 53, 55, 57
            click_in_dialog(display, dialog, x + width - 5, y + height // 2)
        new_layout = (57,) + DEFAULT_LAYOUT[1:]
        expected = (left, top) + bar_outer_size(*new_layout)
        check(poll(lambda: bar.geometry() == expected),
              f"while the dialog is open the bar is at {bar.geometry()}, not {expected}: in place with its new size")

        x, y, width, height = OK_BUTTON
        click_in_dialog(display, dialog, x + width // 2, y + height // 2)
        wait_for(lambda: dialog not in display.visible_windows(), "the dialog to close")
        check(bar.geometry() == expected, f"after OK the bar is at {bar.geometry()}, not {expected}")

        bar.click_exit_hint(1)
        check(bar.ended() == 0, "the bar should end normally")
        lines = saved_lines(bar.ini)
        check(len(lines) == 67, f"the saved file has {len(lines)} lines, not 67")
        check(lines[62] == b"-2147483633", f"saved colour {lines[62]!r}, expected the button face as decimal")
        saved_layout = tuple(int(value) for value in lines[63:67])
        check(saved_layout == new_layout, f"saved layout {saved_layout}, expected {new_layout}")
        check(read(bar.bak) == original, "the previous settings file should become the backup")


if __name__ == "__main__":
    run_test("bar_settings", main, sys.argv[1], sys.argv[2:] == ["--openbox"])

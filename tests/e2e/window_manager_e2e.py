#!/usr/bin/env python3
"""End-to-end tests of what a window manager does to the bar, under Openbox: closing it
and moving it, and what the bar then keeps in its settings file.

    window_manager_e2e.py PATH_TO_TAVILUNE TEST_NAME
"""

import time

from xsession import FRAME, WAIT, Bar, Display, check, check_saved_position, poll, read, run_named_test, settings_text, \
    wait_for


def close_with_alt_f4(display, bar):
    display.focus(bar.window)
    display.xdotool("key", "alt+F4")


def close_from_a_task_list(display, bar):
    # wmctrl asks Openbox to close the window, and Openbox sends WM_DELETE_WINDOW to a
    # client that takes it; one that does not would be killed instead.
    protocols = display.run("xprop", "-id", bar.window, "WM_PROTOCOLS").stdout
    check("WM_DELETE_WINDOW" in protocols, f"the bar does not take WM_DELETE_WINDOW: {protocols!r}")
    display.run("wmctrl", "-i", "-c", hex(int(bar.window)))


def test_close_request_saves_and_ends(program):
    """Closing the bar through the window manager ends it as the exit hint's left click does."""
    # One line too many: any save writes exactly 67, so the rewrite shows.
    original, backup = settings_text(1500, 3000, extra_lines=["surplus"]), settings_text(0, 0)
    for what, close in (("Alt+F4", close_with_alt_f4), ("a close request from a task list", close_from_a_task_list)):
        with Display(openbox=True) as display, Bar(display, program, original, backup) as bar:
            close(display, bar)
            check(poll(lambda: bar.process.poll() is not None), f"{what}: the bar did not end within {WAIT} s")
            check(bar.process.returncode == 0, f"{what}: the bar ended with {bar.process.returncode}")
            check_saved_position(bar, 100, 200)
            check(read(bar.bak) == original, f"{what}: the previous settings file should become the backup")


def test_alt_drag_then_exit_hint_left_click_saves(program):
    """A bar moved by the window manager is saved where it is on the screen: the top-left
    corner of its own window, in root coordinates."""
    with Display(openbox=True) as display, Bar(display, program, settings_text(1500, 3000)) as bar:
        left, top, _, _ = bar.geometry()
        # The top margin, clear of the handle, the buttons and the hints' zones.
        x, y = left + 300, top + FRAME + 8
        display.pointer_to(x, y)
        display.xdotool("keydown", "alt")
        display.xdotool("mousedown", "1")
        time.sleep(display.pause)
        for step in (1, 2, 3, 4):
            display.pointer_to(x + 50 * step, y + 75 * step)
        display.xdotool("mouseup", "1")
        display.xdotool("keyup", "alt")
        wait_for(lambda: bar.geometry()[:2] == (left + 200, top + 300), "the bar to follow the Alt+drag")

        bar.click_exit_hint(1)
        check(bar.ended() == 0, "the bar should end normally")
        check_saved_position(bar, left + 200, top + 300)


if __name__ == "__main__":
    run_named_test(globals())

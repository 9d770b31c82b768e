#!/usr/bin/env python3
"""End-to-end tests of the real bar under Xvfb, driven by xdotool.

    bar_e2e.py PATH_TO_TAVILUNE TEST_NAME [--openbox]

Each test starts its own Xvfb, under Openbox with --openbox, and copies the program into
a fresh program directory (xsession.py), and exits non-zero with a message at the first
failed check.
"""

import os
import signal
import subprocess
import sys

from xsession import BUTTON_0, DEFAULT_LAYOUT, FRAME, TWIPS_PER_PIXEL, WAIT, Bar, Display, check, \
    check_saved_position, poll, read, run_test, settings_text, slot_record, wait_for


def test_window_placement(program, openbox):
    """The bar appears at the file's position with the outer size of its layout."""
    cases = [
        ("file position, default layout", settings_text(1500, 3000), (100, 200, 624, 96)),
        ("smallest layout", settings_text(0, 0, layout=(35, 0, 0, 0)), (0, 0, 366, 42)),
        ("widest spacing", settings_text(-150, 15, layout=(61, 30, 120, 200)), (-10, 1, 1136, 468)),
        ("no settings file", None, (9, 160, 624, 96)),
        ("garbage settings file", b"garbage\x00\xff\r\nmore", (9, 160, 624, 96)),
        ("colour that is no colour: the rest of the file stands", settings_text(1500, 3000, colour="grey"),
         (100, 200, 624, 96)),
    ]
    with Display(openbox=openbox) as display:
        for what, settings, expected in cases:
            with Bar(display, program, settings) as bar:
                check(bar.geometry() == expected, f"{what}: window at {bar.geometry()}, expected {expected}")
                states = display.run("xprop", "-id", bar.window, "_NET_WM_STATE").stdout
                for state in ("_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"):
                    check(state in states, f"{what}: {state} missing from {states!r}")


def test_unreachable_position_shows_at_the_default_place(program, openbox):
    """A saved position that leaves no part of the bar on the 1280 x 1024 screen gives way
    to the default one; a bar partly on the screen stays where the file puts it."""
    default = (9, 160, 624, 96)
    cases = [
        ("far right and below", settings_text(300000, 300000), default),
        ("far left and above", settings_text(-300000, -300000), default),
        ("just past the right edge", settings_text(1280 * TWIPS_PER_PIXEL, 3000), default),
        ("partly left of the screen", settings_text(-1500, 3000), (-100, 200, 624, 96)),
        ("partly above the screen", settings_text(3000, -750), (200, -50, 624, 96)),
    ]
    with Display(openbox=openbox) as display:
        for what, settings, expected in cases:
            with Bar(display, program, settings) as bar:
                check(bar.geometry() == expected, f"{what}: window at {bar.geometry()}, expected {expected}")


def test_drag_then_exit_hint_left_click_saves(program, openbox):
    original = settings_text(1500, 3000)
    with Display(openbox=openbox) as display, Bar(display, program, original) as bar:
        bar.drag_to(297, 397)
        bar.click_exit_hint(1)
        check(bar.ended() == 0, "the bar should end normally")
        check_saved_position(bar, 297, 397)
        check(read(bar.bak) == original, "the previous settings file should become the backup")


def test_exit_hint_right_click_ok_keeps_both_files(program, openbox):
    original, backup = settings_text(1500, 3000), settings_text(0, 0)
    with Display(openbox=openbox) as display, Bar(display, program, original, backup) as bar:
        before = bar.files()
        bar.drag_to(397, 297)
        bar.click_exit_hint(3)
        question = bar.find_dialog("the question whether to exit without saving")
        title = display.run("xdotool", "getwindowname", question).stdout.strip()
        check(title == "Tavilune v2.0", f"the question's title is {title!r}")
        display.focus(question)
        display.xdotool("key", "Return")
        check(bar.ended() == 0, "the bar should end after OK")
        check(bar.files() == before, "the settings file and its backup must stay as they were")


def test_second_start_raises_the_first_and_touches_no_file(program, openbox):
    original, backup = settings_text(1500, 3000), settings_text(0, 0)
    with Display(openbox=openbox) as display, Bar(display, program, original, backup) as bar:
        before = bar.files()
        listing = sorted(os.listdir(bar.directory))
        cover = subprocess.Popen(["xmessage", "-geometry", "700x150+50+150", "covering the bar"], env=display.env,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        second = None
        try:
            covering = display.find_windows("--class", "^Xmessage$")[0]
            wait_for(lambda: display.is_stacked_above(covering, bar.window), "the cover to be on top")

            second = bar.start()
            check(second.wait(WAIT) == 0, "the second start should end with 0")
            shown = display.xdotool("search", "--onlyvisible", "--classname", "^tavilune$")
            check(shown == [bar.window], f"expected only the first bar, found {shown}")
            # Raising and focusing may go through the window manager, after the second start ended.
            wait_for(lambda: display.is_stacked_above(bar.window, covering), "the bar to be raised")
            wait_for(lambda: display.xdotool("getwindowfocus") == [bar.window], "the bar to be activated")
            check(bar.files() == before, "the second start touched the settings file or its backup")
            check(sorted(os.listdir(bar.directory)) == listing, "the second start wrote into the program directory")
            check(bar.process.poll() is None, "the first bar should still run")
        finally:
            for process in (cover, second):
                if process and process.poll() is None:
                    process.kill()
                    process.wait()


def test_simultaneous_starts_show_one_bar(program, openbox):
    with Display(openbox=openbox) as display:
        bar = Bar(display, program)
        starts = [bar.start() for _ in range(3)]
        try:
            poll(lambda: sum(p.poll() is not None for p in starts) >= 2)
            ended = [p for p in starts if p.poll() is not None]
            check(len(ended) == 2 and all(p.returncode == 0 for p in ended),
                  f"expected two starts to end with 0, got {[p.returncode for p in starts]}")
            first = next(p for p in starts if p.poll() is None)
            # The other two starts have ended: only the running one can show a bar now.
            display.find_windows("--classname", "^tavilune$")
            found = display.xdotool("search", "--onlyvisible", "--classname", "^tavilune$")
            owner = display.xdotool("getwindowpid", found[0]) if len(found) == 1 else []
            check(owner == [str(first.pid)], f"expected the running start's one bar, found {found}")
            check(bar.files() == {bar.ini: None, bar.bak: None}, "no start may write a settings file yet")
        except BaseException as failure:
            display.report_failure(failure)  # while the bars still show
            raise
        finally:
            for process in starts:
                if process.poll() is None:
                    process.kill()
                    process.wait()
            bar.clean_up()


def screen_colour(display, x, y):
    """The colour of one pixel of the screen, as ImageMagick writes it: "#RRGGBB"."""
    shown = display.run("import", "-window", "root", "-crop", f"1x1+{x}+{y}", "-depth", "8", "txt:-")
    check(shown.returncode == 0, f"no picture of the screen: {shown.stderr}")
    return shown.stdout.split()[-2] if "#" in shown.stdout else shown.stdout


def test_a_press_whose_release_the_bar_never_gets_ends_cleanly(program, openbox):
    """A button is pressed and the bar is hidden while the mouse button is held, as a window
    manager hides it on a switch of desktops, so the release goes elsewhere. Shown again, the
    bar draws the hovered button raised, and the next click launches it."""
    with Display(openbox=openbox) as display:
        launched = os.path.join(display.scratch, "launched")
        script = os.path.join(display.scratch, "launch.sh")
        with open(script, "w") as file:
            file.write(f"#!/bin/sh\necho >> '{launched}'\n")
        os.chmod(script, 0o755)
        slots = [slot_record(script if slot == 0 else "", f"name {slot}") for slot in range(10)]
        with Bar(display, program, settings_text(1500, 3000, slots=slots)) as bar:
            left, top, _, _ = bar.geometry()
            x, y = left + BUTTON_0[0], top + BUTTON_0[1]
            top_ring = (x, top + FRAME + DEFAULT_LAYOUT[3])
            raised = screen_colour(display, *top_ring)
            display.pointer_to(x, y)
            display.xdotool("mousedown", "1")
            wait_for(lambda: screen_colour(display, *top_ring) != raised, "the pressed button to be drawn sunken")
            display.xdotool("windowunmap", "--sync", bar.window)
            display.pointer_to(x, y + 200)
            display.xdotool("mouseup", "1")
            display.xdotool("windowmap", "--sync", bar.window)

            display.pointer_to(left + FRAME + 5, y)
            display.pointer_to(x, y)
            wait_for(lambda: screen_colour(display, *top_ring) == raised, "the hovered button to be drawn raised")
            display.click(x, y, 1)
            wait_for(lambda: os.path.exists(launched), "the next click to launch the button")


def check_signal_saves(program, openbox, signal_number):
    # One line too many: any save writes exactly 67, so the rewrite shows.
    original = settings_text(1500, 3000, extra_lines=["surplus"])
    with Display(openbox=openbox) as display, Bar(display, program, original) as bar:
        bar.drag_to(197, 497)
        bar.process.send_signal(signal_number)
        check(bar.ended() == 0, "the bar should end normally on the signal")
        check_saved_position(bar, 197, 497)
        check(read(bar.bak) == original, "the previous settings file should become the backup")


def test_sigterm_with_a_dialog_open_saves_and_ends(program, openbox):
    """A logout may come while a modal dialog is open; the bar still saves and ends."""
    def open_properties(bar):
        left, top, _, _ = bar.geometry()
        bar.display.click(left + BUTTON_0[0], top + BUTTON_0[1], 3)

    original = settings_text(1500, 3000, extra_lines=["surplus"])
    for what, open_dialog in (("properties", open_properties), ("bar settings", Bar.click_customize_hint)):
        with Display(openbox=openbox) as display, Bar(display, program, original) as bar:
            open_dialog(bar)
            bar.find_dialog(f"the {what} dialog")
            bar.process.send_signal(signal.SIGTERM)
            check(bar.ended() == 0, f"{what}: the bar should end normally on the signal")
            check_saved_position(bar, 100, 200)
            check(read(bar.bak) == original, f"{what}: the previous settings file should become the backup")


def test_sigterm_saves(program, openbox):
    check_signal_saves(program, openbox, signal.SIGTERM)


def test_sighup_saves(program, openbox):
    check_signal_saves(program, openbox, signal.SIGHUP)


def main():
    program, name, options = sys.argv[1], sys.argv[2], sys.argv[3:]
    test = globals().get("test_" + name)
    if test is None or not set(options) <= {"--openbox"}:
        sys.exit(f"usage: {sys.argv[0]} PATH_TO_TAVILUNE TEST_NAME [--openbox]")
    run_test(name, test, program, "--openbox" in options)


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""End-to-end tests of the bar as a screen reader meets it on Windows, through MSAA, under
Wine: read_accessible.exe reads the bar's accessible object from its own process.

    screen_reader_e2e.py PATH_TO_TAVILUNE_EXE PATH_TO_RECORD_LAUNCH_EXE PATH_TO_READ_BAR_ACCESSIBLE_EXE TEST_NAME
"""

import os
import shutil
import subprocess
import sys
import tempfile

from wine_session import AccessibleReader, WindowsBar, WineDisplay, windows_path
from xsession import EXIT_HINT, FRAME, WAIT, check, read, run_test, settings_text, slot_record, wait_for

ROLE_TOOLBAR, ROLE_GRIP, ROLE_PUSHBUTTON = 0x16, 0x04, 0x2B
FOCUSED, FOCUSABLE, INVISIBLE = 0x4, 0x100000, 0x8000
S_OK, MEMBER_NOT_FOUND, INVALID_ARGUMENT = "0x00000000", "0x80020003", "0x80070057"
PITCH, SIDE, LEFT_MARGIN, TOP_MARGIN = 60, 54, 12, 18  # the default layout; a button's side includes its edge
EXIT_CHILD, CUSTOMIZE_CHILD, HANDLE_CHILD = 12, 13, 11
SHOW, HIDE, FOCUS, STATE_CHANGE, NAME_CHANGE, DESCRIPTION_CHANGE = 0x8002, 0x8003, 0x8005, 0x800A, 0x800C, 0x800D


def row_slots(recorder_command=""):
    """Slot 0 launches the recorder, slot 1 names a command alone, slot 2 is empty, the rest have names."""
    slots = [slot_record("", f"name {slot}") for slot in range(10)]
    slots[0] = slot_record(recorder_command, "record")
    slots[1] = slot_record("Z:\\tools\\some tool.exe", "")
    slots[2] = slot_record("", "")
    return slots


def test_reads_the_rows_buttons_the_handle_and_the_hints(program, reader_tool):
    """The bar is a tool bar named after its row with thirteen simple children: ten push
    buttons named after their slots, the grip and the two hints, which are invisible until the
    label shows one. Places are on the screen in the screen's device pixels."""
    for dpi, frame in ((96, FRAME), (144, 5)):
        scale = dpi / 96
        with WineDisplay(dpi=dpi) as display, WindowsBar(display, program, settings_text(1500, 3000, slots=row_slots())) \
                as bar:
            reader = AccessibleReader(display, reader_tool)
            seen = reader.read()
            left, top, width, height = bar.geometry()
            client_left, client_top = left + frame, top + frame
            check(seen["object"]["role"] == ROLE_TOOLBAR and seen["object"]["name"] == "Tavilune, row 1",
                  f"at {dpi} dpi the bar reads {seen['object']}")
            check(seen["object"]["location"] == [client_left, client_top, width - 2 * frame, height - 2 * frame],
                  f"at {dpi} dpi the bar's client area is at {seen['object']['location']}")
            check(seen["child_count"] == 13 and len(seen["children"]) == 13 and seen["first_child_is_simple"],
                  f"at {dpi} dpi: {seen['child_count']} children, simple: {seen['first_child_is_simple']}")
            names = ["record", "some tool.exe", "Empty button 3"] + [f"name {slot}" for slot in range(3, 10)]
            for column, (child, name) in enumerate(zip(seen["children"], names)):
                check(child["role"] == ROLE_PUSHBUTTON and child["name"] == name and child["default_action"] == "Press",
                      f"at {dpi} dpi button {column + 1} reads {child}")
                # While the bar has the keyboard, the keys act on button 1 until they move.
                focused = FOCUSED if column == 0 and seen["object"]["state"] & FOCUSED else 0
                check(child["state"] == FOCUSABLE | focused,
                      f"at {dpi} dpi button {column + 1}'s state is {child['state']:#x}")
                expected = [client_left + round((LEFT_MARGIN + PITCH * column) * scale), client_top + round(TOP_MARGIN * scale)]
                check(all(abs(a - b) <= 1 for a, b in zip(child["location"][:2], expected))
                      and abs(child["location"][2] - SIDE * scale) <= 1,
                      f"at {dpi} dpi button {column + 1} is at {child['location']}, expected about {expected}")
            check(seen["children"][1]["description"] == "Z:\\tools\\some tool.exe", "a button's description is its command")
            handle = seen["children"][HANDLE_CHILD - 1]
            check(handle["role"] == ROLE_GRIP and handle["name"] == "Move the bar" and handle["default_action"] == "",
                  f"the handle reads {handle}")
            for child, name in ((EXIT_CHILD, "Exit"), (CUSTOMIZE_CHILD, "Customize")):
                hint = seen["children"][child - 1]
                check(hint["role"] == ROLE_PUSHBUTTON and hint["name"] == name and hint["state"] & INVISIBLE
                      and hint["location"] == [0, 0, 0, 0], f"the hidden hint reads {hint}")
            centre = (client_left + round((LEFT_MARGIN + PITCH * 3 + 26) * scale), client_top + round(40 * scale))
            check(reader.run("hit", *map(str, centre)) == "4", "the point over button 4 is not child 4")

            if dpi == 96:
                bar.show_hint(EXIT_HINT)
                shown = reader.read()["children"]
                exit_hint, customize_hint = shown[EXIT_CHILD - 1], shown[CUSTOMIZE_CHILD - 1]
                check(not exit_hint["state"] & INVISIBLE and exit_hint["location"][2] > 0
                      and client_top < exit_hint["location"][1] < top + height,
                      f"the shown exit hint reads {exit_hint}")
                check(customize_hint["state"] & INVISIBLE, f"the customize hint shows too: {customize_hint}")


def test_default_action_presses_as_a_click_does(program, recorder, reader_tool):
    """A button's default action launches its command once the reader's call has returned; an
    empty button's and a hidden hint's do nothing, the handle has none, an unknown child is
    refused; the exit hint's, while it shows, saves and ends the bar."""
    with tempfile.TemporaryDirectory() as folder, WineDisplay() as display:
        shutil.copy(recorder, os.path.join(folder, "record launch.exe"))
        record = os.path.join(folder, "launched.txt")
        slots = row_slots(windows_path(os.path.join(folder, "record launch.exe")))
        with WindowsBar(display, program, settings_text(1500, 3000, slots=slots)) as bar:
            reader = AccessibleReader(display, reader_tool)
            for child, answer in ((1, S_OK), (3, S_OK), (EXIT_CHILD, S_OK), (HANDLE_CHILD, MEMBER_NOT_FOUND),
                                  (0, MEMBER_NOT_FOUND), (14, INVALID_ARGUMENT)):
                said = reader.press(child)
                check(said == answer, f"child {child}'s default action answered {said}, expected {answer}")
            wait_for(lambda: os.path.exists(record) and read(record).count(b"\n") >= 2, "button 1 to launch its command")
            check(bar.process.poll() is None, "the hidden exit hint's default action ended the bar")
            check(read(record).count(b"\n") == 2, "the empty button launched something")

            bar.show_hint(EXIT_HINT)
            check(reader.press(EXIT_CHILD) == S_OK, "the shown exit hint's default action failed")
            check(bar.ended() == 0, "the exit hint's default action should end the bar normally")
            check(os.path.exists(bar.ini), "the exit hint's default action should save the settings")


def test_win_events_tell_of_a_new_row_a_hint_showing_and_going_and_the_focus_mark(program, reader_tool):
    """A listening reader hears the bar's name and every button's name and description change
    with the row, the exit hint show and hide with its label, its state changing each time,
    and the focus follow the focus mark."""
    with WineDisplay() as display, WindowsBar(display, program, settings_text(1500, 3000, slots=row_slots())) as bar:
        heard = display.output_file("read_accessible events")
        with open(heard, "wb") as output:
            listener = subprocess.Popen(["wine", reader_tool, "events"], env=display.env, stdin=subprocess.PIPE,
                                        stdout=output, stderr=subprocess.STDOUT)
        try:
            def events():
                lines = read(heard).decode().split()
                return {(int(lines[i], 16), int(lines[i + 1])) for i in range(1, len(lines) - 1, 2)}

            wait_for(lambda: b"listening" in read(heard) or listener.poll() is not None, "the reader to listen")
            check(read(heard).startswith(b"listening"), f"the reader said {read(heard)!r}")
            left, top, _, _ = bar.geometry()
            display.click(left + FRAME + 612, top + FRAME + 40, 1)
            row_change = {(NAME_CHANGE, 0)} | {(change, child) for child in range(1, 11)
                                               for change in (NAME_CHANGE, DESCRIPTION_CHANGE)}
            wait_for(lambda: row_change <= events(), "the news of the new row")
            bar.show_hint(EXIT_HINT)
            wait_for(lambda: {(SHOW, EXIT_CHILD), (STATE_CHANGE, EXIT_CHILD)} <= events(), "the news of the exit hint")
            display.pointer_to(left + FRAME + 300, top + FRAME + 40)
            wait_for(lambda: (HIDE, EXIT_CHILD) in events(), "the news of the exit hint going")
            check(not any(child == CUSTOMIZE_CHILD for _, child in events()), "the hidden customize hint was told of")

            # A second start puts the focus mark on button 1; Right moves it to button 2.
            check(bar.start().wait(WAIT) == 0, "the second start should end with 0")
            wait_for(lambda: (FOCUS, 1) in events(), "the news of the focus on button 1")
            display.focus(bar.window)
            display.xdotool("key", "Right")
            wait_for(lambda: (FOCUS, 2) in events(), "the news of the focus moving to button 2")
        finally:
            listener.stdin.close()
            listener.wait(timeout=WAIT)


def main():
    if len(sys.argv) != 5:
        sys.exit(f"usage: {sys.argv[0]} PATH_TO_TAVILUNE_EXE PATH_TO_RECORD_LAUNCH_EXE PATH_TO_READ_BAR_ACCESSIBLE_EXE "
                 "TEST_NAME")
    program, recorder, reader_tool, name = sys.argv[1:]
    test = globals().get("test_" + name)
    if test is None:
        sys.exit(f"no test {name}")
    given = {"program": program, "recorder": recorder, "reader_tool": reader_tool}
    run_test(name, test, *(given[parameter] for parameter in test.__code__.co_varnames[:test.__code__.co_argcount]))


if __name__ == "__main__":
    main()

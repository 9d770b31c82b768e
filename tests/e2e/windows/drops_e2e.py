#!/usr/bin/env python3
"""Drag and drop on the Windows bar under Wine. Files, a folder and a program dragged together
from an X program, which Wine's X11 drag and drop hands to the bar's OLE drop target as
Explorer's files: they fill the button under the pointer and the empty ones after it, in the
drag's order, each as "Browse..." would fill it. And buttons carried off the bar through the
system's drag and drop: onto another button they swap, let go away they are removed, and
Ctrl+Z brings them back.

    drops_e2e.py PATH_TO_TAVILUNE_EXE PATH_TO_RECORD_LAUNCH_EXE PATH_TO_DRAG_SOURCE PATH_TO_MAKE_SHORTCUT_EXE
                 PATH_TO_TAKE_FILES_EXE TEST_NAME
"""

import glob
import json
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from drop_order_e2e import recorded_commands  # noqa: E402
from wine_session import WindowsBar, WineDisplay, screen_pixels, system_colour, windows_path  # noqa: E402
from xsession import BUTTON_0, FRAME, WAIT, check, drag_from, read, run_named_test, settings_text, \
    slot_record, wait_for, window_of  # noqa: E402

PITCH = 53 + 6 + 1  # the default layout's button pitch
FACE = system_colour(15)


def shows_an_icon(bar, column):
    """Whether the middle of the button, where its icon goes, shows anything but the face."""
    left, top, _, _ = bar.geometry()
    pixels = screen_pixels(bar.display, left + FRAME + 12 + PITCH * column + 12, top + FRAME + 18 + 12, 30, 30)
    return any(pixel != FACE for row in pixels for pixel in row)


def icons_shown(bar):
    return [column for column in range(10) if shows_an_icon(bar, column)]


def slot_lines(lines, slot):
    """A slot's command, name, icon file, icon number, start-in and argument."""
    return [line.decode() for line in lines[6 * slot:6 * slot + 6]]


def test_files_fill_the_button_under_the_pointer_and_the_empty_ones_after_it(program, recorder, drag_source):
    """Dropped on button 2 with button 3 taken, a program, a document and a folder go to buttons
    2, 4 and 5, named as "Browse..." names them; the drag source sees its drop taken."""
    with tempfile.TemporaryDirectory() as folder, WineDisplay() as display:
        shutil.copy(recorder, os.path.join(folder, "Tool.exe"))
        with open(os.path.join(folder, "Notes.txt"), "w") as file:
            file.write("notes")
        os.mkdir(os.path.join(folder, "Letters"))
        dragged = [os.path.join(folder, name) for name in ("Tool.exe", "Notes.txt", "Letters")]
        slots = [slot_record("", "")] * 10
        slots[2] = slot_record("Z:\\bin\\true", "taken")
        with WindowsBar(display, program, settings_text(1500, 1500, slots=slots)) as bar:
            output = display.output_file("drag source")
            with open(output, "wb") as log:
                source = subprocess.Popen([drag_source, *dragged], env=display.env, stdout=log,
                                          stderr=subprocess.STDOUT)
            try:
                left, top, _, _ = bar.geometry()
                drag_from(display, window_of(display, source), (left + BUTTON_0[0] + PITCH, top + BUTTON_0[1]))
                wait_for(lambda: recorded_commands(bar.recover) is not None, "the drop to be recorded")
                wait_for(lambda: b"drag ended: dropped" in read(output), "the drag source to see the drop taken")
            finally:
                source.kill()
                source.wait()

            lowered = windows_path(folder).lower()
            commands = recorded_commands(bar.recover)
            expected = ["", lowered + "\\tool.exe", "Z:\\bin\\true", lowered + "\\notes.txt", lowered + "\\letters",
                        "", "", "", "", ""]
            check(commands == expected, f"the row holds {commands}, expected {expected}")
            lines = read(bar.recover).split(b"\r\n")
            check(slot_lines(lines, 1) == [lowered + "\\tool.exe", "Tool", "", "0", lowered, ""],
                  f"button 2 holds {slot_lines(lines, 1)}")
            # Each filled button shows the icon of what it opens; the taken one keeps its own.
            wait_for(lambda: icons_shown(bar) == [1, 2, 3, 4], f"icons on buttons 2 to 5, found {icons_shown(bar)}")
            # The name is the title without its last four characters, whatever they are.
            check(slot_lines(lines, 4)[1] == "Let", f"the folder is named {slot_lines(lines, 4)[1]!r}")


def test_a_shortcut_runs_what_it_runs_with_its_icon(program, recorder, drag_source, make_shortcut):
    """A shortcut made by IShellLinkW, dropped on button 1: the button takes its target,
    arguments, working folder and icon, and the shortcut's name."""
    with tempfile.TemporaryDirectory() as folder, WineDisplay() as display:
        shutil.copy(recorder, os.path.join(folder, "Tool.exe"))
        target, work = windows_path(os.path.join(folder, "Tool.exe")), windows_path(folder)
        icons = "C:\\windows\\system32\\shell32.dll"
        done = display.wine(make_shortcut, "Dropped Tool", target, "--fresh", work, icons, "4")
        check(done.returncode == 0, f"make_shortcut failed: {done.stdout}{done.stderr}")
        found = glob.glob(os.path.join(os.environ["WINEPREFIX"], "drive_c", "users", "*", "AppData", "Roaming",
                                       "Microsoft", "Windows", "Start Menu", "Programs", "Dropped Tool.lnk"))
        check(len(found) == 1, f"the shortcut is at {found}")
        with WindowsBar(display, program, settings_text(1500, 1500, slots=[slot_record("", "")] * 10)) as bar:
            output = display.output_file("drag source")
            with open(output, "wb") as log:
                source = subprocess.Popen([drag_source, found[0]], env=display.env, stdout=log,
                                          stderr=subprocess.STDOUT)
            try:
                left, top, _, _ = bar.geometry()
                drag_from(display, window_of(display, source), (left + BUTTON_0[0], top + BUTTON_0[1]))
                wait_for(lambda: recorded_commands(bar.recover) is not None, "the drop to be recorded")
            finally:
                source.kill()
                source.wait()
            lines = read(bar.recover).split(b"\r\n")
            check(slot_lines(lines, 0) == [target, "Dropped Tool", icons, "4", work, "--fresh"],
                  f"button 1 holds {slot_lines(lines, 0)}")
            wait_for(lambda: icons_shown(bar) == [0], f"the shortcut's icon on button 1, found {icons_shown(bar)}")


def test_a_drop_beside_the_buttons_changes_nothing(program, recorder, drag_source):
    """Let go over the bar's margin, the files are refused and no button changes."""
    with tempfile.TemporaryDirectory() as folder, WineDisplay() as display:
        path = os.path.join(folder, "Notes.txt")
        with open(path, "w") as file:
            file.write("notes")
        with WindowsBar(display, program, settings_text(1500, 1500, slots=[slot_record("", "")] * 10)) as bar:
            output = display.output_file("drag source")
            with open(output, "wb") as log:
                source = subprocess.Popen([drag_source, path], env=display.env, stdout=log, stderr=subprocess.STDOUT)
            try:
                left, top, _, _ = bar.geometry()
                drag_from(display, window_of(display, source), (left + BUTTON_0[0] + PITCH // 2 + 1, top + BUTTON_0[1]))
                wait_for(lambda: b"drag ended" in read(output), "the drag to end")
                check(b"drag ended: ignored" in read(output), f"the drag source says {read(output)!r}")
            finally:
                source.kill()
                source.wait()
            check(not os.path.exists(bar.recover) or recorded_commands(bar.recover) in (None, [""] * 10),
                  "a refused drop changed the row")


def carry(display, bar, from_column, to, keys_before_letting_go=()):
    """Presses on button `from_column`, carries it well below the bar and lets go at `to`,
    after pressing the keys given."""
    left, top, _, height = bar.geometry()
    start = (left + BUTTON_0[0] + PITCH * from_column, top + BUTTON_0[1])
    display.pointer_to(*start)
    display.xdotool("mousedown", "1")
    for step in range(1, 6):
        display.pointer_to(start[0], start[1] + step * (height + 60) // 5)
    below = (start[0], start[1] + height + 60)
    for step in range(1, 6):
        display.pointer_to(below[0] + (to[0] - below[0]) * step // 5, below[1] + (to[1] - below[1]) * step // 5)
    display.pointer_to(to[0] + 1, to[1])
    for key in keys_before_letting_go:
        display.xdotool("key", key)
    display.xdotool("mouseup", "1")


def test_escape_gives_the_carry_up(program):
    """Button 1 carried away, Escape, then let go where it would be removed: it stays. The
    swap of buttons 3 and 2 that follows is the only change recorded."""
    with WineDisplay() as display:
        slots = [slot_record("", "")] * 10
        slots[0] = slot_record("Z:\\first.exe", "first")
        slots[2] = slot_record("Z:\\third.exe", "third")
        with WindowsBar(display, program, settings_text(1500, 1500, slots=slots)) as bar:
            left, top, _, height = bar.geometry()
            # The keys reach Wine through the X focus, as a window manager would give it.
            display.focus(bar.window)
            carry(display, bar, 0, (left + BUTTON_0[0], top + height + 150), keys_before_letting_go=["Escape"])
            carry(display, bar, 2, (left + BUTTON_0[0] + PITCH, top + BUTTON_0[1]))
            swapped = ["Z:\\first.exe", "Z:\\third.exe"] + [""] * 8
            wait_for(lambda: recorded_commands(bar.recover) == swapped,
                     f"buttons 3 and 2 to swap alone, the row holds {recorded_commands(bar.recover)}")


def test_a_carried_button_swaps_with_another_and_let_go_away_is_removed_until_undone(program):
    """Button 1 carried off the bar and onto button 3: the two swap. Then carried away and let
    go below the bar: it is removed; Ctrl+Z brings it back."""
    with WineDisplay() as display:
        slots = [slot_record("", "")] * 10
        slots[0] = slot_record("Z:\\first.exe", "first")
        slots[2] = slot_record("Z:\\third.exe", "third")
        with WindowsBar(display, program, settings_text(1500, 1500, slots=slots)) as bar:
            left, top, _, height = bar.geometry()
            carry(display, bar, 0, (left + BUTTON_0[0] + 2 * PITCH, top + BUTTON_0[1]))
            swapped = ["Z:\\third.exe", "", "Z:\\first.exe", "", "", "", "", "", "", ""]
            wait_for(lambda: recorded_commands(bar.recover) == swapped,
                     f"the two buttons to swap, the row holds {recorded_commands(bar.recover)}")

            carry(display, bar, 2, (left + BUTTON_0[0] + 2 * PITCH, top + height + 150))
            removed = ["Z:\\third.exe"] + [""] * 9
            wait_for(lambda: recorded_commands(bar.recover) == removed,
                     f"the carried button to be removed, the row holds {recorded_commands(bar.recover)}")

            check(bar.start().wait(WAIT) == 0, "the second start should end with 0")
            display.focus(bar.window)
            display.xdotool("key", "ctrl+z")
            wait_for(lambda: recorded_commands(bar.recover) == swapped,
                     f"Ctrl+Z to bring the button back, the row holds {recorded_commands(bar.recover)}")


def test_a_button_carried_into_a_folder_leaves_a_shortcut_there_and_stays(program, recorder, drag_source,
                                                                          make_shortcut, take_files):
    """Button 1 carried into a window that takes files as a folder does: the folder gets a
    copy of a shortcut named after the button that runs what the button runs, with its
    argument, start-in folder and icon; the button stays."""
    with tempfile.TemporaryDirectory() as folder, tempfile.TemporaryDirectory() as tools, \
            WineDisplay() as display:
        shutil.copy(recorder, os.path.join(tools, "Edit.exe"))
        command, start_in = windows_path(os.path.join(tools, "Edit.exe")), windows_path(tools)
        icons = "C:\\windows\\system32\\shell32.dll"
        slots = [slot_record("", "")] * 10
        slots[0] = (command, "My: Editor", icons, "4", start_in, "--new")
        with WindowsBar(display, program, settings_text(6000, 6000, slots=slots)) as bar:
            output = display.output_file("take files")
            with open(output, "wb") as log:
                taker = subprocess.Popen(["wine", take_files, windows_path(folder)], env=display.env,
                                         stdin=subprocess.PIPE, stdout=log, stderr=subprocess.STDOUT)
            try:
                wait_for(lambda: b"ready" in read(output) or taker.poll() is not None, "the folder window")
                check(b"ready" in read(output), f"take_files said {read(output)!r}")
                carry(display, bar, 0, (100, 100))
                taken = []
                wait_for(lambda: taken.extend(json.loads(line) for line in read(output).decode().splitlines()
                                              if line.startswith("{")) or taken, "the folder to take the button")
                expected = {"file": "My_ Editor.lnk", "target": command, "arguments": "--new",
                            "working_folder": start_in, "icon_file": icons, "icon_number": 4}
                check(taken == [expected], f"the folder took {taken}, expected {expected}")
                check(os.path.exists(os.path.join(folder, "My_ Editor.lnk")), "no shortcut in the folder")
                check(recorded_commands(bar.recover) in (None, [command] + [""] * 9),
                      f"the button moved: {recorded_commands(bar.recover)}")
            finally:
                taker.stdin.close()
                taker.wait(timeout=WAIT)


if __name__ == "__main__":
    run_named_test(globals(), "PATH_TO_TAVILUNE_EXE", "PATH_TO_RECORD_LAUNCH_EXE", "PATH_TO_DRAG_SOURCE",
                   "PATH_TO_MAKE_SHORTCUT_EXE", "PATH_TO_TAKE_FILES_EXE")

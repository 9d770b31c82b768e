#!/usr/bin/env python3
"""End to end under Openbox: buttons dragged off the bar are removed and come back with
Ctrl+Z, dragged onto another button they move there, dragged into another program they
give it a link and stay; and every dialog opens beside the bar.

    rearrange_e2e.py PATH_TO_TAVILUNE TEST_NAME PATH_TO_DROP_TARGET
"""

import itertools
import os
import subprocess
import sys
import tempfile
import time
import urllib.parse

from xsession import BUTTON_0, FRAME, TWIPS_PER_PIXEL, Bar, Display, check, read, run_test, saved_lines, \
    settings_text, slot_record, wait_for

SCREEN = (1280, 1024)  # the private display's screen
PITCH = 60  # from one button to the next, in the default layout
ICON = (12 + 11, 18 + 11, 32)  # button 0's icon in the client area: left, top, side
BUTTON_EDGE = (12 + 2, 18, 53 - 4, 2)  # the top edge of button 0 in the client area, inside its corners


class Scene:
    """The display, the bar and the helpers of one test."""

    def __init__(self, display, bar):
        self.display, self.bar = display, bar

    def button(self, column):
        left, top, _, _ = self.bar.geometry()
        return left + BUTTON_0[0] + PITCH * column, top + BUTTON_0[1]

    def shows_an_icon(self, column):
        """Whether the button's icon square holds more than its face colour."""
        left, top, _, _ = self.bar.geometry()
        x, y, side = ICON
        return self.display.colour_count(left + FRAME + x + PITCH * column, top + FRAME + y, side, side) > 1

    def label_shows_over(self, column):
        """Whether the hint label shows above the button: the strip over it then holds text."""
        left, top, _, _ = self.bar.geometry()
        return self.display.colour_count(left + FRAME + 12 + PITCH * column, top + FRAME + 3, 50, 10) > 1

    def marked(self, column):
        """Whether the button is marked as where a drop would land: its top edge is then two
        lines of the selection colour, where a raised button's is white over its face."""
        left, top, _, _ = self.bar.geometry()
        x, y, width, height = BUTTON_EDGE
        return self.display.colour_count(left + FRAME + x + PITCH * column, top + FRAME + y, width, height) == 1

    def drag(self, start, path, ready=None):
        """Presses the left button at start, moves through the points of path a step at a
        time, and lets go at the last one, once ready() holds when it is given."""
        d = self.display
        d.pointer_to(*start)
        d.xdotool("mousedown", "1")
        time.sleep(d.pause)
        here = start
        for there in path:
            for step in (1, 2, 3):
                d.pointer_to(here[0] + (there[0] - here[0]) * step // 3, here[1] + (there[1] - here[1]) * step // 3)
            here = there
        if ready:
            self.nudge_until(here, ready, "the place under the pointer to take the drag")
        d.xdotool("mouseup", "1")
        time.sleep(d.pause)

    def nudge_until(self, point, condition, what):
        """Moves the pointer to and fro by a pixel at point until condition() holds. A drag
        tells a place only once the one before has been answered, and the last place of a
        quick run of moves waits for the next move."""
        nudges = itertools.count()

        def after_a_move():
            self.display.pointer_to(point[0] + next(nudges) % 2, point[1])
            return condition()

        wait_for(after_a_move, what)

    def key(self, keys):
        self.display.focus(self.bar.window)
        self.display.xdotool("key", keys)

    def recovered_commands(self):
        """The first row's commands in the recovery file; None when there is none."""
        path = os.path.join(self.bar.directory, "Tavilune.recover")
        if not os.path.exists(path):
            return None
        lines = read(path).split(b"\r\n")
        return [lines[6 * slot] for slot in range(10)]

    def exit_and_read_commands(self):
        self.bar.click_exit_hint(1)
        check(self.bar.ended() == 0, "the bar should end normally")
        lines = saved_lines(self.bar.ini)
        return [lines[6 * slot] for slot in range(10)]


def row(*buttons):
    """A first row with the buttons given as (column, command, name)."""
    slots = [slot_record("", "") for _ in range(10)]
    for column, command, name in buttons:
        slots[column] = slot_record(command, name)
    return slots


def run_scene(program, slots, left, top, test):
    with Display(openbox=True) as display, \
            Bar(display, program, settings_text(left * TWIPS_PER_PIXEL, top * TWIPS_PER_PIXEL, slots=slots)) as bar:
        test(Scene(display, bar))


def test_drag_off_removes_and_ctrl_z_brings_back(program, drop_target):
    def test(scene):
        wait_for(lambda: scene.shows_an_icon(0), "button 0's icon")
        up = lambda point: (point[0], point[1] - 150)  # noqa: E731

        # Given up with Escape while it is carried over button 1: it stays. The key and the
        # release reach the bar in this order, so the release is no drop; once button 1's
        # tooltip shows on a move, the bar has handled both.
        scene.display.focus(scene.bar.window)
        d = scene.display
        d.pointer_to(*scene.button(0))
        d.xdotool("mousedown", "1")
        for step in (1, 2, 3):
            d.pointer_to(scene.button(0)[0], scene.button(0)[1] - 50 * step)
        x, y = scene.button(1)
        d.pointer_to(x, y - 150)
        scene.nudge_until((x, y), lambda: scene.marked(1), "the drag to mark button 1 under the pointer")
        d.xdotool("key", "Escape")
        d.xdotool("mouseup", "1")
        scene.nudge_until((x, y), lambda: scene.label_shows_over(1) and not scene.marked(1),
                          "button 1's tooltip after the drag given up")
        check(scene.shows_an_icon(0) and scene.shows_an_icon(1), "a drag given up with Escape changes no button")
        check(scene.recovered_commands() is None, "a drag given up records nothing")

        scene.drag(scene.button(0), [up(scene.button(0))])
        wait_for(lambda: not scene.shows_an_icon(0), "button 0 to empty")
        wait_for(lambda: scene.label_shows_over(0), "the hint label to say what was removed")
        check(scene.recovered_commands()[0] == b"", "the removal is in the recovery file")
        check(scene.shows_an_icon(1), "the other button stays")

        scene.key("ctrl+z")
        wait_for(lambda: scene.shows_an_icon(0), "Ctrl+Z to bring button 0 back")
        check(scene.recovered_commands()[0] == b"/bin/sh", "the undo is in the recovery file")
        scene.key("ctrl+shift+z")
        wait_for(lambda: not scene.shows_an_icon(0), "Ctrl+Shift+Z to remove it again")
        scene.key("ctrl+z")
        wait_for(lambda: scene.shows_an_icon(0), "Ctrl+Z to bring it back again")

        commands = scene.exit_and_read_commands()
        check(commands[:2] == [b"/bin/sh", b"/bin/true"], f"saved commands {commands[:2]}")

    run_scene(program, row((0, "/bin/sh", "Shell"), (1, "/bin/true", "True")), 100, 300, test)


def test_drag_onto_another_button_moves_it(program, drop_target):
    def test(scene):
        wait_for(lambda: scene.shows_an_icon(1), "button 1's icon")
        start, target = scene.button(1), scene.button(5)
        scene.drag(start, [(start[0], start[1] - 120), (target[0], target[1] - 120), target], lambda: scene.marked(5))
        wait_for(lambda: scene.shows_an_icon(5) and not scene.shows_an_icon(1), "button 1 to move to button 5")
        check(scene.shows_an_icon(0), "button 0 stays")
        commands = scene.exit_and_read_commands()
        check(commands[1] == b"" and commands[5] == b"/bin/true", f"saved commands {commands[:6]}")

    run_scene(program, row((0, "/bin/sh", "Shell"), (1, "/bin/true", "True")), 100, 300, test)


def test_drag_into_another_program_gives_it_a_link_and_keeps_the_button(program, drop_target):
    folder = tempfile.mkdtemp(prefix="tavilune-e2e-carried-")
    document = os.path.join(folder, "notes.txt")
    entry = os.path.join(folder, "editor.desktop")
    with open(document, "w") as file:
        file.write("notes\n")
    with open(entry, "w") as file:
        file.write("[Desktop Entry]\nType=Application\nName=Editor\nExec=true\n")

    def test(scene):
        d = scene.display
        output = d.output_file("drop_target")
        with open(output, "wb") as file:
            target = subprocess.Popen([drop_target, "700", "100"], env=d.env, stdout=file, stderr=subprocess.STDOUT)
        try:
            window = d.find_windows("--pid", str(target.pid))[0]
            wait_for(lambda: d.is_managed(window), "openbox to manage the drop target")
            tx, ty, tw, th = d.geometry(window)
            middle = (tx + tw // 2, ty + th // 2)
            for column, offered, path in ((0, b"drop link", document), (1, b"drop copy", entry)):
                url = "file://" + urllib.parse.quote(path)
                wait_for(lambda: scene.shows_an_icon(column), f"button {column}'s icon")
                start = scene.button(column)
                moves_before = read(output).count(b"over\n")
                # Two moves told: the drag has the target's answer to the first, that it takes the drop.
                scene.drag(start, [(start[0], start[1] - 120), middle],
                           lambda: read(output).count(b"over\n") >= moves_before + 2)
                wait_for(lambda: url.encode() in read(output), f"the drop target to take {path}")
                check(offered in read(output), f"{path}: the drop target got {read(output)!r}")
                check(scene.shows_an_icon(column), f"button {column} stays on the bar")
            check(scene.recovered_commands() is None, "nothing of the bar changed")
        finally:
            target.kill()
            target.wait()

    try:
        run_scene(program, row((0, document, "Notes"), (1, entry, "Editor")), 100, 500, test)
    finally:
        for path in (document, entry):
            os.remove(path)
        os.rmdir(folder)


def frame_of(display, window):
    """The window's outer rectangle on the screen, its window manager's frame included."""
    return display.geometry(display.top_level(window))


def check_beside(what, dialog, anchor, gap=12):
    """The dialog lies wholly on the screen, and beside the anchor with no more than a
    small gap between them, on one side of it, overlapping it across that side."""
    left, top, width, height = dialog
    check(left >= 0 and top >= 0 and left + width <= SCREEN[0] and top + height <= SCREEN[1],
          f"{what} at {dialog} is not wholly on the screen")
    a_left, a_top, a_width, a_height = anchor
    above = 0 <= a_top - (top + height) <= gap
    below = 0 <= top - (a_top + a_height) <= gap
    left_of = 0 <= a_left - (left + width) <= gap
    right_of = 0 <= left - (a_left + a_width) <= gap
    across = left < a_left + a_width and a_left < left + width
    down = top < a_top + a_height and a_top < top + height
    check(((above or below) and across) or ((left_of or right_of) and down),
          f"{what} at {dialog} is not beside {anchor}")
    return "above" if above else "below" if below else "left" if left_of else "right"


def test_dialogs_open_beside_the_bar(program, drop_target):
    change_icon = (210 + 42, 27 + 12)  # the middle of "Change Icon..." inside its dialog

    def open_properties(scene):
        scene.display.click(*scene.button(0), 3)
        return scene.display.find_windows("--name", "^Application Property$")[0]

    def close(scene, window):
        scene.display.focus(window)
        scene.display.xdotool("key", "Escape")
        wait_for(lambda: window not in scene.display.visible_windows(), "the dialog to close")

    def test(scene):
        d, bar = scene.display, scene.bar
        properties = open_properties(scene)
        side = check_beside("the properties dialog", frame_of(d, properties), bar.geometry())
        check(side == "above", f"the properties dialog is {side} the bar, which has room above it")

        left, top, _, _ = d.geometry(properties)
        d.click(left + change_icon[0], top + change_icon[1], 1)
        picker = d.find_windows("--name", "^Select Icon Path$")[0]
        side = check_beside("the icon picker", frame_of(d, picker), frame_of(d, properties))
        check(side == "left", f"the icon picker is {side} of the dialog, with no room to its right")
        close(scene, picker)
        close(scene, properties)

        bar.click_customize_hint()
        settings = bar.find_dialog("the bar-settings dialog")
        side = check_beside("the bar-settings dialog", frame_of(d, settings), bar.geometry())
        check(side == "above", f"the bar-settings dialog is {side} the bar")
        close(scene, settings)

        bar.drag_to(40, 0)
        wait_for(lambda: bar.geometry()[:2] == (40, 0), "the bar to move to the top")
        properties = open_properties(scene)
        side = check_beside("the properties dialog", frame_of(d, properties), bar.geometry())
        check(side == "below", f"the properties dialog is {side} the bar at the top of the screen")
        close(scene, properties)

    bar_width, bar_height = 624, 96
    run_scene(program, row((0, "/bin/sh", "Shell")), SCREEN[0] - bar_width - 20,
              SCREEN[1] - bar_height - 10, test)


if __name__ == "__main__":
    test = globals().get("test_" + sys.argv[2]) if len(sys.argv) == 4 else None
    if test is None:
        sys.exit(f"usage: {sys.argv[0]} PATH_TO_TAVILUNE TEST_NAME PATH_TO_DROP_TARGET")
    run_test(sys.argv[2], test, sys.argv[1], sys.argv[3])

#!/usr/bin/env python3
"""End to end under Xvfb: a button edited through "Application Property" shows an icon,
runs its command on a click and is in the settings file after an exit with saving.

    edit_button_e2e.py PATH_TO_TAVILUNE PATH_TO_SCREEN_COLOURS
"""

import os
import shutil
import stat
import subprocess
import sys
import tempfile
import time

WAIT = 15  # seconds for anything that should happen at once
PAUSE = 0.2  # between input steps
FRAME = 3  # the bar's own frame, pixels
# The default layout: button 0's icon is 32 x 32 at (vertical border + inset, horizontal
# border + inset) = (12 + 11, 18 + 11) inside the frame.
ICON_LEFT, ICON_TOP, ICON_SIZE = 23, 29, 32
COMMAND_FIELD = (105 + 20, 118 + 12)  # inside the dialog
NAME_FIELD = (105 + 20, 81 + 12)


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def wait_for(condition, what):
    deadline = time.monotonic() + WAIT
    while time.monotonic() < deadline:
        if condition():
            return
        time.sleep(0.1)
    raise Failure(f"timed out waiting for {what}")


class Display:
    """A private Xvfb on a display number it picks itself, without a window manager."""

    def __enter__(self):
        read_end, write_end = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as announcement:
            number = announcement.readline().strip()
        check(number, "Xvfb did not start")
        self.env = dict(os.environ, DISPLAY=":" + number)
        for name in ("WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "SESSION_MANAGER"):
            self.env.pop(name, None)
        return self

    def __exit__(self, *exc):
        self.server.terminate()
        try:
            self.server.wait(5)
        except subprocess.TimeoutExpired:
            self.server.kill()
            self.server.wait()

    def run(self, *command):
        return subprocess.run(command, env=self.env, capture_output=True, text=True, timeout=WAIT)

    def xdotool(self, *arguments):
        return self.run("xdotool", *arguments).stdout.split()

    def pointer_to(self, x, y):
        self.xdotool("mousemove", str(x), str(y))
        time.sleep(PAUSE)

    def click(self, x, y, button):
        self.pointer_to(x, y)
        self.xdotool("click", str(button))
        time.sleep(PAUSE)

    def origin(self, window):
        values = {}
        for line in self.run("xwininfo", "-id", window).stdout.splitlines():
            key, _, value = line.strip().partition(":")
            values[key] = value.strip()
        return (int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"]),
                int(values["Height"]))

    def visible_windows(self, name):
        return self.run("xdotool", "search", "--onlyvisible", "--name", name).stdout.split()


def main(program, screen_colours):
    directory = tempfile.mkdtemp(prefix="tavilune-properties-e2e-")
    runtime = tempfile.mkdtemp(prefix="tavilune-properties-e2e-run-")
    process = None
    try:
        copy = os.path.join(directory, "tavilune")
        shutil.copy2(program, copy)
        marker = os.path.join(directory, "it ran")
        script = os.path.join(directory, "record.sh")
        with open(script, "w") as file:
            file.write(f"#!/bin/sh\necho ran > '{marker}'\n")
        os.chmod(script, os.stat(script).st_mode | stat.S_IXUSR | stat.S_IXGRP | stat.S_IXOTH)

        with Display() as display:
            process = subprocess.Popen([copy], cwd="/", env=dict(display.env, XDG_RUNTIME_DIR=runtime),
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            found = display.xdotool("search", "--sync", "--onlyvisible", "--pid", str(process.pid))
            check(len(found) == 1, f"expected one bar window, found {found}")
            left, top, height = display.origin(found[0])
            time.sleep(0.3)

            def icon_colours():
                shown = display.run(screen_colours, str(left + FRAME + ICON_LEFT), str(top + FRAME + ICON_TOP),
                                    str(ICON_SIZE), str(ICON_SIZE))
                check(shown.returncode == 0, f"screen_colours failed: {shown.stderr}")
                return int(shown.stdout)

            check(icon_colours() == 1, "an empty button shows no icon")
            button = (left + FRAME + 12 + 26, top + FRAME + 18 + 26)
            display.click(*button, 3)
            wait_for(lambda: display.visible_windows("Application Property"), "the properties dialog")
            dialog = display.visible_windows("Application Property")[0]
            dialog_left, dialog_top, _ = display.origin(dialog)
            time.sleep(0.3)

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
            hint = (left + FRAME + 10, top + height - FRAME - 6)
            display.pointer_to(hint[0] - 4, hint[1] - 1)
            display.pointer_to(*hint)
            time.sleep(0.3)
            display.xdotool("click", "1")
            try:
                process.wait(WAIT)
            except subprocess.TimeoutExpired:
                raise Failure("the bar did not end")

        with open(os.path.join(directory, "Tavilune.ini"), "rb") as file:
            lines = file.read().split(b"\r\n")
        check(lines[0] == script.encode(), f"slot 0's command is {lines[0]!r}")
        check(lines[1] == b"Recorder", f"slot 0's name is {lines[1]!r}")
    finally:
        if process and process.poll() is None:
            process.kill()
            process.wait()
        shutil.rmtree(directory, ignore_errors=True)
        shutil.rmtree(runtime, ignore_errors=True)


if __name__ == "__main__":
    try:
        main(sys.argv[1], sys.argv[2])
    except Failure as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        sys.exit(1)
    print("passed")

#!/usr/bin/env python3
"""End to end: files dragged together from another program, through the X server's
drag and drop, fill the button they are dropped on and the empty ones after it in the order
in which they were dragged.

    drop_order_e2e.py PATH_TO_TAVILUNE PATH_TO_DRAG_SOURCE [--openbox]
"""

import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xsession import (BUTTON_0, Bar, Display, check, drag_from, read, run_test, settings_text,  # noqa: E402
                      slot_record, wait_for, window_of)

PITCH = 53 + 6 + 1  # the default layout's button pitch
# Neither in name order nor in the order they were made.
DRAGGED = ("second.txt", "first.txt", "third.txt")
AGES = {"first.txt": 0, "second.txt": 1, "third.txt": 2}  # seconds; newest first in name order


def recorded_commands(recovery):
    """The commands of the first row as the recovery file has them (six lines a slot)."""
    if not os.path.exists(recovery):
        return None
    lines = read(recovery).split(b"\r\n")
    return [lines[6 * slot].decode() for slot in range(10)] if len(lines) > 60 else None


def main(program, drag_source, openbox):
    # Dropped on button 1 with button 3 taken: the files go to buttons 1, 2 and 4.
    slots = [slot_record("/bin/true" if slot == 3 else "", "") for slot in range(10)]
    with Display(openbox=openbox) as display, Bar(display, program, settings_text(1500, 1500, slots=slots)) as bar, \
            tempfile.TemporaryDirectory() as folder:
        for name, age in AGES.items():
            path = os.path.join(folder, name)
            with open(path, "w") as file:
                file.write(name)
            os.utime(path, (1_700_000_000 - age, 1_700_000_000 - age))
        dragged = [os.path.join(folder, name) for name in DRAGGED]
        output = display.output_file("drag source")

        with open(output, "wb") as log:
            source = subprocess.Popen([drag_source, *dragged], env=display.env, stdout=log, stderr=subprocess.STDOUT)
        window = window_of(display, source)
        try:
            left, top, _, _ = bar.geometry()
            drag_from(display, window, (left + BUTTON_0[0] + PITCH, top + BUTTON_0[1]))
            recovery = os.path.join(bar.directory, "Tavilune.recover")
            wait_for(lambda: recorded_commands(recovery) is not None, "the drop to be recorded")
            commands = recorded_commands(recovery)
            expected = ["", dragged[0], dragged[1], "/bin/true", dragged[2], "", "", "", "", ""]
            check(commands == expected, f"the row holds {commands}, expected {expected}")
            wait_for(lambda: b"drag ended: dropped" in read(output), "the drag source to see the drop")
        finally:
            source.kill()
            source.wait()


if __name__ == "__main__":
    run_test("drop_order", main, sys.argv[1], sys.argv[2], sys.argv[3:] == ["--openbox"])

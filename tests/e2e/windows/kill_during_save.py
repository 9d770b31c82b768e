#!/usr/bin/env python3
"""Kills tavilune.exe under Wine (kill -9) at random moments of the save that the exit hint's
left click starts, and checks after every kill that nothing is lost: Tavilune.ini and
Tavilune.rows are whole (the old contents or the new, which are the same), the backups are
never short, and nothing is left in the folder but the program's files and at most the one
temporary file of the writer that was cut off. The checks go on to the end and count what
went wrong; a loss puts the files back for the next kill. scripts/test runs a reduced loop; a
developer runs the full one:

    tests/e2e/windows/kill_during_save.py build-windows/tavilune.exe 300
"""

import os
import random
import re
import subprocess
import sys
from collections import Counter

from wine_session import WindowsBar, WineDisplay
from xsession import check, read, rows_text, run_test, settings_text, slot_record, wait_for

# Long texts make each save take long enough to be hit part of the way.
SETTINGS = settings_text(135, 2400, slots=[slot_record("", f"name {slot} " + "x" * 200000) for slot in range(10)])
ROWS = rows_text({slot: slot_record("", f"name {slot} " + "x" * 20000) for slot in range(10, 100)})
LATEST_KILL = 0.06  # seconds after the click
# The files the save replaces, their backups and what they hold.
SAVED = [("Tavilune.ini", "Tavilune.bak", SETTINGS), ("Tavilune.rows", "Tavilune.rows.bak", ROWS)]
# The program's own files; anything else in the folder is litter.
OWN_FILES = {"tavilune.exe"} | {name for saved in SAVED for name in saved[:2]}
# What a writer cut off leaves: ".NAME.XXXXXXXX.tmp" beside the file it was writing.
TEMPORARY = re.compile(r"^\.Tavilune\.[a-z.]+\.[0-9a-f]{8}\.tmp$")


def faults_in(directory):
    """What is wrong in the folder, in a few words each."""
    faults = []
    for name, backup, contents in SAVED:
        path = os.path.join(directory, name)
        if not os.path.exists(path):
            faults.append(f"{name} missing")
        elif read(path) != contents:
            faults.append(f"{name} not whole")
        if os.path.exists(os.path.join(directory, backup)) and read(os.path.join(directory, backup)) != contents:
            faults.append(f"{backup} not whole")
    names = set(os.listdir(directory)) - OWN_FILES
    temporaries = {name for name in names if TEMPORARY.match(name)}
    if len(temporaries) > 1:
        faults.append("temporary files piled up")
    faults += [f"{'rf*.tmp' if name.startswith('rf') else name} left" for name in sorted(names - temporaries)]
    return faults, bool(temporaries)


def put_back(bar):
    for name, _, contents in SAVED:
        with open(os.path.join(bar.directory, name), "wb") as file:
            file.write(contents)
    for name in set(os.listdir(bar.directory)) - OWN_FILES:
        os.remove(os.path.join(bar.directory, name))


def save_and_end(bar, kill_after):
    """Starts the bar, clicks the exit hint, which saves and ends it, and kills it after
    kill_after seconds (None: lets it end)."""
    bar.window = bar.start_with_a_window()
    wait_for(bar.painted, "the bar to be painted")
    bar.click_exit_hint(1)
    if kill_after is not None:
        try:
            bar.process.wait(kill_after)
        except subprocess.TimeoutExpired:
            bar.process.kill()
    bar.ended()


def kills_leave_no_loss(program, kills):
    rng = random.Random(12)
    with WineDisplay() as display:
        bar = WindowsBar(display, program)
        try:
            put_back(bar)
            losses, cut_short = Counter(), 0
            for _ in range(kills):
                save_and_end(bar, rng.uniform(0, LATEST_KILL))
                faults, cut = faults_in(bar.directory)
                cut_short += cut
                losses.update(faults)
                if faults:
                    put_back(bar)
            print(f"{kills} kills, {cut_short} of them part of the way through writing a file; "
                  f"{sum(losses.values())} faults: {dict(losses) or 'none'}")
            check(not losses, f"files lost or littered: {dict(losses)}")
            # The next start removes what the last kill left; a whole save then leaves nothing.
            save_and_end(bar, None)
            faults, cut = faults_in(bar.directory)
            check(not faults and not cut, f"after a whole save: {faults or 'a temporary file left'}")
        finally:
            bar.clean_up()


if __name__ == "__main__":
    run_test("kill_during_save", kills_leave_no_loss, sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 50)

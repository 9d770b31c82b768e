"""Kills the real bar at random moments of its save and checks that nothing is lost: the
settings file is always whole, the backup is never empty or short, and no temporary file
piles up. scripts/test runs a reduced loop; a developer runs the full one:

    tests/e2e/kill_during_save.py build/tavilune 300
"""

import glob
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile

from xsession import Display, ProgramDirectory, check, run_test, saved_lines, settings_text, slot_record, \
    window_of

# Long texts make each save take long enough to be hit part of the way.
SLOTS = [slot_record(f"/bin/true{slot}", f"name {slot} " + "x" * 200000) for slot in range(10)]
SETTINGS = settings_text(135, 2400, slots=SLOTS)
LATEST_KILL = 0.08  # seconds after the request to save and end


def temporaries(directory):
    return glob.glob(os.path.join(directory, ".*.tmp"))


def start_and_save(display, program_directory, runtime, kill_after):
    """Starts the bar, asks it to save and end, and kills it after kill_after seconds
    (None: lets it end)."""
    env = dict(display.env, XDG_RUNTIME_DIR=runtime, XDG_CACHE_HOME=runtime)

    with open(display.output_file("tavilune"), "wb") as output:
        process = subprocess.Popen([program_directory.program], cwd="/", env=env, stdout=output,
                                   stderr=subprocess.STDOUT)
    try:
        window_of(display, process)
        process.send_signal(signal.SIGTERM)
        if kill_after is not None:
            try:
                process.wait(kill_after)
            except subprocess.TimeoutExpired:
                process.kill()
        process.wait(15)
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()


def check_files(directory, ini, bak):
    check(saved_lines(ini) == SETTINGS[:-2].split(b"\r\n"), "the settings file lost its contents")
    if os.path.exists(bak):
        check(os.path.getsize(bak) == len(SETTINGS), f"the backup has {os.path.getsize(bak)} bytes")
    check(len(temporaries(directory)) <= 1, f"temporary files piled up: {temporaries(directory)}")


def kills_leave_no_loss(program, kills):
    rng = random.Random(12)
    runtime = tempfile.mkdtemp(prefix="tavilune-e2e-run-")
    with Display() as display, ProgramDirectory(program, SETTINGS, name="tavilune") as copy:
        cut_short = 0
        for _ in range(kills):
            start_and_save(display, copy, runtime, rng.uniform(0, LATEST_KILL))
            check_files(copy.directory, copy.ini, copy.bak)
            cut_short += bool(temporaries(copy.directory))
        print(f"{kills} kills, {cut_short} of them part of the way through writing a file")
        # The next start removes what the last kill left; a whole save then leaves nothing.
        start_and_save(display, copy, runtime, None)
        check_files(copy.directory, copy.ini, copy.bak)
        check(temporaries(copy.directory) == [], f"temporary files left: {temporaries(copy.directory)}")
        check(not os.path.exists(os.path.join(copy.directory, "Tavilune.damaged")), "a whole file counted as damaged")
    shutil.rmtree(runtime, ignore_errors=True)


if __name__ == "__main__":
    run_test("kill_during_save", kills_leave_no_loss, sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 50)

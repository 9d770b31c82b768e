#!/usr/bin/env python3
"""End to end under Xvfb: a damaged MIME database in the user's data folder neither crashes
the bar nor holds up its start. A bar whose first button holds a document shows its window
and its first frame, and goes on running, with a cache that lies about where its lists are,
one cut short and a pipe in its place; each crashed the bar or kept it from starting before.

    mime_database_e2e.py PATH_TO_TAVILUNE
"""

import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xsession import Bar, Display, check, run_test, settings_text, slot_record  # noqa: E402


def package(fillers):
    """A package of one type per suffix: enough of them make a cache longer than a page."""
    types = "".join(f'<mime-type type="application/x-e2e-{n}"><glob pattern="*.e2e{n}"/></mime-type>\n'
                    for n in range(fillers))
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            f'<mime-info xmlns="http://www.freedesktop.org/standards/shared-mime-info">\n{types}</mime-info>\n')


def sound_cache(mime):
    """Builds the database in the folder with update-mime-database; the bytes of its cache."""
    os.makedirs(os.path.join(mime, "packages"))
    with open(os.path.join(mime, "packages", "e2e.xml"), "w") as file:
        file.write(package(300))
    subprocess.run(["update-mime-database", mime], check=True, capture_output=True)
    with open(os.path.join(mime, "mime.cache"), "rb") as file:
        return file.read()


def write(path, data):
    with open(path, "wb") as file:
        file.write(data)


def glob_list_far_beyond_the_end(mime):
    cache = sound_cache(mime)
    write(os.path.join(mime, "mime.cache"), cache[:20] + bytes.fromhex("7ffffff0") + cache[24:])


def cut_short(mime):
    write(os.path.join(mime, "mime.cache"), sound_cache(mime)[:2000])


def pipe_in_its_place(mime):
    sound_cache(mime)
    os.remove(os.path.join(mime, "mime.cache"))
    os.mkfifo(os.path.join(mime, "mime.cache"))


DAMAGES = {
    "a cache whose glob list lies far beyond its end": glob_list_far_beyond_the_end,
    "a cache cut short": cut_short,
    "a pipe at mime.cache": pipe_in_its_place,
}


def main(program):
    for what, damage in DAMAGES.items():
        print(f"-- {what}", flush=True)
        with tempfile.TemporaryDirectory() as data, Display() as display:
            home = os.path.join(data, "home")
            damage(os.path.join(home, "mime"))
            document = os.path.join(data, "report.pdf")
            write(document, b"%PDF-1.4\n")
            display.env.update(XDG_DATA_HOME=home)
            row = [slot_record(document if slot == 0 else "", f"name {slot}") for slot in range(10)]
            with Bar(display, program, settings_text(1500, 3000, slots=row)) as bar:
                check(bar.process.poll() is None, f"{what}: the bar ended with {bar.process.returncode}")


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(f"usage: {sys.argv[0]} PATH_TO_TAVILUNE")
    run_test("damaged_mime_database", main, sys.argv[1])

#!/usr/bin/env python3
"""The real program's command line: answers and mistakes without a display, the login
entry, and the bar started with --settings-dir and --keep-above under Xvfb.

    command_line_e2e.py PATH_TO_TAVILUNE TEST_NAME
"""

import os
import shutil
import subprocess
import tempfile

from xsession import WAIT, Bar, Display, check, run_named_test, settings_text

USAGE = "Usage: tavilune [options]"


def without_display(**extra):
    env = dict(os.environ, **extra)
    for name in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"):
        env.pop(name, None)
    return env


def run(program, *arguments, env=None):
    return subprocess.run([program, *arguments], env=env or without_display(), capture_output=True, text=True,
                          timeout=WAIT)


def test_answers_and_mistakes_without_a_display(program):
    with tempfile.TemporaryDirectory() as scratch:
        plain_file = os.path.join(scratch, "file")
        open(plain_file, "w").close()
        answers = [
            (["--version"], "Tavilune 2."),
            (["-v"], "Tavilune 2."),
            (["--help"], USAGE),
            (["--help", "--keep-above"], "--settings-dir <dir>"),
        ]
        for arguments, shown in answers:
            done = run(program, *arguments)
            check(done.returncode == 0, f"{arguments}: status {done.returncode}, {done.stderr!r}")
            check(done.stdout.startswith(shown) or shown in done.stdout, f"{arguments}: printed {done.stdout!r}")
        help_text = run(program, "--help").stdout
        check("Tavilune.ini" in help_text, f"--help does not say where the settings are: {help_text!r}")
        mistakes = [
            (["--frobnicate"], "frobnicate"),
            (["--keep-above", "--bogus=1"], "bogus"),
            (["stray"], "stray"),
            (["--autostart", "maybe"], "maybe"),
            (["--settings-dir"], "settings-dir"),
            (["--settings-dir", os.path.join(scratch, "missing")], "no such directory"),
            (["--settings-dir", plain_file], "not a directory"),
        ]
        for arguments, named in mistakes:
            done = run(program, *arguments)
            check(done.returncode == 2, f"{arguments}: status {done.returncode}, expected 2")
            lines = done.stderr.splitlines()
            check(len(lines) == 2 and named in lines[0] and lines[1] == USAGE,
                  f"{arguments}: expected the error naming {named!r} and the usage line, got {done.stderr!r}")
            check(done.stdout == "", f"{arguments}: printed {done.stdout!r}")


def test_a_mistake_shows_no_window(program):
    with Display() as display:
        known = display.visible_windows()
        done = display.run(program, "--frobnicate")
        check(done.returncode == 2, f"status {done.returncode}, expected 2")
        check(display.visible_windows() == known, "a window appeared")


def test_autostart_writes_and_removes_the_login_entry(program):
    with tempfile.TemporaryDirectory() as config, tempfile.TemporaryDirectory() as settings:
        entry = os.path.join(config, "autostart", "tavilune.desktop")
        env = without_display(XDG_CONFIG_HOME=config)
        done = run(program, "--autostart", "on", "--keep-above", "--settings-dir", settings, env=env)
        check(done.returncode == 0, f"--autostart on: status {done.returncode}, {done.stderr!r}")
        check(os.path.isfile(entry), "no login entry written")
        valid = subprocess.run(["desktop-file-validate", entry], capture_output=True, text=True, timeout=WAIT)
        check(valid.returncode == 0, f"the login entry is not valid: {valid.stdout}{valid.stderr}")
        with open(entry) as file:
            exec_lines = [line for line in file.read().splitlines() if line.startswith("Exec=")]
        expected = f"Exec={os.path.realpath(program)} --settings-dir {os.path.realpath(settings)}/ --keep-above"
        check(exec_lines == [expected], f"the entry runs {exec_lines}, expected {expected!r}")
        said = f"The bar will start at login: {entry} runs {expected[len('Exec='):]}\n"
        check(done.stdout == said, f"--autostart on said {done.stdout!r}, expected {said!r}")
        answers = [("first", f"The bar will no longer start at login: removed {entry}\n"),
                   ("second", f"The bar was not set to start at login: there is no {entry}\n")]
        for attempt, said in answers:
            done = run(program, "--autostart", "off", env=env)
            check(done.returncode == 0, f"--autostart off ({attempt}): status {done.returncode}, {done.stderr!r}")
            check(not os.path.exists(entry), "the login entry is still there")
            check(done.stdout == said, f"--autostart off ({attempt}) said {done.stdout!r}, expected {said!r}")


class BarWithArguments(Bar):
    """The bar started with command-line arguments."""

    def __init__(self, display, program, arguments, settings=None):
        super().__init__(display, program, settings, arguments=arguments)

    def states(self):
        return self.display.run("xprop", "-id", self.window, "_NET_WM_STATE").stdout


def test_settings_dir_and_keep_above(program):
    settings = tempfile.mkdtemp(prefix="tavilune-e2e-settings-")
    try:
        with open(os.path.join(settings, "Tavilune.ini"), "wb") as file:
            file.write(settings_text(1500, 3000))
        with Display() as display:
            with BarWithArguments(display, program, []) as plain:
                check("_NET_WM_STATE_ABOVE" not in plain.states(), "a plain start keeps the bar above")
            arguments = ["--keep-above", "--settings-dir", settings]
            with BarWithArguments(display, program, arguments) as bar:
                check(bar.geometry()[:2] == (100, 200), f"the bar is at {bar.geometry()[:2]}, not where "
                                                        "the settings directory's file puts it")
                check("_NET_WM_STATE_ABOVE" in bar.states(), f"the bar is not kept above: {bar.states()!r}")
                check(bar.start().wait(WAIT) == 0, "the second start should end with 0")
                shown = display.xdotool("search", "--onlyvisible", "--classname", "^tavilune$")
                check(shown == [bar.window], f"expected only the first bar, found {shown}")
    finally:
        shutil.rmtree(settings, ignore_errors=True)


if __name__ == "__main__":
    run_named_test(globals())

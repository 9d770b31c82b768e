#!/usr/bin/env python3
"""End to end: where the settings live and how their life ends, with the real program.

    settings_life_e2e.py PATH_TO_TAVILUNE TEST_NAME

- a session taken up after a crash during a save is saved at its normal end;
- a save that fails at the end keeps the changes, says so and ends with status 1;
- one bar per settings folder, whichever copy of the program starts it, and once the first
  change has made the folder;
- an installed program keeps every user's settings in the user's own folder, root's too;
- --help names the settings file that --settings-dir chooses;
- without a session bus no bus daemon is started.
"""

import os
import shutil
import signal
import stat
import subprocess
import tempfile

from xsession import WAIT, Bar, Display, check, read, run_named_test, slot_record, settings_text, wait_for, window_of


def named_row(name):
    return [slot_record("/bin/true" if slot == 0 else "", name if slot == 0 else "") for slot in range(10)]


def recovery_text(name):
    rows = "".join(line + "\r\n" for _ in range(90) for line in ("", "", "", "0", "", ""))
    return settings_text(135, 2400, slots=named_row(name)) + rows.encode()


def first_name(path):
    return read(path).split(b"\r\n")[1].decode()


def test_a_session_taken_up_after_a_crash_during_a_save_is_saved(program):
    with Display() as display:
        bar = Bar(display, program, settings_text(135, 2400, slots=named_row("OLD")))
        try:
            with open(os.path.join(bar.directory, "Tavilune.recover"), "wb") as file:
                file.write(recovery_text("RECOVERED"))
            with open(os.path.join(bar.directory, ".Tavilune.ini.tmp"), "wb") as file:
                file.write(b"half of a save")
            with bar:
                bar.process.send_signal(signal.SIGTERM)
                check(bar.ended() == 0, "the bar should end normally")
                check(first_name(bar.ini) == "RECOVERED", f"the settings file says {first_name(bar.ini)!r}")
                check(not os.path.exists(os.path.join(bar.directory, "Tavilune.recover")),
                      "the recovery file goes once the settings are saved")
                leftovers = [name for name in os.listdir(bar.directory) if name.endswith(".tmp")]
                check(not leftovers, f"temporary files stayed: {leftovers}")
        finally:
            bar.clean_up()


def test_a_failed_save_at_the_end_keeps_the_changes_and_says_so(program):
    with Display() as display, Bar(display, program, settings_text(135, 2400, slots=named_row("OLD"))) as bar:
        recovery = os.path.join(bar.directory, "Tavilune.recover")
        bar.drag_to(300, 400)  # a change: the recovery file holds it at once
        wait_for(lambda: os.path.exists(recovery), "the recovery file after the drag")
        # Nothing can be put where the settings file stood.
        os.remove(bar.ini)
        os.makedirs(os.path.join(bar.ini, "in the way"))
        bar.process.send_signal(signal.SIGTERM)
        status = bar.ended()
        output = read(bar.output).decode(errors="replace")
        check(status == 1, f"a failed save must end with status 1, not {status}")
        check(bar.ini in output and "could not be saved" in output and recovery in output,
              f"standard error must name the file, the failure and where the changes are: {output!r}")
        check(os.path.exists(recovery), "the recovery file keeps the changes")
        os.rmdir(os.path.join(bar.ini, "in the way"))
        os.rmdir(bar.ini)
        bar.window = bar.start_with_a_window()
        left, top, _, _ = bar.geometry()
        check((left, top) == (300, 400), f"the next start takes up the dragged bar, not ({left}, {top})")


def test_one_bar_per_settings_folder_whichever_copy_starts_it(program):
    with Display() as display, tempfile.TemporaryDirectory() as shared, tempfile.TemporaryDirectory() as other:
        first = Bar(display, program, arguments=["--settings-dir", shared])
        second_copy = Bar(display, program, arguments=["--settings-dir", shared])
        elsewhere = Bar(display, program, arguments=["--settings-dir", other])
        try:
            with first:
                second_copy.runtime = first.runtime  # the same user's session
                elsewhere.runtime = first.runtime
                started = second_copy.start()
                check(started.wait(WAIT) == 0, "a second start for the same settings ends at once, normally")
                check(display.xdotool("search", "--onlyvisible", "--pid", str(started.pid)) == [],
                      "the second start shows no window")
                window = elsewhere.start_with_a_window()
                check(window != first.window, "a bar with settings of its own runs beside the first")
                check(first.process.poll() is None, "the first bar runs on")
        finally:
            for bar in (second_copy, elsewhere):
                bar.clean_up()


def installed_tree(program, scratch):
    """An installation in a scratch prefix: the program and the marker the install writes."""
    prefix = os.path.join(scratch, "prefix")
    os.makedirs(os.path.join(prefix, "bin"))
    os.makedirs(os.path.join(prefix, "share", "tavilune"))
    installed = os.path.join(prefix, "bin", "tavilune")
    shutil.copy2(program, installed)
    open(os.path.join(prefix, "share", "tavilune", "installed"), "w").close()
    return prefix, installed


def test_an_installed_program_keeps_settings_in_the_users_folder(program):
    with Display() as display, tempfile.TemporaryDirectory() as scratch:
        prefix, installed = installed_tree(program, scratch)
        home = os.path.join(scratch, "home")
        os.makedirs(home)
        # An older installation's settings file beside the program: the starting point only.
        shared = os.path.join(prefix, "bin", "Tavilune.ini")
        with open(shared, "wb") as file:
            file.write(settings_text(135, 2400, slots=named_row("SHARED")))
        before = read(shared)
        env = dict(display.env, HOME=home, XDG_RUNTIME_DIR=scratch, XDG_CACHE_HOME=scratch)
        env.pop("XDG_CONFIG_HOME", None)
        output = os.path.join(scratch, "output")

        with open(output, "wb") as file:
            process = subprocess.Popen([installed], cwd="/", env=env, stdout=file, stderr=subprocess.STDOUT)
        window_of(display, process)
        process.send_signal(signal.SIGTERM)
        check(process.wait(WAIT) == 0, f"the installed bar should end normally: {read(output)!r}")
        own = os.path.join(home, ".config", "tavilune", "Tavilune.ini")
        check(os.path.exists(own), "the settings go to ~/.config/tavilune/")
        check(first_name(own) == "SHARED", "the older installation's file is the starting point")
        check(read(shared) == before, "the file beside the installed program is never written")
        written = sorted(name for name in os.listdir(os.path.join(prefix, "bin")))
        check(written == ["Tavilune.ini", "tavilune"], f"the program's folder holds {written}")
        mode = stat.S_IMODE(os.stat(os.path.join(home, ".config", "tavilune")).st_mode)
        check(mode == 0o700, f"the settings folder is the user's alone, not {oct(mode)}")


def test_a_start_after_the_first_change_made_the_settings_folder_leaves_one_bar(program):
    """A fresh installation: the first change of the first bar makes the settings folder,
    ~/.config/tavilune; a start after that finds that bar and ends without a bar of its own."""
    with Display() as display, tempfile.TemporaryDirectory() as scratch:
        _, installed = installed_tree(program, scratch)
        display.env["HOME"] = os.path.join(scratch, "home")
        display.env.pop("XDG_CONFIG_HOME", None)
        recovery = os.path.join(scratch, "home", ".config", "tavilune", "Tavilune.recover")
        bar = Bar(display, program)
        bar.program = installed
        with bar:
            bar.drag_to(300, 400)
            wait_for(lambda: os.path.exists(recovery), "the first change to make the settings folder")
            second = bar.start()
            check(second.wait(WAIT) == 0, "a second start for the same settings ends at once, normally")
            check(display.xdotool("search", "--onlyvisible", "--pid", str(second.pid)) == [],
                  "the second start shows no window")
            check(bar.process.poll() is None, "the first bar runs on")


def test_help_names_the_file_the_options_choose(program):
    with tempfile.TemporaryDirectory() as scratch:
        prefix, installed = installed_tree(program, scratch)
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": os.path.join(scratch, "home")}
        chosen = os.path.join(scratch, "chosen")
        os.makedirs(chosen)
        cases = [
            ([installed, "--help"], os.path.join(scratch, "home", ".config", "tavilune", "Tavilune.ini")),
            ([installed, "--settings-dir", chosen, "--help"], os.path.join(chosen, "Tavilune.ini")),
            ([installed, "--help", "--settings-dir", chosen], os.path.join(chosen, "Tavilune.ini")),
            ([program, "--help"], os.path.join(os.path.dirname(os.path.realpath(program)), "Tavilune.ini")),
        ]
        for command, named in cases:
            done = subprocess.run(command, env=env, capture_output=True, text=True, timeout=WAIT)
            check(done.returncode == 0, f"{command}: status {done.returncode}")
            check(f"Settings: {named}\n" in done.stdout, f"{command} must name {named}: {done.stdout!r}")


def test_no_bus_daemon_is_started_without_a_session_bus(program):
    """Without a session bus, D-Bus's autolaunch would start a daemon for the display that
    outlives the bar, and name its pid in an X property: the property's atom is made then."""
    with Display() as display:
        display.env.pop("DBUS_SESSION_BUS_ADDRESS", None)
        with Bar(display, program) as bar:
            bar.process.send_signal(signal.SIGTERM)
            check(bar.ended() == 0, "the bar should end normally")
        noted = display.run("xprop", "-root", "_DBUS_SESSION_BUS_PID").stdout
        check("no such atom" in noted, f"a bus daemon was started for the display: {noted.strip()}")


if __name__ == "__main__":
    run_named_test(globals())

#!/usr/bin/env python3
"""End-to-end tests of the Windows installer, its uninstaller and the portable zip under Wine.

    installer_e2e.py PATH_TO_SETUP_EXE PATH_TO_PORTABLE_ZIP PATH_TO_TAVILUNE_EXE TEST_NAME

The packages must be newer than the program they hold (scripts/package-windows makes them).

Each test starts its own display on the prefix (wine_session.py), takes away whatever an
earlier installation left in the prefix, and exits non-zero with a message at the first
failed check; the display's windows, a screenshot and the programs' output are printed then.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import zipfile

from wine_session import WindowsBar, WineDisplay, appdata_folder, linux_path
from xsession import FRAME, WAIT, check, check_saved_position, read, run_test, settings_text, wait_for

INSTALL_FOLDER = r"C:\Program Files\Tavilune"
UNINSTALL_KEY = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tavilune"
RUN_KEY = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Run"
START_MENU_ENTRY = r"C:\ProgramData\Microsoft\Windows\Start Menu\Programs\Tavilune.lnk"
# A folder without spaces: Wine quotes an argument that has one, and the installer takes /D=
# and the uninstaller _?= only unquoted.
CHOSEN_FOLDER = r"C:\Apps\Tavilune"


def registry_values(display, key):
    """A registry key's values as `reg query` shows them (a DWORD as 0x...); none for a key
    that is not there."""
    done = display.wine("reg", "query", key)
    values = {}
    for line in done.stdout.splitlines():
        fields = line.strip().split(None, 2)
        if len(fields) >= 2 and fields[1].startswith("REG_"):
            values[fields[0]] = fields[2] if len(fields) == 3 else ""
    return values


def run_value(display):
    return registry_values(display, RUN_KEY).get("Tavilune")


def forget_installation(display, *folders):
    """Takes away every trace of an installation, so that a test starts on a fresh prefix."""
    for folder in (INSTALL_FOLDER, *folders):
        shutil.rmtree(linux_path(folder), ignore_errors=True)
    shutil.rmtree(appdata_folder(display), ignore_errors=True)
    if os.path.exists(linux_path(START_MENU_ENTRY)):
        os.remove(linux_path(START_MENU_ENTRY))
    display.wine("reg", "delete", UNINSTALL_KEY, "/f")
    display.wine("reg", "delete", RUN_KEY, "/v", "Tavilune", "/f")


def install(display, setup, *options):
    """Runs the installer silently with the options; its exit status once it has ended."""
    return display.wine(setup, "/S", *options).returncode


def uninstall(display, folder=INSTALL_FOLDER):
    """Runs the uninstaller silently as Apps & features does; it hands its work to a copy of
    itself in the temporary folder, so its end is the end of every program of the prefix."""
    done = display.wine(folder + r"\Uninstall.exe", "/S")
    check(done.returncode == 0, f"the uninstaller did not start: {done.stdout}{done.stderr}")
    display.run("wineserver", "-w")


def installed_files(folder=INSTALL_FOLDER):
    path = linux_path(folder)
    return sorted(os.listdir(path)) if os.path.isdir(path) else []


class BarInPlace(WindowsBar):
    """tavilune.exe run where it is, not from a copy, with its settings in the folder given."""

    def __init__(self, display, program, settings_folder):
        self.display = display
        self.arguments = []
        self.program = program
        self.ini = os.path.join(settings_folder, "Tavilune.ini")
        self.bak = os.path.join(settings_folder, "Tavilune.bak")
        self.process = None

    def clean_up(self):
        if self.process and self.process.poll() is None:
            self.process.kill()
            self.process.wait()

    def close_with_alt_f4(self):
        left, top, _, _ = self.geometry()
        self.display.pointer_to(left + FRAME + 300, top + FRAME + 8)
        self.display.xdotool("key", "alt+F4")


def installed_bar(display, folder=INSTALL_FOLDER):
    """The installed program: its settings are the user's, in %APPDATA%\\Tavilune."""
    return BarInPlace(display, folder + r"\tavilune.exe", appdata_folder(display))


def check_installation(display, folder):
    """The program, its marker (an empty file), the uninstaller, the Start-menu entry and the
    Apps & features entry are in place."""
    check(installed_files(folder) == ["Uninstall.exe", "copyright.txt", "installed", "tavilune.exe"],
          f"{folder} holds {installed_files(folder)}")
    check(read(os.path.join(linux_path(folder), "installed")) == b"", "the marker is not empty")
    check(os.path.isfile(linux_path(START_MENU_ENTRY)), "no Start-menu entry")
    uninstaller = folder + r"\Uninstall.exe"
    expected = {
        "DisplayName": "Tavilune",
        "DisplayVersion": "2.0",
        "Publisher": "Tavilune",
        "DisplayIcon": folder + r"\tavilune.exe,0",
        "InstallLocation": folder,
        "UninstallString": f'"{uninstaller}"',
        "QuietUninstallString": f'"{uninstaller}" /S',
        "NoModify": "0x1",
        "NoRepair": "0x1",
    }
    entry = registry_values(display, UNINSTALL_KEY)
    for name, value in expected.items():
        check(entry.get(name) == value, f"the uninstall entry's {name} is {entry.get(name)!r}, not {value!r}")
    size = entry.get("EstimatedSize")
    program_size = os.path.getsize(os.path.join(linux_path(folder), "tavilune.exe"))
    check(size is not None and int(size, 16) >= program_size // 1024,
          f"EstimatedSize is {size}, the program alone {program_size} bytes")


def check_uninstalled(display, folder):
    check(not os.path.exists(linux_path(folder)), f"{folder} is left with {installed_files(folder)}")
    check(not os.path.exists(linux_path(START_MENU_ENTRY)), "the Start-menu entry is left")
    check(not registry_values(display, UNINSTALL_KEY), "the uninstall entry is left")
    check(run_value(display) is None, "the Run value is left")


def test_silent_install_and_the_installed_bar_keeps_its_settings_in_appdata(setup, _):
    """A silent installation puts everything in place; the installed bar saves into the user's
    %APPDATA%\\Tavilune and writes nothing beside itself; installing again while it runs closes
    it, which saves it, and keeps the settings."""
    with WineDisplay() as display:
        forget_installation(display)
        check(install(display, setup) == 0, "the silent installation failed")
        check_installation(display, INSTALL_FOLDER)
        check(run_value(display) is None, "Start with Windows is on without being asked")
        with installed_bar(display) as bar:
            bar.drag_to(197, 497)
            bar.close_with_alt_f4()
            check(bar.ended() == 0, "Alt+F4 should end the installed bar normally")
            check_saved_position(bar, 197, 497)
            check(installed_files(INSTALL_FOLDER) == ["Uninstall.exe", "copyright.txt", "installed", "tavilune.exe"],
                  f"the installed bar wrote beside itself: {installed_files(INSTALL_FOLDER)}")

            bar.window = bar.start_with_a_window()
            bar.drag_to(222, 333)
            check(install(display, setup) == 0, "installing over a running bar failed")
            check(bar.ended() == 0, "the installer's request to close should end the bar normally")
            check_saved_position(bar, 222, 333)
            check_installation(display, INSTALL_FOLDER)


def test_silent_uninstall_closes_the_bar_and_keeps_the_settings(setup, _):
    """The silent uninstaller asks a running bar to close, which saves it, then removes the
    program, its marker, the Start-menu entry and the uninstall entry, and keeps the user's
    settings."""
    with WineDisplay() as display:
        forget_installation(display)
        check(install(display, setup) == 0, "the silent installation failed")
        with installed_bar(display) as bar:
            bar.drag_to(123, 456)
            uninstall(display)
            check(bar.ended() == 0, "the uninstaller's request to close should end the bar normally")
            check_saved_position(bar, 123, 456)
        check_uninstalled(display, INSTALL_FOLDER)
        check(os.path.isfile(bar.ini), "the user's settings are gone")


def shows_text(display, window, text):
    """Whether the window shows the text, read off the screen with tesseract."""
    image = os.path.join(display.scratch, "page.png")
    shot = display.run("import", "-window", window, "-resize", "300%", "png:" + image)
    check(shot.returncode == 0, f"no picture of the window: {shot.stderr}")
    return any(text in " ".join(line.split()) for line in display.run("tesseract", image, "-").stdout.splitlines())


def test_the_uninstaller_removes_the_settings_only_when_asked(setup, _):
    """The uninstaller's "Also remove my settings", off at first, removes the user's
    %APPDATA%\\Tavilune when ticked."""
    with WineDisplay() as display:
        forget_installation(display)
        check(install(display, setup) == 0, "the silent installation failed")
        settings = appdata_folder(display)
        os.makedirs(settings)
        with open(os.path.join(settings, "Tavilune.ini"), "wb") as file:
            file.write(settings_text(1500, 3000))
        # Its copy in the temporary folder, which shows the pages, keeps the output open.
        with open(display.output_file("Uninstall.exe"), "wb") as output:
            subprocess.Popen(["wine", INSTALL_FOLDER + r"\Uninstall.exe"], env=display.env, stdout=output,
                             stderr=subprocess.STDOUT)
        window, = display.find_windows("--name", "^Tavilune Uninstall")
        pages = [("Uninstall Tavilune", "Return"), ("Also remove my settings", "Down space Return"),
                 ("Uninstallation Complete", "Return")]
        for shown, keys in pages:
            wait_for(lambda: shows_text(display, window, shown), f"the uninstaller's page with {shown!r}")
            display.focus(window)
            display.xdotool("key", *keys.split())
        display.run("wineserver", "-w")
        check_uninstalled(display, INSTALL_FOLDER)
        check(not os.path.exists(settings), "the settings are left though the uninstaller was asked to remove them")


def test_a_bar_that_cannot_save_keeps_the_uninstaller_from_removing_it(setup, _):
    """A bar whose save fails stays, saying so; the silent uninstaller then gives up with a
    failure status and removes nothing."""
    with WineDisplay() as display:
        forget_installation(display, CHOSEN_FOLDER)
        check(install(display, setup, "/D=" + CHOSEN_FOLDER) == 0, "the silent installation failed")
        settings = appdata_folder(display)
        os.makedirs(settings)
        ini = os.path.join(settings, "Tavilune.ini")
        with open(ini, "wb") as file:
            file.write(settings_text(1500, 3000))
        os.chmod(ini, 0o444)
        try:
            with installed_bar(display, CHOSEN_FOLDER) as bar:
                bar.drag_to(111, 222)
                # Run in place (_?=), the uninstaller's status is its own.
                done = display.wine(CHOSEN_FOLDER + r"\Uninstall.exe", "/S", "_?=" + CHOSEN_FOLDER,
                                    timeout=WAIT + 30)
                check(done.returncode == 2, f"the uninstaller ended with {done.returncode}, not 2 for cancelled")
                check(bar.process.poll() is None, "the bar that could not save has ended")
                check_installation(display, CHOSEN_FOLDER)
        finally:
            os.chmod(ini, 0o644)


def test_start_with_windows_in_a_chosen_folder(setup, _):
    """/AUTOSTART=on writes the current user's Run value naming the program in the folder /D=
    chose; a later installation keeps the choice unless told otherwise; the uninstaller
    removes the value; a wrong value is refused before anything is installed."""
    folder = CHOSEN_FOLDER
    wanted = f'"{folder}\\tavilune.exe"'
    with WineDisplay() as display:
        forget_installation(display, folder)
        check(install(display, setup, "/AUTOSTART=maybe", "/D=" + folder) != 0, "/AUTOSTART=maybe was taken")
        check(installed_files(folder) == [], f"a refused installation left {installed_files(folder)}")

        steps = [(["/AUTOSTART=on"], wanted), ([], wanted), (["/AUTOSTART=off"], None), ([], None),
                 (["/AUTOSTART=on"], wanted)]
        for options, expected in steps:
            check(install(display, setup, *options, "/D=" + folder) == 0, f"installing with {options} failed")
            found = run_value(display)
            check(found == expected, f"after installing with {options} the Run value is {found!r}, not {expected!r}")
        check_installation(display, folder)
        check(not os.path.exists(linux_path(INSTALL_FOLDER)), "Program Files was written though /D= chose another")
        uninstall(display, folder)
        check_uninstalled(display, folder)


def test_portable_zip_keeps_its_settings_beside_itself(_, portable_zip):
    """The zip holds Tavilune\\tavilune.exe and no marker; unpacked anywhere, the bar saves its
    settings beside itself and nothing in %APPDATA%."""
    with zipfile.ZipFile(portable_zip) as archive:
        names = sorted(archive.namelist())
    check(names == ["Tavilune/", "Tavilune/copyright.txt", "Tavilune/tavilune.exe"], f"the zip holds {names}")
    with tempfile.TemporaryDirectory() as folder, WineDisplay() as display:
        forget_installation(display)
        with zipfile.ZipFile(portable_zip) as archive:
            archive.extractall(folder)
        unpacked = os.path.join(folder, "Tavilune")
        with BarInPlace(display, os.path.join(unpacked, "tavilune.exe"), unpacked) as bar:
            bar.drag_to(150, 250)
            bar.close_with_alt_f4()
            check(bar.ended() == 0, "Alt+F4 should end the portable bar normally")
            check_saved_position(bar, 150, 250)
        check(not os.path.exists(appdata_folder(display)), "the portable bar wrote into %APPDATA%")


def main():
    if len(sys.argv) != 5:
        sys.exit(f"usage: {sys.argv[0]} PATH_TO_SETUP_EXE PATH_TO_PORTABLE_ZIP PATH_TO_TAVILUNE_EXE TEST_NAME")
    setup, portable_zip, program, name = sys.argv[1:]
    test = globals().get("test_" + name)
    if test is None:
        sys.exit(f"no test {name}")
    for package in (setup, portable_zip):
        if not os.path.isfile(package) or os.path.getmtime(package) < os.path.getmtime(program):
            sys.exit(f"FAILED {name}: {package} is missing or older than {program}: run scripts/package-windows")
    run_test(name, test, setup, portable_zip)


if __name__ == "__main__":
    main()

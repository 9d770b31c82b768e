#!/usr/bin/env python3
"""End-to-end tests of "Applications..." in "Application Property" of tavilune.exe under Wine:
the chooser lists the shortcuts of the prefix's Start menu, made as an installer makes them
by make_shortcut.exe, and fills the fields from the one taken.

    application_chooser_e2e.py PATH_TO_TAVILUNE_EXE PATH_TO_DIALOG_CONTROLS_EXE PATH_TO_MAKE_SHORTCUT_EXE
                               PATH_TO_A_PROGRAM TEST_NAME
"""

import os
import shutil
import tempfile

from properties_dialog_e2e import (ARGUMENT, CAPTION, COMMAND, NAME, OK, PREVIEW, START_IN, RED, Session, control,
                                   slot_lines, texts, write_icon)
from wine_session import WineDisplay, appdata_folder, screen_pixels, windows_path
from xsession import check, run_named_test, slot_record, wait_for

CHOOSER = "Applications"
APPLICATIONS = 112  # the button's id
LIST, FIND = 403, 402
# The shortcuts each test makes, by their names in the Start menu.
OFFERED = ("Record Launch", "Tools\\XTerm", "Tools\\UXTerm")
NOT_OFFERED = ("Uninstall Record", "Record Readme")


class Shortcuts:
    """Shortcuts in the prefix's Start-menu Programs folder for the length of a test: three
    applications, an uninstaller and a document, each to a file that exists."""

    def __init__(self, display, make_shortcut, program, folder):
        self.display, self.make_shortcut = display, make_shortcut
        self.programs = os.path.join(os.path.dirname(appdata_folder(display)), "Microsoft", "Windows", "Start Menu",
                                     "Programs")
        self.icon = write_icon(folder, "record.ico", RED)
        self.program = windows_path(program)
        uninstaller = os.path.join(folder, "unins000.exe")
        shutil.copy(program, uninstaller)
        readme = os.path.join(folder, "readme.txt")
        with open(readme, "w") as file:
            file.write("read me\n")
        self.made = {
            "Record Launch": (self.program, "--from-menu", "Z:\\tmp", self.icon, "0"),
            "Tools\\XTerm": (self.program, "-x", "", "", "0"),
            "Tools\\UXTerm": (self.program, "-u", "Z:\\", "", "0"),
            "Uninstall Record": (windows_path(uninstaller), "", "", "", "0"),
            "Record Readme": (windows_path(readme), "", "", "", "0"),
        }

    def __enter__(self):
        for name, fields in self.made.items():
            done = self.display.wine(self.make_shortcut, name, *fields)
            check(done.returncode == 0, f"make_shortcut {name} failed: {done.stdout}{done.stderr}")
        return self

    def __exit__(self, *failure):
        for name in self.made:
            path = os.path.join(self.programs, *name.split("\\")) + ".lnk"
            if os.path.exists(path):
                os.unlink(path)
        shutil.rmtree(os.path.join(self.programs, "Tools"), ignore_errors=True)


class Chooser:
    """The chooser opened from the properties dialog of a session."""

    def __init__(self, session):
        self.session, self.dialogs, self.display = session, session.dialogs, session.display

    def open(self):
        properties = self.session.read()
        self.dialogs.click(properties, control(properties, APPLICATIONS))
        self.dialogs.wait(CHOOSER)
        self.session.keyboard_to(CHOOSER)
        return self.read()

    def read(self):
        return self.dialogs.wait(CHOOSER)

    def shown(self):
        listed = control(self.read(), LIST)
        return listed["items"], listed["selected"]

    def type(self, text):
        self.display.xdotool("type", "--delay", "30", "--", text)
        wait_for(lambda: control(self.read(), FIND)["text"].endswith(text), f"the find field to take {text!r}")

    def key(self, *keys):
        self.display.xdotool("key", "--delay", "50", *keys)

    def wait_shown(self, items, selected, what):
        wait_for(lambda: self.shown() == (items, selected), f"{what}: the list to show {items} with {selected} "
                 f"chosen, not {self.shown()}")


def test_typing_and_enter_fill_the_fields_from_a_shortcut_and_ok_stores_them(program, tool, make_shortcut, target):
    """The chooser lists the Start menu's applications by name without ".lnk", sorted, and
    leaves out the uninstaller and the document; typing keeps the names holding the text, a
    name starting with it first; Enter takes the first and fills every field and the icon
    from the shortcut, and puts the keyboard on OK; Enter then stores the slot."""
    with tempfile.TemporaryDirectory() as folder, WineDisplay() as display:
        with Shortcuts(display, make_shortcut, target, folder) as shortcuts, \
                Session(display, program, tool, [slot_record("", "")] * 10) as session:
            session.open(2)
            chooser = Chooser(session)
            dialog = chooser.open()
            check(control(dialog, FIND)["focused"], "the keyboard should be in the find field")
            items, selected = chooser.shown()
            ours = [item for item in items if item in ("Record Launch", "XTerm", "UXTerm")]
            check(ours == ["Record Launch", "UXTerm", "XTerm"], f"the list shows {items}")
            check(not {"Uninstall Record", "Record Readme", "Record Launch.lnk"} & set(items),
                  f"the list offers what is no application: {items}")
            check(selected == 0, f"item {selected} is chosen, not the first")

            chooser.type("xterm")
            chooser.wait_shown(["XTerm", "UXTerm"], 0, "xterm typed")
            chooser.key("BackSpace", "BackSpace", "BackSpace", "BackSpace", "BackSpace")
            chooser.type("rec")
            chooser.wait_shown(["Record Launch"], 0, "rec typed")
            chooser.key("Return")
            session.dialogs.wait_closed(CHOOSER)
            session.keyboard_to(CAPTION)

            dialog = session.read()
            expected = {NAME: "Record Launch", COMMAND: shortcuts.program, ARGUMENT: "--from-menu", START_IN: "Z:\\tmp"}
            check({k: v.lower() for k, v in texts(dialog).items()} == {k: v.lower() for k, v in expected.items()},
                  f"the fields read {texts(dialog)}, expected {expected}")
            check(control(dialog, OK)["focused"], "the keyboard should be on OK")
            preview = control(dialog, PREVIEW)["rect"]
            x, y = dialog["client"][0] + preview[0] + 20, dialog["client"][1] + preview[1] + 20
            wait_for(lambda: screen_pixels(display, x, y, 1, 1)[0][0] == RED, "the preview to show the shortcut's icon")
            shown = texts(dialog)
            session.key("Return")
            saved = slot_lines(session.bar, 2)
            check(saved[0] == shown[COMMAND] and saved[1:] == ["Record Launch", shortcuts.icon, "0", "Z:\\tmp",
                                                                "--from-menu"],
                  f"slot 2 saved as {saved}")


def test_the_keys_move_through_the_list_and_escape_changes_nothing(program, tool, make_shortcut, target):
    """Up and Down move the choice from the find field; text no name holds empties the list
    and Enter then takes nothing; Escape leaves the fields as they were; a double click takes
    the application clicked."""
    with tempfile.TemporaryDirectory() as folder, WineDisplay() as display:
        slots = [slot_record("", "")] * 10
        slots[0] = ("Z:\\tmp\\tool.exe", "Tool", "", "0", "Z:\\tmp", "-t")
        with Shortcuts(display, make_shortcut, target, folder), Session(display, program, tool, slots) as session:
            before = texts(session.open(0))
            chooser = Chooser(session)
            chooser.open()
            chooser.type("xterm")
            chooser.wait_shown(["XTerm", "UXTerm"], 0, "xterm typed")
            chooser.key("Down")
            chooser.wait_shown(["XTerm", "UXTerm"], 1, "Down")
            chooser.key("Up")
            chooser.wait_shown(["XTerm", "UXTerm"], 0, "Up")
            check(control(chooser.read(), FIND)["focused"], "the keys took the keyboard from the find field")

            chooser.type("q")
            chooser.wait_shown([], -1, "xtermq typed")
            check(not control(chooser.read(), OK)["enabled"], "OK is enabled with nothing chosen")
            chooser.key("Return")
            check(chooser.shown() == ([], -1), "Enter with nothing chosen closed the chooser")
            chooser.key("Escape")
            session.dialogs.wait_closed(CHOOSER)
            session.keyboard_to(CAPTION)
            check(texts(session.read()) == before, f"Escape changed the fields to {texts(session.read())}")

            chooser.open()
            chooser.type("xterm")
            chooser.wait_shown(["XTerm", "UXTerm"], 0, "xterm typed again")
            # The rows are a little higher than the icons, 32 pixels at 96 dpi: inside the second.
            x, y = session.dialogs.point(chooser.read(), control(chooser.read(), LIST), 60, 50)
            display.xdotool("mousemove", "--sync", str(x), str(y))
            display.xdotool("click", "--repeat", "2", "--delay", "80", "1")
            session.dialogs.wait_closed(CHOOSER)
            session.keyboard_to(CAPTION)
            filled = texts(session.read())
            check(filled[NAME] == "UXTerm" and filled[ARGUMENT] == "-u" and filled[START_IN] == "Z:\\",
                  f"the double click filled {filled}")
            session.key("Escape")


def main():
    run_named_test(globals(), "PATH_TO_TAVILUNE_EXE", "PATH_TO_DIALOG_CONTROLS_EXE", "PATH_TO_MAKE_SHORTCUT_EXE",
                   "PATH_TO_A_PROGRAM")


if __name__ == "__main__":
    main()

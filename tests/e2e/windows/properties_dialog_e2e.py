#!/usr/bin/env python3
"""End-to-end tests of "Application Property" in tavilune.exe under Wine, opened from the bar
as a user does and driven with xdotool.

    properties_dialog_e2e.py PATH_TO_TAVILUNE_EXE PATH_TO_DIALOG_CONTROLS_EXE TEST_NAME

dialog_controls.exe reads the dialog's controls, their texts, places and focus; the effects
are checked on the bar's pixels, in Tavilune.recover and in Tavilune.ini after the exit
hint's left click saves it.
"""

import os
import re
import shutil
import tempfile

from wine_session import Dialogs, WindowsBar, WineDisplay, ico_bytes, screen_pixels, system_colour, windows_path
from xsession import FRAME, check, read, run_named_test, saved_lines, settings_text, slot_record, wait_for

CAPTION = "Application Property"
CHOOSER = "Select Application"
RED, GREEN = (255, 0, 0), (0, 255, 0)
FACE = system_colour(15)
PITCH, TOP_MARGIN, LEFT_MARGIN = 60, 18, 12  # the default layout

# The controls by their ids, and the names of their places in the shared twips table.
PREVIEW, CHANGE_ICON, NAME, COMMAND, BROWSE, ARGUMENT, START_IN, OK, CANCEL = 101, 102, 104, 106, 107, 109, 111, 1, 2
PLACES = {
    "icon_preview": PREVIEW, "change_icon_button": CHANGE_ICON, "name_label": 103, "name_field": NAME,
    "command_label": 105, "command_field": COMMAND, "browse_button": BROWSE, "applications_button": 112,
    "argument_label": 108,
    "argument_field": ARGUMENT, "start_in_label": 110, "start_in_field": START_IN, "ok_button": OK,
    "cancel_button": CANCEL,
}
FORM = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "src", "core", "dialogs",
                    "properties_form.h")


def shared_table():
    """The twips of each control and of the client area, as the program has them."""
    with open(FORM) as file:
        text = file.read()
    rects = {name: tuple(int(v) for v in values) for name, *values in
             re.findall(r"TwipRect (\w+)\{(\d+), (\d+), (\d+), (\d+)\}", text)}
    client = tuple(int(v) for v in re.search(r"TwipSize client\{(\d+), (\d+)\}", text).groups())
    return rects, client


def write_icon(folder, name, colour):
    path = os.path.join(folder, name)
    with open(path, "wb") as file:
        file.write(ico_bytes(colour))
    return windows_path(path)


def control(dialog, control_id):
    found = [c for c in dialog["controls"] if c["id"] == control_id]
    check(len(found) == 1, f"no control {control_id} in {dialog['caption']!r}: {dialog['controls']}")
    return found[0]


def texts(dialog):
    return {field: control(dialog, field)["text"] for field in (NAME, COMMAND, ARGUMENT, START_IN)}


def slot_lines(bar, slot):
    """The six saved lines of a slot after the exit hint's left click has saved and ended."""
    bar.click_exit_hint(1)
    check(bar.ended() == 0, "the bar should end normally")
    lines = saved_lines(bar.ini)
    return [line.decode("latin-1") for line in lines[6 * slot:6 * slot + 6]]


class Session:
    """A bar with the first row given, its dialogs, and the steps of a user on them."""

    def __init__(self, display, program, tool, slots):
        self.display = display
        self.bar = WindowsBar(display, program, settings_text(1500, 3000, slots=slots))
        self.dialogs = Dialogs(display, tool)

    def __enter__(self):
        self.bar.__enter__()
        return self

    def __exit__(self, *failure):
        self.bar.__exit__(*failure)

    def button_point(self, column):
        left, top, _, _ = self.bar.geometry()
        return left + FRAME + LEFT_MARGIN + PITCH * column + 26, top + FRAME + TOP_MARGIN + 26

    def icon_colour(self, column):
        x, y = self.button_point(column)
        return screen_pixels(self.display, x + 5, y + 5, 1, 1)[0][0]

    def open(self, column):
        """Right-clicks the button and waits for the dialog, which then has the keyboard."""
        self.display.click(*self.button_point(column), 3)
        dialog = self.dialogs.wait(CAPTION)
        self.keyboard_to(CAPTION)
        return dialog

    def keyboard_to(self, caption):
        window = self.display.find_windows("--name", f"^{caption}$")[0]
        if self.display.xdotool("getwindowfocus") != [window]:
            self.display.focus(window)

    def read(self):
        return self.dialogs.wait(CAPTION)

    def type_into(self, field, text):
        """Clicks into the field and replaces its text."""
        self.dialogs.click(self.read(), control(self.read(), field))
        wait_for(lambda: control(self.read(), field)["focused"], f"field {field} to take the focus")
        self.display.xdotool("key", "End", "shift+Home", "BackSpace")
        if text:
            self.display.xdotool("type", "--delay", "20", "--", text)
        wait_for(lambda: control(self.read(), field)["text"] == text, f"field {field} to read {text!r}")

    def press(self, button):
        self.dialogs.click(self.read(), control(self.read(), button))
        self.dialogs.wait_closed(CAPTION)

    def key(self, key):
        self.display.xdotool("key", key)
        self.dialogs.wait_closed(CAPTION)

    def browse(self, path):
        """ "Browse...", the path typed into the chooser's file name field, and Enter."""
        self.dialogs.click(self.read(), control(self.read(), BROWSE))
        self.dialogs.wait(CHOOSER)
        self.keyboard_to(CHOOSER)
        if path is None:
            self.display.xdotool("key", "Escape")
        else:
            self.display.xdotool("type", "--delay", "20", "--", path)
            self.display.xdotool("key", "Return")
        self.dialogs.wait_closed(CHOOSER)
        self.keyboard_to(CAPTION)
        return self.read()


def test_opens_beside_the_bar_with_the_slots_fields(program, tool):
    """A right release on a button opens the dialog beside the bar with the slot's texts,
    its icon in the preview and the keyboard in Name; on an empty slot the preview is blank
    and the keyboard is in Command."""
    with tempfile.TemporaryDirectory() as folder, WineDisplay() as display:
        red = write_icon(folder, "red.ico", RED)
        slots = [slot_record("", "")] * 10
        slots[0] = (red, "My Red", "", "0", "Z:\\tmp", "--flag 1")
        with Session(display, program, tool, slots) as session:
            dialog = session.open(0)
            check(texts(dialog) == {NAME: "My Red", COMMAND: red, ARGUMENT: "--flag 1", START_IN: "Z:\\tmp"},
                  f"the fields read {texts(dialog)}")
            check(control(dialog, NAME)["focused"], "the keyboard should be in Name")
            bar_left, bar_top, bar_width, bar_height = session.bar.geometry()
            left, top, width, height = dialog["window"]
            check(top + height <= bar_top or top >= bar_top + bar_height, f"the dialog {dialog['window']} covers the bar")
            check(min(abs(bar_top - (top + height)), abs(top - (bar_top + bar_height))) <= 8,
                  f"the dialog {dialog['window']} is not beside the bar {session.bar.geometry()}")
            check(abs((left + width // 2) - (bar_left + bar_width // 2)) <= 2, "the dialog is not centred on the bar")
            preview = control(dialog, PREVIEW)["rect"]
            x, y = dialog["client"][0] + preview[0], dialog["client"][1] + preview[1]
            shown = screen_pixels(display, x, y, 32, 32)
            check(shown[20][20] == RED and shown[2][2] == FACE, f"the preview shows {shown[20][20]}, {shown[2][2]}")
            session.key("Escape")

            dialog = session.open(3)
            check(set(texts(dialog).values()) == {""}, f"an empty slot's fields read {texts(dialog)}")
            check(control(dialog, COMMAND)["focused"], "the keyboard should be in Command on an empty slot")
            preview = control(dialog, PREVIEW)["rect"]
            x, y = dialog["client"][0] + preview[0], dialog["client"][1] + preview[1]
            check(display.colour_count(x, y, 32, 32) == 1, "the preview of an empty slot should be blank")
            session.key("Escape")


def test_typing_and_ok_stores_the_slot(program, tool):
    """Typed texts and OK store the slot as typed: the bar shows its icon at once, the recovery
    file has it, and the saved file has it after the exit hint's left click. Enter in a field
    presses OK."""
    with tempfile.TemporaryDirectory() as folder, WineDisplay() as display:
        green = write_icon(folder, "green.ico", GREEN)
        with Session(display, program, tool, [slot_record("", "")] * 10) as session:
            check(session.icon_colour(1) == FACE, "button 1 starts without an icon")
            session.open(1)
            session.type_into(COMMAND, green)
            session.type_into(NAME, " Green  Thing ")
            session.type_into(ARGUMENT, "-a B")
            session.type_into(START_IN, "Z:\\Tmp")
            session.key("Return")
            wait_for(lambda: session.icon_colour(1) == GREEN, "button 1 to show the green icon")
            wait_for(lambda: os.path.exists(session.bar.recover) and green.encode() in read(session.bar.recover),
                     "the recovery file to hold the new command")
            saved = slot_lines(session.bar, 1)
            check(saved == [green, " Green  Thing ", "", "0", "Z:\\Tmp", "-a B"], f"slot 1 saved as {saved}")


def test_empty_command_empties_the_slot_and_empty_name_takes_the_command(program, tool):
    """OK with Command empty empties the whole slot, whatever the other fields hold; OK with
    Name empty stores the command as the name."""
    with tempfile.TemporaryDirectory() as folder, WineDisplay() as display:
        red, green = write_icon(folder, "red.ico", RED), write_icon(folder, "green.ico", GREEN)
        slots = [slot_record("", "")] * 10
        slots[0] = (red, "Red", "", "0", "Z:\\tmp", "x")
        slots[1] = (green, "Green", "", "0", "", "")
        with Session(display, program, tool, slots) as session:
            session.open(0)
            session.type_into(COMMAND, "")
            session.press(OK)
            wait_for(lambda: session.icon_colour(0) == FACE, "button 0 to lose its icon")
            session.open(1)
            session.type_into(NAME, "")
            session.press(OK)
            session.bar.click_exit_hint(1)
            check(session.bar.ended() == 0, "the bar should end normally")
            lines = [line.decode("latin-1") for line in saved_lines(session.bar.ini)]
            check(lines[0:6] == ["", "", "", "0", "", ""], f"slot 0 saved as {lines[0:6]}")
            check(lines[6:12] == [green, green, "", "0", "", ""], f"slot 1 saved as {lines[6:12]}")


def test_the_keyboard_starts_in_a_field_reaches_each_by_its_access_key_and_returns_to_the_bar(program, tool):
    """The keyboard starts in Name with its text selected (in Command on an empty slot), so
    typing replaces it; a space types a space and presses nothing; Alt and a label's access
    key move to its field. After OK or Cancel the bar has the keyboard again."""
    with WineDisplay() as display:
        slots = [slot_record("", "")] * 10
        slots[0] = ("Z:\\tmp\\editor.exe", "Old name", "", "0", "Z:\\tmp", "x")
        with Session(display, program, tool, slots) as session:
            for column, first, text in ((0, NAME, "Old name"), (3, COMMAND, "")):
                first_field = control(session.open(column), first)
                check(first_field["focused"] and first_field["selection"] == [0, len(text)],
                      f"field {first} should have the keyboard and its text selected: {first_field}")
                check(not session.dialogs.foreground()["bar"], "the bar has the keyboard while the dialog is open")
                session.key("Escape")
                session.dialogs.wait_for_the_bar_to_have_the_keyboard()

            session.open(0)
            display.xdotool("type", "--delay", "20", "--", "My Editor")
            wait_for(lambda: control(session.read(), NAME)["text"] == "My Editor", "Name to read 'My Editor'")
            for key, field in (("alt+c", COMMAND), ("alt+a", ARGUMENT), ("alt+s", START_IN), ("alt+n", NAME)):
                display.xdotool("key", key)
                wait_for(lambda: control(session.read(), field)["focused"], f"{key} to move to field {field}")
            check(texts(session.read())[NAME] == "My Editor", f"the access keys typed: {texts(session.read())}")
            session.key("Return")
            session.dialogs.wait_for_the_bar_to_have_the_keyboard()
            saved = slot_lines(session.bar, 0)
            check(saved[1] == "My Editor", f"slot 0 saved as {saved}")


def test_cancel_escape_and_alt_f4_store_nothing(program, tool):
    """Cancel, Escape and Alt+F4 close the dialog and store nothing the user typed; the bar
    has the keyboard again."""
    with tempfile.TemporaryDirectory() as folder, WineDisplay() as display:
        red, green = write_icon(folder, "red.ico", RED), write_icon(folder, "green.ico", GREEN)
        slots = [slot_record("", "")] * 10
        slots[0] = (red, "Red", "", "0", "Z:\\tmp", "x")
        with Session(display, program, tool, slots) as session:
            for leave in (lambda: session.press(CANCEL), lambda: session.key("Escape"),
                          lambda: session.key("alt+F4")):
                session.open(0)
                session.type_into(COMMAND, green)
                session.type_into(NAME, "changed")
                leave()
                session.dialogs.wait_for_the_bar_to_have_the_keyboard()
                check(session.icon_colour(0) == RED, "button 0 should keep its icon")
            saved = slot_lines(session.bar, 0)
            check(saved == [red, "Red", "", "0", "Z:\\tmp", "x"], f"slot 0 saved as {saved}")


def test_ok_keeps_texts_longer_than_a_field_takes_by_default(program, tool):
    """A slot's texts have no length limit: OK on a slot whose name and argument are longer
    than the system's text field takes unless told stores them whole."""
    name, argument = "n" * 33000, "-" + "a" * 40000
    slots = [slot_record("", "")] * 10
    slots[0] = ("Z:\\bin\\true", name, "", "0", "", argument)
    with WineDisplay() as display, Session(display, program, tool, slots) as session:
        session.open(0)
        session.key("Return")
        saved = slot_lines(session.bar, 0)
        check(saved[1] == name, f"the name was saved with {len(saved[1])} of its {len(name)} characters")
        check(saved[5] == argument, f"the argument was saved with {len(saved[5])} of its {len(argument)} characters")


def test_browse_fills_the_fields_from_the_chosen_file(program, tool):
    """ "Browse..." through the system's chooser: the command is the path in lower case, the
    picked icon goes, the start-in folder is the path's folder without its separator and the
    name the file's title without its last four characters. A title shorter than four
    characters leaves the name; a file in a drive's root starts in "x:"; a dismissed chooser
    changes nothing."""
    with tempfile.TemporaryDirectory() as folder, WineDisplay() as display:
        red = write_icon(folder, "red.ico", RED)
        tools = os.path.join(folder, "My Tools")
        os.makedirs(tools)
        for name in ("Green Prog.ICO", "AB"):
            with open(os.path.join(tools, name), "wb") as file:
                file.write(ico_bytes(GREEN))
        with open(os.path.join(folder, "AUTOEXEC.BAT"), "wb") as file:
            file.write(b"@echo off\r\n")
        drive = os.path.join(os.environ["WINEPREFIX"], "dosdevices", "x:")
        check(not os.path.lexists(drive), "drive X: is taken in the prefix")
        os.symlink(folder, drive)
        try:
            slots = [slot_record("", "")] * 10
            slots[0] = (red, "Red", red, "3", "Z:\\tmp", "arg")
            with Session(display, program, tool, slots) as session:
                session.open(0)
                before = texts(session.read())
                dialog = session.browse(None)
                check(texts(dialog) == before, f"a dismissed chooser changed the fields to {texts(dialog)}")

                chosen = windows_path(os.path.join(tools, "Green Prog.ICO"))
                dialog = session.browse(chosen)
                expected = {COMMAND: chosen.lower(), START_IN: windows_path(tools).lower(), NAME: "Green Prog",
                            ARGUMENT: "arg"}
                check(texts(dialog) == expected, f"the fields read {texts(dialog)}, expected {expected}")
                preview = control(dialog, PREVIEW)["rect"]
                x, y = dialog["client"][0] + preview[0] + 20, dialog["client"][1] + preview[1] + 20
                wait_for(lambda: screen_pixels(display, x, y, 1, 1)[0][0] == GREEN, "the preview to show the file")

                dialog = session.browse("X:\\AUTOEXEC.BAT")
                expected = {COMMAND: "x:\\autoexec.bat", START_IN: "x:", NAME: "AUTOEXEC", ARGUMENT: "arg"}
                check(texts(dialog) == expected, f"in a drive's root the fields read {texts(dialog)}")

                dialog = session.browse(windows_path(os.path.join(tools, "AB")))
                expected = {COMMAND: windows_path(os.path.join(tools, "ab")).lower(),
                            START_IN: windows_path(tools).lower(), NAME: "AUTOEXEC", ARGUMENT: "arg"}
                check(texts(dialog) == expected, f"with a short title the fields read {texts(dialog)}")
                session.press(OK)
                saved = slot_lines(session.bar, 0)
                # The short title ended the step before the icon number was reset: it is still
                # the one the chooser before it gave, 0; the picked icon file went at once.
                check(saved == [expected[COMMAND], "AUTOEXEC", "", "0", expected[START_IN], "arg"],
                      f"slot 0 saved as {saved}")
        finally:
            os.unlink(drive)


def test_layout_matches_the_shared_table(program, tool):
    """At 96 dpi every control stands at the pixels of the shared twips table, within 2
    pixels, and so does the client area's size; a picture of the dialog is kept."""
    rects, client = shared_table()
    check(set(rects) == set(PLACES), f"the table names {sorted(rects)}")
    with WineDisplay(dpi=96) as display:
        with Session(display, program, tool, [slot_record("", "")] * 10) as session:
            dialog = session.open(0)
            size = dialog["client"][2:]
            check(all(abs(got - twips // 15) <= 2 for got, twips in zip(size, client)),
                  f"client area {size}, expected {[t // 15 for t in client]}")
            for name, control_id in PLACES.items():
                left, top, width, height = control(dialog, control_id)["rect"]
                expected = [value // 15 for value in rects[name]]
                if name.endswith("_label"):
                    # A caption wider than its place in this font grows its label to the left:
                    # the label still ends at its place.
                    got = [left + width, top, height]
                    expected = [expected[0] + expected[2], expected[1], expected[3]]
                    check(width >= rects[name][2] // 15 - 2, f"{name} is {width} wide, narrower than its place")
                else:
                    got = [left, top, width, height]
                check(all(abs(a - b) <= 2 for a, b in zip(got, expected)), f"{name} at {got}, expected {expected}")
            left, top, width, height = dialog["window"]
            picture = os.path.join(display.scratch, "properties_dialog.png")
            shot = display.run("import", "-window", "root", "-crop", f"{width}x{height}+{left}+{top}", "+repage",
                               picture)
            check(shot.returncode == 0 and os.path.getsize(picture) > 0, f"no picture of the dialog: {shot.stderr}")
            print(f"picture of the dialog: {picture}")
            kept = os.path.join(os.getcwd(), "properties_dialog.png")
            shutil.copy(picture, kept)
            session.key("Escape")


def main():
    run_named_test(globals(), "PATH_TO_TAVILUNE_EXE", "PATH_TO_DIALOG_CONTROLS_EXE")


if __name__ == "__main__":
    main()

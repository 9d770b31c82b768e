#!/usr/bin/env python3
"""End-to-end tests of the icon picker "Select Icon Path" of tavilune.exe under Wine, opened
from the bar as a user opens it: a right click on a button, then "Change Icon..." in
"Application Property".

    icon_picker_e2e.py PATH_TO_TAVILUNE_EXE PATH_TO_DIALOG_CONTROLS_EXE PATH_TO_ICON_SET_EXE
                       PATH_TO_READ_ACCESSIBLE_EXE TEST_NAME

Each test starts the bar in a fresh folder that holds a folder "icons" (the twenty icons of
icon_set.exe and a few other files) and reads the dialog's controls with dialog_controls.exe,
and the strip as a screen reader reads it with read_accessible.exe.
"""

import os
import shutil
import subprocess
import tempfile

from wine_session import AccessibleReader, Dialogs, WindowsBar, WineDisplay, ico_bytes, screen_pixels, windows_path
from write_icon_set import ICON_COUNT, icon_set_colour
from xsession import FRAME, check, run_named_test, saved_lines, settings_text, wait_for

CAPTION = "Select Icon Path"
PROPERTIES = "Application Property"
STRIP_CLASS = "TavilunePictureBox"  # its window text "Icons" names it for a screen reader
STRIP_ID = 202
ROLE_LIST, ROLE_LIST_ITEM = 0x21, 0x22
SELECTED, SELECTABLE = 0x2, 0x200000
S_OK, MEMBER_NOT_FOUND = "0x00000000", "0x80020003"
GREY, RED = (192, 192, 192), (255, 0, 0)
PITCH, SIZE, LEFT_MARGIN, TOP_MARGIN = 60, 53, 12, 18  # the bar's default layout
# The controls' places in twips, as the picker lays them out at 96 dpi (15 twips a pixel).
PLACES = {
    ("Button", "<"): (90, 180, 645, 645),
    (STRIP_CLASS, "Icons"): (750, 180, 4845, 645),
    ("Button", ">"): (5625, 180, 600, 645),
    ("Static", "File:"): (285, 1020, 345, 195),
    ("ListBox", 0): (270, 1230, 2655, 2205),
    ("Static", "Drive:"): (3270, 1020, 480, 195),
    ("ComboBox", None): (3270, 1230, 2730, 315),
    ("Static", "Folder:"): (3270, 1620, 525, 195),
    ("ListBox", 1): (3270, 1815, 2745, 1605),
    ("Button", "OK"): (1725, 3705, 1185, 510),
    ("Button", "Cancel"): (3930, 3705, 1215, 495),
}
CLIENT_TWIPS = (6285, 4470)


class PickerBar(WindowsBar):
    """The bar started in `folder`, which is then the process's current folder."""

    def __init__(self, display, program, folder, settings):
        super().__init__(display, program, settings)
        self.start_folder = folder

    def start(self):
        self.output = self.display.output_file("tavilune.exe")
        with open(self.output, "wb") as file:
            return subprocess.Popen(["wine", self.program], cwd=self.start_folder, env=self.display.env,
                                    stdout=file, stderr=subprocess.STDOUT)


class Fixture:
    """A folder with "icons" in it: icon_set.exe, two .ico files, files the picker leaves out
    and a subfolder; the bar's button 0 shows `red.ico` from there."""

    def __init__(self, root, icon_set):
        self.root = root
        self.icons = os.path.join(root, "icons")
        os.makedirs(os.path.join(self.icons, "deeper"))
        shutil.copy(icon_set, os.path.join(self.icons, "Set.exe"))
        for name, colour in (("red.ico", RED), ("Blue.ICO", (0, 0, 255))):
            with open(os.path.join(self.icons, name), "wb") as file:
                file.write(ico_bytes(colour))
        for name in ("notes.txt", "picture.png", "c.dll"):
            with open(os.path.join(self.icons, name), "wb") as file:
                file.write(b"not an icon")
        self.red_icon = windows_path(os.path.join(self.icons, "red.ico"))
        self.set_exe = windows_path(os.path.join(self.icons, "Set.exe"))
        slots = [("Z:\\bin\\true" if slot == 0 else "", f"name {slot}", self.red_icon if slot == 0 else "", "0", "", "")
                 for slot in range(10)]
        self.settings = settings_text(1500, 3000, slots=slots)


def client_point(bar, x, y):
    left, top, _, _ = bar.geometry()
    return left + FRAME + x, top + FRAME + y


def icon_colour(bar, column):
    """The colour at the middle of a button's icon, away from its transparent corner."""
    x, y = client_point(bar, LEFT_MARGIN + PITCH * column + 11 + 20, TOP_MARGIN + 11 + 20)
    return screen_pixels(bar.display, x, y, 1, 1)[0][0]


def open_picker(bar, dialogs):
    """Opens "Application Property" for button 0, then the picker from it."""
    x, y = client_point(bar, LEFT_MARGIN + SIZE // 2, TOP_MARGIN + SIZE // 2)
    bar.display.click(x, y, 3)
    properties = dialogs.wait(PROPERTIES)
    dialogs.click(properties, dialogs.control(properties, text="Change Icon..."))
    return properties, dialogs.wait(CAPTION)


def control(dialogs, dialog, key):
    """A control by (class, its text, or its index among those of its class, or None for the only one)."""
    kind, which = key
    if which is None:
        return dialogs.control(dialog, kind=kind)
    if isinstance(which, int):
        return dialogs.control(dialog, kind=kind, index=which)
    return dialogs.control(dialog, text=which, kind=kind)


def strip_cells(dialogs, picker):
    """Per cell: the colour of the middle of its icon, and of its frame's left edge."""
    strip = dialogs.control(picker, kind=STRIP_CLASS)
    left, top = picker["client"][0] + strip["rect"][0], picker["client"][1] + strip["rect"][1]
    pixels = screen_pixels(dialogs.display, left, top, 322, 40)
    return [(pixels[4 + 20][4 + 40 * cell + 20], pixels[20][2 + 40 * cell]) for cell in range(8)]


def icons_shown(dialogs, picker):
    return [icon for icon, _ in strip_cells(dialogs, picker)]


def wait_for_strip(dialogs, picker, icons, what):
    found = []
    wait_for(lambda: found.append(icons_shown(dialogs, picker)) or found[-1] == icons,
             f"{what}: the strip to show {icons}")


def page(first):
    """The icons of icon_set.exe from `first` on, eight cells; the grey of the strip where
    there is none (the empty name gives no fallback icon)."""
    return [icon_set_colour(n) if n < ICON_COUNT else GREY for n in range(first, first + 8)]


def ok_enabled(dialogs):
    picker = dialogs.read(CAPTION)
    return dialogs.control(picker, text="OK", kind="Button")["enabled"]


def open_entry(dialogs, picker, list_index, text):
    """Double-clicks the entry of a list box whose text, stripped, is `text`."""
    box = dialogs.control(picker, kind="ListBox", index=list_index)
    stripped = [item.strip() for item in box["items"]]
    check(text in stripped, f"no {text!r} in {box['items']}")
    row = stripped.index(text)
    item_height = 13  # "MS Shell Dlg" 8 at 96 dpi
    x, y = dialogs.point(picker, box, 20, 2 + item_height * row + item_height // 2)
    dialogs.display.xdotool("mousemove", "--sync", str(x), str(y))
    dialogs.display.xdotool("click", "--repeat", "2", "--delay", "80", "1")


def click_file(dialogs, picker, name):
    box = dialogs.control(picker, kind="ListBox", index=0)
    check(name in box["items"], f"no {name!r} in the file list {box['items']}")
    row = box["items"].index(name)
    dialogs.click(picker, box, 20, 2 + 13 * row + 6)


def click_cell(dialogs, picker, cell, button=1):
    dialogs.click(picker, dialogs.control(picker, kind=STRIP_CLASS), 4 + 40 * cell + 16, 20, button)


def go_to_icons(dialogs):
    """Opens the folder "icons" in the folder list; the picker as it shows then."""
    picker = dialogs.read(CAPTION)
    open_entry(dialogs, picker, 1, "icons")
    found = []
    wait_for(lambda: found.append(dialogs.read(CAPTION)) or
             "Set.exe" in dialogs.control(found[-1], kind="ListBox", index=0)["items"], "the files of \"icons\"")
    return found[-1]


def test_lists_walk_folders_and_the_strip_pages(program, tool, icon_set):
    """The lists open on the current folder; a folder opened in the folder list shows its
    icon files, sorted; a file shows its icons eight at a time, ">" and "<" page (and "<" on
    the first page does nothing); a click on a cell frames it red and enables OK, paging
    disables it again, and the right button selects nothing."""
    with tempfile.TemporaryDirectory() as root, WineDisplay() as display:
        fixture = Fixture(root, icon_set)
        with PickerBar(display, program, root, fixture.settings) as bar:
            dialogs = Dialogs(display, tool)
            _, picker = open_picker(bar, dialogs)
            folders = dialogs.control(picker, kind="ListBox", index=1)
            here = windows_path(root)
            parts = here[3:].split("\\")
            check([item.strip() for item in folders["items"]] == ["Z:\\"] + parts + ["icons"],
                  f"the folder list shows {folders['items']} for {here}")
            check(folders["selected"] == len(parts), "the current folder is the selected entry")
            check(dialogs.control(picker, kind="ComboBox")["text"].startswith("z:"), "the drive list shows z:")
            check(dialogs.control(picker, kind="ListBox", index=0)["items"] == [], "the fixture's root has no icon files")
            check(not dialogs.control(picker, text="OK", kind="Button")["enabled"], "OK is enabled at opening")

            picker = go_to_icons(dialogs)
            check(dialogs.control(picker, kind="ListBox", index=0)["items"] == ["Blue.ICO", "c.dll", "red.ico", "Set.exe"],
                  f"the file list: {dialogs.control(picker, kind='ListBox', index=0)['items']}")
            check([item.strip() for item in dialogs.control(picker, kind="ListBox", index=1)["items"]][-2:] ==
                  ["icons", "deeper"], "the folder list ends with the open folder and its subfolder")

            click_file(dialogs, picker, "Set.exe")
            wait_for_strip(dialogs, picker, page(0), "Set.exe")
            previous, following = (dialogs.control(picker, text=t, kind="Button") for t in ("<", ">"))
            click_cell(dialogs, picker, 1, button=3)
            check(not ok_enabled(dialogs), "a right click selected a cell")
            click_cell(dialogs, picker, 5)
            wait_for(lambda: ok_enabled(dialogs), "OK to be enabled by a click on a cell")
            frames = [frame for _, frame in strip_cells(dialogs, picker)]
            check(frames == [GREY] * 5 + [RED] + [GREY] * 2, f"cell 5 alone framed red: {frames}")
            dialogs.click(picker, previous)
            check(ok_enabled(dialogs), "\"<\" on the first page changed the selection")
            dialogs.click(picker, following)
            wait_for_strip(dialogs, picker, page(8), "\">\"")
            check(not ok_enabled(dialogs), "OK is enabled after paging")
            check(all(frame == GREY for _, frame in strip_cells(dialogs, picker)), "a frame stayed after paging")
            dialogs.click(picker, following)
            wait_for_strip(dialogs, picker, page(16), "\">\" twice")
            dialogs.click(picker, previous)
            wait_for_strip(dialogs, picker, page(8), "\"<\"")
            dialogs.click(picker, previous)
            wait_for_strip(dialogs, picker, page(0), "\"<\" twice")

            # A click on the file on show starts it again at its first page.
            dialogs.click(picker, following)
            wait_for_strip(dialogs, picker, page(8), "\">\" again")
            click_file(dialogs, picker, "Set.exe")
            wait_for_strip(dialogs, picker, page(0), "Set.exe clicked again")
            click_file(dialogs, picker, "red.ico")
            wait_for_strip(dialogs, picker, [RED] + [GREY] * 7, "red.ico")

            click_cell(dialogs, picker, 0)
            wait_for(lambda: ok_enabled(dialogs), "OK after a click on red.ico's cell")
            open_entry(dialogs, picker, 1, "deeper")
            wait_for(lambda: not ok_enabled(dialogs), "OK disabled by a change of folder")
            wait_for_strip(dialogs, picker, [GREY] * 8, "another folder")


def test_a_screen_reader_walks_the_strip(program, tool, icon_set, reader_tool):
    """Through MSAA the strip is a list "Icons" of eight items named after their icons'
    numbers, in the cells' places; none is selectable before a file shows; selecting one, or
    its default action "Select", selects the cell as a click does; paging renames them."""
    with tempfile.TemporaryDirectory() as root, WineDisplay() as display:
        fixture = Fixture(root, icon_set)
        with PickerBar(display, program, root, fixture.settings) as bar:
            dialogs = Dialogs(display, tool)
            _, picker = open_picker(bar, dialogs)
            reader = AccessibleReader(display, reader_tool, (CAPTION, STRIP_ID))
            seen = reader.read()
            check((seen["object"]["role"], seen["object"]["name"], seen["child_count"]) == (ROLE_LIST, "Icons", 8),
                  f"the strip reads as {seen['object']} with {seen['child_count']} children")
            check([(item["role"], item["name"]) for item in seen["children"]] ==
                  [(ROLE_LIST_ITEM, f"Icon {n}") for n in range(1, 9)], f"the items: {seen['children']}")
            check(not any(item["state"] & SELECTABLE for item in seen["children"]), "selectable without a file")
            check(reader.select(3) == MEMBER_NOT_FOUND, "an item without a file was selected")

            picker = go_to_icons(dialogs)
            click_file(dialogs, picker, "Set.exe")
            wait_for_strip(dialogs, picker, page(0), "Set.exe")
            dialogs.click(picker, dialogs.control(picker, text=">", kind="Button"))
            wait_for_strip(dialogs, picker, page(8), "\">\"")
            seen = reader.read()
            check([item["name"] for item in seen["children"]] == [f"Icon {n}" for n in range(9, 17)],
                  f"the items after paging: {[item['name'] for item in seen['children']]}")
            check(all(item["state"] == SELECTABLE and item["default_action"] == "Select" for item in seen["children"]),
                  f"the items of a file: {seen['children']}")
            strip = dialogs.control(picker, kind=STRIP_CLASS)
            left, top = picker["client"][0] + strip["rect"][0], picker["client"][1] + strip["rect"][1]
            check([item["location"] for item in seen["children"]] ==
                  [[left + 2 + 40 * cell, top + 2, 36, 36] for cell in range(8)],
                  f"the items' places: {[item['location'] for item in seen['children']]}")

            check(reader.select(4) == S_OK, "selecting item 4")
            wait_for(lambda: ok_enabled(dialogs), "OK after the reader selected a cell")
            check([frame for _, frame in strip_cells(dialogs, picker)] == [GREY] * 3 + [RED] + [GREY] * 4,
                  "the selected item's cell framed red")
            seen = reader.read()
            check(seen["selection"] == 4 and seen["children"][3]["state"] == SELECTABLE | SELECTED,
                  f"the selection reads as {seen['selection']}, item 4 as {seen['children'][3]}")
            check(reader.press(6) == S_OK, "the default action of item 6")
            wait_for(lambda: [frame for _, frame in strip_cells(dialogs, picker)] == [GREY] * 5 + [RED] + [GREY] * 2,
                     "the default action to select cell 6")


def choose_icon(dialogs, cell_after_paging):
    """In the open picker: Set.exe, one page on, the cell given."""
    picker = go_to_icons(dialogs)
    click_file(dialogs, picker, "Set.exe")
    wait_for_strip(dialogs, picker, page(0), "Set.exe")
    dialogs.click(picker, dialogs.control(picker, text=">", kind="Button"))
    wait_for_strip(dialogs, picker, page(8), "\">\"")
    click_cell(dialogs, picker, cell_after_paging)
    wait_for(lambda: ok_enabled(dialogs), "OK after a click on a cell")
    return picker


def preview_colour(dialogs):
    """The middle of the properties dialog's 32 x 32 preview, at (135, 24) of its client area."""
    properties = dialogs.read(PROPERTIES)
    x, y = properties["client"][0] + 135 + 20, properties["client"][1] + 24 + 20
    return screen_pixels(dialogs.display, x, y, 1, 1)[0][0]


def test_ok_puts_the_icon_in_the_preview_the_bar_and_the_settings(program, tool, icon_set):
    """OK hands the file and the icon's number to the properties dialog, whose preview shows
    the icon; its OK puts it on the button, and the settings keep file and number."""
    with tempfile.TemporaryDirectory() as root, WineDisplay() as display:
        fixture = Fixture(root, icon_set)
        with PickerBar(display, program, root, fixture.settings) as bar:
            dialogs = Dialogs(display, tool)
            properties, _ = open_picker(bar, dialogs)
            picker = choose_icon(dialogs, 3)
            dialogs.click(picker, dialogs.control(picker, text="OK", kind="Button"))
            dialogs.wait_closed(CAPTION)
            wait_for(lambda: preview_colour(dialogs) == icon_set_colour(11), "the preview to show icon 11")
            properties = dialogs.read(PROPERTIES)
            dialogs.click(properties, dialogs.control(properties, text="OK", kind="Button"))
            dialogs.wait_closed(PROPERTIES)
            wait_for(lambda: icon_colour(bar, 0) == icon_set_colour(11), "button 0 to show icon 11")
            bar.click_exit_hint(1)
            check(bar.ended() == 0, "the bar should end normally")
            lines = saved_lines(bar.ini)
            check(lines[2].decode("latin-1") == fixture.set_exe and lines[3] == b"11",
                  f"slot 0 saved with {lines[2:4]}, expected {fixture.set_exe!r} and 11")


def test_cancel_changes_nothing(program, tool, icon_set):
    """Cancel, Escape and Alt+F4 after a cell was chosen: the preview and the slot keep their
    icon, also after the properties dialog's OK."""
    with tempfile.TemporaryDirectory() as root, WineDisplay() as display:
        fixture = Fixture(root, icon_set)
        with PickerBar(display, program, root, fixture.settings) as bar:
            dialogs = Dialogs(display, tool)
            for way in ("Cancel", "Escape", "alt+F4"):
                open_picker(bar, dialogs)
                picker = choose_icon(dialogs, 2)
                if way == "Cancel":
                    dialogs.click(picker, dialogs.control(picker, text="Cancel", kind="Button"))
                else:
                    display.xdotool("key", way)
                dialogs.wait_closed(CAPTION)
                check(preview_colour(dialogs) == RED, f"{way}: the preview changed")
                properties = dialogs.read(PROPERTIES)
                dialogs.click(properties, dialogs.control(properties, text="OK", kind="Button"))
                dialogs.wait_closed(PROPERTIES)
                check(icon_colour(bar, 0) == RED, f"{way}: button 0 changed its icon")
            bar.click_exit_hint(1)
            check(bar.ended() == 0, "the bar should end normally")
            lines = saved_lines(bar.ini)
            check(lines[2].decode("latin-1") == fixture.red_icon and lines[3] == b"0", f"slot 0 saved with {lines[2:4]}")


def test_drive_not_available(program, tool, icon_set):
    """A drive whose folder is gone since the picker listed it: "Drive is not available!",
    then the drive list shows the folder list's drive again, and the lists stay usable."""
    prefix = os.environ["WINEPREFIX"]
    link = os.path.join(prefix, "dosdevices", "y:")
    with tempfile.TemporaryDirectory() as root, WineDisplay() as display:
        fixture = Fixture(root, icon_set)
        medium = os.path.join(root, "medium")
        os.mkdir(medium)
        if os.path.lexists(link):
            os.remove(link)
        os.symlink(medium, link)
        try:
            with PickerBar(display, program, root, fixture.settings) as bar:
                dialogs = Dialogs(display, tool)
                _, picker = open_picker(bar, dialogs)
                drives = dialogs.control(picker, kind="ComboBox")
                check(any(item.startswith("y:") for item in drives["items"]), f"no drive y: in {drives['items']}")
                os.rmdir(medium)
                picker = go_to_icons(dialogs)
                click_file(dialogs, picker, "red.ico")
                wait_for_strip(dialogs, picker, [RED] + [GREY] * 7, "red.ico")
                dialogs.click(picker, drives)
                display.xdotool("key", "Escape")
                display.xdotool("key", "y")
                message = dialogs.wait("Tavilune v2.0", "the message box")
                texts = [c["text"] for c in message["controls"]]
                check("Drive is not available!" in texts and "OK" in texts, f"the message box shows {texts}")
                display.xdotool("key", "Return")
                dialogs.wait_closed("Tavilune v2.0")
                picker = dialogs.read(CAPTION)
                check(dialogs.control(picker, kind="ComboBox")["text"].startswith("z:"),
                      f"the drive list shows {dialogs.control(picker, kind='ComboBox')['text']!r}")
                check(not ok_enabled(dialogs), "OK enabled after the failed drive change")
                wait_for_strip(dialogs, picker, [GREY] * 8, "the failed drive change")
                files = dialogs.control(picker, kind="ListBox", index=0)["items"]
                check(files == [], f"the folder list went back to the drive's folder, files {files}")
        finally:
            if os.path.lexists(link):
                os.remove(link)


def test_layout_and_screenshot(program, tool, icon_set):
    """At 96 dpi every control stands where the shared twips table puts it, the client area has
    its size, and the picker opens beside the properties dialog without overlapping it."""
    with tempfile.TemporaryDirectory() as root, WineDisplay() as display:
        fixture = Fixture(root, icon_set)
        with PickerBar(display, program, root, fixture.settings) as bar:
            dialogs = Dialogs(display, tool)
            properties, picker = open_picker(bar, dialogs)
            picker = go_to_icons(dialogs)
            click_file(dialogs, picker, "Set.exe")
            wait_for_strip(dialogs, picker, page(0), "Set.exe")
            click_cell(dialogs, picker, 2)
            wait_for(lambda: ok_enabled(dialogs), "OK after a click on a cell")
            picker = dialogs.read(CAPTION)
            faults = []
            for key, twips in PLACES.items():
                found = control(dialogs, picker, key)
                expected = [value // 15 for value in twips]
                if any(abs(a - b) > 2 for a, b in zip(found["rect"], expected)):
                    faults.append(f"{key}: {found['rect']}, expected {expected}")
            client = picker["client"][2:4]
            expected_client = [value // 15 for value in CLIENT_TWIPS]
            if any(abs(a - b) > 2 for a, b in zip(client, expected_client)):
                faults.append(f"client area {client}, expected {expected_client}")
            check(not faults, "; ".join(faults))
            left, top, width, height = picker["window"]
            p_left, _, p_width, _ = properties["window"]
            check(left + width <= p_left or left >= p_left + p_width,
                  f"the picker {picker['window']} overlaps the properties dialog {properties['window']}")
            shot = os.path.join(display.scratch, "icon_picker.png")
            done = display.run("import", "-window", "root", "-crop", f"{width}x{height}+{left}+{top}", "+repage", shot)
            check(done.returncode == 0 and os.path.getsize(shot) > 0, f"no screenshot: {done.stderr}")
            print(f"screenshot: {shot}")


def main():
    run_named_test(globals(), "PATH_TO_TAVILUNE_EXE", "PATH_TO_DIALOG_CONTROLS_EXE", "PATH_TO_ICON_SET_EXE",
                   "PATH_TO_READ_ACCESSIBLE_EXE")


if __name__ == "__main__":
    main()

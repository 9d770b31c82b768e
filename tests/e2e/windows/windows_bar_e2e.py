#!/usr/bin/env python3
"""End-to-end tests of tavilune.exe under Wine on a private Xvfb, driven by xdotool.

    windows_bar_e2e.py PATH_TO_TAVILUNE_EXE PATH_TO_RECORD_LAUNCH_EXE PATH_TO_DIALOG_CONTROLS_EXE
                       PATH_TO_TAKE_CAPTURE_EXE TEST_NAME

Each test starts its own display with the prefix's colours and DPI set (wine_session.py),
copies the program into a fresh folder, and exits non-zero with a message at the first failed
check; the display's windows, a screenshot and the programs' output are printed then.
"""

import os
import shutil
import signal
import subprocess
import sys
import tempfile

from wine_session import TITLE, Dialogs, WindowsBar, WineDisplay, appdata_folder, ico_bytes, screen_pixels, \
    system_colour, windows_path
from xsession import FRAME, WAIT, check, check_saved_position, read, rows_text, run_test, saved_lines, \
    settings_text, slot_record, wait_for

RED, GREEN, BLACK = (255, 0, 0), (0, 255, 0), (0, 0, 0)
FACE, SHADOW, HIGHLIGHT, DARK_SHADOW, LIGHT = (system_colour(i) for i in (15, 16, 20, 21, 22))
LABEL_BORDER = system_colour(6)
PITCH, SIZE, LEFT_MARGIN, TOP_MARGIN = 60, 53, 12, 18  # the default layout


def button_left(column):
    return LEFT_MARGIN + PITCH * column


def client_point(bar, x, y):
    """A point of the bar's client area on the screen."""
    left, top, _, _ = bar.geometry()
    return left + FRAME + x, top + FRAME + y


def bar_picture(bar):
    """The bar's pixels, rows of (r, g, b), frame included."""
    return screen_pixels(bar.display, *bar.geometry())


def write_icons(folder, colours):
    """One .ico per colour in the folder; their paths as the program names them."""
    paths = []
    for number, colour in enumerate(colours):
        path = os.path.join(folder, f"icon {number}.ico")
        with open(path, "wb") as file:
            file.write(ico_bytes(colour))
        paths.append(windows_path(path))
    return paths


def test_command_line_answers_and_mistakes(program):
    """--version and --help answer on standard output; a mistake is refused with status 2, a
    line that names it and the usage line, and no window."""
    with tempfile.TemporaryDirectory() as folder, WineDisplay() as display:
        plain_file = os.path.join(folder, "file")
        open(plain_file, "w").close()
        for arguments, shown in ((["--version"], "Tavilune 2."), (["--help"], "--settings-dir <dir>")):
            done = display.wine(program, *arguments)
            check(done.returncode == 0 and shown in done.stdout, f"{arguments}: {done.returncode}, {done.stdout!r}")
        check("Tavilune.ini" in display.wine(program, "--help").stdout, "--help does not say where the settings are")
        mistakes = [(["--frobnicate"], "frobnicate"), (["--autostart", "on"], "autostart"),
                    (["--settings-dir", windows_path(plain_file)], "not a directory")]
        for arguments, named in mistakes:
            done = display.wine(program, *arguments)
            lines = done.stderr.splitlines()
            check(done.returncode == 2, f"{arguments}: status {done.returncode}, expected 2")
            check(len(lines) == 2 and named in lines[0] and lines[1] == "Usage: tavilune [options]",
                  f"{arguments}: expected the error naming {named!r} and the usage line, got {done.stderr!r}")
        check(not display.visible_windows(TITLE), "a window appeared")


def test_default_window_and_position(program):
    """The bar appears at the file's position with the outer size of its layout, as a tool
    window that no taskbar or pager shows."""
    cases = [
        ("file position, default layout", settings_text(1500, 3000), (100, 200, 624, 96)),
        ("smallest layout", settings_text(0, 0, layout=(35, 0, 0, 0)), (0, 0, 366, 42)),
        ("no settings file", None, (9, 160, 624, 96)),
        ("garbage settings file", b"garbage\x00\xff\r\nmore", (9, 160, 624, 96)),
        ("off every screen", settings_text(300000, 300000), (9, 160, 624, 96)),
    ]
    with WineDisplay() as display:
        for what, settings, expected in cases:
            with WindowsBar(display, program, settings) as bar:
                check(bar.geometry() == expected, f"{what}: window at {bar.geometry()}, expected {expected}")
                states = display.run("xprop", "-id", bar.window, "_NET_WM_STATE").stdout
                for state in ("_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"):
                    check(state in states, f"{what}: {state} missing from {states!r}")


def check_button(picture, column, top_left, bottom_right, inner_top_left, inner_bottom_right, what):
    """The two rings of a button, from the bar's picture (frame included)."""
    left, top = FRAME + button_left(column), FRAME + TOP_MARGIN
    s = SIZE
    expected = {
        "outer top row": ((left + s // 2, top), top_left),
        "outer left column": ((left, top + s // 2), top_left),
        "outer right column": ((left + s, top + s // 2), bottom_right),
        "outer bottom row": ((left + s // 2, top + s), bottom_right),
        "inner top row": ((left + s // 2, top + 1), inner_top_left),
        "inner left column": ((left + 1, top + s // 2), inner_top_left),
        "inner right column": ((left + s - 1, top + s // 2), inner_bottom_right),
        "inner bottom row": ((left + s // 2, top + s - 1), inner_bottom_right),
    }
    for part, ((x, y), colour) in expected.items():
        check(picture[y][x] == colour, f"{what}: button {column}'s {part} at ({x}, {y}) is {picture[y][x]}, "
                                       f"expected {colour}")


def test_painting(program):
    """The frame, the raised buttons, an icon with its transparent corner, and a button that is
    pressed and let go, pixel for pixel."""
    with tempfile.TemporaryDirectory() as folder, WineDisplay() as display:
        red_icon, = write_icons(folder, [RED])
        slots = [(("Z:\\bin\\true" if slot == 0 else ""), f"name {slot}", red_icon if slot < 2 else "", "0", "", "")
                 for slot in range(10)]
        with WindowsBar(display, program, settings_text(1500, 3000, slots=slots)) as bar:
            picture = bar_picture(bar)
            width, height = 624, 96
            rings = [(LIGHT, DARK_SHADOW), (HIGHLIGHT, SHADOW), (FACE, FACE)]
            for i, (top_left, bottom_right) in enumerate(rings):
                check(picture[i][width // 2] == top_left and picture[height // 2][i] == top_left,
                      f"frame ring {i}: top and left should be {top_left}")
                check(picture[height - 1 - i][width // 2] == bottom_right and picture[i][width - 1 - i] == bottom_right,
                      f"frame ring {i}: bottom and right (their corners too) should be {bottom_right}")
            for column in range(10):
                check_button(picture, column, HIGHLIGHT, BLACK, FACE, SHADOW, "at start-up")
            icon_left, icon_top = FRAME + 23, FRAME + 29
            check(picture[icon_top][icon_left] == FACE, "the icon's transparent corner shows the button")
            check(picture[icon_top + 20][icon_left + 20] == RED, "slot 0's icon shows")
            check(picture[icon_top + 20][icon_left + 20 + PITCH] == FACE, "a slot without a command shows no icon")
            check(picture[FRAME + 1][FRAME + 300] == FACE, "the bar's background is the button face")

            x, y = client_point(bar, button_left(2) + 26, TOP_MARGIN + 26)
            display.pointer_to(x, y)
            display.xdotool("mousedown", "1")
            wait_for(lambda: bar_picture(bar)[FRAME + TOP_MARGIN][FRAME + button_left(2) + 26] == DARK_SHADOW,
                     "the pressed button to be drawn sunken")
            check_button(bar_picture(bar), 2, DARK_SHADOW, HIGHLIGHT, SHADOW, LIGHT, "pressed")
            display.xdotool("mouseup", "1")
            wait_for(lambda: bar_picture(bar)[FRAME + TOP_MARGIN][FRAME + button_left(2) + 26] == HIGHLIGHT,
                     "the button to be raised again")
            check_button(bar_picture(bar), 2, HIGHLIGHT, DARK_SHADOW, FACE, SHADOW, "let go")


def label_box(picture, top, bottom):
    """Left and right of the hint label's border within the rows top ... bottom - 1 of the
    bar's picture, or None."""
    columns = [x for y in range(top, bottom) for x, pixel in enumerate(picture[y]) if pixel == LABEL_BORDER]
    return (min(columns), max(columns)) if columns else None


def test_tooltip(program):
    """Over a button, its slot's name shows in red in the label, centred over the button; in
    a gap between buttons it goes."""
    slots = [slot_record("", f"name {slot}") for slot in range(10)]
    with WineDisplay() as display, WindowsBar(display, program, settings_text(1500, 3000, slots=slots)) as bar:
        centre = button_left(3) + (SIZE + 1) // 2
        display.pointer_to(*client_point(bar, centre - 3, 40))
        display.pointer_to(*client_point(bar, centre, 40))
        wait_for(lambda: label_box(bar_picture(bar), FRAME, FRAME + TOP_MARGIN), "the tooltip to show")
        picture = bar_picture(bar)
        left, right = label_box(picture, FRAME, FRAME + TOP_MARGIN)
        middle = (left + right + 1) / 2 - FRAME
        check(abs(middle - centre) <= 1, f"the tooltip's middle is at {middle}, the button's at {centre}")
        check(any(pixel == RED for row in picture[FRAME:FRAME + TOP_MARGIN] for pixel in row[left:right]),
              "the tooltip's text is red")
        display.pointer_to(*client_point(bar, button_left(4) - 3, 40))
        wait_for(lambda: not label_box(bar_picture(bar), FRAME, FRAME + TOP_MARGIN), "the tooltip to go in a gap")


def test_click_launches_with_argument_and_start_in(program, recorder, dialog_tool):
    """A left click opens the slot's command through the shell with its argument unchanged and
    its start-in folder as the current folder; an empty button starts nothing, and a command
    that cannot start says so in a message and the bar goes on."""
    with tempfile.TemporaryDirectory() as folder, WineDisplay() as display:
        program_folder = os.path.join(folder, "recorder's folder")
        start_in = os.path.join(folder, "start here \u00e4\u20ac")
        os.makedirs(program_folder)
        os.makedirs(start_in)
        shutil.copy(recorder, os.path.join(program_folder, "record launch.exe"))
        record = os.path.join(program_folder, "launched.txt")
        argument = '--title "My Notes" \'a b\' %PATH% \u00e9'
        missing = windows_path(os.path.join(folder, "missing.exe"))
        slots = [slot_record("", "")] * 10
        slots[0] = (windows_path(os.path.join(program_folder, "record launch.exe")), "record", "", "0",
                    windows_path(start_in), argument)
        slots[2] = (missing, "missing", "", "0", "", "")
        settings = "".join(line + "\r\n" for line in
                           [field for slot in slots for field in slot] + ["1500", "3000", "&H8000000F", "53", "6",
                                                                          "12", "18"]).encode("utf-8")
        with WindowsBar(display, program, settings) as bar:
            display.click(*client_point(bar, button_left(0) + 26, 40), 1)
            wait_for(lambda: os.path.exists(record) and read(record).count(b"\n") >= 2, "the launched program's record")
            folder_line, argument_line = read(record).decode("utf-8").splitlines()
            check(folder_line == windows_path(start_in), f"started in {folder_line!r}, not {windows_path(start_in)!r}")
            check(argument_line == argument, f"the argument arrived as {argument_line!r}, not {argument!r}")

            display.click(*client_point(bar, button_left(1) + 26, 40), 1)
            display.click(*client_point(bar, button_left(2) + 26, 40), 1)
            message = bar.find_dialog("the message that the command cannot start")
            text = message_text(display, dialog_tool)
            check(missing in text and "cannot be started." in text.lower(), f"the message reads {text!r}")
            display.focus(message)
            display.xdotool("key", "Return")
            wait_for(lambda: message not in bar.own_windows(), "the message to close")
            check(bar.process.poll() is None, "the bar goes on after the message")
            check(read(record).count(b"\n") == 2, "the empty button or the failed command launched something")


def message_text(display, dialog_tool):
    """The text of the program's message box on show, as the message box holds it."""
    message = Dialogs(display, dialog_tool).wait(TITLE.strip("^$"), "the message box's text")
    texts = [control["text"] for control in message["controls"] if control["class"] == "Static"]
    return " ".join(text for text in texts if text)  # the icon is a Static without text


def icon_colour(bar, column):
    x, y = FRAME + button_left(column) + 11 + 20, FRAME + TOP_MARGIN + 11 + 20
    return bar_picture(bar)[y][x]


def test_rows(program):
    """A click beside the buttons shows the next row (left) or the one before (right), with
    its icons and its number."""
    with tempfile.TemporaryDirectory() as folder, WineDisplay() as display:
        red_icon, green_icon = write_icons(folder, [RED, GREEN])
        slots = [("Z:\\bin\\true" if slot == 0 else "", "", red_icon if slot == 0 else "", "0", "", "")
                 for slot in range(10)]
        bar = WindowsBar(display, program, settings_text(1500, 3000, slots=slots))
        with open(os.path.join(bar.directory, "Tavilune.rows"), "wb") as file:
            file.write(rows_text({10: ("Z:\\bin\\true", "", green_icon, "0", "", "")}))
        with bar:
            check(icon_colour(bar, 0) == RED, "row 1 shows slot 0's icon")
            margin = client_point(bar, 612, 40)
            for button, colour, what in ((1, GREEN, "row 2"), (3, RED, "row 1"), (3, FACE, "row 10")):
                display.click(*margin, button)
                wait_for(lambda: icon_colour(bar, 0) == colour, f"{what} to show its first icon")
            picture = bar_picture(bar)
            row_label = label_box(picture, FRAME, FRAME + TOP_MARGIN)
            check(row_label and row_label[1] > FRAME + button_left(8), f"the row number shows at the right: {row_label}")


def test_drag_then_exit_hint_left_click_saves(program):
    """The handle drags the bar; the exit hint's left click saves 67 lines with CR LF, the
    previous file becoming the backup, and ends the program."""
    original = settings_text(1500, 3000, extra_lines=["surplus"])
    with WineDisplay() as display, WindowsBar(display, program, original) as bar:
        bar.drag_to(297, 397)
        check(bar.geometry()[:2] == (297, 397), f"dragged bar at {bar.geometry()[:2]}, expected (297, 397)")
        bar.click_exit_hint(1)
        check(bar.ended() == 0, "the bar should end normally")
        check_saved_position(bar, 297, 397)
        check(read(bar.bak) == original, "the previous settings file should become the backup")
        check(not os.path.exists(bar.recover), "a normal ending removes the recovery file")


def test_exit_hint_right_click_asks_and_ends_without_saving(program, dialog_tool):
    """The exit hint's right click asks "OK to Exit without Save?": Cancel keeps the bar, OK
    ends it and leaves both files as they were."""
    original, backup = settings_text(1500, 3000), settings_text(0, 0)
    with WineDisplay() as display, WindowsBar(display, program, original, backup) as bar:
        before = bar.files()
        bar.drag_to(397, 297)
        bar.click_exit_hint(3)
        question = bar.find_dialog("the question whether to exit without saving")
        text = message_text(display, dialog_tool)
        check(text == "OK to Exit without Save?", f"the question reads {text!r}")
        display.focus(question)
        display.xdotool("key", "Escape")
        wait_for(lambda: question not in bar.own_windows(), "the question to go on Cancel")
        check(bar.process.poll() is None, "Cancel keeps the bar")
        bar.click_exit_hint(3)
        display.focus(bar.find_dialog("the question again"))
        display.xdotool("key", "Return")
        check(bar.ended() == 0, "the bar should end after OK")
        check(bar.files() == before, "the settings file and its backup must stay as they were")


def test_second_start_raises_the_first_and_touches_no_file(program):
    """A second start for the same settings brings the running bar in front of the Windows
    program that covers it, and ends without a window or a file of its own."""
    original, backup = settings_text(1500, 3000), settings_text(0, 0)
    with WineDisplay() as display, WindowsBar(display, program, original, backup) as bar:
        before = bar.files()
        listing = sorted(os.listdir(bar.directory))
        subprocess.Popen(["wine", "notepad.exe"], env=display.env, stdout=subprocess.DEVNULL,
                         stderr=subprocess.DEVNULL)
        covering = display.find_windows("--name", "Notepad$")[0]
        wait_for(lambda: display.is_stacked_above(covering, bar.window), "Notepad to cover the bar")
        second = bar.start()
        check(second.wait(WAIT) == 0, "the second start should end with 0")
        shown = display.xdotool("search", "--onlyvisible", "--name", TITLE)
        check(shown == [bar.window], f"expected only the first bar, found {shown}")
        wait_for(lambda: display.is_stacked_above(bar.window, covering), "the bar to be raised")
        check(bar.files() == before, "the second start touched the settings file or its backup")
        check(sorted(os.listdir(bar.directory)) == listing, "the second start wrote into the program's folder")
        check(bar.process.poll() is None, "the first bar should still run")


def test_a_start_after_the_first_change_made_the_settings_folder_leaves_one_bar(program):
    """A fresh installation: the first change of the first bar makes the settings folder,
    %APPDATA%\\Tavilune; a start after that finds that bar and ends without a bar of its own."""
    with WineDisplay() as display:
        settings = appdata_folder(display)
        shutil.rmtree(settings, ignore_errors=True)
        bar = WindowsBar(display, program)
        open(os.path.join(bar.directory, "installed"), "w").close()
        try:
            with bar:
                bar.drag_to(222, 333)
                wait_for(lambda: os.path.exists(os.path.join(settings, "Tavilune.recover")),
                         "the first change to make the settings folder")
                second = bar.start()
                wait_for(lambda: second.poll() is not None or len(display.visible_windows(TITLE)) > 1,
                         "the second start to end")
                shown = display.visible_windows(TITLE)
                check(shown == [bar.window], f"expected only the first bar, found {shown}")
                check(second.wait(WAIT) == 0, "the second start should end with 0")
                check(bar.process.poll() is None, "the first bar should still run")
        finally:
            shutil.rmtree(settings, ignore_errors=True)


def test_alt_f4_saves_and_ends(program):
    original = settings_text(1500, 3000, extra_lines=["surplus"])
    with WineDisplay() as display, WindowsBar(display, program, original) as bar:
        bar.drag_to(197, 497)
        display.pointer_to(*client_point(bar, 300, 8))
        display.xdotool("key", "alt+F4")
        check(bar.ended() == 0, "Alt+F4 should end the bar normally")
        check_saved_position(bar, 197, 497)
        check(read(bar.bak) == original, "the previous settings file should become the backup")


def test_end_of_the_session_saves_and_ends(program):
    """Logging out (Wine's end of the session sends WM_QUERYENDSESSION and WM_ENDSESSION)
    saves once and ends the bar."""
    original = settings_text(1500, 3000, extra_lines=["surplus"])
    with WineDisplay() as display, WindowsBar(display, program, original) as bar:
        bar.drag_to(197, 497)
        done = display.wine("wineboot", "--end-session")
        check(done.returncode == 0, f"wineboot --end-session failed: {done.stdout}{done.stderr}")
        check(bar.ended() == 0, "the end of the session should end the bar normally")
        check_saved_position(bar, 197, 497)
        check(read(bar.bak) == original, "the previous settings file should become the backup")


def test_a_failed_save_at_the_end_keeps_the_changes_and_says_so(program, dialog_tool):
    """A settings file that may not be written is not replaced: the exit hint's left click says
    so in a message and on standard error, keeps the change in the recovery file and ends with
    status 1; the next start takes the change up."""
    original = settings_text(1500, 3000)
    with WineDisplay() as display, WindowsBar(display, program, original) as bar:
        os.chmod(bar.ini, 0o444)
        bar.drag_to(222, 333)
        bar.click_exit_hint(1)
        message = bar.find_dialog("the message that the settings could not be saved")
        text = message_text(display, dialog_tool)
        check(f'could not be saved to "{windows_path(bar.ini)}"' in text and windows_path(bar.recover) in text,
              f"the message reads {text!r}")
        display.focus(message)
        display.xdotool("key", "Return")
        check(bar.ended() == 1, "a failed save at the end ends with status 1")
        check(b"could not be saved" in read(bar.output), "standard error says the save failed")
        check(read(bar.ini) == original, "the file that may not be written stays as it was")
        check(os.path.exists(bar.recover), "the change is kept in the recovery file")
        os.chmod(bar.ini, 0o644)
        bar.window = bar.start_with_a_window()
        check(bar.geometry()[:2] == (222, 333), f"the next start is at {bar.geometry()[:2]}, not where it was left")


def test_kill_then_recovery(program):
    """A change survives a kill: the next start takes up the recovery file, and its normal
    ending saves the change and removes the file."""
    original = settings_text(1500, 3000)
    with WineDisplay() as display, WindowsBar(display, program, original) as bar:
        bar.drag_to(222, 333)
        wait_for(lambda: os.path.exists(bar.recover), "the recovery file after the drag")
        bar.process.send_signal(signal.SIGKILL)
        bar.process.wait()
        display.end_wine()
        check(read(bar.ini) == original, "a kill leaves the settings file as it was")
        bar.window = bar.start_with_a_window()
        check(bar.geometry()[:2] == (222, 333), f"the bar came back at {bar.geometry()[:2]}, not where it was dragged")
        bar.click_exit_hint(1)
        check(bar.ended() == 0, "the bar should end normally")
        check_saved_position(bar, 222, 333)
        check(not os.path.exists(bar.recover), "the normal ending removes the recovery file")


def test_keep_above_and_settings_dir(program):
    with tempfile.TemporaryDirectory() as chosen, WineDisplay() as display:
        chosen_ini = os.path.join(chosen, "Tavilune.ini")
        with open(chosen_ini, "wb") as file:
            file.write(settings_text(1500, 3000))
        arguments = ["--keep-above", "--settings-dir", windows_path(chosen)]
        with WindowsBar(display, program, arguments=arguments) as bar:
            check(bar.geometry() == (100, 200, 624, 96), f"the bar is at {bar.geometry()}: not the chosen settings")
            states = display.run("xprop", "-id", bar.window, "_NET_WM_STATE").stdout
            check("_NET_WM_STATE_ABOVE" in states, f"--keep-above: the bar is not kept above: {states!r}")
            bar.click_exit_hint(1)
            check(bar.ended() == 0, "the bar should end normally")
            check(len(saved_lines(chosen_ini)) == 67, "the chosen folder's settings file is saved")
            check(not os.path.exists(bar.ini), "nothing is written beside the program")


def test_scaled_to_the_screens_dpi(program):
    """At 150 % and 200 % the bar keeps its layout in device pixels of the screen, placed in
    twips, with icons from the images of the screen's size."""
    with tempfile.TemporaryDirectory() as folder:
        icon = os.path.join(folder, "two sizes.ico")
        with open(icon, "wb") as file:
            file.write(two_size_ico(RED, GREEN))
        slots = [("Z:\\bin\\true" if slot == 0 else "", "", windows_path(icon) if slot == 0 else "", "0", "", "")
                 for slot in range(10)]
        # Client 618 x 90 pixels and a frame of 3, at the scale; the default place is 135 x 2400 twips.
        cases = [(144, (14, 240, 927 + 10, 135 + 10), 5, GREEN), (192, (18, 320, 1236 + 12, 180 + 12), 6, GREEN)]
        for dpi, geometry, frame, colour in cases:
            with WineDisplay(dpi=dpi) as display, WindowsBar(display, program, settings_text(135, 2400, slots=slots)) \
                    as bar:
                check(bar.geometry() == geometry, f"at {dpi} dpi the bar is at {bar.geometry()}, not {geometry}")
                scale = dpi / 96
                picture = bar_picture(bar)
                inside = frame + round((23 + 20) * scale)
                check(picture[inside][inside] == colour, f"at {dpi} dpi the icon shows {picture[inside][inside]}")
                check(picture[frame + round(TOP_MARGIN * scale)][frame + round((12 + 26) * scale)] == HIGHLIGHT,
                      f"at {dpi} dpi the button's top edge is not where the scale puts it")


def test_a_press_whose_capture_another_window_takes_ends_cleanly(program, recorder, capture_tool):
    """A button is pressed, another window takes the mouse capture and the mouse button goes
    up off the bar, so the release never reaches it: the bar takes moves as with no press
    under way, draws the hovered button raised, and the next click launches it."""
    with tempfile.TemporaryDirectory() as folder, WineDisplay() as display:
        shutil.copy(recorder, os.path.join(folder, "record launch.exe"))
        record = os.path.join(folder, "launched.txt")
        slots = [slot_record("", f"name {slot}") for slot in range(10)]
        slots[0] = slot_record(windows_path(os.path.join(folder, "record launch.exe")), "record")
        with WindowsBar(display, program, settings_text(1500, 3000, slots=slots)) as bar:
            def top_ring():
                return bar_picture(bar)[FRAME + TOP_MARGIN][FRAME + button_left(0) + 26]

            def tooltip_shown():
                return label_box(bar_picture(bar), FRAME, FRAME + TOP_MARGIN) is not None

            x, y = client_point(bar, button_left(0) + 26, TOP_MARGIN + 26)
            display.pointer_to(x, y)
            display.xdotool("mousedown", "1")
            wait_for(lambda: top_ring() == DARK_SHADOW, "the pressed button to be drawn sunken")
            said = display.output_file("take_capture")
            with open(said, "wb") as output:
                taker = subprocess.Popen(["wine", capture_tool], env=display.env, stdin=subprocess.PIPE,
                                         stdout=output, stderr=subprocess.STDOUT)
            wait_for(lambda: b"taken" in read(said) or taker.poll() is not None, "the capture to be taken")
            check(b"taken" in read(said), f"take_capture said {read(said)!r}")
            display.pointer_to(x, y + 200)
            display.xdotool("mouseup", "1")
            taker.stdin.close()
            taker.wait(timeout=WAIT)

            gap = client_point(bar, button_left(1) - 3, 40)
            display.pointer_to(*gap)
            wait_for(lambda: not tooltip_shown(), "the tooltip to go in a gap, as with no press under way")
            display.pointer_to(x - 3, y)
            display.pointer_to(x, y)
            wait_for(tooltip_shown, "the hovered button's tooltip")
            check_button(bar_picture(bar), 0, HIGHLIGHT, DARK_SHADOW, FACE, SHADOW, "hovered after the lost release")
            display.click(x, y, 1)
            wait_for(lambda: os.path.exists(record), "the next click to launch the button")


def two_size_ico(small_colour, large_colour):
    """An .ico with a 32-pixel image in one colour and a 48-pixel one in another."""
    small, large = ico_bytes(small_colour, 32), ico_bytes(large_colour, 48)
    small_image, large_image = small[22:], large[22:]
    entries = small[6:14] + len(small_image).to_bytes(4, "little") + (38).to_bytes(4, "little")
    entries += large[6:14] + len(large_image).to_bytes(4, "little") + (38 + len(small_image)).to_bytes(4, "little")
    return bytes((0, 0, 1, 0, 2, 0)) + entries + small_image + large_image


def main():
    if len(sys.argv) != 6:
        sys.exit(f"usage: {sys.argv[0]} PATH_TO_TAVILUNE_EXE PATH_TO_RECORD_LAUNCH_EXE PATH_TO_DIALOG_CONTROLS_EXE "
                 "PATH_TO_TAKE_CAPTURE_EXE TEST_NAME")
    program, recorder, dialog_tool, capture_tool, name = sys.argv[1:]
    test = globals().get("test_" + name)
    if test is None:
        sys.exit(f"no test {name}")
    given = {"program": program, "recorder": recorder, "dialog_tool": dialog_tool, "capture_tool": capture_tool}
    run_test(name, test, *(given[parameter] for parameter in test.__code__.co_varnames[:test.__code__.co_argcount]))


if __name__ == "__main__":
    main()
